// The salesperson commission summary and its drill-down through their
// windows: counts and sums per salesperson under the region and the find,
// the three-way sort, the first find closed, the employee pick, print and
// Excel, the menu entry, and every row against the drill-down of its credits.
#include "../printing/ChooserScripts.h"
#include "../shell/ShellFixture.h"
#include "ChildWindows.h"
#include "DrillDownCheck.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "QZRightsCatalogue.h"
#include "StatsBook.h"
#include "TMainForm.h"
#include "TQZMain.h"
#include "TQZ3DLabel.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectEmployeeForm.h"
#include "TShowEmployeeSellOrderForm.h"
#include "TSumClientOrderEmployeeForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <map>
#include <tuple>
#include <memory>

namespace {

using namespace statstest;

// A salesperson's row: credits and commission, by "id/name".
using Row = std::pair<int, double>;
using Rows = std::map<QString, Row>;

// checkDrillDowns hands this to ExpectDrillDownsAgree: the column that holds a row's number of
// credits, then the money column under its summary and its drill-down name, which here are the
// same.
const DrillDownAgreement kAgreement{QStringLiteral("ORDER_EMPLOYEE_NUMBER"),
                                    {{QStringLiteral("ORDER_COMMISSION_MONEY"), QStringLiteral("ORDER_COMMISSION_MONEY")}}};

// A test calls open() first, and answers dialogs by queueing handlers on seam in the order the
// window will ask. Seven credits count towards the summary; two more are there to be left out.
class CommissionSum : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        sampleBook();
        // The doubled quote is SQL for one quote, so E1 is stored as O'Brien. The name lets later
        // tests catch a statement that pastes a name in unescaped.
        db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
                                 "VALUES ('G001', 'E1', 'E1', 'O''Brien'), ('G001', 'E2', 'E2', '李四')"));
        // The handler of an order is not the salesperson credited on it.
        db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_EMPLOYEE_NAME = 'O''Brien' "
                                 "WHERE ORDER_RECORD_ID IN ('O1', 'O6')"));
        // O2 is credited to both salespersons but handled by 李四, so a find by handler that looked
        // at the credited person would return different rows.
        db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_EMPLOYEE_NAME = '李四' WHERE ORDER_RECORD_ID = 'O2'"));
        credit("O1", "E1", "O'Brien", "未审核", 100, 10, 10);
        credit("O2", "E1", "O'Brien", "已审核", 200, 10.25, 20.5);
        // A credit of zero still counts: E1 comes to 3 credits and 10 + 20.5 + 0 = 30.5.
        credit("O3", "E1", "O'Brien", "已审核", 300, 0, 0);
        // The credit's status differs on purpose from that of its order, which is approved. The
        // unapproved find later has to leave this one out.
        credit("O2", "E2", "李四", "未审核", 200, 5, 10);
        credit("O6", "E2", "李四", "已审核", 999.99, 1, 10);
        // Rows are grouped by id and name together, so E2 gives two rows: 李四 with 2 credits and
        // 李老四 with 1.
        credit("O4", "E2", "李老四", "已审核", 50.25, 2, 1); // the same id under another name
        credit("O5", "E3", "王五", "未审核", 10.1, 10, 1.01);
        // Neither a credit of an order that is gone nor one of an order whose client is gone counts.
        credit("OX", "E3", "王五", "已审核", 1, 1, 100);
        // R9 is the client without a record. If this credit and the one on OX were counted, E3
        // would show 3 credits and 201.01 instead of 1 and 1.01.
        order("O7", "R9", "001", "已审核", 5, 0);
        credit("O7", "E3", "王五", "已审核", 5, 1, 100);
        rights(QStringLiteral("0001100"), QStringLiteral("销售导购提成金额统计报表"));
    }
    void TearDown() override
    {
        // The window goes before the base class clears up, because its query reads the book.
        w.reset();
        StatsBook::TearDown();
    }

    // The commission is stored as given, not worked out from money and rate: 999.99 at 1 percent
    // is entered as 10. The status is that of the credit, not of the order.
    void credit(const char* order, const char* id, const char* name, const char* status, double money, double rate,
                double commission)
    {
        // The values are bound, so O'Brien is passed with a single quote here, unlike in the
        // literal statements of SetUp.
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, COMPANY_ID, STATUS, EMPLOYEE_ID, "
                                 "EMPLOYEE_NAME, ORDER_MONEY, ORDER_COMMISSION_RATE, ORDER_COMMISSION_MONEY) "
                                 "VALUES (:O, 'G001', :S, :I, :N, :M, :R, :C)"),
                  {{"O", QString::fromUtf8(order)},
                   {"S", QString::fromUtf8(status)},
                   {"I", QString::fromUtf8(id)},
                   {"N", QString::fromUtf8(name)},
                   {"M", money},
                   {"R", rate},
                   {"C", commission}});
    }

    // Opens the window; `find` answers its first find (none: closed), `sort` the sort question.
    void open(std::function<int(QDialog&)> find = {}, std::function<int(QDialog&)> sort = {})
    {
        // Both answers must be queued before the window exists, since opening it asks the find and
        // then the sort question. With no find given nothing is queued, so a sort answer makes
        // sense only together with a find.
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        w.reset(TQZForm::Create<TSumClientOrderEmployeeForm>());
        w->show();
    }
    // Answers the three-way sort question with `index` (-1 closes it), checking how it was asked.
    static std::function<int(QDialog&)> sortBy(int index)
    {
        // The answer writes what the dialog offered into offered_. That has to be static: the
        // handler runs long after this function has returned, when a local would be gone.
        auto answer = choose(index, &offered_);
        return [answer](QDialog& d) {
            // The answer must run first, because it fills offered_; checking earlier would read
            // what the previous question left there.
            const int result = answer(d);
            EXPECT_EQ(offered_.title, QStringLiteral("排序选择窗口"));
            EXPECT_EQ(offered_.items, (QStringList{"按员工编号排序", "按导购次数排序", "按销售提成排序"}));
            EXPECT_EQ(offered_.preselected, 0);
            return result;
        };
    }
    // Shared by all sort questions and overwritten by each one, so it is good only right after an
    // answer.
    static inline Offered offered_;
    void press(int key) { pressIn(w.get(), key); }
    // Runs a new find on the open window with F10. A find by employee asks for the person between
    // these two answers, so tests that need one queue three handlers themselves.
    void find(std::function<int(QDialog&)> answer, int sort = 0)
    {
        seam.modalHandlers.push_back(std::move(answer));
        seam.modalHandlers.push_back(sortBy(sort));
        press(Qt::Key_F10);
    }

    // Reads by row number, so the summary's current record, from which a drill-down starts, is not
    // stepped. The map sorts by key and loses the grid's order; the sort test reads the query
    // directly for that reason.
    Rows rows() const
    {
        Rows out;
        // A window that has not read yet gives the same empty map as a node without credits. Where
        // the difference matters, the test checks active() too.
        if (!w->Query->active())
            return out;
        TQZQuery& q = *w->Query;
        for (int r = 0; r < q.recordCount(); ++r) {
            auto at = [&](const char* f) { return q.valueAt(r, q.fieldByName(QString::fromLatin1(f))->index()); };
            out[at("EMPLOYEE_ID").toString() + QLatin1Char('/') + at("EMPLOYEE_NAME").toString()] = {
                at("ORDER_EMPLOYEE_NUMBER").toInt(), at("ORDER_COMMISSION_MONEY").toDouble()};
        }
        return out;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so `what` has to say
    // which step went wrong.
    static void expectRows(const Rows& got, const Rows& expected, const std::string& what)
    {
        // Equal sizes, with every expected key found below, also rule out rows nobody expected.
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (const auto& [key, row] : expected) {
            ASSERT_TRUE(got.count(key)) << what << " " << key.toStdString();
            EXPECT_EQ(got.at(key).first, row.first) << what << " " << key.toStdString();
            // Commissions are sums of doubles, so they are compared with a tolerance, while the
            // counts must match exactly.
            EXPECT_NEAR(got.at(key).second, row.second, 1e-9) << what << " " << key.toStdString();
        }
    }

    // The drill-down of the summary's rows, shown as its opener would.
    std::unique_ptr<TShowEmployeeSellOrderForm> drillDown()
    {
        // Starts on the summary's current row, so a test locates the row it wants first. Stepping
        // in the list moves the summary, so w must outlive it; a local in a test body does go
        // before TearDown resets w.
        std::unique_ptr<TShowEmployeeSellOrderForm> list(TQZForm::Create<TShowEmployeeSellOrderForm>());
        // The source and the rights are in place before show(), so that the list has them when it
        // appears.
        list->Drill.Source = w->Summary.DrillDown();
        list->Rights = w->Rights;
        list->show();
        return list;
    }
    // Returns how many summary rows were checked. Callers compare it with the rows they expect, so
    // that a check that visited nothing cannot pass for agreement; an empty node must give 0.
    int checkDrillDowns()
    {
        auto list = drillDown();
        const int checked = ExpectDrillDownsAgree(list->Drill, *list->Query, *list->DBGrid, kAgreement);
        // This sees any message since the last seam.clear(), so a test that provokes messages has
        // to clear them before calling here.
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
        return checked;
    }

    // Null until open() is called; rows(), find(), press() and drillDown() all use it unchecked.
    std::unique_ptr<TSumClientOrderEmployeeForm> w;
};

