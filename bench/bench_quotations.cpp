// The quotation list over 100,000 quotations of 2,000 clients at the root
// region, after "全部数据": time from creating the window to its first paint,
// beside the statement the window runs stepped through by sqlite3 itself.
#include "BenchSupport.h"
#include "QZDatabase.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "QZText.h"
#include "QZUi.h"
#include "TClientEndproductForm.h"
#include "TQZFindForm.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Times the quotation list window against its own SQL. The first benchmark fills a generated book
// once, creates and paints the window, and leaves the statement the window ran in a file-level
// variable. The second steps that statement through sqlite3 on the same book file, so it depends
// on the first having run in the same process. A seam object stands in for the user and answers
// the dialogs, so no pass waits for input.
constexpr int kQuotations = 100000;
constexpr int kClients = 2000;
QString gBookFile;
QString gListSql; // the statement the window ran

// Answers the first find with "全部数据" and accepts every message.
class AllData : public qz::ui::Seam {
public:
    int message(const qz::ui::Message&) override { return qz::ui::Ok; }
    int execModal(QDialog& dialog) override
    {
        // The find form is driven through its own button handler, so its result is the one a click
        // would leave. Any other modal dialog is rejected.
        if (auto* find = dynamic_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick();
            return find->result();
        }
        return QDialog::Rejected;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

void makeBook()
{
    static std::unique_ptr<QTemporaryDir> dir;
    // The static folder doubles as the "already made" mark: both benchmarks call this function,
    // and the second call returns here with the book and gBookFile left as they were.
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    gBookFile = dir->filePath(QStringLiteral("book.db"));
    qz::declareSchemas();
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), gBookFile);
    static const QString product = QStringLiteral("冰箱空调洗衣机电视微波炉热水器");
    // One transaction spans all the inserts. SQLite would otherwise commit each of the 100,000
    // rows on its own, and the setup would take far longer.
    qz::Transaction tx(db);
    // Region ids are padded to three digits, "001" to "020". The client rows below must build the
    // same form for their region to be found.
    for (int r = 1; r <= 20; ++r)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("区域%1").arg(r)}, {"O", r}});
    for (int t = 1; t <= 8; ++t)
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("类别%1").arg(t)}, {"O", t}});
    // Clients are dealt round the 20 regions: client 0 goes to "001", client 19 to "020" and
    // client 20 to "001" again, which makes 100 clients in each region.
    for (int c = 0; c < kClients; ++c)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, :G, '未审核')"),
                {{"R", QStringLiteral("R%1").arg(c, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(c, 8, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("客户%1").arg(c)},
                 {"G", QStringLiteral("%1").arg(c % 20 + 1, 3, 10, QLatin1Char('0'))}});
    // Every value derives from i, so each run builds the same rows. Each client gets 50
    // quotations, since i % 2000 picks the client. For i = 7 the type is "008", the name takes two
    // characters from position 2 plus 7, "空调7", and the price is 107. The parameter :D fills both
    // the quote date and the create date.
    for (int i = 0; i < kQuotations; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_ENDPRODUCT_TABLE (CLIENT_QUOTE_ID, CLIENT_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                               "ENDPRODUCT_QUOTE_DATE, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, "
                               "ENDPRODUCT_QUOTE_PRICE, ENDPRODUCT_QUOTE_NUMBER, CREATE_NAME, CREATE_DATE) "
                               "VALUES (:Q, :C, :T, :D, :N, :S, '台', :P, 1, '管理员', :D)"),
                {{"Q", QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0'))},
                 {"C", QStringLiteral("R%1").arg(i % kClients, 11, 10, QLatin1Char('0'))},
                 {"T", QStringLiteral("%1").arg(i % 8 + 1, 3, 10, QLatin1Char('0'))},
                 {"D", QDate(2020, 1, 1).addDays(i % 1500).toString(Qt::ISODate)},
                 {"N", product.mid(i % 6 * 2, 2) + QString::number(i % 997)},
                 {"S", QStringLiteral("型号%1").arg(i % 50)},
                 {"P", 100.0 + i % 1000}});
    tx.commit();
}

void BM_QuotationListToFirstPaint(benchmark::State& state)
{
    makeBook();
    AllData seam;
    // The seam is held by pointer to a local object, so it is taken back below before this
    // function returns.
    qz::ui::setSeam(&seam);
    for (auto _ : state) {
        std::unique_ptr<TClientEndproductForm> w(TQZForm::Create<TClientEndproductForm>());
        w->resize(1014, 700);
        w->show();
        QImage img(w->size(), QImage::Format_RGB32);
        // Rendering into an image makes the window paint here and now, without waiting for the
        // event loop to deliver a paint event.
        w->render(&img);
        benchmark::DoNotOptimize(img.bits());
        // Kept for the sqlite3 benchmark, which has no other source for this statement.
        gListSql = w->Query->sql();
        state.counters["rows"] = w->Query->recordCount();
    }
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_QuotationListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window's statement stepped by sqlite3 with the same pinyin collation,
// every column read as text.
void BM_QuotationListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    // Empty when a filter on the command line selects this benchmark alone. Benchmarks run in the
    // order they are registered, so the window's must stay registered above this one.
    if (gListSql.isEmpty()) {
        state.SkipWithError("the window's statement is taken by the benchmark before");
        return;
    }
    TimeBareStatement(state, gBookFile, gListSql);
}
BENCHMARK(BM_QuotationListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
