// The one order status posting on a real database, with two desks: each
// transition and what it moves on the client's balance, a status another desk
// has written, a missing client row, an order that delivery bills name set
// back, failures injected at each write, the client rows shown, and an
// order's delete racing its approval.
#include "OrderBook.h"
#include "OrderStatusPosting.h"

namespace {

using namespace orderstest;
using namespace qz::orders;
using qz::test::allowWrites;
using qz::test::refuseWrites;

// Posts status changes on one order, B1, of 0.2 for a client, C1, who already owes 0.1, and reads
// each outcome from two sides: the database through stored() and balance(), and the open data sets
// through shown() and the client row. A posting has to change both sides or neither. Amounts are
// written before the data sets open, and a test that changes the order by plain SQL reopens it, or
// the posting would start from the old row. After the transitions come the refusals, then two
// desks working on the same order at once.
class OrderStatus : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        // The exact 0.3 expected below needs this setting: it reaches the posting through post().
        settings.moneyDecimals = 2;
        order("B1", "1");
        // Neither 0.2 nor 0.1 has an exact binary form, so a sum left unrounded would show in the
        // comparisons. Both are written before the data sets open, so the rows load with them.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_OTAX_SHOULD_MONEY = 0.2 WHERE ORDER_RECORD_ID = 'B1'");
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 0.1 WHERE CLIENT_RECORD_ID = 'C1'");
        openOrders(orders, rules, false);
        clients.setSql("SELECT * FROM QZ_CLIENT_TABLE ORDER BY CLIENT_RECORD_ID");
        clients.setCachedUpdates(true); // as the client list holds its rows
        clients.OpenData();
    }
    // Reads the table and not `clients`, so an amount held only in the cached client rows does not
    // count as written.
    double balance(const char* client = "C1")
    {
        return db().scalar("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :C", {{"C", QString::fromLatin1(client)}})
            .toDouble();
    }
    // The column goes into the text of the statement because a column name cannot be bound like a
    // value. Pass literal names only.
    QString stored(const char* column = "STATUS")
    {
        return value(QStringLiteral("SELECT %1 FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'").arg(QLatin1String(column)));
    }
    QString shown() { return orders.fieldByName("STATUS")->asString(); }
    // False means refused. A failed write or a missing right can also leave by exception, so tests
    // of those wrap the call.
    bool post(const QString& status) { return PostOrderStatus(orders, status, settings, &rules.status, &clients); }
    // Changes the status without moving the balance: an order set to 已审核 here still finds the
    // client at 0.1. The reopening makes `orders` show the new status, which the posting compares
    // with the stored one.
    void setStored(const QString& status)
    {
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = :S WHERE ORDER_RECORD_ID = 'B1'", {{"S", status}});
        orders.CloseData();
        orders.OpenData();
    }

    TQZQuery orders{&window};
    OrderHeaderRules rules;
    TQZQuery clients{&window};
};

struct Transition {
    const char* from;
    const char* to;
    // Leaving 未审核 gives 0.1 + 0.2 = 0.3, going back to it 0.1 - 0.2 = -0.1, and a move between the
    // two approved statuses keeps 0.1.
    double balanceAfter; // from 0.1 with an order of 0.2
};

// Each parameter runs on a fixture of its own, so no transition starts from the balance another
// one left.
class OrderStatusTransitions : public OrderStatus, public ::testing::WithParamInterface<Transition> {};

