// Two desks creating orders in one book at once, numbering on: every order
// gets a record id and a number of its own, on an SQLite file and on a
// server alike.
#include "OrderBook.h"

#include <QProcess>

namespace {

using namespace orderstest;

using TwoDesks = OrderBook;

TEST_F(TwoDesks, ThousandOrdersEachGetDistinctIdsAndNumbers)
{
    constexpr int kOrders = 1000;
    QProcess desks[2];
    for (int d = 0; d < 2; ++d)
        desks[d].start(QStringLiteral(QZ_SAVES_ORDERS), {tmp.file(), QStringLiteral("D%1").arg(d + 1), QString::number(kOrders)});
    for (QProcess& p : desks) {
        ASSERT_TRUE(p.waitForFinished(900000)) << p.errorString().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    for (const char* desk : {"D1", "D2"})
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE CREATE_NAME = :D AND CLIENT_RECORD_ID = 'C1'", {{"D", desk}}),
                  kOrders);
    EXPECT_EQ(count("SELECT count(DISTINCT ORDER_RECORD_ID) FROM QZ_ORDER_MASTER_TABLE"), 2 * kOrders);
    // The numbers of the year run from 1 to 2000 without a gap.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(count("SELECT count(DISTINCT ORDER_ID) FROM QZ_ORDER_MASTER_TABLE"), 2 * kOrders);
    EXPECT_EQ(value("SELECT min(ORDER_ID) FROM QZ_ORDER_MASTER_TABLE"), year + "0000001");
    EXPECT_EQ(value("SELECT max(ORDER_ID) FROM QZ_ORDER_MASTER_TABLE"), year + "0002000");
}

} // namespace
