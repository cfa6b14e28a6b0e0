// Rendering a 10,000-row list report to PDF and exporting the list to .xlsx;
// reports pages per second and rows per second.
#include "QZDataSet.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"
#include "TQZExcel.h"
#include "TQZListReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 10000;

// Messages are counted, never shown: a benchmark must not wait for a click.
class SilentSeam : public qz::ui::Seam {
public:
    // Counts over the life of the seam and is not reset between passes. The export benchmark takes
    // anything above zero as a failure.
    int messages = 0;
    int message(const qz::ui::Message&) override { return ++messages, qz::ui::Ok; }
};

// Created at the first call and kept for the rest of the run; the book and the PDF share it.
// QTemporaryDir deletes the folder when the static object is destroyed.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds the book and opens the query at the first call only, and afterwards returns the same open
// query. Both benchmarks share it and first call it before their timed loops, so whichever runs
// first pays for the 10,000 inserts outside its figures.
qz::Query& list()
{
    static std::unique_ptr<qz::Query> q;
    if (!q) {
        qz::declareSchemas();
        qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName),
                                              folder().filePath(QStringLiteral("book.db")));
        db.exec(QStringLiteral("CREATE TABLE BENCH_LIST (CLIENT_ID VARCHAR(20), CLIENT_NAME VARCHAR(60), "
                               "CLIENT_PHONE VARCHAR(30), CLIENT_OWE_MONEY NUMERIC, CREATE_DATE DATE, NOTE VARCHAR(40))"));
        // One transaction around all the inserts; otherwise SQLite would commit each row by
        // itself, which is far slower.
        qz::Transaction tx(db);
        // The number is padded to ten digits because CLIENT_ID is text: without the zeros "10"
        // would sort before "2". Every third row, from row 0 on, carries a note, which makes 3,334
        // of them.
        for (int i = 0; i < kRows; ++i)
            db.exec(QStringLiteral("INSERT INTO BENCH_LIST VALUES (:I, :N, '0571-88886666', :M, '2026-01-02', :T)"),
                    {{"I", QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))},
                     {"N", QStringLiteral("杭州华东贸易客户公司%1").arg(i)},
                     {"M", i * 1.25},
                     {"T", i % 3 ? QString() : QStringLiteral("老客户")}});
        tx.commit();
        q = std::make_unique<qz::Query>();
        q->setDatabaseName(QString::fromLatin1(qz::kDatabaseName));
        q->setSql(QStringLiteral("SELECT * FROM BENCH_LIST ORDER BY CLIENT_ID"));
        q->open();
    }
    return *q;
}

void defineReport(TQZListReport& report)
{
    report.setObjectName(QStringLiteral("RepBench"));
    report.Title = QStringLiteral("客户列表");
    report.CompanyLine = QStringLiteral("晨帆贸易公司");
    report.RowNumbers = true;
    // At 38 rows a page, 10,000 rows come to 263 full pages and a last one of 6 rows.
    report.RowsPerPage = 38;
    report.Columns = {{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"), 90, Qt::AlignLeft},
                      {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), 200, Qt::AlignLeft},
                      {QStringLiteral("CLIENT_PHONE"), QStringLiteral("电话"), 110, Qt::AlignLeft},
                      {QStringLiteral("CLIENT_OWE_MONEY"), QStringLiteral("欠款"), 90, Qt::AlignRight},
                      {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), 80, Qt::AlignLeft},
                      {QStringLiteral("NOTE"), QStringLiteral("备注"), 80, Qt::AlignLeft}};
    // The report gets a pointer to the shared static query, which outlives the report object of
    // the benchmark.
    report.SetDataSet(&list());
}

void BM_RenderListToPdf(benchmark::State& state)
{
    TQZListReport report;
    defineReport(report);
    const QString file = folder().filePath(QStringLiteral("list.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Preparing lies inside the loop, so a pass measures the preparation and the writing of
        // the PDF together. Each pass writes to the same path.
        pages = report.Prepare();
        if (!report.ExportPdf(file))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pages;
    // The rate flag multiplies the value by the number of iterations before dividing by the time,
    // so the pages of one pass belong here, not a total. With UseRealTime the time is wall-clock
    // time.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_MB"] = QFile(file).size() / 1048576.0;
}
BENCHMARK(BM_RenderListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ExportListToExcel(benchmark::State& state)
{
    SilentSeam seam;
    qz::ui::setSeam(&seam);
    QString written;
    // The opener notes the path of the written file and reports success. It holds a reference to
    // the local variable, so it must be taken out again before this function returns.
    TQZExcel::SetOpener([&written](const QString& file) {
        written = file;
        return true;
    });
    TQZExcel excel;
    excel.DataSet = &list();
    excel.ReportName = QStringLiteral("客户列表");
    excel.ID = true;
    const TExcelFieldArray columns{{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},
                                   {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")},
                                   {QStringLiteral("CLIENT_PHONE"), QStringLiteral("电话")},
                                   {QStringLiteral("CLIENT_OWE_MONEY"), QStringLiteral("欠款")},
                                   {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期")},
                                   {QStringLiteral("NOTE"), QStringLiteral("备注")}};
    for (auto _ : state) {
        excel.ExportToExcel(columns, {{QStringLiteral("晨帆贸易公司"), {}}}, {{QStringLiteral("合计："), {}}});
        if (seam.messages)
            state.SkipWithError("the export was refused");
        QDir(QFileInfo(written).path()).removeRecursively();
    }
    // Counts the data rows of one pass; the heading and total lines given to the export are not
    // included.
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    // Both hooks point at locals of this function, so they are cleared for whatever benchmark runs
    // next.
    TQZExcel::SetOpener({});
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_ExportListToExcel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
