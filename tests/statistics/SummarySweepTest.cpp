// Every summary window of the order, delivery, receipt and gift statistics
// over one generated book (returns, orders and bills of a client removed
// since, gifts without a name, clients without a number, equal sums): at the
// root and two deeper nodes of its tree, each view's rows come in one full
// order (the chosen sort, then the grouping keys, nulls first), and every
// row's drill-down, opened through the window's own button and stepped by
// its own steps, counts and sums exactly what the row says.
#include "../printing/ChooserScripts.h"
#include "DeliveryFieldDefaults.h"
#include "DrillDownCheck.h"
#include "OrderFieldDefaults.h"
#include "FindScripts.h"
#include "QZRightsCatalogue.h"
#include "QZText.h"
#include "StatsBook.h"
#include "TCardGiftQueryForm.h"
#include "TQZTreeView.h"
#include "TSelectClientGiftShowForm.h"
#include "TSellClientRegionSumForm.h"
#include "TSellClientSumForm.h"
#include "TSellEndproductTypeSumForm.h"
#include "TSellOrderClientSumForm.h"
#include "TSellClientRegionQueryForm.h"
#include "TSellEndproductTypeQueryForm.h"
#include "TSellOrderLineQueryForm.h"
#include "TSellOrderProductSumForm.h"
#include "TSellPayMoneySumForm.h"
#include "TShowClientSellForm.h"
#include "TShowClientSellMoneyForm.h"
#include "TShowClientSellOrderForm.h"
#include "TShowEmployeeSellOrderForm.h"
#include "TShowSumClientSellEndproductForm.h"
#include "TShowSumClientSellOrderEndproductForm.h"
#include "TSumClientOrderEmployeeForm.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace statstest;

// A column of a view's full order, and whether it descends.
struct OrderItem {
    const char* field;
    bool descending = false;
};
using FullOrder = std::vector<OrderItem>;

// -1, 0, 1 as `a` sorts before, with or after `b` in `field`: nulls first,
// numbers by value, text of the GB order by its GB bytes, other text by code point.
int compareValues(const qz::Field& field, const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    if (field.kind() != qz::FieldKind::String) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
    const int c = qz::Database::declaredGbColumn(field.fieldName())
                      ? qz::gbCompareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()))
                      : x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Each row of `rows` stands strictly after the one before it in `order`.
void ExpectFullyOrdered(const qz::DataSet& rows, const FullOrder& order, const std::string& where)
{
    for (int r = 1; r < rows.recordCount(); ++r) {
        int c = 0;
        for (const OrderItem& item : order) {
            const qz::Field* f = rows.fieldByName(QString::fromLatin1(item.field));
            c = compareValues(*f, rows.valueAt(r - 1, f->index()), rows.valueAt(r, f->index()));
            if (item.descending)
                c = -c;
            if (c != 0)
                break;
        }
        EXPECT_LT(c, 0) << where << ": rows " << r - 1 << " and " << r << " out of order";
    }
}

// The per-type rows: the node's own type `first` where the window lists it
// (the type tree's windows), then the types of the subtrees that follow, each
// step ascending by code (siblings stand in the order of their codes here).
void ExpectTypesInStepOrder(const qz::DataSet& rows, const QString& first, const std::string& where)
{
    QStringList ids;
    for (int r = 0; r < rows.recordCount(); ++r)
        ids << rows.textAt(r, rows.fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->index());
    QStringList expected = ids;
    std::sort(expected.begin(), expected.end(), [&first](const QString& a, const QString& b) {
        return a == first ? b != first : b == first ? false : a < b;
    });
    EXPECT_EQ(ids, expected) << where;
}

