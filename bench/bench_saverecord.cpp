// Saving 10,000 new records one by one through the data-set component's own
// statements (id rule, counter rule, uniqueness check, one transaction each),
// beside the same rows written by bare prepared INSERTs, each its own
// transaction. Reports records per second. With QZ_BENCH_DATABASE naming a
// server database (postgresql://...), both run there too.
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"
#include "TQZQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures what saving a record through TQZQuery costs over a plain INSERT. Both paths open a
// fresh book with the same table, write the same number of rows under the clock, count them
// afterwards and close the book, with setup and checking kept outside the measured time. One flag
// selects an SQLite file or the server database, and the four registered benchmarks are the two
// paths with that flag off and on. Opening and closing are shared, so each pass must close the
// book it opened before the next begins.
constexpr int kRecords = 10000;

const QString kCreate = QStringLiteral(
    "CREATE TABLE BENCH_ORDER (ORDER_RECORD_ID VARCHAR(14) PRIMARY KEY, ORDER_ID VARCHAR(20), "
    "CLIENT_NAME VARCHAR(60), ORDER_MONEY NUMERIC, ORDER_DATE DATE, STATUS VARCHAR(10), "
    "CREATE_NAME VARCHAR(20), CREATE_DATE DATE)");

// No dialogs in a benchmark: any message is answered at once.
class SilentSeam : public qz::ui::Seam {
public:
    int message(const qz::ui::Message& m) override
    {
        // Answering Yes lets the run go on after a message, so the count and the last text are the
        // trace it leaves. The check after the save loop reads both.
        ++count;
        last = m.text;
        return qz::ui::Yes;
    }
    int count = 0;
    QString last;
};

// The program's connection on a fresh book: an SQLite file in `dir`, or the
// server database with the bench table made anew.
qz::Database& openBook(const QTemporaryDir& dir, bool server)
{
    qz::declareSchemas();
    const QString file = server ? qEnvironmentVariable("QZ_BENCH_DATABASE") : dir.filePath(QStringLiteral("data/bench.db"));
    // The override is process-wide and is cleared again in closeBook, so the two functions belong
    // in pairs.
    qz::Alias::setOverride(file);
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), file);
    // A server database keeps its tables between runs, so an earlier BENCH_ORDER has to go before
    // the CREATE. In a new SQLite file the statement does nothing.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS BENCH_ORDER"));
    db.exec(kCreate);
    // Without this index, the duplicate check on ORDER_ID that goes with each save would scan a
    // table growing to 10,000 rows.
    db.exec(QStringLiteral("CREATE INDEX BENCH_ORDER_ID ON BENCH_ORDER (ORDER_ID)"));
    return db;
}

void closeBook()
{
    qz::Database::close(QString::fromLatin1(qz::kDatabaseName));
    qz::Alias::setOverride({});
}

bool skipWithoutServer(benchmark::State& state, bool server)
{
    // Only the server variants depend on the variable. True tells the caller to return before it
    // touches any database.
    if (server && qEnvironmentVariableIsEmpty("QZ_BENCH_DATABASE")) {
        state.SkipWithError("QZ_BENCH_DATABASE names no server database");
        return true;
    }
    return false;
}

