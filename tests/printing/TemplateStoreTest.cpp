// Template storage (catalogue, body files and body tables, one transaction
// with the file after the commit) and the default templates of a new database.
#include "ReportGridFixture.h"

#include "QZDatabase.h"
#include "TDefaultTemplates.h"
#include "TReportMeasurer.h"
#include "TReportStream.h"
#include "TReportTemplateStore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <set>

using namespace reportgrid;

namespace {

// GoogleTest builds a new fixture object for each test, so the database and folder in temp are not
// shared between tests. Tests use one of two places for bodies: a folder, or a body table in the
// same database as the catalogue.
class TemplateStoreTest : public GridTest {
protected:
    qz::test::TempDatabase temp;
    QString folder() const { return temp.folder(); }
    // The folder is filled and the table name left empty, which makes the store keep bodies as
    // files. The tests for body tables fill the pair the other way round.
    TTemplatePlace files() const { return {temp.folder(), {}}; }
    // Counts the rows of all windows together, so a row left behind by a refused or rolled back
    // call shows up whatever form it was written for.
    int catalogueRows() { return temp.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE")).toInt(); }
    // Different line counts give different bytes, so a test can tell which body is stored. Some
    // tests build body(1) twice and expect equal bytes, so saving the same grid must give the same
    // result each time.
    QByteArray body(int lines)
    {
        auto g = table(2, lines);
        return g->SaveToBytes();
    }
    // The window name is fixed, and Templates, Rename and Remove must be called with that same
    // name to find the row.
    static TPrintTemplateRow row(const QString& id, const QString& name = QStringLiteral("订单"), const QString& type = QStringLiteral("M"))
    {
        return {QStringLiteral("SellOrderEndproductForm"), id, name, type};
    }
};

} // namespace

// An accepted id is twelve ASCII digits with nothing, one capital letter or two capital letters
// before them, as in 200700000001, A202900000120 and BX260101120000. Three letters, small letters,
// ten digits or a path around a good id are refused, because the id becomes a file name as it
// stands.
TEST(TemplateIdTest, OnlyGeneratedFormsNameFilesAndOnlyListedTablesHoldBodies)
{
    const struct {
        const char* id;
        bool ok;
    } cases[] = {
        {"BX260101120000", true}, {"200700000001", true}, {"A202900000120", true}, {"", false},
        {"BX2601011200", false},  {"bx260101120000", false}, {"../200700000001", false},
        {"200700000001/x", false}, {"ABC200700000001", false}, {"20070000000１", false},
    };
    // The last case ends in a full-width digit. A digit test that accepts all Unicode digits would
    // let it pass, so the rule has to name 0 to 9 itself.
    for (const auto& c : cases)
        EXPECT_EQ(IsTemplateId(QString::fromUtf8(c.id)), c.ok) << c.id;
    // The name is matched without regard to case and comes back in its listed spelling. An
    // unlisted name gives an empty string. This matters because SQL cannot bind a table name as a
    // parameter, so only a name from the list may become part of a statement.
    EXPECT_EQ(TemplateBodyTable(QStringLiteral("sys_print_employee_table")), QStringLiteral("SYS_PRINT_EMPLOYEE_TABLE"));
    EXPECT_TRUE(TemplateBodyTable(QStringLiteral("SYS_USER_TABLE")).isEmpty());
    EXPECT_TRUE(TemplateBodyTable(QStringLiteral("SYS_PRINT_DATA_TABLE; DROP TABLE X")).isEmpty());
}

// One store goes through add, refused add, rename, save and remove. The catalogue count is taken
// again after the refusals and at the end, so a row without a body, or a body without a row, would
// be noticed.
TEST_F(TemplateStoreTest, BodyFilesFollowTheCatalogue)
{
    TReportTemplateStore store(temp.db(), files());
    const QByteArray first = body(1);
    // The "MD" row goes in first and has the lower id, so the order expected below can come
    // neither from insertion nor from the id. It has to come from the print type.
    store.Add(row(QStringLiteral("BX260101120000"), QStringLiteral("订单二"), QStringLiteral("MD")), body(2));
    store.Add(row(QStringLiteral("BX260101120001")), first);
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("BX260101120001"))));
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), first);
    const std::vector<TPrintTemplateRow> rows = store.Templates(QStringLiteral("SellOrderEndproductForm"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].PrintType, QStringLiteral("M")); // "M" rows first
    EXPECT_EQ(rows[1].PrintName, QStringLiteral("订单二"));

    // A second row with the id: refused, the first body as it was.
    EXPECT_THROW(store.Add(row(QStringLiteral("BX260101120001")), body(3)), qz::Error);
    // The refused call carried body(3). Had the file been written before the duplicate row was
    // detected, these bytes would differ from first.
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), first);
    EXPECT_EQ(catalogueRows(), 2);
    // An id of no generated form never reaches the file system.
    EXPECT_THROW(store.Add(row(QStringLiteral("../../x")), first), qz::Error);
    // Loading with a bad id gives an empty optional, while adding with one throws. A caller that
    // only reads can treat a bad id like a missing body.
    EXPECT_FALSE(store.LoadBody(QStringLiteral("../BX260101120001")));
    EXPECT_EQ(catalogueRows(), 2);

    // Rename looks for the form and the id together and returns whether it found a row. The right
    // id under another form gives false and leaves the title alone, as the check on the first row
    // confirms.
    EXPECT_TRUE(store.Rename(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001"), QStringLiteral("新标题")));
    EXPECT_FALSE(store.Rename(QStringLiteral("OtherForm"), QStringLiteral("BX260101120001"), QStringLiteral("x")));
    EXPECT_EQ(store.Templates(QStringLiteral("SellOrderEndproductForm"))[0].PrintName, QStringLiteral("新标题"));

    // Saving under an existing id replaces the whole body. body(4) differs from the first body, so
    // a save that did nothing would be caught.
    const QByteArray second = body(4);
    store.SaveBody(QStringLiteral("BX260101120001"), second);
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), second);

    // Remove takes the catalogue row and the file together. The second call finds no row and
    // returns false instead of throwing, and the one row left is the "MD" template.
    EXPECT_TRUE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001")));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("BX260101120001"))));
    EXPECT_FALSE(store.LoadBody(QStringLiteral("BX260101120001")));
    EXPECT_FALSE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001")));
    EXPECT_EQ(catalogueRows(), 1);
}