// The letters of a worksheet's column `n` (1 is "A", 27 "AA").
QString columnLetters(int n)
{
    QString letters;
    for (; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

class SummarySweep : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        gProductCaptions.clear();
        gBillCaptions.clear();
        // Every program with every right: the drill-downs check theirs.
        WriteRightsCatalogue(db());
        db().exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, DElETE_RIGHT, "
                                 "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT :U, COMPOSE_ID, PROGRAM_ID, "
                                 "'是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE"),
                  {{"U", gCurrentUserId}});
        // The delivery line definitions with the amounts the summaries show.
        qz::SeedBillDefinitions(db());
        db().exec(QStringLiteral("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                                 "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('NDETAIL_SELL_MONEY', '产品金额', 'Float', "
                                 "'T', 0, 10, 8), ('NDETAIL_SELL_TAX_SHOULD_MONEY', '应收金额', 'Float', 'T', 0, 10, 13)"));
        generate();
    }
    void TearDown() override
    {
        w.reset();
        StatsBook::TearDown();
    }

        // The current user's browse right of `program` taken away, or given back.
    void browse(const char* program, bool allowed)
    {
        db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = :B WHERE EXISTS (SELECT 1 FROM SYS_PROGRAM_TABLE P "
                                 "WHERE P.PROGRAM_NAME = :P AND P.COMPOSE_ID = SYS_RIGHT_TABLE.COMPOSE_ID "
                                 "AND P.PROGRAM_ID = SYS_RIGHT_TABLE.PROGRAM_ID)"),
                  {{"B", allowed ? QStringLiteral("是") : QStringLiteral("否")}, {"P", QString::fromUtf8(program)}});
    }

    // The same numbers on every run and database.
    int next(int n)
    {
        seed_ = (seed_ * 1103515245u + 12345u) & 0x7fffffffu;
        return int((seed_ >> 8) % unsigned(n));
    }

    void generate()
    {
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("001001001", "001001", "福田", 1);
        region("001002", "001", "广州", 2);
        region("002", "G001", "华北", 2);
        region("002001", "002", "北京", 1);
        type("001", "G001", "电器", 1);
        type("001001", "001", "冰箱", 1);
        type("001001001", "001001", "小冰箱", 1);
        type("001002", "001", "空调", 2);
        type("002", "G001", "食品", 2);
        type("002001", "002", "饼干", 1);
        client("R1", "C001", "华南贸易", "001001001");
        client("R2", "C002", "O'Neil 商行", "001002");
        client("R3", "C003", "北京百货", "002001");
        client("R4", "", "无号客户", "001001");
        client("R5", "C005", "张记", "001");
        client("R6", "C006", "张记", "002"); // two clients of one name
        client("R7", "C007", "李四", "001001");
        client("R8", "C008", "已删客户", "001"); // removed below, after its orders, bills, receipts and gifts
        db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_ID = NULL WHERE CLIENT_RECORD_ID = 'R4'"));

        const QStringList clients{"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"};
        const QStringList regions{"001", "001001", "001001001", "001002", "002", "002001", ""};
        const QStringList types{"001", "001001", "001001001", "001002", "002", "002001", "G001"};
        const char* products[][3] = {{"P01", "电视机", "台"}, {"P02", "冰箱A", "台"}, {"P03", "饼干", "盒"},
                                     {nullptr, "杂项", "个"}, {"", "空号", "个"}};
        const char* statuses[] = {"未审核", "已审核", "已发货"};
        const char* dates[] = {"2025-01-05", "2025-01-05", "2025-02-10", "2025-03-01"};
        const char* employees[][2] = {{"E1", "王五"}, {"E2", "李四"}, {"E2", "李老四"}, {"E3", "O'Brien"}};
        qz::Transaction tx(db());
        for (int o = 0; o < 36; ++o) {
            const QString record = QStringLiteral("O%1").arg(o, 2, 10, QLatin1Char('0'));
            double money = 0, taxed = 0;
            const int lines = 1 + next(3);
            for (int l = 1; l <= lines; ++l) {
                const auto& p = products[next(5)];
                const double quantity = 1 + next(5), price = 2.5 + next(40) * 0.75, cost = 1 + next(20) * 0.5;
                // Stored in the money decimals, as every saved line is.
                const double lineMoney = quantity * price, lineTaxed = std::round(lineMoney * 113) / 100;
                money += lineMoney;
                taxed += lineTaxed;
                db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                         "ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, "
                                         "DETAIL_ORDER_COST_PRICE, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_ORDER_SHOULD_MONEY, "
                                         "DETAIL_OTAX_SHOULD_MONEY) VALUES (:O, :D, :T, :P, :N, 'S', :U, :Q, :C, :PR, :M, :M, :X)"),
                          {{"O", record}, {"D", l}, {"T", types.at(next(types.size()))},
                           {"P", p[0] ? QVariant(QString::fromUtf8(p[0])) : QVariant()}, {"N", QString::fromUtf8(p[1])},
                           {"U", QString::fromUtf8(p[2])}, {"Q", quantity}, {"C", cost}, {"PR", price}, {"M", lineMoney},
                           {"X", lineTaxed}});
            }
            const QString client = clients.at(o % clients.size());
            const double paid = next(3) == 0 ? taxed : next(2) * 10.0;
            db().exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, CLIENT_REGION_ID, "
                                     "STATUS, ORDER_DATE, BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_OTAX_SHOULD_MONEY, "
                                     "BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY, BILL_ORDER_ADVANCE_MONEY) "
                                     "VALUES (:R, :N, :C, :G, :S, :D, :M, 0, :T, :P, :W, 0)"),
                      {{"R", record}, {"N", QStringLiteral("D") + record}, {"C", client}, {"G", regions.at(next(regions.size()))},
                       {"S", QString::fromUtf8(statuses[next(3)])}, {"D", QString::fromLatin1(dates[next(4)])}, {"M", money},
                       {"T", taxed}, {"P", paid}, {"W", taxed - paid}});
            for (int e = next(3), first = next(4); e > 0; --e) {
                const auto& who = employees[(first + 2 * e) % 4]; // two of one order have two numbers
                db().exec(QStringLiteral("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, COMPANY_ID, STATUS, EMPLOYEE_ID, "
                                         "EMPLOYEE_NAME, ORDER_MONEY, ORDER_COMMISSION_RATE, ORDER_COMMISSION_MONEY) "
                                         "VALUES (:O, 'G001', '已审核', :I, :N, :M, 5, :C)"),
                          {{"O", record}, {"I", QString::fromLatin1(who[0])}, {"N", QString::fromUtf8(who[1])}, {"M", money},
                           {"C", (next(4) + 1) * 2.5}});
            }
        }
        for (int b = 0; b < 30; ++b) {
            const QString record = QStringLiteral("B%1").arg(b, 2, 10, QLatin1Char('0'));
            const bool ret = next(3) == 0;
            const double sign = ret ? -1 : 1;
            double money = 0;
            for (int l = 1, lines = 1 + next(2); l <= lines; ++l) {
                const auto& p = products[next(5)];
                const double quantity = sign * (1 + next(4)), lineMoney = quantity * (3 + next(10));
                money += lineMoney;
                db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                         "ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_SELL_NUMBER, "
                                         "DETAIL_SELL_COST_PRICE, DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, "
                                         "DETAIL_STAX_SHOULD_MONEY) VALUES (:B, :D, :T, :P, :N, 'S', :U, :Q, 1, 3, :M, :M, :M)"),
                          {{"B", record}, {"D", b * 10 + l}, {"T", types.at(next(types.size()))},
                           {"P", p[0] ? QVariant(QString::fromUtf8(p[0])) : QVariant()}, {"N", QString::fromUtf8(p[1])},
                           {"U", QString::fromUtf8(p[2])}, {"Q", quantity}, {"M", lineMoney}});
            }
            db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                                     "BILL_DATE, CLIENT_RECORD_ID, BILL_SELL_MONEY, BILL_SELL_KICKBACK_MONEY, "
                                     "BILL_SELL_SHOULD_MONEY, BILL_SELL_TAX_MONEY, BILL_SETAX_SHOULD_MONEY) "
                                     "VALUES (:R, :N, :T, :G, :S, :D, :C, :M, 0, :M, 0, :M)"),
                      {{"R", record}, {"N", QStringLiteral("S") + record},
                       {"T", ret ? QStringLiteral("销售退货") : QStringLiteral("销售发货")}, {"G", regions.at(next(regions.size()))},
                       {"S", QString::fromUtf8(statuses[next(2)])}, {"D", QString::fromLatin1(dates[next(4)])},
                       {"C", clients.at(next(clients.size()))}, {"M", money}});
        }
        // Receipts of a few amounts, so that clients' sums fall equal.
        const double amounts[] = {100, 50.5, 16.61, -20};
        for (int p = 0; p < 28; ++p)
            db().exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, CLIENT_RECORD_ID, "
                                     "CLIENT_REGION_ID, STATUS, SELL_PAY_DATE, SELL_PAY_MONEY, SELL_PAY_NUMBER_FIELD1) "
                                     "VALUES (:R, :I, :C, :G, :S, :D, :M, :N)"),
                      {{"R", QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'))}, {"I", QStringLiteral("SP%1").arg(p)},
                       {"C", clients.at(next(clients.size()))}, {"G", regions.at(next(regions.size()))},
                       {"S", QString::fromUtf8(statuses[next(2)])}, {"D", QString::fromLatin1(dates[next(4)])},
                       {"M", amounts[next(4)]}, {"N", next(3)}});
        const char* gifts[] = {"茶杯", "O'Neil", nullptr, "雨伞"};
        for (int g = 0; g < 26; ++g) {
            const char* name = gifts[next(4)];
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME, GIFT_NUMBER, "
                                     "GIFT_MONEY, GIFT_INTEGRAL, STATUS) VALUES (:I, :C, :D, :N, :Q, :M, :P, :S)"),
                      {{"I", QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0'))}, {"C", clients.at(next(clients.size()))},
                       {"D", QString::fromLatin1(dates[next(4)])}, {"N", name ? QVariant(QString::fromUtf8(name)) : QVariant()},
                       {"Q", 1 + next(3)}, {"M", 5.5 * (1 + next(4))}, {"P", next(5)},
                       {"S", next(2) ? QStringLiteral("已赠送") : QStringLiteral("未赠送")}});
        }
        db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R8'"));
        tx.commit();
    }

    // Creates and shows a window after "全部数据"; every sort question is closed, so each view takes its default order.
    template <class Window> Window* open()
    {
        seam.modalHandlers.push_back(allData());
        auto* window = TQZForm::Create<Window>();
        w.reset(window);
        window->show();
        return window;
    }

    // At the root and two nodes below it: the view's order, then its rows
    // against the drill-down that `button` opens, checked by `check` as it is
    // shown: from the first row on by the list's own steps, or (`eachRow`, a
    // list without steps) opened again for every row.
    void sweep(TQZTreeView* tree, const std::function<qz::DataSet*()>& rows, const std::function<void(const std::string&)>& order,
               QAbstractButton* button, const std::function<int(QDialog&)>& check, bool eachRow = false)
    {
        int rowsSeen = 0;
        for (const char* node : {"G001", "001", "001001"}) {
            const std::string at = std::string("at ") + node;
            SCOPED_TRACE(at);
            selectNode(tree, node);
            qz::DataSet* shown = rows();
            ASSERT_TRUE(shown && shown->active());
            order(at);
            int checked = 0;
            const int opens = shown->isEmpty() ? 0 : eachRow ? shown->recordCount() : 1;
            for (int r = 0; r < opens; ++r) {
                shown->setRecNo(r);
                seam.modalHandlers.push_back([&](QDialog& d) {
                    checked += check(d);
                    return int(QDialog::Rejected);
                });
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_TRUE(seam.modalHandlers.empty());
            }
            EXPECT_EQ(checked, shown->recordCount());
            EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
            seam.modalHandlers.clear();
            seam.clear();
            rowsSeen += checked;
        }
        EXPECT_GT(rowsSeen, 0);
    }
    // The check of a drill-down on the kit's drill-down base, stepped by its steps.
    template <class List> static std::function<int(QDialog&)> stepped(const DrillDownAgreement& agreement)
    {
        return [agreement](QDialog& d) {
            auto& list = dynamic_cast<List&>(d);
            list.show();
            return ExpectDrillDownsAgree(list.Drill, *list.Query, *list.DBGrid, agreement);
        };
    }

    // Both views of a window over lines: per type (the per-type rows in step
    // order, the type tree's window listing the node's own type first), then
    // per product in its default order; `List` the lines behind a row.
    template <class List, class Window>
    void sweepTypesAndProducts(Window* s, bool byType, const FullOrder& products, const DrillDownAgreement& lines)
    {
        sweep(
            s->QZTreeView, [s] { return s->QyTypeSum; },
            [s, byType](const std::string& at) { ExpectTypesInStepOrder(*s->QyTypeSum, byType ? s->TreeList.NodeId : QString(), at); },
            s->SpeedButton4, stepped<List>(lines));
        QTest::mouseClick(s->RadioButton4, Qt::LeftButton);
        sweep(
            s->QZTreeView, [s] { return s->Query; }, [s, products](const std::string& at) { ExpectFullyOrdered(*s->Query, products, at); },
            s->SpeedButton4, stepped<List>(lines));
    }

    // Hands `press` a button of a window as it is shown.
    using Press = std::function<void(QAbstractButton*)>;
    using Reach = std::function<void(const Press&)>;
    template <class W> using ButtonOf = std::function<QAbstractButton*(W&)>;
    static void onClientRow(TQZQuery& rows)
    {
        if (rows.findField(QStringLiteral("CLIENT_RECORD_ID")))
            rows.locate(QStringLiteral("CLIENT_RECORD_ID"), {QStringLiteral("R1")});
    }
    // A window opened after "全部数据", on a row of client R1 where it has one.
    template <class W> Reach in(ButtonOf<W> button, std::function<void(QWidget&)> prepare = {})
    {
        return [this, button, prepare](const Press& press) {
            W* window = open<W>();
            if (prepare)
                prepare(*window);
            onClientRow(*window->Query);
            press(button(*window));
        };
    }
    // A drill-down window opened by its summary's button on client R1's row.
    template <class S, class L> Reach drilled(ButtonOf<L> button)
    {
        return [this, button](const Press& press) {
            S* summary = open<S>();
            onClientRow(*summary->Query);
            bool shown = false;
            seam.modalHandlers.push_back([&](QDialog& d) {
                auto& list = dynamic_cast<L&>(d);
                list.show();
                shown = true;
                press(button(list));
                list.hide();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(summary->SpeedButton2, Qt::LeftButton);
            EXPECT_TRUE(shown) << "the drill-down did not open";
        };
    }
    static void perProduct(QWidget& w)
    {
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("RadioButton4")), Qt::LeftButton);
    }

    std::unique_ptr<TQZForm> w;

