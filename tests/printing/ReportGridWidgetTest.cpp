// The report grid widget driven by the mouse offscreen: the click that only
// restores zoom 100, selections with and without Shift, column and row drags
// within their bounds and their refusals, the in-place editor, and the pixels
// of a rendered cell in design and preview look.
#include "QZText.h"
#include "ReportGridFixture.h"
#include "TReportGrid.h"
#include "TReportRunTime.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

using reportgrid::cellAt;
using reportgrid::expectLayout;
using reportgrid::MeasurerScope;
using reportgrid::widths;

namespace {

class GridWidgetTest : public reportgrid::PdfSeamTest {
protected:
    // A table of columns of width 50 from x 77 (margins 77 and 38 at 96 dpi), shown.
    void table(int columns, int rows, int width = 50)
    {
        g().SetPageSize(77 + 38 + columns * width, 600);
        g().NewTable(columns, rows);
        w.show();
    }
    TReportControl& g() { return w.Control(); }
    // A point inside a cell (page units at zoom 100).
    static QPoint inside(const TReportCell* c) { return {c->FCellRect.Left + 8, c->FCellRect.Top + 6}; }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, buttons, mods);
        QApplication::sendEvent(&w, &e);
    }
    void press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void moveTo(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(at, mods);
        release(at);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(from, mods);
        moveTo(to, mods);
        release(to);
    }
    void doubleClick(QPoint at)
    {
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }
    QImage image() { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Dark pixels in a rectangle (right and bottom excluded).
    static int ink(const QImage& img, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom; ++y)
                n += img.pixelColor(x, y).lightness() < 100;
        return n;
    }
    // A dark pixel within one of the point (lines fall on either side of a half unit).
    static bool darkNear(const QImage& img, int x, int y)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(x + dx, y + dy).lightness() < 100)
                    return true;
        return false;
    }

    TQtReportMeasurer cjk{ReportFontFamilies(), false, 96, 96}; // what the widget paints with
    MeasurerScope measurerScope{cjk};
    TReportGrid w;
};

TEST_F(GridWidgetTest, AClickAtZoom75OnlyRestoresZoom100AndTheNextOneSelects)
{
    table(3, 2);
    w.SetZoom(75);
    EXPECT_EQ(w.width(), RoundHalfUp(g().FPageWidth * 0.75));
    int downs = 0, ups = 0;
    QObject::connect(&w, &TReportGrid::MouseDown, [&] { ++downs; });
    QObject::connect(&w, &TReportGrid::MouseUp, [&] { ++ups; });
    const QPoint at = inside(cellAt(g(), 0, 1));
    click(QPoint(RoundHalfUp(at.x() * 0.75), RoundHalfUp(at.y() * 0.75)));
    EXPECT_EQ(g().FZoom, 100);
    EXPECT_EQ(w.width(), g().FPageWidth);
    EXPECT_TRUE(g().FSelection.isEmpty());
    EXPECT_EQ(downs, 0); // the press did nothing else
    EXPECT_EQ(ups, 1);

    click(at);
    EXPECT_EQ(g().FSelection, QList<TReportCell*>{cellAt(g(), 0, 1)});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
}