// A file cannot be rolled back by the database, so the store holds back writing and deleting files
// until the outermost transaction has committed. If it did so earlier, a rollback would leave a
// file without a row or a row without its file.
TEST_F(TemplateStoreTest, FilesWaitForTheCallersTransaction)
{
    TReportTemplateStore store(temp.db(), files());
    const QString kept = QDir(folder()).filePath(QStringLiteral("200700000001"));
    // No transaction is open here, so this add commits by itself and its file is already in place
    // when the block below begins.
    store.Add(row(QStringLiteral("200700000001")), body(1));
    {
        // Rolled back: the added template leaves no file, the removed one keeps its file.
        qz::Transaction outer(temp.db());
        store.Add(row(QStringLiteral("200700000002")), body(1));
        // The add has succeeded inside the open transaction, yet no file stands under its final
        // name. The removal below is held back in the same way: it returns true while the file is
        // still there.
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
        EXPECT_TRUE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("200700000001")));
        EXPECT_TRUE(QFile::exists(kept));
    }
    // The block ended without commit(), so the transaction rolled back. One row is left:
    // 200700000001, with its file.
    EXPECT_EQ(catalogueRows(), 1);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
    // The pattern ends in a wildcard and hidden files are included, so a leftover whose name
    // merely begins with the id would be found too.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("200700000002*")}, QDir::Files | QDir::Hidden).size(), 0);
    {
        qz::Transaction outer(temp.db());
        store.Add(row(QStringLiteral("200700000002")), body(1));
        // The explicit commit is what releases the waiting file work. Leaving the scope without it
        // means a rollback, as in the block above.
        outer.commit();
    }
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
}