private:
    quint32 seed_ = 87;
};

TEST_F(SummarySweep, OrderSummaryPerClient)
{
    auto* s = open<TSellOrderClientSumForm>();
    sweep(s->QZTreeView, [s] { return s->Query; },
          [s](const std::string& at) { ExpectFullyOrdered(*s->Query, {{"CLIENT_ID"}, {"CLIENT_NAME"}, {"CLIENT_RECORD_ID"}}, at); },
          s->SpeedButton2,
          stepped<TShowClientSellOrderForm>({QStringLiteral("ORDER_BILL_NUMBER"),
                                             {{QStringLiteral("BILL_ORDER_MONEY"), QStringLiteral("BILL_ORDER_MONEY")},
                                              {QStringLiteral("BILL_OTAX_SHOULD_MONEY"), QStringLiteral("BILL_OTAX_SHOULD_MONEY")},
                                              {QStringLiteral("BILL_ORDER_OWE_MONEY"), QStringLiteral("BILL_ORDER_OWE_MONEY")}}}));
}

// Both windows, per type and per product: a line of an order whose client is gone is counted and listed alike.
TEST_F(SummarySweep, OrderSummariesPerTypeAndPerProduct)
{
    const DrillDownAgreement lines{QString(),
                                   {{QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("DETAIL_ORDER_NUMBER")},
                                    {QStringLiteral("DETAIL_ORDER_MONEY"), QStringLiteral("DETAIL_ORDER_MONEY")},
                                    {QStringLiteral("ORDER_COST_MONEY"), QStringLiteral("ORDER_COST_MONEY")},
                                    {QStringLiteral("ORDER_GAIN_MONEY"), QStringLiteral("ORDER_GAIN_MONEY")}}};
    for (const bool byType : {false, true}) {
        SCOPED_TRACE(byType ? "by type" : "by region");
        TSellOrderProductSumForm* s = byType ? static_cast<TSellOrderProductSumForm*>(open<TSellOrderEndproductTypeSumForm>())
                                             : open<TSellOrderClientRegionSumForm>();
        sweepTypesAndProducts<TShowSumClientSellOrderEndproductForm>(
            s, byType, {{"ENDPRODUCT_ID"}, {"ENDPRODUCT_NAME"}, {"DETAIL_ORDER_NUMBER"}, {"DETAIL_ORDER_MONEY"}, {"ENDPRODUCT_UNIT"}}, lines);
    }
}

