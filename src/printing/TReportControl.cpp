// The report grid: construction, layout pass, hit test, page size, zoom and margins.
#include "TReportControl.h"

#include "QZPrinter.h"
#include "TReportMeasurer.h"

#include <QPageLayout>

// Keeps the grid's geometry: margins and page size in page units, the place of each line, and the
// window size that follows from page and zoom. UpdateLayout is the central pass: it measures
// cells, then line heights, then stacks the lines from the top margin down and repaints what
// changed. Requests to repaint or resize go through the attached view and are dropped when there
// is none. The grid owns its lines, while the selection, the edit cell and the last selected cell
// are plain pointers that ForgetCell clears.
TReportView::~TReportView() = default;

TReportControl::TReportControl()
{
    const int dpi = ReportMeasurer().DpiX(); // all four margins use the horizontal resolution
    FLeftMarginPx = DefaultMarginUnits(FLeftMarginMm, dpi);
    FRightMarginPx = DefaultMarginUnits(FRightMarginMm, dpi);
    FTopMarginPx = DefaultMarginUnits(FTopMarginMm, dpi);
    FBottomMarginPx = DefaultMarginUnits(FBottomMarginMm, dpi);
    // FSavedPageWidth is still 0 here, so this takes the printer's page, or A4 without a printer.
    CalcWindowSize();
}

TReportControl::~TReportControl()
{
    FSelection.clear();
    // Members are destroyed in reverse order, so FSelection would go before FLines. Destroying the
    // lines here keeps the list alive for ForgetCell while cells go.
    DestroyLastFirst(FLines);
}

// Compares addresses and does not trust FIndex, which can be out of date between an insert or
// removal and the next UpdateLayout.
int TReportControl::IndexOfLine(const TReportLine* line) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].get() == line)
            return int(i);
    return -1;
}

void TReportControl::ForgetCell(const TReportCell* cell)
{
    FSelection.removeAll(const_cast<TReportCell*>(cell));
    if (FEditCell == cell)
        FEditCell = nullptr;
    if (FLastSelectedCell == cell)
        FLastSelectedCell = nullptr;
}

void TReportControl::invalidate(const TRect& rect) const
{
    if (view_)
        view_->InvalidateRect(rect);
}

void TReportControl::invalidateAll() const
{
    if (view_)
        view_->InvalidateAll();
}

void TReportControl::invert(const TRect& rect) const
{
    if (view_)
        view_->InvertRect(rect);
}

void TReportControl::setWindowSize(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
    if (view_)
        view_->WindowSizeChanged(width, height);
}

std::unique_ptr<TReportLine> TReportControl::newLine()
{
    auto line = std::make_unique<TReportLine>();
    // SelectCell accepts a cell only if its line names this grid here.
    line->FControl = this;
    return line;
}

void TReportControl::removeLine(int index)
{
    // The local owner outlives the erase, so FLines no longer holds the line when its cells are
    // destroyed.
    std::unique_ptr<TReportLine> gone = std::move(FLines[size_t(index)]);
    FLines.erase(FLines.begin() + index);
}

void TReportControl::UpdateLayout()
{
    for (const auto& line : FLines)
        for (const auto& cell : line->FCells)
            if (cell->IsMaster())
                cell->CalcRequiredHeight();
    for (const auto& line : FLines)
        line->CalcLineHeight();

    // The client area in page units; lines that only changed their bottom
    // below it need no repaint.
    const int clientBottom = FZoom > 0 ? RoundHalfUp(windowHeight_ * 100.0 / FZoom) : windowHeight_;
    for (int i = 0; i < LineCount(); ++i) {
        TReportLine* line = Line(i);
        line->FIndex = i;
        if (i == 0) {
            line->SetTop(FTopMarginPx);
        } else {
            const TReportLine* previous = Line(i - 1);
            // Added in 64 bits, so the sum cannot overflow before it is bounded. A line at 100
            // with height 30 puts the next one at 130.
            line->SetTop(BoundUnits(qint64(previous->FTop) + previous->GetHeight()));
        }
        const TRect old = line->FLineRect;
        TRect now = old;
        line->GetLineRect(now);
        // The bottom is left out on purpose: a line going from 100-130 to 100-140 has only grown,
        // while the next, pushed from 130 to 140, has moved.
        const bool moved = old.Left != now.Left || old.Top != now.Top || old.Right != now.Right;
        const bool grown = !moved && old.Bottom != now.Bottom && now.Top <= clientBottom;
        if (!moved && !grown)
            continue;
        // A block's top cell may stand in a line that did not change, so its whole rectangle is
        // repainted from here.
        for (const auto& cell : line->FCells)
            if (cell->FMergeMaster)
                invalidate(cell->FMergeMaster->FCellRect);
        invalidate(old.WithOutline());
        invalidate(now.WithOutline());
    }
}

