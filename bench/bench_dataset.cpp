// Opening a 100,000-row client book into a data set and walking it through the
// grid model. Reports time per run and the peak resident memory.
#include "QZDataSet.h"
#include "QZDataSetModel.h"
#include "QZDataSource.h"
#include "QZSchema.h"
#include "QZSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 100000;

double peakMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

qz::Database& book()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        qz::declareSchemas();
        qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), dir->filePath(QStringLiteral("book.db")));
        db.exec(QStringLiteral(
            "CREATE TABLE BENCH_CLIENT (CLIENT_RECORD_ID VARCHAR(14) PRIMARY KEY, CLIENT_ID VARCHAR(20), "
            "CLIENT_NAME VARCHAR(60) COLLATE GB, CLIENT_KIND_ID VARCHAR(10), CLIENT_REGION_ID VARCHAR(16), "
            "CLIENT_ADDRESS VARCHAR(100), CLIENT_PHONE VARCHAR(30), CLIENT_FAX VARCHAR(30), CLIENT_LINKMAN VARCHAR(20), "
            "CLIENT_OWE_MONEY NUMERIC, CLIENT_DATE_FIELD1 DATE, CLIENT_TEXT_FIELD1 VARCHAR(40), "
            "CLIENT_TEXT_FIELD2 VARCHAR(40), CLIENT_NUMBER_FIELD1 FLOAT, CLIENT_NOTE TEXT, "
            "CREATE_NAME VARCHAR(20), CREATE_DATE DATE, EDIT_NAME VARCHAR(20), EDIT_DATE DATE, STATUS VARCHAR(10))"));
        // Visible numbers are indexed, as in the program's schema.
        db.exec(QStringLiteral("CREATE INDEX IX_BENCH_CLIENT_ID ON BENCH_CLIENT (CLIENT_ID)"));
        qz::Transaction tx(db);
        for (int i = 0; i < kRows; ++i) {
            db.exec(QStringLiteral("INSERT INTO BENCH_CLIENT VALUES (:R, :I, :N, 'K01', 'G001001', :A, '0571-8888', "
                                   "'0571-9999', '张三', :M, '1980-05-06', '批发', '华东', :F, '备注', '管理员', "
                                   "'2026-01-02', '管理员', '2026-02-03', '有效')"),
                    {{"R", QStringLiteral("C%1").arg(i, 12, 10, QLatin1Char('0'))},
                     {"I", QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))},
                     {"N", QStringLiteral("客户公司%1").arg(i)},
                     {"A", QStringLiteral("浙江省杭州市某某路%1号").arg(i)},
                     {"M", i * 1.25},
                     {"F", i * 0.5}});
        }
        tx.commit();
    }
    return qz::Database::get();
}

void BM_OpenClientBook(benchmark::State& state)
{
    book();
    for (auto _ : state) {
        qz::Query q;
        q.setSql(QStringLiteral("SELECT * FROM BENCH_CLIENT ORDER BY CLIENT_ID"));
        q.setCachedUpdates(true);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_OpenClientBook)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WalkThroughModel(benchmark::State& state)
{
    book();
    qz::Query q;
    q.setSql(QStringLiteral("SELECT * FROM BENCH_CLIENT ORDER BY CLIENT_ID"));
    q.open();
    qz::DataSource src;
    src.setDataSet(&q);
    qz::DataSetModel model;
    model.setSource(&src);
    for (auto _ : state) {
        qint64 chars = 0;
        const int rows = model.rowCount(), cols = model.columnCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                chars += model.data(model.index(r, c)).toString().size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WalkThroughModel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