TEST_F(SummarySweep, CommissionSummary)
{
    auto* s = open<TSumClientOrderEmployeeForm>();
    sweep(s->QZTreeView, [s] { return s->Query; },
          [s](const std::string& at) { ExpectFullyOrdered(*s->Query, {{"EMPLOYEE_ID"}, {"EMPLOYEE_NAME"}}, at); }, s->SpeedButton2,
          stepped<TShowEmployeeSellOrderForm>(
              {QStringLiteral("ORDER_EMPLOYEE_NUMBER"), {{QStringLiteral("ORDER_COMMISSION_MONEY"), QStringLiteral("ORDER_COMMISSION_MONEY")}}}));
}

TEST_F(SummarySweep, DeliverySummariesPerTypeAndPerProduct)
{
    const DrillDownAgreement lines{QString(),
                                   {{QStringLiteral("NDETAIL_SELL_NUMBER"), QStringLiteral("NDETAIL_SELL_NUMBER")},
                                    {QStringLiteral("NDETAIL_SELL_MONEY"), QStringLiteral("NDETAIL_SELL_MONEY")}}};
    for (const bool byType : {false, true}) {
        SCOPED_TRACE(byType ? "by type" : "by region");
        TSellDeliverySumForm* s = byType ? static_cast<TSellDeliverySumForm*>(open<TSellEndproductTypeSumForm>())
                                         : open<TSellClientRegionSumForm>();
        sweepTypesAndProducts<TShowSumClientSellEndproductForm>(
            s, byType, {{"ENDPRODUCT_ID"}, {"ENDPRODUCT_NAME"}, {"DETAIL_SELL_NUMBER"}, {"DETAIL_SELL_MONEY"}, {"ENDPRODUCT_UNIT"}}, lines);
    }
}

