// The order summary per client through its window: the first find and the
// no-data state, the region tree and the find giving the counts and sums, the
// default columns in both money formats, the sort asked once per find, print
// and Excel with their footers, the client card, the menu entry, and every row
// against the drill-down of its orders.
#include "../printing/ChooserScripts.h"
#include "../shell/ShellFixture.h"
#include "ChildWindows.h"
#include "ClientFieldDefaults.h"
#include "DrillDownCheck.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "OrderFieldDefaults.h"
#include "QZFieldCatalogues.h"
#include "QZRights.h"
#include "QZRightsCatalogue.h"
#include "StatsBook.h"
#include "TFindFormDialog.h"
#include "TMainForm.h"
#include "TOwnerReceiptsForm.h"
#include "TQZMain.h"
#include "TQZAppPopForm.h"
#include "TQZEdit.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectOrderEndproductDetailShowForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectForm.h"
#include "TSelectItemForm.h"
#include "TSelectPhoneForm.h"
#include "TSellOrderClientSumForm.h"
#include "OrderDocumentForms.h"
#include "TShowClientForm.h"
#include "TSelectClientSellForm.h"
#include "TShowClientSellOrderForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <map>
#include <tuple>

namespace {

using namespace statstest;

// What a summary row has to share with the list of its orders: the order count and five amounts.
// Each pair gives the two column names to compare, and in every pair here the names are equal. The
// prepaid amount, BILL_ORDER_ADVANCE_MONEY, is a summary column too but is not compared.
const statstest::DrillDownAgreement kAgreement{
    QStringLiteral("ORDER_BILL_NUMBER"),
    {{QStringLiteral("BILL_ORDER_MONEY"), QStringLiteral("BILL_ORDER_MONEY")},
     {QStringLiteral("BILL_ORDER_KICKBACK_MONEY"), QStringLiteral("BILL_ORDER_KICKBACK_MONEY")},
     {QStringLiteral("BILL_OTAX_SHOULD_MONEY"), QStringLiteral("BILL_OTAX_SHOULD_MONEY")},
     {QStringLiteral("BILL_ORDER_PAY_MONEY"), QStringLiteral("BILL_ORDER_PAY_MONEY")},
     {QStringLiteral("BILL_ORDER_OWE_MONEY"), QStringLiteral("BILL_ORDER_OWE_MONEY")}}};

// A client's row: its order count, its order money and what it still owes.
using Row = std::tuple<int, double, double>;

// The expected numbers below rest on the orders of the sample book. C001 has 100 with 90 owed, 200
// with 150 owed and 300 paid up; C002 has 51 with 30.25 owed and 10.1 owed in full; C003 has
// 999.99 paid up. Changing one of these orders shifts the sums, the sort orders, the footers and
// the sheet rows expected in several tests.
class OrderClientSum : public StatsBook {
protected:
    void SetUp() override
    {
        // The base goes first, because the book, the address and the rights are all written into
        // the database it prepares.
        StatsBook::SetUp();
        sampleBook();
        // The doubled quote is SQL escaping, so the stored address holds one quote. R2 is the
        // record of client C002, whose address the find for "King's" looks up later.
        db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_ADD = 'King''s Road 1' WHERE CLIENT_RECORD_ID = 'R2'"));
        // In these flag strings the fourth digit is the browse right, the fifth the print right
        // and the last the currency right. This user may therefore browse and print the summary
        // and nothing more.
        rights(QStringLiteral("0001100"));
    }
    void TearDown() override
    {
        // The window goes before the base takes down the book it reads from. Deleting null is fine
        // for a test that never opened one, but a test that deletes the window itself has to set w
        // back to nullptr, or it would be deleted twice here.
        delete w;
        StatsBook::TearDown();
    }

