// The delivery summary per client through its window: the rows per client and
// bill type under the find and the region stored on the bill, the columns the
// definition rows give, print and Excel; and the client's bills behind a row
// with their signed amounts, colours, steps, the bill view and the order view.
#include "../printing/ChooserScripts.h"
#include "DrillDownCheck.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "QZComponent.h"
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "TQZNDBGrid.h"
#include "TSelectSellEndproductDetailShowForm.h"
#include "TSellClientSumForm.h"
#include "TShowClientForm.h"
#include "TQZEdit.h"
#include "TSelectPhoneForm.h"
#include "TShowClientSellForm.h"
#include "TShowOrderEndproductDetailForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <tuple>

namespace {

using namespace statstest;
using qz::fielddefs::FieldDefinitions;

// The menu test also asks for the window under this name, and the window's title is expected to be
// this text followed by 窗口, so a change here reaches the rights row and the title check.
const QString kProgram = QStringLiteral("产品销售发货单据统计报表");

// The standard rows of the three definition tables the summary reads.
const FieldDefinitions& headerRows()
{
    // Columns in order: field name, caption, type, find type, width, display width and order
    // number, as the INSERT of the phone row further down spells them out. The eighth is a mark
    // that some client rows set.
    static const FieldDefinitions rows{{"BILL_ID", "单据编号", "String", "T", "20", "10", "1", ""},
                                       {"BILL_DATE", "单据日期", "Date", "D", "0", "10", "2", ""},
                                       {"CLIENT_NAME", "客户名称", "String", "DT", "20", "20", "3", ""},
                                       {"BILL_EMPLOYEE_NAME", "经办人员", "String", "DT", "20", "10", "5", ""},
                                       {"BILL_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""}};
    return rows;
}
// Returned by value, unlike the two shared static lists beside it, because a caller may want the
// list with a row missing.
FieldDefinitions lineRows(bool withTax = true)
{
    FieldDefinitions rows{{"DETAIL_RECORD_ID", "序号", "Float", "T", "0", "5", "1", ""},
                          {"ENDPRODUCT_ID", "产品编号", "String", "DT", "50", "20", "2", ""},
                          {"ENDPRODUCT_NAME", "产品名称", "String", "DT", "50", "20", "3", ""},
                          {"ENDPRODUCT_STANDARD", "产品规格", "String", "DT", "30", "20", "4", ""},
                          {"ENDPRODUCT_UNIT", "单位", "String", "DT", "10", "4", "5", ""},
                          {"NDETAIL_SELL_NUMBER", "产品数量", "Float", "T", "0", "10", "6", ""},
                          {"DETAIL_SELL_PRICE", "产品单价", "Float", "T", "0", "10", "7", ""},
                          {"NDETAIL_SELL_MONEY", "产品金额", "Float", "T", "0", "10", "8", ""},
                          {"NDETAIL_SELL_KICKBACK_MONEY", "优惠金额", "Float", "T", "0", "10", "9", ""},
                          {"NDETAIL_SELL_SHOULD_MONEY", "实售金额", "Float", "T", "0", "10", "10", ""},
                          {"DETAIL_SELL_TAX_RATE", "税率", "Float", "T", "0", "10", "11", ""},
                          {"NDETAIL_SELL_TAX_MONEY", "纳税金额", "Float", "T", "0", "10", "12", ""},
                          {"NDETAIL_SELL_TAX_SHOULD_MONEY", "应收金额", "Float", "T", "0", "10", "13", ""},
                          {"SELL_NOTE", "备注", "String", "T", "160", "80", "21", ""}};
    // The row goes by position: index 11 is NDETAIL_SELL_TAX_MONEY, counting DETAIL_RECORD_ID as
    // 0. A row inserted above it would make this drop another amount, so the index has to move
    // with the list.
    if (!withTax)
        rows.erase(rows.begin() + 11);
    return rows;
}
// Ten rows, the same number the menu test expects an untouched book to hold in
// SYS_CLIENT_FIELD_TABLE.
const FieldDefinitions& clientRows()
{
    static const FieldDefinitions rows{{"CLIENT_ID", "客户编号", "String", "T", "20", "13", "1", "是"},
                                       {"CLIENT_NAME", "客户名称", "String", "T", "50", "30", "2", "是"},
                                       {"CLIENT_REGION_NAME", "客户区域", "String", "T", "20", "20", "3", ""},
                                       {"CLIENT_RELATION_NAME", "联系人员", "String", "T", "20", "20", "4", ""},
                                       {"CLIENT_PHONE", "联系电话", "String", "T", "60", "20", "5", ""},
                                       {"CLIENT_TEXT_FIELD4", "邮编", "String", "T", "50", "10", "6", ""},
                                       {"CLIENT_KIND_NAME", "客户类别", "String", "DT", "50", "20", "7", "是"},
                                       {"CLIENT_EMPLOYEE_NAME", "主管员工", "String", "DT", "20", "20", "8", "是"},
                                       {"CLIENT_ADD", "客户地址", "String", "DT", "120", "60", "21", "是"},
                                       {"CLIENT_TEXT_NOTE", "客户备注", "String", "T", "160", "80", "26", ""}};
    return rows;
}

// Works on whatever list has elements with a FieldName, so one helper serves the print fields of
// the windows and both the fields and the prints of the column builder.
template <class List> QStringList namesOf(const List& list)
{
    QStringList n;
    for (const auto& e : list)
        n << e.FieldName;
    return n;
}

// A summary row: the bill count and the product amount.
using Row = std::pair<int, double>;
using Key = std::pair<QString, QString>; // client number, bill type

// Fixture with a small book: one region tree, one client and a few bills with round amounts, so
// that the totals expected in the tests can be worked out by hand. It owns the summary window;
// dialogs are answered by handlers queued in seam.modalHandlers before the action that raises
// them.
class DeliveryClientSum : public StatsBook {
protected:
    // The base set-up comes first because all the inserts below go through its database. Windows
    // are opened later by the tests, after rights, definitions and bills are in place.
    void SetUp() override
    {
        StatsBook::SetUp();
        // These captions are global and outlive a single test, so they are emptied before this
        // test's own definitions are seeded.
        gBillCaptions.clear();
        rights(QStringLiteral("0001100"), kProgram);
        // The delivery, client and order programs the drill-downs open.
        const char* programs[] = {"产品销售发货管理", "客户资料录入编辑", "产品销售订单管理"};
        // The loop fixes the ids that later tests use when they take a right away: under
        // COMPOSE_ID 1, program 1 is the deliveries, 2 the client card and 3 the orders.
        // Reordering the names above would make those updates hit the wrong program.
        for (int p = 0; p < 3; ++p) {
            formstest::catalogue(db(), QStringLiteral("产品销售管理"), QString::fromUtf8(programs[p]), 1, p + 1);
            // The order program gets the same marks as the summary, the other two one mark fewer.
            // The order test relies on this, as it expects printing to be allowed there after the
            // summary has lost it.
            formstest::rightsRow(db(), gCurrentUserId, 1, p + 1, p == 2 ? QStringLiteral("0001100") : QStringLiteral("0001000"));
        }
        definitions(true);
        // 001 and 002 hang under G001, and 001001 under 001. Selecting 001 must therefore also
        // take in bills stored with 001001.
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("002", "G001", "华北", 2);
        client("RK", "K001", "客户K", "001");
        // Client K: two deliveries and a return whose stored regions differ from the client's.
        bill("B1", "RK", "001", "销售发货", "未审核", 100, "2025-02-01");
        bill("B2", "RK", "001001", "销售发货", "已审核", 50, "2025-02-03");
        bill("B3", "RK", "002", "销售退货", "已审核", -30, "2025-02-02");
        // A bill whose client is gone counts nowhere.
        bill("B9", "R-GONE", "001", "销售发货", "已审核", 999, "2025-02-01");
        // B2 gets no detail line, yet its 50 is expected in the totals: the amounts of the summary
        // come from the bill's own row. The line of B3 is the single one the bill view has to
        // show.
        line("B1", 1, 100);
        line("B3", 1, -30);
    }
    // The window goes before the base tears the book down, as its queries work on that book. A
    // test that opened none, or has already deleted its window and reset w, leaves a null pointer
    // here, which delete accepts.
    void TearDown() override
    {
        delete w;
        StatsBook::TearDown();
    }

    // Replaces the three tables rather than adding to them, so it can be called again within a
    // test. Call it before open(), since the window takes its columns from these rows.
    void definitions(bool withTax)
    {
        for (const char* table : {"SYS_SELL_MASTER_FIELD_TABLE", "SYS_SELL_DETAIL_FIELD_TABLE", "SYS_CLIENT_FIELD_TABLE"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        qz::fielddefs::seedDefinitions(db(), QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE"), headerRows());
        qz::fielddefs::seedDefinitions(db(), QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE"), lineRows(withTax));
        qz::fielddefs::seedDefinitions(db(), QStringLiteral("SYS_CLIENT_FIELD_TABLE"), clientRows());
    }
    // Derives the other amounts from money: no discount, tax of a tenth, and a total of both. B1
    // with 100 gets tax 10 and total 110; B3 with -30 gets -3 and -33. The visible bill number is
    // the record id with S- in front, and client is the client's record id, not its number.
    void bill(const char* record, const char* client, const char* region, const char* type, const char* status, double money,
              const char* date, const char* order = "")
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                                 "BILL_DATE, CLIENT_RECORD_ID, ORDER_RECORD_ID, BILL_SELL_MONEY, BILL_SELL_KICKBACK_MONEY, "
                                 "BILL_SELL_SHOULD_MONEY, BILL_SELL_TAX_MONEY, BILL_SETAX_SHOULD_MONEY) "
                                 "VALUES (:R, :N, :T, :G, :S, :D, :C, :O, :M, 0, :M, :X, :Y)"),
                  {{"R", QString::fromLatin1(record)},
                   {"N", QStringLiteral("S-") + QString::fromLatin1(record)},
                   {"T", QString::fromUtf8(type)},
                   {"G", QString::fromLatin1(region)},
                   {"S", QString::fromUtf8(status)},
                   {"D", QString::fromLatin1(date)},
                   {"C", QString::fromLatin1(client)},
                   {"O", QString::fromLatin1(order)},
                   {"M", money},
                   {"X", money / 10},
                   {"Y", money + money / 10}});
    }
    // The price is fixed at 10, so the quantity is a tenth of the amount: -30 becomes -3 pieces at
    // 10. The one value :M fills all three money columns.
    void line(const char* record, int id, double money)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "ENDPRODUCT_UNIT, DETAIL_SELL_NUMBER, DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, "
                                 "DETAIL_STAX_SHOULD_MONEY) VALUES (:B, :D, 'P1', '产品一', '箱', :Q, 10, :M, :M, :M)"),
                  {{"B", QString::fromLatin1(record)}, {"D", id}, {"Q", money / 10}, {"M", money}});
    }

    // Opens the window: `find` answers its first find, `sort` the sort question.
    TSellClientSumForm* open(std::function<int(QDialog&)> find = allData(), std::function<int(QDialog&)> sort = sortBy(0))
    {
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        w = TQZForm::Create<TSellClientSumForm>();
        w->show();
        return w;
    }
    void press(int key) { pressIn(w, key); }
    // F10 asks for the condition and then for the sort order, so the two answers are queued in
    // that order. Choice 0 is 按单据数量排序, which puts the return with its one bill before the
    // deliveries with their two; tests that call last() to reach the deliveries depend on this.
    void find(std::function<int(QDialog&)> answer)
    {
        seam.modalHandlers.push_back(std::move(answer));
        seam.modalHandlers.push_back(sortBy(0));
        press(Qt::Key_F10);
    }
    // Reads by row number and leaves the current row alone, which the drill-downs depend on. The
    // map drops the display order, and two rows with the same client and bill type would collapse
    // into one, so a test that cares about the number of rows or their order must look at the
    // query itself.
    std::map<Key, Row> rows() const
    {
        std::map<Key, Row> out;
        // Before a find has run the query is not open and has no fields to look up, so the result
        // is simply empty.
        if (!w->Query->active())
            return out;
        TQZQuery& q = *w->Query;
        for (int r = 0; r < q.recordCount(); ++r) {
            auto at = [&](const char* f) { return q.valueAt(r, q.fieldByName(QString::fromLatin1(f))->index()); };
            out[{at("CLIENT_ID").toString(), at("BILL_TYPE").toString()}] = {at("SELL_BILL_NUMBER").toInt(),
                                                                            at("BILL_SELL_MONEY").toDouble()};
        }
        return out;
    }
    // Builds the expected map for client K alone. Since whole maps are compared, a row of another
    // client, such as one for the bill B9, fails the comparison as well.
    static std::map<Key, Row> ofK(std::initializer_list<std::tuple<const char*, int, double>> rows)
    {
        std::map<Key, Row> out;
        for (const auto& [type, n, money] : rows)
            out[{QStringLiteral("K001"), QString::fromUtf8(type)}] = {n, money};
        return out;
    }
    // Opens the client's bills of the current row and runs `inside` on them.
    void withClientBills(const std::function<void(TShowClientSellForm&)>& inside)
    {
        // Without this flag a list that never opened would pass unnoticed, because the
        // expectations inside would not run at all.
        bool opened = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& list = dynamic_cast<TShowClientSellForm&>(d);
            list.show();
            opened = true;
            EXPECT_FALSE(w->SpeedButton2->isEnabled());
            inside(list);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(w->SpeedButton2->isEnabled());
    }
    // The texts in row order, so a comparison checks the sorting as well as the content.
    static QStringList column(const TQZQuery& q, const char* field)
    {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, q.fieldByName(QString::fromLatin1(field))->index());
        return out;
    }

