// Order lines saved one by one through the line rules (line number, checks,
// the header's totals from SQL sums, one transaction each) on an order that
// holds 20, 200 or 2,000 lines already, beside the same lines written by bare
// prepared INSERTs, each its own transaction; and an approved order of 1,000
// lines copied into a delivery bill and the bill approved. Reports lines per
// second at each size, so a cost that grows with the order shows as a falling
// rate; the first line of an opening, which reads the order's lines, apart.
#include "BenchSupport.h"
#include "BillColumns.h"
#include "BillRules.h"
#include "DeliveryApproval.h"
#include "OrderLineCopy.h"
#include "OrderRules.h"
#include "QZDatabase.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qz::orders;

constexpr int kTimedLines = 50;
QString gBookFile;
int gOrders = 0;

qz::Database& book()
{
    if (qz::Database* db = OpenBenchBook(gBookFile)) {
        db->exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, STATUS) "
                                "VALUES ('R1', 'C1', '华南贸易', '已审核')"));
        gCurrentUserName = QStringLiteral("张三");
    }
    return qz::Database::get(QString::fromLatin1(qz::kDatabaseName));
}

OrderSettings settings()
{
    OrderSettings s;
    s.moneyDecimals = 2;
    s.priceDecimals = 2;
    return s;
}

// A new order of `lines` lines (product "P<n>", 2 × 10.5 each) with its
// totals, written straight; its record id.
QString orderWithLines(qz::Database& db, int lines, const QString& status = QStringLiteral("未审核"))
{
    const QString record = QStringLiteral("B%1").arg(++gOrders, 12, 10, QLatin1Char('0'));
    qz::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, STATUS, ORDER_DATE, CLIENT_RECORD_ID, "
                           "BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_ORDER_SHOULD_MONEY, BILL_ORDER_TAX_MONEY, "
                           "BILL_OTAX_SHOULD_MONEY, BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY) "
                           "VALUES (:R, :I, :S, '2025-03-01', 'R1', :M, 0, :M, 0, :M, 0, :M)"),
            {{"R", record}, {"I", QStringLiteral("D%1").arg(gOrders, 9, 10, QLatin1Char('0'))}, {"S", status}, {"M", lines * 21.0}});
    for (int l = 1; l <= lines; ++l)
        db.exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                               "ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, "
                               "DETAIL_ORDER_SHOULD_MONEY, DETAIL_ORDER_TAX_MONEY, DETAIL_OTAX_SHOULD_MONEY, DETAIL_OUT_NUMBER) "
                               "VALUES (:R, :D, :P, :P, '件', 2, 10.5, 21, 0, 21, 0, 21, 0)"),
                {{"R", record}, {"D", l}, {"P", QStringLiteral("P%1").arg(l)}});
    tx.commit();
    return record;
}

// The order entry's two data sets on one order: the header with its rules,
// the lines with theirs, as the entry window lays them out.
struct OrderEntry {
    explicit OrderEntry(const QString& record)
    {
        header.install(orders, settings());
        orders.setSql(QStringLiteral("SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.CLIENT_RELATION_NAME, B.CLIENT_PHONE, B.CLIENT_ADD "
                                     "FROM QZ_ORDER_MASTER_TABLE A LEFT JOIN QZ_CLIENT_TABLE B "
                                     "ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID WHERE A.ORDER_RECORD_ID = :R"));
        orders.setParam(QStringLiteral("R"), record);
        orders.UserName = gCurrentUserName;
        orders.WorkDate = QStringLiteral("2025-03-01");
        orders.OpenData();
        lineRules.install(lines, orders, settings());
        lines.setSql(QStringLiteral("SELECT * FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER ORDER BY DETAIL_RECORD_ID"));
        lines.setParam(QStringLiteral("ORDER"), record);
        lines.OpenData();
    }
    void addLine(int n)
    {
        lines.AddRecord();
        lines.fieldByName(QStringLiteral("ENDPRODUCT_ID"))->setAsString(QStringLiteral("Q%1").arg(n));
        lines.fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->setAsString(QStringLiteral("产品%1").arg(n));
        lines.fieldByName(QStringLiteral("DETAIL_ORDER_NUMBER"))->setAsString(QStringLiteral("2"));
        lines.fieldByName(QStringLiteral("DETAIL_ORDER_PRICE"))->setAsString(QStringLiteral("10.5"));
        lines.fieldByName(QStringLiteral("DETAIL_ORDER_MONEY"))->setAsString(QStringLiteral("21"));
        lines.SaveRecord();
    }

    QWidget window;
    TQZQuery orders{&window};
    OrderHeaderRules header;
    TQZQuery lines{&window};
    OrderLineRules lineRules;
};

void rate(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kTimedLines);
    state.counters["lines_per_s"] = benchmark::Counter(double(state.iterations()) * kTimedLines, benchmark::Counter::kIsRate);
}

