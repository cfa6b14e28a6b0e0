// The report grid's selection and its table, cell and format operations.
#include "TReportControl.h"

#include "QZUi.h"

#include <algorithm>
#include <map>
#include <set>

// ---- selection

bool TReportControl::SelectCell(TReportCell* cell)
{
    if (cell && cell->FMergeMaster)
        cell = cell->FMergeMaster;
    // Only cells of this grid: the operations work on their lines.
    if (!cell || !cell->FLine || cell->FLine->FControl != this || FSelection.contains(cell))
        return false;
    FSelection.append(cell);
    FLastSelectedCell = cell;
    FLastCellFont = cell->FLogFont;
    // List and mark change together: one inversion per entry, undone by a second one on removal.
    // That is why a cell already in the list is refused above.
    invert(cell->FCellRect);
    return true;
}

bool TReportControl::UnselectCell(TReportCell* cell)
{
    if (!cell || !FSelection.contains(cell))
        return false;
    invert(cell->FCellRect);
    // FLastSelectedCell and FLastCellFont keep their values, so the last font outlives the
    // selection.
    FSelection.removeAll(cell);
    return true;
}

void TReportControl::ClearSelection()
{
    while (!FSelection.isEmpty()) {
        invert(FSelection.first()->FCellRect);
        FSelection.removeFirst();
    }
}

bool TReportControl::IsCellSelected(const TReportCell* cell) const
{
    return cell && FSelection.contains(const_cast<TReportCell*>(cell));
}

// ---- lines

void TReportControl::NewTable(int columns, int rows)
{
    if (!FLines.empty()) {
        qz::ui::message({QStringLiteral("警告"), QStringLiteral("关闭正在编辑的报表后，才能建立新表格。"),
                         qz::ui::Icon::Warning});
        return;
    }
    std::unique_ptr<TReportLine> line = newLine();
    line->SetTop(FTopMarginPx);
    // The page's printable width, whatever the zoom shows of it.
    line->CreateCells(FLeftMarginPx, columns, FPageWidth - FLeftMarginPx - FRightMarginPx);
    line->FIndex = 0;
    FLines.push_back(std::move(line));
    // The local pointer is empty after the move, so the line is reached through FLines.
    invalidate(FLines.back()->GetLineRect().WithOutline());
    // The first line already exists: 3 rows add two more, and 1 or fewer add none.
    for (int r = 1; r < rows; ++r) {
        AddLine();
        invalidate(FLines.back()->GetLineRect().WithOutline());
    }
    // AddLine runs its own layout, but a table of one row has had none yet.
    UpdateLayout();
}

void TReportControl::AddLine()
{
    if (!CanAddLine() || FLines.empty())
        return;
    const TReportLine* last = FLines.back().get();
    std::unique_ptr<TReportLine> line = newLine();
    // A first position only; UpdateLayout works it out again within bounds.
    line->SetTop(last->FTop + last->GetHeight());
    line->CopyFrom(last, false);
    // Read before the line is appended, so the count equals the new line's index.
    line->FIndex = LineCount();
    FLines.push_back(std::move(line));
    UpdateLayout();
}

void TReportControl::InsertLine()
{
    if (!CanInsertLine())
        return;
    const TReportLine* above = FSelection.first()->FLine;
    const int at = IndexOfLine(above);
    if (at < 0)
        return;
    std::unique_ptr<TReportLine> line = newLine();
    line->SetTop(above->FTop);
    line->CopyFrom(above, true);
    line->FIndex = at;
    FLines.insert(FLines.begin() + at, std::move(line));
    UpdateLayout();
}

void TReportControl::DeleteLine()
{
    if (FSelection.isEmpty())
        return;
    // Collected before the selection is emptied, and as a set, so several selected cells in one
    // line delete it once. A selected block counts only for the line of its top cell.
    std::set<const TReportLine*> marked;
    for (const TReportCell* cell : std::as_const(FSelection))
        marked.insert(cell->FLine);
    ClearSelection();
    // From the end, so that a removal does not shift the lines still to be visited.
    for (int i = LineCount() - 1; i >= 0; --i) {
        TReportLine* line = Line(i);
        if (!marked.count(line))
            continue;
        invalidate(line->FLineRect.WithOutline());
        for (const auto& cell : line->FCells) {
            if (cell->FMergeMaster)
                cell->FMergeMaster->ReleaseCell(cell.get());
            if (cell->IsMaster())
                cell->ReleaseAllCells(); // the block falls apart into free cells
        }
        removeLine(i);
    }
    UpdateLayout();
}

// ---- cells