    TSellClientSumForm* w = nullptr;
};

TEST_F(DeliveryClientSum, EachClientAndBillTypeCountsAndSumsItsBillsUnderTheFind)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售发货单据统计报表窗口"));
    // B1 and B2 give 100 + 50 = 150 over two bills, while the return stays a row of its own with
    // its negative amount.
    EXPECT_EQ(rows(), ofK({{"销售发货", 2, 150}, {"销售退货", 1, -30}}));
    // The bills counted, as the print totals them; no row count before "合计".
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("SELL_BILL_NUMBER")), QStringLiteral("3"));
    EXPECT_EQ(w->DBGrid1->FooterKind(QStringLiteral("BILL_TYPE")), TQZFooterKind::None);
    // The return reduces the total: 150 - 30 = 120, and the tax follows with 10 + 5 - 3 = 12.
    EXPECT_EQ(w->DBGrid1->FooterValue(QStringLiteral("BILL_SELL_MONEY")), 120);
    EXPECT_EQ(w->DBGrid1->FooterValue(QStringLiteral("BILL_SELL_TAX_MONEY")), 12);

    find(findBy("状态", "等于", "已审核"));
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件："))) << w->QZ3DLabel1->text().toStdString();
    // The unapproved B1 drops out, leaving B2 with 50 and the approved return.
    EXPECT_EQ(rows(), ofK({{"销售发货", 1, 50}, {"销售退货", 1, -30}}));

    // A condition on an amount picks the bills before they are grouped.
    find(findBy("产品金额", "大于等于", "60"));
    // B1 with 100 passes and B2 with 50 does not, so the row shows one bill and 100. Testing the
    // group's sum of 150 would have kept both. B1 is unapproved, so its return also shows that a
    // new find replaces the earlier condition on the status.
    EXPECT_EQ(rows(), ofK({{"销售发货", 1, 100}}));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DeliveryClientSum, ANodeSelectsByTheRegionStoredOnTheBill)
{
    open();
    // The nodes are selected one after another in the same window. G001 has to stay last, because
    // the check after the loop selects it again and expects that to change nothing.
    const std::pair<const char*, std::map<Key, Row>> nodes[] = {
        {"001", ofK({{"销售发货", 2, 150}})},
        {"001001", ofK({{"销售发货", 1, 50}})},
        {"002", ofK({{"销售退货", 1, -30}})}, // client K itself lies in 001
        {"G001", ofK({{"销售发货", 2, 150}, {"销售退货", 1, -30}})},
    };
    for (const auto& [node, expected] : nodes) {
        selectNode(w->QZTreeView, node);
        EXPECT_EQ(rows(), expected) << node;
    }
    // The node already shown runs nothing.
    StatementCounter runs(QStringLiteral("GROUP BY B.CLIENT_ID"));
    selectNode(w->QZTreeView, "G001");
    EXPECT_EQ(runs.count, 0);
}

