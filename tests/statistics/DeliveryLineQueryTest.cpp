// The delivery-line queries by type and by region through their windows, the
// cost and profit of a line, the rights behind the cost columns and the
// drill-downs, and the lines behind a summary row with its steps.
#include "../shell/ShellFixture.h"
#include "ChildWindows.h"
#include "DeliveryFieldDefaults.h"
#include "StatDeliveryLines.h"
#include "QZFieldCatalogues.h"
#include "StatsBook.h"
#include "TFindFormDialog.h"
#include "TMainForm.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSellClientRegionQueryForm.h"
#include "TSellEndproductTypeQueryForm.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryLineColumns.h"
#include "FindScripts.h"
#include "QZRights.h"
#include "TShowEndProductForm.h"
#include "TShowSellEndproductDetailForm.h"
#include "TShowSumClientSellEndproductForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

using namespace statstest;

// open() files the rights row under these names, the first for the window by type and the second
// for the window by region.
const QString kTypeProgram = QStringLiteral("产品销售发货分类查询管理");
const QString kRegionProgram = QStringLiteral("产品销售发货分区查询管理");

// Fixture for the tests of both delivery-line windows. SetUp fills one small book, open() grants
// rights, queues the answer to the find dialog and shows a window, and the helpers below pick a
// tree node or read the list. The expected line numbers throughout are those given to line() in
// book(), so a change to the book changes the expectations of nearly every test here.
class DeliveryLines : public StatsBook {
protected:
    void SetUp() override
    {
        // The base comes first because book() writes to the database that it provides.
        StatsBook::SetUp();
        // The three caption maps are globals and outlive a test; cleared here, no caption loaded
        // by an earlier test can pass for one loaded by this one.
        gProductCaptions.clear();
        gBillCaptions.clear();
        gBillLineCaptions.clear();
        book();
    }
    void TearDown() override
    {
        // The window goes before the base is torn down, since its queries work on the test
        // database. Tests that close their window themselves set w to null, which makes this
        // delete do nothing.
        delete w;
        StatsBook::TearDown();
    }