TEST_F(CommissionSum, CountsAndSumsPerSalespersonUnderRegionsAndFinds)
{
    open(allData(), sortBy(0));
    // E2/李四 has 10 from O2 and 10 from O6, which makes 20. The rows by region below split these
    // same seven credits.
    const Rows all{{"E1/O'Brien", {3, 30.5}}, {"E2/李四", {2, 20}}, {"E2/李老四", {1, 1}}, {"E3/王五", {1, 1.01}}};
    expectRows(rows(), all, "root");
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("EMPLOYEE_ID")), QStringLiteral("合计:"));
    // Counts rows, not people: E2 stands in two of the four.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("EMPLOYEE_NAME")), QStringLiteral("4"));
    // 3 + 2 + 1 + 1 credits. The two that must not count would make it 9.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ORDER_EMPLOYEE_NUMBER")), QStringLiteral("7"));
    // 30.5 + 20 + 1 + 1.01 = 52.51.
    EXPECT_NEAR(w->DBGrid1->FooterValue(QStringLiteral("ORDER_COMMISSION_MONEY")).value_or(0), 52.51, 1e-9);

    // The region stored on the order decides; each node checked against its drill-downs.
    const std::vector<std::pair<const char*, Rows>> nodes{
        {"001", {{"E1/O'Brien", {2, 30.5}}, {"E2/李四", {1, 10}}, {"E2/李老四", {1, 1}}, {"E3/王五", {1, 1.01}}}},
        {"001001", {{"E1/O'Brien", {1, 20.5}}, {"E2/李四", {1, 10}}, {"E2/李老四", {1, 1}}, {"E3/王五", {1, 1.01}}}},
        {"001001001", {{"E2/李老四", {1, 1}}}},
        {"002", {{"E1/O'Brien", {1, 0}}, {"E2/李四", {1, 10}}}},
        {"G001", all},
    };
    // No handler is queued in this loop: the sort chosen at opening holds for every node. A node
    // takes in those below it, so 李老四's credit in 001001001 also shows under 001001 and 001.
    // Ending on G001 shows that the narrowing is undone.
    for (const auto& [node, expected] : nodes) {
        selectNode(w->QZTreeView, node);
        expectRows(rows(), expected, node);
        EXPECT_EQ(checkDrillDowns(), int(expected.size())) << node;
    }

    // The find names the order's own columns: its status, and its handler, never the credited salesperson.
    struct Case {
        // One find, checked first at the root and then at a lower node, which shows that find and
        // region narrow together.
        const char* caption;
        const char* relation;
        const char* value; // none: picked
        Rows root;
        const char* node;
        Rows atNode;
    };
    // By status, O3 and O4 match, though their credits say 已审核; 001 then drops O3, which lies in
    // 002. By handler, 李四 has O2 alone. Node 002 must then be empty, although he is credited there
    // on O6, because O'Brien handles that order.
    const Case cases[] = {
        {"状态", "等于", "已发货", {{"E1/O'Brien", {1, 0}}, {"E2/李老四", {1, 1}}}, "001", {{"E2/李老四", {1, 1}}}},
        {"经办人员", "等于", nullptr, {{"E1/O'Brien", {1, 20.5}}, {"E2/李四", {1, 10}}}, "002", {}},
        {"客户名称", "相似", "O'Neil", {{"E2/李老四", {1, 1}}, {"E3/王五", {1, 1.01}}}, "001001001", {{"E2/李老四", {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A find reads the selected node, and the previous case left a lower one selected.
        selectNode(w->QZTreeView, "G001");
        seam.modalHandlers.push_back(findBy(c.caption, c.relation, c.value));
        // The employee is asked for after the find and before the sort, so this handler must be
        // queued between those two.
        if (!c.value)
            seam.modalHandlers.push_back(pickEmployee("E2")); // 李四 handles O2
        seam.modalHandlers.push_back(sortBy(0));
        press(Qt::Key_F10);
        expectRows(rows(), c.root, "root");
        EXPECT_EQ(checkDrillDowns(), int(c.root.size()));
        selectNode(w->QZTreeView, c.node);
        expectRows(rows(), c.atNode, c.node);
        EXPECT_EQ(checkDrillDowns(), int(c.atNode.size()));
    }
}

TEST_F(CommissionSum, TheThreeSortsAndACancelledQuestionAskedAgain)
{
    open(allData(), sortBy(-1));
    // Cancelled: no order chosen, the rows by their keys, and the next statement asks again.
    EXPECT_TRUE(w->SortSql.isEmpty());
    // SortSql stays empty because nothing was chosen; this order is added to the statement without
    // being remembered as a choice.
    EXPECT_TRUE(w->Query->sql().endsWith(QStringLiteral(" ORDER BY C.EMPLOYEE_ID,C.EMPLOYEE_NAME")));
    // Queued before the node changes, because selecting a node runs the statement, and that asks
    // the question.
    seam.modalHandlers.push_back(sortBy(1));
    selectNode(w->QZTreeView, "001");
    EXPECT_EQ(w->SortSql, QStringLiteral(" ORDER BY ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID,ORDER_COMMISSION_MONEY"));
    // Chosen, it stays for other nodes until the next find.
    const size_t asked = seam.modalTitles.size();
    // No answer is queued, and the number of dialogs shown must stay as it was.
    selectNode(w->QZTreeView, "G001");
    EXPECT_EQ(seam.modalTitles.size(), asked);

    // Counts 1, 1, 2, 3. The tie at 1 is settled by id, E2 before E3. The commissions 1, 1.01, 20
    // and 30.5 happen to rise in the same order, so the third choice expects this list too.
    const QStringList byCount{"E2/李老四", "E3/王五", "E2/李四", "E1/O'Brien"};
    // By id, the two E2 rows tie and the count decides: 李老四 with 1 comes before 李四 with 2.
    const std::tuple<int, QString, QStringList> choices[] = {
        {0, QStringLiteral(" ORDER BY C.EMPLOYEE_ID,ORDER_EMPLOYEE_NUMBER,ORDER_COMMISSION_MONEY"),
         {"E1/O'Brien", "E2/李老四", "E2/李四", "E3/王五"}},
        {1, QStringLiteral(" ORDER BY ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID,ORDER_COMMISSION_MONEY"), byCount},
        {2, QStringLiteral(" ORDER BY ORDER_COMMISSION_MONEY,ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID"), byCount},
    };
    for (const auto& [choice, clause, order] : choices) {
        // Each choice needs a new find, as that is what drops the earlier sort and asks again.
        find(allData(), choice);
        EXPECT_EQ(w->SortSql, clause);
        // The name closes the clause because id and name together identify a row, so rows equal in
        // all else still come in a fixed order.
        EXPECT_TRUE(w->Query->sql().endsWith(clause + QStringLiteral(",C.EMPLOYEE_NAME")));
        QStringList got;
        for (int r = 0; r < w->Query->recordCount(); ++r)
            got << w->Query->textAt(r, 0) + QLatin1Char('/') + w->Query->textAt(r, 1);
        EXPECT_EQ(got, order) << choice;
    }
}

TEST_F(CommissionSum, AClosedFirstFindShowsNothingAsksNothingUntilAFind)
{
    // Counts the summary's statements by a piece of their text. It must exist before the window
    // opens, or a statement run while opening would be missed.
    StatementCounter summaries(QStringLiteral("GROUP BY C.EMPLOYEE_ID"));
    open(); // the find dialog is closed
    EXPECT_TRUE(w->QZ3DLabel1->text().isEmpty());
    EXPECT_FALSE(w->Query->active());
    for (const char* node : {"001", "001001", "002", "G001"}) {
        selectNode(w->QZTreeView, node);
        EXPECT_TRUE(rows().empty()) << node;
        EXPECT_TRUE(w->QZ3DLabel1->text().isEmpty()) << node;
    }
    // An empty grid alone would not prove this: no statement may have been sent, not even one that
    // found nothing.
    EXPECT_EQ(summaries.count, 0);
    // Only the find dialog was shown: no sort question.
    EXPECT_EQ(seam.modalTitles.size(), 1u);
    // The drill-down on nothing opens nothing.
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), 1u);

    // The first confirmed find reads the selected node and asks for the order.
    find(findBy("状态", "等于", "未审核"), 2);
    // One statement, although the sort was asked: the question comes before the reading, not after
    // a first unsorted one.
    EXPECT_EQ(summaries.count, 1);
    // The find closed at opening, the confirmed find and its sort question.
    EXPECT_EQ(seam.modalTitles.size(), 3u);
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：")));
    // 李四's unapproved credit stands on an approved order: the order's status counts.
    expectRows(rows(), {{"E1/O'Brien", {1, 10}}, {"E3/王五", {1, 1.01}}}, "unapproved orders");
}

TEST_F(CommissionSum, ASalespersonWithAQuoteIsPickedAndDrilledInto)
{
    open(allData(), sortBy(0));
    seam.modalHandlers.push_back(findBy("经办人员", "等于", nullptr));
    seam.modalHandlers.push_back(pickEmployee("E1"));
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    // Orders O1 and O6 are handled by O'Brien; their credits go to O'Brien and 李四.
    expectRows(rows(), {{"E1/O'Brien", {1, 10}}, {"E2/李四", {1, 10}}}, "handled by O'Brien");
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("O'Brien")));
    // Kept to compare at the end: the drill-downs must leave the window with this same picker, not
    // a new one.
    TSelectEmployeeForm* picker = w->EmployeePicker.get();
    ASSERT_TRUE(picker);

    // The drill-down from the first row, through its button, with the product table seeded first.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("E1")}));
    bool disabledMeanwhile = false;
    QString heading;
    int listed = -1;
    // Runs inside the click below, so the locals it captures by reference are still alive. The
    // cast is to a reference, so any other dialog throws here instead of being read as the list.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowEmployeeSellOrderForm&>(d);
        // The handler stands in for running the dialog, so it has to show the list itself before
        // reading the heading and rows.
        list.show();
        // While the list is open its button is off, so a second click cannot open another; it must
        // be on again once the list closes.
        disabledMeanwhile = !w->SpeedButton2->isEnabled();
        heading = list.QZ3DLabel1->Caption();
        listed = list.Query->recordCount();
        EXPECT_EQ(list.Query->fieldByName(QStringLiteral("ORDER_ID"))->asString(), QStringLiteral("DO1"));
        EXPECT_EQ(list.size(), QSize(790, 450));
        EXPECT_EQ(list.windowTitle(), QStringLiteral("销售导购提成明细显示窗口"));
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(w->SpeedButton2->isEnabled());
    EXPECT_EQ(heading, QStringLiteral("员工编号:E1  员工姓名:O'Brien"));
    // O6 is also handled by O'Brien but credited to 李四, so O1 alone is listed.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 7);
    EXPECT_EQ(checkDrillDowns(), 2);
    EXPECT_EQ(w->EmployeePicker.get(), picker);
}

