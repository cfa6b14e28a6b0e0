// The delivery summaries by product type and by client region through their
// windows: the rows of both views, the drill-downs that equal their rows, what
// each action runs, a walk that fails half way, print, the menu entries; and
// the product records behind a per-product row.
#include "DeliveryFieldDefaults.h"
#include "DrillDownCheck.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "ProductAttachmentForms.h"
#include "ProductDialogs.h"
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "StatSeeding.h"
#include "TQZNDBGrid.h"
#include "TQZThread.h"
#include "TSelectPrintTableForm.h"
#include "TSelectShowEndproductForm.h"
#include "TSellClientRegionSumForm.h"
#include "TSellEndproductTypeSumForm.h"
#include "TShowSumClientSellEndproductForm.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

#include <map>

namespace {

using namespace statstest;

// This string serves twice: SetUp grants the right under it, and the window title is expected to
// be the same text followed by 窗口.
const QString kTypeProgram = QStringLiteral("产品销售发货分类统计报表");
const QString kRegionProgram = QStringLiteral("产品销售发货分区统计报表");
// Pairs a summary column with the line column that must add up to it. Quantity and money are both
// compared, so a drill-down with the right quantities but wrong amounts still fails.
const DrillDownAgreement kAgreement{
    {}, {{"NDETAIL_SELL_NUMBER", "NDETAIL_SELL_NUMBER"}, {"NDETAIL_SELL_MONEY", "NDETAIL_SELL_MONEY"}}};

// Fixture for both summary windows. It seeds one small book, opens a window through open(), and
// drives it by clicks and keys. Modal dialogs are answered by handlers queued in
// seam.modalHandlers, so a handler has to be queued before the action that brings up its dialog.
class DeliverySum : public StatsBook {
protected:
    void SetUp() override
    {
        // The base goes first because everything below writes to the database it provides.
        StatsBook::SetUp();
        // Both caption stores are globals that outlive a single test, so they are emptied before
        // this test's definitions are seeded.
        gProductCaptions.clear();
        gBillCaptions.clear();
        book();
        // The bill definitions with the amount column beside the quantity.
        qz::SeedBillDefinitions(db());
        // kAgreement compares money as well as quantity, so the amount needs a field definition of
        // its own beside the seeded ones.
        db().exec(QStringLiteral("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                                 "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('NDETAIL_SELL_MONEY', '产品金额', 'Float', 'T', "
                                 "0, 10, 8)"));
        rights(QStringLiteral("0001100"), kTypeProgram);
        // The region program is entered under group 9, program 2, and the rights row below must
        // carry the same pair. The fourth flag is the browse right, as the product tests further
        // down show by switching it.
        formstest::catalogue(db(), QStringLiteral("数据统计报表"), kRegionProgram, 9, 2);
        formstest::rightsRow(db(), gCurrentUserId, 9, 2, QStringLiteral("0001100"));
    }
    void TearDown() override
    {
        // The window goes before the base takes down the database its queries work on. Deleting a
        // null w is harmless, so tests that open no window, or have already deleted theirs, need
        // nothing special.
        delete w;
        StatsBook::TearDown();
    }

    // Adds one node of the type tree. G001 is the root, and order decides the place among
    // siblings. The name is 类 followed by the id, so 001 becomes 类001.
    void type(const char* id, const char* prior, int order)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                                 "VALUES (:I, :P, :N, :O)"),
                  {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)},
                   {"N", QStringLiteral("类") + QString::fromLatin1(id)}, {"O", order}});
    }
    // Every bill is audited and carries the same date, so tests can tell bills apart by type,
    // region and client but not by status or day.
    void bill(const char* record, const char* client, const char* region, const char* billType)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                                 "BILL_DATE, CLIENT_RECORD_ID) VALUES (:R, :R, :T, :G, '已审核', '2025-02-01', :C)"),
                  {{"R", QString::fromLatin1(record)}, {"T", QString::fromUtf8(billType)}, {"G", QString::fromLatin1(region)},
                   {"C", QString::fromLatin1(client)}});
    }
    // The price is fixed at 10 and all three money columns get number * 10, so money is ten times
    // the quantity in any sum. A return is entered with a negative number, which makes its money
    // negative too: -1 gives -10.
    void line(int id, const char* record, const char* type, const char* product, const char* standard, double number)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_SELL_NUMBER, DETAIL_SELL_PRICE, "
                                 "DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_STAX_SHOULD_MONEY) "
                                 "VALUES (:B, :D, :T, :P, :N, :S, '箱', :Q, 10, :M, :M, :M)"),
                  {{"B", QString::fromLatin1(record)}, {"D", id}, {"T", QString::fromLatin1(type)},
                   {"P", QString::fromLatin1(product)}, {"N", QString::fromLatin1(product) + QStringLiteral(" name")},
                   {"S", QString::fromLatin1(standard)}, {"Q", number}, {"M", number * 10}});
    }
    // Adds a product master record. The key is record, not id: several records may share one
    // product id and differ in their standard, which the product view tests rely on.
    void product(const char* record, const char* id, const char* name, const char* standard, double price, double stock)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "ENDPRODUCT_STANDARD, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_NUMBER) VALUES (:R, :I, :N, :S, :P, :Q)"),
                  {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)},
                   {"S", QString::fromLatin1(standard)}, {"P", price}, {"Q", stock}});
    }
    // Types 001 (001001, 001002) and 002; a line typed 999 outside the tree;
    // a return; bills in regions 001001, 001 and 002.
    void book()
    {
        type("001", "G001", 1);
        type("001001", "001", 1);
        type("001002", "001", 2);
        type("002", "G001", 2);
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("002", "G001", "华北", 2);
        client("R1", "C001", "华南贸易", "001");
        // The apostrophe is deliberate test data: a client name pasted unescaped into a statement
        // would end the string literal early.
        client("R2", "C002", "O'Neil 商行", "002");
        bill("B1", "R1", "001001", "销售发货");
        bill("B2", "R2", "002", "销售发货");
        bill("B3", "R1", "001", "销售退货");
        line(1, "B1", "001", "P1", "A", 5);
        line(2, "B1", "001001", "P2", "", 3);
        line(3, "B3", "001002", "P3", "", -1);
        line(4, "B2", "002", "P4", "", 4);
        line(5, "B2", "999", "P5", "", 7);
    }

    // Creates and shows the window, with find answering its first find dialog. The handler is
    // queued before Create because the dialog comes up while the window is opening. Pass an empty
    // function when the test has queued its own handler, otherwise a second one would be left
    // over.
    template <class Window> Window* open(std::function<int(QDialog&)> find = allData())
    {
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        auto* window = TQZForm::Create<Window>();
        w = window;
        window->show();
        return window;
    }
    // Switches to the per-product view. The sort dialog appears on the first switch after a find,
    // so pass an empty function when no dialog is expected; an unused handler would stay queued
    // and answer the next dialog instead.
    void perProduct(std::function<int(QDialog&)> sort = sortBy(-1))
    {
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    }
    void perType() { QTest::mouseClick(w->RadioButton3, Qt::LeftButton); }
    // The per-type rows: type id and net quantity, in their order.
    std::vector<std::pair<QString, double>> typeRows() const
    {
        std::vector<std::pair<QString, double>> out;
        // Cells are read by row and column index, so the result order is compared exactly as the
        // window produced it.
        TQZQuery& q = *w->QyTypeSum;
        for (int r = 0; r < q.recordCount(); ++r)
            out.emplace_back(q.valueAt(r, q.fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->index()).toString(),
                             q.valueAt(r, q.fieldByName(QStringLiteral("NDETAIL_SELL_NUMBER"))->index()).toDouble());
        return out;
    }
    // An absent footer value becomes -999, a number that none of the seeded sums can reach, so a
    // missing footer is never mistaken for a total.
    double footer(TQZNDBGrid* grid) const { return grid->FooterValue(QStringLiteral("NDETAIL_SELL_NUMBER")).value_or(-999); }
    // Both halves are needed: showing one grid without hiding the other must count as a failure.
    // Visibility is asked relative to w, so it does not depend on whether w itself is on screen.
    bool typeGridShown() const { return w->DBGrid1->isVisibleTo(w) && !w->DBGrid2->isVisibleTo(w); }

    // Owned by the fixture and deleted in TearDown. A test that deletes it earlier must set it
    // back to null. The type is the common base of both windows, so the helpers serve either one.
    TSellDeliverySumForm* w = nullptr;
};

