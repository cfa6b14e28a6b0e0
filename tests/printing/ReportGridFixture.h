#pragma once
// Shared set-up of the report grid tests: the measurer fixed to the CJK font at
// 96 pixels per inch (or to given heights), a view that records what the grid
// repaints and marks, and the check of the layout invariants.
#include "QZPrinter.h"
#include "TReportControl.h"
#include "TReportMeasurer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace reportgrid {

// Installs a measurer for the life of the object.
class MeasurerScope {
public:
    explicit MeasurerScope(TReportMeasurer& m) : previous_(&ReportMeasurer()) { SetReportMeasurer(&m); }
    ~MeasurerScope() { SetReportMeasurer(previous_); }
    MeasurerScope(const MeasurerScope&) = delete;
    MeasurerScope& operator=(const MeasurerScope&) = delete;

private:
    TReportMeasurer* previous_;
};

// Text heights chosen by the test: a function of the text (default 16 a line).
class StubMeasurer : public TReportMeasurer {
public:
    std::function<int(const QString&)> height = [](const QString& t) { return 16 * int(t.count(QLatin1Char('\n')) + 1); };
    int dpi = 96;
    int DpiX() const override { return dpi; }
    int DpiY() const override { return dpi; }
    int TextHeight(const QString& text, const TLogFont&, int) const override { return height(text); }
};

class RecordingView : public TReportView {
public:
    std::vector<TRect> invalidated;
    std::vector<TRect> inverted;
    int all = 0;
    int width = 0, height = 0;
    void InvalidateRect(const TRect& r) override { invalidated.push_back(r); }
    void InvalidateAll() override { ++all; }
    void InvertRect(const TRect& r) override { inverted.push_back(r); }
    void WindowSizeChanged(int w, int h) override
    {
        width = w;
        height = h;
    }
    void clear()
    {
        invalidated.clear();
        inverted.clear();
        all = 0;
    }
};

inline TReportCell* cellAt(const TReportControl& g, int line, int cell) { return g.Line(line)->Cell(cell); }

inline std::vector<int> widths(const TReportLine* line)
{
    std::vector<int> w;
    for (const auto& c : line->FCells)
        w.push_back(c->FWidth);
    return w;
}

// Everything the layout pass promises, and references that name live cells only.
inline void expectLayout(const TReportControl& g)
{
    std::vector<const TReportCell*> all;
    for (int i = 0; i < g.LineCount(); ++i)
        for (const auto& c : g.Line(i)->FCells)
            all.push_back(c.get());
    auto alive = [&](const TReportCell* c) { return std::find(all.begin(), all.end(), c) != all.end(); };

    int top = g.FTopMarginPx;
    for (int i = 0; i < g.LineCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const TReportLine* line = g.Line(i);
        EXPECT_EQ(line->FIndex, i);
        EXPECT_EQ(line->FControl, &g);
        EXPECT_EQ(line->FTop, top);
        EXPECT_FALSE(line->FCells.empty());
        int left = g.FLeftMarginPx;
        int content = 0;
        for (int j = 0; j < line->CellCount(); ++j) {
            SCOPED_TRACE(testing::Message() << "cell " << j);
            const TReportCell* c = line->Cell(j);
            EXPECT_EQ(c->FIndex, j);
            EXPECT_EQ(c->FLine, line);
            EXPECT_EQ(c->FLeft, left);
            EXPECT_GE(c->FWidth, TReportCell::kMinWidth);
            content = std::max(content, c->GetRequiredHeight());
            int height = line->GetHeight();
            if (c->IsMaster()) {
                EXPECT_FALSE(c->IsMerged()); // merges do not nest
                int below = i;
                for (const TReportCell* m : c->FMergedCells) {
                    ASSERT_TRUE(alive(m));
                    EXPECT_EQ(m->FMergeMaster, c);
                    EXPECT_TRUE(m->FMergedCells.isEmpty());
                    height += m->GetLineHeight();
                    below = std::max(below, g.IndexOfLine(m->FLine));
                }
                // A block covers consecutive lines, one cell in each.
                EXPECT_EQ(below - i, c->MergedCount());
            }
            if (c->IsMerged()) {
                ASSERT_TRUE(alive(c->FMergeMaster));
                EXPECT_TRUE(c->FMergeMaster->FMergedCells.contains(const_cast<TReportCell*>(c)));
                EXPECT_LT(g.IndexOfLine(c->FMergeMaster->FLine), i);
                EXPECT_TRUE(c->FText.isEmpty());
            }
            const TRect expected{c->FLeft, line->FTop, c->FLeft + c->FWidth, line->FTop + height};
            EXPECT_EQ(c->FCellRect, expected);
            left += c->FWidth;
        }
        EXPECT_EQ(line->FContentHeight, content);
        const TRect rect{g.FLeftMarginPx, line->FTop, left, line->FTop + line->GetHeight()};
        EXPECT_EQ(line->FLineRect, rect);
        top += line->GetHeight();
    }
    for (const TReportCell* s : g.FSelection) {
        ASSERT_TRUE(alive(s));
        EXPECT_FALSE(s->IsMerged());
        EXPECT_EQ(g.FSelection.count(const_cast<TReportCell*>(s)), 1);
    }
    EXPECT_TRUE(!g.FLastSelectedCell || alive(g.FLastSelectedCell));
    EXPECT_TRUE(!g.FEditCell || alive(g.FEditCell));
}

// The PDF printer current (A4, whatever the machine's default) and the
// scripted seam answering, for the life of the test.
class PdfSeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qz::printer::reset();
        qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
        qz::ui::setSeam(&seam);
    }
    void TearDown() override
    {
        qz::ui::setSeam(nullptr);
        qz::printer::reset();
    }
    qz::test::ScriptedSeam seam;
};

// A grid on the PDF printer's page, measured in the fixed CJK font, shown on
// a recording view, refusals answered by the scripted seam.
class GridTest : public PdfSeamTest {
protected:
    // A new grid on a page of the given width; margins 77 and 38 at 96 dpi.
    std::unique_ptr<TReportControl> grid(int pageWidth = 758)
    {
        auto g = std::make_unique<TReportControl>();
        g->SetView(&view);
        g->SetPageSize(pageWidth, 1037);
        return g;
    }
    // A grid whose table has the given columns of width 50 (or another width).
    std::unique_ptr<TReportControl> table(int columns, int rows, int width = 50)
    {
        auto g = grid(77 + 38 + columns * width);
        g->NewTable(columns, rows);
        return g;
    }

    TQtReportMeasurer cjk{{QStringLiteral("Noto Sans CJK SC")}, false, 96, 96};
    MeasurerScope measurerScope{cjk};
    RecordingView view;
};

} // namespace reportgrid
