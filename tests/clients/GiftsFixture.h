/*
 * Gives each test its own temporary database, seeded with a small region tree and one client in
 * each region, and queues scripted answers for the dialogs a window opens. The answers are used in
 * the order they were queued, so a test queues them before the action that raises the dialogs:
 * allData() and then choose() for a list that asks for a find and then for an order. Rows go in
 * through client() and gift(), and value() and column() read the outcome back from the table and
 * from a window's data set.
 */
#pragma once
// A small book of clients and gifts, and answers to the gift windows' dialogs.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TSelectItemForm.h"
#include "TSetStatusForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace giftstest {

class GiftBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2024-05-20");
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户礼品赠送管理"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                 "VALUES ('001', 'G001', '华南', 1), ('001001', '001', '深圳', 1), ('002', 'G001', '华北', 2)"));
        // R1 sits in region 001, R2 in its child 001001 and R3 in 002, so selecting 001 must bring
        // R1 and R2 but not R3.
        client("R1", "C001", "张三商行", "001");
        client("R2", "C002", "阿里贸易", "001001");
        client("R3", "C003", "北京百货", "002");
    }

    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }

    void client(const char* recordId, const char* id, const char* name, const char* region)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                                 "VALUES (:R, :I, :N, :G, '未审核')"),
                  {{"R", QString::fromLatin1(recordId)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)},
                   {"G", QString::fromLatin1(region)}});
    }
    // Filled by position. Money is stored as given and not computed from price and number, so a
    // test can make each sort key give a different order.
    struct Gift {
        const char* id;
        const char* client;
        const char* date;
        const char* name;
        double price, number, money, integral;
        const char* status;
    };
    void gift(const Gift& g)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME, GIFT_PRICE, "
                                 "GIFT_NUMBER, GIFT_MONEY, GIFT_INTEGRAL, STATUS) VALUES (:I, :C, :D, :N, :P, :Q, :M, :G, :S)"),
                  {{"I", QString::fromLatin1(g.id)}, {"C", QString::fromLatin1(g.client)}, {"D", QString::fromLatin1(g.date)},
                   {"N", QString::fromUtf8(g.name)}, {"P", g.price}, {"Q", g.number}, {"M", g.money}, {"G", g.integral},
                   {"S", QString::fromUtf8(g.status)}});
    }

    // The first find of a list answered with "全部数据".
    void allData()
    {
        seam.modalHandlers.push_back([](QDialog& d) {
            // The reference cast throws std::bad_cast if another dialog comes up, so a wrong order
            // of answers cannot pass unnoticed.
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }
    // A choice dialog answered with its item `index` (0 the first); -1 cancels.
    void choose(int index)
    {
        seam.modalHandlers.push_back([index](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            // Tested after the cast, so a cancelled answer still checks which dialog was opened.
            if (index < 0)
                return int(QDialog::Rejected);
            form.show();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    // The status dialog answered with `chosen`.
    void status(const char* chosen)
    {
        // Only the pointer is captured and it is read when the dialog opens, so `chosen` must live
        // until then, as a string literal does.
        seam.modalHandlers.push_back([chosen](QDialog& d) {
            auto& form = dynamic_cast<TSetStatusForm&>(d);
            form.show();
            form.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    static QStringList column(qz::DataSet& d, const char* name)
    {
        QStringList list;
        const int c = d.fieldByName(QString::fromLatin1(name))->index();
        for (int r = 0; r < d.recordCount(); ++r)
            list << d.textAt(r, c);
        return list;
    }

    // Declared before the seam, so the database is destroyed after it.
    qz::test::TempDatabase tmp;
    qz::test::ScriptedSeam seam;
};

} // namespace giftstest