void TReportControl::AddCell()
{
    if (FSelection.size() != 1)
        return;
    TReportLine* line = FSelection.first()->FLine;
    if (!line || line->FCells.empty())
        return;
    const TReportCell* last = line->FCells.back().get();
    auto cell = std::make_unique<TReportCell>();
    cell->SetLine(line);
    cell->CopyFrom(last, false);
    // A copy joining the block of the cell beside it would give the block two
    // cells in one line, whose height it would then count twice.
    if (cell->FMergeMaster)
        cell->FMergeMaster->ReleaseCell(cell.get());
    // The new cell starts where the last one ends: with a last cell from 100 to 160, it starts at
    // 160.
    cell->SetLeft(last->FCellRect.Right);
    line->AppendCell(std::move(cell));
    UpdateLayout();
}

void TReportControl::InsertCell()
{
    if (FSelection.size() != 1)
        return;
    TReportCell* selected = FSelection.first();
    TReportLine* line = selected->FLine;
    auto cell = std::make_unique<TReportCell>();
    cell->SetLine(line);
    cell->CopyFrom(selected, false);
    // Takes the selected cell's own index, so the new cell stands to its left and the selected one
    // moves up by one.
    line->InsertCellAt(line->IndexOf(selected), std::move(cell));
    UpdateLayout();
}

void TReportControl::DeleteCell()
{
    if (FSelection.isEmpty())
        return;
    while (!FSelection.isEmpty()) {
        TReportCell* cell = FSelection.last();
        // A copy, so the loop does not depend on what removing the cells does to the list itself.
        const QList<TReportCell*> merged = cell->FMergedCells;
        for (auto it = merged.crbegin(); it != merged.crend(); ++it)
            (*it)->FLine->RemoveCell(*it);
        cell->FMergedCells.clear();
        // Before the removal, because taking off the mark needs the cell's rectangle. Each pass
        // also shortens the selection, which ends the loop.
        UnselectCell(cell);
        cell->FLine->RemoveCell(cell);
    }
    UpdateLayout();
    // Lines left without cells go, so that indices equal positions again.
    for (int i = LineCount() - 1; i >= 0; --i)
        if (Line(i)->FCells.empty())
            removeLine(i);
    UpdateLayout();
}

void TReportControl::CombineCells()
{
    if (FSelection.size() < 2)
        return;
    // The cells to combine, grouped by line, each group from the left.
    std::map<int, std::vector<TReportCell*>> byLine;
    auto add = [&](TReportCell* cell) {
        // The map is ordered by line index, so the groups below run from the top line down.
        auto& group = byLine[IndexOfLine(cell->FLine)];
        if (std::find(group.begin(), group.end(), cell) == group.end())
            group.push_back(cell);
    };
    for (TReportCell* cell : std::as_const(FSelection)) {
        add(cell);
        // A block already in the selection counts with its cells in all its lines, not just its
        // top one.
        for (TReportCell* merged : std::as_const(cell->FMergedCells))
            add(merged);
    }
    // One rectangle: every line spans the same extent, and the lines follow
    // one another (a block cannot skip a line).
    bool first = true;
    int left = 0, right = 0, previousLine = -1;
    for (auto& [lineIndex, group] : byLine) {
        const TReportLine* line = Line(lineIndex);
        std::sort(group.begin(), group.end(),
                  [line](const TReportCell* a, const TReportCell* b) { return line->IndexOf(a) < line->IndexOf(b); });
        int l = group.front()->FLeft, r = group.front()->FCellRect.Right;
        for (const TReportCell* c : group) {
            l = std::min(l, int(c->FLeft));
            r = std::max(r, int(c->FCellRect.Right));
        }
        if (!first && (l != left || r != right || lineIndex != previousLine + 1))
            return;
        first = false;
        left = l;
        right = r;
        previousLine = lineIndex;
    }

    std::vector<TReportCell*> staying;
    for (auto& [lineIndex, group] : byLine) {
        TReportCell* stay = group.front();
        for (size_t i = 1; i < group.size(); ++i) {
            TReportCell* other = group[i];
            // The leftmost cell takes over the widths of the others: 50, 70 and 80 become 200.
            stay->SetWidth(stay->FWidth + other->FWidth);
            // Must come before the removal, which would leave no rectangle to unmark.
            UnselectCell(other);
            other->FLine->RemoveCell(other); // its text goes with it
        }
        staying.push_back(stay);
    }
    TReportCell* top = staying.front();
    // Each line now has one cell of the group, and the topmost takes the lower ones into its
    // block.
    for (size_t i = 1; i < staying.size(); ++i)
        top->AbsorbCell(staying[i]);
    // Lower cells that were selected now belong to the block and may not stay in the selection, so
    // it is rebuilt with the top cell alone.
    ClearSelection();
    SelectCell(top);
    UpdateLayout();
}

void TReportControl::SplitCell()
{
    if (!CanSplitCell())
        return;
    TReportCell* cell = FSelection.first();
    // The two inversions cancel out. The cell stays selected and becomes the last selected one,
    // with its font in FLastCellFont.
    UnselectCell(cell);
    SelectCell(cell);
    // Asked for while the block still lists its cells, before they are released.
    for (const TReportCell* merged : std::as_const(cell->FMergedCells))
        invalidate(merged->FCellRect);
    cell->ReleaseAllCells(); // the block's text stays in its top cell
    UpdateLayout();
}