    // Opens the window; `find` answers its first find (none: closed).
    TSellOrderClientSumForm* open(std::function<int(QDialog&)> find = {}, std::function<int(QDialog&)> sort = {})
    {
        // The dialogs take their handlers in the order they were queued, so both answers must be
        // waiting before the window exists, the find ahead of the sort. An empty function is not
        // queued, which leaves that dialog to be closed. A sort given without a find would be
        // handed to the find dialog instead.
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        // The fixture keeps the pointer and deletes it in TearDown. Opening a second window in one
        // test means deleting the first beforehand, as the loops over the money formats do.
        w = TQZForm::Create<TSellOrderClientSumForm>();
        w->show();
        return w;
    }
    void press(int key) { pressIn(w, key); }
    void select(const char* id) { selectNode(w->QZTreeView, id); }
    // The rows by client number.
    std::map<QString, Row> rows() const
    {
        // Keying by client number drops the order of the rows, so tests of the sort read the query
        // directly. Two rows with one number would collapse into the later one, which is why the
        // sample clients need distinct numbers.
        std::map<QString, Row> out;
        // Before a confirmed find the query is not open and has no fields to look up, so the
        // result is an empty map.
        if (!w->Query->active())
            return out;
        TQZQuery& q = *w->Query;
        for (int r = 0; r < q.recordCount(); ++r) {
            // Reads a cell by its row number instead of stepping through the query, since tests
            // depend on which record is current.
            auto at = [&](const char* f) { return q.valueAt(r, q.fieldByName(QString::fromLatin1(f))->index()); };
            out[at("CLIENT_ID").toString()] = {at("ORDER_BILL_NUMBER").toInt(), at("BILL_ORDER_MONEY").toDouble(),
                                               at("BILL_ORDER_OWE_MONEY").toDouble()};
        }
        return out;
    }
    static void expectRows(const std::map<QString, Row>& got, const std::map<QString, Row>& expected, const char* what)
    {
        // The sizes are compared first, so a client too many fails as well as one missing. An
        // ASSERT in a helper leaves just the helper: the calling test goes on with its next step.
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (const auto& [client, row] : expected) {
            ASSERT_TRUE(got.count(client)) << what << " " << client.toStdString();
            const Row& g = got.at(client);
            EXPECT_EQ(std::get<0>(g), std::get<0>(row)) << what << " " << client.toStdString();
            // The sums are doubles, and 51 + 10.1 need not come out as exactly the literal 61.1,
            // so the money is compared within a tiny tolerance while the count is compared
            // exactly.
            EXPECT_NEAR(std::get<1>(g), std::get<1>(row), 1e-9) << what << " " << client.toStdString();
            EXPECT_NEAR(std::get<2>(g), std::get<2>(row), 1e-9) << what << " " << client.toStdString();
        }
    }
    // Every row of the summary against its drill-down; the rows checked.
    int checkDrillDowns()
    {
        // The list is built by hand and given the summary's own drill-down as its source before
        // EnsureCreated, so it runs under the same node and find as the window. Being a local, it
        // is gone again before the summary window is deleted.
        TShowClientSellOrderForm list;
        list.Drill.Source = w->Summary.DrillDown();
        list.EnsureCreated();
        list.show();
        // The number of rows checked goes back to the caller, which compares it with the rows it
        // expects. Without that, an empty summary would agree with its drill-downs and pass.
        const int checked = ExpectDrillDownsAgree(list.Drill, *list.Query, *list.DBGrid, kAgreement);
        // Messages are expected to be empty over the whole seam, so a test that provoked some has
        // to clear them before calling this.
        EXPECT_TRUE(seam.messages.empty());
        return checked;
    }

