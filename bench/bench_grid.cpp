// A 100,000-row book in a layout grid with two footer sums and a ledger
// column: time to the first paint, to recompute the footers, to scroll to
// the last row and to save one edited record with the footers kept up to date.
#include "QZSchema.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kRows = 100000;

// The book is built once per process: the static directory marks it as done, and later benchmarks
// share the file. BM_GridSaveWithFooters changes rows in it, and as the last one registered it
// runs after the others by default.
void makeBook()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    qz::declareSchemas();
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), dir->filePath(QStringLiteral("book.db")));
    db.exec(QStringLiteral("CREATE TABLE BENCH_LINE (LINE_ID VARCHAR(14) PRIMARY KEY, NAME VARCHAR(40), "
                           "QTY FLOAT, AMOUNT NUMERIC, NOTE VARCHAR(40))"));
    // One transaction for all rows; otherwise each of the 100,000 INSERTs would commit by itself.
    qz::Transaction tx(db);
    // Row 100, for example, is L000000000100 with QTY (100 % 7) * 0.5 = 1.0 and AMOUNT round(101 +
    // 10) / 100 = 1.11. The padded ids make text order the same as number order.
    for (int i = 0; i < kRows; ++i)
        db.exec(QStringLiteral("INSERT INTO BENCH_LINE VALUES (:I, :N, :Q, :A, '备注')"),
                {{"I", QStringLiteral("L%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("产品%1").arg(i)},
                 {"Q", (i % 7) * 0.5},
                 // Amounts as the program stores them: rounded to cents.
                 {"A", std::round(i * 1.01 + 10) / 100.0}});
    tx.commit();
}

// A column with a footer gets type letter N and one without gets C, so QTY is numeric through its
// "@Sum" alone. Only `money` turns on the ledger cells, with their count and width.
TFieldsData element(const QString& name, const QString& footer = {}, bool money = false)
{
    TFieldsData d;
    d.FieldName = name;
    d.Caption = name;
    d.TypeLetter = footer.isEmpty() ? QStringLiteral("C") : QStringLiteral("N");
    d.Footer = footer;
    d.MoneyCells = money;
    d.MoneyCellCount = money ? 11 : 0;
    d.DisplayWidth = money ? 21 : 0;
    return d;
}

// `window` must stay declared before `query` and `source`, whose initializers take its address.
// The grid is a child widget, which the window deletes.
struct GridWindow {
    GridWindow()
    {
        fields = {element(QStringLiteral("LINE_ID")), element(QStringLiteral("NAME")),
                  element(QStringLiteral("QTY"), QStringLiteral("@Sum")),
                  element(QStringLiteral("AMOUNT"), QStringLiteral("@Sum"), true), element(QStringLiteral("NOTE"))};
        window.resize(900, 600);
        grid = new TQZNDBGrid(&window);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->resize(880, 580);
        // Grid and query are both handed the address of the same `fields`, so the array has to be
        // filled before this and stay in place while they use it.
        grid->SetFieldsData(&fields);
        grid->SetSumListActive(true);
        grid->FullRows = true;
        query.setSql(QStringLiteral("SELECT * FROM BENCH_LINE ORDER BY LINE_ID"));
        query.SetFieldsData(&fields);
        query.SetDBNGride(grid);
        source.setDataSet(&query);
        grid->SetDataSource(&source);
    }
    // Renders the window and its children into an image, so a paint is complete on return without
    // the window being shown or an event loop running.
    void paint()
    {
        QImage img(window.size(), QImage::Format_RGB32);
        window.render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
    QWidget window;
    TFieldsDataArray fields;
    TQZQuery query{&window};
    TQZDataSource source{&window};
    TQZNDBGrid* grid = nullptr;
};

void BM_GridOpenToFirstPaint(benchmark::State& state)
{
    makeBook();
    for (auto _ : state) {
        // A new window for each pass, so its construction and destruction are part of the time.
        GridWindow w;
        w.query.OpenData();
        w.paint(); // the footers are summed for this paint
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_GridOpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridRecalcFooters(benchmark::State& state)
{
    makeBook();
    GridWindow w;
    w.query.OpenData();
    for (auto _ : state) {
        w.grid->SetSumListActive(true); // the sums are stale: a whole pass
        w.grid->RecalcFooters();
        benchmark::DoNotOptimize(w.grid->FooterValue(QStringLiteral("AMOUNT")));
    }
}
BENCHMARK(BM_GridRecalcFooters)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GridScrollToEnd(benchmark::State& state)
{
    makeBook();
    GridWindow w;
    w.query.OpenData();
    // The first paint and its footer sums are done here, outside the timed loop.
    w.paint();
    for (auto _ : state) {
        // View and cursor go back to the start first; without this, later passes would already
        // stand on the last row.
        w.grid->view()->scrollToTop();
        w.query.first();
        w.query.last();
        w.grid->view()->scrollToBottom();
        w.paint();
    }
}
BENCHMARK(BM_GridScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// A list window's save of one record: its own update statement, the re-read
// row, the cursor kept and the footer sums brought up to date.
void BM_GridSaveWithFooters(benchmark::State& state)
{
    makeBook();
    GridWindow w;
    w.query.SetTableName(QStringLiteral("BENCH_LINE"));
    w.query.setCachedUpdates(true);
    qz::UpdateSql upd;
    // Only the two edited columns are set, and the row is found by its key.
    upd.modifySql = {QStringLiteral("update BENCH_LINE"), QStringLiteral("set"), QStringLiteral("  QTY = :QTY,"),
                     QStringLiteral("  AMOUNT = :AMOUNT"), QStringLiteral("where"), QStringLiteral("  LINE_ID = :OLD_LINE_ID")};
    w.query.setUpdateObject(&upd);
    w.query.OpenData();
    w.paint();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 7919 shares no factor with 100,000, so the 200 saves hit 200 different records: 0, 7919,
        // 15838, and for k = 13 102947 % 100000 = 2947. The jump itself is not timed.
        w.query.setRecNo((k * 7919) % kRows);
        state.ResumeTiming();
        w.query.EditRecord();
        w.query.fieldByName(QStringLiteral("AMOUNT"))->setAsFloat(double(k % 1000) + 0.25);
        w.query.fieldByName(QStringLiteral("QTY"))->setAsFloat(double(k % 7) * 0.5);
        w.query.SaveRecord();
        // The footer is read inside the timed part, so the cost of bringing the sum up to date
        // counts with the save.
        benchmark::DoNotOptimize(w.grid->FooterText(QStringLiteral("AMOUNT")));
        ++k;
    }
    // The text must be taken before SetSumListActive marks the sums stale. The next read then
    // comes from a whole pass, and the two must agree as displayed; in the other order the full
    // sum would be compared with itself.
    const QString followed = w.grid->FooterText(QStringLiteral("AMOUNT"));
    w.grid->SetSumListActive(true);
    if (!w.query.Saved() || followed != w.grid->FooterText(QStringLiteral("AMOUNT")))
        state.SkipWithError("the record was not saved or the sums drifted");
}
BENCHMARK(BM_GridSaveWithFooters)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