void TReportControl::VSplitCell(int parts)
{
    if (FSelection.size() != 1 || parts < 1)
        return;
    TReportCell* cell = FSelection.first();
    invalidate(cell->FCellRect);
    const int w = cell->FCellRect.Width();
    // The most parts the width allows. A width of 100 gives 8.33, so 8: asking for 3 parts gives
    // 3, asking for 20 gives 8.
    int n = RoundHalfUp(w / double(kMinPartWidth));
    if (parts < n)
        n = parts;
    // A width of 5 rounds to 0 parts, which would make the division below fail.
    if (n < 1)
        n = 1;
    const int p = w / n;
    const int r = w % n;
    // Narrowed before the parts are copied from it, since only the last part made gets a width of
    // its own. The lower cells of a block follow, to keep its edges in line.
    cell->SetWidth(p);
    for (TReportCell* merged : std::as_const(cell->FMergedCells))
        merged->SetWidth(p);
    TReportLine* line = cell->FLine;
    // A width of 100 in 3 parts gives p = 33 and r = 1. The part of 33 is made first, then the one
    // of 34 goes in before it, so the row reads 33, 34, 33.
    for (int i = 1; i < n; ++i) {
        // Each part goes directly right of the split cell, so the last made
        // (which takes the remainder) stands next to it.
        auto made = std::make_unique<TReportCell>();
        made->SetLine(line);
        made->CopyFrom(cell, false);
        if (i == n - 1)
            made->SetWidth(p + r);
        TReportCell* part = line->InsertCellAt(line->IndexOf(cell) + 1, std::move(made));
        // Each lower line of the block gets a matching cell, joined to the new part. A block of 3
        // lines split in 2 becomes two blocks of 3 lines.
        for (TReportCell* merged : std::as_const(cell->FMergedCells)) {
            auto below = std::make_unique<TReportCell>();
            below->SetLine(merged->FLine);
            below->CopyFrom(part, false);
            // Absorbed before the insert, because the move empties the local pointer.
            part->AbsorbCell(below.get());
            merged->FLine->InsertCellAt(merged->FLine->IndexOf(merged) + 1, std::move(below));
        }
    }
    UpdateLayout();
}

// ---- format of the selected cells

void TReportControl::SetCellBorders(bool left, bool top, bool right, bool bottom, int leftWidth, int topWidth,
                                    int rightWidth, int bottomWidth)
{
    for (TReportCell* cell : std::as_const(FSelection)) {
        cell->SetLeftLine(left);
        cell->SetLeftLineWidth(leftWidth);
        cell->SetTopLine(top);
        cell->SetTopLineWidth(topWidth);
        cell->SetRightLine(right);
        cell->SetRightLineWidth(rightWidth);
        cell->SetBottomLine(bottom);
        cell->SetBottomLineWidth(bottomWidth);
        // One unit wider on each side, so that lines on the cell's edge are repainted too.
        invalidate(cell->FCellRect.Inflated(1, 1));
    }
    UpdateLayout();
}

void TReportControl::SetCellDiagonals(uint32_t diagonals)
{
    for (TReportCell* cell : std::as_const(FSelection)) {
        // Replaces the whole set, so 0 leaves the cell without diagonals. No layout pass follows,
        // as no size is touched.
        cell->FDiagonals = diagonals;
        invalidate(cell->FCellRect);
    }
}

void TReportControl::SetCellFont(const TLogFont& font)
{
    for (TReportCell* cell : std::as_const(FSelection)) {
        cell->SetLogFont(font);
        invalidate(cell->FCellRect.Inflated(1, 1));
    }
    // Another font can change the height the text needs, and so the place of the lines below.
    UpdateLayout();
}

void TReportControl::SetCellTextColor(qz::TColor color)
{
    for (TReportCell* cell : std::as_const(FSelection)) {
        cell->SetTextColor(color);
        invalidate(cell->FCellRect);
    }
}

void TReportControl::SetCellColors(qz::TColor textColor, qz::TColor backColor)
{
    // No repaint is asked for here, because SetCellTextColor does so for the same cells right
    // after.
    for (TReportCell* cell : std::as_const(FSelection))
        cell->SetBackColor(backColor);
    SetCellTextColor(textColor);
}

void TReportControl::SetCellAlignment(int horz, int vert)
{
    for (TReportCell* cell : std::as_const(FSelection)) {
        cell->FHorzAlign = horz;
        cell->FVertAlign = vert;
        invalidate(cell->FCellRect);
    }
    UpdateLayout();
}

void TReportControl::SetCellDispFormt(const QString& format)
{
    // Neither a layout pass nor a repaint is started here, unlike in the other format operations
    // above.
    for (TReportCell* cell : std::as_const(FSelection))
        cell->SetDispFormt(format);
}

void TReportControl::SetCellText(const QString& text)
{
    for (TReportCell* cell : std::as_const(FSelection))
        cell->SetText(text);
}