    // Owned by the fixture; null until open() and again after a test has deleted the window.
    TSellOrderClientSumForm* w = nullptr;
};

TEST_F(OrderClientSum, AClosedFirstFindShowsNothingAndRunsNoStatementUntilAFind)
{
    // Counts the statements holding this GROUP BY, which the summary statement has. The counter is
    // set up before the window, so a statement run during opening would be noticed too.
    StatementCounter summaries(QStringLiteral("GROUP BY B.CLIENT_ID"));
    open(); // the find dialog is closed
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    EXPECT_FALSE(w->Query->active());
    // The walk ends on G001, the root, and that node is still selected when the find below is
    // confirmed. This is why that find returns all three clients.
    for (const char* node : {"001", "001001", "002", "G001"})
        select(node);
    // Asking for the summary outright must not get round the missing find either.
    w->BuildSummaryQuery();
    EXPECT_EQ(summaries.count, 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // Print and the client card on nothing do nothing.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // The handler is called directly as well, so the test does not depend on whether the button is
    // enabled.
    w->button_printClick();
    EXPECT_TRUE(seam.messages.empty());

    // The first confirmed find reads the rows of the selected node, asking the order once.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    EXPECT_EQ(summaries.count, 1);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件："));
    EXPECT_EQ(w->SortSql, QStringLiteral(" ORDER BY ORDER_BILL_NUMBER"));
    EXPECT_EQ(rows().size(), 3u);
    // Remembers how many dialogs have been shown so far; the checks below count from here.
    const size_t asked = seam.modalTitles.size();

    // Other nodes read again in the same order without asking; the same node runs nothing.
    select("002");
    // Two selections and one direct call follow the first find, yet the count rises just from 1 to
    // 2: the summary is rebuilt when the node differs from the one last read, and not otherwise.
    select("002");
    w->BuildSummaryQuery();
    EXPECT_EQ(summaries.count, 2);
    EXPECT_EQ(seam.modalTitles.size(), asked);
    // Clients of one count in the order of their keys, on every database alike.
    EXPECT_TRUE(w->Query->sql().endsWith(QStringLiteral(" ORDER BY ORDER_BILL_NUMBER,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RECORD_ID")));
    // A find closed without OK changes nothing.
    press(Qt::Key_F10);
    EXPECT_EQ(summaries.count, 2);
    // Each confirmed find asks the order again; closing the question gives the default.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(-1));
    press(Qt::Key_F10);
    EXPECT_EQ(summaries.count, 3);
    EXPECT_EQ(w->SortSql, QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME"));
    // Three dialogs since the mark: the find closed without OK, the confirmed find and its sort
    // question. The closed find therefore asked for no order.
    EXPECT_EQ(seam.modalTitles.size(), asked + 3);
}

TEST_F(OrderClientSum, RootNodesAndFindsGiveEachClientsCountsAndSums)
{
    open(allData());
    // C001 is 100 + 200 + 300 = 600 with 90 + 150 + 0 = 240 owed, and C002 is 51 + 10.1 = 61.1
    // with 30.25 + 10.1 = 40.35 owed.
    const std::map<QString, Row> all{{"C001", {3, 600, 240}}, {"C002", {2, 61.1, 40.35}}, {"C003", {1, 999.99, 0}}};
    expectRows(rows(), all, "root");
    EXPECT_EQ(checkDrillDowns(), 3);

    // The region stored on each order decides, whatever the client's own.
    const std::vector<std::pair<const char*, std::map<QString, Row>>> nodes{
        {"001", {{"C001", {2, 300, 240}}, {"C002", {2, 61.1, 40.35}}}},
        {"001001", {{"C001", {1, 200, 150}}, {"C002", {2, 61.1, 40.35}}}},
        {"001001001", {{"C002", {1, 51, 30.25}}}},
        {"002", {{"C001", {1, 300, 0}}, {"C003", {1, 999.99, 0}}}},
        {"G001", all},
    };
    for (const auto& [node, expected] : nodes) {
        // A node takes in the regions below it. C001 has 300 under 001 but 200 under 001001,
        // because its order of 100 sits on 001 itself; C002 drops from two orders to one at
        // 001001001, where just the order of 51 remains.
        select(node);
        expectRows(rows(), expected, node);
        EXPECT_EQ(checkDrillDowns(), int(expected.size())) << node;
    }

    // A status narrows every node; a value with a quote stays a value.
    seam.modalHandlers.push_back(findBy("状态", "等于", "已发货"));
    press(Qt::Key_F10);
    expectRows(rows(), {{"C001", {1, 300, 0}}, {"C002", {1, 51, 30.25}}}, "shipped");
    EXPECT_EQ(checkDrillDowns(), 2);
    // Moving to another node keeps the find: C001's shipped order lies in 002 and drops out, while
    // C002's stays.
    select("001");
    expectRows(rows(), {{"C002", {1, 51, 30.25}}}, "shipped in 001");
    EXPECT_EQ(checkDrillDowns(), 1);

    seam.modalHandlers.push_back(findBy("客户地址", "相似", "King's"));
    press(Qt::Key_F10);
    // The new find replaces the status find instead of adding to it. With the status still in
    // force C002 would show one order of 51, not two of 61.1. Both its orders lie under 001, which
    // is still selected.
    expectRows(rows(), {{"C002", {2, 61.1, 40.35}}}, "address");
    EXPECT_EQ(checkDrillDowns(), 1);
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("King's")));
}

TEST_F(OrderClientSum, FindValuesPickedThroughTheValueButton)
{
    db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) "
                             "VALUES ('K1', '批发', 1), ('K2', '零售', 2)"));
    // The name with a quote is what the picker hands over and what the order stores, so this find
    // also shows that the value reaches the statement intact. The second employee gives the picker
    // something to choose between.
    db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
                             "VALUES ('G001', 'E1', 'E1', 'O''Brien'), ('G001', 'E2', 'E2', '李四')"));
    db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_EMPLOYEE_NAME = 'O''Brien' WHERE ORDER_RECORD_ID IN ('O1', 'O6')"));
    // The stored number starts with a space, while the picker is given 5551234 without one. The
    // find must still reach C003, whose record is R3.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 5551234' WHERE CLIENT_RECORD_ID = 'R3'"));
    open(allData(), sortBy(1));

    // The field of `caption`, its value from the value button, whose picker `pick` answers.
    auto findByPick = [&](const char* caption, std::function<int(QDialog&)> pick) {
        // One find opens three dialogs, and the queue has to match their order: the find, where a
        // null value means the value button is pressed, then the picker opened from inside it,
        // then the sort question.
        seam.modalHandlers.push_back(findBy(caption, "等于", nullptr));
        seam.modalHandlers.push_back(std::move(pick));
        seam.modalHandlers.push_back(sortBy(-1));
        press(Qt::Key_F10);
    };

    findByPick("客户类别", [](QDialog& d) {
        // A cast to a reference throws if another dialog turns up, so a wrong picker fails the
        // test at once.
        auto& f = dynamic_cast<TSelectForm&>(d);
        // Moving the picker's own query to the row is the choice; returning mrOk then confirms it
        // without a click.
        EXPECT_TRUE(f.Query_Select->locate(QStringLiteral("CLIENT_KIND_ID"), {QStringLiteral("K1")}));
        return int(TSelectForm::mrOk);
    });
    expectRows(rows(), {{"C002", {2, 61.1, 40.35}}}, "client kind");

    // The employee picker is made on first use and kept.
    const auto employee = pickEmployee("E1");
    findByPick("经办人员", employee);
    // The name was put on orders O1 and O6, so C001 counts with its order of 100 and C003 with its
    // single order.
    expectRows(rows(), {{"C001", {1, 100, 90}}, {"C003", {1, 999.99, 0}}}, "employee with a quote");
    // The address is kept to compare after the second find: the same object means the picker was
    // reused, not built anew.
    TSelectEmployeeForm* picker = w->EmployeePicker.get();
    ASSERT_TRUE(picker);
    findByPick("经办人员", employee);
    EXPECT_EQ(w->EmployeePicker.get(), picker);
    EXPECT_EQ(rows().size(), 2u);

    findByPick("联系电话", [](QDialog& d) {
        auto& f = dynamic_cast<TSelectPhoneForm&>(d);
        f.show();
        f.PhoneEdit->setText(QStringLiteral("5551234"));
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        // The result is the one the click on OK has set, so the dialog's own check of the number
        // is part of the test.
        return f.result();
    });
    expectRows(rows(), {{"C003", {1, 999.99, 0}}}, "phone");
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(OrderClientSum, DrillDownStepsMoveTheSummaryAndSayWhenAtAnEnd)
{
    open(allData(), sortBy(1)); // by client number
    TShowClientSellOrderForm list;
    // The list works on the summary's query itself: each step moves the current row there and then
    // rebuilds the list for that client. The lambda below reads the client from the summary to
    // show it.
    list.Drill.Source = w->Summary.DrillDown();
    list.EnsureCreated();
    list.show();
    auto client = [&] { return w->Query->fieldByName(QStringLiteral("CLIENT_ID"))->asString(); };
    list.Drill.Step(TQZForm::navLast);
    EXPECT_EQ(client(), QStringLiteral("C003"));
    EXPECT_EQ(list.Query->recordCount(), 1);
    list.Drill.Step(TQZForm::navNext); // already the last: rebuilt for it, then told
    EXPECT_EQ(client(), QStringLiteral("C003"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    // Clearing lets the next check compare the whole message list, so an extra message would fail
    // it.
    seam.clear();
    list.Drill.Step(TQZForm::navFirst);
    EXPECT_EQ(client(), QStringLiteral("C001"));
    EXPECT_EQ(list.Query->recordCount(), 3);
    list.Drill.Step(TQZForm::navPrior);
    EXPECT_EQ(client(), QStringLiteral("C001"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
    // The opener stays on the row last shown.
    list.Drill.Step(TQZForm::navNext);
    list.close();
    EXPECT_EQ(client(), QStringLiteral("C002"));
}

TEST_F(OrderClientSum, ClientOrdersOpenFromTheRowUnderItsNodeAndFind)
{
    open(allData(), sortBy(1)); // by client number
    select("001");
    seam.modalHandlers.push_back(findBy("状态", "等于", "未审核"));
    seam.modalHandlers.push_back(sortBy(1));
    press(Qt::Key_F10);
    // The find left the node at 001, where the unapproved orders are O1 of C001 with 100 and O5 of
    // C002 with 10.1. With two clients in the summary, C002 is now the last one for the steps
    // below.
    expectRows(rows(), {{"C001", {1, 100, 90}}, {"C002", {1, 10.1, 10.1}}}, "unapproved in 001");
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));

    // The checks on the list run inside its handler. The flag, tested after the click, proves that
    // the handler ran at all.
    bool opened = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowClientSellOrderForm&>(d);
        list.show();
        opened = true;
        // The button that opened the window stays disabled while the window is up, so it cannot be
        // opened twice; the end of the test checks that it is enabled again.
        EXPECT_FALSE(w->SpeedButton2->isEnabled());
        EXPECT_EQ(list.windowTitle(), QStringLiteral("产品销售订单显示窗口"));
        EXPECT_EQ(list.size(), QSize(790, 450));
        EXPECT_EQ(list.QZ3DLabel1->text(), QStringLiteral("客户编号:C002  客户名称:O'Neil 商行"));
        // The row's orders under the summary's node and find: O4 is shipped, O5 is not.
        EXPECT_EQ(list.Query->recordCount(), 1);
        EXPECT_EQ(list.Query->fieldByName(QStringLiteral("ORDER_ID"))->asString(), QStringLiteral("DO5"));
        // The order's receipts, under the receipt program's browse right.
        QTest::mouseClick(list.Button_Pay, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售收款管理\"中的权限")});
        seam.clear();
        // The two numbers, here 1 and 3, tie the row of rights to the program's catalogue entry,
        // so both calls have to use the same pair.
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"), 1, 3);
        // The user is given adding, editing and deleting on purpose. The receipts opened from here
        // must withhold them all the same.
        formstest::rightsRow(db(), gCurrentUserId, 1, 3, QStringLiteral("1111110"));
        QStringList header;
        seam.modalHandlers.push_back([&](QDialog& receipts) {
            // This w is the receipts window and hides the fixture's w until the end of the lambda.
            auto& w = dynamic_cast<TSelectClientBillSellMneyEditForm&>(receipts);
            w.show();
            header = w.HeaderTexts();
            // Adding, editing and deleting are withheld; approving goes through the posting.
            EXPECT_FALSE(w.Rights.Add || w.Rights.Edit || w.Rights.Delete);
            EXPECT_TRUE(w.Rights.Verify);
            EXPECT_FALSE(w.button_add->isEnabled());
            w.hide();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list.Button_Pay, Qt::LeftButton);
        // value(0) gives an empty string for an empty list, so a handler that never ran fails here
        // without an index error.
        EXPECT_EQ(header.value(0), QStringLiteral("DO5"));
        // The order with its lines, its header the list's own row, under the order program's browse right.
        seam.clear();
        for (QPushButton* b : {list.BitBtn1, list.button_File}) {
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售订单管理\"中的权限")});
            seam.clear();
        }
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 4);
        formstest::rightsRow(db(), gCurrentUserId, 1, 4, QStringLiteral("0001000"));
        QString shownOrder;
        seam.modalHandlers.push_back([&](QDialog& v) {
            auto& view = dynamic_cast<TSelectOrderEndproductDetailShowForm&>(v);
            view.show();
            // The order view shares the list's query instead of reading the order again, so its
            // header is the row the list stands on.
            EXPECT_EQ(view.MasterQuery, list.Query);
            EXPECT_FALSE(list.BitBtn1->isEnabled());
            shownOrder = view.editor(QStringLiteral("QZDBEdit_ORDER_ID"))->text();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(shownOrder, QStringLiteral("DO5"));
        EXPECT_TRUE(list.BitBtn1->isEnabled());
        // The order's delivery bills, under their program's browse right, to look at only.
        seam.clear();
        QTest::mouseClick(list.Button_Out, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售发货管理\"中的权限")});
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理"), 1, 1);
        // Again a user with more rights than browsing, to show that the bills opened from the list
        // are held to looking.
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        bool bills = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& b = dynamic_cast<TSelectClientOrderSellForm&>(d);
            b.show();
            bills = true;
            EXPECT_FALSE(list.Button_Out->isEnabled());
            EXPECT_FALSE(b.Rights.Add || b.Rights.Edit || b.Rights.Delete);
            EXPECT_FALSE(b.button_add->isEnabled());
            EXPECT_TRUE(b.QZ3DLabel1->text().contains(QStringLiteral("DO5"))) << b.QZ3DLabel1->text().toStdString();
            b.hide();
            return 0;
        });
        seam.clear();
        QTest::mouseClick(list.Button_Out, Qt::LeftButton);
        EXPECT_TRUE(bills);
        EXPECT_TRUE(list.Button_Out->isEnabled());
        EXPECT_TRUE(list.Button_Print->isEnabled());
        // Documents are only browsed.
        TRightFlags docRights;
        // Set to true beforehand so that the check below fails if the documents window never opens
        // and its rights are never copied.
        docRights.Add = true;
        seam.modalHandlers.push_back([&](QDialog& docs) {
            docRights = dynamic_cast<TSelectOrderEndproductFileForm&>(docs).Rights;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list.button_File, Qt::LeftButton);
        EXPECT_FALSE(docRights.Add || docRights.Edit || docRights.Delete);
        // Past the last client: rebuilt for it, then told.
        QTest::mouseClick(list.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        EXPECT_EQ(list.Query->recordCount(), 1);
        seam.clear();
        QTest::mouseClick(list.button1_first, Qt::LeftButton);
        EXPECT_EQ(list.QZ3DLabel1->text(), QStringLiteral("客户编号:C001  客户名称:华南贸易"));
        EXPECT_EQ(list.Query->fieldByName(QStringLiteral("ORDER_ID"))->asString(), QStringLiteral("DO1"));
        QTest::mouseClick(list.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
        EXPECT_EQ(list.Query->recordCount(), 1);
        // A picture is saved just when the environment variable gives a path prefix; an ordinary
        // run writes no file.
        if (const QString shot = qEnvironmentVariable("QZ_STATS_SCREENSHOT"); !shot.isEmpty())
            list.grab().save(shot + QStringLiteral("-client-orders.png"));
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->SpeedButton2->isEnabled());
    // The summary stays on the row last shown.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("CLIENT_ID"))->asString(), QStringLiteral("C001"));
    // The boundary messages raised inside the list have to go first, because checkDrillDowns
    // expects none. Two clients are left under the node and the find.
    seam.clear();
    EXPECT_EQ(checkDrillDowns(), 2);
}

TEST_F(OrderClientSum, ClientOrdersPrintOnlyWithTheSummarysPrintRight)
{
    // The right is withdrawn before the window opens, and the list takes it over from the summary.
    // The list's print button is disabled, and its handler refuses by itself when called directly.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否'"));
    open(allData(), sortBy(1));
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowClientSellOrderForm&>(d);
        list.show();
        EXPECT_FALSE(list.Button_Print->isEnabled());
        EXPECT_EQ(seam.refused([&] { list.Button_PrintClick(); }), QStringList{RightRefusal(rkPrint)});
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
}

TEST_F(OrderClientSum, DefaultColumnsInBothMoneyFormats)
{
    const QStringList money{"BILL_ORDER_MONEY",         "BILL_ORDER_KICKBACK_MONEY", "BILL_OTAX_SHOULD_MONEY",
                            "BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_PAY_MONEY",      "BILL_ORDER_OWE_MONEY"};
    const QStringList moneyCaptions{"订单金额", "优惠金额", "实售金额", "预付金额", "已付金额", "未付金额"};
    for (bool financial : {false, true}) {
        SCOPED_TRACE(financial ? "financial" : "plain");
        gFinancialFormat = financial;
        QStringList offered;
        // The answer is an index into the orders offered. Index 3, the order money, exists just in
        // the financial format, where the six amounts follow the count, the number and the name.
        // The captions offered are collected for the check further down.
        open(allData(), sortBy(financial ? 3 : 0, &offered)); // by order money, or by the count
        EXPECT_EQ(w->SortSql, financial ? QStringLiteral(" ORDER BY BILL_ORDER_MONEY") : QStringLiteral(" ORDER BY ORDER_BILL_NUMBER"));
        QStringList order;
        for (int r = 0; r < w->Query->recordCount(); ++r)
            order << w->Query->textAt(r, w->Query->fieldByName(QStringLiteral("CLIENT_ID"))->index());
        // By money the order is 61.1, 600, 999.99; by count it is 1, 2, 3. Each sort gives a
        // different sequence, so one cannot pass for the other.
        const QStringList expectedOrder = financial ? QStringList{"C002", "C001", "C003"} : QStringList{"C003", "C002", "C001"};
        EXPECT_EQ(order, expectedOrder);
        // Opening the window fills the definition tables. The second round finds the same numbers,
        // so rows already there are not added again, and the product definitions stay untouched.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE")), 14);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE")), 13);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_CLIENT_FIELD_TABLE")), 10);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 0);

        EXPECT_EQ(w->DBGrid1->ColumnFields(), QStringList({"CLIENT_ID", "CLIENT_NAME", "ORDER_BILL_NUMBER"}) + money);
        QStringList captions;
        for (const QString& f : w->DBGrid1->ColumnFields())
            captions << w->Query->fieldByName(f)->displayLabel();
        EXPECT_EQ(captions, QStringList({"客户编号", "客户名称", "单据数量"}) + moneyCaptions);
        EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("CLIENT_ID")), QStringLiteral("合计"));
        EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("CLIENT_NAME")), QStringLiteral("3"));
        // 3 + 2 + 1 orders, a sum, while the footer under the client name counts the three rows.
        EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ORDER_BILL_NUMBER")), QStringLiteral("6")); // as the print totals it
        EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("BILL_ORDER_MONEY")), QStringLiteral("1661.09"));
        for (const QString& f : money) {
            EXPECT_EQ(w->DBGrid1->FooterKind(f), TQZFooterKind::Sum) << f.toStdString();
            // The amounts are summed in both formats, but money cells exist in the financial one
            // alone.
            EXPECT_EQ(w->DBGrid1->moneyElement(w->Query->fieldByName(f)) != nullptr, financial) << f.toStdString();
        }
        EXPECT_FALSE(w->DBGrid1->ColumnShown(QStringLiteral("CLIENT_RECORD_ID")));

        QStringList sorts{"按单据数量排序", "按客户编号排序", "按客户名称排序"};
        if (financial)
            for (const QString& c : moneyCaptions)
                sorts << QStringLiteral("按") + c + QStringLiteral("排序");
        EXPECT_EQ(offered, sorts);

        // The find offers the status, the order's columns but the client name
        // row, the added client number, the client kind and the audit columns.
        QStringList fields;
        seam.modalHandlers.push_back(findBy("客户编号", "等于", "C002", &fields));
        seam.modalHandlers.push_back(sortBy(-1));
        press(Qt::Key_F10);
        EXPECT_EQ(fields, QStringList({"状态", "订单编号", "订单日期", "客户编号", "客户类别", "联系电话", "客户地址", "交货日期"})
                              + moneyCaptions
                              + QStringList({"经办人员", "备注", "审核人员", "审核日期", "建档人员", "建档日期", "修改人员", "修改日期"}));
        expectRows(rows(), {{"C002", {2, 61.1, 40.35}}}, "client number");
        // The next round opens a window of its own, so this one is deleted here and the pointer
        // cleared for TearDown.
        delete w;
        w = nullptr;
    }
}