using Rows = std::vector<std::pair<QString, double>>;

TEST_F(DeliverySum, BothViewsAtTheRootAndAtATypeNode)
{
    open<TSellEndproductTypeSumForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售发货分类统计报表窗口"));
    EXPECT_TRUE(typeGridShown());
    EXPECT_FALSE(w->SpeedButton5->isVisibleTo(w));
    // The node's own type first (none at the root), then child by child; 999 lies outside the tree.
    EXPECT_EQ(typeRows(), (Rows{{"001", 5}, {"001001", 3}, {"001002", -1}, {"002", 4}}));
    // 5 + 3 - 1 + 4. A row holds the lines of its own type alone, so 001 shows 5 and not its
    // subtree's 7, and the footer counts nothing twice.
    EXPECT_DOUBLE_EQ(footer(w->DBGrid1), 11);
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ENDPRODUCT_TYPE_NAME")), QStringLiteral("合计"));
    EXPECT_EQ(w->QyTypeSum->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->asString(), QStringLiteral("类001"));
    perProduct();
    EXPECT_FALSE(typeGridShown());
    EXPECT_TRUE(w->SpeedButton5->isVisibleTo(w));
    // P1 to P5. This view is not limited to types in the tree, so P5 with its 7 appears and the
    // footer becomes 18.
    EXPECT_EQ(w->Query->recordCount(), 5);
    EXPECT_DOUBLE_EQ(footer(w->DBGrid2), 18);
    // Without "产品规格字段" the standard is neither grouped nor shown.
    EXPECT_FALSE(w->DBGrid2->ColumnFields().contains(QStringLiteral("ENDPRODUCT_STANDARD")));

    // At 001 both views hold its subtree: 5 + 3 - 1.
    selectNode(w->QZTreeView, "001");
    EXPECT_DOUBLE_EQ(footer(w->DBGrid2), 7);
    perType();
    // The node was chosen while the per-product view was shown; the switch back has to bring the
    // type rows to the new node instead of showing the root's old rows.
    EXPECT_EQ(typeRows(), (Rows{{"001", 5}, {"001001", 3}, {"001002", -1}}));
    EXPECT_DOUBLE_EQ(footer(w->DBGrid1), 7);
    // A type without children gives at most its own row.
    selectNode(w->QZTreeView, "001002");
    EXPECT_EQ(typeRows(), (Rows{{"001002", -1}}));
}