TEST_F(DeliveryClientSum, TheStandardRowsGiveTheColumnsSortChoicesPrintsAndFindFields)
{
    // Two passes with a window each: once with all five amounts, once with the tax row missing
    // from the definitions. The tax amount must then vanish from the columns, footers, sort
    // choices, prints and find fields alike.
    for (bool withTax : {true, false}) {
        SCOPED_TRACE(withTax ? "with the tax row" : "without the tax row");
        // Captions remembered from the first pass must not reach the second, whose definitions
        // differ.
        gClientCaptions.clear();
        definitions(withTax);
        QStringList money{"BILL_SELL_MONEY", "BILL_SELL_KICKBACK_MONEY", "BILL_SELL_SHOULD_MONEY", "BILL_SELL_TAX_MONEY",
                          "BILL_SETAX_SHOULD_MONEY"};
        QStringList captions{"产品金额", "优惠金额", "实售金额", "纳税金额", "应收金额"};
        if (!withTax) {
            // Index 3 is the tax amount in both lists, BILL_SELL_TAX_MONEY here and 纳税金额 in the
            // captions; the lists run in parallel and must be shortened together.
            money.removeAt(3);
            captions.removeAt(3);
        }
        QStringList sorts;
        // Choice -1 closes the sort question without an answer, and the choices it offered are
        // collected in sorts.
        open(allData(), sortBy(-1, &sorts));
        EXPECT_EQ(w->DBGrid1->ColumnFields(), QStringList({"BILL_TYPE", "CLIENT_ID", "CLIENT_NAME", "SELL_BILL_NUMBER"}) + money);
        QStringList shown;
        for (const QString& f : w->DBGrid1->ColumnFields())
            shown << w->Query->fieldByName(f)->displayLabel();
        EXPECT_EQ(shown, QStringList({"单据类别", "客户编号", "客户名称", "单据数量"}) + captions);
        EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("CLIENT_ID")), QStringLiteral("合计"));
        EXPECT_EQ(w->DBGrid1->FooterKind(QStringLiteral("SELL_BILL_NUMBER")), TQZFooterKind::Sum);
        for (const QString& f : money)
            EXPECT_EQ(w->DBGrid1->FooterKind(f), TQZFooterKind::Sum) << f.toStdString();
        // The bill count and the client number come first, then one choice per amount in column
        // order, and the client name last. Without the tax row there are seven choices instead of
        // eight.
        QStringList sortOffer{"按单据数量排序", "按客户编号排序"};
        for (const QString& c : captions)
            sortOffer << QStringLiteral("按") + c + QStringLiteral("排序");
        EXPECT_EQ(sorts, sortOffer << QStringLiteral("按客户名称排序"));
        EXPECT_EQ(w->SortSql, QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME")); // closed: the default order
        // Printing uses its own order: the client name, third in the grid, moves behind the
        // amounts.
        EXPECT_EQ(namesOf(w->PrintFields), QStringList({"BILL_TYPE", "CLIENT_ID", "SELL_BILL_NUMBER"}) + money + QStringList{"CLIENT_NAME"});
        for (const TPrintFields& p : w->PrintFields)
            EXPECT_EQ((std::tuple{p.DataSetAlias, p.Master, p.Detail}), (std::tuple{QStringLiteral("D"), false, true}));

        QStringList offered;
        find(findBy("客户编号", "等于", "K001", &offered));
        // The client fields and the amounts come directly after the bill date, ahead of the
        // remaining header rows. The bill count and the client name are columns of the grid but
        // are not offered for finding.
        EXPECT_EQ(offered, QStringList({"状态", "单据类别", "单据编号", "单据日期", "客户编号", "客户类别"}) + captions
                               + QStringList({"经办人员", "备注", "审核人员", "审核日期", "建档人员", "建档日期", "修改人员", "修改日期"}));
        EXPECT_EQ(rows().size(), 2u);
        delete w;
        // Reset so that the next pass starts without a window and TearDown does not delete this
        // one a second time.
        w = nullptr;
    }
}