// A row is one client and one bill type: its bills are that type's under the region and find.
TEST_F(SummarySweep, DeliverySummaryPerClient)
{
    auto* s = open<TSellClientSumForm>();
    sweep(s->QZTreeView, [s] { return s->Query; },
          [s](const std::string& at) {
              ExpectFullyOrdered(*s->Query, {{"CLIENT_ID"}, {"CLIENT_NAME"}, {"BILL_TYPE"}, {"CLIENT_RECORD_ID"}}, at);
          },
          s->SpeedButton2,
          stepped<TShowClientSellForm>({QStringLiteral("SELL_BILL_NUMBER"),
                                        {{QStringLiteral("BILL_SELL_MONEY"), QStringLiteral("BILL_SELL_MONEY")},
                                         {QStringLiteral("BILL_SETAX_SHOULD_MONEY"), QStringLiteral("BILL_SETAX_SHOULD_MONEY")}}}));
}

// The receipts of a row are those of its client under the region and find it was summed under.
TEST_F(SummarySweep, ReceiptSummaryPerClient)
{
    auto* s = open<TSellPayMoneySumForm>();
    const DrillDownAgreement receipts{QString(), {{QStringLiteral("SELL_PAY_MONEY"), QStringLiteral("SELL_PAY_MONEY")}}};
    sweep(s->QZTreeView, [s] { return s->Query; },
          [s](const std::string& at) {
              ExpectFullyOrdered(*s->Query, {{"SELL_PAY_MONEY"}, {"CLIENT_ID"}, {"CLIENT_NAME"}, {"CLIENT_RECORD_ID"}}, at);
          },
          s->SpeedButton2, [s, receipts](QDialog& d) {
              auto& list = dynamic_cast<TShowClientSellMoneyForm&>(d);
              list.show();
              return ExpectDrillDownsAgree(
                  s->Query, [&list](TQZForm::NavStep step) { list.MoveClient(step); }, *list.Query, *list.DBGrid, receipts);
          });
}

