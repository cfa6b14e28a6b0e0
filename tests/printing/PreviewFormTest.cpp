// The preview of built pages: the page counter and button states, zoom with
// its lower bound, fit, a click on the page, the page set-up that rebuilds,
// and printing to PDF the pages it shows without building them again.
#include "PrintingFixture.h"
#include "ReportGridFixture.h"
#include "QZPrinter.h"
#include "TPreviewForm.h"
#include "TReportGrid.h"
#include "TReportRunTime.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace printingtest;
using reportgrid::MeasurerScope;
using reportgrid::StubMeasurer;

namespace {

// A grid whose lines hold one cell each, 200 wide, with the texts given.
void oneCellLines(TReportControl& g, int pageHeight, const QStringList& texts)
{
    g.SetPageSize(758, pageHeight);
    for (const QString& text : texts) {
        auto line = std::make_unique<TReportLine>();
        line->FControl = &g;
        TReportCell* c = line->AppendCell(std::make_unique<TReportCell>());
        c->SetWidth(200);
        c->SetText(text);
        g.FLines.push_back(std::move(line));
    }
    g.UpdateLayout();
}

QByteArray page(const QString& text)
{
    TReportControl g;
    oneCellLines(g, 1037, {text});
    return g.SaveToBytes();
}

class PreviewFormTest : public reportgrid::PdfSeamTest {
protected:
    static QString status(const TPreviewForm& f) { return f.StatusPanel->text(); }
    static QString shownText(TPreviewForm& f) { return f.ReportControl1->Control().Line(0)->Cell(0)->FText; }
    // Which of previous, first, next, last are enabled.
    static std::vector<bool> buttons(const TPreviewForm& f)
    {
        return {f.PrevPageBtn->isEnabled(), f.But1->isEnabled(), f.NextPageBtn->isEnabled(), f.But2->isEnabled()};
    }

    StubMeasurer stub; // every line 20 units high
    MeasurerScope scope{stub};
};

TEST_F(PreviewFormTest, PagingShowsTheCounterAndEnablesTheButtons)
{
    TPreviewForm f;
    bool shown = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        shown = &d == &f;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("打印预览"));
        EXPECT_EQ(status(f), QStringLiteral("第1／3页"));
        EXPECT_EQ(shownText(f), QStringLiteral("一"));
        EXPECT_EQ(buttons(f), (std::vector<bool>{false, false, true, true}));
        QTest::mouseClick(f.But2, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第3／3页"));
        EXPECT_EQ(shownText(f), QStringLiteral("三"));
        EXPECT_EQ(buttons(f), (std::vector<bool>{true, true, false, false}));
        QTest::mouseClick(f.PrevPageBtn, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第2／3页"));
        EXPECT_EQ(buttons(f), (std::vector<bool>{true, true, true, true}));
        QTest::mouseClick(f.NextPageBtn, Qt::LeftButton);
        QTest::mouseClick(f.NextPageBtn, Qt::LeftButton); // past the last: nothing
        EXPECT_EQ(status(f), QStringLiteral("第3／3页"));
        QTest::mouseClick(f.But1, Qt::LeftButton);
        EXPECT_EQ(shownText(f), QStringLiteral("一"));
        return 0;
    });
    f.SetPreviewMode(true);
    f.ShowPages({page(QStringLiteral("一")), page(QStringLiteral("二")), page(QStringLiteral("三"))});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f.ReportControl1->Control().FPreviewMode);
    EXPECT_FALSE(f.EditEptk->isVisible());
    EXPECT_FALSE(f.ReportControl1->isEnabled()); // the page is not edited in the preview

    // No pages: no window.
    TPreviewForm empty;
    empty.ShowPages({});
    EXPECT_EQ(seam.modalTitles.size(), 1u);
}

