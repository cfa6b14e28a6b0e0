#pragma once
// What the summary benchmarks share over the order book: 250,000 orders of
// 20,000 clients (QZ_BENCH_ORDERS sets another number of orders; each
// summary gives its lines or credits per order), the window's statement
// read again into its data set, and the same statement stepped by sqlite3
// itself.
#include "OrderBenchBook.h"
#include "QZUi.h"
#include "TQZNDBGrid.h"

#include <benchmark/benchmark.h>

namespace summarybench {

constexpr int kClients = 20000;
inline const int kOrders = BenchSize("QZ_BENCH_ORDERS", 250000);

// The summary read again into the window's data set, the footer of `summed` taken.
template <class Window> void windowSummary(benchmark::State& state, const QString& node, const QString& summed)
{
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = OpenOnNode<Window>(node);
    for (auto _ : state) {
        w->TreeList.Forget();
        w->Summary.Open();
        benchmark::DoNotOptimize(w->DBGrid1->FooterValue(summed));
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}

// The window's own statement and values stepped by sqlite3, every column read.
template <class Window> void bareAggregate(benchmark::State& state, const QString& file, const QString& node)
{
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = OpenOnNode<Window>(node);
    const QString sql = w->Summary.Sql();
    const qz::Params params = w->Summary.Current().params();
    qz::ui::setSeam(nullptr);
    TimeBareStatement(state, file, sql, params);
}

} // namespace summarybench