// A gift row counts its records, named or not; its list has no steps, so
// the window's button opens it for each row.
TEST_F(SummarySweep, GiftSummariesPerNameAndPerClient)
{
    auto* s = open<TCardGiftQueryForm>();
    const DrillDownAgreement gifts{QStringLiteral("GIFT_COUNT"),
                                   {{QStringLiteral("GIFT_NUMBER"), QStringLiteral("GIFT_NUMBER")},
                                    {QStringLiteral("GIFT_MONEY"), QStringLiteral("GIFT_MONEY")},
                                    {QStringLiteral("GIFT_INTEGRAL"), QStringLiteral("GIFT_INTEGRAL")}}};
    for (const bool byClient : {false, true}) {
        SCOPED_TRACE(byClient ? "per client" : "per gift name");
        if (byClient)
            QTest::mouseClick(s->RadioButton4, Qt::LeftButton);
        TQZQuery* shown = byClient ? s->QueryClient : s->Query;
        const FullOrder order = byClient ? FullOrder{{"CLIENT_ID"}, {"CLIENT_NAME"}} : FullOrder{{"GIFT_NAME"}};
        sweep(
            s->QZTreeView, [shown] { return shown; }, [shown, order](const std::string& at) { ExpectFullyOrdered(*shown, order, at); },
            s->SpeedButton4,
            [shown, gifts](QDialog& d) {
                auto& list = dynamic_cast<TSelectClientGiftShowForm&>(d);
                list.show();
                ExpectRowAgrees(*shown, *list.Query, *list.DBGrid, gifts, "row " + std::to_string(shown->recNo()));
                return 1;
            },
            true);
    }
}

// Each list's Excel export totals the columns its own list names, each total
// the grid's footer under it: a number column the grid sums stands without a
// total where the list does not name it, one the grid does not sum has none,
// and a list that names none has no totals row.
TEST_F(SummarySweep, EachExportTotalsTheColumnsItsListNames)
{
    // A number field of the order and of the bill headers, which some lists total and others do not.
    ASSERT_TRUE(qz::SeedOrderHeaderDefinitions(db()));
    for (const char* table : {"SYS_ORDER_MASTER_FIELD_TABLE", "SYS_SELL_MASTER_FIELD_TABLE"})
        db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
                                 "FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES (:F, '件数', 'Float', 'T', 0, 10, 17)")
                      .arg(QLatin1String(table)),
                  {{"F", QString::fromLatin1(QByteArrayView(table) == "SYS_ORDER_MASTER_FIELD_TABLE" ? "BILL_ORDER_NUMBER_FIELD1"
                                                                                                     : "BILL_NUMBER_FIELD1")}});
    db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_NUMBER_FIELD1 = 2"));
    db().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET BILL_NUMBER_FIELD1 = 3"));