// Here the tree holds regions, yet the per-type view still walks the type tree and restricts each
// row to bills of the chosen region and its subregions.
TEST_F(DeliverySum, TheRegionWindowListsTheTypeTreeWithinTheRegion)
{
    open<TSellClientRegionSumForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售发货分区统计报表窗口"));
    EXPECT_EQ(typeRows(), (Rows{{"001", 5}, {"001001", 3}, {"001002", -1}, {"002", 4}}));
    // Region 001 holds bills B1 (001001) and B3 (001).
    selectNode(w->QZTreeView, "001");
    EXPECT_EQ(typeRows(), (Rows{{"001", 5}, {"001001", 3}, {"001002", -1}}));
    perProduct();
    EXPECT_DOUBLE_EQ(footer(w->DBGrid2), 7);
    // Per product the line outside the type tree counts too.
    selectNode(w->QZTreeView, "002");
    // Bill B2 has 4 on type 002 and 7 on type 999, so this view shows 11 while the per-type view
    // below shows 4.
    EXPECT_DOUBLE_EQ(footer(w->DBGrid2), 11);
    perType();
    EXPECT_EQ(typeRows(), (Rows{{"002", 4}}));
    // A region without bills: the walk runs and finds nothing; the footer is empty.
    region("003", "G001", "西部", 3);
    // The tree was built when the window opened, before region 003 existed, so it has to be
    // rebuilt before the node can be selected.
    w->TreeList.BuildTree(QStringLiteral("客户区域"));
    selectNode(w->QZTreeView, "003");
    // An open query with no rows tells an empty result apart from a walk that never ran.
    EXPECT_TRUE(w->QyTypeSum->active());
    EXPECT_EQ(typeRows(), Rows{});
    EXPECT_TRUE(w->DBGrid1->FooterText(QStringLiteral("NDETAIL_SELL_NUMBER")).isEmpty());
}

