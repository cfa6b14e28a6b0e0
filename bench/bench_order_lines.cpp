// The order-line query by region over 100,000 order lines (25,000 orders of
// 5,000 clients): the window's statement read into its data set and the grid
// painted, at the root and at a region node, beside the same statement
// stepped by sqlite3 itself.
#include "BenchSupport.h"
#include "OrderBenchBook.h"
#include "QZDatabase.h"
#include "QZUi.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSellOrderLineQueryForm.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

QString gBookFile;

void makeBook() { MakeOrderBook(gBookFile, 5000, 25000, 4); }

// The lines read again and the grid's first page painted.
void windowLines(benchmark::State& state, const QString& node)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellOrderClientRegionQueryForm> w = OpenOnNode<TSellOrderClientRegionQueryForm>(node);
    for (auto _ : state) {
        w->TreeList.Forget();
        w->BuildOrderLineQuery();
        benchmark::DoNotOptimize(w->DBGrid1->grab());
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}

void BM_OrderLinesAtRoot(benchmark::State& state) { windowLines(state, {}); }
BENCHMARK(BM_OrderLinesAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderLinesAtRegionNode(benchmark::State& state) { windowLines(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderLinesAtRegionNode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window's own statement and values stepped by sqlite3, every column read.
void bareLines(benchmark::State& state, const QString& node)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellOrderClientRegionQueryForm> w = OpenOnNode<TSellOrderClientRegionQueryForm>(node);
    const QString sql = w->Lines.Sql();
    const qz::Params params = w->Lines.Current().params();
    qz::ui::setSeam(nullptr);
    TimeBareStatement(state, gBookFile, sql, params);
}

void BM_OrderLinesAtRootInSqlite3(benchmark::State& state) { bareLines(state, {}); }
BENCHMARK(BM_OrderLinesAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderLinesAtRegionNodeInSqlite3(benchmark::State& state) { bareLines(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderLinesAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
