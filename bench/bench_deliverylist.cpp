// The delivery list over 100,000 bills of 1,000 clients at the root region,
// every bill found ("全部数据") and sorted by number and date: time from
// creating the window to its first paint, beside the same statement stepped
// through by sqlite3 itself.
#include "BillColumns.h"
#include "DeliveryFieldDefaults.h"
#include "ListBench.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZSchema.h"
#include "TQZFindForm.h"
#include "TSellEndproductForm.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBills = 100000;
constexpr int kClients = 1000;
const QString kOrder = QStringLiteral(" ORDER BY A.BILL_ID,A.BILL_DATE");
QString gBookFile;

void makeBook()
{
    qz::Database* book = OpenBenchBook(gBookFile);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    qz::bench::addRegionsAndClients(db, kClients);
    for (int i = 0; i < kBills; ++i) {
        const bool ret = i % 10 == 9;
        const double money = (i % 977) * 10.5;
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, STATUS, BILL_DATE, "
                               "CLIENT_RECORD_ID, CLIENT_REGION_ID, ORDER_RECORD_ID, BILL_SELL_MONEY, BILL_SETAX_SHOULD_MONEY, "
                               "BILL_EMPLOYEE_NAME) VALUES (:R, :I, :T, :S, :D, :C, :G, 'O1', :M, :M, '张三')"),
                {{"R", QStringLiteral("B%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("2025%1").arg(i, 7, 10, QLatin1Char('0'))},
                 {"T", ret ? QStringLiteral("销售退货") : QStringLiteral("销售发货")},
                 {"S", i % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核")},
                 {"D", QDate(2025, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd"))},
                 {"C", QStringLiteral("R%1").arg(i % kClients, 11, 10, QLatin1Char('0'))},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))},
                 {"M", ret ? -money : money}});
    }
    tx.commit();
}

void BM_DeliveryListToFirstPaint(benchmark::State& state)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    TimeToFirstPaint(state, [] { return ShowListWindow<TSellEndproductForm>(); });
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_DeliveryListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement (the one the window runs) stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_DeliveryListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    qz::Database& db = qz::Database::get(QString::fromLatin1(qz::kDatabaseName));
    qz::SeedBillDefinitions(db);
    const auto columns = qz::deliveries::buildBillColumns(qz::fielddefs::loadDefinitions(db, qz::kBillHeaderFieldTable), {}, {});
    const QString sql = qz::deliveries::billListSelect(columns.fieldOrder) + kOrder;
    TimeBareStatement(state, gBookFile, sql);
}
BENCHMARK(BM_DeliveryListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
