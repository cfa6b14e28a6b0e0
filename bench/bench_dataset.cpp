// Opening a client book of 100,000 and 1,000,000 rows into a data set and
// walking it through the grid model. Reports time per run, the heap bytes a
// row takes in memory and the bytes a row takes in the database file. With
// QZ_BENCH_DATABASE naming a server database (postgresql://...), the same
// 100,000 rows are copied there and opened from it too, beside the driver's
// own reading of them.
#include "QZDataSet.h"
#include "QZDataSetModel.h"
#include "QZDataSource.h"
#include "QZSchema.h"
#include "QZSettings.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>

namespace {

// Measures opening a large client table into qz::Query, reading it through the grid model and,
// when a server is configured, opening it from there. book() generates a SQLite table of the
// wanted size once per process, and serverBook() copies the 100,000-row one to the server. The
// server benchmarks go through serverBookFor, which skips them when QZ_BENCH_DATABASE is not set.
// Every benchmark runs this one statement, so the timings cover the same rows in the same order.
const QString kOpenSql = QStringLiteral("SELECT * FROM BENCH_CLIENT ORDER BY CLIENT_ID");

// connection is the name the database was opened under and the one queries use; file serves only
// to read the size on disk.
struct Book {
    QString connection;
    QString file;
};

// Every column varies as in a real book: unique ids, names and addresses,
// a few hundred linkmen and regions, dozens of kinds and users, dates over
// years, money in cents, some empty notes. Values come from a fixed hash of
// the row number, so every run opens the same book.
const Book& book(int rows)
{
    static QTemporaryDir dir;
    // A std::map does not move its elements when others are added, so a reference returned for one
    // size stays valid after a second size is built.
    static std::map<int, Book> books;
    auto it = books.find(rows);
    if (it != books.end())
        return it->second;
    qz::declareSchemas();
    const QString name = QStringLiteral("bench%1").arg(rows);
    const QString file = dir.filePath(name + QStringLiteral(".db"));
    qz::Database& db = qz::Database::open(name, file);
    db.exec(QStringLiteral(
        "CREATE TABLE BENCH_CLIENT (CLIENT_RECORD_ID VARCHAR(14) PRIMARY KEY, CLIENT_ID VARCHAR(20), "
        "CLIENT_NAME VARCHAR(60) COLLATE GB, CLIENT_KIND_ID VARCHAR(10), CLIENT_REGION_ID VARCHAR(16), "
        "CLIENT_ADDRESS VARCHAR(100), CLIENT_PHONE VARCHAR(30), CLIENT_FAX VARCHAR(30), CLIENT_LINKMAN VARCHAR(20), "
        "CLIENT_OWE_MONEY NUMERIC, CLIENT_DATE_FIELD1 DATE, CLIENT_TEXT_FIELD1 VARCHAR(40), "
        "CLIENT_TEXT_FIELD2 VARCHAR(40), CLIENT_NUMBER_FIELD1 FLOAT, CLIENT_NOTE TEXT, "
        "CREATE_NAME VARCHAR(20), CREATE_DATE DATE, EDIT_NAME VARCHAR(20), EDIT_DATE DATE, STATUS VARCHAR(10))"));
    // Visible numbers are indexed, as in the program's schema.
    db.exec(QStringLiteral("CREATE INDEX IX_BENCH_CLIENT_ID ON BENCH_CLIENT (CLIENT_ID)"));
    // h(k): a well-mixed non-negative number for row i and salt k.
    auto h = [](int k) {
        // Returns SQL text that is evaluated per row, not a number. For k = 1, row 0 gives 7727 *
        // 48 = 370,896. Both factors stay near one million at most, so the product fits easily in
        // SQLite's 64-bit integers.
        return QStringLiteral("(((i * 7919 + ") + QString::number(k * 7727) + QStringLiteral(") % 1000003) * ((i * 104729 + ")
            + QString::number(k * 31 + 17) + QStringLiteral(") % 999983) % 2147483647)");
    };
    // A Chinese character from the common range.
    auto cjk = [&](int k) { return QStringLiteral("char(19968 + ") + h(k) + QStringLiteral(" % 3000)"); };
    // Gives 0 to m - 1, in brackets so that more arithmetic can follow. Amounts are divided by
    // 100.0 rather than 100 because SQLite would otherwise cut off the cents.
    auto mod = [&](int k, int m) { return QLatin1Char('(') + h(k) + QStringLiteral(" % ") + QString::number(m) + QLatin1Char(')'); };
    const QString count = QString::number(rows);
    // The INSERT names no columns, so these expressions must keep the order of the CREATE TABLE.
    // CLIENT_ID runs 3, 10, 17 and so on, wrapped at the row count; it is unique only while that
    // count is not divisible by 7, which holds for 100,000 and 1,000,000. Using a salt twice
    // repeats its value within a row: salt 13 gives phone and fax the same area code.
    const QStringList columns = {
        QStringLiteral("printf('C%012d', i)"),
        QStringLiteral("printf('%08d', (i * 7 + 3) % ") + count + QLatin1Char(')'),
        cjk(1) + QStringLiteral(" || ") + cjk(2) + QStringLiteral(" || ") + cjk(3) + QStringLiteral(" || ") + cjk(4)
            + QStringLiteral(" || '有限公司'"),
        QStringLiteral("printf('K%02d', ") + mod(5, 24) + QLatin1Char(')'),
        QStringLiteral("printf('G%03d%03d', ") + mod(6, 31) + QStringLiteral(", ") + mod(7, 40) + QLatin1Char(')'),
        cjk(8) + QStringLiteral(" || '省' || ") + cjk(9) + QStringLiteral(" || '市' || ") + cjk(10) + QStringLiteral(" || ")
            + cjk(11) + QStringLiteral(" || '路' || ") + mod(12, 2000) + QStringLiteral(" || '号'"),
        QStringLiteral("printf('0%03d-%08d', ") + mod(13, 900) + QStringLiteral(" + 100, ") + mod(14, 100000000) + QLatin1Char(')'),
        QStringLiteral("CASE WHEN ") + mod(15, 3) + QStringLiteral(" = 0 THEN NULL ELSE printf('0%03d-%08d', ") + mod(13, 900)
            + QStringLiteral(" + 100, ") + mod(16, 100000000) + QStringLiteral(") END"),
        cjk(17) + QStringLiteral(" || ") + cjk(18) + QStringLiteral(" || CASE WHEN ") + mod(19, 2) + QStringLiteral(" = 0 THEN ")
            + cjk(20) + QStringLiteral(" ELSE '' END"),
        mod(21, 10000000) + QStringLiteral(" / 100.0"),
        QStringLiteral("date('1950-01-01', '+' || ") + mod(22, 20000) + QStringLiteral(" || ' days')"),
        QStringLiteral("CASE ") + mod(23, 5)
            + QStringLiteral(" WHEN 0 THEN '批发' WHEN 1 THEN '零售' WHEN 2 THEN '代理' WHEN 3 THEN '直销' ELSE '其他' END"),
        QStringLiteral("CASE ") + mod(24, 7)
            + QStringLiteral(" WHEN 0 THEN '华东' WHEN 1 THEN '华南' WHEN 2 THEN '华北' WHEN 3 THEN '华中' "
                             "WHEN 4 THEN '西南' WHEN 5 THEN '西北' ELSE '东北' END"),
        mod(25, 100000) + QStringLiteral(" / 8.0"),
        QStringLiteral("CASE WHEN ") + mod(26, 4) + QStringLiteral(" = 0 THEN NULL ELSE '备注' || ") + cjk(27) + QStringLiteral(" || ")
            + cjk(28) + QStringLiteral(" || ") + mod(29, 1000) + QStringLiteral(" END"),
        QStringLiteral("'用户' || ") + mod(30, 40),
        QStringLiteral("date('2020-01-01', '+' || ") + mod(31, 2200) + QStringLiteral(" || ' days')"),
        QStringLiteral("'用户' || ") + mod(32, 40),
        QStringLiteral("date('2023-01-01', '+' || ") + mod(33, 1100) + QStringLiteral(" || ' days')"),
        QStringLiteral("CASE ") + mod(34, 10) + QStringLiteral(" WHEN 0 THEN '停用' WHEN 1 THEN '冻结' ELSE '有效' END"),
    };
    // The recursion yields 0 to rows - 1: for a count of 3 it gives 0, 1, 2 and stops, as 2 + 1 is
    // no longer below 3.
    const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ") + count
        + QStringLiteral(") INSERT INTO BENCH_CLIENT SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM n");
    {
        // The block ends the transaction before the checkpoint below, which cannot run inside an
        // open one.
        qz::Transaction tx(db);
        db.exec(sql);
        tx.commit();
    }
    // Moves the write-ahead log into the main file, so the file size read later covers all rows.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return books[rows] = Book{name, file};
}

size_t heapInUse()
{
    // Hands free memory back to the system first, then counts the bytes still allocated. The
    // fields of mallinfo2 are size_t; the int fields of the older mallinfo wrap on large heaps.
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void BM_OpenClientBook(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Book& b = book(rows);
    const double fileBytes = double(QFileInfo(b.file).size());
    double rowBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both heap readings are taken with the timer paused, so trimming the heap is not counted
        // as opening time.
        const size_t before = heapInUse();
        state.ResumeTiming();
        qz::Query q;
        q.setDatabaseName(b.connection);
        q.setSql(kOpenSql);
        q.setCachedUpdates(true);
        q.open();
        state.PauseTiming();
        // Has to be read while the query is still open. A growth of 40,000,000 bytes over 100,000
        // rows gives 400 bytes a row. The value of the last iteration is the one reported.
        rowBytes = double(heapInUse() - before) / rows;
        if (q.recordCount() != rows)
            state.SkipWithError("not every row was read");
        // Closing happens while the timer is paused, so releasing the rows is left out. The timer
        // has to run again before the loop checks for its end.
        q.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["memory_bytes_per_row"] = rowBytes;
    state.counters["file_bytes_per_row"] = fileBytes / rows;
    state.counters["memory_to_file"] = rowBytes / (fileBytes / rows);
}
BENCHMARK(BM_OpenClientBook)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenClientBook)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_WalkThroughModel(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Book& b = book(rows);
    // The query is opened and bound to the model before the loop, so only reading cells is timed.
    // Declared in this order, the model goes first at the end, then the source, then the query.
    qz::Query q;
    q.setDatabaseName(b.connection);
    q.setSql(kOpenSql);
    q.open();
    qz::DataSource src;
    src.setDataSet(&q);
    qz::DataSetModel model;
    model.setSource(&src);
    for (auto _ : state) {
        // Adding up the text lengths gives the reads a result, which DoNotOptimize keeps the
        // compiler from dropping.
        qint64 chars = 0;
        const int n = model.rowCount(), cols = model.columnCount();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < cols; ++c)
                chars += model.data(model.index(r, c)).toString().size();
        benchmark::DoNotOptimize(chars);
    }
    // kIsRate divides by the elapsed time. With 20 fields, one pass over 100,000 rows counts
    // 2,000,000 cells.
    state.counters["cells_per_s"] =
        benchmark::Counter(double(state.iterations()) * rows * q.fieldCount(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkThroughModel)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The 100,000-row book copied into the server database (a fresh table each run of the program).
const QString& serverBook()
{
    // A non-empty name also marks the copy as made, so later benchmarks reuse the table.
    static QString name;
    if (!name.isEmpty())
        return name;
    name = QStringLiteral("benchserver");
    qz::Database& db = qz::Database::open(name, qEnvironmentVariable("QZ_BENCH_DATABASE"));
    qz::Database& local = qz::Database::get(book(100000).connection);
    db.exec(QStringLiteral("DROP TABLE IF EXISTS BENCH_CLIENT"));
    // The table definition is read back from the SQLite book, so the column list is written only
    // once. The index on CLIENT_ID is a separate entry in sqlite_master and is not carried over.
    db.exec(local.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'BENCH_CLIENT'")).toString());
    qz::Query rows;
    rows.setDatabaseName(book(100000).connection);
    rows.setSql(kOpenSql);
    rows.open();
    const int cols = rows.fieldCount();
    qz::Transaction tx(db);
    // The outer loop has no step of its own because the inner one moves the cursor, up to 500 rows
    // per statement. The 100,000 rows take 200 statements, and a shorter last batch would simply
    // end at eof.
    for (rows.first(); !rows.eof();) {
        QStringList values;
        qz::Params params;
        for (int r = 0; r < 500 && !rows.eof(); ++r, rows.next()) {
            QStringList one;
            for (int c = 0; c < cols; ++c) {
                // Row and column together make the name unique within a statement, from P0_0 to
                // P499_19, so 10,000 values are passed at a time.
                const QString p = QStringLiteral("P%1_%2").arg(r).arg(c);
                one.append(QLatin1Char(':') + p);
                params.insert(p, rows.field(c)->value());
            }
            values.append(QLatin1Char('(') + one.join(QLatin1Char(',')) + QLatin1Char(')'));
        }
        db.exec(QStringLiteral("INSERT INTO BENCH_CLIENT VALUES ") + values.join(QLatin1Char(',')), params);
    }
    tx.commit();
    return name;
}

// The server book's connection, or null (the run skipped) without a server.
const QString* serverBookFor(benchmark::State& state)
{
    // Tested before serverBook, which would otherwise try to open a database with no address. The
    // skip is already reported here, so callers just return on null.
    if (qEnvironmentVariableIsEmpty("QZ_BENCH_DATABASE")) {
        state.SkipWithError("QZ_BENCH_DATABASE names no server database");
        return nullptr;
    }
    // The first caller triggers the copy here, before its timed loop begins.
    return &serverBook();
}

void BM_OpenClientBookOnServer(benchmark::State& state)
{
    // This local name hides the function book() for the rest of the method.
    const QString* book = serverBookFor(state);
    if (!book)
        return;
    const QString& name = *book;
    for (auto _ : state) {
        // The query goes out of scope with the timer running, so releasing the rows counts here,
        // unlike in BM_OpenClientBook.
        qz::Query q;
        q.setDatabaseName(name);
        q.setSql(kOpenSql);
        q.setCachedUpdates(true);
        q.open();
        // Tied to the size that serverBook copies; the two have to change together.
        if (q.recordCount() != 100000)
            state.SkipWithError("not every row was read");
    }
    state.counters["rows"] = 100000;
}
BENCHMARK(BM_OpenClientBookOnServer)->Iterations(5)->Unit(benchmark::kMillisecond);

// The driver alone reading the same rows (every value fetched), for comparison.
void BM_DriverReadsClientBookOnServer(benchmark::State& state)
{
    const QString* book = serverBookFor(state);
    if (!book)
        return;
    const QString& name = *book;
    for (auto _ : state) {
        // Uses the connection that serverBook opened, so connecting is not part of the timing.
        QSqlQuery q(qz::Database::get(name).connection());
        q.exec(kOpenSql);
        qint64 n = 0;
        const int cols = q.record().count();
        // Each value is fetched as a QVariant, so the cost of conversion in the driver is
        // included.
        while (q.next())
            for (int c = 0; c < cols; ++c)
                benchmark::DoNotOptimize(q.value(c)), ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DriverReadsClientBookOnServer)->Iterations(5)->Unit(benchmark::kMillisecond);

// psql reading the same rows (unaligned, to nowhere), the yardstick of the list open above.
void BM_PsqlReadsClientBookOnServer(benchmark::State& state)
{
    if (!serverBookFor(state))
        return;
    for (auto _ : state) {
        // Starting the process and connecting are timed on each pass, while the other server runs
        // reuse an open connection. The work happens in a child process, so it shows in the wall
        // time and hardly in the benchmark's CPU time.
        QProcess psql;
        // -X keeps a user's psqlrc from changing the run; -A and -t leave out alignment and
        // headings, so little beyond the rows themselves is written.
        psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                                            QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-c"), kOpenSql,
                                            qEnvironmentVariable("QZ_BENCH_DATABASE")});
        // -1 waits without limit, where the default would give up after 30 seconds. The exit code
        // is looked at only once the process has finished.
        if (!psql.waitForFinished(-1) || psql.exitCode() != 0)
            state.SkipWithError("psql failed");
    }
}
BENCHMARK(BM_PsqlReadsClientBookOnServer)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
