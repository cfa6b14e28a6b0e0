// The report grid's selection and its table, cell and format operations, and
// the layout invariants after random edit sequences.
#include "ReportGridFixture.h"

#include "QZErrors.h"

#include <random>

using namespace reportgrid;

namespace {

// Drives a TReportControl through its public editing calls and compares the resulting lines,
// widths, texts and merge links with worked values. A test typically builds a table, names its
// cells, selects some and calls an operation, which acts on the current selection, so the select
// step decides what is edited. expectLayout then checks positions, heights, block links and the
// selection as a whole. Lines and cells are indexed from 0 in the calls, while the names written
// into the cells count from 1.
class ReportEditingTest : public GridTest {
protected:
    // Selects the cells given as (line, cell) pairs, in that order.
    void select(TReportControl& g, std::initializer_list<std::pair<int, int>> cells)
    {
        // SelectCell adds to the selection, so the old one has to go first. The order of the pairs
        // matters to operations that look at the first selected cell.
        g.ClearSelection();
        for (auto [l, c] : cells)
            g.SelectCell(cellAt(g, l, c));
    }
    // Names every cell by its position ("l.c") so that moves can be followed.
    static void nameCells(TReportControl& g)
    {
        for (int l = 0; l < g.LineCount(); ++l)
            for (int c = 0; c < g.Line(l)->CellCount(); ++c)
                cellAt(g, l, c)->SetText(QStringLiteral("%1.%2").arg(l + 1).arg(c + 1));
    }
    // Merged cells are listed too, as empty strings, so the list is as long as the line has cells.
    static QStringList texts(const TReportLine* line)
    {
        QStringList out;
        for (const auto& c : line->FCells)
            out << c->FText;
        return out;
    }
};

} // namespace

TEST_F(ReportEditingTest, NewTableFillsTheWidthBetweenTheMargins)
{
    auto g = grid(758);
    ASSERT_EQ(g->FLeftMarginPx, 77);
    ASSERT_EQ(g->FRightMarginPx, 38);
    g->NewTable(6, 1);
    ASSERT_EQ(g->LineCount(), 1);
    // 758 less the margins 77 and 38 leaves 643. A sixth of that is 107.17, rounded to 107, so the
    // table ends one unit short of the right margin.
    EXPECT_EQ(widths(g->Line(0)), (std::vector<int>(6, 107))); // 643 / 6
    EXPECT_EQ(cellAt(*g, 0, 5)->FLeft, 77 + 5 * 107);
    EXPECT_EQ(g->Line(0)->FTop, 77);
    EXPECT_GT(g->Line(0)->GetHeight(), 0);
    expectLayout(*g);
    EXPECT_TRUE(seam.messages.empty());

    auto rows = grid(758);
    rows->NewTable(2, 0); // no rows still gives one line
    EXPECT_EQ(rows->LineCount(), 1);

    auto zoomed = grid(758);
    zoomed->SetZoom(50); // the window is 379 wide; the table spans the page all the same
    zoomed->NewTable(2, 3);
    // 643 / 2 is 321.5 and each column is rounded up by itself to 322, which makes the table 644
    // wide. Computing from the zoomed window width of 379 would give far narrower columns.
    EXPECT_EQ(widths(zoomed->Line(2)), (std::vector<int>{322, 322})); // (758 - 115) / 2
    expectLayout(*zoomed);
}

TEST_F(ReportEditingTest, NewTableIsRefusedOnAGridThatHasLines)
{
    auto g = table(3, 2);
    // Building the table has already recorded repaints. They are dropped here so that the empty
    // list checked below shows that the refusal itself repaints nothing.
    view.clear();
    g->NewTable(5, 5);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("关闭正在编辑的报表后，才能建立新表格。"));
    EXPECT_EQ(seam.messages[0].icon, qz::ui::Icon::Warning);
    EXPECT_EQ(g->LineCount(), 2);
    EXPECT_EQ(g->Line(0)->CellCount(), 3);
    EXPECT_TRUE(view.invalidated.empty());

    auto none = grid();
    EXPECT_THROW(none->NewTable(0, 3), qz::Error); // a table of no columns is not built
    EXPECT_EQ(none->LineCount(), 0);
}