    // Adds one node of the type tree. The prior id names the parent, with G001 as the root above
    // the top level, and each level adds three digits to the code: 001, 001001, 001001001.
    void type(const char* id, const char* prior, const char* name, int order)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                                 "VALUES (:I, :P, :N, :O)"),
                  {{"I", QString::fromUtf8(id)}, {"P", QString::fromUtf8(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
    }
    // Adds a bill head whose visible number is the record id with an N in front, so B1 becomes
    // NB1. The region is passed separately from the client because the bill keeps its own copy,
    // which may differ from where the client is now.
    void bill(const char* record, const char* client, const char* region, const char* status, const char* billType)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                                 "BILL_DATE, CLIENT_RECORD_ID) VALUES (:R, :N, :T, :G, :S, '2025-02-01', :C)"),
                  {{"R", QString::fromUtf8(record)}, {"N", QStringLiteral("N") + QString::fromUtf8(record)},
                   {"T", QString::fromUtf8(billType)}, {"G", QString::fromUtf8(region)}, {"S", QString::fromUtf8(status)},
                   {"C", QString::fromUtf8(client)}});
    }
    // A line: its number (unique over the book), type, product, quantity, cost price and amount with tax.
    void line(int id, const char* record, const char* type, const char* product, double number, double costPrice,
              double taxShould)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, DETAIL_SELL_NUMBER, DETAIL_SELL_COST_PRICE, DETAIL_SELL_PRICE, "
                                 "DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_STAX_SHOULD_MONEY) "
                                 "VALUES (:B, :D, :T, :P, :N, '箱', :Q, :C, 10, :M, :M, :X)"),
                  {{"B", QString::fromUtf8(record)}, {"D", id}, {"T", QString::fromUtf8(type)},
                   {"P", QString::fromUtf8(product)}, {"N", QString::fromUtf8(product) + QStringLiteral(" name")},
                   {"Q", number}, {"C", costPrice}, {"M", number * 10}, {"X", taxShould}});
    }
    // Three type levels, three regions, a client moved after billing, every
    // status and bill type, a bill of a client that does not exist.
    void book()
    {
        // Lines hang on inner nodes as well as on the deepest one, which is what lets the tests
        // tell a type's own lines from those of its subtree.
        type("001", "G001", "饮料", 1);
        type("001001", "001", "果汁", 1);
        type("001001001", "001001", "橙汁", 1);
        type("002", "G001", "食品", 2);
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("002", "G001", "华北", 2);
        client("R1", "C001", "华南贸易", "001");
        // The quote in the name goes in as a bound parameter, so it needs no escaping here.
        client("R2", "C002", "O'Neil 商行", "002"); // billed in 001001, moved since
        client("R3", "C003", "北京百货", "002");
        bill("B1", "R1", "001", "未审核", "销售发货");
        bill("B2", "R2", "001001", "已审核", "销售发货");
        bill("B3", "R1", "001", "未审核", "销售退货");
        bill("B4", "R3", "002", "已审核", "销售退货");
        bill("B5", "RX", "001", "已审核", "销售发货");
        line(1, "B1", "001001001", "O'J", 3, 12.345, 50);
        line(2, "B1", "002", "P2", 1, 4, 5);
        line(3, "B2", "001001", "P3", 2, 1, 20);
        line(4, "B3", "001001001", "O'J", -2, 10.125, -30);
        line(5, "B4", "002", "P2", -1, 4, -5);
        line(6, "B5", "001", "P4", 1, 1, 10);
        // Sits on the top type 001 itself, the one listed line that a query for that type without
        // its subtree still finds.
        line(7, "B2", "001", "P5", 4, 1, 40);
    }
    // Replaces the rounding setting of the sales bill: number of decimals and rounding mode. The
    // old row is deleted first so that just one remains. Call it before the window is opened, as
    // the list is read while opening.
    void decimals(int n, const char* mode)
    {
        db().exec(QStringLiteral("DELETE FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '产品销售单据'"));
        db().exec(QStringLiteral("INSERT INTO QZ_DECIMAL_TABLE (FORM_NAME, DECIMAL_NUMBER, SET_ABANDON) VALUES ('产品销售单据', :N, :M)"),
                  {{"N", n}, {"M", QString::fromUtf8(mode)}});
    }

    // Opens a window with the given rights and leaves it in w. An empty find queues no answer,
    // which stands for a find dialog that is closed. The earlier window must be deleted by the
    // caller, because w is simply overwritten. Rights for other programs have to be added after
    // this call, since it empties both tables.
    template <class Window> Window* open(const QString& program, const char* flags, std::function<int(QDialog&)> find = {})
    {
        // One program's rights at a time.
        db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        db().exec(QStringLiteral("DELETE FROM SYS_PROGRAM_TABLE"));
        rights(QString::fromLatin1(flags), program);
        // The answer has to be queued before the window exists: the find dialog is modal and comes
        // up while the window opens, when the test has no chance to act.
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        auto* window = TQZForm::Create<Window>();
        w = window;
        window->show();
        return window;
    }
    // Answers the find dialog by asking for every line. The dialog is shown first so that the
    // simulated click meets a visible button, and its own result is passed on as the modal result.
    static std::function<int(QDialog&)> allData()
    {
        return [](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.show();
            QTest::mouseClick(f.Button_AllData, Qt::LeftButton);
            return f.result();
        };
    }
    // Answers the find dialog with one condition, caption equals value. The lambda copies the two
    // pointers and not the texts, so pass string literals or text that lives until the dialog has
    // run.
    static std::function<int(QDialog&)> findText(const char* caption, const char* value)
    {
        return [=](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.show();
            const int field = f.FieldComboBox->findText(QString::fromUtf8(caption));
            // A caption that is missing gives index -1; the check names it, which is clearer than
            // the wrong list that would follow.
            EXPECT_GE(field, 0) << caption;
            f.FieldComboBox->setCurrentIndex(field);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the signal is sent by hand for whatever the dialog does on it.
            emit f.FieldComboBox->activated(field);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
            f.TextEdit->setText(QString::fromUtf8(value));
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        };
    }
    // Makes the node of a code current, as a click in the tree would. The ancestors are expanded
    // from the top down: for 001001001 first 001, then 001001. The root is fetched by RootNode()
    // instead of by its code. The assertion leaves only this helper when the node is missing; the
    // calling test goes on, marked as failed.
    void select(const QString& code)
    {
        auto* q = qobject_cast<TSellLineQueryForm*>(w);
        for (int n = 3; n < code.size(); n += 3)
            if (QTreeWidgetItem* node = q->QZTreeView->FindNode(code.left(n)))
                node->setExpanded(true);
        QTreeWidgetItem* node = code == QLatin1String("G001") ? q->QZTreeView->RootNode() : q->QZTreeView->FindNode(code);
        ASSERT_NE(node, nullptr) << code.toStdString();
        q->QZTreeView->setCurrentItem(node);
    }
    // Gathers the line numbers on show, without regard to their order. A query that was never
    // opened gives an empty set. The rows are read by index, so the current row stays where it is.
    static std::set<int> lineIds(const TQZQuery& q)
    {
        std::set<int> ids;
        if (q.active())
            for (int r = 0; r < q.recordCount(); ++r)
                ids.insert(q.valueAt(r, q.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->index()).toInt());
        return ids;
    }
    // Takes the columns in the order of the grid and their captions from the query's fields, so a
    // comparison checks order and wording at once.
    static QStringList shownCaptions(const TQZNDBGrid& grid, const TQZQuery& q)
    {
        QStringList out;
        for (const QString& f : grid.ColumnFields())
            out << q.fieldByName(f)->displayLabel();
        return out;
    }
    static QString valueOf(TQZQuery& q, int id, const char* field)
    {
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->asInteger() == id)
                return q.fieldByName(QString::fromLatin1(field))->asString();
        return QStringLiteral("<none>");
    }

    // The open window, owned by the fixture; null when there is none.
    QWidget* w = nullptr;
};

