// Approvals, withdrawals and copies of 1,000-line orders killed at random
// moments: afterwards no order stands half copied and every client's
// balance is the sum of its approved orders' totals.
#include "OrderBook.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

using namespace orderstest;

// Seeds two unapproved orders, one per client, that already meet each rule the test checks, so a
// later mismatch comes from the killed desk.
class KilledPostings : public OrderBook {
protected:
    // Used for seeding and for checking: a copy must have exactly as many lines as its source.
    static constexpr int kLines = 1000;

    void SetUp() override
    {
        // Must come first: it inserts clients C1 and C2, whose balances are set below.
        OrderBook::SetUp();
        Transaction tx(db());
        for (const auto& [order, client] : {std::pair{"S1", "C1"}, std::pair{"S2", "C2"}}) {
            // The loop variable hides the inherited method of the same name, hence the explicit
            // this.
            this->order(QString::fromLatin1(order), QString::fromLatin1(order), QStringLiteral("未审核"), QString::fromLatin1(client));
            // Amounts run from 0.10 (n = 97) to 1.06 (n = 96), so lines differ; 1,000 of them add
            // up to 570.25 per order.
            for (int n = 1; n <= kLines; ++n)
                db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_ORDER_NUMBER, "
                          "DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, DETAIL_ORDER_TAX_MONEY, DETAIL_OTAX_SHOULD_MONEY) "
                          "VALUES (:O, :N, 'P', 1, :M, 0, 0, :M)",
                          {{"O", QString::fromLatin1(order)}, {"N", n}, {"M", 0.01 * (n % 97) + 0.1}});
            db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_MONEY = (SELECT ROUND(SUM(DETAIL_ORDER_MONEY), 2) FROM "
                      "QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :O), BILL_ORDER_KICKBACK_MONEY = 0, BILL_ORDER_TAX_MONEY = 0 "
                      "WHERE ORDER_RECORD_ID = :O",
                      {{"O", QString::fromLatin1(order)}});
            // A separate statement, because an UPDATE reads the old column values:
            // BILL_ORDER_MONEY has to be stored before it can be copied.
            db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_SHOULD_MONEY = BILL_ORDER_MONEY, BILL_OTAX_SHOULD_MONEY = "
                      "BILL_ORDER_MONEY, BILL_ORDER_PAY_MONEY = 0, BILL_ORDER_OWE_MONEY = BILL_ORDER_MONEY WHERE ORDER_RECORD_ID = :O",
                      {{"O", QString::fromLatin1(order)}});
        }
        // Neither order is approved yet, so the approved totals are 0 too.
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 0");
        tx.commit();
    }
};

TEST_F(KilledPostings, KilledAnywhereNoOrderIsHalfCopiedAndEveryBalanceHolds)
{
    int busyRuns = 0;
    // The runs share one database, so each starts from whatever the last kill left.
    for (int run = 0; run < 20; ++run) {
        QProcess desk;
        desk.start(QStringLiteral(QZ_POSTS_ORDERS), {tmp.file(), QStringLiteral("K"), QStringLiteral("1000000")});
        ASSERT_TRUE(desk.waitForStarted(10000));
        // Waiting for the first output keeps start-up time out of the random delay of 1 to 799 ms.
        ASSERT_TRUE(desk.waitForReadyRead(30000)) << desk.readAllStandardError().toStdString();
        QThread::msleep(QRandomGenerator::global()->bounded(1, 800));
        // A desk that had already ended by itself would leave nothing to interrupt.
        ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
        desk.kill();
        desk.waitForFinished(10000);

        if (!db().isServer()) {
            ASSERT_EQ(value("PRAGMA integrity_check"), "ok") << run;
        }
        // Every order holds all its lines or none was written.
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE A WHERE (SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE B "
                        "WHERE B.ORDER_RECORD_ID = A.ORDER_RECORD_ID) <> :L",
                        {{"L", kLines}}),
                  0)
            << run;
        // The count above starts from order headers and cannot see lines whose header is missing.
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID NOT IN "
                        "(SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE)"),
                  0)
            << run;
        // Each balance is its approved orders' totals (no receipts yet).
        for (const char* client : {"C1", "C2"}) {
            const double owed = value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :C",
                                      {{"C", QString::fromLatin1(client)}})
                                    .toDouble();
            // COALESCE gives 0 for a client without approved orders; with only S1 approved, C1
            // must owe 570.25.
            const double approved = value("SELECT COALESCE(SUM(BILL_OTAX_SHOULD_MONEY), 0) FROM QZ_ORDER_MASTER_TABLE "
                                          "WHERE CLIENT_RECORD_ID = :C AND STATUS <> '未审核'",
                                          {{"C", QString::fromLatin1(client)}})
                                        .toDouble();
            // The tolerance absorbs floating-point drift in the sums yet stays far below one cent.
            EXPECT_NEAR(owed, approved, 1e-6) << run << client;
        }
        busyRuns += count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE") > 2 || count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE "
                                                                                       "WHERE VERIFY_NAME = 'K'") > 0;
    }
    // The seeded data alone passes the checks above, so an idle desk would otherwise go unnoticed.
    EXPECT_GT(busyRuns, 0); // the desk got to work before it was killed
}

} // namespace
