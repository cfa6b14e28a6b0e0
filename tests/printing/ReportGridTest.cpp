// The report grid model: units and margins, required heights, merged blocks,
// the layout pass, the hit test, page size and zoom.
#include "ReportGridFixture.h"

#include "QZErrors.h"

#include <QFontInfo>
#include <QFontMetrics>

using namespace reportgrid;

namespace {

// Adds nothing to the shared fixture and only gives these tests their own suite name. Tests that
// need no grid use plain TEST instead. In a grid test, view records what the grid asks of its
// window (size, full repaints, single rectangles), and clearing it discards what the setup caused.
// Cells are addressed as line, then column, while NewTable takes columns first.
class ReportGridTest : public GridTest {};

} // namespace

// Two conversions from millimetres are pinned here and must not be mixed. MmToUnits counts 25.4 mm
// to the inch, so 20 mm is 75.59, rounded to 76. The DefaultMarginUnits results fit 25 mm to the
// inch: 20 * 96 / 25 = 76.8, rounded to 77.
TEST(ReportUnitsTest, ConversionsAndRounding)
{
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // Both zoom rows land exactly on a half, 758 * 0.75 = 568.5 and 1037 * 0.5 = 518.5, so they
    // also fix the rounding mode: rounding to even would give 568 and 518. The printed name tells
    // which row failed.
    const Case cases[] = {
        {"half up 2.5", RoundHalfUp(2.5), 3},
        {"half up 2.49", RoundHalfUp(2.49), 2},
        {"half up -2.5 (integer part of -2.0)", RoundHalfUp(-2.5), -2},
        {"to even 2.5", RoundToEven(2.5), 2},
        {"to even 3.5", RoundToEven(3.5), 4},
        {"to even -2.5", RoundToEven(-2.5), -2},
        {"to even 2.6", RoundToEven(2.6), 3},
        {"A4 width", MmToUnits(210), kA4WidthUnits},
        {"A4 height", MmToUnits(297), kA4HeightUnits},
        {"left margin 20 mm set", MmToUnits(20), 76},
        {"top margin 20 mm set, as a left one", MmToUnits(20), 76},
        {"bottom margin 15 mm set", MmToUnits(15), 57},
        {"A4 width shown", RoundToEven(UnitsToMm(kA4WidthUnits)), 210},
        {"A4 height shown", RoundToEven(UnitsToMm(kA4HeightUnits)), 297},
        {"default left 20 mm at 96 dpi", DefaultMarginUnits(20, 96), 77},
        {"default right 10 mm at 96 dpi", DefaultMarginUnits(10, 96), 38},
        {"default bottom 15 mm at 96 dpi", DefaultMarginUnits(15, 96), 58},
        {"default left 20 mm at 120 dpi", DefaultMarginUnits(20, 120), 96},
        {"default font at 96 dpi", DefaultFontHeight(96), -16},
        {"default font at 120 dpi", DefaultFontHeight(120), -20},
        {"window at zoom 75", ZoomedLength(758, 75), 569},
        {"window at zoom 50", ZoomedLength(1037, 50), 519},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // The table compares MmToUnits with these constants, so a wrong conversion and an equally
    // wrong constant would still agree. The literals rule that out: 793.70 and 1122.52 rounded.
    EXPECT_EQ(kA4WidthUnits, 794);
    EXPECT_EQ(kA4HeightUnits, 1123);
}

TEST(ReportUnitsTest, FontDescriptionIsSixtyBytesWithAGbFaceName)
{
    TLogFont f = DefaultCellFont(96);
    EXPECT_EQ(f.lfHeight, -16);
    EXPECT_EQ(f.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(f.lfWeight, 0);
    EXPECT_EQ(f.FaceName(), QStringLiteral("宋体"));
    EXPECT_EQ(QByteArray(f.lfFaceName), QByteArray("\xcb\xce\xcc\xe5")); // GB2312
    // The name field holds 32 bytes including the closing zero, which leaves 31. Fifteen
    // characters of two bytes take 30, and a sixteenth would be split in half, so it is dropped
    // whole.
    f.SetFaceName(QString(20, QChar(0x6C49))); // 40 bytes: cut to whole characters
    EXPECT_EQ(f.FaceName(), QString(15, QChar(0x6C49)));
    EXPECT_EQ(f.lfFaceName[31], '\0');
}

// Default margins and the font height follow the dpi of the measurer in force when the grid or
// cell is built, while the millimetre values stay the same. At 120 dpi the 15 mm bottom margin
// becomes 15 * 120 / 25 = 72.
TEST_F(ReportGridTest, ANewGridHasItsDefaultMarginsAndThePrintersPage)
{
    struct Case {
        int dpi;
        int left, right, top, bottom, font;
    };
    for (const Case c : {Case{96, 77, 38, 77, 58, -16}, Case{120, 96, 48, 96, 72, -20}}) {
        SCOPED_TRACE(c.dpi);
        TQtReportMeasurer screen({QStringLiteral("Noto Sans CJK SC")}, false, c.dpi, c.dpi);
        // Must be in place before the grid is constructed, because the margins are converted
        // during construction.
        MeasurerScope scope(screen);
        TReportControl g;
        EXPECT_EQ(g.FLeftMarginMm, 20);
        EXPECT_EQ(g.FRightMarginMm, 10);
        EXPECT_EQ(g.FTopMarginMm, 20);
        EXPECT_EQ(g.FBottomMarginMm, 15);
        EXPECT_EQ(g.FLeftMarginPx, c.left);
        EXPECT_EQ(g.FRightMarginPx, c.right);
        EXPECT_EQ(g.FTopMarginPx, c.top);
        EXPECT_EQ(g.FBottomMarginPx, c.bottom);
        EXPECT_EQ(TReportCell().FLogFont.lfHeight, c.font);
        EXPECT_EQ(g.FZoom, 100);
        EXPECT_EQ(g.LineCount(), 0);
        EXPECT_TRUE(g.FReserved1);
        EXPECT_EQ(g.FReserved2, 2000);
        EXPECT_EQ(g.FReserved3, 1);
        EXPECT_EQ(g.FPaperSize, 0);
    }
    // The PDF printer's A4 page at 96 dpi: 210 mm and 297 mm.
    TReportControl g;
    EXPECT_EQ(g.FPageWidth, 794);
    EXPECT_EQ(g.FPageHeight, 1123);
    EXPECT_EQ(g.FSavedPageWidth, 794);
    EXPECT_EQ(g.WindowWidth(), 794);
    EXPECT_EQ(g.WindowHeight(), 1123);
}

TEST_F(ReportGridTest, ThePageFollowsThePrintersPaperUntilItIsKnown)
{
    {
        // The inner block ends the lock before the grid is built, so the changed paper is already
        // in place when the grid asks for it.
        qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
        lock->dmPaperSize = qz::printer::DMPAPER_A5;
        lock->dmOrientation = qz::printer::DMORIENT_LANDSCAPE;
    }
    TReportControl g;
    EXPECT_EQ(g.FPageWidth, 794); // 210 mm across
    // 148 mm is 559.37 units. Landscape has swapped the sides of the A5 sheet, so its long side of
    // 210 mm lies across.
    EXPECT_EQ(g.FPageHeight, 559); // 148 mm down
    qz::printer::reset();
    qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    // Recomputes the window after the printer setup was reset. The page must stay 794 by 559,
    // because a size once obtained belongs to the grid and not to the printer.
    g.CalcWindowSize(); // known now: the printer no longer changes it
    EXPECT_EQ(g.FPageWidth, 794);
    EXPECT_EQ(g.FPageHeight, 559);
}

// The window size is derived from page size and zoom, and either setter recomputes it. SetPageSize
// takes unzoomed units and leaves the zoom at 75, so a page width of 1037 gives 777.75, rounded to
// a window of 778.
TEST_F(ReportGridTest, ZoomAndPageSizeSetTheWindow)
{
    auto g = grid();
    EXPECT_EQ(view.width, 758);
    g->SetZoom(75);
    EXPECT_EQ(g->WindowWidth(), 569);
    EXPECT_EQ(g->WindowHeight(), 778);
    EXPECT_EQ(view.width, 569);
    EXPECT_EQ(view.height, 778);
    EXPECT_EQ(view.all, 1);
    EXPECT_EQ(g->FPageWidth, 758); // the page keeps its units
    g->SetPageSize(1037, 758);
    EXPECT_EQ(g->FSavedPageWidth, 1037);
    EXPECT_EQ(g->WindowWidth(), 778);
    EXPECT_EQ(g->WindowHeight(), 569);
}

TEST_F(ReportGridTest, SetMarginsConvertsMillimetresAndMovesTheGrid)
{
    auto g = grid();
    g->NewTable(2, 2);
    view.clear();
    // The arguments run left, top, right, bottom and are compared in millimetres. Equal values
    // return early, so the left margin keeps its default 77 units. Converting 20 mm again would
    // give 76 and shift the whole grid by one unit.
    g->SetMargins(20, 20, 10, 15); // the stored values: nothing happens
    EXPECT_EQ(view.all, 0);
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(g->FLeftMarginPx, 77); // not what SetMargins would give for 20 mm

    g->SetMargins(10, 12, 5, 8);
    int l, t, r, b;
    g->GetMargins(l, t, r, b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{10, 12, 5, 8}));
    EXPECT_EQ(g->FLeftMarginPx, 38);   // 37.795
    EXPECT_EQ(g->FTopMarginPx, 45);    // 45.354
    EXPECT_EQ(g->FRightMarginPx, 19);  // 18.898
    EXPECT_EQ(g->FBottomMarginPx, 30); // 30.236
    EXPECT_EQ(view.all, 1);
    // The first cell and first line start at the new margins at once, without a separate layout
    // call by the test.
    EXPECT_EQ(cellAt(*g, 0, 0)->FLeft, 38);
    EXPECT_EQ(g->Line(0)->FTop, 45);
    expectLayout(*g);
}

// Required height is the measured text height plus 2 plus the top and bottom border widths. The
// text is measured at the cell width less 5 units on each side, so a width of 200 leaves 190.
TEST_F(ReportGridTest, RequiredHeightFollowsTheMeasuredText)
{
    TReportLine line;
    TReportCell* c = line.AppendCell(std::make_unique<TReportCell>());
    c->SetWidth(200);
    const int borders = c->FTopLineWidth + c->FBottomLineWidth;
    const int oneLine = cjk.TextHeight(QStringLiteral("汉"), c->FLogFont, 190);
    ASSERT_GT(oneLine, 0);

    // The line belongs to no grid, so no layout pass runs and the helper has to ask for the height
    // itself after each text change.
    auto required = [&](const QString& text) {
        c->SetText(text);
        c->CalcRequiredHeight();
        return c->FRequiredHeight;
    };
    EXPECT_EQ(required(QString()), oneLine + 2 + borders); // measured as "汉"
    EXPECT_EQ(required(QStringLiteral("汉")), oneLine + 2 + borders);
    EXPECT_EQ(required(QStringLiteral("AB\r\n")), 2 * oneLine + 2 + borders); // a closing break adds a line
    EXPECT_EQ(required(QStringLiteral("\r\n")), 2 * oneLine + 2 + borders);
    EXPECT_EQ(required(QStringLiteral("一\r\n二")), 2 * oneLine + 2 + borders);
    // Eleven characters take 176 of the 190 units and a twelfth would need 192, so 40 characters
    // fill three lines and part of a fourth.
    EXPECT_EQ(required(QString(40, QChar(0x6C49))), 4 * oneLine + 2 + borders); // 16 units a character, 190 wide

    c->SetTopLineWidth(3);
    // The 4 is the new top border of 3 plus the bottom border of 1. The borders constant was taken
    // before the change and no longer applies.
    EXPECT_EQ(required(QStringLiteral("汉")), oneLine + 2 + 4);

    c->SetWidth(5); // stored as 10, no room for text
    EXPECT_EQ(c->FWidth, 10);
    // With 10 units of width the padding uses up everything, so the text is not measured. A fixed
    // 18 replaces text height plus 2, which keeps 40 characters from making the line enormously
    // tall. The 4 is again the two borders.
    EXPECT_EQ(required(QString(40, QChar(0x6C49))), 4 + 18);
    EXPECT_EQ(TReportCell().GetRequiredHeight(), 0); // a cell without a line
}

// The line height is the larger of the dragged height and the content height. The dragged height
// is remembered while longer text overrides it, so the line returns to content + 30 once the text
// is gone.
TEST_F(ReportGridTest, ADraggedHeightLiftsTheLineButNeverBelowItsContent)
{
    auto g = grid();
    g->NewTable(2, 2);
    TReportLine* line = g->Line(0);
    const int content = line->FContentHeight;
    line->SetDragHeight(content - 5);
    g->UpdateLayout();
    EXPECT_EQ(line->GetHeight(), content);
    line->SetDragHeight(content + 30);
    g->UpdateLayout();
    EXPECT_EQ(line->GetHeight(), content + 30);
    cellAt(*g, 0, 0)->SetText(QString(200, QChar(0x6C49)));
    g->UpdateLayout();
    EXPECT_GT(line->GetHeight(), content + 30);
    cellAt(*g, 0, 0)->SetText(QString());
    g->UpdateLayout();
    EXPECT_EQ(line->GetHeight(), content + 30);
    EXPECT_EQ(g->Line(1)->FTop, line->FTop + content + 30);
    expectLayout(*g);
}

TEST_F(ReportGridTest, AMergedBlockGivesItsLowestLineWhatTheTextStillNeeds)
{
    StubMeasurer stub;
    MeasurerScope scope(stub);
    auto g = grid();
    g->NewTable(2, 2);
    stub.height = [](const QString& t) { return t == QStringLiteral("块") ? 96 : 16; }; // needs 96 + 2 + 2
    cellAt(*g, 0, 0)->SetText(QStringLiteral("块"));
    g->SelectCell(cellAt(*g, 0, 0));
    g->SelectCell(cellAt(*g, 1, 0));
    g->CombineCells();
    TReportCell* master = cellAt(*g, 0, 0);
    // The count covers the absorbed cells only, not the master itself.
    ASSERT_EQ(master->MergedCount(), 1);
    EXPECT_EQ(master->FMergedTextHeight, 100);
    EXPECT_EQ(g->Line(0)->GetHeight(), 20); // borders + 18, beside the other cell's 16 + 4
    EXPECT_EQ(g->Line(1)->GetHeight(), 80);
    EXPECT_EQ(master->FCellRect.Height(), 100);
    EXPECT_EQ(master->FTextRect.Left, master->FLeft + 6);
    EXPECT_EQ(master->FTextRect.Right, master->FCellRect.Right - 5); // one further right than a single cell
    expectLayout(*g);

    // A taller neighbour in the lower line wins.
    stub.height = [](const QString& t) { return t == QStringLiteral("块") ? 96 : t == QStringLiteral("高") ? 116 : 16; };
    cellAt(*g, 1, 1)->SetText(QStringLiteral("高"));
    g->UpdateLayout();
    EXPECT_EQ(g->Line(0)->GetHeight(), 20);
    EXPECT_EQ(g->Line(1)->GetHeight(), 120);
    // The neighbour needs 116 + 4 = 120, more than the 80 the block asks for, so the block ends up
    // with 20 + 120 = 140, more than its text needs.
    EXPECT_EQ(master->FCellRect.Height(), 140);
}

TEST_F(ReportGridTest, TextRectanglesFollowTheVerticalAlignment)
{
    StubMeasurer stub;
    MeasurerScope scope(stub);
    auto g = grid();
    g->NewTable(2, 1);
    TReportCell* tall = cellAt(*g, 0, 1);
    tall->SetText(QStringLiteral("1\n2\n3")); // 48 + 4: the line is 52 high
    g->UpdateLayout();
    TReportCell* c = cellAt(*g, 0, 0); // needs 16 + 4
    const int top = g->Line(0)->FTop;
    // The line is 52 high and this cell needs 20, so 32 units are spare. Alignment 0 uses none of
    // them above the text, 1 uses half and 2 uses all.
    for (auto [align, shift] : {std::pair{0, 0}, std::pair{1, 16}, std::pair{2, 32}}) {
        c->FVertAlign = align;
        // Alignment moves the text within the cell but changes no height, so recomputing this
        // cell's rectangles is enough and no layout pass is needed.
        c->CalcCellRects();
        EXPECT_EQ(c->FTextRect.Top, top + 2 + shift) << align;
        EXPECT_EQ(c->FTextRect.Bottom, top + 2 + 16 + shift) << align;
    }
    EXPECT_EQ(c->FTextRect.Left, c->FLeft + 6);
    EXPECT_EQ(c->FTextRect.Right, c->FLeft + c->FWidth - 6);
}

// 100 / 3 gives 33 for each cell and the odd unit is not handed to the last one, so the line ends
// at 99 units from its left edge, not 100.
TEST_F(ReportGridTest, CreateCellsSharesTheWidthWithoutTheRemainder)
{
    TReportLine line;
    line.CreateCells(40, 3, 100);
    EXPECT_EQ(widths(&line), (std::vector<int>{33, 33, 33}));
    EXPECT_EQ(line.Cell(2)->FLeft, 40 + 66);
    EXPECT_EQ(line.GetLineRect().Right, 40 + 99);
    EXPECT_EQ(line.Cell(2)->FIndex, 2);

    TReportLine none;
    // A count of zero is refused with an exception, and the line is left without cells.
    EXPECT_THROW(none.CreateCells(0, 0, 100), qz::Error);
    EXPECT_EQ(none.CellCount(), 0);
}

TEST_F(ReportGridTest, CopiesOfMergedCellsJoinTheirBlock)
{
    auto g = grid();
    g->NewTable(2, 2);
    g->SelectCell(cellAt(*g, 0, 1));
    g->SelectCell(cellAt(*g, 1, 1));
    g->CombineCells();
    TReportCell* master = cellAt(*g, 0, 1);
    g->ClearSelection();
    // A copied line would otherwise hold a merged cell that its master does not know. The copy is
    // therefore registered with the source's master, and the block grows by one line.
    g->AddLine(); // copies line 1, whose second cell is merged
    EXPECT_EQ(master->MergedCount(), 2);
    EXPECT_EQ(master->FMergedCells.last(), cellAt(*g, 2, 1));
    EXPECT_FALSE(cellAt(*g, 2, 0)->IsMerged());

    g->SelectCell(cellAt(*g, 2, 0));
    g->InsertLine(); // a copy of line 2 above it: its merged copy comes before its source
    EXPECT_EQ(master->MergedCount(), 3);
    EXPECT_EQ(master->FMergedCells[1], cellAt(*g, 2, 1));
    EXPECT_EQ(master->FMergedCells[2], cellAt(*g, 3, 1));
    expectLayout(*g);

    // Absorbing a cell already in the block changes nothing.
    master->SetText(QStringLiteral("甲"));
    master->AbsorbCell(cellAt(*g, 1, 1));
    EXPECT_EQ(master->FText, QStringLiteral("甲"));
    EXPECT_EQ(master->MergedCount(), 3);
}

// Absorbing appends the text and flattens the block: b first collects c, then a takes b and c
// together. No cell may keep pointing to b as its master, so c is redirected to a, and b gives up
// both its list and its text.
TEST_F(ReportGridTest, AbsorbingAMasterTakesOverItsBlock)
{
    auto g = grid();
    g->NewTable(1, 3);
    TReportCell* a = cellAt(*g, 0, 0);
    TReportCell* b = cellAt(*g, 1, 0);
    TReportCell* c = cellAt(*g, 2, 0);
    a->SetText(QStringLiteral("甲"));
    b->SetText(QStringLiteral("乙"));
    c->SetText(QStringLiteral("丙"));
    b->AbsorbCell(c);
    a->AbsorbCell(b);
    EXPECT_EQ(a->FText, QStringLiteral("甲乙丙"));
    EXPECT_EQ(a->FMergedCells, (QList<TReportCell*>{b, c}));
    EXPECT_EQ(c->FMergeMaster, a);
    EXPECT_TRUE(b->FMergedCells.isEmpty());
    EXPECT_TRUE(b->FText.isEmpty());
    g->UpdateLayout();
    expectLayout(*g);

    // Releasing works on both sides of the link: c loses its master and a loses c from its list,
    // which leaves only b.
    a->ReleaseCell(c);
    EXPECT_EQ(c->FMergeMaster, nullptr);
    EXPECT_EQ(a->MergedCount(), 1);
}

// Cells include their left and top edges and exclude their right and bottom ones, so a point on a
// shared border has exactly one owner. Points outside the grid give null, which callers must
// expect.
TEST_F(ReportGridTest, HitTestGivesTheLowerLineOnABorderAndTheMasterForABlock)
{
    auto g = grid();
    g->NewTable(3, 3);
    g->SelectCell(cellAt(*g, 0, 2));
    g->SelectCell(cellAt(*g, 1, 2));
    g->CombineCells();
    const TReportLine* l1 = g->Line(1);
    const TReportCell* c10 = cellAt(*g, 1, 0);
    EXPECT_EQ(g->CellAtPoint({c10->FLeft, l1->FTop}), c10);              // border of lines 0 and 1
    EXPECT_EQ(g->CellAtPoint({c10->FLeft + c10->FWidth, l1->FTop + 3}), cellAt(*g, 1, 1)); // right edge: the next cell
    EXPECT_EQ(g->CellAtPoint({cellAt(*g, 1, 2)->FLeft + 2, l1->FTop + 3}), cellAt(*g, 0, 2)); // merged: its master
    const TReportLine* l2 = g->Line(2);
    EXPECT_EQ(g->CellAtPoint({cellAt(*g, 2, 2)->FLeft + 2, l2->FTop}), cellAt(*g, 2, 2)); // below the block
    EXPECT_EQ(g->CellAtPoint({g->FLeftMarginPx - 1, l1->FTop + 3}), nullptr);
    EXPECT_EQ(g->CellAtPoint({c10->FLeft + 2, l2->FTop + l2->GetHeight()}), nullptr); // the grid's bottom edge
}

TEST_F(ReportGridTest, TheLayoutPassRepaintsOnlyWhatMoved)
{
    auto g = grid();
    g->NewTable(2, 4);
    view.clear();
    // NewTable has already laid the grid out, so a second pass finds each rectangle unchanged and
    // requests no repaint.
    g->UpdateLayout();
    EXPECT_TRUE(view.invalidated.empty());

    // Copied by value, because the next layout pass overwrites the line's rectangle and the old
    // area has to be repainted too.
    const TRect line3 = g->Line(3)->FLineRect;
    cellAt(*g, 1, 0)->SetText(QStringLiteral("一\r\n二\r\n三")); // line 1 grows, 2 and 3 move
    g->UpdateLayout();
    auto invalidated = [&](const TRect& r) {
        // Repaint requests cover the rectangle with its outline, so the comparison has to widen
        // the line's rectangle in the same way.
        return std::find(view.invalidated.begin(), view.invalidated.end(), r.WithOutline()) != view.invalidated.end();
    };
    EXPECT_FALSE(invalidated(g->Line(0)->FLineRect));
    EXPECT_TRUE(invalidated(g->Line(1)->FLineRect));
    EXPECT_TRUE(invalidated(line3));
    EXPECT_TRUE(invalidated(g->Line(3)->FLineRect));
    EXPECT_EQ(view.invalidated.size(), 6u); // old and new rectangle of lines 1 to 3
}

// The marked cells disappear with their lines, so inverting them back one by one would be wasted:
// one full repaint covers it. The selection and the edit and last-selected pointers must be reset,
// or they would refer to cells that no longer exist.
TEST_F(ReportGridTest, ClearContentEmptiesTheGridWithoutUnmarking)
{
    auto g = grid();
    g->NewTable(2, 2);
    g->SelectCell(cellAt(*g, 0, 0));
    g->FEditCell = cellAt(*g, 1, 1);
    view.clear();
    g->ClearContent();
    EXPECT_EQ(g->LineCount(), 0);
    EXPECT_TRUE(g->FSelection.isEmpty());
    EXPECT_TRUE(view.inverted.empty());
    EXPECT_EQ(view.all, 1);
    EXPECT_EQ(g->FEditCell, nullptr);
    EXPECT_EQ(g->FLastSelectedCell, nullptr);
    g->NewTable(1, 1); // an empty grid takes a new table
    EXPECT_EQ(g->LineCount(), 1);
}

TEST(ReportFontTest, WindowsFacesMapToTheCjkFont)
{
    TLogFont f = DefaultCellFont(96);
    const QFont song = ReportFont(f, ReportFontFamilies());
    // QFontInfo reports the font actually chosen on this machine, whereas the QFont would only
    // repeat the family that was requested.
    EXPECT_TRUE(ReportFontFamilies().contains(QFontInfo(song).family())) << QFontInfo(song).family().toStdString();
    EXPECT_EQ(song.pixelSize(), 16);
    f.lfWeight = 700;
    f.lfItalic = 1;
    // The sign of lfHeight selects its meaning. The default -16 is the em size and becomes the
    // pixel size directly, while a positive 30 includes the space above and below the characters.
    f.lfHeight = 30; // a cell height: the em is smaller
    const QFont bold = ReportFont(f, ReportFontFamilies());
    EXPECT_TRUE(bold.bold());
    EXPECT_TRUE(bold.italic());
    EXPECT_LT(bold.pixelSize(), 30);
    // The pixel size is a whole number, so the resulting line height can only come close to 30,
    // hence the tolerance of 2.
    EXPECT_NEAR(QFontMetrics(bold).height(), 30, 2);
}