// For each case the line window is opened from the summary, and the lines behind every summary row
// must add up to that row's quantity and money.
TEST_F(DeliverySum, EveryRowsLinesAddUpToTheRow)
{
    struct Case {
        const char* what;
        bool region;
        const char* node;
        bool product;
        bool deliveriesOnly;
        int rows;
    };
    // The last number is how many summary rows must be checked. With deliveries only, the return
    // B3 drops out and takes type 001002 with it, so the root goes from 4 rows to 3. Region 002
    // per product has P4 and P5, hence 2.
    const Case cases[] = {
        {"types at the root", false, "G001", false, false, 4},
        {"products at the root", false, "G001", true, false, 5},
        {"types at 001", false, "001", false, false, 3},
        {"types at the root, deliveries only", false, "G001", false, true, 3},
        {"region 001 by type", true, "001", false, false, 3},
        {"region 001 by product", true, "001", true, false, 3},
        {"region 002 by product, deliveries only", true, "002", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto find = c.deliveriesOnly ? findBy("单据类别", "等于", "销售发货") : allData();
        if (c.region)
            open<TSellClientRegionSumForm>(find);
        else
            open<TSellEndproductTypeSumForm>(find);
        selectNode(w->QZTreeView, c.node);
        if (c.product)
            perProduct();
        // Starts at -1 so that a line window that never opened, and so checked nothing, cannot
        // match an expected row count.
        int checked = -1;
        bool disabledMeanwhile = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& lines = dynamic_cast<TShowSumClientSellEndproductForm&>(d);
            lines.show();
            // Read from inside the handler because the button is disabled just while the line
            // window is open; after the click it must be enabled again.
            disabledMeanwhile = !w->SpeedButton4->isEnabled();
            checked = ExpectDrillDownsAgree(lines.Drill, *lines.Query, *lines.DBGrid, kAgreement);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(checked, c.rows);
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(w->SpeedButton4->isEnabled());
        // The handler captures locals of this pass by reference, so it must have been used up
        // before the next pass begins.
        EXPECT_TRUE(seam.modalHandlers.empty());
        seam.clear();
        delete w;
        // Cleared because the next pass may fail to open a window, and TearDown would then delete
        // the same one twice.
        w = nullptr;
    }
}

TEST_F(DeliverySum, ASwitchBackOrTheSameNodeRunsNothingAndAFindRebuilds)
{
    open<TSellEndproductTypeSumForm>();
    // Created after the window is open, so the statements of the opening walk are not counted.
    StatementCounter reads(QStringLiteral("QZ_SELL_DETAIL_TABLE A"));
    perProduct(sortBy(0));
    EXPECT_EQ(reads.count, 1);
    // The type rows from the opening are still valid, so switching back reads nothing. Selecting
    // the current node again must not read either, in both views.
    perType();
    perProduct({}); // asked once per find
    w->TreeList.Select(w->QZTreeView->currentItem());
    perType();
    w->TreeList.Select(w->QZTreeView->currentItem());
    EXPECT_EQ(reads.count, 1);
    EXPECT_TRUE(seam.modalHandlers.empty());

    // A find rebuilds the view shown, and per product asks the order again.
    seam.modalHandlers.push_back(allData());
    pressIn(w, Qt::Key_F10);
    // One earlier read plus three for the walk: a statement for the node's own type and one for
    // each direct child, 001 and 002. The hidden per-product view is not rebuilt yet; that costs
    // the fifth read below.
    EXPECT_EQ(reads.count, 4); // the root's own type and its two children
    seam.modalHandlers.push_back(sortBy(1));
    perProduct({});
    EXPECT_EQ(reads.count, 5);
    EXPECT_TRUE(seam.modalHandlers.empty());
    // Entry 1 of the sort dialog is the product name, so the newly asked order has replaced the
    // earlier one.
    EXPECT_TRUE(w->TreeList.SortSql.contains(QStringLiteral("A.ENDPRODUCT_NAME")));
}

TEST_F(DeliverySum, AWalkThatFailsHalfWayClosesItsProgressAndSaysSo)
{
    open<TSellEndproductTypeSumForm>();
    int children = 0;
    // Installed after opening so that the first walk is not hit. The condition on the type id
    // appears in the statements for children, not in the one for the node's own type. At 001 the
    // own row and 001001 therefore succeed, and the throw falls on 001002.
    qz::Database::setStatementHook([&](const QString& sql) {
        if (sql.contains(QStringLiteral("A.ENDPRODUCT_TYPE_ID >=")) && ++children == 2)
            throw qz::EDatabaseError(QStringLiteral("disk I/O error"));
    });
    selectNode(w->QZTreeView, "001");
    // The hook is shared by the whole process and refers to the local counter, so it must be
    // removed before this test returns.
    qz::Database::setStatementHook({});
    EXPECT_EQ(children, 2);
    // One general message is expected, without the text of the thrown error.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据库操作过程发生错误")});
    // The progress window is a top-level widget of its own, so it could stay on screen after the
    // exception although the summary window looks normal.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TThreadForm*>(top) && top->isVisible());
    EXPECT_TRUE(typeGridShown());
    // What the walk reached stays: the node's own row and its first child.
    EXPECT_EQ(typeRows(), (Rows{{"001", 5}, {"001001", 3}}));
}

TEST_F(DeliverySum, ClosedFirstFindShowsNothingUntilAFind)
{
    // Set up before opening, unlike in the tests above, because the opening itself must not read
    // any lines here.
    StatementCounter reads(QStringLiteral("QZ_SELL_DETAIL_TABLE A"));
    seam.modalHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    open<TSellEndproductTypeSumForm>({});
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    selectNode(w->QZTreeView, "001");
    // No sort handler is queued: without a find there is nothing to order, so the switch must not
    // ask.
    perProduct({});
    EXPECT_EQ(reads.count, 0);
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton); // nothing to drill into
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(DeliverySum, PrintsTheVisibleViewWithItsFooters)
{
    open<TSellEndproductTypeSumForm>();
    // Both passes use the same window: first the type view it opens with, then the product view,
    // so the second pass also shows that printing follows the switch.
    for (bool product : {false, true}) {
        if (product)
            perProduct();
        QString index;
        QStringList footers;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
            index = chooser.PrintIndex;
            for (const auto& f : chooser.ExcelFooter)
                footers << f.FieldName; // the footer text under its column
            return int(QDialog::Rejected);
        });
        pressIn(w, Qt::Key_F11);
        // Each view has its own print index, which keeps their layouts apart.
        EXPECT_EQ(index, product ? QStringLiteral("2SellEndproductTypeSum") : QStringLiteral("1SellEndproductTypeSum"));
        EXPECT_TRUE(footers.contains(product ? QStringLiteral("18") : QStringLiteral("11"))) << footers.join(',').toStdString();
    }
}

