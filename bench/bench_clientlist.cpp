// The client list over 100,000 clients at the root region, sorted by name in
// pinyin order: time from creating the window to its first paint, beside the
// same statement stepped through by sqlite3 itself.
#include "BenchSupport.h"
#include "ClientColumns.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "QZText.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TQZNDBGrid.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Times the client list from creation to its first painted picture over 100,000 clients, and steps
// the same kind of statement through sqlite3 for comparison. Both benchmarks first call makeBook,
// which fills a temporary database once per process and leaves its path in gBookFile. The window
// run installs SortByName as the user interface seam, so the sort question is answered without
// anyone at the screen. The sqlite3 run has no window and puts the name order into its SQL itself.
constexpr int kClients = 100000;
QString gBookFile;

// Answers the sort question with "按客户名称排序" and accepts every message.
class SortByName : public qz::ui::Seam {
public:
    int message(const qz::ui::Message&) override { return qz::ui::Ok; }
    int execModal(QDialog& dialog) override
    {
        // The choice is made by clicking the form's own buttons, so its handlers run as they would
        // for a user, and result() then holds what the OK button set without a modal loop. Any
        // other dialog is rejected.
        if (auto* form = dynamic_cast<TSelectItemForm*>(&dialog)) {
            form->show();
            form->RadioGroup->buttons()->button(1)->click();
            form->Button_ok->click();
            return form->result();
        }
        return QDialog::Rejected;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

void makeBook()
{
    // The pointer doubles as the flag that the book exists, and it keeps the folder alive until
    // the process ends.
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    gBookFile = dir->filePath(QStringLiteral("book.db"));
    qz::declareSchemas();
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), gBookFile);
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    static const QString trade = QStringLiteral("贸易商行百货实业电器五金");
    // One transaction covers all inserts; otherwise SQLite would commit each of the 100,020 rows
    // separately.
    qz::Transaction tx(db);
    for (int r = 1; r <= 20; ++r)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("区域%1").arg(r)}, {"O", r}});
    // For i = 45 the family is number 5 (刘), the trade pair starts at 45 / 20 % 6 * 2 = 4 (百货),
    // and the name becomes 刘百货45. The region is 45 % 20 + 1 = 006, one of the 20 added above. The
    // number at the end keeps names distinct.
    for (int i = 0; i < kClients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                               "CLIENT_PHONE, CLIENT_OWE_MONEY) VALUES (:R, :I, :N, :G, '未审核', '0755-1234567', 0)"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + trade.mid((i / 20) % 6 * 2, 2) + QString::number(i)},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))}});
    tx.commit();
}

void BM_ClientListToFirstPaint(benchmark::State& state)
{
    // Building the book stays outside the timed loop.
    makeBook();
    SortByName seam;
    qz::ui::setSeam(&seam);
    QString sql;
    for (auto _ : state) {
        // The form is destroyed at the end of each pass, so taking it down is part of the measured
        // time along with building it.
        std::unique_ptr<TClientForm> w(TQZForm::Create<TClientForm>());
        w->resize(1000, 700);
        w->show();
        QImage img(w->size(), QImage::Format_RGB32);
        // render paints into the image before it returns, so the measurement does not depend on
        // when the event loop would deliver a paint event.
        w->render(&img);
        benchmark::DoNotOptimize(img.bits());
        sql = w->Query->sql();
        state.counters["rows"] = w->Query->recordCount();
    }
    // The seam is a local object and must be taken out before it goes out of scope.
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_ClientListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement (the one the window runs) stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_ClientListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    const auto columns = qz::clients::buildClientColumns(
        qz::fielddefs::loadDefinitions(qz::Database::get(QString::fromLatin1(qz::kDatabaseName)), QStringLiteral("SYS_CLIENT_FIELD_TABLE")),
        false);
    // The order is added by hand to match the answer SortByName gives; if one changes, the other
    // has to follow or the two timings no longer compare.
    const QString sql = qz::clients::clientSelectSql(columns.order) + QStringLiteral(" ORDER BY CLIENT_NAME");
    TimeBareStatement(state, gBookFile, sql);
}
BENCHMARK(BM_ClientListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