// Opens a fresh window for each case, so neither the find nor the node of one case carries over
// into the next. The find is answered during opening and the node is chosen afterwards, so the
// cases with a product name check that both conditions hold together.
TEST_F(DeliveryLines, NodesAndFindsListTheirLines)
{
    struct Case {
        bool byRegion;
        const char* node;
        const char* findName; // a product name to find, or none: every line
        std::set<int> ids;
    };
    const Case cases[] = {
        {false, "G001", nullptr, {1, 2, 3, 4, 5, 7}}, // the missing client's line is never listed
        {false, "001", nullptr, {1, 3, 4, 7}},
        {false, "001001", nullptr, {1, 3, 4}},         // the line's own type, the whole subtree
        {false, "002", nullptr, {2, 5}},
        {false, "001", "O'J name", {1, 4}},            // a quote in the found value
        {true, "001", nullptr, {1, 2, 3, 4, 7}},
        {true, "001001", nullptr, {3, 7}},              // the region stored on the bill, not the client's
        {true, "002", nullptr, {5}},
        {true, "001", "O'J name", {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byRegion ? "region " : "type ") + c.node + (c.findName ? " found" : ""));
        std::function<int(QDialog&)> find = c.findName ? findText("产品名称", c.findName) : allData();
        // The cast on one arm gives the conditional a common type; the two window classes are
        // unrelated pointers otherwise.
        TSellLineQueryForm* q = c.byRegion ? static_cast<TSellLineQueryForm*>(open<TSellClientRegionQueryForm>(kRegionProgram, "0001100", find))
                                           : open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001100", find);
        select(QString::fromLatin1(c.node));
        EXPECT_EQ(lineIds(*q->Query), c.ids);
        // Deleted and set to null before the next open(), which overwrites w, and so that TearDown
        // does not delete it a second time.
        delete w;
        w = nullptr;
    }
}

