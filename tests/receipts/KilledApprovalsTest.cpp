// Receipt approvals and withdrawals killed at random moments: afterwards
// every order's paid money is the sum of its approved receipts and every
// client owes its orders less exactly those receipts.
#include "ReceiptBook.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

using namespace receiptstest;

// Sets up two owed orders of different clients and forty unapproved receipts, lets a separate
// process post them and kills it after a random delay. The test then compares the balances with
// the approved receipts. The book is set up once, so each of the twenty runs starts from what the
// last kill left behind.
class KilledApprovals : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        owedOrder("O2", "20250000002", 500, "C2", "002");
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 500 WHERE CLIENT_RECORD_ID = 'C2'");
        Transaction tx(db());
        // Odd receipts go to O1 and even ones to O2: R001 is 1.25, R002 is 2.5. Multiples of a
        // quarter are exact in a double, so the sums can be compared as text.
        for (int n = 1; n <= 40; ++n)
            receipt(qPrintable(QStringLiteral("R%1").arg(n, 3, 10, QLatin1Char('0'))), 1.25 * n, "未审核", n % 2 ? "O1" : "O2",
                    n % 2 ? "C1" : "C2", n % 2 ? "001002" : "002");
        tx.commit();
    }
};

TEST_F(KilledApprovals, EachReceiptCountsFullyOrNotAtAll)
{
    int busyRuns = 0;
    for (int run = 0; run < 20; ++run) {
        QProcess desk;
        desk.start(QStringLiteral(QZ_POSTS_RECEIPTS), {tmp.file(), QStringLiteral("K"), QStringLiteral("1000000")});
        ASSERT_TRUE(desk.waitForStarted(10000));
        // The random delay counts from the desk's first output, not from its start.
        ASSERT_TRUE(desk.waitForReadyRead(30000)) << desk.readAllStandardError().toStdString();
        QThread::msleep(QRandomGenerator::global()->bounded(1, 600));
        ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
        desk.kill();
        desk.waitForFinished(10000);

        if (!db().isServer()) {
            ASSERT_EQ(value("PRAGMA integrity_check"), "ok") << run;
        }
        for (const auto& [order, client, total] : {std::tuple{"O1", "C1", 1000.0}, std::tuple{"O2", "C2", 500.0}}) {
            // Without approved receipts SUM gives null, hence the 0. With 1.25 and 3.75 approved
            // on O1 the balances must read 5/995/995.
            const double approved = value("SELECT COALESCE(SUM(SELL_PAY_MONEY), 0) FROM QZ_SELL_PAY_MONEY_TABLE "
                                          "WHERE ORDER_RECORD_ID = :O AND STATUS = '已审核'",
                                          {{"O", QString::fromLatin1(order)}})
                                        .toDouble();
            EXPECT_EQ(balances(order, client),
                      QStringLiteral("%1/%2/%3").arg(approved).arg(total - approved).arg(total - approved))
                << run << order;
        }
        busyRuns += count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE VERIFY_NAME = 'K'") > 0;
    }
    EXPECT_GT(busyRuns, 0); // the desk got to work before it was killed
}

} // namespace
