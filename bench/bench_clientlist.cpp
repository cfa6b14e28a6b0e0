// The client list over 100,000 clients at the root region, sorted by name in
// pinyin order: time from creating the window to its first paint, beside the
// same statement stepped through by sqlite3 itself.
#include "ClientColumns.h"
#include "ListBench.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZLogonState.h"
#include "QZSchema.h"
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

#include <memory>

namespace {

constexpr int kClients = 100000;
QString gBookFile;

// Answers the sort question with "按客户名称排序".
int sortByName(QDialog& dialog)
{
    if (auto* form = dynamic_cast<TSelectItemForm*>(&dialog)) {
        form->show();
        form->RadioGroup->buttons()->button(1)->click();
        form->Button_ok->click();
        return form->result();
    }
    return QDialog::Rejected;
}

void makeBook()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return;
    dir = std::make_unique<QTemporaryDir>();
    gBookFile = qz::bench::openNewBook(*dir);
    qz::Database& db = qz::Database::get();
    qz::Transaction tx(db);
    qz::bench::addRegionsAndClients(db, kClients);
    tx.commit();
}

void BM_ClientListToFirstPaint(benchmark::State& state)
{
    makeBook();
    qz::bench::AnsweringSeam seam(sortByName);
    qz::ui::setSeam(&seam);
    QString sql;
    for (auto _ : state) {
        std::unique_ptr<TClientForm> w(TQZForm::Create<TClientForm>());
        w->resize(1000, 700);
        w->show();
        QImage img(w->size(), QImage::Format_RGB32);
        w->render(&img);
        benchmark::DoNotOptimize(img.bits());
        sql = w->Query->sql();
        state.counters["rows"] = w->Query->recordCount();
    }
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_ClientListToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement (the one the window runs) stepped by sqlite3 with the
// same pinyin collation, every column read as text.
void BM_ClientListStatementInSqlite3(benchmark::State& state)
{
    makeBook();
    const QByteArray sql = (qz::clients::clientSelectSql(qz::clients::buildClientColumns(
                                qz::fielddefs::loadDefinitions(qz::Database::get(QString::fromLatin1(qz::kDatabaseName)),
                                                               QStringLiteral("SYS_CLIENT_FIELD_TABLE")),
                                false)
                                                          .order)
                            + QStringLiteral(" ORDER BY CLIENT_NAME"))
                               .toUtf8();
    qz::bench::stepInSqlite3(state, gBookFile, sql);
}
BENCHMARK(BM_ClientListStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