TEST_F(PreviewFormTest, ZoomStepsByTenStaysAboveZeroAndFitsTheWindow)
{
    TPreviewForm f;
    f.setWindowState(Qt::WindowNoState);
    f.SetPages({page(QStringLiteral("一"))});
    f.ShowPage();
    f.show();
    f.Zoom = 75;
    QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
    QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(f.Zoom, 55);
    EXPECT_EQ(f.ReportControl1->Control().FZoom, 55);
    EXPECT_EQ(f.ReportControl1->width(), RoundHalfUp(758 * 0.55));

    // A click on the page shows it at 100 and the next zoom steps from there.
    f.SetEditEnabled(true);
    QTest::mouseClick(f.ReportControl1, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(f.Zoom, 100);
    EXPECT_EQ(f.ReportControl1->Control().FZoom, 100);
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(f.Zoom, 110);

    for (int i = 0; i < 15; ++i)
        QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(f.Zoom, TPreviewForm::kMinZoom);
    EXPECT_GT(f.ReportControl1->width(), 0);

    // Fit: 800 high and a page 1037 high gives 66 by height; 1200 wide gives 100 by width.
    f.resize(1200, 800);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(f.Zoom, 66);
    EXPECT_EQ(f.ReportControl1->Control().FZoom, 66);
    // Centred across the window, 10 below the top at least.
    const int cw = f.ReportControl1->width();
    EXPECT_EQ(f.ReportControl1->x(), (f.width() - cw - 20) / 2);
    EXPECT_GE(f.ReportControl1->y(), 10);
    // A window smaller than the room the page needs still gives a zoom above 0.
    f.resize(120, 100);
    EXPECT_EQ(f.Zoom, TPreviewForm::kMinZoom);
}

// Five records of one detail line: 2 rows a page on a page 195 high, 4 on one 235 high.
class PreviewRunTimeTest : public PreviewFormTest {
protected:
    void SetUp() override
    {
        PreviewFormTest::SetUp();
        tmp.db().exec(QStringLiteral("CREATE TABLE T_ROWS (NO INTEGER, NAME VARCHAR(20))"));
        for (int i = 1; i <= 5; ++i)
            tmp.db().exec(QStringLiteral("INSERT INTO T_ROWS VALUES (:I, :N)"),
                          {{"I", i}, {"N", QStringLiteral("ROW") + QChar('A' + i - 1)}});
        rows = std::make_unique<qz::Query>();
        rows->setDatabaseName(DbName());
        rows->setSql(QStringLiteral("SELECT * FROM T_ROWS ORDER BY NO"));
        rows->open();
        file = dir.filePath(QStringLiteral("bill.rpt"));
        writeTemplate(195);
        rt.PrintFields = {{QStringLiteral("NAME"), QStringLiteral("名称"), QStringLiteral("D"), false, true}};
        rt.SetReportFile(file);
        rt.AddDataSet(QStringLiteral("D"), rows.get());
    }
    void writeTemplate(int pageHeight)
    {
        TReportControl g;
        oneCellLines(g, pageHeight, {QStringLiteral("<单号>"), QStringLiteral("[名称]")});
        g.SaveToFile(file);
    }

    qz::test::TempDatabase tmp;
    std::unique_ptr<qz::Query> rows;
    QTemporaryDir dir;
    QString file;
    TReportRunTime rt;
};

TEST_F(PreviewRunTimeTest, PageSetUpRebuildsAndPrintingTakesThePagesShown)
{
    rt.SetVarValue(QStringLiteral("单号"), QStringLiteral("FIRST"));
    // The dialog gets the template file's bytes; what it gives back is written there.
    rt.ShowMarginDialog = [this](const QByteArray& bytes) -> std::optional<QByteArray> {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, in.readAll());
        TReportControl g;
        oneCellLines(g, 235, {QStringLiteral("<单号>"), QStringLiteral("[名称]")});
        return g.SaveToBytes();
    };
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    bool previewed = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TPreviewForm&>(d);
        previewed = true;
        EXPECT_EQ(rt.PreviewForm, &f);
        EXPECT_EQ(status(f), QStringLiteral("第1／3页"));
        QTest::mouseClick(f.NextPageBtn, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第2／3页"));
        EXPECT_EQ(f.ReportControl1->Control().Line(1)->Cell(0)->FText, QStringLiteral("ROWC"));

        // The page set-up makes 2 pages of the 5 rows: the window goes to page 1 of 2.
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第1／2页"));
        EXPECT_EQ(f.PageStreams.size(), 2u);
        EXPECT_EQ(f.ReportControl1->Control().LineCount(), 5);

        // Printing from here prints the pages shown: a value changed since is not seen.
        rt.SetVarValue(QStringLiteral("单号"), QStringLiteral("SECOND"));
        const auto shownBytes = f.PageStreams;
        seam.modalHandlers.push_back([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<QPrintDialog*>(&dialog), nullptr);
            return int(qz::ui::Ok);
        });
        seam.files.push_back(pdf);
        QTest::mouseClick(f.PrintBtn, Qt::LeftButton);
        EXPECT_FALSE(f.SpeedButton2->isEnabled());
        EXPECT_EQ(rt.Pages.size(), 2u);
        EXPECT_EQ(rt.Pages[0].constData(), shownBytes[0].constData()); // the same streams, not rebuilt
        QTest::mouseClick(f.NextPageBtn, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第2／2页"));
        QTest::mouseClick(f.CloseBtn, Qt::LeftButton);
        return f.result();
    });
    rt.PreviewReport(true);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(rt.PreviewForm, nullptr);
    EXPECT_TRUE(rt.Pages.empty());
    EXPECT_EQ(pdfPages(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("FIRST")));
    EXPECT_FALSE(text.contains(QStringLiteral("SECOND")));
    EXPECT_TRUE(text.contains(QStringLiteral("ROWE")));
    EXPECT_EQ(seam.texts(), QStringList{});
}

TEST_F(PreviewRunTimeTest, APageSetUpLeftUnchangedKeepsThePage)
{
    rt.ShowMarginDialog = [](const QByteArray&) { return std::optional<QByteArray>(); };
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TPreviewForm&>(d);
        QTest::mouseClick(f.But2, Qt::LeftButton);
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(status(f), QStringLiteral("第3／3页"));
        return 0;
    });
    rt.PreviewReport(true);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("打印预览")});
}

} // namespace
