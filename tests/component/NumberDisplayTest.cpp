// Numbers in the grid, its footer, the data-aware edit and look-up list show as the user
// expects (13 x 123.45 is 1604.85), while the record keeps the exact value.
#include "FormsFixture.h"
#include "QZDataSetModel.h"
#include "TQZDBEdit.h"
#include "TQZDBLookupListBox.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NumberDisplay, GridFooterEditAndLookupShowFifteenDigits)
{
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
    tdb.db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_ID VARCHAR(8) PRIMARY KEY, PRICE FLOAT, AMOUNT FLOAT)"));
    // Products of doubles, as a window computes them (a server would compute literals as exact decimals).
    tdb.db().exec(QStringLiteral("INSERT INTO T_LINE VALUES ('L1', 123.45, :A1), ('L2', 0.1, :A2)"),
                  {{QStringLiteral("A1"), 13 * 123.45}, {QStringLiteral("A2"), 0.1 + 0.2}});
    QWidget window;
    window.resize(600, 300);
    TFieldsDataArray fields(3);
    for (int i = 0; i < 3; ++i) {
        fields[size_t(i)].FieldName = QStringList{"LINE_ID", "PRICE", "AMOUNT"}[i];
        fields[size_t(i)].Caption = QStringList{"行号", "单价", "金额"}[i];
        fields[size_t(i)].TypeLetter = i ? QStringLiteral("N") : QStringLiteral("C");
    }
    fields[2].Footer = QStringLiteral("@Sum");
    auto* grid = new TQZNDBGrid(&window);
    grid->resize(580, 200);
    grid->SetSumListActive(true);
    TQZQuery query(&window);
    query.setDatabaseName(DbName());
    query.SetTableName(QStringLiteral("T_LINE"));
    query.setSql(QStringLiteral("SELECT * FROM T_LINE ORDER BY LINE_ID"));
    query.setRequestLive(true);
    TQZDataSource source(&window);
    auto* edit = new TQZDBEdit(&window);
    edit->move(0, 220);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("AMOUNT"));
    auto* other = new QLineEdit(&window);
    other->move(200, 220);
    formstest::openWithGrid(query, source, *grid, fields);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();

    ASSERT_EQ(query.fieldByName(QStringLiteral("AMOUNT"))->asFloat(), 13 * 123.45); // the exact value stays
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1604.85"));
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("0.3"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("AMOUNT")), QStringLiteral("1605.15"));
    EXPECT_EQ(edit->text(), QStringLiteral("1604.85"));
    query.next();
    EXPECT_EQ(edit->text(), QStringLiteral("0.3"));
    // A look-up list shows its rows the same way.
    TQZDBLookupListBox list(&window);
    list.SetListSource(&source);
    list.SetKeyField(QStringLiteral("LINE_ID"));
    list.SetListField(QStringLiteral("AMOUNT"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("1604.85"));

    // An untouched edit writes nothing back; typing writes the text.
    query.edit();
    other->setFocus();
    query.post();
    EXPECT_EQ(query.fieldByName(QStringLiteral("AMOUNT"))->asFloat(), 0.1 + 0.2);
    query.edit();
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, '5');
    other->setFocus();
    EXPECT_EQ(query.fieldByName(QStringLiteral("AMOUNT"))->asFloat(), 0.35);
}

} // namespace