// The product button: the browse right of the product program, then the record view.
class ProductRecords : public DeliverySum {
protected:
    void SetUp() override
    {
        DeliverySum::SetUp();
        // P1 has two records, standards A and B, and P2 has one. P3 to P5 are sold in the book but
        // have no record, which gives the empty view its case.
        product("E1", "P1", "P1 name", "A", 2, 3);
        product("E2", "P1", "P1 name", "B", 1.5, 3.333);
        product("E3", "P2", "P2 name", "", 1, 1);
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 3, 1);
    }
    // Adds a rights row for group 3, program 1, the pair entered in SetUp. The first flag is
    // adding, the second editing and the fourth browsing. Tests that change the flags delete the
    // old row first.
    void productRights(const char* flags) { formstest::rightsRow(db(), gCurrentUserId, 3, 1, QString::fromLatin1(flags)); }
    // Opens the view from the per-product row of `productId`; `inside` runs while it is open.
    void openView(const char* productId, const std::function<void(TSelectShowEndproductForm&)>& inside)
    {
        // A window the test already has open is reused with its current view, so that test must
        // have switched to per product itself.
        if (!w) {
            open<TSellEndproductTypeSumForm>();
            perProduct();
        }
        // The button works from the current summary row, so the row is located first. A failed
        // ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QString::fromLatin1(productId)}));
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& view = dynamic_cast<TSelectShowEndproductForm&>(d);
            view.show();
            inside(view);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
        EXPECT_TRUE(w->SpeedButton5->isEnabled());
    }
};