TEST_P(OrderStatusTransitions, TheBalanceMovesByTheTotalWithTax)
{
    const Transition& t = GetParam();
    setStored(QString::fromUtf8(t.from));
    // The check of the shown amount reads the current client row, so that row must be C1.
    clients.locate("CLIENT_RECORD_ID", {"C1"});
    setNow(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
    gCurrentUserName = QStringLiteral("李四");
    ASSERT_TRUE(post(QString::fromUtf8(t.to))) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(seam.texts().isEmpty());
    // Rounded in the statement: 0.1 + 0.2 is stored as 0.3, not 0.30000000000000004.
    EXPECT_EQ(balance(), t.balanceAfter);
    EXPECT_EQ(stored(), QString::fromUtf8(t.to));
    EXPECT_EQ(stored("VERIFY_NAME"), QStringLiteral("李四"));
    EXPECT_EQ(stored("VERIFY_DATE"), "2025-03-07");
    EXPECT_EQ(shown(), QString::fromUtf8(t.to));
    EXPECT_EQ(clients.fieldByName("CLIENT_OWE_MONEY")->asFloat(), t.balanceAfter);
    // A status writer left on the data set would take the window's next ordinary save as well.
    EXPECT_EQ(orders.updateObject(), &rules.whole); // the writer it had before
    EXPECT_FALSE(orders.editing());
}

// All six ordered pairs of the three statuses.
INSTANTIATE_TEST_SUITE_P(Statuses, OrderStatusTransitions,
                         ::testing::Values(Transition{"未审核", "已审核", 0.3}, Transition{"未审核", "已发货", 0.3},
                                           Transition{"已审核", "未审核", -0.1}, Transition{"已发货", "未审核", -0.1},
                                           Transition{"已审核", "已发货", 0.1}, Transition{"已发货", "已审核", 0.1}));

TEST_F(OrderStatus, AStatusAnotherDeskWroteIsRefused)
{
    // The other desk approves first, through its own posting.
    Database& second = tmp.second();
    // The second desk has its own connection, data set and rules. `orders` is not reopened after
    // the other desk's posting, so it goes on showing 未审核.
    OrderHeaderRules otherRules;
    TQZQuery other(&window);
    other.setDatabaseName(second.name());
    otherRules.install(other, settings);
    other.setSql(kOrderSelect);
    other.OpenData();
    ASSERT_TRUE(PostOrderStatus(other, QStringLiteral("已审核"), settings, &otherRules.status));
    EXPECT_NEAR(balance(), 0.3, 1e-9);

    // Trusting the shown status would count this as another step out of 未审核 and add 0.2 again,
    // making 0.5.
    EXPECT_FALSE(post(QStringLiteral("已发货")));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 已审核，请重新打开窗口刷新数据后再审核")});
    EXPECT_NEAR(balance(), 0.3, 1e-9); // counted once
    EXPECT_EQ(shown(), QStringLiteral("未审核"));
    EXPECT_EQ(stored(), QStringLiteral("已审核"));
}

TEST_F(OrderStatus, AnOrderWithoutItsClientRowKeepsItsStatus)
{
    // An update that matches no client row is no SQL error, so the posting must notice it and keep
    // the status from being stored.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_RECORD_ID = 'GONE' WHERE ORDER_RECORD_ID = 'B1'");
    orders.CloseData();
    orders.OpenData();
    EXPECT_FALSE(post(QStringLiteral("已审核")));
    // Stops the test here when there is no message, since the next lines index into the list.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("修改客户资料单里的客户未付金额发生错误"));
    EXPECT_EQ(seam.messages[0].icon, qz::ui::Icon::Error);
    EXPECT_EQ(stored(), QStringLiteral("未审核"));
    EXPECT_EQ(shown(), QStringLiteral("未审核"));
}

TEST_F(OrderStatus, AnOrderDeliveryBillsNameIsNotSetBack)
{
    setStored(QStringLiteral("已审核"));
    // The bill is itself 未审核: that it names B1 is enough to hold the order.
    db().exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, ORDER_RECORD_ID, CLIENT_RECORD_ID, STATUS) "
              "VALUES ('S1', '1', 'B1', 'C1', '未审核')");
    EXPECT_FALSE(post(QStringLiteral("未审核")));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("有该单据的发货资料,不能把该单据的状态改为未审核")});
    EXPECT_EQ(stored(), QStringLiteral("已审核"));
    EXPECT_NEAR(balance(), 0.1, 1e-9);
    // Between the two approved statuses it still moves.
    seam.clear();
    EXPECT_TRUE(post(QStringLiteral("已发货")));
}

// A write refused at each step leaves the book, the order and the client rows as they were.
TEST_F(OrderStatus, AFailureAtEachStepChangesNothing)
{
    // Whichever write the posting makes first, one of the two rounds fails after the other write
    // was made, so undoing it is tested too. `UPDATE OF` fires only for statements that set that
    // column.
    const std::pair<const char*, const char*> steps[] = {{"QZ_CLIENT_TABLE", "UPDATE"},
                                                         {"QZ_ORDER_MASTER_TABLE", "UPDATE OF VERIFY_NAME"}};
    for (const auto& [table, event] : steps) {
        clients.locate("CLIENT_RECORD_ID", {"C1"});
        refuseWrites(db(), "REFUSE_STEP", QString::fromLatin1(event), QString::fromLatin1(table));
        seam.clear();
        qz::guarded([&] { post(QStringLiteral("已审核")); });
        EXPECT_FALSE(seam.texts().isEmpty()) << table;
        EXPECT_NEAR(balance(), 0.1, 1e-9) << table;
        EXPECT_EQ(stored(), QStringLiteral("未审核")) << table;
        EXPECT_EQ(stored("VERIFY_NAME"), QString()) << table;
        EXPECT_EQ(shown(), QStringLiteral("未审核")) << table;
        // A data set left editing would carry the failed posting into the next round.
        EXPECT_FALSE(orders.editing()) << table;
        EXPECT_NEAR(clients.fieldByName("CLIENT_OWE_MONEY")->asFloat(), 0.1, 1e-9) << table;
        EXPECT_EQ(orders.updateObject(), &rules.whole) << table;
        // Without this the refusal would still be in force for the next round and for the final
        // posting.
        allowWrites(db(), "REFUSE_STEP", QString::fromLatin1(table));
    }
    // And then it goes through.
    seam.clear();
    // An amount left over from a failed round would show here as 0.5.
    EXPECT_TRUE(post(QStringLiteral("已审核")));
    EXPECT_NEAR(balance(), 0.3, 1e-9);
}