void saveRecords(benchmark::State& state, bool server)
{
    if (skipWithoutServer(state, server))
        return;
    SilentSeam seam;
    qz::ui::setSeam(&seam);
    for (auto _ : state) {
        // The clock stands still while the book is made and the query is set up, so only the
        // record loop is measured.
        state.PauseTiming();
        QTemporaryDir dir;
        qz::Database& db = openBook(dir, server);
        {
            // The query lives in an inner block so that it is destroyed before closeBook closes
            // the connection it works on.
            TQZQuery q;
            q.SetTableName(QStringLiteral("BENCH_ORDER"));
            q.setCachedUpdates(true);
            qz::UpdateSql upd;
            // The WHERE clause uses its own parameter, :OLD_ORDER_RECORD_ID, apart from the
            // :ORDER_RECORD_ID being set, so the row can be found by its old key even when the key
            // changes.
            upd.modifySql = {QStringLiteral("update BENCH_ORDER"), QStringLiteral("set"),
                             QStringLiteral("  ORDER_RECORD_ID = :ORDER_RECORD_ID,"), QStringLiteral("  ORDER_ID = :ORDER_ID,"),
                             QStringLiteral("  CLIENT_NAME = :CLIENT_NAME,"), QStringLiteral("  ORDER_MONEY = :ORDER_MONEY,"),
                             QStringLiteral("  ORDER_DATE = :ORDER_DATE,"), QStringLiteral("  STATUS = :STATUS,"),
                             QStringLiteral("  CREATE_NAME = :CREATE_NAME,"), QStringLiteral("  CREATE_DATE = :CREATE_DATE"),
                             QStringLiteral("where"), QStringLiteral("  ORDER_RECORD_ID = :OLD_ORDER_RECORD_ID")};
            // The column list and the parameter list must keep the same order, since SQL pairs
            // them by position.
            upd.insertSql = {QStringLiteral("insert into BENCH_ORDER"),
                             QStringLiteral("(ORDER_RECORD_ID, ORDER_ID, CLIENT_NAME, ORDER_MONEY, ORDER_DATE, STATUS, CREATE_NAME, CREATE_DATE)"),
                             QStringLiteral("values (:ORDER_RECORD_ID, :ORDER_ID, :CLIENT_NAME, :ORDER_MONEY, :ORDER_DATE, :STATUS, "
                                            ":CREATE_NAME, :CREATE_DATE)")};
            q.setUpdateObject(&upd);
            q.YearMonth = QStringLiteral("202605");
            TInsertDataArray rules(4);
            rules[0].FieldName = QStringLiteral("ORDER_RECORD_ID"), rules[0].Kind = QStringLiteral("T"), rules[0].Prefix = QStringLiteral("O");
            rules[1].FieldName = QStringLiteral("ORDER_ID"), rules[1].Kind = QStringLiteral("Y"), rules[1].Width = 10;
            // This rule and the next carry fixed values, which is why the loop below sets neither
            // STATUS nor CREATE_NAME.
            rules[2].FieldName = QStringLiteral("STATUS"), rules[2].Kind = QStringLiteral("A"), rules[2].Value = QStringLiteral("未审核");
            rules[3].FieldName = QStringLiteral("CREATE_NAME"), rules[3].Kind = QStringLiteral("A"), rules[3].Value = QStringLiteral("管理员");
            TCheckDataArray checks(1);
            // The check looks for an existing row with the same ORDER_ID. SqlPrefix stops right
            // after WHERE, so the condition still has to be added to it, and FailWhenFound makes a
            // row that is found the failure, which is what a uniqueness check needs.
            checks[0].Fields[0] = {QStringLiteral("ORDER_ID"), QStringLiteral("ORDER_ID"), {}, {}, QStringLiteral("C")};
            checks[0].TriggerField = QStringLiteral("ORDER_ID");
            checks[0].SqlPrefix = QStringLiteral("SELECT ORDER_ID FROM BENCH_ORDER WHERE ");
            checks[0].FailWhenFound = true;
            checks[0].Message = QStringLiteral("订单编号重复");
            // The rules and checks are handed over by address, so both arrays must stay in place
            // while records are being saved.
            q.SetInsertData(&rules);
            q.SetCheckData(&checks);
            q.OpenData();
            state.ResumeTiming();
            // Each pass adds one record, fills the three fields that no rule covers and saves it
            // before the next begins, as a user entering orders one at a time would.
            for (int i = 0; i < kRecords; ++i) {
                q.AddRecord();
                q.fieldByName(QStringLiteral("CLIENT_NAME"))->setAsString(QStringLiteral("客户公司%1").arg(i));
                q.fieldByName(QStringLiteral("ORDER_MONEY"))->setAsFloat(i * 1.25);
                q.fieldByName(QStringLiteral("ORDER_DATE"))->setAsString(QStringLiteral("2026-05-06"));
                q.SaveRecord();
            }
            state.PauseTiming();
            // Two conditions have to hold: the table contains exactly kRecords rows, and no
            // message came up on the way. Counting runs with the clock paused.
            if (db.scalar(QStringLiteral("SELECT count(*) FROM BENCH_ORDER")).toInt() != kRecords || seam.count != 0)
                state.SkipWithError(("not every record was saved: " + seam.last).toUtf8().constData());
        }
        closeBook();
        // The library stops the clock itself after the last pass, so a pass has to end with it
        // running.
        state.ResumeTiming();
    }
    qz::ui::setSeam(nullptr);
    state.SetItemsProcessed(state.iterations() * kRecords);
    // The total over all passes divided by the elapsed time: 10,000 records in 4 s give 2,500 per
    // second.
    state.counters["records_per_s"] = benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

// The same rows through one prepared INSERT of the driver, each row its own
// transaction: what a save costs at the least.
void preparedInserts(benchmark::State& state, bool server)
{
    if (skipWithoutServer(state, server))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        qz::Database& db = openBook(dir, server);
        {
            // Qt wants every query on a connection gone before that connection is removed, hence
            // the block that ends ahead of closeBook.
            QSqlQuery q(db.connection());
            // Prepared once, before the clock resumes, so the loop pays only for binding and
            // executing.
            if (!q.prepare(QStringLiteral("INSERT INTO BENCH_ORDER (ORDER_RECORD_ID, ORDER_ID, CLIENT_NAME, ORDER_MONEY, ORDER_DATE, "
                                          "STATUS, CREATE_NAME) VALUES (?, ?, ?, ?, ?, ?, ?)")))
                state.SkipWithError(q.lastError().text().toUtf8().constData());
            state.ResumeTiming();
            // No transaction is opened around the loop, so the driver commits each row by itself,
            // matching the one transaction per saved record on the other side.
            for (int i = 0; i < kRecords; ++i) {
                q.bindValue(0, QStringLiteral("O%1").arg(i, 12, 10, QLatin1Char('0')));
                // Numbers start at 1 and are padded to six digits: the first row gets "2026000001"
                // and the last "2026010000", all ten characters long and distinct.
                q.bindValue(1, QStringLiteral("2026%1").arg(i + 1, 6, 10, QLatin1Char('0')));
                q.bindValue(2, QStringLiteral("客户公司%1").arg(i));
                q.bindValue(3, i * 1.25);
                q.bindValue(4, QStringLiteral("2026-05-06"));
                q.bindValue(5, QStringLiteral("未审核"));
                q.bindValue(6, QStringLiteral("管理员"));
                if (!q.exec()) {
                    state.SkipWithError(q.lastError().text().toUtf8().constData());
                    break;
                }
            }
            state.PauseTiming();
        }
        if (db.scalar(QStringLiteral("SELECT count(*) FROM BENCH_ORDER")).toInt() != kRecords)
            state.SkipWithError("not every row was written");
        closeBook();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["records_per_s"] = benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

void BM_SaveRecord(benchmark::State& state) { saveRecords(state, false); }
// One iteration already covers all 10,000 records. Wall-clock time is used because a commit spends
// much of its time waiting for the disk or the server, which processor time would leave out.
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PreparedInserts(benchmark::State& state) { preparedInserts(state, false); }
BENCHMARK(BM_PreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SaveRecordOnServer(benchmark::State& state) { saveRecords(state, true); }
BENCHMARK(BM_SaveRecordOnServer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PreparedInsertsOnServer(benchmark::State& state) { preparedInserts(state, true); }
BENCHMARK(BM_PreparedInsertsOnServer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