TEST_F(GridWidgetTest, DraggingSelectsWhatTheRectangleTouchesAndShiftAdds)
{
    table(3, 3);
    drag(inside(cellAt(g(), 0, 0)), inside(cellAt(g(), 2, 1)));
    EXPECT_EQ(g().FSelection.size(), 6);
    // Moving back unselects what the rectangle left.
    press(inside(cellAt(g(), 0, 0)));
    moveTo(inside(cellAt(g(), 1, 1)));
    EXPECT_EQ(g().FSelection.size(), 4);
    moveTo(inside(cellAt(g(), 0, 0)));
    release(inside(cellAt(g(), 0, 0)));
    EXPECT_EQ(g().FSelection, QList<TReportCell*>{cellAt(g(), 0, 0)});

    click(inside(cellAt(g(), 2, 2)), Qt::ShiftModifier);
    EXPECT_EQ(g().FSelection.size(), 2);
    // Shift and a drag keeps what the rectangle no longer touches.
    drag(inside(cellAt(g(), 1, 2)), inside(cellAt(g(), 1, 1)), Qt::ShiftModifier);
    EXPECT_EQ(g().FSelection.size(), 4);
    click(inside(cellAt(g(), 1, 0)), Qt::ShiftModifier | Qt::ControlModifier); // Ctrl too: a plain press
    EXPECT_EQ(g().FSelection, QList<TReportCell*>{cellAt(g(), 1, 0)});

    // The context click selects the cell under it unless it is selected already.
    const QPoint at = inside(cellAt(g(), 2, 0));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w.mapToGlobal(at));
    QApplication::sendEvent(&w, &menu);
    EXPECT_EQ(g().FSelection, QList<TReportCell*>{cellAt(g(), 2, 0)});
}

TEST_F(GridWidgetTest, AColumnBorderMovesEveryCellOnItsEdgeWithinTenUnits)
{
    table(3, 2);
    const int edge = cellAt(g(), 0, 0)->FCellRect.Right; // 127
    const int y = inside(cellAt(g(), 0, 0)).y();
    struct Case {
        int to;
        std::vector<int> widths;
    } cases[] = {
        {edge + 20, {70, 30, 50}},
        {edge + 200, {90, 10, 50}}, // 10 before the neighbour's right edge
        {0, {10, 90, 50}},          // 10 after the cell's left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const int from = cellAt(g(), 0, 0)->FCellRect.Right - 1;
        press({from, y});
        moveTo({c.to, y});
        EXPECT_GE(w.DragGuide(), 0);
        EXPECT_EQ(cellAt(g(), 0, 0)->FWidth, 50 + (from + 1 - edge)); // nothing changes before the release
        release({c.to, y});
        EXPECT_EQ(w.DragGuide(), -1);
        EXPECT_EQ(widths(g().Line(0)), c.widths);
        EXPECT_EQ(widths(g().Line(1)), c.widths);
        expectLayout(g());
        // Back to 50 wide for the next case.
        const int now = cellAt(g(), 0, 0)->FCellRect.Right - 1;
        press({now, y});
        moveTo({edge, y});
        release({edge, y});
        ASSERT_EQ(widths(g().Line(0)), (std::vector<int>{50, 50, 50}));
    }
}

