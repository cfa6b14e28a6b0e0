// The order summary per client over 1,000,000 order lines (250,000 orders of
// 20,000 clients under a three-level region tree): the window's statement
// read into its data set at the root and at a region node, beside the same
// aggregate stepped by sqlite3 itself.
#include "BenchSupport.h"
#include "OrderBenchBook.h"
#include "QZDatabase.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSellOrderClientSumForm.h"

#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kClients = 20000;
constexpr int kOrders = 250000;
constexpr int kLinesPerOrder = 4;
QString gBookFile;

void makeBook() { MakeOrderBook(gBookFile, kClients, kOrders, kLinesPerOrder); }

// The summary read again into the window's data set, its footers summed.
void windowSummary(benchmark::State& state, const QString& node)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellOrderClientSumForm> w = OpenOnNode<TSellOrderClientSumForm>(node);
    for (auto _ : state) {
        w->TreeList.Forget();
        w->BuildSummaryQuery();
        benchmark::DoNotOptimize(w->DBGrid1->FooterValue(QStringLiteral("BILL_ORDER_MONEY")));
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}

void BM_OrderSummaryAtRoot(benchmark::State& state) { windowSummary(state, {}); }
BENCHMARK(BM_OrderSummaryAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRegionNode(benchmark::State& state) { windowSummary(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderSummaryAtRegionNode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window's own statement and values stepped by sqlite3, every column read.
void bareAggregate(benchmark::State& state, const QString& node)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellOrderClientSumForm> w = OpenOnNode<TSellOrderClientSumForm>(node);
    const qz::ParsedSql parsed = qz::parseNamedParameters(w->Summary.Sql());
    const qz::Params params = w->Summary.Current().params();
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state)
        rows = StepBareStatement(h, parsed, params);
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

void BM_OrderSummaryAtRootInSqlite3(benchmark::State& state) { bareAggregate(state, {}); }
BENCHMARK(BM_OrderSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRegionNodeInSqlite3(benchmark::State& state) { bareAggregate(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderSummaryAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