// Lines saved through the rules on an order of `held` lines just opened:
// with `steady`, the 50 lines after the first (the first add of an opening
// reads the lines not read yet, to add after the last); else that first line
// alone, as often as the others together.
void lineSaves(benchmark::State& state, bool steady)
{
    qz::Database& db = book();
    BenchSeam seam;
    qz::ui::setSeam(&seam);
    const int held = int(state.range(0));
    const int rounds = steady ? 1 : kTimedLines;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            state.PauseTiming();
            const QString record = orderWithLines(db, held);
            auto entry = std::make_unique<OrderEntry>(record);
            if (steady)
                entry->addLine(held + 1);
            state.ResumeTiming();
            const int first = steady ? held + 2 : held + 1;
            const int last = steady ? held + 1 + kTimedLines : held + 1;
            for (int n = first; n <= last; ++n)
                entry->addLine(n);
            state.PauseTiming();
            const int stored = db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :R"),
                                         {{"R", record}}).toInt();
            if (stored != last)
                state.SkipWithError("not every line was saved");
            entry.reset();
            state.ResumeTiming();
        }
    }
    qz::ui::setSeam(nullptr);
    rate(state);
}

void BM_OrderLineSaves(benchmark::State& state) { lineSaves(state, true); }
BENCHMARK(BM_OrderLineSaves)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_OrderFirstLineSave(benchmark::State& state) { lineSaves(state, false); }
BENCHMARK(BM_OrderFirstLineSave)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same 50 lines through one prepared INSERT of the driver, each its own
// transaction: what a line save costs at the least.
void BM_OrderLinePreparedInserts(benchmark::State& state)
{
    qz::Database& db = book();
    const int held = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString record = orderWithLines(db, held);
        QSqlQuery q(db.connection());
        q.prepare(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY) VALUES (?, ?, ?, ?, 2, 10.5, 21)"));
        state.ResumeTiming();
        for (int i = 1; i <= kTimedLines; ++i) {
            q.bindValue(0, record);
            q.bindValue(1, held + i);
            q.bindValue(2, QStringLiteral("Q%1").arg(held + i));
            q.bindValue(3, QStringLiteral("产品%1").arg(held + i));
            if (!q.exec()) {
                state.SkipWithError(q.lastError().text().toUtf8().constData());
                break;
            }
        }
    }
    rate(state);
}
BENCHMARK(BM_OrderLinePreparedInserts)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// An approved order of 1,000 lines copied into a new delivery bill (the bill
// list's data set with its rules, as the entry window copies), then the bill
// approved through the posting service.
void BM_CopyAndApprove1000Lines(benchmark::State& state)
{
    qz::Database& db = book();
    BenchSeam seam;
    qz::ui::setSeam(&seam);
    for (auto _ : state) {
        state.PauseTiming();
        const QString order = orderWithLines(db, 1000, QStringLiteral("已审核"));
        const QString bill = QStringLiteral("S%1").arg(gOrders, 12, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, STATUS, BILL_DATE) "
                               "VALUES (:R, :I, '销售发货', '未审核', '2025-03-01')"),
                {{"R", bill}, {"I", QStringLiteral("N%1").arg(gOrders)}});
        QWidget window;
        TQZQuery bills(&window);
        qz::deliveries::BillRules rules;
        qz::deliveries::BillSettings billSettings;
        billSettings.moneyDecimals = 2;
        billSettings.priceDecimals = 2;
        rules.install(bills, billSettings);
        bills.AfterOpen = [](qz::DataSet& d) { qz::deliveries::attachSignedTotals(d); };
        bills.setSql(qz::deliveries::billListSelect(qz::deliveries::billListFields()) + QStringLiteral(" WHERE A.BILL_RECORD_ID = :R"));
        bills.setParam(QStringLiteral("R"), bill);
        bills.UserName = gCurrentUserName;
        bills.WorkDate = QStringLiteral("2025-03-01");
        bills.OpenData();
        qz::deliveries::CopyRequest request;
        request.order = {QStringLiteral("D%1").arg(gOrders, 9, 10, QLatin1Char('0')), order, QStringLiteral("R1"), QStringLiteral("C1"),
                         QStringLiteral("华南贸易"), {}, {}, {}, {}};
        request.billType = QStringLiteral("销售发货");
        request.settings = billSettings;
        state.ResumeTiming();
        bills.EditRecord();
        const bool copied = qz::deliveries::CopyOrderLines(bills, request);
        if (bills.editing())
            bills.CancelRecord();
        qz::deliveries::PostDeliveryStatus(bills, QStringLiteral("已审核"));
        state.PauseTiming();
        const int delivered = db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :R "
                                                       "AND DETAIL_OUT_NUMBER = 2"),
                                        {{"R", order}}).toInt();
        if (!copied || delivered != 1000)
            state.SkipWithError("the order was not copied and delivered whole");
        state.ResumeTiming();
    }
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_CopyAndApprove1000Lines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