TEST_F(GridWidgetTest, AColumnDragNextToAMergedNeighbourIsRefused)
{
    // Column 1 of lines 0 and 1 is one block.
    struct Case {
        const char* name;
        int selectedLine; // the cell of column 0 selected, whose right edge is dragged
    } cases[] = {
        {"the neighbour of the first cell to move is merged into the block", 1},
        {"the neighbour reaches below every cell that moves", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReportGrid fresh;
        TReportControl& grid = fresh.Control();
        grid.SetPageSize(77 + 38 + 150, 600);
        grid.NewTable(3, 3);
        grid.SelectCell(cellAt(grid, 0, 1));
        grid.SelectCell(cellAt(grid, 1, 1));
        grid.CombineCells();
        ASSERT_TRUE(cellAt(grid, 1, 1)->IsMerged());
        grid.ClearSelection();
        fresh.show();
        auto sendTo = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons bs) {
            QMouseEvent e(type, QPointF(at), QPointF(fresh.mapToGlobal(at)), b, bs, Qt::NoModifier);
            QApplication::sendEvent(&fresh, &e);
        };
        TReportCell* cell = cellAt(grid, c.selectedLine, 0);
        sendTo(QEvent::MouseButtonPress, inside(cell), Qt::LeftButton, Qt::LeftButton);
        sendTo(QEvent::MouseButtonRelease, inside(cell), Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(grid.FSelection, QList<TReportCell*>{cell});
        const QPoint from(cell->FCellRect.Right - 1, inside(cell).y());
        sendTo(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendTo(QEvent::MouseMove, from + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        sendTo(QEvent::MouseButtonRelease, from + QPoint(20, 0), Qt::LeftButton, Qt::NoButton);
        for (int line = 0; line < 3; ++line)
            EXPECT_EQ(widths(grid.Line(line)), (std::vector<int>{50, 50, 50})) << line;
        expectLayout(grid);
    }
}

TEST_F(GridWidgetTest, DraggingTheLowerBorderOfABlockResizesItsLowestLine)
{
    table(2, 3);
    g().SelectCell(cellAt(g(), 0, 0));
    g().SelectCell(cellAt(g(), 1, 0));
    g().CombineCells();
    g().ClearSelection();
    TReportCell* block = cellAt(g(), 0, 0);
    const int h0 = g().Line(0)->GetHeight(), h1 = g().Line(1)->GetHeight();
    const QPoint from(inside(block).x(), block->FCellRect.Bottom - 1);
    drag(from, from + QPoint(0, 30));
    EXPECT_EQ(g().Line(0)->GetHeight(), h0);
    EXPECT_EQ(g().Line(1)->GetHeight(), from.y() + 30 - g().Line(1)->FTop);
    EXPECT_EQ(g().Line(1)->GetHeight(), h1 + 29);
    expectLayout(g());

    // Near both the right and the bottom edge: a row drag, although the cursor says columns.
    TReportCell* corner = cellAt(g(), 2, 1);
    const QPoint at(corner->FCellRect.Right - 1, corner->FCellRect.Bottom - 1);
    moveTo(at);
    EXPECT_EQ(w.cursor().shape(), Qt::SizeHorCursor);
    const int top = g().Line(2)->FTop;
    drag(at, at + QPoint(0, 12));
    EXPECT_EQ(g().Line(2)->FDragHeight, at.y() + 12 - top);
    EXPECT_EQ(widths(g().Line(2)), (std::vector<int>{50, 50}));

    // Dragged shorter than its content, the line keeps its content height.
    const int content = g().Line(2)->FContentHeight;
    const QPoint bottom(inside(corner).x(), g().Line(2)->FTop + g().Line(2)->GetHeight() - 1);
    drag(bottom, QPoint(bottom.x(), g().Line(2)->FTop + 6));
    EXPECT_EQ(g().Line(2)->GetHeight(), content);
}

TEST_F(GridWidgetTest, TheEditorOpensOnlyOnCellsWiderThanTenAndFollowsTheText)
{
    table(2, 2);
    TReportCell* narrow = cellAt(g(), 1, 1);
    narrow->SetWidth(10);
    g().UpdateLayout();
    doubleClick(inside(narrow) - QPoint(6, 0));
    EXPECT_EQ(w.Editor(), nullptr);
    EXPECT_EQ(g().FEditCell, nullptr);

    TReportCell* cell = cellAt(g(), 0, 1);
    cell->FHorzAlign = 2;
    cell->SetTextColor(qz::clRed);
    cell->SetText(QStringLiteral("金额"));
    g().UpdateLayout();
    doubleClick(inside(cell));
    QTextEdit* editor = w.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(g().FSelection.isEmpty());
    EXPECT_EQ(g().FEditCell, cell);
    const TRect& t = cell->FTextRect;
    EXPECT_EQ(editor->geometry(), QRect(t.Left, t.Top, t.Width(), t.Height()));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("金额"));
    EXPECT_EQ(editor->font().pixelSize(), -cell->FLogFont.lfHeight);
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red));

    // Every change goes into the cell; a long text makes the line grow and the editor follows.
    const int height = g().Line(0)->GetHeight();
    QTest::keyClicks(editor, QStringLiteral(" and a long text that wraps over several lines"));
    EXPECT_TRUE(cell->FText.endsWith(QStringLiteral("several lines")));
    EXPECT_GT(g().Line(0)->GetHeight(), height);
    EXPECT_EQ(editor->geometry().height(), cell->FTextRect.Height());
    EXPECT_EQ(g().Line(1)->FTop, g().Line(0)->FTop + g().Line(0)->GetHeight());
    // Line breaks are stored as CR LF; the stream's byte limit stops the typing.
    editor->setPlainText(QStringLiteral("一\n二"));
    EXPECT_EQ(cell->FText, QStringLiteral("一\r\n二"));
    editor->setPlainText(QString(2000, QChar(0x6C49)));
    EXPECT_EQ(qz::gbByteLength(cell->FText), 3000);
    editor->setPlainText(QStringLiteral("完"));

    // The next press closes it, keeping the text.
    click(inside(cellAt(g(), 1, 0)));
    EXPECT_EQ(w.Editor(), nullptr);
    EXPECT_EQ(g().FEditCell, nullptr);
    EXPECT_EQ(cell->FText, QStringLiteral("完"));
    // Loading a page closes an open editor too.
    doubleClick(inside(cell));
    ASSERT_NE(w.Editor(), nullptr);
    ASSERT_TRUE(g().LoadFromBytes(g().SaveToBytes()));
    EXPECT_EQ(w.Editor(), nullptr);
}

