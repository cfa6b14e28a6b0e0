// The order picker over 100,000 approved orders of 1,000 clients, every
// approved order offered: time from creating the window to its first paint,
// beside the statement it runs stepped through by sqlite3 itself.
#include "OrderBenchBook.h"
#include "TSelectClientOrderShowForm.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kOrders = 100000;
constexpr int kClients = 1000;
QString gBookFile;

void makeBook()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    MakeOrderBook(gBookFile, kClients, kOrders, [](qz::Database&, const QString&, int, double) {});
    // Every order of the book is one the picker offers.
    qz::Database::get(QString::fromLatin1(qz::kDatabaseName)).exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核'"));
}

std::unique_ptr<TSelectClientOrderShowForm> openPicker()
{
    std::unique_ptr<TSelectClientOrderShowForm> w(TQZForm::Create<TSelectClientOrderShowForm>());
    w->Panel3->setVisible(false);
    w->show();
    return w;
}

void BM_OrderPickerToFirstPaint(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    TimeToFirstPaint(state, openPicker);
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_OrderPickerToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The picker's statement with its bound status, stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_OrderPickerStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSelectClientOrderShowForm> w = openPicker();
    const QString sql = w->Query->sql();
    const qz::Params params = w->Query->params();
    w.reset();
    qz::ui::setSeam(nullptr);
    TimeBareStatement(state, gBookFile, sql, params);
}
BENCHMARK(BM_OrderPickerStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