TEST_F(ProductRecords, EveryStandardOfTheRowsProductWithItsStockValue)
{
    productRights("0001000");
    // The summary has one row for P1 because standards are not split here; the view must show both
    // records behind it.
    openView("P1", [&](TSelectShowEndproductForm& view) {
        EXPECT_EQ(view.size(), QSize(790, 450));
        EXPECT_EQ(view.QZ3DLabel1->text(), QStringLiteral("产品编号:P1  产品名称:P1 name"));
        ASSERT_EQ(view.Query->recordCount(), 2);
        EXPECT_EQ(view.DBGrid->ColumnFields(),
                  (QStringList{"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "ENDPRODUCT_SELL_PRICE",
                               "ENDPRODUCT_NUMBER", "ENDPRODUCT_UNIT", "ENDPRODUCT_TEXT_NOTE", "SELL_MONEY_STOREROOM", "EDIT_NAME",
                               "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
        // Stock × price, rounded to the stock money's two places: 6 and 4.9995.
        EXPECT_DOUBLE_EQ(view.DBGrid->FooterValue(QStringLiteral("SELL_MONEY_STOREROOM")).value_or(0), 11);
        EXPECT_EQ(view.DBGrid->FooterText(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("合计"));
        EXPECT_EQ(view.DBGrid->FooterText(QStringLiteral("ENDPRODUCT_NAME")), QStringLiteral("2"));
        // Pictures and documents are browsed: nothing can be attached.
        for (QPushButton* button : {view.SpeedButton1, view.SpeedButton4}) {
            // Starts as true so that an attachment list that never opens fails the check below.
            bool addable = true;
            seam.modalHandlers.push_back([&](QDialog& d) {
                auto& list = dynamic_cast<TSelectAttachmentForm&>(d);
                list.show();
                addable = list.Rights.Add || list.Rights.Edit || list.Rights.Delete;
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(addable);
        }
        // The last row of the summary: "下条" reads it again, then says so.
        w->Query->last();
        view.Step(TQZForm::navFirst);
        view.Step(TQZForm::navLast);
        // Messages from the two steps above are dropped, and the counter starts after them, so the
        // checks below see the effect of the button alone.
        seam.clear();
        StatementCounter reads(QStringLiteral("BOM_ENDPRODUCT_TABLE"));
        QTest::mouseClick(view.button1_next, Qt::LeftButton);
        EXPECT_EQ(reads.count, 1);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 7);
}

TEST_F(ProductRecords, AnEmptyViewRefusesItsThreeButtonsAndTheRightComesFirst)
{
    productRights("0000000");
    open<TSellEndproductTypeSumForm>();
    perProduct();
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
    seam.clear();
    // The window stays open while the right is changed, so the click below also shows that the
    // right is looked up at each click and not kept from the opening.
    db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE WHERE PROGRAM_ID = 1 AND COMPOSE_ID = 3"));
    productRights("0001000");
    // P4 has no product record.
    openView("P4", [&](TSelectShowEndproductForm& view) {
        EXPECT_EQ(view.Query->recordCount(), 0);
        // The order of the buttons, note, pictures, documents, is the order of the expected
        // messages. No handlers are queued because none of the three may open a dialog.
        for (QPushButton* button : {view.SpeedButton2, view.SpeedButton1, view.SpeedButton4})
            QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("没有产品记录,不能有产品说明资料"), QStringLiteral("没有产品记录,不能有产品图片资料"),
                                         QStringLiteral("没有产品记录,不能有产品电子文档资料")}));
}

// The note of a record is added with the product program's add right, as in the product list.
TEST_F(ProductRecords, TheNoteIsAddedWithTheProductProgramsAddRight)
{
    const struct {
        const char* flags;
        bool added;
    } cases[] = {{"0101000", false}, {"1101000", true}}; // editing without adding; both
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE WHERE PROGRAM_ID = 1 AND COMPOSE_ID = 3"));
        productRights(c.flags);
        openView("P1", [&](TSelectShowEndproductForm& view) {
            seam.modalHandlers.push_back([&](QDialog& d) {
                auto& note = dynamic_cast<TSetEndProductNoteForm&>(d);
                note.show();
                // P1 has no note yet, so the edit button would begin a new one. That counts as
                // adding, and the edit right alone does not enable it.
                EXPECT_EQ(note.button_edit->isEnabled(), c.added); // a first note needs the add right
                EXPECT_TRUE(note.Query->isEmpty());
                seam.clear();
                // A disabled button ignores clicks, so without the right the slot is called
                // directly. This proves that the slot itself refuses too, and does not rely on the
                // button being disabled.
                if (c.added)
                    QTest::mouseClick(note.button_edit, Qt::LeftButton); // a first note is begun
                else
                    qz::guarded([&] { note.button_editClick(); });
                EXPECT_EQ(note.Query->editing(), c.added);
                EXPECT_EQ(seam.texts(), c.added ? QStringList{} : QStringList{RightRefusal(rkAdd)});
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(view.SpeedButton2, Qt::LeftButton);
            // An empty queue shows that the note dialog did open; otherwise the expectations
            // inside its handler would have been skipped unnoticed.
            EXPECT_TRUE(seam.modalHandlers.empty());
        });
    }
}

// A product number may be an empty string or NULL in the database. SQL equality never matches
// NULL, so a plain comparison with the row's number would find E4 but miss E5.
TEST_F(ProductRecords, EmptyAndMissingNumbersFindTheSameRecords)
{
    productRights("0001000");
    product("E4", "", "无号", "", 1, 1);
    product("E5", nullptr, "无号", "X", 1, 1);
    db().exec(QStringLiteral("UPDATE BOM_ENDPRODUCT_TABLE SET ENDPRODUCT_ID = NULL WHERE ENDPRODUCT_RECORD_ID = 'E5'"));
    line(6, "B2", "002", "", "", 1);
    // line() builds the name from the product id, which gives " name" for an empty id. It is set
    // to the name both records carry, so that the row and the records describe the same product.
    db().exec(QStringLiteral("UPDATE QZ_SELL_DETAIL_TABLE SET ENDPRODUCT_NAME = '无号' WHERE DETAIL_RECORD_ID = 6"));
    openView("", [&](TSelectShowEndproductForm& view) { EXPECT_EQ(view.Query->recordCount(), 2); });
}

TEST_F(ProductRecords, WithTheStandardSwitchProductsSplitByStandardAndTheCardOpens)
{
    // Entered before the window opens, so the summary is built with the switch on from the start.
    db().exec(QStringLiteral("INSERT INTO SYS_ID_TABLE (NAME_ID, AUTO_ID) VALUES ('产品规格字段', '是')"));
    line(6, "B2", "002", "P1", "B", 2);
    productRights("0001000");
    open<TSellEndproductTypeSumForm>();
    perProduct();
    // Six rows: P1 in A, P1 in B, and P2 to P5. With the switch off the two P1 rows would be one.
    EXPECT_EQ(w->Query->recordCount(), 6); // P1 in standards A and B
    EXPECT_TRUE(w->DBGrid2->ColumnFields().contains(QStringLiteral("ENDPRODUCT_STANDARD")));
    // The id alone no longer identifies a row, so the standard is part of the search.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_ID;ENDPRODUCT_STANDARD"), {QStringLiteral("P1"), QStringLiteral("B")}));
    QString opened;
    // Only the class name of the dialog is recorded. A row that names its standard points to one
    // product, so the product card is expected instead of the list of records.
    seam.modalHandlers.push_back([&](QDialog& d) {
        opened = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("TShowEndProductForm"));
}

// Uses its own MenuEntry and not the fixture, so the windows open on a book that DeliverySum has
// not seeded.
TEST(DeliverySumMenu, BothEntriesOpenTheirWindowsAfterTheBrowseRight)
{
    MenuEntry menu;
    const std::tuple<const char*, QString, const char*> entries[] = {
        {"N64", kTypeProgram, "TSellEndproductTypeSumForm"}, {"N72", kRegionProgram, "TSellClientRegionSumForm"}};
    for (const auto& [item, program, className] : entries) {
        auto* w = menu.open<TSellDeliverySumForm>(item, program, className);
        ASSERT_TRUE(w) << item; // the first find is closed
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
        w->close();
    }
    // Opened on a fresh book, they seed the bill and client definitions.
    EXPECT_GT(menu.rows("SYS_SELL_DETAIL_FIELD_TABLE"), 0);
    EXPECT_GT(menu.rows("SYS_CLIENT_FIELD_TABLE"), 0);
}

} // namespace