TEST_F(DeliveryLines, ColumnsFollowTheDefinitionsAndTheCurrencyRight)
{
    const QStringList head{"状态", "单据类别", "单据编号", "单据日期", "客户名称", "产品编号", "产品名称", "产品规格", "单位",
                           "产品数量", "产品单价", "产品金额", "优惠金额", "实售金额", "税率", "纳税金额", "应收金额"};
    const QStringList tail{"备注", "客户编号", "修改人员", "修改日期", "建档人员", "建档日期"};
    // The delivery folder's seven default lines hold no amount: widen them to the fourteen of the query.
    qz::SeedBillDefinitions(db());
    // The seeded line definitions are dropped after seeding, so the list is built from the rows
    // below alone.
    db().exec(QStringLiteral("DELETE FROM SYS_SELL_DETAIL_FIELD_TABLE"));
    // Field, caption, type and order. The record number is defined here but has no place in the
    // expected captions, and the note with order 21 comes after the cost columns, at the head of
    // the tail.
    const char* rows[][4] = {{"DETAIL_RECORD_ID", "序号", "Float", "1"},        {"ENDPRODUCT_ID", "产品编号", "String", "2"},
                             {"ENDPRODUCT_NAME", "产品名称", "String", "3"},     {"ENDPRODUCT_STANDARD", "产品规格", "String", "4"},
                             {"ENDPRODUCT_UNIT", "单位", "String", "5"},         {"NDETAIL_SELL_NUMBER", "产品数量", "Float", "6"},
                             {"DETAIL_SELL_PRICE", "产品单价", "Float", "7"},    {"NDETAIL_SELL_MONEY", "产品金额", "Float", "8"},
                             {"NDETAIL_SELL_KICKBACK_MONEY", "优惠金额", "Float", "9"}, {"NDETAIL_SELL_SHOULD_MONEY", "实售金额", "Float", "10"},
                             {"DETAIL_SELL_TAX_RATE", "税率", "Float", "11"},    {"NDETAIL_SELL_TAX_MONEY", "纳税金额", "Float", "12"},
                             {"NDETAIL_SELL_TAX_SHOULD_MONEY", "应收金额", "Float", "13"}, {"SELL_NOTE", "备注", "String", "21"}};
    // Only the amount is marked as sortable, which the check on the sort clauses further down
    // relies on.
    for (const auto& r : rows)
        db().exec(QStringLiteral("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                                 "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES (:N, :D, :T, 'T', '0', '10', :O, :S)"),
                  {{"N", QString::fromLatin1(r[0])}, {"D", QString::fromUtf8(r[1])}, {"T", QString::fromLatin1(r[2])},
                   {"O", QString::fromLatin1(r[3])}, {"S", QString::fromLatin1(r[0]) == QLatin1String("NDETAIL_SELL_MONEY") ? QStringLiteral("是") : QString()}});

    // The two flag strings differ in the seventh character alone, so the cost columns can come
    // only from that right.
    for (const bool currency : {true, false}) {
        SCOPED_TRACE(currency ? "currency" : "no currency");
        auto* q = open<TSellEndproductTypeQueryForm>(kTypeProgram, currency ? "0001101" : "0001100", allData());
        const QStringList cost = currency ? QStringList{"成本价", "成本金额", "销售利润"} : QStringList{};
        EXPECT_EQ(shownCaptions(*q->DBGrid1, *q->Query), head + cost + tail);
        // The print fields must follow the same right as the grid; otherwise cost or profit would
        // reach paper for a user who may not see it on screen.
        bool printed = false;
        for (const TPrintFields& p : q->PrintFields)
            printed = printed || p.FieldName == QLatin1String("SELL_COST_MONEY") || p.FieldName == QLatin1String("SELL_GAIN_MONEY");
        EXPECT_EQ(printed, currency);
        // The sortable amount sorts by its stored column, so the statement opens.
        EXPECT_TRUE(q->Summary.Sort.clauses.contains(QStringLiteral("A.DETAIL_SELL_MONEY")));
        // The return line keeps its stored sign.
        EXPECT_EQ(valueOf(*q->Query, 4, "NDETAIL_SELL_NUMBER"), QStringLiteral("-2"));
        delete w;
        w = nullptr;
    }
}

// Needs no database, as the function works on its arguments alone. The profit is the amount with
// tax less the cost already rounded, not less the exact cost: 3 x 12.345 = 37.035 becomes 37.04,
// and 50 - 37.04 = 12.96, whereas rounding 12.965 itself would give 12.97.
TEST(DeliveryLineCost, RoundsByTheBillModeWithTheStoredSign)
{
    struct Case {
        double number, costPrice, taxShould;
        int decimals;
        const char* mode;
        const char* cost;
        const char* gain;
    };
    // The second mode drops a five, so 37.035 becomes 37.03 and the profit 12.97. In the return,
    // -2 x 10.125 = -20.25 goes away from zero to -20.3, and -30 + 20.3 = -9.7.
    const Case cases[] = {
        {3, 12.345, 50.00, 2, "四舍五入", "37.04", "12.96"},
        {3, 12.345, 50.00, 2, "五舍六入", "37.03", "12.97"},
        {-2, 10.125, -30.0, 1, "四舍五入", "-20.3", "-9.7"},
    };
    for (const Case& c : cases) {
        const qz::stats::LineCost got = qz::stats::lineCost(c.number, c.costPrice, c.taxShould, c.decimals, QString::fromUtf8(c.mode));
        EXPECT_EQ(got.cost, QString::fromLatin1(c.cost)) << c.mode;
        EXPECT_EQ(got.gain, QString::fromLatin1(c.gain)) << c.mode;
    }
}

TEST_F(DeliveryLines, TheListShowsCostRealPriceAndTheStoredSign)
{
    decimals(2, "五舍六入");
    auto* q = open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001101", allData());
    EXPECT_EQ(valueOf(*q->Query, 1, "SELL_COST_MONEY"), QStringLiteral("37.03"));
    EXPECT_EQ(valueOf(*q->Query, 1, "SELL_GAIN_MONEY"), QStringLiteral("12.97"));
    EXPECT_EQ(valueOf(*q->Query, 4, "NDETAIL_SELL_TAX_SHOULD_MONEY"), QStringLiteral("-30"));
    // Amount 30 over 3: a real price of 10, and on the return -20 over -2 likewise.
    EXPECT_EQ(valueOf(*q->Query, 1, "DETAIL_REAL_SELL_PRICE"), QStringLiteral("10"));
    EXPECT_EQ(valueOf(*q->Query, 4, "DETAIL_REAL_SELL_PRICE"), QStringLiteral("10"));
}

// With no find answered the list stays without rows, and choosing nodes must not read it by a back
// way.
TEST_F(DeliveryLines, ACancelledFirstFindShowsNothingAndRunsNothing)
{
    auto* q = open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001100"); // the find is closed
    // Either state will do: a query never opened, or one opened without rows.
    EXPECT_FALSE(q->Query->active() && !q->Query->isEmpty());
    EXPECT_EQ(q->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // Set up after the window is open, so only statements caused by choosing nodes are counted.
    StatementCounter lines(QStringLiteral("QZ_SELL_DETAIL_TABLE A"));
    select(QStringLiteral("001"));
    // The same node again, and then the root: neither a repeated nor a wider choice may start a
    // read.
    select(QStringLiteral("001"));
    select(QStringLiteral("G001"));
    EXPECT_EQ(lines.count, 0);
    EXPECT_TRUE(lineIds(*q->Query).empty());
}

// open() leaves the query's own program as the only one with rights, so the programs behind all
// three buttons are refused.
TEST_F(DeliveryLines, DrillDownsCheckTheTargetsBrowseRight)
{
    auto* q = open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001100", allData());
    const std::pair<QPushButton*, QString> refused[] = {{q->SpeedButton2, QStringLiteral("产品销售发货管理")},
                                                        {q->SpeedButton1, QStringLiteral("客户资料录入编辑")},
                                                        {q->SpeedButton5, QStringLiteral("产品资料录入编辑")}};
    for (const auto& [button, program] : refused) {
        seam.clear();
        // Taken after the clear and before the click, so the comparison below shows that no dialog
        // opened, whatever clear() does to the list.
        const size_t modals = seam.modalTitles.size();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"%1\"中的权限").arg(program)});
        EXPECT_EQ(seam.modalTitles.size(), modals);
    }
    // A refused drill-down also leaves the product field definitions unwritten; the bill view in
    // the next test does fill them.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 0);
}