TEST_F(OrderClientSum, DefinitionRowsDecideTheAddedClientColumns)
{
    using qz::fielddefs::FieldDefinitions;
    // The columns are built straight from definition rows, with no window. A row gives the field
    // name, caption, type, find type, width, display width and order, followed by a field left
    // empty here.
    const FieldDefinitions clients = qz::ClientDefaultDefinitions();
    // Without an order date row: no client columns are added and the count is not printed.
    const FieldDefinitions noDate{{"ORDER_ID", "订单编号", "String", "T", "20", "10", "1", ""},
                                  {"BILL_ORDER_MONEY", "订单金额", "Float", "T", "0", "10", "10", ""}};
    qz::stats::StatColumns built = qz::stats::orderClientSumColumns(noDate, clients, false);
    // Generic, because the columns and the print fields are lists of different types that both
    // have a FieldName.
    auto names = [](const auto& list) {
        QStringList n;
        for (const auto& e : list)
            n << e.FieldName;
        return n;
    };
    EXPECT_FALSE(names(built.fields).contains(QStringLiteral("CLIENT_ID")));
    EXPECT_EQ(names(built.prints), QStringList{"BILL_ORDER_MONEY"});
    EXPECT_EQ(built.sort.captions, QStringList{"单据数量"});

    // Defined client columns keep their caption and width and cannot be searched.
    const FieldDefinitions own{{"ORDER_DATE", "日期", "Date", "D", "0", "10", "1", ""},
                               {"CLIENT_ID", "户号", "String", "T", "20", "12", "2", ""},
                               {"CLIENT_NAME", "户名", "String", "DT", "20", "25", "3", ""}};
    built = qz::stats::orderClientSumColumns(own, clients, false);
    // Exactly one entry: a client column defined among the order rows takes the place of the added
    // one and does not stand beside it.
    EXPECT_EQ(std::count_if(built.fields.begin(), built.fields.end(), [](const TFieldsData& f) { return f.FieldName == QLatin1String("CLIENT_ID"); }), 1);
    for (const TFieldsData& f : built.fields)
        if (f.FieldName == QLatin1String("CLIENT_ID") || f.FieldName == QLatin1String("CLIENT_NAME")) {
            EXPECT_EQ(f.Caption, f.FieldName == QLatin1String("CLIENT_ID") ? QStringLiteral("户号") : QStringLiteral("户名"));
            EXPECT_EQ(f.DisplayWidth, f.FieldName == QLatin1String("CLIENT_ID") ? 12 : 25);
            // The rows name the find types T and DT, but the built columns drop them. The alias B
            // marks both as read from the client table.
            EXPECT_TRUE(f.FindType.isEmpty());
            EXPECT_EQ(f.TableAlias, QStringLiteral("B"));
        }
    EXPECT_EQ(names(built.prints), (QStringList{"ORDER_BILL_NUMBER", "CLIENT_ID", "CLIENT_NAME"}));
    EXPECT_EQ(built.sort.captions, (QStringList{"单据数量", "户号", "户名"}));
    // Captions and clauses run in parallel: the index picked by caption in the sort question
    // selects the clause, so the two lists must keep the same length and order.
    EXPECT_EQ(built.sort.clauses, (QStringList{"ORDER_BILL_NUMBER", "B.CLIENT_ID", "B.CLIENT_NAME"}));
    // Building the columns also publishes their captions in the global maps, so a call for one
    // window affects whatever reads those maps afterwards.
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_ID")), QStringLiteral("户号"));
    EXPECT_EQ(gOrderCaptions.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("户名"));

    // No order-header rows (a failed seed): the status and the count alone, nothing printed.
    built = qz::stats::orderClientSumColumns({}, clients, true);
    EXPECT_EQ(names(built.fields), (QStringList{"STATUS", "ORDER_BILL_NUMBER"}));
    EXPECT_TRUE(built.prints.empty());
}

