// The layout grid on a real database: captions, hidden columns and footers
// from the field descriptions, and the user's widths, order and hidden
// columns across two lifetimes of a window.
#include "FormsFixture.h"
#include "QZCharWidths.h"
#include "QZSchema.h"
#include "QZGridLayoutTables.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace qz;

namespace {

const QString kTable = QStringLiteral("SYS_ENDPRODUCT_NAME_TABLE");

// A list window as the windows build one: query, data source, layout grid,
// one field-description array shared by query and grid.
TFieldsData field(const QString& name, const QString& caption, const QString& letter, int width = 0,
                  const QString& footer = {})
{
    TFieldsData d;
    d.FieldName = name;
    d.Caption = caption;
    d.TypeLetter = letter;
    d.DisplayWidth = width;
    d.Footer = footer;
    return d;
}

struct ItemListWindow {
    explicit ItemListWindow(const QString& user = QStringLiteral("G001"), bool fitToContent = false,
                            const TFieldsDataArray& more = {})
    {
        fields = {
            field(QStringLiteral("ITEM_ID"), QStringLiteral("产品编号"), QStringLiteral("C")),
            field(QStringLiteral("NAME"), QStringLiteral("产品名称"), QStringLiteral("C"), 0, QStringLiteral("合计")),
            field(QStringLiteral("QTY"), QStringLiteral("数量"), QStringLiteral("N"), 0, QStringLiteral("@Sum")),
            field(QStringLiteral("AMOUNT"), QStringLiteral("金额"), QStringLiteral("N"), 21, QStringLiteral("@Sum")),
            field(QStringLiteral("NOTE"), QStringLiteral("备注"), QStringLiteral("C"), -2),
        };
        fields.insert(fields.end(), more.begin(), more.end());
        fields[3].MoneyCells = true;
        fields[3].MoneyCellCount = 11;
        window.setFont(QZWindowFont()); // widths are counted in this font's characters
        window.resize(700, 400);
        grid = new TQZNDBGrid(&window);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->resize(680, 380);
        grid->SaveOrder = true;
        grid->LayoutFormName = QStringLiteral("EndProductForm");
        grid->LayoutTable = kTable;
        grid->LayoutUserId = user;
        grid->DataBaseName = DbName();
        grid->SetSumListActive(true);
        grid->FitToContent = fitToContent;
        query.SetTableName(QStringLiteral("T_ITEM"));
        query.setSql(QStringLiteral("SELECT * FROM T_ITEM ORDER BY ITEM_ID"));
        formstest::openWithGrid(query, source, *grid, fields);
    }
    // What the window controller does when the window is destroyed.
    ~ItemListWindow()
    {
        query.CloseData();
        grid->SaveLayout();
    }
    QWidget window;
    TFieldsDataArray fields;
    TQZQuery query{&window};
    TQZDataSource source{&window};
    TQZNDBGrid* grid = nullptr;
};

class NDBGridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec(QStringLiteral("CREATE TABLE T_ITEM (ITEM_ID VARCHAR(8) PRIMARY KEY, NAME VARCHAR(20), "
                                 "QTY INTEGER, AMOUNT FLOAT, NOTE VARCHAR(40))"));
        db().exec(QStringLiteral("INSERT INTO T_ITEM VALUES ('A1', '螺丝', 5, 12.5, 'x'), ('A2', '螺母', 7, -3.25, NULL), "
                                 "('A3', '垫片', NULL, 100, NULL)"));
    }
    Database& db() { return tmp.db(); }
    int rows(const QString& where = QStringLiteral("1=1"))
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + kTable + QStringLiteral(" WHERE ") + where).toInt();
    }
    test::TempDatabase tmp;
    test::ScriptedSeam seam;
};

TEST_F(NDBGridLayoutTest, SchemaDeclaresEveryLayoutTableWithCaseSensitiveKeys)
{
    EXPECT_EQ(gridLayoutTables().size(), 34);
    for (const QString& t : gridLayoutTables())
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ") + t).toInt(), 0) << t.toStdString();
    EXPECT_EQ(checkedLayoutTable(QStringLiteral("SYS_SELECT_Client_PICTURE_TABLE")),
              QStringLiteral("SYS_SELECT_CLIENT_PICTURE_TABLE"));
    EXPECT_TRUE(checkedLayoutTable(QStringLiteral("QZ_CLIENT_TABLE; DROP")).isEmpty());
    db().exec(QStringLiteral("INSERT INTO ") + kTable
              + QStringLiteral(" VALUES ('G001', 'SelectSellEndproductDetailForm', 'DBGrid', 'A', 1, 0), "
                               "('G001', 'SelectsellEndproductDetailForm', 'DBGrid', 'A', 1, 0)"));
    EXPECT_EQ(rows(QStringLiteral("FORM_NAME = 'SelectSellEndproductDetailForm'")), 1);
}

