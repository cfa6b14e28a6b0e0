#pragma once
// What the list benchmarks share: a seam that answers the window's dialogs,
// and the list's statement stepped by sqlite3 itself for comparison.
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZText.h"
#include "QZUi.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <utility>

namespace qz::bench {

// Accepts every message and answers each modal window with `answer`.
class AnsweringSeam : public ui::Seam {
public:
    explicit AnsweringSeam(std::function<int(QDialog&)> answer) : answer_(std::move(answer)) {}
    int message(const ui::Message&) override { return ui::Ok; }
    int execModal(QDialog& dialog) override { return answer_(dialog); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }

private:
    std::function<int(QDialog&)> answer_;
};

// A new book with the program's schema in `folder`, open under the
// program's connection name; its file.
inline QString openNewBook(const QTemporaryDir& folder)
{
    const QString file = folder.filePath(QStringLiteral("book.db"));
    declareSchemas();
    Database::open(QString::fromLatin1(kDatabaseName), file);
    return file;
}

// 20 regions "001" to "020" below the root and `count` clients spread over
// them, "R00000000000".. with numbers "C00000000".. and Chinese names, in the
// caller's transaction.
inline void addRegionsAndClients(Database& db, int count)
{
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    static const QString trade = QStringLiteral("贸易商行百货实业电器五金");
    for (int r = 1; r <= 20; ++r)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("区域%1").arg(r)}, {"O", r}});
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                               "CLIENT_PHONE, CLIENT_OWE_MONEY) VALUES (:R, :I, :N, :G, '未审核', '0755-1234567', 0)"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + trade.mid((i / 20) % 6 * 2, 2) + QString::number(i)},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))}});
}

// Steps `sql` over the book `file` with the program's pinyin collation,
// every column of every row read as text; the "rows" counter says how many.
inline void stepInSqlite3(benchmark::State& state, const QString& file, const QByteArray& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(h, "GB", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
        return gbCompareUtf8(static_cast<const char*>(a), la, static_cast<const char*>(b), lb);
    });
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
        state.counters["rows"] = rows;
    }
    sqlite3_close(h);
}

} // namespace qz::bench
