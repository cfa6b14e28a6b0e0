#pragma once
// What the field-designer tests share: a book with the administrator logged
// on, definition rows written straight into a table, and answers to the field
// dialog that a slot button opens.
#include "QZDatabase.h"
#include "QZErrorHandler.h"
#include "QZFieldDialog.h"
#include "QZShellState.h"
#include "TQZQuery.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <QPoint>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Failures name texts and places as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

namespace fielddefstest {

class DesignerBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppExceptionHandler();
        gIsAdministrator = true;
    }
    void TearDown() override
    {
        gIsAdministrator = false;
        qz::setExceptionHandler({});
    }
    qz::Database& db() { return tmp.db(); }
    // The opener's open query on a definition table, as the lists open it.
    TQZQuery* openDefinitions(const QString& table)
    {
        query = std::make_unique<TQZQuery>();
        query->setDatabaseName(DbName());
        query->setSql(QStringLiteral("SELECT  *  FROM  %1  ORDER BY FIELD_ORDER").arg(table));
        query->OpenData();
        return query.get();
    }

    qz::test::TempDatabase tmp;
    qz::test::ScriptedSeam seam;
    std::unique_ptr<TQZQuery> query;
};

// A stored definition: column, display name, type, kind, slot.
struct Row {
    const char *field, *display, *type, *find, *order;
};

// Replaces the table's rows (without widths); `prefix` goes before each column.
inline void defineRows(qz::Database& db, const QString& table, const std::vector<Row>& rows, const QString& prefix = {})
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    for (const Row& r : rows)
        db.exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) "
                               "VALUES (:N, :D, :T, :F, :O)")
                    .arg(table),
                {{QStringLiteral("N"), prefix + QString::fromLatin1(r.field)},
                 {QStringLiteral("D"), QString::fromUtf8(r.display)},
                 {QStringLiteral("T"), QString::fromLatin1(r.type)},
                 {QStringLiteral("F"), QString::fromLatin1(r.find)},
                 {QStringLiteral("O"), QString::fromLatin1(r.order)}});
}

using DialogStep = std::function<void(TQZSelectFieldForm&)>;

// Queues the answer to the next field dialog: `look` sees it as it opened,
// then `act` works it; a dialog still open afterwards is closed with "关闭".
inline void answerNextDialog(qz::test::ScriptedSeam& seam, DialogStep act, DialogStep look = {})
{
    seam.modalHandlers.push_back([act, look](QDialog& dialog) {
        auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
        f.show();
        if (look)
            look(f);
        act(f);
        if (f.isVisible())
            QTest::mouseClick(f.Button_Close, Qt::LeftButton);
        return f.result();
    });
}

// Types the display name, chooses the column text (null: as opened) and presses "确定".
inline DialogStep saveAs(const char* name, const char* choice = nullptr)
{
    return [=](TQZSelectFieldForm& f) {
        f.QZEdit1->setText(QString::fromUtf8(name));
        if (choice)
            f.QZComboBox1->setEditText(QString::fromUtf8(choice));
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    };
}

} // namespace fielddefstest
