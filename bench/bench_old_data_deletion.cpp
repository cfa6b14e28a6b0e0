// The old-data deletion of two of five years from a book of 100,000 orders,
// each with two lines, a delivery bill with two lines and a receipt: the
// program's one transaction beside the same statements run bare in sqlite3.
// Each run deletes from a fresh copy of the book.
#include "BenchSupport.h"
#include "QZDatabase.h"
#include "TDeleteDataForm.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString gBookFile;
// Also the value bound to every parameter of the bare statements.
constexpr int kUpToYear = 2022; // of 2021 to 2025

void makeBook()
{
    qz::Database* opened = OpenBenchBook(gBookFile);
    if (!opened)
        return;
    qz::Database& db = *opened;
    qz::Transaction tx(db);
    // Counts i from 0 to 99,999 and spreads the dates over 1,825 days, 2021-01-01 to 2022 and on
    // to 2025-12-30. Order 1825 starts the cycle again at 2021-01-01. 40,150 orders fall in 2021
    // and 2022: 730 in each of the 54 full cycles and 730 in the last, partial one.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                           "INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, STATUS, ORDER_DATE) "
                           "SELECT printf('O%011d', i), printf('D%09d', i), printf('R%011d', i % 5000), '已审核', "
                           "date('2021-01-01', '+' || (i % 1825) || ' days') FROM n"));
    for (int line = 1; line <= 2; ++line) {
        db.exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                               "DETAIL_ORDER_NUMBER) SELECT ORDER_RECORD_ID, %1, 'P%1', 1 FROM QZ_ORDER_MASTER_TABLE")
                    .arg(line));
        // The bill key is the order key with B for its first letter, O00000000007 giving
        // B00000000007. The bill headers below derive it the same way, which is what joins them to
        // these lines.
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                               "DETAIL_SELL_NUMBER) SELECT 'B' || substr(ORDER_RECORD_ID, 2), %1, 'P%1', 1 "
                               "FROM QZ_ORDER_MASTER_TABLE")
                    .arg(line));
    }
    // Bill and receipt take the order's date, so everything belonging to an order falls in the
    // same year.
    db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, ORDER_RECORD_ID, CLIENT_RECORD_ID, "
                           "STATUS, BILL_DATE) SELECT 'B' || substr(ORDER_RECORD_ID, 2), ORDER_ID, ORDER_RECORD_ID, "
                           "CLIENT_RECORD_ID, '已审核', ORDER_DATE FROM QZ_ORDER_MASTER_TABLE"));
    db.exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, ORDER_RECORD_ID, "
                           "CLIENT_RECORD_ID, SELL_PAY_DATE, SELL_PAY_MONEY) SELECT 'S' || substr(ORDER_RECORD_ID, 2), "
                           "ORDER_ID, ORDER_RECORD_ID, CLIENT_RECORD_ID, ORDER_DATE, 100 FROM QZ_ORDER_MASTER_TABLE"));
    tx.commit();
    // Closed so that the file is complete before it is copied, and the name is free to be opened
    // on the copy.
    qz::Database::close(QString::fromLatin1(qz::kDatabaseName));
}

// A fresh copy of the book to delete from.
QString freshCopy()
{
    const QString copy = gBookFile + QStringLiteral(".work");
    // QFile::copy does not overwrite, so the copy of the previous run has to go first. Callers
    // close their connection to it before they ask for another.
    QFile::remove(copy);
    QFile::copy(gBookFile, copy);
    return copy;
}

// Only DeleteBusinessData is timed; copying, opening, counting and closing happen while the timer
// is paused.
void BM_DeleteTwoOfFiveYears(benchmark::State& state)
{
    makeBook();
    const QString name = QString::fromLatin1(qz::kDatabaseName);
    for (auto _ : state) {
        state.PauseTiming();
        qz::Database& db = qz::Database::open(name, freshCopy(), qz::Database::OpenMode::Existing);
        state.ResumeTiming();
        qz::shell::DeleteBusinessData(db, {kUpToYear});
        state.PauseTiming();
        state.counters["orders left"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE")).toDouble();
        // Must come before the next pass, which replaces the file and opens the same name again.
        qz::Database::close(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTwoOfFiveYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statements the program runs, with the year bound, in one transaction of sqlite3's own.
void BM_DeleteTwoOfFiveYearsInSqlite3(benchmark::State& state)
{
    makeBook();
    const QString name = QString::fromLatin1(qz::kDatabaseName);
    QStringList statements;
    {
        qz::Database& db = qz::Database::open(name, freshCopy(), qz::Database::OpenMode::Existing);
        // One untimed run of the deletion records its statements. The hook is set after the
        // opening, so that statements run by it are not caught, and the filter leaves out
        // transaction commands, which the loop issues itself. It writes to a local list and is
        // removed before the database closes.
        qz::Database::setStatementHook([&statements](const QString& sql) {
            if (sql.startsWith(QLatin1String("DELETE")) || sql.startsWith(QLatin1String("SELECT")))
                statements << sql;
        });
        qz::shell::DeleteBusinessData(db, {kUpToYear});
        qz::Database::setStatementHook({});
        qz::Database::close(name);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs its own copy, since the one before has already lost the two years.
        const QByteArray file = freshCopy().toUtf8();
        sqlite3* h = nullptr;
        sqlite3_open(file.constData(), &h);
        // A bare connection does not know the collation GB, and sqlite3 refuses a statement that
        // needs an unregistered one. The texts arrive with byte lengths and are not
        // zero-terminated, so the lengths are passed along.
        sqlite3_create_collation(h, "GB", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
            return qz::gbCompareUtf8(static_cast<const char*>(a), la, static_cast<const char*>(b), lb);
        });
        state.ResumeTiming();
        // Without this, each DELETE would commit by itself and the comparison with the program's
        // single transaction would not hold.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& sql : statements) {
            const qz::ParsedSql parsed = qz::parseNamedParameters(sql);
            const QByteArray text = parsed.text.toUtf8();
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr);
            // sqlite3 numbers parameters from 1. All of them get the year, which is right only as
            // long as the recorded statements take no other value.
            for (int at = 0; at < parsed.names.size(); ++at)
                sqlite3_bind_int(st, at + 1, kUpToYear);
            StepAndFinalize(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
    state.counters["statements"] = statements.size();
}
BENCHMARK(BM_DeleteTwoOfFiveYearsInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