TEST_F(DeliveryClientSum, DefinitionRowsOfCalculatedAmountsAndThePhoneAreSafeFindFields)
{
    // A copy of the standard rows with three more: a calculated amount, the client's phone and a
    // number column. The column builder is first called directly on them, without window or
    // database.
    FieldDefinitions header = headerRows();
    header.push_back({"NBILL_SELL_MONEY", "正数金额", "Float", "T", "0", "10", "6", ""});
    header.push_back({"CLIENT_PHONE", "联系电话", "String", "T", "60", "20", "7", ""});
    header.push_back({"BILL_NUMBER_FIELD1", "件数", "Float", "T", "0", "10", "8", ""});
    const qz::stats::StatColumns built = qz::stats::sellClientSumColumns(header, lineRows(), clientRows(), true);
    // A field that is missing is reported as a failure and answered with an empty entry, so the
    // expectations after it still run.
    auto entry = [&](const char* field) {
        for (const TFieldsData& f : built.fields)
            if (f.FieldName == QLatin1String(field))
                return f;
        ADD_FAILURE() << field;
        return TFieldsData{};
    };
    EXPECT_TRUE(entry("NBILL_SELL_MONEY").FindType.isEmpty()); // the bill table has no such column
    // The row says find type T, but a phone is looked up through its own condition: the builder
    // turns the type into BS and points the field at alias B.
    EXPECT_EQ((std::pair{entry("CLIENT_PHONE").FindType, entry("CLIENT_PHONE").TableAlias}), (std::pair{QStringLiteral("BS"), QStringLiteral("B")}));
    // A number column added by a definition row is summed in the footer but left out of the
    // prints.
    EXPECT_EQ(entry("BILL_NUMBER_FIELD1").Footer, QStringLiteral("@Sum"));
    EXPECT_FALSE(namesOf(built.prints).contains(QStringLiteral("BILL_NUMBER_FIELD1")));
    // In financial format the amounts are drawn in money cells.
    EXPECT_TRUE(entry("BILL_SELL_MONEY").MoneyCells);
    // The definition row asks for a display width of 10; with money cells the column gets 21.
    EXPECT_EQ(entry("BILL_SELL_MONEY").DisplayWidth, 21);
    // Without a bill date row the client columns and amounts follow the last row; no rows at all: the fixed three.
    const FieldDefinitions undated{{"BILL_ID", "单据编号", "String", "T", "20", "10", "1", ""}};
    EXPECT_EQ(namesOf(qz::stats::sellClientSumColumns(undated, lineRows(), clientRows(), false).prints),
              QStringList({"BILL_TYPE", "CLIENT_ID", "CLIENT_NAME", "BILL_SELL_MONEY", "BILL_SELL_KICKBACK_MONEY", "BILL_SELL_SHOULD_MONEY",
                           "BILL_SELL_TAX_MONEY", "BILL_SETAX_SHOULD_MONEY"}));
    EXPECT_EQ(namesOf(qz::stats::sellClientSumColumns({}, lineRows(), clientRows(), false).fields),
              QStringList({"STATUS", "BILL_TYPE", "SELL_BILL_NUMBER"}));

    // The phone is found through the phone condition on the client.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 5551234' WHERE CLIENT_RECORD_ID = 'RK'"));
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('CLIENT_PHONE', '联系电话', 'String', 'T', 60, 20, 7)"));
    // A second client without this phone number, so that the find has something to exclude: three
    // rows before it, client K's two after it.
    client("R2", "C002", "别家", "001");
    bill("B5", "R2", "001", "销售发货", "已审核", 7, "2025-02-01");
    open();
    EXPECT_EQ(rows().size(), 3u);
    // The condition carries no value of its own, because the number is entered in the phone
    // window. Three dialogs follow one another here, condition, phone and sort, which is why the
    // test queues them itself instead of using find().
    seam.modalHandlers.push_back(findBy("联系电话", "等于", nullptr));
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = dynamic_cast<TSelectPhoneForm&>(d);
        f.show();
        f.PhoneEdit->setText(QStringLiteral("5551234"));
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        // Passes on what the click on the button produced; had the window refused the number, the
        // find would not be told that it was accepted.
        return f.result();
    });
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(), ofK({{"销售发货", 2, 150}, {"销售退货", 1, -30}}));
}