// The bill of the current line, read-only, printing by the delivery program's
// print right; its documents to browse; on an empty list the documents say so.
TEST_F(DeliveryLines, TheBillViewAndTheDocumentsOfTheCurrentLinesBill)
{
    auto* q = open<TSellClientRegionQueryForm>(kRegionProgram, "0001000", allData()); // this window may not print
    // Added only now, because open() has just emptied both rights tables.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理"), 1, 1);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001100"));
    EXPECT_TRUE(q->SpeedButton2->isEnabled());
    EXPECT_TRUE(q->SpeedButton4->isEnabled());
    // The return is chosen since its title differs from a delivery's and its bill has a single
    // line, which makes both easy to recognise in the view.
    ASSERT_TRUE(q->Query->locate(QStringLiteral("DETAIL_RECORD_ID"), {4})); // the return B3
    // The checks on the view sit inside the handler and would pass unseen if it never ran; this
    // flag proves that it did.
    bool shown = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& view = dynamic_cast<TShowSellEndproductDetailForm&>(d);
        view.show();
        shown = true;
        // The button is off while its view is open and must be on again once the view closes.
        EXPECT_FALSE(q->SpeedButton2->isEnabled());
        // The view works on the list's own query and not on a copy, so the list has to outlive it.
        EXPECT_EQ(view.MasterQuery.data(), q->Query);
        EXPECT_EQ(view.QyNMaster->fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QStringLiteral("B3"));
        EXPECT_EQ(view.Label240->text(), QStringLiteral("销售退货单"));
        EXPECT_EQ(view.Query->recordCount(), 1);
        // The list window was opened without the print right, so a true here can only come from
        // the delivery program's row.
        EXPECT_TRUE(view.Rights.Print); // the delivery program's
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(q->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(q->SpeedButton2->isEnabled());
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 0); // for the view's product card

    // Copied out in the handler and compared after it. The flags start as false, so the bill
    // number in the heading is what shows that the handler ran.
    TRightFlags documents{};
    QString heading;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TSelectSellEndproductFileForm&>(d);
        list.show();
        documents = list.Rights;
        heading = list.BillDataSet->fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString();
        EXPECT_FALSE(q->SpeedButton4->isEnabled());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(q->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(heading, QStringLiteral("B3"));
    // Documents opened from a query are for browsing: no adding, changing or deleting, even though
    // the delivery program's rights are present.
    EXPECT_FALSE(documents.Add || documents.Edit || documents.Delete);
    EXPECT_TRUE(q->SpeedButton4->isEnabled());
    // No message so far, which lets the last check of this test expect exactly one.
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();

    // On an empty list the bill view does nothing and the documents say why.
    seam.modalHandlers.push_back(findText("产品名称", "无此产品"));
    // Queued in the order in which the dialogs are to be answered, the find first and then the
    // sort.
    seam.modalHandlers.push_back(sortBy(-1));
    QTest::mouseClick(q->button_find, Qt::LeftButton);
    ASSERT_TRUE(q->Query->isEmpty());
    // Counted after the find, whose own dialogs would otherwise spoil the comparison.
    const size_t modals = seam.modalTitles.size();
    QTest::mouseClick(q->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(q->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), modals);
    // Two clicks but one text: the documents button explains itself and the bill button stays
    // silent.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品销售发货记录,不能有产品销售发货电子文档")});
}

// "打印F11" opens the chooser whatever the list holds: rows, none, or none read yet.
TEST_F(DeliveryLines, PrintOpensTheChooserOnEveryList)
{
    const struct {
        const char* what;
        std::function<int(QDialog&)> find;
        int rows;
    } cases[] = {{"every line", allData(), 6}, {"no line found", findText("产品名称", "无此产品"), 0}, {"the find closed", {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* q = open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001100", c.find);
        EXPECT_EQ(printedRows(q, *q->Query, QStringLiteral("SellEndproductTypeQuery"), QStringLiteral("BILL_ID"), seam), c.rows);
        delete w;
        w = nullptr;
    }
}

// The captions of the line's own texts are the bill-line captions their pick lists show.
TEST_F(DeliveryLines, TheLineTextCaptionsAreTheBillLineCaptions)
{
    // Empty before the window opens, so the captions found afterwards were loaded by this opening.
    gBillLineCaptions.clear();
    qz::SeedBillDefinitions(db());
    // The two text fields are added before open(), so that the window finds them among its
    // definitions.
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('SELL_TEXT_FIELD1', '颜色', 'String', 'DT', "
                             "50, 10, 14), ('SELL_TEXT_FIELD2', '尺码', 'String', 'DT', 50, 10, 15)"));
    auto* q = open<TSellClientRegionQueryForm>(kRegionProgram, "0001100", allData());
    EXPECT_EQ(gBillLineCaptions.value(QStringLiteral("SELL_TEXT_FIELD1")), QStringLiteral("颜色"));
    EXPECT_EQ(gBillLineCaptions.value(QStringLiteral("SELL_TEXT_FIELD2")), QStringLiteral("尺码"));
    // The captions belong to the line map alone; in the header map they would name a field of the
    // bill head.
    EXPECT_FALSE(gBillCaptions.contains(QStringLiteral("SELL_TEXT_FIELD1")));
    // The find dialog's pick list names its column so.
    QString value = QStringLiteral("红"), id;
    QString field = QStringLiteral("SELL_TEXT_FIELD1");
    // No line holds this text, so the lookup ends in the message for nothing found, and that
    // message closes with the column's caption. This makes the caption visible without a list to
    // inspect.
    q->FindFormDialogPopupWindow(value, id, field);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("不能找到符合查找条件的颜色")});
}