#define PRESS(b) [](auto& w) -> QAbstractButton* { return w.b; }
    struct Export {
        std::string name;
        Reach reach;
        QStringList totalled; // the fields whose column carries a total, in column order
    };
    // The signed copies of the delivery lines, not their cost and profit.
    const QStringList deliveryLines{"NDETAIL_SELL_NUMBER", "NDETAIL_SELL_MONEY", "NDETAIL_SELL_TAX_SHOULD_MONEY"};
    const std::vector<Export> exports{
        {"订单分区查询", in<TSellOrderClientRegionQueryForm>(PRESS(button_print)), {}},
        {"订单分类查询", in<TSellOrderEndproductTypeQueryForm>(PRESS(button_print)), {}},
        {"订单客户汇总", in<TSellOrderClientSumForm>(PRESS(button_print)),
         {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_PAY_MONEY",
          "BILL_ORDER_OWE_MONEY", "BILL_ORDER_NUMBER_FIELD1"}},
        {"订单分区汇总 / 分类", in<TSellOrderClientRegionSumForm>(PRESS(button_print)), {}},
        {"订单分类汇总 / 产品", in<TSellOrderEndproductTypeSumForm>(PRESS(button_print), perProduct), {}},
        {"客户订单", drilled<TSellOrderClientSumForm, TShowClientSellOrderForm>(PRESS(Button_Print)),
         {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_PAY_MONEY",
          "BILL_ORDER_OWE_MONEY"}},
        {"导购提成汇总", in<TSumClientOrderEmployeeForm>(PRESS(button_print)), {}},
        {"导购提成明细", drilled<TSumClientOrderEmployeeForm, TShowEmployeeSellOrderForm>(PRESS(Button_Print)), {"ORDER_COMMISSION_MONEY"}},
        {"发货分类查询", in<TSellEndproductTypeQueryForm>(PRESS(button_print)), deliveryLines},
        {"发货分区查询", in<TSellClientRegionQueryForm>(PRESS(button_print)), deliveryLines},
        {"发货分区汇总 / 分类", in<TSellClientRegionSumForm>(PRESS(button_print)), deliveryLines},
        {"发货分类汇总 / 产品", in<TSellEndproductTypeSumForm>(PRESS(button_print), perProduct), deliveryLines},
        {"发货客户汇总", in<TSellClientSumForm>(PRESS(button_print)), {"BILL_SELL_MONEY", "BILL_SETAX_SHOULD_MONEY"}},
        {"客户发货", drilled<TSellClientSumForm, TShowClientSellForm>(PRESS(Button_Print)),
         {"BILL_SELL_MONEY", "BILL_SETAX_SHOULD_MONEY", "BILL_NUMBER_FIELD1"}},
        {"收款客户汇总", in<TSellPayMoneySumForm>(PRESS(button_print)), {"SELL_PAY_MONEY"}},
    };
#undef PRESS
    QTemporaryDir folder;
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        QStringList totalled, exported;
        int rows = 0, lastRow = 0;
        e.reach([&](QAbstractButton* print) {
            seam.modalHandlers.push_back([&](QDialog& d) {
                auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
                const QString file = folder.filePath(QStringLiteral("list.xlsx"));
                lastRow = choosertest::exportSheet(seam, chooser, file).rows;
                rows = chooser.PrintDataSet->recordCount();
                // Row 1 the titles, column A the row numbers, then the list's columns.
                const auto cells = printingtest::readSheet(file);
                for (size_t i = 0; i < chooser.ExcelColumns.size(); ++i) {
                    const QString field = chooser.ExcelColumns[i].FieldName;
                    exported << field;
                    const auto total = cells.find(columnLetters(int(i) + 2) + QString::number(rows + 2));
                    bool number = false;
                    if (total != cells.end())
                        total->text.toDouble(&number);
                    if (number)
                        totalled << field;
                }
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(print, Qt::LeftButton);
            EXPECT_TRUE(seam.modalHandlers.empty()) << "no print chooser";
        });
        ASSERT_GT(rows, 0);
        EXPECT_EQ(totalled, e.totalled) << exported.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(lastRow, 1 + rows + (e.totalled.isEmpty() ? 0 : 1));
        w.reset();
        seam.modalHandlers.clear();
        seam.clear();
    }
}

