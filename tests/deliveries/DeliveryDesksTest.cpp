// The delivery posting between processes: two desks approving one bill at
// the same moment, and a desk killed in the middle of approving a large bill.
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

} // namespace
