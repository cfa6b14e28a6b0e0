// The delivery summary by product type over 1,000,000 delivery lines (250,000
// bills of 5,000 clients, 200 types with 10 at the top; QZ_BENCH_BILLS sets
// another number of bills): both views built at the root by the window,
// beside the same grouped statements stepped by sqlite3.
#include "BenchSupport.h"
#include "DeliveryBenchBook.h"
#include "OrderBenchBook.h"
#include "QZDatabase.h"
#include "QZUi.h"
#include "TQZNDBGrid.h"
#include "TSellEndproductTypeSumForm.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QRadioButton>

#include <memory>

namespace {

QString gBookFile;

// 10 types at the top with 19 below each: 200 types, every one carrying lines.
void makeBook()
{
    DeliveryBook book;
    book.bills = BenchSize("QZ_BENCH_BILLS", 250000);
    book.products = 2000;
    for (int a = 1; a <= 10; ++a) {
        book.types << RegionCode(a);
        for (int b = 1; b <= 19; ++b)
            book.types << RegionCode(a) + RegionCode(b);
    }
    MakeDeliveryBook(gBookFile, book);
}

std::unique_ptr<TSellEndproductTypeSumForm> openWindow(bool perProduct)
{
    makeBook();
    std::unique_ptr<TSellEndproductTypeSumForm> w = OpenOnNode<TSellEndproductTypeSumForm>(QString());
    if (perProduct)
        w->RadioButton4->click();
    return w;
}

// The per-type rows built again at the root: the node's own type, then one grouped statement per child.
void BM_DeliveryTypeSumByWindow(benchmark::State& state)
{
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellEndproductTypeSumForm> w = openWindow(false);
    for (auto _ : state) {
        w->TypeSummaryNodeId.clear();
        w->FillTypeSummary();
        benchmark::DoNotOptimize(w->DBGrid1->FooterValue(QStringLiteral("NDETAIL_SELL_MONEY")));
    }
    state.counters["rows"] = w->QyTypeSum->recordCount();
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_DeliveryTypeSumByWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Statements of the window (with their values) stepped by sqlite3 itself.
void bareSteps(benchmark::State& state, bool perProduct)
{
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellEndproductTypeSumForm> w = openWindow(perProduct);
    std::vector<std::pair<QString, qz::Params>> steps;
    if (perProduct)
        steps.emplace_back(w->Summary.Sql(), w->Summary.Current().params());
    else
        for (const qz::stats::Condition& step : w->TypeSteps())
            steps.emplace_back(qz::stats::deliveryTypeSumSelect() + step.where(QStringLiteral(" AND "))
                                   + qz::stats::deliveryTypeSumGroupBy(),
                               step.params());
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto& [sql, params] : steps)
            rows += StepBareStatement(h, qz::parseNamedParameters(sql), params);
    }
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

// The per-type statements, as the window runs them at the root.
void BM_DeliveryTypeSumInSqlite3(benchmark::State& state) { bareSteps(state, false); }
BENCHMARK(BM_DeliveryTypeSumInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

// The per-product rows read again at the root.
void BM_DeliveryProductSumByWindow(benchmark::State& state)
{
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellEndproductTypeSumForm> w = openWindow(true);
    for (auto _ : state) {
        w->ProductSummaryNodeId.clear();
        w->BuildProductSummaryQuery();
        benchmark::DoNotOptimize(w->DBGrid2->FooterValue(QStringLiteral("NDETAIL_SELL_MONEY")));
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_DeliveryProductSumByWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeliveryProductSumInSqlite3(benchmark::State& state) { bareSteps(state, true); }
BENCHMARK(BM_DeliveryProductSumInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
