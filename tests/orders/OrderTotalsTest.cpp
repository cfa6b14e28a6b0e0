// An order's header money on a real database: after every line save and
// delete its totals are the sums over the stored lines, written in the
// line's transaction and only when they change; the outstanding amount
// every header post stores; and what a line stores of its delivered
// quantities and real price.
#include "OrderBook.h"
#include "OrderHeaderMoney.h"
#include "OrderLineAmounts.h"
#include "QZFinally.h"
#include "QZMoney.h"

namespace {

using namespace orderstest;
using namespace qz::orders;

class OrderTotalsBook : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        order("B1", "1");
        order("B2", "2");
        openOrders(orders, rules, false);
        openLines(lines, lineRules, orders);
    }
    // A new line of the current order with its money, discount and tax; the
    // should money and total with tax are what a layout without their
    // editors leaves (empty).
    void addLine(const char* product, const char* money, const char* discount, const char* tax) { addLineTo(lines, product, money, discount, tax); }
    static void addLineTo(TQZQuery& to, const char* product, const char* money, const char* discount, const char* tax)
    {
        to.AddRecord();
        to.fieldByName("ENDPRODUCT_ID")->setAsString(QString::fromLatin1(product));
        to.fieldByName("DETAIL_ORDER_MONEY")->setAsString(QString::fromLatin1(money));
        to.fieldByName("DETAIL_OKICKBACK_MONEY")->setAsString(QString::fromLatin1(discount));
        to.fieldByName("DETAIL_ORDER_TAX_MONEY")->setAsString(QString::fromLatin1(tax));
        to.SaveRecord();
    }
    // The five stored totals and the outstanding amount of an order, as numbers.
    QString stored(const char* order)
    {
        QSqlQuery q = db().select("SELECT BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_ORDER_SHOULD_MONEY, BILL_ORDER_TAX_MONEY, "
                                  "BILL_OTAX_SHOULD_MONEY, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O",
                                  {{"O", QString::fromLatin1(order)}});
        QStringList l;
        if (q.next())
            for (int i = 0; i < 6; ++i)
                l << (q.value(i).isNull() ? QStringLiteral("-") : QString::number(q.value(i).toDouble()));
        return l.join(' ');
    }
    QString shown()
    {
        QStringList l;
        for (const char* c : {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY", "BILL_ORDER_TAX_MONEY",
                              "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_OWE_MONEY"})
            l << QString::number(MoneyToFloat(orders.fieldByName(QString::fromLatin1(c))->asString()));
        return l.join(' ');
    }
    // How many statements `op` runs that start with `start`.
    static int statements(const char* start, const std::function<void()>& op)
    {
        int n = 0;
        Database::setStatementHook([&](const QString& sql) { n += sql.startsWith(QLatin1String(start), Qt::CaseInsensitive); });
        Finally unhook([] { Database::setStatementHook({}); });
        op();
        return n;
    }
    static int headerWrites(const std::function<void()>& op) { return statements("UPDATE QZ_ORDER_MASTER_TABLE", op); }
    // How many times `op` sums an order's stored lines.
    static int lineSums(const std::function<void()>& op) { return statements("SELECT SUM(", op); }

    TQZQuery orders{&window};
    OrderHeaderRules rules;
    TQZQuery lines{&window};
    OrderLineRules lineRules;
};

TEST_F(OrderTotalsBook, TotalsAreTheSumsOverTheStoredLines)
{
    addLine("P1", "30.00", "3.00", "3.51");
    addLine("P2", "20.10", "0.00", "2.61");
    addLine("P3", "10.05", "1.05", "0.00");
    // money 60.15, discount 4.05, after discount 56.10, tax 6.12, with tax 62.22; nothing paid.
    EXPECT_EQ(stored("B1"), "60.15 4.05 56.1 6.12 62.22 62.22");
    EXPECT_EQ(shown(), "60.15 4.05 56.1 6.12 62.22 62.22");
    EXPECT_EQ(stored("B2"), "- - - - - -");

    // A line another desk saved meanwhile counts as well.
    tmp.second().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, DETAIL_ORDER_MONEY, DETAIL_ORDER_TAX_MONEY) "
                      "VALUES ('B1', 9, 1.00, 0.13)");
    // After a delete the same formula holds over the lines left.
    lines.first();
    lines.NoDeleteConfirm = true;
    lines.DeleteRecord();
    EXPECT_EQ(stored("B1"), "31.15 1.05 30.1 2.74 32.84 32.84");
    EXPECT_EQ(shown(), "31.15 1.05 30.1 2.74 32.84 32.84");
}