TEST_F(DeliveryClientSum, TheClientsBillsOfTheRowShowSignedAmountsColoursAndStepOverTheSummary)
{
    // A second return that the find below excludes. If the list ignored the summary's find, this
    // bill would appear beside B3 when the test steps to the return row.
    bill("B4", "RK", "001", "销售退货", "未审核", -5, "2025-02-04");
    open();
    find(findBy("单据编号", "不等于", "S-B4"));
    ASSERT_EQ(rows().size(), 2u);
    w->Query->last(); // the deliveries: two bills, more than the return's one
    withClientBills([&](TShowClientSellForm& list) {
        EXPECT_EQ(list.objectName(), QStringLiteral("ShowClientSellForm"));
        EXPECT_EQ(list.windowTitle(), QStringLiteral("产品销售发货单据显示窗口"));
        EXPECT_EQ(list.size(), QSize(790, 450));
        EXPECT_EQ(list.QZ3DLabel1->text(), QStringLiteral("客户编号:K001  客户名称:客户K"));
        // The row's own bills: its client's deliveries under the summary's find, by date.
        EXPECT_EQ(column(*list.Query, "BILL_RECORD_ID"), (QStringList{"B1", "B2"}));
        EXPECT_EQ(column(*list.Query, "BILL_SELL_MONEY"), (QStringList{"100", "50"}));
        EXPECT_FALSE(list.DBGrid->ColumnShown(QStringLiteral("NBILL_SELL_MONEY")));
        EXPECT_EQ(list.DBGrid->FooterText(QStringLiteral("STATUS")), QStringLiteral("合计"));
        EXPECT_EQ(list.DBGrid->FooterText(QStringLiteral("BILL_TYPE")), QStringLiteral("2"));
        EXPECT_EQ(list.DBGrid->FooterValue(QStringLiteral("BILL_SELL_MONEY")), 150);
        EXPECT_EQ(list.DBGrid->ColumnFields().mid(0, 5), (QStringList{"STATUS", "BILL_ID", "BILL_TYPE", "BILL_DATE", "BILL_SELL_MONEY"}));
        // Rows by status and type, read through the list's cell colours.
        auto colours = [&list] {
            std::vector<QColor> out;
            for (int r = 0; r < list.Query->recordCount(); ++r) {
                TQZCellAttr c;
                c.row = r;
                c.brushColor = Qt::white;
                list.DBGrid->OnApplyCellAttr(nullptr, nullptr, c, QStyle::State_None);
                out.push_back(c.brushColor);
            }
            return out;
        };
        // B1 is unapproved and tinted, B2 is an approved delivery and stays white. The return
        // further down is approved too, yet has a colour of its own, so the bill type counts as
        // well as the status.
        EXPECT_EQ(colours(), (std::vector<QColor>{qz::toQColor(0xE6FFDD), QColor(Qt::white)})); // unapproved, approved
        // The view's header prints the positive amounts.
        for (const TPrintFields& p : list.ViewPrintFields) {
            if (p.FieldName.contains(QLatin1String("SELL_MONEY"))) {
                EXPECT_TRUE(p.FieldName.startsWith(QLatin1String("NBILL_"))) << p.FieldName.toStdString();
            }
        }
        EXPECT_EQ(namesOf(list.PrintFields).mid(0, 4), (QStringList{"STATUS", "BILL_TYPE", "CLIENT_ID", "CLIENT_NAME"}));

        // Past the last summary row: the same row again, and told.
        QTest::mouseClick(list.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        EXPECT_EQ(list.Query->recordCount(), 2);
        // Drops the message just checked, so that a later check does not find it again.
        seam.clear();
        // The first row is the return: its one bill, stored negative, shown positive in its copy.
        QTest::mouseClick(list.button1_first, Qt::LeftButton);
        // The list's step buttons move the current row of the summary behind it, counted from 0,
        // and the list then loads the bills of that row.
        EXPECT_EQ(w->Query->recNo(), 0);
        EXPECT_EQ(column(*list.Query, "BILL_RECORD_ID"), QStringList{"B3"});
        EXPECT_EQ(column(*list.Query, "BILL_SELL_MONEY"), QStringList{"-30"});
        EXPECT_EQ(column(*list.Query, "NBILL_SELL_MONEY"), QStringList{"30"});
        EXPECT_EQ(colours(), std::vector<QColor>{qz::toQColor(0xFFF0FF)});
    });
    // Under a node: the row's bills of that subtree only, by the region stored on the bill.
    selectNode(w->QZTreeView, "001001");
    ASSERT_EQ(rows(), ofK({{"销售发货", 1, 50}}));
    withClientBills([&](TShowClientSellForm& list) { EXPECT_EQ(column(*list.Query, "BILL_RECORD_ID"), QStringList{"B2"}); });
}

TEST_F(DeliveryClientSum, TheBillViewShowsTheCurrentBillAndStepsThroughTheList)
{
    open();
    // With the find on all data, B3 is the one bill stored under 002, so the summary and the list
    // behind it hold a single row each.
    selectNode(w->QZTreeView, "002"); // the return row of client K alone
    withClientBills([&](TShowClientSellForm& list) {
        ASSERT_EQ(list.Query->recordCount(), 1);
        EXPECT_TRUE(list.button_Ok->isVisible());
        EXPECT_EQ(list.button_Ok->text(), QStringLiteral("发货单产品明细资料"));
        list.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B3")});
        bool shown = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& view = dynamic_cast<TSelectSellEndproductDetailShowForm&>(d);
            view.show();
            shown = true;
            EXPECT_FALSE(list.button_Ok->isEnabled());
            // The view works on the list's own query, not on a copy: moving through the bills
            // there moves the list too.
            EXPECT_EQ(view.MasterQuery.data(), list.Query);
            // The region comes from the bill, 002, although client K lies in 001.
            EXPECT_EQ(view.ClientRegionId, QStringLiteral("002"));
            EXPECT_TRUE(view.Rights.Print);
            EXPECT_EQ(view.editor(QStringLiteral("QZDBEdit_BILL_ID"))->text(), QStringLiteral("S-B3"));
            EXPECT_EQ(view.Label240->text(), QStringLiteral("销售退货单"));
            EXPECT_EQ(view.Query->recordCount(), 1);
            return int(QDialog::Rejected);
        });
        // F3 does the work of the button button_Ok, which is disabled while the view is open.
        pressIn(&list, Qt::Key_F3);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(list.button_Ok->isEnabled());
        EXPECT_GT(count("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 0); // seeded for the view's product card

        // Without the delivery program's browse right the view stays shut.
        db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 1"));
        // The number of dialogs raised so far. If it is unchanged after the key press, no view was
        // opened.
        const size_t before = seam.modalTitles.size();
        pressIn(&list, Qt::Key_F3);
        EXPECT_EQ(seam.modalTitles.size(), before);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售发货管理\"中的权限")});
        seam.clear();

        // A list emptied meanwhile by another desk opens nothing.
        db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '是' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 1"));
        db().exec(QStringLiteral("DELETE FROM QZ_SELL_MASTER_TABLE WHERE CLIENT_RECORD_ID = 'RK'"));
        // Stepping to the first row loads the list anew. The summary still holds the rows it read
        // earlier, so there is a row to step to although its bills are gone.
        QTest::mouseClick(list.button1_first, Qt::LeftButton);
        ASSERT_EQ(list.Query->recordCount(), 0);
        pressIn(&list, Qt::Key_F3);
        EXPECT_EQ(seam.modalTitles.size(), before);
        EXPECT_TRUE(seam.messages.empty());
    });
}

