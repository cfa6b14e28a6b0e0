// The salesperson commission summary over 1,000,000 credit rows (four
// salespeople credited on each of 250,000 orders, 400 salespeople): the
// window's statement read into its data set at the root and at a region
// node, beside the same aggregate stepped by sqlite3 itself.
#include "SummaryBench.h"
#include "TSumClientOrderEmployeeForm.h"

namespace {

using namespace summarybench;

// Times the commission summary window at the root and at region 002, beside the same aggregate run
// without the window. makeCredits passes MakeOrderBook a callback that adds four credit rows to an
// order, and window and bare both call it first, so any one benchmark can run alone. An empty node
// stands for the root.
constexpr int kCreditsPerOrder = 4;
constexpr int kEmployees = 400;
QString gBookFile;

void makeCredits()
{
    MakeOrderBook(gBookFile, kClients, kOrders, [](qz::Database& db, const QString& record, int o, double money) {
        for (int c = 0; c < kCreditsPerOrder; ++c) {
            // Order 1 credits employees 13, 114, 215 and 316. Steps of 101 cannot meet again
            // within four credits, so an order never credits one employee twice, and as 13 and 400
            // share no factor, 400 consecutive orders reach every employee.
            const int employee = (o * 13 + c * 101) % kEmployees;
            // Each credit carries the full order money, not a quarter. The stored rate of 2 and
            // the factor 0.02 belong together: 500 gives 10.
            db.exec(QStringLiteral("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, COMPANY_ID, STATUS, EMPLOYEE_ID, "
                                   "EMPLOYEE_NAME, ORDER_MONEY, ORDER_COMMISSION_RATE, ORDER_COMMISSION_MONEY) "
                                   "VALUES (:R, 'G001', '已审核', :I, :N, :M, 2, :C)"),
                    {{"R", record},
                     {"I", QStringLiteral("Y%1").arg(employee, 4, 10, QLatin1Char('0'))},
                     {"N", QStringLiteral("导购") + QString::number(employee)},
                     {"M", money},
                     {"C", money * 0.02}});
        }
    });
}

void window(benchmark::State& state, const QString& node)
{
    makeCredits();
    windowSummary<TSumClientOrderEmployeeForm>(state, node, QStringLiteral("ORDER_COMMISSION_MONEY"));
}

void bare(benchmark::State& state, const QString& node)
{
    // Has to come first, because gBookFile is empty until the book has been made.
    makeCredits();
    bareAggregate<TSumClientOrderEmployeeForm>(state, gBookFile, node);
}

void BM_CommissionSummaryAtRoot(benchmark::State& state) { window(state, {}); }
BENCHMARK(BM_CommissionSummaryAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionSummaryAtRegionNode(benchmark::State& state) { window(state, QStringLiteral("002")); }
BENCHMARK(BM_CommissionSummaryAtRegionNode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionSummaryAtRootInSqlite3(benchmark::State& state) { bare(state, {}); }
BENCHMARK(BM_CommissionSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionSummaryAtRegionNodeInSqlite3(benchmark::State& state) { bare(state, QStringLiteral("002")); }
BENCHMARK(BM_CommissionSummaryAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