// By region a cell drawn on the active-caption colour takes white text; by type it keeps its colour.
TEST_F(DeliveryLines, ByRegionACellOnTheActiveCaptionColourTakesWhiteText)
{
    for (const bool byRegion : {true, false}) {
        SCOPED_TRACE(byRegion ? "by region" : "by type");
        TSellLineQueryForm* q = byRegion
                                    ? static_cast<TSellLineQueryForm*>(open<TSellClientRegionQueryForm>(kRegionProgram, "0001100", allData()))
                                    : open<TSellEndproductTypeQueryForm>(kTypeProgram, "0001100", allData());
        ASSERT_TRUE(q->Query->locate(QStringLiteral("DETAIL_RECORD_ID"), {3})); // an approved delivery: no colour of its own
        TQZCellAttr cell;
        cell.row = q->Query->recNo();
        cell.brushColor = qz::toQColor(qz::clActiveCaption);
        cell.textColor = Qt::black;
        // Calls the grid's handler directly, which avoids depending on painting or on the colours
        // of the desktop.
        q->DBGrid1->OnApplyCellAttr(q->DBGrid1, nullptr, cell, QStyle::State_None);
        EXPECT_EQ(cell.textColor, byRegion ? QColor(Qt::white) : QColor(Qt::black));
        delete w;
        w = nullptr;
    }
}