TEST_F(DeliveryClientSum, TheOrderViewOpensWithTheOrderProgramsPrintRight)
{
    // The order's visible number is its record id with a D in front, which the view is checked for
    // below as DO1.
    order("O1", "RK", "001", "已审核", 90, 0);
    db().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET ORDER_RECORD_ID = 'O1' WHERE BILL_RECORD_ID = 'B2'"));
    // COMPOSE_ID 9 is the entry of the summary's own program. It has to change before open(), as
    // the list's print button is expected to be disabled from the start.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否' WHERE COMPOSE_ID = 9")); // the summary may not print
    open();
    w->Query->last(); // the deliveries' row
    withClientBills([&](TShowClientSellForm& list) {
        EXPECT_EQ(list.Button_Order->text(), QStringLiteral("相关产品销售订单"));
        EXPECT_FALSE(list.Button_Print->isEnabled());
        // B1 is dated earlier, stands first in the list and has no order, so the bill with the
        // order must be made current before the button is pressed.
        list.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B2")});
        bool shown = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& view = dynamic_cast<TShowOrderEndproductDetailForm&>(d);
            view.show();
            shown = true;
            EXPECT_FALSE(list.Button_Order->isEnabled());
            EXPECT_EQ(view.QyNMaster->fieldByName(QStringLiteral("ORDER_ID"))->asString(), QStringLiteral("DO1"));
            EXPECT_TRUE(view.Rights.Print); // the order program's
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list.Button_Order, Qt::LeftButton);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(list.Button_Order->isEnabled());
        // Without the order program's browse right it stays shut.
        db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 3"));
        const size_t before = seam.modalTitles.size();
        QTest::mouseClick(list.Button_Order, Qt::LeftButton);
        EXPECT_EQ(seam.modalTitles.size(), before);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售订单管理\"中的权限")});
    });
}

