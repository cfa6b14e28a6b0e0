#pragma once
// What benchmarks share: the user-interface seam (every message accepted, no
// file chosen, each modal window answered by the benchmark's own function)
// and a book of their own, made once per run.
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZText.h"
#include "QZUi.h"
#include "TQZFindForm.h"
#include "TQZForm.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <utility>

class BenchSeam : public qz::ui::Seam {
public:
    explicit BenchSeam(std::function<int(QDialog&)> modal = {}) : modal_(std::move(modal)) {}
    int message(const qz::ui::Message&) override { return qz::ui::Ok; }
    int execModal(QDialog& dialog) override { return modal_ ? modal_(dialog) : int(QDialog::Rejected); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }

private:
    std::function<int(QDialog&)> modal_;
};

// Answers a window's find with "全部数据" and closes every other question (a
// sort takes its default order).
inline int AnswerAllData(QDialog& dialog)
{
    if (auto* find = dynamic_cast<TQZFindForm*>(&dialog)) {
        find->Button_AllDataClick();
        return find->result();
    }
    return QDialog::Rejected;
}

// The size of a generated book: the environment variable `name` when it
// holds a positive number, else `fallback`.
inline int BenchSize(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// A new book under the program's connection in a folder removed at exit, its
// file in `file`; null when the run made it already.
inline qz::Database* OpenBenchBook(QString& file)
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return nullptr;
    dir = std::make_unique<QTemporaryDir>();
    file = dir->filePath(QStringLiteral("book.db"));
    qz::declareSchemas();
    return &qz::Database::open(QString::fromLatin1(qz::kDatabaseName), file);
}

// The book opened by sqlite3 itself, read-only, with the program's pinyin
// collation: what a bare statement is timed on beside the program's reading.
inline sqlite3* OpenBareBook(const QString& file)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(h, "GB", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
        return qz::gbCompareUtf8(static_cast<const char*>(a), la, static_cast<const char*>(b), lb);
    });
    return h;
}

// Steps a prepared statement to its end, every column of every row read as
// text, and finalizes it; the rows read.
inline int StepAndFinalize(sqlite3_stmt* st)
{
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// A window's statement with its bound values, prepared and stepped by sqlite3
// itself on the bare book `h`, every column read; the rows it gave.
inline int StepBareStatement(sqlite3* h, const qz::ParsedSql& parsed, const qz::Params& params)
{
    const QByteArray sql = parsed.text.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    for (int at = 0; at < parsed.names.size(); ++at) {
        const QByteArray v = params.value(parsed.names.at(at)).toString().toUtf8();
        sqlite3_bind_text(st, at + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    return StepAndFinalize(st);
}

// Times a window's statement with its bound values stepped by sqlite3 on the
// bare book `file`: what the window's own reading is set beside.
inline void TimeBareStatement(benchmark::State& state, const QString& file, const QString& sql, const qz::Params& params = {})
{
    const qz::ParsedSql parsed = qz::parseNamedParameters(sql);
    sqlite3* h = OpenBareBook(file);
    int rows = 0;
    for (auto _ : state)
        rows = StepBareStatement(h, parsed, params);
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

// Times a window from its creation (`make`, shown at its size) to its first
// paint; the rows its query read.
template <class Make> void TimeToFirstPaint(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        auto w = make();
        QImage img(w->size(), QImage::Format_RGB32);
        w->render(&img);
        benchmark::DoNotOptimize(img.bits());
        state.counters["rows"] = w->Query->recordCount();
    }
}

// A list window of the tool bar's kind, created and shown at `size`.
template <class Window> std::unique_ptr<Window> ShowListWindow(QSize size = {1014, 733})
{
    std::unique_ptr<Window> w(TQZForm::Create<Window>());
    w->resize(size);
    w->show();
    return w;
}