// Every button of a statistics window that opens a window of another program
// (an order, a bill, their documents, receipts, a client or product card, the
// gift records) checks that program's browse right as it is pressed: without
// it the user is told and nothing opens; with it the window opens.
TEST_F(SummarySweep, EveryButtonIntoAnotherProgramChecksItsBrowseRight)
{
    struct Button {
        std::string name;
        const char* program;
        Reach reach;
    };
#define PRESS(b) [](auto& w) -> QAbstractButton* { return w.b; }
    const char* const orders = "产品销售订单管理";
    const char* const bills = "产品销售发货管理";
    const char* const receipts = "产品销售收款管理";
    const char* const clients = "客户资料录入编辑";
    const char* const products = "产品资料录入编辑";
    std::vector<Button> buttons;
    auto lineQuery = [&]<class W>(const std::string& name, std::type_identity<W>, const char* owner) {
        buttons.push_back({name + " / 单据", owner, in<W>(PRESS(SpeedButton2))});
        buttons.push_back({name + " / 电子文档", owner, in<W>(PRESS(SpeedButton4))});
        buttons.push_back({name + " / 客户", clients, in<W>(PRESS(SpeedButton1))});
        buttons.push_back({name + " / 产品", products, in<W>(PRESS(SpeedButton5))});
    };
    lineQuery("订单分区查询", std::type_identity<TSellOrderClientRegionQueryForm>{}, orders);
    lineQuery("订单分类查询", std::type_identity<TSellOrderEndproductTypeQueryForm>{}, orders);
    lineQuery("发货分类查询", std::type_identity<TSellEndproductTypeQueryForm>{}, bills);
    lineQuery("发货分区查询", std::type_identity<TSellClientRegionQueryForm>{}, bills);
    buttons.push_back({"订单客户汇总 / 客户", clients, in<TSellOrderClientSumForm>(PRESS(SpeedButton1))});
    buttons.push_back({"发货客户汇总 / 客户", clients, in<TSellClientSumForm>(PRESS(SpeedButton1))});
    buttons.push_back({"收款客户汇总 / 客户", clients, in<TSellPayMoneySumForm>(PRESS(SpeedButton1))});
    buttons.push_back({"收款客户汇总 / 收款", receipts, in<TSellPayMoneySumForm>(PRESS(SpeedButton2))});
    buttons.push_back({"客户订单 / 订单", orders, drilled<TSellOrderClientSumForm, TShowClientSellOrderForm>(PRESS(BitBtn1))});
    buttons.push_back(
        {"客户订单 / 电子文档", orders, drilled<TSellOrderClientSumForm, TShowClientSellOrderForm>(PRESS(button_File))});
    buttons.push_back({"客户订单 / 收款", receipts, drilled<TSellOrderClientSumForm, TShowClientSellOrderForm>(PRESS(Button_Pay))});
    buttons.push_back({"客户订单 / 发货", bills, drilled<TSellOrderClientSumForm, TShowClientSellOrderForm>(PRESS(Button_Out))});
    buttons.push_back({"客户发货 / 发货单", bills, drilled<TSellClientSumForm, TShowClientSellForm>(PRESS(button_Ok))});
    buttons.push_back({"客户发货 / 订单", orders, drilled<TSellClientSumForm, TShowClientSellForm>(PRESS(Button_Order))});
    buttons.push_back({"订单产品汇总 / 产品", products, in<TSellOrderClientRegionSumForm>(PRESS(SpeedButton5), perProduct)});
    buttons.push_back({"发货产品汇总 / 产品", products, in<TSellClientRegionSumForm>(PRESS(SpeedButton5), perProduct)});
    buttons.push_back({"礼品统计 / 礼品", "客户礼品赠送管理", in<TCardGiftQueryForm>(PRESS(SpeedButton4))});
#undef PRESS
    for (const Button& b : buttons) {
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(b.name + (allowed ? " with the right" : " without the right"));
            browse(b.program, allowed);
            bool pressed = false;
            b.reach([&](QAbstractButton* button) {
                pressed = true;
                ASSERT_TRUE(button->isEnabled());
                seam.clear();
                const size_t modals = seam.modalTitles.size();
                QTest::mouseClick(button, Qt::LeftButton);
                const QString refusal = QStringLiteral("您没有在程序\"%1\"中的权限").arg(QString::fromUtf8(b.program));
                if (allowed) {
                    EXPECT_FALSE(seam.texts().contains(refusal));
                    EXPECT_GT(seam.modalTitles.size(), modals) << "nothing opened: " << seam.texts().join('|').toStdString();
                } else {
                    EXPECT_EQ(seam.texts(), QStringList{refusal});
                    EXPECT_EQ(seam.modalTitles.size(), modals) << "a window opened: " << seam.modalTitles.back().toStdString();
                }
                EXPECT_TRUE(button->isEnabled());
            });
            EXPECT_TRUE(pressed);
            w.reset();
            seam.modalHandlers.clear();
            browse(b.program, true);
        }
    }
}

} // namespace