TEST_F(CommissionSum, ColumnsFindFieldsAndTheDrillDownsColumnsAndTint)
{
    // The captions are global: set before the window opens, which is when it takes them over, and
    // cleared straight afterwards so that other tests do not inherit them.
    gEmployeeCaptions.insert(QStringLiteral("EMPLOYEE_ID"), QStringLiteral("工号"));
    open(allData(), sortBy(0));
    gEmployeeCaptions.clear();
    EXPECT_EQ(w->DBGrid1->ColumnFields(),
              (QStringList{"EMPLOYEE_ID", "EMPLOYEE_NAME", "ORDER_EMPLOYEE_NUMBER", "ORDER_COMMISSION_MONEY"}));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->displayLabel(), QStringLiteral("工号"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->displayLabel(), QStringLiteral("员工姓名"));
    // Nine money cells although the financial format is off.
    const TFieldsData* money = w->DBGrid1->moneyElement(w->Query->fieldByName(QStringLiteral("ORDER_COMMISSION_MONEY")));
    // An ASSERT, because the next lines read through the pointer.
    ASSERT_TRUE(money);
    EXPECT_EQ(money->MoneyCellCount, 9);
    EXPECT_EQ(money->DisplayWidth, 16);
    // Opened first, the window seeds only the order-header rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE")), 14);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_CLIENT_FIELD_TABLE")), 0);

    QStringList fields;
    find(findBy("客户名称", "相似", "O'Neil", &fields));
    EXPECT_EQ(fields, (QStringList{"状态", "订单编号", "订单日期", "客户名称", "联系电话", "客户地址", "交货日期", "订单金额", "优惠金额",
                                   "实售金额", "预付金额", "已付金额", "未付金额", "经办人员", "备注", "审核人员", "审核日期", "建档人员",
                                   "建档日期", "修改人员", "修改日期"}));
    expectRows(rows(), {{"E2/李老四", {1, 1}}, {"E3/王五", {1, 1.01}}}, "client name with a quote");

    // The drill-down: the order date hidden while its caption is empty.
    gOrderCaptions.remove(QStringLiteral("ORDER_DATE"));
    // The list starts on the summary's current record, so E3 has to be located before it is
    // opened.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("E3")}));
    auto list = drillDown();
    // The employee's id and name are not columns, as the heading gives them, but they are among
    // the printed fields below. The order date is missing from both.
    EXPECT_EQ(list->DBGrid->ColumnFields(),
              (QStringList{"STATUS", "ORDER_ID", "CLIENT_ID", "CLIENT_NAME", "ORDER_MONEY", "ORDER_COMMISSION_RATE",
                           "ORDER_COMMISSION_MONEY", "NOTE", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE",
                           "CREATE_NAME", "CREATE_DATE"}));
    QStringList printed;
    for (const TPrintFields& p : list->PrintFields)
        printed << p.FieldName;
    EXPECT_EQ(printed, (QStringList{"STATUS", "ORDER_ID", "CLIENT_ID", "CLIENT_NAME", "EMPLOYEE_ID", "EMPLOYEE_NAME",
                                    "ORDER_MONEY", "ORDER_COMMISSION_RATE", "ORDER_COMMISSION_MONEY"}));
    EXPECT_EQ(list->DBGrid->FooterText(QStringLiteral("STATUS")), QStringLiteral("合计"));
    EXPECT_EQ(list->DBGrid->FooterText(QStringLiteral("ORDER_ID")), QStringLiteral("1"));
    EXPECT_EQ(list->DBGrid->FooterKind(QStringLiteral("ORDER_MONEY")), TQZFooterKind::None);
    EXPECT_EQ(list->DBGrid->moneyElement(list->Query->fieldByName(QStringLiteral("ORDER_COMMISSION_MONEY")))->MoneyCellCount, 9);

    // The rates add up; unapproved credits are tinted, approved ones keep the grid's colours.
    find(allData(), 0);
    // The find changed what the summary shows, so the list is given its source anew before it
    // steps to the first row.
    list->Drill.Source = w->Summary.DrillDown();
    list->Drill.Step(TQZForm::navFirst); // E1: credits of 10, 10.25 and 0 percent, one unapproved
    ASSERT_EQ(list->Query->recordCount(), 3);
    // 10 + 10.25 + 0 percent.
    EXPECT_NEAR(list->DBGrid->FooterValue(QStringLiteral("ORDER_COMMISSION_RATE")).value_or(0), 20.25, 1e-9);
    // Calls the grid's colouring handler directly on a black-on-white cell and returns what it
    // made of it, so no painting is needed. The column is passed as null: row and state must be
    // enough to decide.
    auto drawn = [&](int r, QStyle::State state) {
        TQZCellAttr cell{QFont(), Qt::black, Qt::white, r};
        list->DBGrid->OnApplyCellAttr(list->DBGrid, nullptr, cell, state);
        return cell;
    };
    for (int r = 0; r < 3; ++r) {
        const bool unapproved = list->Query->textAt(r, list->Query->fieldByName(QStringLiteral("STATUS"))->index())
                                == QStringLiteral("未审核");
        // A plain cell takes the tint as its background; a selected one, checked next, takes it as
        // its text colour.
        EXPECT_EQ(drawn(r, QStyle::State_None).brushColor, unapproved ? QColor(255, 210, 255) : QColor(Qt::white)) << r;
        EXPECT_EQ(drawn(r, QStyle::State_Selected).textColor, unapproved ? QColor(255, 210, 255) : QColor(Qt::black)) << r;
    }
}