TEST_F(OrderClientSum, PrintsAndExportsWithFootersUnderTheMoneyColumns)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open(allData(), sortBy(1)); // by client number
    print.check(seam, w->button_print,
                {QStringLiteral("SellOrderClientSumForm"), QStringLiteral("设置产品销售订单统计报表(报表模版)"), QString(), QString(),
                 QStringLiteral("产品销售订单统计报表.xlsx"), true, {QStringLiteral("北京百货"), QStringLiteral("O'Neil商行"), QStringLiteral("1661.09")}, 0});
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 10),
              QStringLiteral("序号|客户编号|单据数量|客户名称|订单金额|优惠金额|实售金额|预付金额|已付金额|未付金额"));
    // The amounts hang together: 600 less 10 discount is 590, and 590 less 0 prepaid and 350 paid
    // leaves 240 owed.
    EXPECT_EQ(printingtest::rowText(cells, 2, 10), QStringLiteral("1|C001|3|华南贸易|600|10|590|0|350|240"));
    // The amounts' totals, each under its own column, captioned as the footer is; none under the bill count.
    EXPECT_EQ(printingtest::rowText(cells, 5, 10).toStdString(), "|合计|||1661.09|10.75|1650.34|0|1369.99|280.35");
}

TEST_F(OrderClientSum, PrintNeedsThePrintRight)
{
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否'"));
    open(allData());
    EXPECT_FALSE(w->button_print->isEnabled());
    // F11 is the key of the print button and does nothing while the button is disabled, not even a
    // message.
    press(Qt::Key_F11);
    EXPECT_TRUE(seam.messages.empty());
    // Whatever calls it, the handler refuses before any chooser opens.
    const size_t shown = seam.modalTitles.size();
    EXPECT_EQ(seam.refused([&] { w->button_printClick(); }), QStringList{RightRefusal(rkPrint)});
    EXPECT_EQ(seam.modalTitles.size(), shown);
}