// Lines of one order saved from two line data sets and from two desks: after
// the first save since the lines were read, a save moves the totals by what it
// changed without summing every line, until another's save has moved them;
// then they are summed again.
TEST_F(OrderTotalsBook, SavesFromManyPlacesKeepTheTotalsOfOneOrder)
{
    EXPECT_EQ(lineSums([&] { addLine("P1", "30.00", "3.00", "3.51"); }), 1);
    EXPECT_EQ(lineSums([&] { addLine("P2", "20.10", "0.00", "2.61"); }), 0);
    lines.EditRecord();
    lines.fieldByName("DETAIL_ORDER_MONEY")->setAsString("25.10");
    EXPECT_EQ(lineSums([&] { lines.SaveRecord(); }), 0);
    EXPECT_EQ(stored("B1"), "55.1 3 52.1 6.12 58.22 58.22");

    // A second line data set of the same order (another window) saves a line.
    TQZQuery other{&window};
    OrderLineRules otherRules;
    openLines(other, otherRules, orders);
    EXPECT_EQ(lineSums([&] { addLineTo(other, "P3", "10.05", "1.05", "0.00"); }), 1);
    EXPECT_EQ(lineSums([&] { addLine("P4", "1.00", "0", "0.13"); }), 1) << "the other's line counts";
    EXPECT_EQ(stored("B1"), "66.15 4.05 62.1 6.25 68.35 68.35");
    EXPECT_EQ(shown(), "66.15 4.05 62.1 6.25 68.35 68.35");

    // The other desk, reading the order as it is now, edits a line.
    tmp.second();
    TQZQuery orders2{&window};
    OrderHeaderRules rules2;
    TQZQuery lines2{&window};
    OrderLineRules lineRules2;
    openOrders(orders2, rules2, false, QStringLiteral("SECOND"));
    lines2.setDatabaseName(QStringLiteral("SECOND"));
    openLines(lines2, lineRules2, orders2);
    ASSERT_TRUE(lines2.locate("ENDPRODUCT_ID", {"P3"}));
    lines2.EditRecord();
    lines2.fieldByName("DETAIL_OKICKBACK_MONEY")->setAsString("0.05");
    lines2.SaveRecord();
    EXPECT_EQ(stored("B1"), "66.15 3.05 63.1 6.25 69.35 69.35");
    // This desk reads the order again and adds a line; a failed save moves
    // nothing, so the one after it still comes out right.
    orders.CloseData();
    orders.OpenData();
    ASSERT_TRUE(goTo(orders, "B1"));
    reopenLines(lines, orders);
    test::refuseWrites(db(), "NO_TOTALS", "UPDATE", "QZ_ORDER_MASTER_TABLE");
    EXPECT_EQ(refused([&] { addLine("P5", "5.00", "0", "0"); }), QStringList{"数据保存过程发生错误"});
    test::allowWrites(db(), "NO_TOTALS", "QZ_ORDER_MASTER_TABLE");
    lines.SaveRecord();
    EXPECT_EQ(stored("B1"), "71.15 3.05 68.1 6.25 74.35 74.35");
    EXPECT_EQ(lineSums([&] { addLine("P6", "1.00", "0", "0"); }), 0);
    EXPECT_EQ(stored("B1"), "72.15 3.05 69.1 6.25 75.35 75.35");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 6);
}

