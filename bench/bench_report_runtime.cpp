// A bill of 1,000, 10,000 and 100,000 lines through a default template: the
// pages built (counting and writing pass) and the pages built and printed to
// PDF; reports pages per second.
#include "QZDataSet.h"
#include "QZPrinter.h"
#include "QZSchema.h"
#include "QZUi.h"
#include "TDefaultTemplates.h"
#include "TReportControl.h"
#include "TReportRunTime.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Messages are counted, never shown; the PDF printer's file is given.
class SilentSeam : public qz::ui::Seam {
public:
    int messages = 0;
    QString file;
    // The comma expression counts the message and then answers Ok. The benchmarks treat a count
    // other than zero as a failed run.
    int message(const qz::ui::Message&) override { return ++messages, qz::ui::Ok; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
};

QTemporaryDir& folder()
{
    // Made on first use and kept to the end of the process, because the book and the printed PDF
    // both live in it.
    static QTemporaryDir dir;
    return dir;
}

qz::Database& book()
{
    static qz::Database* db = nullptr;
    // Filled on the first call only. Both benchmarks at all three sizes read the same book, so the
    // 100,000 inserts happen once.
    if (!db) {
        qz::declareSchemas();
        db = &qz::Database::open(QString::fromLatin1(qz::kDatabaseName), folder().filePath(QStringLiteral("book.db")));
        db->exec(QStringLiteral("CREATE TABLE BENCH_ORDER (ORDER_ID VARCHAR(20), CLIENT_NAME VARCHAR(60))"));
        db->exec(QStringLiteral("INSERT INTO BENCH_ORDER VALUES ('20261226001', '杭州华东贸易客户公司')"));
        db->exec(QStringLiteral("CREATE TABLE BENCH_LINE (LINE_NO INTEGER, ENDPRODUCT_ID VARCHAR(20), "
                                "ENDPRODUCT_NAME VARCHAR(60), ORDER_NUMBER NUMERIC, ORDER_PRICE NUMERIC, ORDER_MONEY NUMERIC)"));
        qz::Transaction tx(*db);
        for (int i = 1; i <= 100000; ++i)
            db->exec(QStringLiteral("INSERT INTO BENCH_LINE VALUES (:K, :I, :N, :Q, 12.5, :M)"),
                     {{"K", i}, {"I", QStringLiteral("CP%1").arg(i, 6, 10, QLatin1Char('0'))},
                      {"N", QStringLiteral("不锈钢保温杯%1号").arg(i % 97)}, {"Q", i % 13 + 1}, {"M", (i % 13 + 1) * 12.5}});
        tx.commit();
    }
    return *db;
}

std::unique_ptr<qz::Query> openQuery(const QString& sql)
{
    auto q = std::make_unique<qz::Query>();
    q->setDatabaseName(QString::fromLatin1(qz::kDatabaseName));
    q->setSql(sql);
    q->open();
    return q;
}

// The lines of a bill, opened once per size.
qz::Query& lines(int n)
{
    static std::map<int, std::unique_ptr<qz::Query>> open;
    // Indexing the map creates an empty slot for a new size. The reference writes the opened query
    // back into that slot, so the next call with the same n returns the same object.
    auto& q = open[n];
    if (!q) {
        book();
        q = openQuery(QStringLiteral("SELECT * FROM BENCH_LINE ORDER BY LINE_NO LIMIT %1").arg(n));
    }
    return *q;
}

qz::Query& header()
{
    static std::unique_ptr<qz::Query> q;
    if (!q) {
        book();
        q = openQuery(QStringLiteral("SELECT * FROM BENCH_ORDER"));
    }
    return *q;
}

const TPrintFieldsArray& fields()
{
    // The third value of each row, "M" or "D", is the name under which bind adds the matching data
    // set: the order header or its lines. The two must stay in step.
    static const TPrintFieldsArray f = {
        {QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"), QStringLiteral("M"), true, false},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false},
        {QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"), QStringLiteral("D"), false, true},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_PRICE"), QStringLiteral("单价"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true},
    };
    return f;
}

void bind(TReportRunTime& rt, int n)
{
    // The template is built and saved to bytes once; every later call only loads those bytes into
    // its own report object.
    static const QByteArray body = BuildMasterDetailTemplate(QStringLiteral("产品销售订单打印"), fields())->SaveToBytes();
    rt.PrintFields = fields();
    rt.LoadReportStream(body);
    rt.AddDataSet(QStringLiteral("M"), &header());
    rt.AddDataSet(QStringLiteral("D"), &lines(n));
}

void BM_BuildBillPages(benchmark::State& state)
{
    SilentSeam seam;
    qz::ui::setSeam(&seam);
    TReportRunTime rt;
    // Binding comes before the timed loop, so loading the template and opening the queries are not
    // part of the build time.
    bind(rt, int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        // The first pass returns the page count, and the second needs it as an argument, so their
        // order is fixed. Both are timed.
        pages = rt.BuildPages(false);
        rt.BuildPages(true, pages);
    }
    // A message, or a stored page list whose size differs from the counted pages, makes the result
    // an error instead of a figure.
    if (seam.messages || int(rt.Pages.size()) != pages)
        state.SkipWithError("the pages were not built");
    state.counters["pages"] = pages;
    // This kind of counter multiplies the pages of one pass by the number of passes and divides by
    // the time: 200 pages in 0.5 s are reported as 400 per second.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    qz::ui::setSeam(nullptr);
}
// Each Arg is a separate run, read in the function as state.range(0). Real time is used, so
// waiting on the disk counts as well as processor time.
BENCHMARK(BM_BuildBillPages)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PrintBillToPdf(benchmark::State& state)
{
    SilentSeam seam;
    // The seam returns this path when a file name to save under is asked for, so it must be set
    // before printing.
    seam.file = folder().filePath(QStringLiteral("bill.pdf"));
    qz::ui::setSeam(&seam);
    qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    TReportRunTime rt;
    int pages = 0;
    for (auto _ : state) {
        // Unlike in the build benchmark, binding is inside the timed loop, so loading the template
        // counts towards the print.
        bind(rt, int(state.range(0))); // a print lets its data sets go
        rt.PrintReport(true);
        pages = rt.PageNo;
    }
    if (seam.messages || !QFile::exists(seam.file))
        state.SkipWithError("the bill was not printed");
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    // Divided by 1024 × 1024 to turn bytes into megabytes.
    state.counters["pdf_MB"] = QFile(seam.file).size() / 1048576.0;
    qz::ui::setSeam(nullptr);
}
BENCHMARK(BM_PrintBillToPdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