TEST_F(ReportEditingTest, AddAndInsertLineCopyALine)
{
    auto g = table(3, 2);
    nameCells(*g);
    select(*g, {{0, 0}, {1, 1}});
    g->AddLine(); // two cells selected: nothing
    EXPECT_EQ(g->LineCount(), 2);

    select(*g, {{0, 0}});
    g->AddLine(); // a copy of the last line, without its texts
    ASSERT_EQ(g->LineCount(), 3);
    EXPECT_EQ(texts(g->Line(2)), (QStringList{"", "", ""}));
    EXPECT_EQ(widths(g->Line(2)), widths(g->Line(1)));

    // The cell on line index 1 is selected first, so the new line goes in at index 1 and the "2.x"
    // line moves to index 2. Going by the topmost selected cell would have put it at index 0.
    select(*g, {{1, 2}, {0, 0}}); // several: one line, above the first selected cell's line
    g->InsertLine();
    ASSERT_EQ(g->LineCount(), 4);
    EXPECT_EQ(texts(g->Line(1)), (QStringList{"", "", ""}));
    EXPECT_EQ(texts(g->Line(2)), (QStringList{"2.1", "2.2", "2.3"}));
    g->ClearSelection();
    g->InsertLine(); // nothing selected: nothing
    EXPECT_EQ(g->LineCount(), 4);
    expectLayout(*g);
}

TEST_F(ReportEditingTest, DeleteLineRemovesTheLinesOfTheSelectedCells)
{
    auto g = table(2, 6);
    nameCells(*g);
    select(*g, {{2, 0}, {3, 0}}); // a block over lines 3 and 4 (1-based)
    g->CombineCells();
    // The lines are picked out of order, as indexes 1, 4 and 2. Of the six, the lines named 1, 4
    // and 6 must remain, so removing one line must not shift which others are taken.
    select(*g, {{1, 1}, {4, 0}, {2, 0}}); // lines 2, 5 and the block's top line 3
    g->DeleteLine();
    ASSERT_EQ(g->LineCount(), 3);
    EXPECT_EQ(texts(g->Line(0)), (QStringList{"1.1", "1.2"}));
    EXPECT_EQ(texts(g->Line(1)), (QStringList{"", "4.2"})); // the block fell apart: a free, empty cell
    EXPECT_FALSE(cellAt(*g, 1, 0)->IsMerged());
    EXPECT_EQ(texts(g->Line(2)), (QStringList{"6.1", "6.2"}));
    EXPECT_TRUE(g->FSelection.isEmpty());
    expectLayout(*g);
}

TEST_F(ReportEditingTest, AddAndInsertCellWidenTheLine)
{
    auto g = table(3, 2);
    nameCells(*g);
    select(*g, {{0, 1}});
    g->AddCell();
    EXPECT_EQ(widths(g->Line(0)), (std::vector<int>{50, 50, 50, 50}));
    // The new cell goes to the end of the line although the middle cell is selected: it starts
    // after three cells of 50, at 77 + 150.
    EXPECT_EQ(cellAt(*g, 0, 3)->FLeft, 77 + 150);
    EXPECT_EQ(texts(g->Line(0)), (QStringList{"1.1", "1.2", "1.3", ""}));

    // A width and a border unlike the defaults show that InsertCell copies them from the selected
    // cell. The line then measures 50 + 70 + 70 + 50 = 240.
    cellAt(*g, 1, 1)->SetWidth(70);
    cellAt(*g, 1, 1)->SetBottomLineWidth(3);
    g->UpdateLayout();
    select(*g, {{1, 1}});
    g->InsertCell();
    EXPECT_EQ(widths(g->Line(1)), (std::vector<int>{50, 70, 70, 50}));
    EXPECT_EQ(cellAt(*g, 1, 1)->FBottomLineWidth, 3);
    EXPECT_EQ(texts(g->Line(1)), (QStringList{"2.1", "", "2.2", "2.3"}));
    EXPECT_EQ(g->Line(1)->FLineRect.Width(), 240);

    select(*g, {{0, 0}, {1, 0}});
    g->AddCell(); // needs exactly one cell
    g->InsertCell();
    EXPECT_EQ(g->Line(0)->CellCount(), 4);
    EXPECT_EQ(g->Line(1)->CellCount(), 4);
    expectLayout(*g);
}

TEST_F(ReportEditingTest, AnAddedCellBesideABlockStaysFree)
{
    auto g = table(2, 2);
    select(*g, {{0, 1}, {1, 1}});
    g->CombineCells();
    select(*g, {{1, 0}});
    // The line's last cell belongs to the block. If the new cell took over its merge link, the
    // block would hold two cells in one line, and its merged count would no longer be 1.
    g->AddCell();
    TReportCell* added = cellAt(*g, 1, 2);
    EXPECT_FALSE(added->IsMerged());
    EXPECT_EQ(cellAt(*g, 0, 1)->MergedCount(), 1);
    expectLayout(*g);
}

