// The banded list report: page breaks and count from the first pass, and the
// PDF it writes (pages, titles, Chinese cells, footer).
#include "PrintingFixture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printingtest;
using qz::test::TempDatabase;

namespace {

// Runs a list report over a fixture list in a temporary database, first through Prepare, which
// fixes the pages, and then through ExportPdf or PaintPage. What comes out is read back as a page
// count, as text or as pixels, so the checks cover the finished page and not only the report's own
// counters. Each test gets its own database and output folder, because gtest builds a new fixture
// object for every test.
class ListReportTest : public ::testing::Test {
protected:
    TempDatabase tmp;
    QTemporaryDir out;
};

} // namespace

TEST_F(ListReportTest, PagesBreakAfterTheRowsPerPage)
{
    // The cases sit on both sides of a page boundary at 38 rows a page: 38 rows still fit one
    // page, 39 leave one row for a second, and 77 = 2 × 38 + 1 need a third. No rows still make
    // one page.
    struct Case {
        int rows;
        int pages;
        int lastPageRows;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {38, 1, 38}, {39, 2, 1}, {76, 2, 38}, {77, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        auto list = fixtureList(tmp.db(), c.rows);
        TQZListReport report;
        defineReport(report, list.get(), 38);
        EXPECT_EQ(report.Prepare(), c.pages);
        EXPECT_EQ(report.PageCount(), c.pages);
        EXPECT_EQ(report.RowsOnPage(c.pages - 1), c.lastPageRows);
        if (c.pages > 1) {
            EXPECT_EQ(report.RowsOnPage(0), 38);
            // Pages and rows both count from zero: with 77 rows the last page is index 2 and
            // starts at row 76.
            EXPECT_EQ(report.FirstRowOfPage(c.pages - 1), 38 * (c.pages - 1));
        }
        // An index equal to the page count is past the end and must give zero rows.
        EXPECT_EQ(report.RowsOnPage(c.pages), 0);
    }
}

TEST_F(ListReportTest, PagesKeepTheLayoutOfTheirPreparation)
{
    auto list = fixtureList(tmp.db(), 3);
    TQZListReport report;
    defineReport(report, list.get(), 0); // 0: as many rows as fit
    EXPECT_EQ(report.Prepare(), 1);
    const QSizeF portrait = report.PageSizeUnits();
    EXPECT_NEAR(portrait.width(), 210 * TQZListReport::unitsPerMm(), 0.5);
    EXPECT_NEAR(portrait.height(), 297 * TQZListReport::unitsPerMm(), 0.5);
    // A change of the definition or of the rows shows only after the next Prepare.
    report.Orientation = QPageLayout::Landscape;
    // The report was given this same query object, so reopening it changes the rows under pages
    // already prepared.
    list->close();
    list->setSql(QStringLiteral("SELECT * FROM T_LIST ORDER BY NO_ID LIMIT 2"));
    list->open();
    EXPECT_EQ(report.RowCount(), 3);
    EXPECT_EQ(report.PageSizeUnits(), portrait);
    report.Prepare();
    EXPECT_EQ(report.RowCount(), 2);
    EXPECT_GT(report.PageSizeUnits().width(), report.PageSizeUnits().height());
}

TEST_F(ListReportTest, PdfHoldsEveryPageWithTitlesCellsAndFooter)
{
    auto list = fixtureList(tmp.db(), 39);
    TQZListReport report;
    defineReport(report, list.get(), 38);
    report.RowNumbers = true;
    report.CompanyLine = QStringLiteral("晨帆贸易公司");
    // The summary is handed over as finished text. 8190 is 10.5 × (1 + … + 39), in line with the
    // 409.5 expected for row 39.
    report.SummaryTexts = {QString(), QStringLiteral("合计:"), QStringLiteral("8190")};
    ASSERT_EQ(report.Prepare(), 2);
    const QString file = out.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report.ExportPdf(file));
    EXPECT_EQ(pdfPages(file), 2);
    const QStringList pages = pdfText(file).split(QLatin1Char('\f'));
    // The loop below indexes both pages, so a short split has to stop the test here. More than two
    // parts are accepted, as a form feed after the last page leaves an empty one.
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        for (const char* text : {"客户列表", "晨帆贸易公司", "序号", "客户编号", "客户名称", "金额", "打印日期:2003-05-01"})
            EXPECT_TRUE(pages[p].contains(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("共:2页"))) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("第:%1页").arg(p + 1)));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("华东客户1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("华东客户38")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("K0001")));
    // Row 39 and the summary belong to the last page only.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("华东客户39")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("合计:")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("华东客户39")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("409.5")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("合计:")));
}

TEST_F(ListReportTest, EmptyListPrintsOneRuledPage)
{
    auto list = fixtureList(tmp.db(), 0);
    TQZListReport report;
    defineReport(report, list.get(), 10);
    report.TotalLabel = QStringLiteral("共"); // the footer some reports print
    report.PageLabel = QStringLiteral("第");
    report.Prepare();
    const QString file = out.filePath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(report.ExportPdf(file));
    EXPECT_EQ(pdfPages(file), 1);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("共1页")));
    EXPECT_TRUE(text.contains(QStringLiteral("第1页")));
    EXPECT_FALSE(text.contains(QStringLiteral("共:")));

    // The ten empty rows are ruled: dark lines cross the table area.
    QImage page(report.PageSizeUnits().toSize(), QImage::Format_RGB32);
    QPainter painter(&page);
    // The image has the page's size in units, so one unit is painted as one pixel.
    report.PaintPage(painter, 0);
    painter.end();
    const int x = page.width() / 2 + 7;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < page.height(); ++y) {
        const bool dark = qGray(page.pixel(x, y)) < 128;
        // Only a step from light to dark counts, so a rule several pixels thick adds one line, not
        // one per pixel.
        lines += dark && !inLine;
        inLine = dark;
    }
    EXPECT_GE(lines, 12); // title row, ten rows, frame
}

TEST_F(ListReportTest, ANotWritablePdfFails)
{
    auto list = fixtureList(tmp.db(), 1);
    TQZListReport report;
    defineReport(report, list.get());
    // The first try comes before Prepare and the second after it, so the export must report
    // failure with or without prepared pages.
    EXPECT_FALSE(report.ExportPdf(out.filePath(QStringLiteral("no/such/folder/list.pdf"))));
    report.Prepare();
    EXPECT_FALSE(report.ExportPdf(out.filePath(QStringLiteral("no/such/folder/list.pdf"))));
}
