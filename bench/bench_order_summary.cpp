// The order summary per client over 1,000,000 order lines (250,000 orders of
// 20,000 clients under a three-level region tree): the window's statement
// read into its data set at the root and at a region node, beside the same
// aggregate stepped by sqlite3 itself.
#include "BenchSupport.h"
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

QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

void region(qz::Database& db, const QString& id, const QString& prior, int order)
{
    db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                           "VALUES (:I, :P, :N, :O)"),
            {{"I", id}, {"P", prior}, {"N", QStringLiteral("区域") + id}, {"O", order}});
}

void makeBook()
{
    qz::Database* book = OpenBenchBook(gBookFile);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    // 4 regions, 4 below each, 4 below those: 64 leaves.
    QStringList leaves;
    for (int a = 1; a <= 4; ++a) {
        const QString l1 = code(a);
        region(db, l1, QStringLiteral("G001"), a);
        for (int b = 1; b <= 4; ++b) {
            const QString l2 = l1 + code(b);
            region(db, l2, l1, b);
            for (int c = 1; c <= 4; ++c) {
                region(db, l2 + code(c), l2, c);
                leaves << l2 + code(c);
            }
        }
    }
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    for (int i = 0; i < kClients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, :G, '已审核')"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + QStringLiteral("商行") + QString::number(i)},
                 {"G", leaves.at(i % leaves.size())}});
    static const QString statuses[] = {QStringLiteral("未审核"), QStringLiteral("已审核"), QStringLiteral("已发货")};
    for (int o = 0; o < kOrders; ++o) {
        const QString record = QStringLiteral("O%1").arg(o, 11, 10, QLatin1Char('0'));
        const int client = (o * 7919) % kClients;
        const double money = 10 + (o % 997) * 1.25;
        db.exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, CLIENT_REGION_ID, "
                               "STATUS, ORDER_DATE, BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_OTAX_SHOULD_MONEY, "
                               "BILL_ORDER_ADVANCE_MONEY, BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY) "
                               "VALUES (:R, :N, :C, :G, :S, '2025-01-01', :M, 0, :M, 0, :P, :W)"),
                {{"R", record},
                 {"N", QStringLiteral("D%1").arg(o, 9, 10, QLatin1Char('0'))},
                 {"C", QStringLiteral("R%1").arg(client, 11, 10, QLatin1Char('0'))},
                 // Now and then the order carries another region than its client's.
                 {"G", leaves.at((client + (o % 5 == 0 ? 1 : 0)) % leaves.size())},
                 {"S", statuses[o % 3]},
                 {"M", money},
                 {"P", o % 2 ? money : 0.0},
                 {"W", o % 2 ? 0.0 : money}});
        for (int l = 1; l <= kLinesPerOrder; ++l)
            db.exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                                   "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY) VALUES (:R, :D, :P, 1, :M, :M)"),
                    {{"R", record}, {"D", l}, {"P", QStringLiteral("P%1").arg(l)}, {"M", money / kLinesPerOrder}});
    }
    tx.commit();
}

// The window after "全部数据", on the root or (for a code) on that region node.
std::unique_ptr<TSellOrderClientSumForm> openWindow(const QString& node)
{
    std::unique_ptr<TSellOrderClientSumForm> w(TQZForm::Create<TSellOrderClientSumForm>());
    w->show();
    for (int n = 3; n <= node.size(); n += 3)
        if (QTreeWidgetItem* item = w->QZTreeView->FindNode(node.left(n))) {
            item->setExpanded(true);
            if (n == node.size())
                w->QZTreeView->setCurrentItem(item);
        }
    return w;
}

// The summary read again into the window's data set, its footers summed.
void windowSummary(benchmark::State& state, const QString& node)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<TSellOrderClientSumForm> w = openWindow(node);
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
    std::unique_ptr<TSellOrderClientSumForm> w = openWindow(node);
    const qz::ParsedSql parsed = qz::parseNamedParameters(w->Summary.Sql());
    const QByteArray sql = parsed.text.toUtf8();
    const qz::Params params = w->Summary.Current().params();
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        for (int at = 0; at < parsed.names.size(); ++at) {
            const QByteArray v = params.value(parsed.names.at(at)).toString().toUtf8();
            sqlite3_bind_text(st, at + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        rows = StepAndFinalize(st);
    }
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

void BM_OrderSummaryAtRootInSqlite3(benchmark::State& state) { bareAggregate(state, {}); }
BENCHMARK(BM_OrderSummaryAtRootInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OrderSummaryAtRegionNodeInSqlite3(benchmark::State& state) { bareAggregate(state, QStringLiteral("002")); }
BENCHMARK(BM_OrderSummaryAtRegionNodeInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