TEST_F(NDBGridLayoutTest, FieldDescriptionsGiveCaptionsHiddenColumnsAndFooters)
{
    ItemListWindow w;
    TQZNDBGrid& g = *w.grid;
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("产品名称"));
    EXPECT_FALSE(g.ColumnShown(QStringLiteral("NOTE")));
    EXPECT_TRUE(g.ColumnShown(QStringLiteral("AMOUNT")));
    EXPECT_EQ(g.FooterText(QStringLiteral("NAME")), QStringLiteral("合计"));
    EXPECT_EQ(g.FooterText(QStringLiteral("QTY")), QStringLiteral("12")); // the null row adds nothing
    EXPECT_EQ(g.FooterText(QStringLiteral("AMOUNT")), QStringLiteral("109.25"));
    EXPECT_TRUE(g.LayoutApplied());
    // Nothing moved: closing writes nothing.
}

// A list that fits its columns, opened on no rows: each column as wide as its
// caption. Its first stored row (a bill saved through it) widens the columns
// to what they show, and so do the first rows a find reads after it is
// emptied.
TEST_F(NDBGridLayoutTest, AListOpenedEmptyFitsItsFirstRows)
{
    db().exec(QStringLiteral("DELETE FROM T_ITEM"));
    ItemListWindow w(QStringLiteral("G001"), true);
    TQZNDBGrid& g = *w.grid;
    w.query.setRequestLive(true);
    const QFontMetrics m(g.view()->font());
    auto wide = [&](const char* field, const QString& text) {
        return g.ColumnWidth(QString::fromLatin1(field)) >= m.horizontalAdvance(text) + 4;
    };
    const QString id = QStringLiteral("20260001");
    const QString name = QStringLiteral("北京远大公司贸易部");
    EXPECT_FALSE(wide("NAME", name)) << "the caption alone is narrower";
    w.query.append();
    w.query.fieldByName(QStringLiteral("ITEM_ID"))->setAsString(id);
    w.query.fieldByName(QStringLiteral("NAME"))->setAsString(name);
    EXPECT_FALSE(wide("NAME", name)) << "no fit while the row is typed";
    w.query.post();
    EXPECT_TRUE(wide("ITEM_ID", id));
    EXPECT_TRUE(wide("NAME", name));

    w.query.CloseData();
    db().exec(QStringLiteral("DELETE FROM T_ITEM"));
    w.query.OpenData();
    db().exec(QStringLiteral("INSERT INTO T_ITEM (ITEM_ID, NAME) VALUES ('20269999', '上海东方明珠实业有限公司')"));
    w.query.CloseData();
    w.query.OpenData();
    EXPECT_TRUE(wide("ITEM_ID", QStringLiteral("20269999")));
    EXPECT_TRUE(wide("NAME", QStringLiteral("上海东方明珠实业有限公司")));
}