// With a body table, catalogue row and body live in one database, so a single transaction covers
// both and no file work has to wait for the commit.
TEST_F(TemplateStoreTest, BodyRowsGoWithTheirCatalogueRow)
{
    // A table that is not on the list is refused in the constructor, before any statement could be
    // built with its name.
    EXPECT_THROW(TReportTemplateStore(temp.db(), {{}, QStringLiteral("SYS_USER_TABLE")}), qz::Error);
    TReportTemplateStore store(temp.db(), {{}, QStringLiteral("sys_print_employee_table")});
    const QByteArray b = body(2);
    store.Add({QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"), QStringLiteral("更改"),
               QStringLiteral("M")},
              b);
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120000")), b);
    // In a table place there is no file, so the path is empty. Callers can use that to tell the
    // two places apart.
    EXPECT_TRUE(store.BodyFile(QStringLiteral("BX260101120000")).isEmpty());
    {
        // The removal is undone when the scope ends without a commit, and the body has to come
        // back with its row. The same removal without an outer transaction then takes effect at
        // once.
        qz::Transaction outer(temp.db());
        store.Remove(QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"));
    }
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120000")), b);
    store.Remove(QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"));
    EXPECT_FALSE(store.LoadBody(QStringLiteral("BX260101120000")));
    // The count is taken in the table itself, since a load that finds nothing would not by itself
    // prove that the body row is gone.
    EXPECT_EQ(temp.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_EMPLOYEE_TABLE")).toInt(), 0);
}

TEST_F(TemplateStoreTest, ADefaultTemplateHasTitleHeaderFieldsLineTableSumsAndPageNumber)
{
    // For these fields the last flag decides the place: false puts a field among the caption and
    // value pairs of the header, true makes it a column of the line table. The empty entry has no
    // name or caption and must not produce a cell.
    const TPrintFieldsArray fields = {
        {QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"), QStringLiteral("M"), true, false},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false},
        {QStringLiteral("ORDER_DATE"), QStringLiteral("订单日期"), QStringLiteral("M"), true, false},
        {},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true},
    };
    auto g = BuildMasterDetailTemplate(QStringLiteral("产品销售订单打印"), fields);
    expectLayout(*g);
    auto texts = [&](int line) {
        QStringList t;
        for (const auto& c : g->Line(line)->FCells)
            t << c->FText;
        return t;
    };
    // The eight lines are the title, two header lines, captions, detail, page sums, totals and the
    // page number. Three header fields at two pairs a line need two lines, and the second is
    // filled up with two empty cells.
    ASSERT_EQ(g->LineCount(), 8);
    EXPECT_EQ(texts(0), QStringList{QStringLiteral("产品销售订单打印")});
    // 700 is the Windows weight for bold.
    EXPECT_EQ(cellAt(*g, 0, 0)->FLogFont.lfWeight, 700);
    // A placeholder holds the caption of the field, not its column name. Braces stand for a value
    // of the whole document, square brackets for a value of each line.
    EXPECT_EQ(texts(1), (QStringList{QStringLiteral("订单编号："), QStringLiteral("{订单编号}"), QStringLiteral("客户名称："),
                                     QStringLiteral("{客户名称}")}));
    EXPECT_EQ(texts(2), (QStringList{QStringLiteral("订单日期："), QStringLiteral("{订单日期}"), QString(), QString()}));
    EXPECT_EQ(texts(3), (QStringList{QStringLiteral("序号"), QStringLiteral("产品名称"), QStringLiteral("数量"), QStringLiteral("金额")}));
    // No field has the caption "序号", so a serial column is put in front. The sums count columns
    // from 1 with that one included: the quantity is cell index 2 and becomes Sum(3), the amount
    // is index 3 and becomes Sum(4).
    EXPECT_EQ(texts(4), (QStringList{QStringLiteral("<序号>"), QStringLiteral("[产品名称]"), QStringLiteral("[数量]"),
                                     QStringLiteral("[金额]")}));
    // The labels of the sums stand in the name column, which has room for them.
    EXPECT_EQ(texts(5), (QStringList{QString(), QStringLiteral("本页小计"), QStringLiteral("<SumPage(3)>"),
                                     QStringLiteral("<SumPage(4)>")}));
    EXPECT_EQ(texts(6), (QStringList{QString(), QStringLiteral("合计"), QStringLiteral("<Sum(3)>"), QStringLiteral("<Sum(4)>")}));
    EXPECT_EQ(cellAt(*g, 6, 3)->FDispFormt, QStringLiteral("0.00"));
    EXPECT_EQ(cellAt(*g, 4, 3)->FDispFormt, QStringLiteral("0.00")); // amounts with their decimals
    // A quantity gets no display format, so no fixed number of decimals is forced on it.
    EXPECT_EQ(cellAt(*g, 4, 2)->FDispFormt, QString());
    EXPECT_EQ(texts(7), QStringList{QStringLiteral("<PageNum/>")});
    // The printable width is used edge to edge.
    EXPECT_EQ(g->Line(4)->FLineRect.Right, g->FPageWidth - g->FRightMarginPx);

    // A window with no fields gets a title and the page number.
    auto bare = BuildListTemplate(QStringLiteral("客户资料"), {});
    // Without fields there is no table, so caption, detail and sum lines are left out as well and
    // only two lines remain.
    ASSERT_EQ(bare->LineCount(), 2);
    EXPECT_EQ(cellAt(*bare, 1, 0)->FText, QStringLiteral("<PageNum/>"));
}

TEST_F(TemplateStoreTest, TheEnrolmentWritesEveryDefaultRow)
{
    const std::vector<TPrintTemplateRow>& rows = DefaultPrintTemplates();
    // This is a lower bound and not an exact count, because RegisterPrintIndex adds rows to the
    // same list and another test in this program does so.
    ASSERT_GE(rows.size(), 32u);
    std::set<QString> ids;
    for (const TPrintTemplateRow& r : rows) {
        EXPECT_TRUE(IsTemplateId(r.PrintId)) << r.PrintId.toStdString();
        EXPECT_TRUE(r.PrintType == QLatin1String("M") || r.PrintType == QLatin1String("MD"));
        ids.insert(r.PrintId);
    }
    // The set drops duplicates, so equal sizes prove that no id occurs twice. A repeated id would
    // make the store refuse the enrolment.
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(rows.front(), (TPrintTemplateRow{QStringLiteral("ClientFormMaster"), QStringLiteral("200700000001"),
                                               QStringLiteral("客户资料"), QStringLiteral("M")}));

    // The rows alone: each body is built from its window's print fields when its chooser opens.
    TReportTemplateStore store(temp.db(), files());
    // Without the callback only catalogue rows are written. That is why HasBody is false for each
    // of them although the rows exist.
    WriteDefaultTemplates(store, temp.db());
    EXPECT_EQ(catalogueRows(), int(rows.size()));
    for (const TPrintTemplateRow& r : rows)
        EXPECT_FALSE(store.HasBody(r.PrintId)) << r.PrintId.toStdString();
    EXPECT_EQ(store.Templates(QStringLiteral("SelectClientSellMneyEdit")).size(), 2u);

    // Given the fields, every row gets the body of its kind.
    temp.db().exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE"));
    TReportTemplateStore withBodies(temp.db(), {{}, QStringLiteral("SYS_PRINT_DATA_TABLE")});
    QStringList asked;
    // The callback is expected once per row. It gives "MD" rows a single amount column and "M"
    // rows nothing, so the two kinds can be told apart by their line count.
    WriteDefaultTemplates(withBodies, temp.db(), [&](const TPrintTemplateRow& r) {
        asked << r.PrintIndex;
        TPrintFieldsArray f;
        if (r.PrintType == QLatin1String("MD"))
            f.push_back({QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true});
        return f;
    });
    EXPECT_EQ(asked.size(), int(rows.size()));
    for (const TPrintTemplateRow& r : rows) {
        SCOPED_TRACE(r.PrintId.toStdString());
        const std::optional<QByteArray> b = withBodies.LoadBody(r.PrintId);
        ASSERT_TRUE(b);
        // A new grid is used for each body, so nothing from the row before can make a check pass.
        auto g = grid();
        ASSERT_TRUE(g->LoadFromBytes(*b));
        EXPECT_EQ(cellAt(*g, 0, 0)->FText, r.PrintName);
        EXPECT_EQ(g->Line(g->LineCount() - 1)->Cell(0)->FText, QStringLiteral("<PageNum/>"));
        // An "MD" body has title, captions, detail, page sums, totals and page number, which makes
        // 6. An "M" body without fields has only title and page number, which makes 2.
        EXPECT_EQ(g->LineCount(), r.PrintType == QLatin1String("MD") ? 6 : 2);
    }
    // Written once only: a second run is refused whole.
    EXPECT_THROW(WriteDefaultTemplates(store, temp.db()), qz::Error);
    EXPECT_EQ(catalogueRows(), int(rows.size()));
}

// Columns sized for what they hold: an amount, a price, a quantity and a
// date on one line, the rest to the names; the lines' own "序号" is the serial
// column; amounts and prices with the decimals of their kind.
TEST_F(TemplateStoreTest, ColumnsAreAsWideAsTheirCaptionAndContent)
{
    const TPrintFieldsArray fields = {
        {QStringLiteral("DETAIL_RECORD_ID"), QStringLiteral("序号"), QStringLiteral("D"), false, true},
        {QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"), QStringLiteral("D"), false, true},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
        {QStringLiteral("ENDPRODUCT_UNIT"), QStringLiteral("单位"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("订购数量"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_ORDER_PRICE"), QStringLiteral("产品单价"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_ORDER_MONEY"), QStringLiteral("产品金额"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_OTAX_SHOULD_MONEY"), QStringLiteral("实售金额"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_NOTE"), QStringLiteral("备注"), QStringLiteral("D"), false, true},
    };
    // Three decimals for money differ from the two that prices show below, so a mix-up of the two
    // kinds would be visible in the formats.
    NumberDecimals decimals;
    decimals.money = 3;
    auto g = BuildMasterDetailTemplate(QStringLiteral("产品销售订单打印"), fields, decimals);
    expectLayout(*g);
    ASSERT_EQ(g->LineCount(), 6);
    const TReportLine* captions = g->Line(1);
    const TReportLine* detail = g->Line(2);
    // As many cells as fields means that no serial column was added: the first field already has
    // the caption "序号" and takes its place.
    ASSERT_EQ(captions->CellCount(), int(fields.size()));
    EXPECT_EQ(captions->Cell(0)->FText, QStringLiteral("序号"));
    EXPECT_EQ(detail->Cell(0)->FText, QStringLiteral("[序号]")); // the stored line number, no second serial
    const TLogFont font = detail->Cell(0)->FLogFont;
    // The text is measured in the width left after the inset on both sides. Its height may not
    // exceed that of one character measured at a width of 10000, where it cannot wrap. A column
    // that is too narrow breaks the text and makes it taller.
    auto oneLine = [&](int column, const QString& text) {
        return ReportMeasurer().TextHeight(text, font, detail->Cell(column)->FWidth - 2 * detail->Cell(column)->FTextInset)
               <= ReportMeasurer().TextHeight(QStringLiteral("汉"), font, 10000);
    };
    // Each pair is a column index and a long sample of what the column holds. The amounts are
    // tried with three decimals, 9999999.999, to match the setting above, and the quantity and
    // price with two.
    for (const auto& [column, widest] : std::vector<std::pair<int, QString>>{
             {4, QStringLiteral("99999.99")}, {5, QStringLiteral("99999.99")}, {6, QStringLiteral("9999999.999")},
             {7, QStringLiteral("9999999.999")}, {1, QStringLiteral("2026000001")}, {2, QStringLiteral("全自动洗衣机")}})
        EXPECT_TRUE(oneLine(column, widest)) << widest.toStdString() << " in " << captions->Cell(column)->FText.toStdString();
    EXPECT_GT(detail->Cell(2)->FWidth, detail->Cell(4)->FWidth) << "the room goes to the names";
    EXPECT_EQ(detail->Cell(6)->FDispFormt, QStringLiteral("0.000"));
    EXPECT_EQ(detail->Cell(5)->FDispFormt, QStringLiteral("0.00"));
    EXPECT_EQ(detail->Cell(4)->FDispFormt, QString());
    EXPECT_EQ(g->Line(2)->FLineRect.Right, g->FPageWidth - g->FRightMarginPx);
}

TEST_F(TemplateStoreTest, AListPrintsItsDetailFieldsWithSumsOfMoneyAndQuantities)
{
    // Six entries give three columns: the second GIFT_NAME is dropped as a duplicate, CLIENT_NAME
    // is not meant for lines and the last entry is empty. With the serial column the table has
    // four cells a line.
    const TPrintFieldsArray fields = {
        {QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称"), QStringLiteral("D"), true, true},
        {QStringLiteral("GIFT_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), true, true},
        {QStringLiteral("GIFT_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), true, true},
        {QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称"), QStringLiteral("D"), true, true}, // listed twice
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("D"), true, false},
        {},
    };
    auto texts = [](const TReportControl& g, int line) {
        QStringList t;
        for (const auto& c : g.Line(line)->FCells)
            t << c->FText;
        return t;
    };
    auto g = BuildListTemplate(QStringLiteral("客户礼品赠送资料"), fields);
    expectLayout(*g);
    ASSERT_EQ(g->LineCount(), 6);
    EXPECT_EQ(texts(*g, 1), (QStringList{QStringLiteral("序号"), QStringLiteral("礼品名称"), QStringLiteral("数量"), QStringLiteral("金额")}));
    EXPECT_EQ(texts(*g, 2), (QStringList{QStringLiteral("<序号>"), QStringLiteral("[礼品名称]"), QStringLiteral("[数量]"),
                                         QStringLiteral("[金额]")}));
    EXPECT_EQ(texts(*g, 3), (QStringList{QString(), QStringLiteral("本页小计"), QStringLiteral("<SumPage(3)>"),
                                         QStringLiteral("<SumPage(4)>")}));
    EXPECT_EQ(texts(*g, 4), (QStringList{QString(), QStringLiteral("合计"), QStringLiteral("<Sum(3)>"), QStringLiteral("<Sum(4)>")}));
    // The same fields as a header and lines: the master-only field above the table.
    auto md = BuildDefaultTemplate({QStringLiteral("X"), QStringLiteral("200700000099"), QStringLiteral("单据"), QStringLiteral("MD")},
                                   fields);
    EXPECT_EQ(texts(*md, 1), (QStringList{QStringLiteral("客户名称："), QStringLiteral("{客户名称}"), QString(), QString()}));
    EXPECT_EQ(texts(*md, 3), texts(*g, 2));
    // A list of fields to be shown once each is a caption-value list.
    auto card = BuildListTemplate(QStringLiteral("卡片"), {fields[4]});
    ASSERT_EQ(card->LineCount(), 3);
    EXPECT_EQ(texts(*card, 1)[1], QStringLiteral("{客户名称}"));
}

// The same steps run for both places. Missing rows and missing bodies are filled in, while
// whatever a user has changed, added or deleted has to survive.
TEST_F(TemplateStoreTest, AChooserPutsInPlaceWhatItsIndexLacks)
{
    // The list of registered rows lasts as long as the process. The local static registers once
    // and keeps the first result, so the test also holds when it is repeated in the same process.
    static const bool registered = RegisterPrintIndex(
        {QStringLiteral("TestListForm"), QStringLiteral("200700000099"), QStringLiteral("测试列表"), QStringLiteral("M")});
    EXPECT_TRUE(registered);
    // A second registration of the id changes nothing.
    RegisterPrintIndex({QStringLiteral("Other"), QStringLiteral("200700000099"), QStringLiteral("别的"), QStringLiteral("M")});
    const auto& rows = DefaultPrintTemplates();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const TPrintTemplateRow& r) { return r.PrintId == "200700000099"; }), 1);

    const TPrintFieldsArray fields = {{QStringLiteral("NAME"), QStringLiteral("名称"), QStringLiteral("M"), true, true}};
    const TDefaultFieldsOf fieldsOf = [&](const TPrintTemplateRow&) { return fields; };
    // Both passes share one database, so catalogue and body table are emptied at the start of
    // each. Otherwise the second pass would find the rows of the first.
    for (const TTemplatePlace& place : {files(), TTemplatePlace{{}, QStringLiteral("SYS_PRINT_DATA_TABLE")}}) {
        SCOPED_TRACE(place.Folder.toStdString());
        temp.db().exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE"));
        temp.db().exec(QStringLiteral("DELETE FROM SYS_PRINT_DATA_TABLE"));
        TReportTemplateStore store(temp.db(), place);
        // The first cell of the body that shows a field: "[名称]" in a list's
        // detail line, "{名称}" on a slip of one record.
        auto detailLine = [&](const QString& id) {
            auto g = grid();
            const std::optional<QByteArray> b = store.LoadBody(id);
            EXPECT_TRUE(b && g->LoadFromBytes(*b));
            for (int l = 0; l < g->LineCount(); ++l)
                for (const auto& c : g->Line(l)->FCells)
                    if (c->FText.startsWith(QLatin1Char('[')) || c->FText.startsWith(QLatin1Char('{')))
                        return c->FText;
            return QString();
        };
        // No row at all: the registered row with a body of the window's fields.
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("TestListForm"), fieldsOf), 1);
        ASSERT_EQ(store.Templates(QStringLiteral("TestListForm")).size(), 1u);
        EXPECT_EQ(detailLine(QStringLiteral("200700000099")), QStringLiteral("[名称]"));
        // A second call returns 0, since row and body are both there. Opening the chooser again
        // must not write anything.
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("TestListForm"), fieldsOf), 0);
        // The enrolment's rows without their bodies; a body there already is kept.
        temp.db().exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE"));
        WriteDefaultTemplates(store, temp.db());
        // Deleting the catalogue row by SQL left the body of 200700000099 in place, and the
        // enrolment has just brought the row back. Nothing is missing, so the call returns 0 even
        // though it is given no source of fields.
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("TestListForm"), {}), 0);
        EXPECT_EQ(detailLine(QStringLiteral("200700000099")), QStringLiteral("[名称]"));
        // The enrolment wrote two rows for this index without bodies, so two bodies are built.
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("SelectClientSellMneyEdit"), fieldsOf), 2);
        EXPECT_EQ(detailLine(QStringLiteral("200700000006")), QStringLiteral("{名称}")); // the receipt slip
        // A body that went missing is built again; one a user changed stays.
        store.SaveBody(QStringLiteral("200700000005"), body(1));
        // The body is taken away behind the store's back and its catalogue row stays. store.Remove
        // would delete the row too and test a different case.
        if (place.Folder.isEmpty())
            temp.db().exec(QStringLiteral("DELETE FROM SYS_PRINT_DATA_TABLE WHERE PRINT_ID = '200700000006'"));
        else
            QFile::remove(store.BodyFile(QStringLiteral("200700000006")));
        // Only the missing body counts, so the result is 1, and the body saved for 200700000005 is
        // still body(1).
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("SelectClientSellMneyEdit"), fieldsOf), 1);
        EXPECT_EQ(store.LoadBody(QStringLiteral("200700000005")), body(1));
        EXPECT_EQ(detailLine(QStringLiteral("200700000006")), QStringLiteral("{名称}")); // the receipt slip
        // A default row the users deleted beside one of theirs stays deleted.
        store.Remove(QStringLiteral("ClientFormMaster"), QStringLiteral("200700000001"));
        store.Add({QStringLiteral("ClientFormMaster"), QStringLiteral("BX260101120000"), QStringLiteral("我的"), QStringLiteral("M")},
                  body(1));
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("ClientFormMaster"), fieldsOf), 0);
        EXPECT_EQ(store.Templates(QStringLiteral("ClientFormMaster")).size(), 1u);
        // An index with no default gets nothing.
        EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("NoSuchForm"), fieldsOf), 0);
    }
}

TEST_F(TemplateStoreTest, SaveAsInOneSecondTakesTheNextFreeSecond)
{
    TReportTemplateStore store(temp.db(), files());
    // The id is BX followed by the time as yyMMddhhmmss, so this moment gives BX260101120000.
    const QDateTime at(QDate(2026, 1, 1), QTime(12, 0, 0));
    // A stray file of the next id is no one's body to overwrite.
    qz::test::writeFile(store.BodyFile(QStringLiteral("BX260101120001")), "stray");
    QStringList ids;
    // All three calls pass the same time. The first gets second 00. The second finds 00 taken and
    // 01 held by the stray file, and gets 02. The third moves on to 03.
    for (int i = 0; i < 3; ++i)
        ids << store.AddStamped(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("订单"), QStringLiteral("M"), body(1), at);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("BX260101120000"), QStringLiteral("BX260101120002"),
                                QStringLiteral("BX260101120003")}));
    EXPECT_EQ(catalogueRows(), 3);
    QFile stray(store.BodyFile(QStringLiteral("BX260101120001")));
    ASSERT_TRUE(stray.open(QIODevice::ReadOnly));
    EXPECT_EQ(stray.readAll(), QByteArray("stray"));
}