TReportCell* TReportControl::CellAtPoint(QPoint point) const
{
    TReportCell* found = nullptr;
    for (const auto& line : FLines) {
        if (point.y() < line->FTop || point.y() > line->FTop + line->GetHeight())
            continue;
        for (const auto& cell : line->FCells) {
            if (cell->FCellRect.Contains(point.x(), point.y())) {
                found = cell->FMergeMaster ? cell->FMergeMaster : cell.get();
                // Leaves only the cell loop. With lines at 100-130 and 130-160, a point at y 130
                // is found in the upper line first, then replaced by the lower line's cell if
                // there is one at that x.
                break;
            }
        }
    }
    return found;
}

void TReportControl::CalcWindowSize()
{
    const bool printer = qz::printer::HasPrinter();
    if (!printer && FSavedPageWidth != 0) {
        FPageWidth = FSavedPageWidth;
        FPageHeight = FSavedPageHeight;
    }
    if (FSavedPageWidth == 0) {
        if (printer) {
            // The printer's whole page (its jobs print on the full page),
            // measured in millimetres, which no device rounds.
            const QRectF page = qz::printer::currentPageLayout().fullRect(QPageLayout::Millimeter);
            FPageWidth = MmToUnits(page.width());
            FPageHeight = MmToUnits(page.height());
        } else {
            FPageWidth = kA4WidthUnits;
            FPageHeight = kA4HeightUnits;
        }
    }
    // From now on the size counts as known, so later calls, such as from SetZoom, no longer ask
    // the printer for it.
    FSavedPageWidth = FPageWidth;
    FSavedPageHeight = FPageHeight;
    setWindowSize(ZoomedLength(FPageWidth, FZoom), ZoomedLength(FPageHeight, FZoom));
}

void TReportControl::SetZoom(int percent)
{
    FZoom = percent;
    CalcWindowSize();
    invalidateAll();
}

void TReportControl::SetPageSize(int width, int height)
{
    FPageWidth = width;
    FPageHeight = height;
    // Without these copies, the next CalcWindowSize without a printer would bring the former size
    // back.
    FSavedPageWidth = width;
    FSavedPageHeight = height;
    setWindowSize(ZoomedLength(width, FZoom), ZoomedLength(height, FZoom));
}

void TReportControl::SetMargins(int left, int top, int right, int bottom)
{
    // Held within the template's bounds, as a stored template's are, so that
    // no position worked out from them wraps.
    left = BoundUnits(left);
    top = BoundUnits(top);
    right = BoundUnits(right);
    bottom = BoundUnits(bottom);
    // Compared after bounding. Equal values also leave the unit margins alone, including those the
    // constructor derived from the resolution.
    if (left == FLeftMarginMm && top == FTopMarginMm && right == FRightMarginMm && bottom == FBottomMarginMm)
        return;
    FLeftMarginMm = left;
    FTopMarginMm = top;
    FRightMarginMm = right;
    FBottomMarginMm = bottom;
    FLeftMarginPx = BoundUnits(MmToUnits(left));
    FRightMarginPx = BoundUnits(MmToUnits(right));
    FTopMarginPx = BoundUnits(MmToUnits(top));
    FBottomMarginPx = BoundUnits(MmToUnits(bottom));
    UpdateLayout();
    invalidateAll();
}

void TReportControl::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    left = FLeftMarginMm;
    top = FTopMarginMm;
    right = FRightMarginMm;
    bottom = FBottomMarginMm;
}

void TReportControl::ClearContent()
{
    // No marks are inverted back, because the whole window is repainted below.
    FSelection.clear();
    DestroyLastFirst(FLines);
    invalidateAll();
}
