// The receipt list over 100,000 receipts of 1,000 clients at the root region,
// every receipt found ("全部数据") and sorted by date and number: time from
// creating the window to its first paint, beside the same statement stepped
// through by sqlite3 itself.
#include "ListBench.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZSchema.h"
#include "ReceiptColumns.h"
#include "ReceiptFieldDefaults.h"
#include "TSellPayMoneyForm.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kReceipts = 100000;
constexpr int kClients = 1000;
const QString kOrder = QStringLiteral(" ORDER BY A.SELL_PAY_DATE,A.SELL_PAY_ID");
QString gBookFile;

void makeBook()
{
    qz::Database* book = OpenBenchBook(gBookFile);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    qz::bench::addRegionsAndClients(db, kClients);
    for (int i = 0; i < kReceipts; ++i) {
        const double money = (i % 977) * 10.5;
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, STATUS, SELL_PAY_DATE, "
                               "CLIENT_RECORD_ID, CLIENT_REGION_ID, ORDER_RECORD_ID, SELL_PAY_MONEY, SELL_PAY_EMPLOYEE_NAME, "
                               "SELL_PAY_TEXT_FIELD1) VALUES (:R, :I, :S, :D, :C, :G, 'O1', :M, '张三', '货款')"),
                {{"R", QStringLiteral("P%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("2025%1").arg(i, 6, 10, QLatin1Char('0'))},
                 {"S", i % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核")},
                 {"D", QDate(2025, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd"))},
                 {"C", QStringLiteral("R%1").arg(i % kClients, 11, 10, QLatin1Char('0'))},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))},
                 {"M", i % 10 == 9 ? -money : money}});
    }
    tx.commit();
}

void BM_ReceiptListToFirstPaint(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    TimeToFirstPaint(state, [] { return ShowListWindow<TSellPayMoneyForm>(); });
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_ReceiptListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement (the one the window runs) stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_ReceiptListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    qz::Database& db = qz::Database::get(QString::fromLatin1(qz::kDatabaseName));
    qz::SeedReceiptDefinitions(db);
    const auto columns = qz::receipts::buildReceiptColumns(qz::fielddefs::loadDefinitions(db, qz::kReceiptFieldTable), {});
    const QString sql = qz::receipts::receiptListSelect(columns.fieldOrder) + kOrder;
    TimeBareStatement(state, gBookFile, sql);
}
BENCHMARK(BM_ReceiptListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
