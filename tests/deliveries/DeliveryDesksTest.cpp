// The delivery posting between desks: two desks approving one bill at the
// same moment, a bill's delete racing its approval, an order's copy racing
// its set-back, and a desk killed in the middle of approving a large bill or
// of copying a large order into a bill.
#include "DeliveryApproval.h"
#include "DeliveryBook.h"
#include "OrderLineCopy.h"
#include "OrderStatusPosting.h"
#include "QZFinally.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

using namespace deliverytest;

// Runs each desk as a process of its own, so that desks can truly overlap and one can be killed
// without taking the test along. The test and its desks meet in the database that tmp.file()
// names.
class Desks : public DeliveryBook {
protected:
    void start(QProcess& desk, const QString& name, int count, const QString& bill)
    {
        // The arguments are the database, the desk's name, a count and the bill. The tests pass 0
        // for a desk that reports ready and waits for its go, and 1000000 for one that must still
        // be posting when it is killed.
        desk.start(QStringLiteral(QZ_APPROVES_BILLS), {tmp.file(), name, QString::number(count), bill});
        // In a helper a failed ASSERT leaves just the helper, not the test; the caller's own wait
        // for output then stops the test.
        ASSERT_TRUE(desk.waitForStarted(10000));
    }
};

TEST_F(Desks, TwoDesksApprovingOneBillAtOnceCountItOnce)
{
    bill({.record = "B1", .number = "1"});
    lines("B1", {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
    QProcess desks[2];
    for (int d = 0; d < 2; ++d) {
        start(desks[d], QStringLiteral("D%1").arg(d + 1), 0, "B1");
        // Both desks have to report ready before either is told to go. If the first were released
        // inside this loop, it could finish before the second had read the bill, and the second
        // would no longer hold an outdated status.
        ASSERT_TRUE(desks[d].waitForReadyRead(30000)) << desks[d].readAllStandardError().toStdString();
        ASSERT_EQ(desks[d].readLine().trimmed(), "ready");
    }
    // Both show the bill unapproved; both approve.
    for (QProcess& d : desks)
        d.write("go\n");
    // Which desk wins is left open, so the test counts exit codes of 0 and keeps the error text of
    // the desk that ended otherwise.
    int approved = 0;
    QString refusal;
    for (QProcess& d : desks) {
        ASSERT_TRUE(d.waitForFinished(60000));
        if (d.exitCode() == 0)
            ++approved;
        else
            refusal = QString::fromUtf8(d.readAllStandardError());
    }
    EXPECT_EQ(approved, 1);
    EXPECT_TRUE(refusal.contains(QStringLiteral("该单据的状态已经被其他用户审核成 已审核，请重新打开窗口刷新数据后再审核"))) << refusal.toStdString();
    // Posted twice, the first two lines would read 10/2 and 4/0.
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "0/0"}));
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("已审核"));
}