TEST_F(ReportEditingTest, DeleteCellRemovesCellsBlocksAndEmptyLines)
{
    auto g = table(1, 3, 100);
    // Kept for its address only. The cell is destroyed by the deletion, so the pointer may be
    // compared afterwards but not followed.
    TReportCell* only = cellAt(*g, 1, 0);
    select(*g, {{1, 0}});
    g->DeleteCell(); // the line's only cell: the line goes too
    ASSERT_EQ(g->LineCount(), 2);
    EXPECT_NE(cellAt(*g, 1, 0), only);
    // The remembered cell was the deleted one, so the grid has to forget it or be left with a
    // dangling pointer.
    EXPECT_EQ(g->FLastSelectedCell, nullptr);
    expectLayout(*g);

    auto h = table(3, 3);
    nameCells(*h);
    select(*h, {{0, 2}, {1, 2}});
    h->CombineCells();
    // Selecting the block's top cell is enough to delete its cells in both lines. The free cell
    // goes from its own line, where the cells to its right move up.
    select(*h, {{0, 2}, {2, 0}}); // a block and a free cell
    h->DeleteCell();
    EXPECT_EQ(texts(h->Line(0)), (QStringList{"1.1", "1.2"}));
    EXPECT_EQ(texts(h->Line(1)), (QStringList{"2.1", "2.2"}));
    EXPECT_EQ(texts(h->Line(2)), (QStringList{"3.2", "3.3"}));
    EXPECT_TRUE(h->FSelection.isEmpty());
    expectLayout(*h);
}