// A desk whose order header is older than another desk's line save or
// receipt still saves its lines: the totals and the amount owed come from
// the stored row and lines, and the header then shows the row as stored, so
// an edit of the header after it is not taken for a clash either.
TEST_F(OrderTotalsBook, ADeskWithAnOlderHeaderSavesLinesAndShowsTheStoredTotals)
{
    addLine("P1", "30.00", "3.00", "3.51");
    TQZQuery orders2{&window};
    OrderHeaderRules rules2;
    TQZQuery lines2{&window};
    OrderLineRules lineRules2;
    tmp.second();
    openOrders(orders2, rules2, false, QStringLiteral("SECOND"));
    lines2.setDatabaseName(QStringLiteral("SECOND"));
    openLines(lines2, lineRules2, orders2);
    seam.clear();
    addLineTo(lines2, "P2", "20.00", "0", "0");
    tmp.second().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = 10, BILL_ORDER_OWE_MONEY = 40.51 "
                      "WHERE ORDER_RECORD_ID = 'B1'");
    EXPECT_EQ(shown(), "30 3 27 3.51 30.51 30.51") << "this desk has not read the order again";

    addLine("P3", "5.00", "0", "0.65");
    EXPECT_EQ(seam.texts(), QStringList{});
    EXPECT_EQ(lines.state(), DataSetState::Browse);
    EXPECT_EQ(stored("B1"), "55 3 52 4.16 56.16 46.16");
    EXPECT_EQ(shown(), "55 3 52 4.16 56.16 46.16");
    EXPECT_EQ(MoneyToFloat(orders.fieldByName("BILL_ORDER_PAY_MONEY")->asString()), 10);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 3);

    orders.EditRecord();
    orders.fieldByName("BILL_ORDER_TEXT_NOTE")->setAsString("x");
    orders.SaveRecord();
    EXPECT_EQ(seam.texts(), QStringList{});
    EXPECT_EQ(value("SELECT BILL_ORDER_TEXT_NOTE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), "x");
    EXPECT_EQ(stored("B1"), "55 3 52 4.16 56.16 46.16");
}

// Two desks saving lines of one order at once take turns: the one that comes
// while the other holds the order's totals waits, is refused once it has
// waited too long, and keeps what it typed for another try.
TEST_F(OrderTotalsBook, TwoDesksSavingLinesOfOneOrderAtOnceTakeTurns)
{
    addLine("P1", "30.00", "3.00", "3.51");
    TQZQuery orders2{&window};
    OrderHeaderRules rules2;
    TQZQuery lines2{&window};
    OrderLineRules lineRules2;
    tmp.second(QStringLiteral("DESK2"));
    openOrders(orders2, rules2, false, QStringLiteral("DESK2"));
    lines2.setDatabaseName(QStringLiteral("DESK2"));
    openLines(lines2, lineRules2, orders2);
    waitsBriefly();
    const Told told = race(
        Database::get(QStringLiteral("DESK2")), [&] { addLineTo(lines2, "P2", "20.00", "0", "0"); },
        [&] { addLine("P3", "5.00", "0", "0.65"); }, QStringLiteral("SELECT BILL_ORDER_MONEY"));
    EXPECT_TRUE(told.held);
    EXPECT_EQ(told.first, QStringList{});
    EXPECT_EQ(told.second, QStringList{"有未关闭的数据表"});
    EXPECT_EQ(stored("B1"), "50 3 47 3.51 50.51 50.51");
    EXPECT_EQ(lines.state(), DataSetState::Insert);
    lines.SaveRecord();
    EXPECT_EQ(stored("B1"), "55 3 52 4.16 56.16 56.16");
    EXPECT_EQ(shown(), "55 3 52 4.16 56.16 56.16");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 3);
}

TEST_F(OrderTotalsBook, TheMoneyDecimalsRoundAfterDiscountAndWithTax)
{
    lineRules.settings.moneyDecimals = 1;
    rules.settings.moneyDecimals = 1;
    addLine("P1", "30.00", "3.00", "3.51");
    EXPECT_EQ(stored("B1"), "30 3 27 3.51 30.5 30.5");
}

TEST_F(OrderTotalsBook, ALineThatChangesNoTotalLeavesTheHeaderAlone)
{
    addLine("P1", "30.00", "3.00", "3.51");
    lines.EditRecord();
    lines.fieldByName("ORDER_NOTE")->setAsString("加急");
    EXPECT_EQ(headerWrites([&] { lines.SaveRecord(); }), 0);
    lines.EditRecord();
    lines.fieldByName("DETAIL_ORDER_MONEY")->setAsString("31");
    EXPECT_EQ(headerWrites([&] { lines.SaveRecord(); }), 1);
    EXPECT_EQ(stored("B1"), "31 3 28 3.51 31.51 31.51");
}

