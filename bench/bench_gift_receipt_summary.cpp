// The gift statistics (per gift name and per client) and the receipt summary
// per client, each over 1,000,000 rows (4 gifts and 4 receipts to each of
// 250,000 orders of 20,000 clients), read at the root into the window's data
// set, beside the same aggregate stepped by sqlite3 itself.
#include "SummaryBench.h"
#include "TCardGiftQueryForm.h"
#include "TSellPayMoneySumForm.h"

#include <QRadioButton>

namespace {

using namespace summarybench;

// Each order's money is split over this many gifts and as many receipts, so either set adds up to
// the order's money again.
constexpr int kRowsPerOrder = 4;
QString gBookFile;

// The lambda runs for an order with its record id, its number `o` and its money, and adds the
// gifts and receipts that belong to it.
void makeBook()
{
    MakeOrderBook(gBookFile, kClients, kOrders, [](qz::Database& db, const QString& record, int o, double money) {
        // 7919 shares no factor with 20,000, so neighbouring orders land on distant clients and
        // 20,000 orders in a row reach each client once: order 1 gives R00000007919, order 3 gives
        // 23757 % 20000, R00000003757. With 250,000 orders the product stays under 1.98 billion
        // and fits an int; past order 271,181 it would overflow.
        const QString client = QStringLiteral("R%1").arg((o * 7919) % kClients, 11, 10, QLatin1Char('0'));
        for (int k = 1; k <= kRowsPerOrder; ++k) {
            // The order's record id without its first letter, plus k as one digit; the prefixes G,
            // S and P below then make the gift, receipt and receipt number keys from it.
            const QString id = record.mid(1) + QString::number(k);
            // Names cycle through 200 gifts: order 199 gets 礼品0 to 礼品3. Odd k is marked 已赠送 and
            // even k 未赠送, two of each per order.
            db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME, "
                                   "GIFT_NUMBER, GIFT_MONEY, GIFT_INTEGRAL, STATUS) VALUES (:I, :C, '2025-01-01', :N, :Q, :M, :P, :S)"),
                    {{"I", QStringLiteral("G") + id},
                     {"C", client},
                     {"N", QStringLiteral("礼品") + QString::number((o + k) % 200)},
                     {"Q", k},
                     {"M", money / kRowsPerOrder},
                     {"P", k * 10},
                     {"S", k % 2 ? QStringLiteral("已赠送") : QStringLiteral("未赠送")}});
            // Client, region and status are copied from the order's own row, so that row must be
            // stored before the lambda runs; without it the SELECT yields nothing and no receipt
            // is written.
            db.exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, CLIENT_RECORD_ID, "
                                   "ORDER_RECORD_ID, CLIENT_REGION_ID, SELL_PAY_DATE, SELL_PAY_MONEY, STATUS) "
                                   "SELECT :R, :N, CLIENT_RECORD_ID, ORDER_RECORD_ID, CLIENT_REGION_ID, '2025-01-02', :M, STATUS "
                                   "FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O"),
                    {{"R", QStringLiteral("S") + id}, {"N", QStringLiteral("P") + id}, {"M", money / kRowsPerOrder}, {"O", record}});
        }
    });
}

// The gift window on the view of `byClient`, read again each time.
std::unique_ptr<TCardGiftQueryForm> openGifts(bool byClient)
{
    std::unique_ptr<TCardGiftQueryForm> w = OpenOnNode<TCardGiftQueryForm>({});
    if (byClient)
        w->RadioButton4->click();
    return w;
}

// Only the rebuild and the footer read are timed; the book and the window are ready before the
// loop.
void gifts(benchmark::State& state, bool byClient)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TCardGiftQueryForm> w = openGifts(byClient);
    TQZQuery& rows = byClient ? *w->QueryClient : *w->Query;
    for (auto _ : state) {
        // Both are reset, whichever view is shown, so no pass starts with what an earlier one left
        // in them.
        w->GiftRanWith.reset();
        w->ClientRanWith.reset();
        w->BuildGiftSummaryQuery();
        benchmark::DoNotOptimize((byClient ? w->DBGrid2 : w->DBGrid1)->FooterValue(QStringLiteral("GIFT_MONEY")));
    }
    state.counters["rows"] = rows.recordCount();
    // The seam is a local, so the global pointer to it is cleared before it goes out of scope.
    qz::ui::setSeam(nullptr);
}

// The window is opened just to get the statement and its values; sqlite3 then steps these against
// the same book file.
void bareGifts(benchmark::State& state, bool byClient)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TCardGiftQueryForm> w = openGifts(byClient);
    TQZQuery& rows = byClient ? *w->QueryClient : *w->Query;
    const QString sql = rows.sql();
    const qz::Params params = rows.params();
    qz::ui::setSeam(nullptr);
    TimeBareStatement(state, gBookFile, sql, params);
}

void BM_GiftsPerNameAtRoot(benchmark::State& state) { gifts(state, false); }
// A fixed count keeps the library from choosing its own number of passes.
BENCHMARK(BM_GiftsPerNameAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GiftsPerNameAtRootInSqlite3(benchmark::State& state) { bareGifts(state, false); }
BENCHMARK(BM_GiftsPerNameAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GiftsPerClientAtRoot(benchmark::State& state) { gifts(state, true); }
BENCHMARK(BM_GiftsPerClientAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GiftsPerClientAtRootInSqlite3(benchmark::State& state) { bareGifts(state, true); }
BENCHMARK(BM_GiftsPerClientAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReceiptSummaryAtRoot(benchmark::State& state)
{
    makeBook();
    windowSummary<TSellPayMoneySumForm>(state, {}, QStringLiteral("SELL_PAY_MONEY"));
}
BENCHMARK(BM_ReceiptSummaryAtRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReceiptSummaryAtRootInSqlite3(benchmark::State& state)
{
    makeBook();
    bareAggregate<TSellPayMoneySumForm>(state, gBookFile, {});
}
BENCHMARK(BM_ReceiptSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
