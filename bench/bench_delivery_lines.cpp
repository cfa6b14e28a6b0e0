// The delivery-line query by product type over 100,000 delivery lines
// (25,000 bills of 5,000 clients, a three-level type tree): the window's
// first paint after "全部数据", beside the same statement stepped by sqlite3.
#include "BenchSupport.h"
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

constexpr int kClients = 5000;
constexpr int kBills = 25000;
constexpr int kLinesPerBill = 4;
QString gBookFile;

QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

void makeBook()
{
    qz::Database* book = OpenBenchBook(gBookFile);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    QStringList leaves;
    int order = 0;
    auto type = [&db, &order](const QString& id) {
        const QString prior = id.size() == 3 ? QStringLiteral("G001") : id.left(id.size() - 3);
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                               "VALUES (:I, :P, :N, :O)"),
                {{"I", id}, {"P", prior}, {"N", QStringLiteral("类别") + id}, {"O", ++order}});
    };
    // 4 types, 4 below each, 4 below those: the lines carry the 64 leaves.
    for (int a = 1; a <= 4; ++a) {
        type(code(a));
        for (int b = 1; b <= 4; ++b) {
            type(code(a) + code(b));
            for (int c = 1; c <= 4; ++c) {
                type(code(a) + code(b) + code(c));
                leaves << code(a) + code(b) + code(c);
            }
        }
    }
    for (int i = 0; i < kClients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, '001', '已审核')"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("商行") + QString::number(i)}});
    for (int b = 0; b < kBills; ++b) {
        const QString record = QStringLiteral("B%1").arg(b, 11, 10, QLatin1Char('0'));
        const bool ret = b % 10 == 0;
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                               "BILL_DATE, CLIENT_RECORD_ID) VALUES (:R, :N, :T, '001', :S, '2025-01-01', :C)"),
                {{"R", record},
                 {"N", QStringLiteral("S%1").arg(b, 9, 10, QLatin1Char('0'))},
                 {"T", ret ? QStringLiteral("销售退货") : QStringLiteral("销售发货")},
                 {"S", b % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核")},
                 {"C", QStringLiteral("R%1").arg((b * 7919) % kClients, 11, 10, QLatin1Char('0'))}});
        for (int l = 1; l <= kLinesPerBill; ++l) {
            const double n = ret ? -1 : l;
            db.exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                   "ENDPRODUCT_NAME, DETAIL_SELL_NUMBER, DETAIL_SELL_COST_PRICE, DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, "
                                   "DETAIL_SELL_SHOULD_MONEY, DETAIL_STAX_SHOULD_MONEY) VALUES (:R, :D, :T, :P, :P, :N, 3.5, 5, :M, :M, :M)"),
                    {{"R", record}, {"D", l}, {"T", leaves.at((b + l) % leaves.size())},
                     {"P", QStringLiteral("P%1").arg((b + l) % 500)}, {"N", n}, {"M", n * 5}});
        }
    }
    tx.commit();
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