// A list that fits its columns keeps showing what it holds whole: every row
// stored through it (a bill saved, approved or changed) widens the columns
// it needs, as does the list read again, and a date column holds a whole
// date before any row has one. A column the clerk sized by hand keeps his
// width through new rows and the list read again.
TEST_F(NDBGridLayoutTest, AFittingListWidensToEveryRowStoredThroughIt)
{
    db().exec(QStringLiteral("DELETE FROM T_ITEM"));
    db().exec(QStringLiteral("ALTER TABLE T_ITEM ADD VERIFY_DATE DATE"));
    ItemListWindow w(QStringLiteral("G001"), true, {field(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), QStringLiteral("D"))});
    TQZNDBGrid& g = *w.grid;
    w.query.setRequestLive(true);
    const QFontMetrics m(g.view()->font());
    auto wide = [&](const char* field, const QString& text) {
        const int width = g.ColumnWidth(QString::fromLatin1(field));
        EXPECT_GE(width, m.horizontalAdvance(text) + 4) << field << " cuts " << text.toStdString();
    };
    auto store = [&](bool added, const char* id, const QString& name) {
        if (added)
            w.query.append();
        else
            w.query.edit();
        w.query.fieldByName(QStringLiteral("ITEM_ID"))->setAsString(QString::fromLatin1(id));
        w.query.fieldByName(QStringLiteral("NAME"))->setAsString(name);
        w.query.post();
    };
    wide("VERIFY_DATE", QStringLiteral("2026-12-24"));
    store(true, "D1", QStringLiteral("华东公司"));
    store(true, "20260002", QStringLiteral("上海五金批发市场"));
    wide("ITEM_ID", QStringLiteral("20260002"));
    wide("NAME", QStringLiteral("上海五金批发市场"));
    w.query.edit(); // approved: its date written
    w.query.fieldByName(QStringLiteral("VERIFY_DATE"))->setAsString(QStringLiteral("2026-12-24"));
    w.query.post();
    wide("VERIFY_DATE", QStringLiteral("2026-12-24"));
    ASSERT_TRUE(w.query.locate(QStringLiteral("ITEM_ID"), {QStringLiteral("D1")}));
    store(false, "D1", QStringLiteral("北京远大贸易华北部"));
    wide("NAME", QStringLiteral("北京远大贸易华北部"));

    // Read again, with longer values stored meanwhile.
    w.query.CloseData();
    db().exec(QStringLiteral("INSERT INTO T_ITEM (ITEM_ID, NAME) VALUES ('20269999', '杭州千舟贸易公司')"));
    w.query.OpenData();
    wide("ITEM_ID", QStringLiteral("20269999"));
    wide("NAME", QStringLiteral("杭州千舟贸易公司"));

    // Narrowed by hand: kept through a new row and the list read again.
    g.ResizeColumnByUser(QStringLiteral("NAME"), 40);
    store(true, "20260003", QStringLiteral("杭州千舟贸易总公司"));
    EXPECT_EQ(g.ColumnWidth(QStringLiteral("NAME")), 40);
    w.query.CloseData();
    w.query.OpenData();
    // As the layout keeps a width: in characters of the grid's font.
    EXPECT_NEAR(g.ColumnWidth(QStringLiteral("NAME")), 40, qz::charPixels(QZWindowFont()) / 2 + 1);
    wide("ITEM_ID", QStringLiteral("20269999"));
}

TEST_F(NDBGridLayoutTest, UntouchedWindowWritesNothing)
{
    { ItemListWindow w; }
    EXPECT_EQ(rows(), 0);
}

TEST_F(NDBGridLayoutTest, WidthsOrderAndHiddenColumnsComeBack)
{
    {
        ItemListWindow w;
        w.grid->ResizeColumnByUser(QStringLiteral("NAME"), 150);
        w.grid->MoveColumnByUser(2, 0); // QTY first
        EXPECT_EQ(w.grid->ColumnFields().first(), QStringLiteral("QTY"));
    }
    // The first width change records every column of the grid, the fixed hidden one too.
    EXPECT_EQ(rows(QStringLiteral("USE_ID = 'G001' AND FORM_NAME = 'EndProductForm' AND DBGRID_NAME = 'DBGrid1'")), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT FIELD_WIDTH FROM ") + kTable + QStringLiteral(" WHERE FIELD_NAME = 'NAME'")).toInt(),
              150);

    ItemListWindow again;
    const QStringList order = again.grid->ColumnFields();
    EXPECT_EQ(order.first(), QStringLiteral("QTY"));
    // Back to within half a character of the grid's font.
    EXPECT_NEAR(again.grid->ColumnWidth(QStringLiteral("NAME")), 150, qz::charPixels(QZWindowFont()) / 2 + 1);
    EXPECT_FALSE(again.grid->ColumnShown(QStringLiteral("NOTE")));
    EXPECT_EQ(again.grid->FooterText(QStringLiteral("QTY")), QStringLiteral("12"));
}