TEST_F(OrderClientSum, ClientCardOfTheCurrentRow)
{
    open(allData(), sortBy(1));
    EXPECT_EQ(w->SpeedButton2->text(), QStringLiteral("销售订单明细资料"));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));
    // The card is the client program's: its browse right first.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"客户资料录入编辑\"中的权限")});
    seam.clear();
    // The client program gets a catalogue entry and a bare browse right, which is enough for the
    // card to open on the next click.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 5);
    formstest::rightsRow(db(), gCurrentUserId, 1, 5, QStringLiteral("0001000"));
    QString shown;
    bool disabledMeanwhile = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowClientForm&>(d);
        card.show();
        shown = card.ClientRecordId;
        // Read while the card is open and checked after the click, together with the button being
        // enabled again.
        disabledMeanwhile = !w->SpeedButton1->isEnabled();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // The card is given the record id of the client, R2, not the client number C002 shown in the
    // row.
    EXPECT_EQ(shown, QStringLiteral("R2"));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(w->SpeedButton1->isEnabled());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(OrderClientSum, FitsTheScreenAndWorksFromTheKeyboard)
{
    // The size that a window may fill, 1024 by 678, is held in globals and has to be set before
    // the window is opened.
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    for (bool financial : {false, true}) {
        gFinancialFormat = financial;
        open(allData(), sortBy(0));
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        // The casts give the braced list a single element type.
        for (QWidget* b : {static_cast<QWidget*>(w->SpeedButton1), static_cast<QWidget*>(w->SpeedButton2)})
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
        // Hidden commands have no key: F5 to F9 do nothing.
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
            press(key);
        EXPECT_TRUE(seam.messages.empty());
        const QString screenshot = qEnvironmentVariable("QZ_STATS_SCREENSHOT");
        if (!screenshot.isEmpty())
            w->grab().save(screenshot + (financial ? QStringLiteral("-financial.png") : QStringLiteral("-plain.png")));
        delete w;
        w = nullptr;
    }
    // The globals outlive the test, so they go back to 0 to keep later tests from opening their
    // windows at this size.
    gMainClientWidth = gMainClientHeight = 0;
}

TEST(OrderClientSumMenu, TheMenuEntryOpensItAfterTheBrowseRightOnAFreshBook)
{
    MenuEntry menu;
    // No StatsBook here: MenuEntry brings its own book, and the window is reached through its menu
    // item, its program name and its class name.
    auto* w = menu.open<TSellOrderClientSumForm>("N30", QStringLiteral("产品销售订单统计报表"), "TSellOrderClientSumForm");
    ASSERT_TRUE(w); // the first find is closed
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单统计报表窗口"));
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // The definition rows are there although the first find was closed, so filling them belongs to
    // opening the window and not to the first reading.
    EXPECT_EQ(menu.rows("SYS_ORDER_MASTER_FIELD_TABLE"), 14);
    EXPECT_EQ(menu.rows("SYS_ORDER_DETAIL_FIELD_TABLE"), 13);
    EXPECT_EQ(menu.rows("SYS_CLIENT_FIELD_TABLE"), 10);
    w->close();
}

} // namespace
