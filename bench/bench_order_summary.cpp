// The order summary per client over 1,000,000 order lines (250,000 orders of
// 20,000 clients under a three-level region tree): the window's statement
// read into its data set at the root and at a region node, beside the same
// aggregate stepped by sqlite3 itself.
#include "SummaryBench.h"
#include "TSellOrderClientSumForm.h"

namespace {

using namespace summarybench;

constexpr int kLinesPerOrder = 4;
QString gBookFile;

void makeBook() { MakeOrderBook(gBookFile, kClients, kOrders, kLinesPerOrder); }

void window(benchmark::State& state, const QString& node)
{
    makeBook();
    windowSummary<TSellOrderClientSumForm>(state, node, QStringLiteral("BILL_ORDER_MONEY"));
}

void bare(benchmark::State& state, const QString& node)
{
    makeBook();
    bareAggregate<TSellOrderClientSumForm>(state, gBookFile, node);
}

void BM_OrderSummaryAtRoot(benchmark::State& state) { window(state, {}); }
BENCHMARK(BM_OrderSummaryAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRegionNode(benchmark::State& state) { window(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderSummaryAtRegionNode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRootInSqlite3(benchmark::State& state) { bare(state, {}); }
BENCHMARK(BM_OrderSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRegionNodeInSqlite3(benchmark::State& state) { bare(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderSummaryAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