TEST_F(NDBGridLayoutTest, ColumnDraggedUnderTenPixelsStaysHidden)
{
    {
        ItemListWindow w;
        w.grid->ResizeColumnByUser(QStringLiteral("NAME"), 5);
        w.grid->ResizeColumnByUser(QStringLiteral("QTY"), 4); // a sum column
    }
    for (int lifetime = 0; lifetime < 2; ++lifetime) {
        ItemListWindow w;
        EXPECT_FALSE(w.grid->ColumnShown(QStringLiteral("NAME"))) << lifetime;
        // The sum column stays with width 0 and keeps its sum.
        EXPECT_TRUE(w.grid->ColumnShown(QStringLiteral("QTY"))) << lifetime;
        EXPECT_EQ(w.grid->ColumnWidth(QStringLiteral("QTY")), 0);
        EXPECT_TRUE(w.grid->view()->isColumnHidden(w.query.fieldByName(QStringLiteral("QTY"))->index()));
        EXPECT_EQ(w.grid->FooterText(QStringLiteral("QTY")), QStringLiteral("12"));
        // Opening deleted the hidden column's row; the window writes it back on close.
        EXPECT_EQ(rows(QStringLiteral("FIELD_NAME = 'NAME'")), 0);
    }
    EXPECT_EQ(rows(QStringLiteral("FIELD_NAME = 'NAME'")), 1);
}

TEST_F(NDBGridLayoutTest, RestoreDefaultWritesNothingBack)
{
    {
        ItemListWindow w;
        w.grid->ResizeColumnByUser(QStringLiteral("NAME"), 150);
    }
    ASSERT_EQ(rows(), 5);
    {
        ItemListWindow w;
        seam.answers = {ui::No};
        w.grid->RestoreDefaultLayoutAsk();
        EXPECT_EQ(rows(), 5);
        seam.clear();
        seam.answers = {ui::Yes, ui::Ok};
        // The user's right click on the grid.
        QTest::mouseClick(w.grid->view()->viewport(), Qt::RightButton);
        ASSERT_EQ(seam.texts().size(), 2);
        EXPECT_EQ(seam.texts().at(0), QStringLiteral("是否恢复默认显示设置 ?"));
        EXPECT_EQ(seam.texts().at(1), QStringLiteral("请关闭窗口后再重新打开"));
        EXPECT_EQ(rows(), 0);
        EXPECT_TRUE(w.grid->ResetMark());
        w.grid->ResizeColumnByUser(QStringLiteral("NAME"), 200);
    }
    EXPECT_EQ(rows(), 0);
    ItemListWindow fresh;
    EXPECT_EQ(fresh.grid->ColumnFields().first(), QStringLiteral("ITEM_ID"));
    EXPECT_NE(fresh.grid->ColumnWidth(QStringLiteral("NAME")), 150);
}

TEST_F(NDBGridLayoutTest, ResetForAllUsersClearsEveryUsersRows)
{
    for (const char* user : {"G001", "G002"}) {
        ItemListWindow w(QString::fromLatin1(user));
        w.grid->ResizeColumnByUser(QStringLiteral("NAME"), 150);
    }
    db().exec(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" VALUES ('G001', 'ClientForm', 'DBGrid1', 'NAME', 90, 0)"));
    ASSERT_EQ(rows(QStringLiteral("FORM_NAME = 'EndProductForm'")), 10);
    {
        ItemListWindow w;
        w.grid->ResetLayoutAll();
        EXPECT_FALSE(w.grid->LayoutApplied());
        EXPECT_EQ(w.grid->Entries(), nullptr);
    }
    EXPECT_EQ(rows(QStringLiteral("FORM_NAME = 'EndProductForm'")), 0);
    EXPECT_EQ(rows(QStringLiteral("FORM_NAME = 'ClientForm'")), 1); // another window's layout stays
    EXPECT_TRUE(seam.texts().isEmpty());
}

TEST_F(NDBGridLayoutTest, UnknownLayoutTableIsNeverNamedInSql)
{
    QWidget window;
    TFieldsDataArray fields;
    TQZNDBGrid grid(&window);
    grid.LayoutFormName = QStringLiteral("EndProductForm");
    grid.LayoutTable = QStringLiteral("T_ITEM WHERE 1=1; --");
    grid.LayoutUserId = QStringLiteral("G001");
    grid.DataBaseName = DbName();
    EXPECT_THROW(grid.LoadLayout(), EDatabaseError);
    grid.DeleteFieldLayout(QStringLiteral("NAME"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("隐藏字段删除过程发生错误")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_ITEM")).toInt(), 3);
}

} // namespace
