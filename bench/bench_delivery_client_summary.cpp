// The delivery summary per client over 200,000 bills of 10,000 clients under a
// three-level region tree: the window's statement read into its data set at
// the root and at a region node, beside the same aggregate stepped by sqlite3.
#include "DeliveryBenchBook.h"
#include "SummaryBench.h"
#include "TSellClientSumForm.h"

namespace {

using namespace summarybench;

QString gBookFile;

void makeBook()
{
    DeliveryBook book;
    book.clients = 10000;
    book.bills = 200000;
    book.linesPerBill = 0; // the summary reads the bills alone
    book.regionTree = true;
    MakeDeliveryBook(gBookFile, book);
}

void window(benchmark::State& state, const QString& node)
{
    makeBook();
    windowSummary<TSellClientSumForm>(state, node, QStringLiteral("BILL_SELL_MONEY"));
}

void bare(benchmark::State& state, const QString& node)
{
    makeBook();
    bareAggregate<TSellClientSumForm>(state, gBookFile, node);
}

void BM_DeliveryClientSummaryAtRoot(benchmark::State& state) { window(state, {}); }
BENCHMARK(BM_DeliveryClientSummaryAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeliveryClientSummaryAtRegionNode(benchmark::State& state) { window(state, QStringLiteral("002")); }
BENCHMARK(BM_DeliveryClientSummaryAtRegionNode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeliveryClientSummaryAtRootInSqlite3(benchmark::State& state) { bare(state, {}); }
BENCHMARK(BM_DeliveryClientSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeliveryClientSummaryAtRegionNodeInSqlite3(benchmark::State& state) { bare(state, QStringLiteral("002")); }
BENCHMARK(BM_DeliveryClientSummaryAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