TEST_F(Desks, KilledWhileApprovingABillOfAThousandLines)
{
    constexpr int kLines = 1000;
    {
        // One transaction spares a commit for each of the 2000 line inserts. It is committed and
        // its scope left before a desk starts, so the desk does not meet an open write.
        Transaction tx(db());
        order("O2", "20250000002");
        std::vector<Line> billLines;
        for (int i = 1; i <= kLines; ++i) {
            orderLine("O2", i, "P1", 100);
            billLines.push_back({double(i), "P1", double(i % 7 + 1), 1});
        }
        bill({.record = "BIG", .number = "2", .order = "O2"});
        lines("BIG", billLines);
        tx.commit();
    }
    // Takes the stored status as the claim and checks that all 1000 order lines agree with it. A
    // posting cut off halfway would leave both counts below 1000 and fail under either status. It
    // uses EXPECT, since ASSERT cannot stand in a lambda that returns a value.
    const auto wholeOrNothing = [&](int run) {
        const QString status = storedStatus("BIG");
        // Approved: every order line carries its bill line; else none does.
        const int carrying = count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE O, QZ_SELL_DETAIL_TABLE S WHERE "
                                   "O.ORDER_RECORD_ID = 'O2' AND S.BILL_RECORD_ID = 'BIG' AND S.DETAIL_RECORD_ID = O.DETAIL_RECORD_ID "
                                   "AND O.DETAIL_OUT_NUMBER = S.DETAIL_SELL_NUMBER AND O.DETAIL_OUT_NUMBER_NEW = 1");
        const int empty = count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'O2' AND "
                                "DETAIL_OUT_NUMBER = 0 AND DETAIL_OUT_NUMBER_NEW = 0");
        if (status == QStringLiteral("已审核"))
            EXPECT_EQ(carrying, kLines) << "run " << run;
        else
            EXPECT_EQ(empty, kLines) << "run " << run << " status " << status.toStdString();
        return status;
    };
    QSet<QString> seen;
    // Nothing is reset between runs: each desk starts from what the killed one left behind, so a
    // database that a kill had made unusable would show up in the next run.
    for (int run = 0; run < 20; ++run) {
        QProcess desk;
        start(desk, QStringLiteral("D1"), 1000000, "BIG");
        // Killed at a random moment once it has posted at least once.
        ASSERT_TRUE(desk.waitForReadyRead(60000)) << desk.readAllStandardError().toStdString();
        // The upper bound is exclusive, so the wait is 1 to 79 ms; varying it spreads the kills
        // over different points of the posting.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 80));
        // A desk that had already ended would make the kill prove nothing.
        ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
        desk.kill();
        // A kill does not wait for the process to end, so the tables are read after this.
        desk.waitForFinished(10000);
        seen.insert(wholeOrNothing(run));
    }
    // Both statuses must have turned up over the 20 runs, so that each branch of wholeOrNothing
    // was really tried.
    EXPECT_EQ(seen.size(), 2) << "killed in both directions";
}

TEST_F(Desks, ADeskKilledWhileCopyingAnOrderLeavesEachBillWholeOrEmpty)
{
    constexpr int kLines = 500;
    order(QStringLiteral("O5"), QStringLiteral("N-O5"), QStringLiteral("已审核"));
    {
        // The 500 lines are committed together, before the copying desk is started.
        Transaction tx(db());
        for (int n = 1; n <= kLines; ++n)
            db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_ORDER_PRICE, "
                                     "DETAIL_ORDER_NUMBER, DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW) "
                                     "VALUES ('O5', :D, :P, 1.25, :Q, 0, 0, 0)"),
                      {{"D", n}, {"P", QStringLiteral("P%1").arg(n)}, {"Q", n % 7 + 1}});
        tx.commit();
    }
    QProcess desk;
    desk.start(QStringLiteral(QZ_COPIES_ORDERS), {tmp.file(), QStringLiteral("D1"), QStringLiteral("1000000"), QStringLiteral("O5")});
    ASSERT_TRUE(desk.waitForStarted(10000));
    ASSERT_TRUE(desk.waitForReadyRead(60000)) << desk.readAllStandardError().toStdString();
    // Waits 20 to 199 ms after the desk's first output, so that the kill can fall inside a copy as
    // well as between two.
    QThread::msleep(QRandomGenerator::global()->bounded(20, 200));
    ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
    desk.kill();
    desk.waitForFinished(10000);
    // Every bill the desk began holds all the order's lines or none, and its
    // totals are the sums of the lines it holds.
    int whole = 0, empty = 0;
    // The LEFT JOIN keeps bills without lines, and COUNT over L.BILL_RECORD_ID gives 0 for them,
    // where COUNT(*) would give 1. COALESCE turns the missing sums and totals into 0, so that an
    // empty bill can be compared like a full one.
    for (QSqlQuery q = db().select(QStringLiteral("SELECT A.BILL_RECORD_ID, COUNT(L.BILL_RECORD_ID), COALESCE(SUM(L.DETAIL_SELL_MONEY), 0), "
                                                  "COALESCE(A.BILL_SELL_MONEY, 0), COALESCE(SUM(L.DETAIL_SELL_TAX_MONEY), 0), "
                                                  "COALESCE(A.BILL_SELL_TAX_MONEY, 0), A.ORDER_RECORD_ID FROM QZ_SELL_MASTER_TABLE A "
                                                  "LEFT JOIN QZ_SELL_DETAIL_TABLE L ON L.BILL_RECORD_ID = A.BILL_RECORD_ID "
                                                  "WHERE A.BILL_RECORD_ID LIKE 'K%' GROUP BY A.BILL_RECORD_ID, A.BILL_SELL_MONEY, "
                                                  "A.BILL_SELL_TAX_MONEY, A.ORDER_RECORD_ID"));
         q.next();) {
        const int lines = q.value(1).toInt();
        // A copy that was cut off would show here as a count between 1 and 499.
        EXPECT_TRUE(lines == 0 || lines == kLines) << q.value(0).toString().toStdString() << " holds " << lines;
        EXPECT_NEAR(q.value(2).toDouble(), q.value(3).toDouble(), 0.001) << q.value(0).toString().toStdString();
        EXPECT_NEAR(q.value(4).toDouble(), q.value(5).toDouble(), 0.001) << q.value(0).toString().toStdString();
        // The header names its order exactly when the bill has lines: a header filled without its
        // lines fails, and so do lines under a header with no order.
        EXPECT_EQ(q.value(6).isNull() || q.value(6).toString().isEmpty(), lines == 0) << q.value(0).toString().toStdString();
        ++(lines == 0 ? empty : whole);
    }
    // Without one completed copy the loop above could pass on empty bills alone, or on no rows.
    EXPECT_GE(whole, 1);
}