// Looks up the two menu entries and checks that they are there and enabled; neither is triggered.
// The window classes are registered before the main form is built.
TEST_F(DeliveryLines, TheMenuOpensBothQueries)
{
    shelltest::Session session;
    RegisterChildWindows();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    for (const char* item : {"N106", "N70"}) {
        QAction* entry = main.Item(QString::fromLatin1(item));
        ASSERT_NE(entry, nullptr) << item;
        EXPECT_TRUE(entry->isEnabled()) << item;
    }
}

// The lines behind a summary row, over a small summary of the book per product.
class SummaryLines : public DeliveryLines {
protected:
    // Opens the summary whose rows are then drilled into. The parts are joined as they stand, so
    // groupBy must start with a space or be empty. Ordering by the first column fixes the sequence
    // that the step tests count on.
    void summary(const QString& select, const QString& groupBy)
    {
        rows = std::make_unique<TQZQuery>();
        rows->setDatabaseName(DbName());
        rows->setSql(select + groupBy + QStringLiteral(" ORDER BY 1"));
        rows->OpenData();
    }
    // Opens the line window on the current summary. summary() must have run, because the window is
    // given a bare pointer to rows. Each key pairs a summary column with the column of the line
    // statement it has to match. A sort answer is queued only when the test expects to be asked.
    void openLines(qz::stats::GroupKeys keys, bool byType, std::function<int(QDialog&)> sort = {})
    {
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        qz::SeedBillDefinitions(db());
        lines = std::make_unique<TShowSumClientSellEndproductForm>();
        lines->Drill.Source = {rows.get(), qz::stats::Condition(), std::move(keys)};
        lines->ByType = byType;
        // The definitions are read after seeding and set before EnsureCreated(), so they are in
        // place when the window is set up.
        lines->LineDefinitions = qz::fielddefs::loadDefinitions(db(), qz::kBillLineFieldTable);
        lines->HeaderDefinitions = qz::fielddefs::loadDefinitions(db(), qz::kBillHeaderFieldTable);
        lines->EnsureCreated();
        lines->show();
        EXPECT_TRUE(lines->Query->active()) << lines->Drill.Sql().toStdString();
    }
    // Turns the footer's text back into a number, so the tests compare what the user sees and not
    // a sum of their own.
    double footerSum(const char* field) const { return lines->DBGrid->FooterText(QString::fromLatin1(field)).toDouble(); }
    // Declared before lines and therefore destroyed after it, so the window never outlives the
    // query it points to.
    std::unique_ptr<TQZQuery> rows;
    std::unique_ptr<TShowSumClientSellEndproductForm> lines;
};

