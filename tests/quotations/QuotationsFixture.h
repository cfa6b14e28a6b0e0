/*
 * Sets up a small book of regions, clients, product types and one unit in a temporary database,
 * and scripts the dialogs that the quotation windows open. The helpers allData, findEqual and
 * choose return handlers that a test queues in the seam before the dialog appears; each works the
 * real controls and returns the dialog's result. QuoteBook sets global state such as the user, the
 * work date and the administrator flag, so the windows must be created after its SetUp.
 * StatementLog counts the statements run during its lifetime, which lets a test prove that a step
 * read nothing.
 */
#pragma once
// What the quotation window tests share: a book of regions, clients, product
// types and units, quotations written behind the windows' back, and the
// answers to the find and sort dialogs.
#include "../component/FormsFixture.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QuotationRecord.h"
#include "TQZFindForm.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quotetest {

// The next find dialog: "全部数据".
inline std::function<int(QDialog&)> allData()
{
    return [](QDialog& d) {
        // The cast to a reference throws when another kind of dialog comes up, so a handler queued
        // in the wrong order does not pass unnoticed.
        auto& f = dynamic_cast<TQZFindForm&>(d);
        QTest::mouseClick(f.Button_AllData, Qt::LeftButton);
        return f.result();
    };
}

// The next find dialog: the field of `caption` equal to `value`.
inline std::function<int(QDialog&)> findEqual(const QString& caption, const QString& value)
{
    // Captures by value because the handler runs after this function has returned, when the
    // caller's temporary strings may be gone.
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        const int at = f.FieldComboBox->findText(caption);
        // EXPECT and not ASSERT, since a lambda that returns int cannot use the fatal form.
        EXPECT_GE(at, 0) << caption.toStdString();
        f.FieldComboBox->setCurrentIndex(at);
        // Qt emits activated() only for a choice by the user, not for setCurrentIndex, so it is
        // sent by hand.
        emit f.FieldComboBox->activated(at);
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
        f.TextEdit->setText(value);
        // The condition is added to the find first; OK then closes the dialog with it.
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::mouseClick(f.Button_Ok, Qt::LeftButton);
        return f.result();
    };
}

// The next choice dialog: choice `index` (0-based); its items are kept in `items`.
inline std::function<int(QDialog&)> choose(int index, QStringList* items = nullptr)
{
    // The pointer `items` is copied, not the list, so the caller's list must outlive the dialog.
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show();
        if (items)
            *items = form.RadioGroup->Items();
        // QButtonGroup looks a button up by its id and not by its position, so this relies on ids
        // that count from 0.
        form.RadioGroup->buttons()->button(index)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    };
}

class QuoteBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2024-05-20");
        gIsAdministrator = true;
        // The caption maps are global and would otherwise carry over from one test to the next.
        gClientCaptions.clear();
        gQuoteCaptions.clear();
        formstest::catalogue(db(), qz::quotations::kGroup, qz::quotations::kProgram, 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // Ids grow by three digits a level under the root "G001": "001001" lies below "001".
        // Parents are written before their children.
        for (const auto& [id, prior, name, order] : {std::tuple{"001", "G001", "华南", 1}, std::tuple{"001001", "001", "深圳", 1},
                                                     std::tuple{"002", "G001", "华北", 2}})
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                     "VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        client("R1", "C001", "张三商行", "001");
        client("R2", "C002", "李四贸易", "001001");
        client("R3", "C003", "北京百货", "002");
        for (const auto& [id, prior, name, order] : {std::tuple{"001", "G001", "电器", 1}, std::tuple{"001001", "001", "冰箱", 1}})
            db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                     "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT, DECIMAL_NUMBER) VALUES ('台', 0)"));
    }
    // Takes the administrator flag back so that later tests in the same program do not inherit it.
    void TearDown() override { gIsAdministrator = false; }

    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql, const qz::Params& p = {}) { return db().scalar(sql, p); }

    void client(const char* record, const char* id, const char* name, const char* region)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                                 "CLIENT_PHONE) VALUES (:R, :I, :N, :G, '未审核', '0755-1')"),
                  {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)},
                   {"G", QString::fromLatin1(region)}});
    }
    // Writes the row directly, with type "001" and quantity 1 fixed. Nothing here checks that the
    // client exists, so a test can also write a quotation without one.
    void quote(const QString& id, const char* clientRecord, const QString& product, const char* date = "2024-05-01",
               double price = 10)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_ENDPRODUCT_TABLE (CLIENT_QUOTE_ID, CLIENT_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                 "ENDPRODUCT_QUOTE_DATE, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, "
                                 "ENDPRODUCT_QUOTE_PRICE, ENDPRODUCT_QUOTE_NUMBER) VALUES (:Q, :C, '001', :D, :N, 'S', '台', :P, 1)"),
                  {{"Q", id}, {"C", QString::fromLatin1(clientRecord)}, {"D", QString::fromLatin1(date)}, {"N", product}, {"P", price}});
    }
    // The quotation ids a data set holds, in its order.
    static QStringList ids(const qz::DataSet& d)
    {
        QStringList l;
        // A closed data set, or one without the id column, gives an empty list instead of a
        // failure.
        const qz::Field* f = d.active() ? d.findField(QStringLiteral("CLIENT_QUOTE_ID")) : nullptr;
        for (int r = 0; f && r < d.recordCount(); ++r)
            l << d.textAt(r, f->index());
        return l;
    }
    // A sort key on the definition row of `field`.
    void sortKey(const char* field)
    {
        // Changes an existing definition row only; before the definitions are seeded it has no
        // effect.
        db().exec(QStringLiteral("UPDATE SYS_CENDPRODUCT_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = :F"),
                  {{"F", QString::fromLatin1(field)}});
    }

    // Declared before the seam and so destroyed after it. Each test gets its own fixture object
    // and with it a fresh database.
    qz::test::TempDatabase tmp;
    qz::test::ScriptedSeam seam;
};

// Every statement any connection runs while it lives.
struct StatementLog {
    QStringList statements;
    StatementLog()
    {
        // The hook is static and holds `this`, so the log must not be copied or moved, and a
        // second log would take over from the first. The destructor removes the hook.
        qz::Database::setStatementHook([this](const QString& sql) { statements << sql; });
    }
    ~StatementLog() { qz::Database::setStatementHook({}); }
    int reading(const QString& table) const
    {
        int n = 0;
        // Counts statements, not occurrences. The text may include an alias, as in
        // "QZ_CLIENT_ENDPRODUCT_TABLE A", to leave out statements that name the table without it.
        for (const QString& s : statements)
            if (s.contains(table))
                ++n;
        return n;
    }
};

} // namespace quotetest