// A bill's delete and its approval at two desks, the second desk still
// showing the bill as it was: one of them is refused, and the order's
// delivered quantities stay those of its approved bills.
class BillRaces : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        // The second connection gives `other` a desk of its own within this process, so that its
        // transactions are separate from those of `mine`.
        tmp.second(QStringLiteral("DESK2"));
        openBills(mine, myRules);
        openBills(other, otherRules, false, QStringLiteral("DESK2"));
    }
    static void approve(TQZQuery& q, BillRules& rules)
    {
        // A status posting runs with the status rules as the query's update object. The Finally
        // puts the whole rules back even when the posting leaves by an exception, so that a later
        // delete on the same query does not run under the status rules.
        q.setUpdateObject(&rules.status);
        qz::Finally back([&] { q.setUpdateObject(&rules.whole); });
        deliveries::PostDeliveryStatus(q, deliveries::kVerified);
    }
    TQZQuery mine{&window}, other{&window};
    BillRules myRules, otherRules;
};

TEST_F(BillRaces, ADeleteAndAnApprovalOfOneBillEndWithOneRefused)
{
    // Counts on over the rounds, so that each round has a new bill id, B1, then B2, and a row
    // still shown from an earlier round cannot be taken for the present one.
    int n = 0;
    runContest(deleteAgainstApproval(
        deliveries::kBillTable, QStringLiteral("BILL_RECORD_ID"), QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET BILL_RECORD_ID"), mine, other,
        [&] {
            const QString record = QStringLiteral("B%1").arg(++n);
            // The bytes from toLatin1() are a temporary that lives to the end of this statement,
            // long enough for bill() to read them. Keeping the Bill in a variable for later would
            // leave its record pointer dangling.
            bill({.record = record.toLatin1().constData(), .number = "1"});
            lines(record, {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
            return record;
        },
        [&](TQZQuery& q) { approve(q, &q == &other ? otherRules : myRules); },
        [&](const QString& record) { return storedStatus(record); },
        [&] {
            // Plain SQL does not undo a posting, so the delivered quantities are set to 0 by hand;
            // otherwise a round won by the approval would leave 5/1 and 2/0 on the order for the
            // next one.
            db().exec("DELETE FROM QZ_SELL_DETAIL_TABLE");
            db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");
            db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = 0, DETAIL_OUT_NUMBER_NEW = 0");
        }));
}

// Both desks delete one bill: it goes once with its lines, and the desk that
// comes second is told so.
TEST_F(BillRaces, TwoDesksDeletingOneBillEndWithTheSecondTold)
{
    int n = 0;
    runContest(deleteAgainstDelete(
        deliveries::kBillTable, QStringLiteral("BILL_RECORD_ID"), mine, other,
        [&] {
            const QString record = QStringLiteral("B%1").arg(++n);
            bill({.record = record.toLatin1().constData(), .number = "1"});
            lines(record, {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
            return record;
        },
        [&](const QString& record) {
            // Gone means the header and its lines: a header deleted without its two lines does not
            // count.
            return storedStatus(record).isEmpty()
                   && count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :B", {{"B", record}}) == 0;
        },
        [&] { EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE"), 0); }));
}

// An order copied into a bill at one desk while the other sets the order
// back: no bill ends up made from an unapproved order.
TEST_F(BillRaces, ACopyAndASetBackOfOneOrderEndWithOneRefused)
{
    const QStringList busy{QStringLiteral("有未关闭的数据表")};
    TQZQuery orders{&window}, otherOrders{&window};
    orderstest::OrderHeaderRules orderRules, otherOrderRules;
    openOrders(orders, orderRules, false);
    openOrders(otherOrders, otherOrderRules, false, QStringLiteral("DESK2"));
    // The written return type matters: without it the lambda would return a TQZQuery by value
    // instead of the desk's own query.
    const auto billAt = [&](bool atOther) -> TQZQuery& { return atOther ? other : mine; };
    // Set in prepare and read in reset, which is not told at which desk the copy ran.
    bool copyAtOther = false;
    // x is the copy and y the set-back, each told at which desk to act. The expected messages
    // cover both orders of events: what one side hears while the other is still at work, and what
    // it hears once the other has finished.
    runContest({
        .x =
            [&](bool atOther) {
                // Filled with fixed values as picked while O1 was approved, not read again from
                // the database. After a set-back the request is therefore out of date, and the
                // copy itself has to notice that.
                deliveries::CopyRequest r;
                r.order = {QStringLiteral("20250000001"), QStringLiteral("O1"), QStringLiteral("C1"), QStringLiteral("K001"),
                           QStringLiteral("华南贸易"), {}, {}, {}, QStringLiteral("001002")};
                r.billType = QStringLiteral("销售发货");
                r.settings = settings;
                deliveries::CopyOrderLines(billAt(atOther), r);
            },
        .y =
            [&](bool atOther) {
                orders::PostOrderStatus(atOther ? otherOrders : orders, QStringLiteral("未审核"), settings,
                                        atOther ? &otherOrderRules.status : &orderRules.status);
            },
        .xHeldAfter = QStringLiteral("FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID"),
        .yHeldAfter = QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_MASTER_TABLE"),
        .yToldWhileXHolds = busy,
        // An SQLite file's copy waits for the write lock at its start, a server's for the order's row inside.
        .xToldWhileYHolds = test::onServer() ? QStringList{deliveries::kCopyHeaderFailed} : busy,
        .yToldAfterX = {QStringLiteral("有该单据的发货资料,不能把该单据的状态改为未审核")},
        .xToldAfterY = {QStringLiteral("该订单的状态已经被其他用户审核成 未审核，请重新选择订单"), deliveries::kCopyHeaderFailed},
        .prepare =
            [&](bool xAtOther) {
                // The bill starts without order or client, so that it can get O1 through the copy
                // alone.
                bill({.record = "B1", .number = "1", .order = "", .client = ""});
                // All four queries are reopened after the insert, so that both desks list the new
                // B1 and show O1 as approved; the loser of the round then acts on what it saw
                // before.
                for (TQZQuery* q : {&mine, &other, &orders, &otherOrders}) {
                    q->CloseData();
                    q->OpenData();
                }
                for (TQZQuery* q : {&orders, &otherOrders})
                    ASSERT_TRUE(q->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O1")}));
                // The clerk has picked O1, listed as approved, into the bill.
                copyAtOther = xAtOther;
                ASSERT_TRUE(goTo(billAt(copyAtOther), QStringLiteral("B1")));
                // The copy goes into a bill that is already being edited.
                billAt(copyAtOther).EditRecord();
            },
        .check =
            [&](bool copied) {
                // The two outcomes exclude each other: three lines with O1 still approved, or no
                // line with O1 set back. Three lines under an order set back would be the state
                // this contest rules out.
                EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'B1'"), copied ? 3 : 0);
                EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O1'"), copied ? "已审核" : "未审核");
            },
        .reset =
            [&] {
                // The bill may still be in edit when the round ends; the edit is dropped before
                // its row is deleted and the next round closes the query.
                if (billAt(copyAtOther).editing())
                    billAt(copyAtOther).CancelRecord();
                db().exec("DELETE FROM QZ_SELL_DETAIL_TABLE");
                db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");
                // A round won by the set-back leaves O1 unapproved, and the next copy would then
                // be refused from the start.
                db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核'");
            },
    });
}

} // namespace