TEST_F(DeliveryClientSum, ClientCardOfTheRowBehindTheClientProgramsRight)
{
    open();
    QString shown;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowClientForm&>(d);
        card.show();
        // Kept outside the dialog, so it stays empty and fails the check below if no card opened.
        // The card must be given the client's record id, RK, not the number K001 that the row
        // displays.
        shown = card.ClientRecordId;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("RK"));
    EXPECT_TRUE(seam.messages.empty());
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 2"));
    const size_t before = seam.modalTitles.size();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), before);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"客户资料录入编辑\"中的权限")});
}

TEST_F(DeliveryClientSum, BothWindowsPrintAndExportWithTheirFooters)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open();
    // The check is given the form name, the template's title, the Excel file name and texts the
    // output has to contain. The -30 among them shows that the return is printed with its sign.
    print.check(seam, w->button_print,
                {QStringLiteral("SellClientSumForm"), QStringLiteral("设置产品销售发货单据统计报表(报表模版)"), QString(), QString(),
                 QStringLiteral("产品销售发货单据统计报表.xlsx"), true, {QStringLiteral("客户K"), QStringLiteral("-30")}, 0});
    // Has to be an ASSERT, because the next line takes the first file of the list.
    ASSERT_EQ(print.opened.files.size(), 1);
    auto cells = printingtest::readSheet(print.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 10),
              QStringLiteral("序号|单据类别|客户编号|单据数量|产品金额|优惠金额|实售金额|纳税金额|应收金额|客户名称"));
    // The return comes first because the rows are sorted by bill count. Its amounts are -30, no
    // discount, again -30, then tax -3 and total -33.
    EXPECT_EQ(printingtest::rowText(cells, 2, 10), QStringLiteral("1|销售退货|K001|1|-30|0|-30|-3|-33|客户K"));
    // The totals row, captioned as the footer is: the amounts, not the bills counted.
    EXPECT_EQ(printingtest::rowText(cells, 4, 10).toStdString(), "||合计||120|0|120|12|132|");
    // The files and the recorded output of the first window are dropped, so that the check of the
    // second one cannot be met by them.
    print.opened.files.clear();
    print.seen.reset();

    w->Query->last(); // the deliveries' row: two bills
    withClientBills([&](TShowClientSellForm& list) {
        print.check(seam, list.Button_Print,
                    {QStringLiteral("ShowClientSellForm"), QStringLiteral("设置产品销售发货单(报表模版)"), QString(), QString(),
                     QStringLiteral("产品销售发货单.xlsx"), true, {QStringLiteral("S-B1")}, 0});
        ASSERT_EQ(print.opened.files.size(), 1);
        cells = printingtest::readSheet(print.opened.files[0]);
        EXPECT_EQ(printingtest::rowText(cells, 1, 5), QStringLiteral("序号|状态|单据类别|客户编号|客户名称"));
        // Two bills lie between the heading and the totals, so these are in row 4 again, with
        // their caption under the status this time.
        EXPECT_EQ(printingtest::rowText(cells, 4, 11).section(QLatin1Char('|'), 0, 4), QStringLiteral("|合计|||"));
    });
}