TEST_F(ReportEditingTest, CombineCellsJoinsARectangle)
{
    auto g = table(3, 3);
    nameCells(*g);
    // Joining works both ways: in each line the two cells of 50 become one of 100, then the lower
    // cell is merged into the upper. The top text is "1.1" followed by "2.1".
    select(*g, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    g->CombineCells();
    TReportCell* top = cellAt(*g, 0, 0);
    EXPECT_EQ(widths(g->Line(0)), (std::vector<int>{100, 50}));
    EXPECT_EQ(widths(g->Line(1)), (std::vector<int>{100, 50}));
    EXPECT_EQ(top->FText, QStringLiteral("1.12.1")); // the column-2 texts are gone
    EXPECT_EQ(top->FMergedCells, (QList<TReportCell*>{cellAt(*g, 1, 0)}));
    EXPECT_EQ(g->FSelection, (QList<TReportCell*>{top}));
    EXPECT_EQ(texts(g->Line(1)), (QStringList{"", "2.3"}));
    expectLayout(*g);

    // Cells 1 and 3 of one line: cell 1 takes cell 3's width, cell 2 stays behind it.
    select(*g, {{2, 0}, {2, 2}});
    g->CombineCells();
    EXPECT_EQ(widths(g->Line(2)), (std::vector<int>{100, 50}));
    EXPECT_EQ(texts(g->Line(2)), (QStringList{"3.1", "3.2"}));
    expectLayout(*g);
}

TEST_F(ReportEditingTest, CombineCellsRefusesWhatIsNotOneRectangle)
{
    auto g = table(3, 3);
    nameCells(*g);
    // Two checks are needed: a join within a line shows in the cell counts, while a join down a
    // column keeps the counts and shows only in the top cell becoming a master.
    auto unchanged = [&] {
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(g->Line(l)->CellCount(), 3) << l;
        EXPECT_FALSE(cellAt(*g, 0, 0)->IsMaster());
    };
    select(*g, {{0, 0}, {0, 1}, {1, 0}}); // an L
    g->CombineCells();
    unchanged();
    EXPECT_EQ(g->FSelection.size(), 3); // the selection stays as it was
    // Unlike NewTable on a grid with lines, this refusal is silent.
    EXPECT_TRUE(seam.messages.empty());

    select(*g, {{0, 0}, {2, 0}}); // one column, but not consecutive lines
    g->CombineCells();
    unchanged();

    select(*g, {{1, 1}});
    g->CombineCells(); // a single cell
    unchanged();
}

TEST_F(ReportEditingTest, SplitCellUndoesTheBlockAndKeepsItsText)
{
    auto g = table(2, 3);
    nameCells(*g);
    select(*g, {{0, 0}, {1, 0}, {2, 0}});
    g->CombineCells();
    TReportCell* top = cellAt(*g, 0, 0);
    EXPECT_TRUE(g->CanSplitCell());
    select(*g, {{0, 1}});
    EXPECT_FALSE(g->CanSplitCell());
    select(*g, {{1, 0}}); // a merged cell stands for its block
    EXPECT_EQ(g->FSelection, (QList<TReportCell*>{top}));
    g->SplitCell();
    EXPECT_FALSE(top->IsMaster());
    // The top cell keeps the text joined from "1.1", "2.1" and "3.1". It is not handed back to the
    // lines it came from.
    EXPECT_EQ(top->FText, QStringLiteral("1.12.13.1"));
    EXPECT_TRUE(cellAt(*g, 1, 0)->FText.isEmpty());
    EXPECT_FALSE(cellAt(*g, 2, 0)->IsMerged());
    expectLayout(*g);
}

TEST_F(ReportEditingTest, VSplitCellMakesPartsOfAtLeastTwelveUnits)
{
    struct Case {
        int parts;
        std::vector<int> widths; // the split cell first, then its parts from the left
    };
    const Case cases[] = {
        {3, {33, 34, 33}},
        {20, {12, 16, 12, 12, 12, 12, 12, 12}},
        {1, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        auto g = table(1, 1, 100);
        cellAt(*g, 0, 0)->SetText(QStringLiteral("原"));
        select(*g, {{0, 0}});
        g->VSplitCell(c.parts);
        EXPECT_EQ(widths(g->Line(0)), c.widths);
        EXPECT_EQ(cellAt(*g, 0, 0)->FText, QStringLiteral("原"));
        expectLayout(*g);
    }
    auto g = table(1, 1, 100);
    select(*g, {{0, 0}});
    g->VSplitCell(0); // below one part: nothing
    EXPECT_EQ(g->Line(0)->CellCount(), 1);
}

TEST_F(ReportEditingTest, VSplitCellOfABlockSplitsEveryLineOfIt)
{
    auto g = table(2, 3, 100);
    select(*g, {{0, 0}, {1, 0}, {2, 0}});
    g->CombineCells();
    // No new selection is needed, because CombineCells leaves the block's top cell selected. Each
    // line is split alike, and each of the three parts becomes a block over the three lines.
    g->VSplitCell(3);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(widths(g->Line(l)), (std::vector<int>{33, 34, 33, 100})) << l;
    for (int part = 0; part < 3; ++part) {
        TReportCell* top = cellAt(*g, 0, part);
        EXPECT_EQ(top->FMergedCells, (QList<TReportCell*>{cellAt(*g, 1, part), cellAt(*g, 2, part)})) << part;
    }
    expectLayout(*g);
}

TEST_F(ReportEditingTest, FormatSettersChangeEverySelectedCell)
{
    auto g = table(3, 2);
    select(*g, {{0, 0}, {1, 2}});
    g->SetCellBorders(false, true, false, true, 1, 2, 1, 3);
    g->SetCellDiagonals(kDiagonalToLowerRight | kDiagonalToLeftMiddle);
    g->SetCellColors(qz::clRed, qz::clGreen);
    g->SetCellAlignment(2, 0);
    g->SetCellDispFormt(QStringLiteral("0,.00"));
    TLogFont bold = DefaultCellFont(96);
    bold.lfWeight = 700;
    bold.lfHeight = -24;
    g->SetCellFont(bold);
    for (auto [l, c] : {std::pair{0, 0}, std::pair{1, 2}}) {
        const TReportCell* cell = cellAt(*g, l, c);
        EXPECT_FALSE(cell->FLeftLine);
        EXPECT_TRUE(cell->FTopLine);
        EXPECT_EQ(cell->FTopLineWidth, 2);
        EXPECT_EQ(cell->FBottomLineWidth, 3);
        // Compared with the raw value, so that renumbering either diagonal flag fails here.
        EXPECT_EQ(cell->FDiagonals, 0x201u);
        EXPECT_EQ(cell->FTextColor, qz::clRed);
        EXPECT_EQ(cell->FBackColor, qz::clGreen);
        EXPECT_EQ(cell->FHorzAlign, 2);
        EXPECT_EQ(cell->FVertAlign, 0);
        EXPECT_EQ(cell->FDispFormt, QStringLiteral("0,.00"));
        EXPECT_EQ(cell->FLogFont, bold);
    }
    EXPECT_TRUE(cellAt(*g, 0, 1)->FLeftLine);
    EXPECT_EQ(cellAt(*g, 0, 1)->FBackColor, qz::clWhite);
    // Cell 1 kept its smaller font, so a line taller than that cell needs shows that the height
    // follows the tallest cell.
    EXPECT_GT(g->Line(0)->GetHeight(), g->Line(0)->Cell(1)->FRequiredHeight); // the larger font counts
    expectLayout(*g);

    // SetCellText leaves the heights to the next layout pass.
    const int before = g->Line(0)->GetHeight();
    g->SetCellText(QStringLiteral("一\r\n二\r\n三\r\n四"));
    EXPECT_EQ(g->Line(0)->GetHeight(), before);
    g->UpdateLayout();
    EXPECT_GT(g->Line(0)->GetHeight(), before);
}

TEST_F(ReportEditingTest, SelectionMarksAndRemembersTheLastCell)
{
    auto g = table(2, 2);
    view.clear();
    TReportCell* a = cellAt(*g, 0, 0);
    TReportCell* b = cellAt(*g, 1, 1);
    // Set directly on the cell, so that the 700 found in FLastCellFont below can only have come
    // from selecting b.
    b->FLogFont.lfWeight = 700;
    EXPECT_TRUE(g->SelectCell(a));
    EXPECT_FALSE(g->SelectCell(a));
    EXPECT_FALSE(g->SelectCell(nullptr));
    TReportLine built; // a line of the run time, in no grid
    EXPECT_FALSE(g->SelectCell(built.AppendCell(std::make_unique<TReportCell>())));
    EXPECT_TRUE(g->SelectCell(b));
    EXPECT_EQ(g->FLastSelectedCell, b);
    EXPECT_EQ(g->FLastCellFont.lfWeight, 700);
    EXPECT_TRUE(g->IsCellSelected(a));
    EXPECT_FALSE(g->UnselectCell(cellAt(*g, 0, 1)));
    EXPECT_TRUE(g->UnselectCell(a));
    EXPECT_FALSE(g->IsCellSelected(a));
    g->ClearSelection();
    // Every mark was made and taken away again.
    EXPECT_EQ(view.inverted, (std::vector<TRect>{a->FCellRect, b->FCellRect, a->FCellRect, b->FCellRect}));
    EXPECT_EQ(g->FLastSelectedCell, b); // emptying the selection keeps it
    EXPECT_TRUE(g->CanAddLine());
    // Adding appends at the end and needs no cell, while inserting needs a selected cell to say
    // where.
    EXPECT_FALSE(g->CanInsertLine());
}

// Random edit sequences keep the layout invariants and leave no reference to a
// destroyed cell.
TEST_F(ReportEditingTest, RandomEditsKeepTheLayoutInvariants)
{
    // Fixed seeds let a failure be repeated, and the traces name the seed and step to stop at.
    for (unsigned seed : {1u, 7u, 2024u, 31337u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1. n must not be 0, which is why an emptied grid is refilled before a
        // line is picked.
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        auto g = grid();
        g->NewTable(1 + pick(5), 1 + pick(4));
        // Stops at the first failure, since a broken grid would fail every later step as well.
        // HasFailure covers the whole test, so the remaining seeds make no edits either.
        for (int step = 0; step < 250 && !HasFailure(); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            if (g->LineCount() == 0)
                g->NewTable(1 + pick(5), 1 + pick(4));
            g->ClearSelection();
            // Zero to three picks. The same cell or block may be hit twice, so fewer cells can end
            // up selected, and operations also meet selections they refuse.
            const int selections = pick(4);
            for (int s = 0; s < selections; ++s) {
                const TReportLine* line = g->Line(pick(g->LineCount()));
                g->SelectCell(line->Cell(pick(line->CellCount())));
            }
            // Tables start with at most four lines and grow one at a time, so this holds the grid
            // to 13 lines.
            const bool large = g->LineCount() > 12;
            switch (pick(12)) {
            case 0: if (!large) g->AddLine(); break;
            case 1: if (!large) g->InsertLine(); break;
            case 2: g->DeleteLine(); break;
            case 3: if (g->Line(0)->CellCount() < 12) g->AddCell(); break;
            case 4: g->InsertCell(); break;
            case 5: g->DeleteCell(); break;
            case 6: case 7: g->CombineCells(); break;
            case 8: g->SplitCell(); break;
            case 9: g->VSplitCell(2 + pick(3)); break;
            // The text runs from empty to 29 characters. SetCellText leaves the heights as they
            // were, so without the layout pass expectLayout would find them out of date.
            case 10: g->SetCellText(QString(pick(30), QChar(0x6C49))); g->UpdateLayout(); break;
            case 11: g->SetCellBorders(true, pick(2), true, true, 1, 1 + pick(3), 1, 1 + pick(3)); break;
            }
            expectLayout(*g);
        }
    }
}
