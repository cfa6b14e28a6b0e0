// The product list over 100,000 products under the root type: time from
// opening the window to its first paint, beside sqlite3 stepping through the
// same rows in the same order.
#include "BenchSupport.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"
#include "TEndProductForm.h"
#include "TQZFindForm.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kProducts = 100000;
QString gBookFile;

// The list's first find is answered with all data.
class AllDataSeam : public qz::ui::Seam {
public:
    // A find dialog has its all-data button clicked in code, and its result is read only after
    // that click. For other dialogs the cast gives null and the answer is 0, the value of
    // QDialog::Rejected.
    int execModal(QDialog& dialog) override
    {
        if (auto* find = dynamic_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick();
            return find->result();
        }
        return 0;
    }
    int message(const qz::ui::Message&) override { return 1; }
};

void makeBook()
{
    // The static pointer does two jobs: it marks the book as built, and it keeps the temporary
    // folder from being deleted while benchmarks still use it. Either benchmark may therefore run
    // first or alone.
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    qz::declareSchemas();
    gBookFile = dir->filePath(QStringLiteral("data/book.db"));
    qz::Alias::setOverride(gBookFile);
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), gBookFile);
    // Covers the 10 types and the 100,000 products, so the book is written with one commit.
    qz::Transaction tx(db);
    for (int t = 1; t <= 10; ++t)
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("类别%1").arg(t)}, {"O", t}});
    // Product 12 gets type "003", id "P00000012", a cost of 15.5, a price of 17 and a quantity of
    // 3, below the minimum of 5. Names repeat after 977 products but ids never do, so sorting by
    // id first already settles the order.
    for (int i = 0; i < kProducts; ++i)
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                               "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_COST_PRICE, ENDPRODUCT_SELL_PRICE, "
                               "ENDPRODUCT_NUMBER, ENDPRODUCT_MIN_NUMBER, ENDPRODUCT_TEXT_NOTE) "
                               "VALUES (:R, :T, :I, :N, :S, '台', :C, :P, :Q, 5, '备注')"),
                {{"R", QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"T", QStringLiteral("%1").arg(i % 10 + 1, 3, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("产品%1").arg(i % 977)},
                 {"S", QStringLiteral("规格%1").arg(i % 31)},
                 {"C", 3.5 + i % 100},
                 {"P", 5.0 + i % 100},
                 {"Q", double(i % 9)}});
    tx.commit();
}

void BM_ProductListOpenToFirstPaint(benchmark::State& state)
{
    makeBook();
    AllDataSeam seam;
    qz::ui::setSeam(&seam);
    // A pass covers creating, showing and painting the window, and also destroying it, as the
    // pointer goes out of scope at the end of the body.
    for (auto _ : state) {
        std::unique_ptr<TEndProductForm> w(TQZForm::Create<TEndProductForm>());
        w->resize(1000, 700);
        w->show();
        QImage img(w->size(), QImage::Format_RGB32);
        // Rendering into an image paints at once, without waiting for the event loop to deliver a
        // paint event.
        w->render(&img);
        benchmark::DoNotOptimize(img.bits());
        // Guards the figure: a list cut short by a find condition would paint sooner and the time
        // would mean nothing.
        if (w->Query->recordCount() != kProducts)
            state.SkipWithError("the list does not hold every product");
    }
    qz::ui::setSeam(nullptr);
    state.counters["rows"] = kProducts;
}
BENCHMARK(BM_ProductListOpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows and order through sqlite3 alone (its own connection, which has
// no GB collation: the order is by code point there).
void BM_Sqlite3SelectSameRows(benchmark::State& state)
{
    makeBook();
    sqlite3* db = nullptr;
    sqlite3_open_v2(gBookFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Two columns are computed for each row, the type's name and the rounded stock value, 17 * 3 =
    // 51 for product 12. The explicit COLLATE BINARY overrides any collation declared on a column;
    // one unknown to this connection would make the prepare fail.
    const char* sql =
        "SELECT *, (SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE T.ENDPRODUCT_TYPE_ID = "
        "BOM_ENDPRODUCT_TABLE.ENDPRODUCT_TYPE_ID), ROUND(ENDPRODUCT_SELL_PRICE * ENDPRODUCT_NUMBER, 2) FROM BOM_ENDPRODUCT_TABLE "
        "ORDER BY ENDPRODUCT_ID COLLATE BINARY, ENDPRODUCT_NAME COLLATE BINARY, ENDPRODUCT_STANDARD COLLATE BINARY";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Preparing is part of each pass. A failed prepare leaves the statement null, so there is
        // nothing to finalize, and the break still reaches the close below.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        benchmark::DoNotOptimize(StepAndFinalize(stmt));
    }
    // sqlite3_close refuses to close a connection that has unfinalized statements, so each pass
    // has to finish its own.
    sqlite3_close(db);
}
BENCHMARK(BM_Sqlite3SelectSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