TEST_F(DeliveryClientSum, FitsTheScreenAndWorksFromTheKeyboard)
{
    // Simulates a small screen, 1024 wide and 768 - 90 = 678 high inside the main window. These
    // are globals and have to be set before the window is opened.
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    open();
    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    // The button may sit in a nested panel, so its corner is first converted to coordinates of the
    // window; a button that is partly cut off fails too.
    for (QWidget* b : {static_cast<QWidget*>(w->SpeedButton1), static_cast<QWidget*>(w->SpeedButton2)})
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
    // The keys go to a summary with two rows and must pass without a message.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
        press(key);
    EXPECT_TRUE(seam.messages.empty());
    // Pictures are saved if this variable names a folder; without it the test writes none.
    const QString screenshot = qEnvironmentVariable("QZ_WINDOW_SCREENSHOTS");
    if (!screenshot.isEmpty())
        w->grab().save(screenshot + QStringLiteral("/SellClientSumForm.png"));
    withClientBills([&](TShowClientSellForm& list) {
        for (QPushButton* b : list.findChildren<QPushButton*>()) {
            // Hidden buttons may lie anywhere, so those that would show with the list are the ones
            // measured.
            if (b->isVisibleTo(&list)) {
                EXPECT_TRUE(list.rect().contains(QRect(b->mapTo(&list, QPoint(0, 0)), b->size()))) << b->text().toStdString();
            }
        }
        if (!screenshot.isEmpty())
            list.grab().save(screenshot + QStringLiteral("/ShowClientSellForm.png"));
        // F12 closes.
        pressIn(&list, Qt::Key_F12);
        EXPECT_FALSE(list.isVisible());
    });
    // Back to 0, or the screen size would carry over into tests that run later in the same
    // process.
    gMainClientWidth = gMainClientHeight = 0;
}

// Does not use the fixture: the book comes from MenuEntry and has none of the regions, clients and
// definition rows set up above, so the window must manage on what it writes itself.
TEST(DeliveryClientSumMenu, TheMenuEntryOpensItAfterTheBrowseRightOnAFreshBook)
{
    MenuEntry menu;
    auto* w = menu.open<TSellClientSumForm>("N62", kProgram, "TSellClientSumForm");
    ASSERT_TRUE(w); // the first find is closed
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // Closing the first find leaves the window open without data: the query has not been run,
    // which is the case rows() guards against.
    EXPECT_FALSE(w->Query->active());
    // The owners' rows, written at creation.
    EXPECT_GT(menu.rows("SYS_SELL_MASTER_FIELD_TABLE"), 0);
    EXPECT_GT(menu.rows("SYS_SELL_DETAIL_FIELD_TABLE"), 0);
    // The count matches the ten rows of clientRows(), so a row added to the standard client
    // definitions has to be added in both places.
    EXPECT_EQ(menu.rows("SYS_CLIENT_FIELD_TABLE"), 10);
    w->close();
}

TEST_F(DeliveryClientSum, TheClientsBillsSeedTheReceiptDefinitionsFromTheirOwner)
{
    // The fixture fills three definition tables but not this one, so rows found at the end can be
    // put down to opening the windows.
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE"), 0);
    open();
    // Opening the list is enough; nothing has to be done in it.
    withClientBills([](TShowClientSellForm&) {});
    EXPECT_GT(count("SELECT count(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE"), 0);
}

} // namespace
