// Two desks adding numbered bills to one book at once through the data-set
// component: every number is saved once and every bill whole, on an SQLite
// file and on a server alike.
#include "QZDatabase.h"
#include "TestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace qz;

namespace {

TEST(TwoDesks, NumbersShownAtAddAreSavedOnceEachWithTheirLines)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_BILL (BILL_NO VARCHAR(20) PRIMARY KEY, DESK VARCHAR(10))"));
    db.exec(QStringLiteral("CREATE TABLE T_BILL_LINE (BILL_NO VARCHAR(20) NOT NULL REFERENCES T_BILL (BILL_NO), "
                           "LINE_NO VARCHAR(3) NOT NULL, PRIMARY KEY (BILL_NO, LINE_NO))"));
    constexpr int kBills = 2000;
    QProcess desks[2];
    for (int d = 0; d < 2; ++d)
        desks[d].start(QStringLiteral(QZ_SAVES_NUMBERED_BILLS), {tmp.file(), QStringLiteral("D%1").arg(d + 1), QString::number(kBills)});
    for (QProcess& p : desks) {
        ASSERT_TRUE(p.waitForFinished(900000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    for (const char* desk : {"D1", "D2"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_BILL WHERE DESK = :D"), {{QStringLiteral("D"), desk}}).toInt(), kBills);
    // The numbers run B2026000001..B2026004000 without a gap, each bill with lines 001 and 002.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(BILL_NO) FROM T_BILL")).toString(), QStringLiteral("B2026000001"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(BILL_NO) FROM T_BILL")).toString(), QStringLiteral("B2026004000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT BILL_NO FROM T_BILL_LINE GROUP BY BILL_NO "
                                       "HAVING min(LINE_NO) = '001' AND max(LINE_NO) = '002' AND count(*) = 2) W")).toInt(),
              2 * kBills);
}

} // namespace