TEST_F(OrderTotalsBook, AHeaderThatCannotBeWrittenTakesTheLineBackToo)
{
    addLine("P1", "30.00", "3.00", "3.51");
    test::refuseWrites(db(), "NO_TOTALS", "UPDATE", "QZ_ORDER_MASTER_TABLE");
    EXPECT_EQ(refused([&] { addLine("P2", "20.00", "0", "0"); }), QStringList{"数据保存过程发生错误"});
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 1);
    EXPECT_EQ(lines.state(), DataSetState::Insert) << "the line stays as typed";
    EXPECT_EQ(MoneyToFloat(lines.fieldByName("DETAIL_ORDER_MONEY")->asString()), 20);
    EXPECT_FALSE(orders.editing());
    EXPECT_EQ(shown(), "30 3 27 3.51 30.51 30.51");
    EXPECT_EQ(stored("B1"), "30 3 27 3.51 30.51 30.51");
    test::allowWrites(db(), "NO_TOTALS", "QZ_ORDER_MASTER_TABLE");
    lines.SaveRecord();
    EXPECT_EQ(stored("B1"), "50 3 47 3.51 50.51 50.51");
}

TEST_F(OrderTotalsBook, EveryHeaderPostStoresTheOutstandingTotalWithTax)
{
    orders.EditRecord();
    orders.fieldByName("BILL_ORDER_SHOULD_MONEY")->setAsString("30");
    orders.fieldByName("BILL_OTAX_SHOULD_MONEY")->setAsString("33.9");
    orders.SaveRecord();
    EXPECT_EQ(value("SELECT BILL_ORDER_PAY_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'").toDouble(), 0);
    EXPECT_EQ(stored("B1"), "- - 30 - 33.9 33.9");
    orders.EditRecord();
    orders.fieldByName("BILL_ORDER_PAY_MONEY")->setAsString("10.004");
    orders.SaveRecord();
    EXPECT_EQ(outstandingOf(orders, rules.settings), "23.90");
    EXPECT_EQ(stored("B1"), "- - 30 - 33.9 23.9");
    // Empty totals owe nothing.
    ASSERT_TRUE(goTo(orders, "B2"));
    orders.EditRecord();
    orders.fieldByName("BILL_ORDER_TEXT_NOTE")->setAsString("x");
    orders.SaveRecord();
    EXPECT_EQ(stored("B2"), "- - - - 0 0");
}

TEST_F(OrderTotalsBook, LinesStoreNoDeliveredQuantityButTheirFirst)
{
    lineRules.placed = PlacedEditors().place(Amount::Quantity).place(Amount::Price).place(Amount::Money);
    lines.AddRecord();
    lines.fieldByName("DETAIL_ORDER_NUMBER")->setAsString("3");
    lines.fieldByName("DETAIL_ORDER_PRICE")->setAsString("10");
    lines.fieldByName("DETAIL_ORDER_SHOULD_MONEY")->setAsString("25");
    lines.SaveRecord();
    // The real price, whose editor is not placed, is derived at the post.
    EXPECT_EQ(value("SELECT DETAIL_OUT_NUMBER || '/' || DETAIL_OUT_NUMBER_NEW || '/' || DETAIL_REAL_ORDER_PRICE "
                    "FROM QZ_ORDER_DETAIL_TABLE"),
              "0/0/8.33");
    // A delivery approved at another desk adds to the line; this desk's
    // later save of the line, with a delivered quantity typed, keeps it.
    tmp.second().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = 2");
    lines.EditRecord();
    lines.fieldByName("DETAIL_ORDER_NUMBER")->setAsString("4");
    lines.fieldByName("DETAIL_OUT_NUMBER")->setAsString("9");
    lines.SaveRecord();
    EXPECT_EQ(value("SELECT DETAIL_OUT_NUMBER || '/' || DETAIL_ORDER_NUMBER FROM QZ_ORDER_DETAIL_TABLE"), "2/4");
    EXPECT_EQ(lines.fieldByName("DETAIL_OUT_NUMBER")->asString(), "2") << "the line shows what is stored";
}

} // namespace
