// The delivery-line query by product type over 100,000 delivery lines
// (25,000 bills of 5,000 clients, a three-level type tree): the window's
// first paint after "全部数据", beside the same statement stepped by sqlite3.
#include "BenchSupport.h"
#include "DeliveryBenchBook.h"
#include "QZDatabase.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSellEndproductTypeQueryForm.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

QString gBookFile;

QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// 4 types, 4 below each, 4 below those: the lines carry the 64 leaves.
void makeBook()
{
    DeliveryBook book;
    for (int a = 1; a <= 4; ++a) {
        book.types << code(a);
        for (int b = 1; b <= 4; ++b) {
            book.types << code(a) + code(b);
            for (int c = 1; c <= 4; ++c) {
                book.types << code(a) + code(b) + code(c);
                book.leaves << code(a) + code(b) + code(c);
            }
        }
    }
    MakeDeliveryBook(gBookFile, book);
}

std::unique_ptr<TSellEndproductTypeQueryForm> openWindow()
{
    std::unique_ptr<TSellEndproductTypeQueryForm> w(TQZForm::Create<TSellEndproductTypeQueryForm>());
    w->resize(1014, 733);
    w->show();
    return w;
}

// The lines read again and the window painted, as at its first show.
void BM_DeliveryLinesFirstPaint(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellEndproductTypeQueryForm> w = openWindow();
    for (auto _ : state) {
        w->TreeList.Forget();
        w->Summary.Open();
        benchmark::DoNotOptimize(w->grab());
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_DeliveryLinesFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window's statement stepped by sqlite3, every column read.
void BM_DeliveryLinesInSqlite3(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellEndproductTypeQueryForm> w = openWindow();
    const QByteArray sql = w->Summary.Sql().toUtf8();
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        rows = StepAndFinalize(st);
    }
    state.counters["rows"] = rows;
    sqlite3_close(h);
}
BENCHMARK(BM_DeliveryLinesInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