// Steps through the summary and compares each row with the lines behind it: the row count and the
// quantity must agree with what the summary reckoned itself.
TEST_F(SummaryLines, EachProductRowListsItsLinesAndSteps)
{
    // The join with the clients drops P4, whose only line is on the bill of RX. Four rows remain:
    // O'J with 2 lines and net 1, P2 with 2 and net 0, P3 with 1 and 2, P5 with 1 and 4.
    summary(QStringLiteral("SELECT A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_UNIT,COUNT(*) AS N,SUM(A.DETAIL_SELL_NUMBER) AS Q "
                           "FROM QZ_SELL_DETAIL_TABLE A,QZ_SELL_MASTER_TABLE B,QZ_CLIENT_TABLE C "
                           "WHERE A.BILL_RECORD_ID = B.BILL_RECORD_ID AND B.CLIENT_RECORD_ID = C.CLIENT_RECORD_ID"),
            QStringLiteral(" GROUP BY A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_UNIT"));
    Offered offered;
    // The sortable quantity of the default lines would name no stored column of its own.
    openLines({{"ENDPRODUCT_ID", "A.ENDPRODUCT_ID"}, {"ENDPRODUCT_NAME", "A.ENDPRODUCT_NAME"}, {"ENDPRODUCT_UNIT", "A.ENDPRODUCT_UNIT"}},
              false, choose(0, &offered));
    EXPECT_EQ(offered.title, QStringLiteral("排序方式选择"));
    // Every row: its count and its net quantity, returns included.
    for (rows->first(); !rows->eof(); rows->next()) {
        const QString product = rows->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        // The first row was already loaded by openLines(), so the next button is pressed from the
        // second row on.
        if (rows->recNo() > 0)
            QTest::mouseClick(lines->button1_next, Qt::LeftButton);
        EXPECT_EQ(lines->Query->recordCount(), rows->fieldByName(QStringLiteral("N"))->asInteger()) << product.toStdString();
        EXPECT_DOUBLE_EQ(footerSum("NDETAIL_SELL_NUMBER"), rows->fieldByName(QStringLiteral("Q"))->asFloat()) << product.toStdString();
    }
    // P5 sorts last, so its name in the heading shows that the steps have reached the end.
    EXPECT_TRUE(lines->QZ3DLabel1->text().contains(QStringLiteral("P5")));
    // Back at the first row: the prior step reloads it, then says it is the first.
    QTest::mouseClick(lines->button1_first, Qt::LeftButton);
    // Clears earlier messages, so the text checked below comes from the prior step alone.
    seam.clear();
    StatementCounter reads(QStringLiteral("QZ_SELL_DETAIL_TABLE A"));
    QTest::mouseClick(lines->button1_prior, Qt::LeftButton);
    EXPECT_EQ(reads.count, 1);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
    // Both lines of O'J are back, which also shows that a quote in a key value survives the
    // reload.
    EXPECT_EQ(lineIds(*lines->Query), (std::set<int>{1, 4}));
}

// A type row holds its own type's lines, not those of the types below it.
TEST_F(SummaryLines, ATypeRowListsItsOwnType)
{
    // Lists the top types only, 001 and then 002. No keys are passed with it, as the type itself
    // decides which lines belong to a row.
    summary(QStringLiteral("SELECT T.ENDPRODUCT_TYPE_ID,T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE T.PRIOR_ID = 'G001'"),
            QString());
    openLines({}, true);
    EXPECT_EQ(lines->QZ3DLabel1->text(), QStringLiteral("产品类别:饮料"));
    EXPECT_EQ(lineIds(*lines->Query), (std::set<int>{7}));
    QTest::mouseClick(lines->button1_next, Qt::LeftButton);
    EXPECT_EQ(lineIds(*lines->Query), (std::set<int>{2, 5}));
    // The delivery of 1 and the return of -1 cancel out.
    EXPECT_DOUBLE_EQ(footerSum("NDETAIL_SELL_NUMBER"), 0);
}

} // namespace