TEST_F(GridWidgetTest, ARenderedCellShowsGuidesOnlyInTheDesignLook)
{
    table(3, 3);
    g().SelectCell(cellAt(g(), 0, 0));
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            g().SelectCell(cellAt(g(), l, c));
    g().SetCellBorders(false, false, false, false, 1, 1, 1, 1);
    g().ClearSelection();
    const TRect r = cellAt(g(), 1, 1)->FCellRect;
    const int midY = (r.Top + r.Bottom) / 2, midX = (r.Left + r.Right) / 2;
    const QColor grey(192, 192, 192), white(Qt::white), black(Qt::black);

    QImage design = image();
    EXPECT_EQ(design.pixelColor(r.Right, midY), grey);  // its right guide
    EXPECT_EQ(design.pixelColor(midX, r.Bottom), grey); // its bottom guide
    EXPECT_EQ(design.pixelColor(midX, midY), white);
    EXPECT_EQ(design.pixelColor(cellAt(g(), 0, 0)->FCellRect.Left, midY - 30), grey); // the first of its line
    EXPECT_EQ(design.pixelColor(midX, cellAt(g(), 0, 0)->FCellRect.Top), grey);       // line 0
    EXPECT_EQ(design.pixelColor(g().FLeftMarginPx - 10, g().FTopMarginPx), QColor(128, 128, 128)); // margin mark

    g().FPreviewMode = true;
    QImage preview = image();
    EXPECT_EQ(preview.pixelColor(r.Right, midY), white);
    EXPECT_EQ(preview.pixelColor(midX, r.Bottom), white);
    g().FPreviewMode = false;

    // A border that is on, a diagonal, a fill that covers a picture, a selection mark.
    TReportCell* cell = cellAt(g(), 1, 1);
    cell->SetLeftLine(true);
    cell->FDiagonals = kDiagonalToLowerRight;
    TReportCell* filled = cellAt(g(), 1, 2);
    filled->FPicture = QImage(20, 10, QImage::Format_RGB32);
    filled->FPicture.fill(Qt::blue);
    filled->FHasPicture = true;
    TReportCell* pictured = cellAt(g(), 2, 2);
    pictured->FPicture = filled->FPicture;
    pictured->FHasPicture = true;
    filled->SetBackColor(qz::clRed);
    g().UpdateLayout();
    g().SelectCell(cellAt(g(), 2, 0));
    QImage marks = image();
    EXPECT_EQ(marks.pixelColor(r.Left, midY), black);
    EXPECT_TRUE(darkNear(marks, midX, midY)); // the diagonal passes the middle
    const TRect f = filled->FCellRect;
    EXPECT_EQ(marks.pixelColor((f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2), QColor(Qt::red));
    const TRect pr = pictured->FCellRect;
    EXPECT_EQ(marks.pixelColor((pr.Left + pr.Right) / 2, (pr.Top + pr.Bottom) / 2), QColor(Qt::blue)); // stretched
    EXPECT_EQ(marks.pixelColor(pr.Left + 2, pr.Top + 2), white); // 3 pixels inside the cell
    const TRect s = cellAt(g(), 2, 0)->FCellRect;
    EXPECT_EQ(marks.pixelColor((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2), black); // inverted

    // At zoom 50 the border lies at half the distance.
    w.SetZoom(50);
    QImage half = image();
    EXPECT_TRUE(darkNear(half, r.Left / 2, midY / 2 - 3));
    EXPECT_EQ(half.pixelColor((f.Left + f.Right) / 4, (f.Top + f.Bottom) / 4), QColor(Qt::red));
}

TEST_F(GridWidgetTest, CellTextWrapsAsItWasMeasured)
{
    table(2, 1);
    TReportCell* cell = cellAt(g(), 0, 0);
    cell->SetText(QStringLiteral("XS20261226001"));
    g().UpdateLayout();
    const TRect t = cell->FTextRect, next = cellAt(g(), 0, 1)->FCellRect;
    ASSERT_GT(t.Height(), 2 * 12); // measured as two lines at least
    const QImage img = image();
    EXPECT_GT(ink(img, t.Left, t.Top + t.Height() / 2, t.Right, t.Bottom), 0); // the broken word's second line
    EXPECT_EQ(ink(img, next.Left + 2, next.Top + 2, next.Right - 2, next.Bottom - 2), 0); // nothing runs on

    // A text measured as one line is drawn on one line, its last character included.
    TLogFont font = cell->FLogFont;
    font.lfHeight = -12;
    cell->SetLogFont(font);
    cell->SetWidth(83); // 73 for the text: six characters of 12 fit
    cell->SetText(QStringLiteral("华东贸易公司"));
    g().UpdateLayout();
    const TRect one = cell->FTextRect;
    const int lineHeight = one.Height();
    ASSERT_LT(lineHeight, 24);
    const QImage again = image();
    const TRect r = cell->FCellRect;
    EXPECT_GT(ink(again, r.Left + 5 + 60, one.Top, r.Right - 2, one.Bottom), 0); // "司" at the end of the line
    EXPECT_EQ(ink(again, r.Left + 2, one.Bottom + 2, r.Right - 2, r.Bottom - 2), 0);
}

} // namespace

TEST_F(GridWidgetTest, TypingAndBorderDragsTellTheTemplateChanged)
{
    table(3, 2);
    QSignalSpy changed(&w, &TReportGrid::Changed);
    const TReportCell* first = cellAt(g(), 0, 0);
    const int y = inside(first).y();
    const int edge = first->FCellRect.Right;
    struct Case {
        const char* what;
        std::function<void()> act;
        int told; // Changed signals
    } cases[] = {
        {"a click on the edge that moves nothing", [&] { drag({edge - 1, y}, {edge, y}); }, 0},
        {"a column drag", [&] { drag({edge - 1, y}, {edge + 20, y}); }, 1},
        {"a row drag", [&] {
             const int bottom = cellAt(g(), 0, 1)->FCellRect.Bottom;
             drag({inside(cellAt(g(), 0, 1)).x(), bottom - 1}, {inside(cellAt(g(), 0, 1)).x(), bottom + 15});
         }, 1},
        {"a selection", [&] { click(inside(cellAt(g(), 1, 2))); }, 0},
        {"typing into a cell", [&] {
             doubleClick(inside(cellAt(g(), 1, 1)));
             ASSERT_NE(w.Editor(), nullptr);
             QTest::keyClicks(w.Editor(), QStringLiteral("ab"));
             w.CloseEditor();
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changed.clear();
        c.act();
        EXPECT_EQ(changed.count(), c.told);
    }
    EXPECT_EQ(cellAt(g(), 1, 1)->FText, QStringLiteral("ab"));
}
