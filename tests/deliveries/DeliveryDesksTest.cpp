// The delivery posting between processes: two desks approving one bill at
// the same moment, and a desk killed in the middle of approving a large bill
// or of copying a large order into a bill.
#include "DeliveryBook.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

using namespace deliverytest;

class Desks : public DeliveryBook {
protected:
    void start(QProcess& desk, const QString& name, int count, const QString& bill)
    {
        desk.start(QStringLiteral(QZ_APPROVES_BILLS), {tmp.file(), name, QString::number(count), bill});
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
        ASSERT_TRUE(desks[d].waitForReadyRead(30000)) << desks[d].readAllStandardError().toStdString();
        ASSERT_EQ(desks[d].readLine().trimmed(), "ready");
    }
    // Both show the bill unapproved; both approve.
    for (QProcess& d : desks)
        d.write("go\n");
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
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "0/0"}));
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("已审核"));
}

TEST_F(Desks, KilledWhileApprovingABillOfAThousandLines)
{
    constexpr int kLines = 1000;
    {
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
    for (int run = 0; run < 20; ++run) {
        QProcess desk;
        start(desk, QStringLiteral("D1"), 1000000, "BIG");
        // Killed at a random moment once it has posted at least once.
        ASSERT_TRUE(desk.waitForReadyRead(60000)) << desk.readAllStandardError().toStdString();
        QThread::msleep(QRandomGenerator::global()->bounded(1, 80));
        ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
        desk.kill();
        desk.waitForFinished(10000);
        seen.insert(wholeOrNothing(run));
    }
    EXPECT_EQ(seen.size(), 2) << "killed in both directions";
}

TEST_F(Desks, ADeskKilledWhileCopyingAnOrderLeavesEachBillWholeOrEmpty)
{
    constexpr int kLines = 500;
    order(QStringLiteral("O5"), QStringLiteral("N-O5"), QStringLiteral("已审核"));
    {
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
    QThread::msleep(QRandomGenerator::global()->bounded(20, 200));
    ASSERT_EQ(desk.state(), QProcess::Running) << desk.readAllStandardError().toStdString();
    desk.kill();
    desk.waitForFinished(10000);
    // Every bill the desk began holds all the order's lines or none, and its
    // totals are the sums of the lines it holds.
    int whole = 0, empty = 0;
    for (QSqlQuery q = db().select(QStringLiteral("SELECT A.BILL_RECORD_ID, COUNT(L.BILL_RECORD_ID), COALESCE(SUM(L.DETAIL_SELL_MONEY), 0), "
                                                  "COALESCE(A.BILL_SELL_MONEY, 0), COALESCE(SUM(L.DETAIL_SELL_TAX_MONEY), 0), "
                                                  "COALESCE(A.BILL_SELL_TAX_MONEY, 0), A.ORDER_RECORD_ID FROM QZ_SELL_MASTER_TABLE A "
                                                  "LEFT JOIN QZ_SELL_DETAIL_TABLE L ON L.BILL_RECORD_ID = A.BILL_RECORD_ID "
                                                  "WHERE A.BILL_RECORD_ID LIKE 'K%' GROUP BY A.BILL_RECORD_ID, A.BILL_SELL_MONEY, "
                                                  "A.BILL_SELL_TAX_MONEY, A.ORDER_RECORD_ID"));
         q.next();) {
        const int lines = q.value(1).toInt();
        EXPECT_TRUE(lines == 0 || lines == kLines) << q.value(0).toString().toStdString() << " holds " << lines;
        EXPECT_NEAR(q.value(2).toDouble(), q.value(3).toDouble(), 0.001) << q.value(0).toString().toStdString();
        EXPECT_NEAR(q.value(4).toDouble(), q.value(5).toDouble(), 0.001) << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(6).isNull() || q.value(6).toString().isEmpty(), lines == 0) << q.value(0).toString().toStdString();
        ++(lines == 0 ? empty : whole);
    }
    EXPECT_GE(whole, 1);
}

} // namespace
