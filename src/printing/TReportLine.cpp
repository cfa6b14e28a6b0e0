// Report lines: heights, left edges, rectangles, equal cells and copies.
#include "TReportLine.h"

#include "QZErrors.h"
#include "TReportControl.h"

// Keeps a row of owned cells in step with its geometry. CalcLineHeight finds the largest required
// height and sets the cells edge to edge; GetLineRect then renews their rectangles and the line's
// own from those values. It therefore has to run after CalcLineHeight whenever a width or a text
// has changed.
TReportLine::~TReportLine() { DestroyLastFirst(FCells); }

int TReportLine::IndexOf(const TReportCell* cell) const
{
    for (size_t i = 0; i < FCells.size(); ++i)
        if (FCells[i].get() == cell)
            return int(i);
    return -1;
}

TReportCell* TReportLine::InsertCellAt(int position, std::unique_ptr<TReportCell> cell)
{
    TReportCell* c = cell.get();
    c->FLine = this;
    if (position < 0 || position > CellCount())
        position = CellCount();
    FCells.insert(FCells.begin() + position, std::move(cell));
    return c;
}

void TReportLine::RemoveCell(TReportCell* cell)
{
    const int i = IndexOf(cell);
    if (i < 0)
        return;
    // The cell leaves the list first and is destroyed on return, so its destructor does not meet
    // itself in the list.
    std::unique_ptr<TReportCell> taken = std::move(FCells[size_t(i)]);
    FCells.erase(FCells.begin() + i);
}

void TReportLine::SetTop(int y)
{
    if (y == FTop)
        return;
    FTop = y;
    for (const auto& cell : FCells)
        cell->CalcCellRects();
}

void TReportLine::CalcLineHeight()
{
    FContentHeight = 0;
    for (int i = 0; i < CellCount(); ++i) {
        TReportCell* cell = Cell(i);
        const int required = cell->GetRequiredHeight();
        if (required > FContentHeight)
            FContentHeight = required;
        cell->FIndex = i;
        if (i == 0) {
            // Without a control the first cell keeps the left edge it has.
            if (FControl)
                cell->SetLeft(FControl->FLeftMarginPx);
        } else {
            const TReportCell* previous = Cell(i - 1);
            // Added in 64 bits and then bounded, so that large widths cannot overflow.
            cell->SetLeft(BoundUnits(qint64(previous->FLeft) + previous->FWidth));
        }
    }
}

TRect TReportLine::GetLineRect(TRect& rect)
{
    qint64 width = 0;
    for (int i = 0; i < CellCount(); ++i) {
        TReportCell* cell = Cell(i);
        cell->FIndex = i;
        cell->CalcCellRects();
        width += cell->FWidth;
    }
    if (!FCells.empty())
        rect.Left = Cell(0)->FLeft;
    rect.Top = FTop;
    rect.Bottom = BoundUnits(qint64(FTop) + GetHeight());
    // A left edge of 40 with widths 100 and 60 gives 200.
    rect.Right = BoundUnits(rect.Left + width);
    FLineRect = rect;
    return rect;
}

TRect TReportLine::GetLineRect()
{
    TRect rect = FLineRect;
    return GetLineRect(rect);
}

void TReportLine::CreateCells(int left, int count, int totalWidth)
{
    if (count < 1)
        throw qz::Error(QStringLiteral("表格的列数必须大于零。"));
    // Rounded once for all cells, so the sum can miss totalWidth: 100 over 3 columns gives 33 each
    // and ends at 99.
    const int w = RoundHalfUp(double(totalWidth) / count);
    for (int i = 0; i < count; ++i) {
        TReportCell* cell = AppendCell(std::make_unique<TReportCell>());
        cell->FIndex = i;
        cell->SetLeft(left + w * i);
        cell->SetWidth(w);
    }
}

void TReportLine::CopyFrom(const TReportLine* source, bool insertBefore)
{
    // The source's dragged height is not copied; 20 stands until CalcLineHeight runs.
    FDragHeight = 0;
    FContentHeight = 20;
    FControl = source->FControl;
    for (const auto& from : source->FCells) {
        TReportCell* cell = AppendCell(std::make_unique<TReportCell>());
        cell->CopyFrom(from.get(), insertBefore);
    }
}