TEST_F(OrderStatus, TheVerifyRightOfTheOrdersWindowIsNeeded)
{
    TRightFlags noVerify;
    // These four rights are granted, so the refusal cannot come from lacking one of them.
    noVerify.Add = noVerify.Edit = noVerify.Delete = noVerify.Browse = true;
    orders.Rights = noVerify;
    EXPECT_FALSE(refused([&] { post(QStringLiteral("已审核")); }).isEmpty());
    EXPECT_EQ(stored(), QStringLiteral("未审核"));
    EXPECT_NEAR(balance(), 0.1, 1e-9);
}

TEST(OrderStatusMoves, OnlyLeavingOrEnteringUnverifiedMovesTheBalance)
{
    EXPECT_EQ(oweMoveOf("未审核", "已审核"), OweMove::Add);
    EXPECT_EQ(oweMoveOf("未审核", "已发货"), OweMove::Add);
    EXPECT_EQ(oweMoveOf("已审核", "未审核"), OweMove::Subtract);
    EXPECT_EQ(oweMoveOf("已发货", "未审核"), OweMove::Subtract);
    EXPECT_EQ(oweMoveOf("已审核", "已发货"), OweMove::None);
    // Posting the status an order already has must not count its total twice.
    EXPECT_EQ(oweMoveOf("未审核", "未审核"), OweMove::None);
}

// An order's delete and its approval at two desks, the second desk still
// showing the order as it was: one of them is refused, and the client owes
// what its approved orders say.
class OrderRaces : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        // The second connection is made under its name before `other` is opened on it.
        tmp.second(QStringLiteral("DESK2"));
        openOrders(mine, myRules, false);
        openOrders(other, otherRules, false, QStringLiteral("DESK2"));
    }
    TQZQuery mine{&window}, other{&window};
    OrderHeaderRules myRules, otherRules;
};

TEST_F(OrderRaces, ADeleteAndAnApprovalOfOneOrderEndWithOneRefused)
{
    int n = 0;
    // The callbacks make a fresh order, approve it at the desk given, read the status left and
    // clear up. The approval picks the rules installed on that desk's data set, as each has its
    // own status writer.
    runContest(deleteAgainstApproval(
        QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID"),
        QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = STATUS"), mine, other,
        [&] {
            const QString record = QStringLiteral("B%1").arg(++n);
            // The record id serves as the number too, so both stay unique from order to order.
            order(record, record);
            db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_OTAX_SHOULD_MONEY = 200 WHERE ORDER_RECORD_ID = :R", {{"R", record}});
            return record;
        },
        [&](TQZQuery& q) { PostOrderStatus(q, kVerified, settings, &(&q == &other ? otherRules : myRules).status); },
        [&](const QString& record) {
            return value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", record}});
        },
        [&] {
            db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE");
            // The balance goes back to 0 together with the orders it was counted from, or it would
            // no longer match them.
            db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 0");
        }));
}

// Both desks delete one order: it goes once with its lines, and the desk
// that comes second is told so.
TEST_F(OrderRaces, TwoDesksDeletingOneOrderEndWithTheSecondTold)
{
    int n = 0;
    runContest(deleteAgainstDelete(
        QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID"), mine, other,
        [&] {
            const QString record = QStringLiteral("D%1").arg(++n);
            order(record, record);
            // Two lines, so that a delete taking only one of them is noticed.
            db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES (:R, 1, 'P1'), (:R, 2, 'P2')",
                      {{"R", record}});
            return record;
        },
        [&](const QString& record) {
            // Counts are never negative, so a sum of 0 means that neither the order nor a line is
            // left.
            return count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", record}})
                       + count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", record}})
                   == 0;
        },
        [&] { EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 0); }));
}

} // namespace
