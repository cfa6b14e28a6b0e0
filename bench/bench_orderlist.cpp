// The order list over 100,000 orders of 1,000 clients at the root region,
// every order found ("全部数据") and sorted by number and date: time from
// creating the window to its first paint, beside the same statement stepped
// through by sqlite3 itself.
#include "ListBench.h"
#include "QZDatabase.h"
#include "QZSchema.h"
#include "TQZFindForm.h"
#include "TSellOrderEndproductForm.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kOrders = 100000;
constexpr int kClients = 1000;
const QString kOrder = QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE");
QString gBookFile;

// Answers the first find with "全部数据"; the sort question is cancelled.
int allData(QDialog& dialog)
{
    if (auto* find = dynamic_cast<TQZFindForm*>(&dialog)) {
        find->Button_AllDataClick();
        return find->result();
    }
    return QDialog::Rejected;
}

void makeBook()
{
    qz::Database* book = OpenBenchBook(gBookFile);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    qz::bench::addRegionsAndClients(db, kClients);
    for (int i = 0; i < kOrders; ++i) {
        const double money = (i % 977) * 10.5;
        db.exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, STATUS, ORDER_DATE, CLIENT_RECORD_ID, "
                               "CLIENT_REGION_ID, BILL_ORDER_MONEY, BILL_OTAX_SHOULD_MONEY, BILL_ORDER_OWE_MONEY, "
                               "BILL_ORDER_EMPLOYEE_NAME) VALUES (:R, :I, :S, :D, :C, :G, :M, :M, :M, '张三')"),
                {{"R", QStringLiteral("B%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("2025%1").arg(i, 7, 10, QLatin1Char('0'))},
                 {"S", i % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核")},
                 {"D", QDate(2025, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd"))},
                 {"C", QStringLiteral("R%1").arg(i % kClients, 11, 10, QLatin1Char('0'))},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))},
                 {"M", money}});
    }
    tx.commit();
}

void BM_OrderListToFirstPaint(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(allData);
    qz::ui::setSeam(&seam);
    TimeToFirstPaint(state, [] { return ShowListWindow<TSellOrderEndproductForm>(); });
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_OrderListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement (the one the window runs) stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_OrderListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    TimeBareStatement(state, gBookFile, qz::orders::OrderListSelect() + kOrder);
}
BENCHMARK(BM_OrderListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