TEST_F(CommissionSum, DrillDownStepsMoveTheSummaryAndSayWhenAtAnEnd)
{
    open(allData(), sortBy(0)); // by employee id
    auto list = drillDown();
    // Reads the summary's current record, not the list's, to show that the list's buttons move the
    // window behind it.
    auto salesperson = [&] { return w->Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString(); };
    QTest::mouseClick(list->button1_last, Qt::LeftButton);
    EXPECT_EQ(salesperson(), QStringLiteral("王五"));
    QTest::mouseClick(list->button1_next, Qt::LeftButton);
    // At the last row the step changes nothing and says so; the heading stays on E3 as well.
    EXPECT_EQ(salesperson(), QStringLiteral("王五"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    EXPECT_EQ(list->QZ3DLabel1->Caption(), QStringLiteral("员工编号:E3  员工姓名:王五"));
    // Cleared so that the next check sees the message of the other end alone.
    seam.clear();
    QTest::mouseClick(list->button1_first, Qt::LeftButton);
    QTest::mouseClick(list->button1_prior, Qt::LeftButton);
    EXPECT_EQ(salesperson(), QStringLiteral("O'Brien"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
    seam.clear();
    EXPECT_EQ(list->Query->recordCount(), 3);
    QTest::mouseClick(list->button1_next, Qt::LeftButton);
    list->close();
    // The summary stays where the list left it after closing. Either E2 row would do here, so the
    // id is compared and not the name.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->asString(), QStringLiteral("E2"));
    // Hidden commands have no key.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10})
        QTest::keyClick(list->DBGrid->view(), Qt::Key(key));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CommissionSum, SummaryPrintsAndExports)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open(allData(), sortBy(0));
    print.check(seam, w->button_print,
                {QStringLiteral("SumClientServerEmployee"), QStringLiteral("设置销售导购提成金额统计报表(报表模版)"), QString(),
                 QString(), QStringLiteral("销售导购提成金额统计报表.xlsx"), true, {QStringLiteral("O'Brien"), QStringLiteral("30.5")}, 0});
    // Reads the exported workbook back, so the checks below are on what was really written.
    auto cells = printingtest::readSheet(print.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 5), QStringLiteral("序号|员工编号|员工姓名|导购次数|提成金额"));
    EXPECT_EQ(printingtest::rowText(cells, 2, 5), QStringLiteral("1|E1|O'Brien|3|30.5"));
    // The summary's export totals nothing: no totals row.
    EXPECT_FALSE(printingtest::rowText(cells, 5, 5).remove(QLatin1Char('|')).isEmpty());
    // The heading and four salespersons fill rows 1 to 5, so row 6 must be blank: five empty cells
    // joined by four bars.
    EXPECT_EQ(printingtest::rowText(cells, 6, 5).toStdString(), "||||");
}

TEST_F(CommissionSum, DrillDownPrintsAndExportsWithMoneyFooters)
{
    choosertest::WindowPrint rowsPrint(db());
    rowsPrint.enrol();
    open(allData(), sortBy(0));
    // Opened on the first row, O'Brien, whose three credits fill rows 2 to 4 of the sheet; the
    // totals therefore stand in row 5.
    auto list = drillDown();
    rowsPrint.check(seam, list->Button_Print,
                    {QStringLiteral("ShowEmployeeSellOrderForm"), QStringLiteral("设置销售导购提成资料(报表模版)"), QString(), QString(),
                     QStringLiteral("销售导购提成资料.xlsx"), true, {QStringLiteral("DO2"), QStringLiteral("20.5")}, 0});
    const auto cells = printingtest::readSheet(rowsPrint.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 11),
              QStringLiteral("序号|状态|订单编号|订单日期|客户编号|客户名称|员工编号|员工姓名|订单金额|提成比率|提成金额"));
    // The grid's footer under the commission, captioned as the footer is; none under the order money, which the grid does not sum.
    EXPECT_EQ(printingtest::rowText(cells, 5, 11).toStdString(), "|合计|||||||||30.5");

    // Without the print right the handler refuses, whatever calls it.
    list->Rights.Print = false;
    // The handler is called directly, not through its button, so the refusal has to come from the
    // handler's own check of the right.
    EXPECT_EQ(seam.refused([&] { list->Button_PrintClick(); }), QStringList{RightRefusal(rkPrint)});
}

TEST_F(CommissionSum, FitsTheScreen)
{
    // Global sizes of the main window's client area, set before opening because the window is
    // fitted to them when it is created.
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    open(allData(), sortBy(0));
    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    // The button's corner is mapped into the window's coordinates first, as its own position is
    // relative to its parent.
    EXPECT_TRUE(w->rect().contains(QRect(w->SpeedButton2->mapTo(w.get(), QPoint(0, 0)), w->SpeedButton2->size())));
    auto list = drillDown();
    // The value is the beginning of the file names; when it is not set, no picture is saved.
    const QString screenshot = qEnvironmentVariable("QZ_STATS_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        w->grab().save(screenshot + QStringLiteral("-commission.png"));
        list->grab().save(screenshot + QStringLiteral("-commission-rows.png"));
    }
    // Put back only now, so that the drill-down above was opened under the same sizes, and later
    // tests do not inherit them.
    gMainClientWidth = gMainClientHeight = 0;
}

// Does without the CommissionSum fixture and its sample credits, because the seeding checked below
// needs a book in which no window has been opened yet.
TEST(CommissionSumMenu, TheMenuEntryOpensItAfterTheBrowseRight)
{
    MenuEntry menu;
    // The window is not owned here; it is closed through close() at the end and not touched again.
    auto* w = menu.open<TSumClientOrderEmployeeForm>("N38", QStringLiteral("销售导购提成金额统计报表"),
                                                     "TSumClientOrderEmployeeForm");
    ASSERT_TRUE(w); // the first find is closed
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售导购提成金额统计报表"));
    EXPECT_TRUE(w->QZ3DLabel1->text().isEmpty());
    // Opened first on a fresh book, it seeds the order-header rows alone.
    EXPECT_EQ(menu.rows("SYS_ORDER_MASTER_FIELD_TABLE"), 14);
    // The summary reads order headers and no order lines, so the table for the lines' fields must
    // still be empty.
    EXPECT_EQ(menu.rows("SYS_ORDER_DETAIL_FIELD_TABLE"), 0);
    w->close();
}

} // namespace
