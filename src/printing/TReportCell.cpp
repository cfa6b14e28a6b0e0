// Report cells: setters, required height, rectangles, copies and merges.
#include "TReportCell.h"

#include "TReportControl.h"
#include "TReportLine.h"
#include "TReportMeasurer.h"

#include <climits>

// Keeps the geometry of one grid cell in step with its text, font and borders. Setters that change
// the layout store a value and rerun CalcRequiredHeight, which measures the text, CalcCellRects,
// which places the rectangles, or both in that order. Cells of a vertical block are linked both
// ways, FMergeMaster in the merged cell and FMergedCells in the top one, and absorbing, releasing,
// copying and destroying cells update both ends. The text of a block is held by its top cell,
// while its lowest line grows to make room for it.
TReportCell::TReportCell() : FLogFont(DefaultCellFont(ReportMeasurer().DpiY())) {}

TReportCell::~TReportCell()
{
    // Both directions are unlinked, else the block or its members would keep a pointer to a
    // destroyed cell.
    if (FMergeMaster)
        FMergeMaster->FMergedCells.removeAll(this);
    for (TReportCell* merged : std::as_const(FMergedCells))
        if (merged->FMergeMaster == this)
            merged->FMergeMaster = nullptr;
    if (FLine && FLine->FControl)
        FLine->FControl->ForgetCell(this);
}

void TReportCell::SetLine(TReportLine* line)
{
    // Null is ignored, so this call cannot detach a cell from its line.
    if (line)
        FLine = line;
}

void TReportCell::recalc()
{
    // The height comes first because CalcCellRects places the text by it.
    CalcRequiredHeight();
    CalcCellRects();
}

void TReportCell::SetLeft(int x)
{
    if (x == FLeft)
        return;
    FLeft = x;
    CalcCellRects();
}

void TReportCell::SetWidth(int w)
{
    if (w == FWidth)
        return;
    // Smaller and negative widths are raised: 4 is stored as 10.
    FWidth = w > kMinWidth ? w : kMinWidth;
    recalc();
}

namespace {

// Tells whether the value changed, so that setting the same value again costs no text measuring. T
// is deduced from both arguments, which is why the width setters cast to int32_t.
template <typename T> bool store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// The on/off flags do not enter bordersHeight; the top and bottom widths count there even when
// their line is off.
void TReportCell::SetLeftLine(bool on) { if (store(FLeftLine, on)) recalc(); }
void TReportCell::SetLeftLineWidth(int w) { if (store(FLeftLineWidth, int32_t(w))) recalc(); }
void TReportCell::SetTopLine(bool on) { if (store(FTopLine, on)) recalc(); }
void TReportCell::SetTopLineWidth(int w) { if (store(FTopLineWidth, int32_t(w))) recalc(); }
void TReportCell::SetRightLine(bool on) { if (store(FRightLine, on)) recalc(); }
void TReportCell::SetRightLineWidth(int w) { if (store(FRightLineWidth, int32_t(w))) recalc(); }
void TReportCell::SetBottomLine(bool on) { if (store(FBottomLine, on)) recalc(); }
void TReportCell::SetBottomLineWidth(int w) { if (store(FBottomLineWidth, int32_t(w))) recalc(); }

void TReportCell::SetText(const QString& text)
{
    if (store(FText, text))
        CalcRequiredHeight();
}

void TReportCell::SetLogFont(const TLogFont& font)
{
    FLogFont = font;
    CalcRequiredHeight();
}

void TReportCell::SetBackColor(qz::TColor c) { FBackColor = c; }
void TReportCell::SetTextColor(qz::TColor c) { FTextColor = c; }
void TReportCell::SetDispFormt(const QString& format) { FDispFormt = format; }

int TReportCell::GetTop() const { return FLine ? FLine->FTop : 0; }
int TReportCell::GetLineHeight() const { return FLine ? FLine->GetHeight() : 0; }

int TReportCell::GetRequiredHeight() const
{
    if (!FLine)
        return 0;
    return FRequiredHeight > FMinHeight ? FRequiredHeight : FMinHeight;
}

void TReportCell::CalcRequiredHeight()
{
    // With the default inset of 5, a width of up to 10 leaves no room for text, so nothing is
    // measured.
    if (FWidth <= 2 * FTextInset) {
        FRequiredHeight = bordersHeight() + kEmptyHeight;
        return;
    }
    if (FMergeMaster) {
        // Each line of a block needs only its borders; the lowest line takes
        // whatever the block's text still needs.
        FRequiredHeight = bordersHeight() + kEmptyHeight;
        const TReportCell* lowest = nullptr;
        int greatestTop = INT_MIN;
        qint64 sum = 0;
        for (TReportCell* m : std::as_const(FMergeMaster->FMergedCells)) {
            // Each member falls back to its minimum before its line is summed, so an extension
            // from an earlier pass is not counted again.
            m->FRequiredHeight = m->bordersHeight() + kEmptyHeight;
            if (m->FLine)
                m->FLine->CalcLineHeight();
            sum += m->GetLineHeight();
            if (m->GetTop() > greatestTop) {
                lowest = m;
                greatestTop = m->GetTop();
            }
        }
        if (lowest != this)
            return;
        // Example: a top line of 20, two merged lines of 20 and a text height of 75 give a block
        // of 60, so the lowest cell asks for 20 + 15 = 35.
        const qint64 block = FMergeMaster->GetLineHeight() + sum;
        if (block < FMergeMaster->FMergedTextHeight)
            FRequiredHeight = BoundUnits(GetLineHeight() + (FMergeMaster->FMergedTextHeight - block));
        return;
    }

    // An empty cell is measured with a sample character and so keeps the height of one text line.
    const QString text = FText.isEmpty() ? QStringLiteral("汉") : FText;
    TReportMeasurer& measurer = ReportMeasurer();
    const int width = FWidth - 2 * FTextInset;
    int h = measurer.TextHeight(text, FLogFont, width);
    if (text.size() > 1 && text.endsWith(QLatin1String("\r\n"))) // the break's empty last line
        h = BoundUnits(qint64(h) + measurer.TextHeight(QStringLiteral("A"), FLogFont, width));
    if (h <= 0)
        h = 16;

    if (FMergedCells.isEmpty()) {
        // CalcCellRects takes the 2 and the borders off again, which leaves exactly h for the text
        // rectangle.
        FRequiredHeight = BoundUnits(qint64(h) + 2 + bordersHeight());
        return;
    }
    // The text height and the top line must be renewed before the loop below, because the merged
    // cells read both to find what the block still lacks.
    FMergedTextHeight = BoundUnits(qint64(h) + 2 + bordersHeight());
    FRequiredHeight = bordersHeight() + kEmptyHeight;
    if (FLine)
        FLine->CalcLineHeight();
    for (TReportCell* m : std::as_const(FMergedCells))
        m->CalcRequiredHeight();
}

void TReportCell::CalcCellRects()
{
    // A block's top cell covers the lines of all its cells, and its text may
    // reach one unit further right than a single cell's.
    // Sums in 64 bits, every result held within the template bounds.
    const bool master = IsMaster();
    qint64 height = GetLineHeight();
    for (const TReportCell* m : std::as_const(FMergedCells))
        height += m->GetLineHeight();
    const qint64 needed = master ? FMergedTextHeight : FRequiredHeight;
    const qint64 top = GetTop();
    FCellRect = {FLeft, BoundUnits(top), BoundUnits(qint64(FLeft) + FWidth), BoundUnits(top + height)};
    qint64 shift = 0;
    // Example for middle: top 100, height 40, needed 24 and borders of 1 give a shift of 8 and a
    // textTop of 102, so the text runs from 110 to 130.
    if (FVertAlign == 1)
        shift = RoundHalfUp((height - needed) / 2.0);
    else if (FVertAlign == 2)
        shift = height - needed;
    const qint64 textTop = qint64(FCellRect.Top) + FTopLineWidth + 1;
    FTextRect.Left = BoundUnits(qint64(FCellRect.Left) + FTextInset + 1);
    FTextRect.Top = BoundUnits(textTop + shift);
    FTextRect.Right = BoundUnits(qint64(FCellRect.Right) - FTextInset - (master ? 0 : 1));
    FTextRect.Bottom = BoundUnits(textTop + needed - 2 - bordersHeight() + shift);
}

void TReportCell::CopyFrom(const TReportCell* source, bool insertBefore)
{
    CopyLayoutFrom(source);
    TReportCell* master = source->FMergeMaster;
    if (!master)
        return;
    // The order of the merged list is kept: the copy goes directly ahead of its source, or to the
    // end if the source is not found. AbsorbCell appends instead.
    if (insertBefore) {
        const qsizetype at = master->FMergedCells.indexOf(const_cast<TReportCell*>(source));
        master->FMergedCells.insert(at < 0 ? master->FMergedCells.size() : at, this);
        FMergeMaster = master;
    } else {
        master->AbsorbCell(this);
    }
}

void TReportCell::CopyLayoutFrom(const TReportCell* source)
{
    FTextInset = source->FTextInset;
    FIndex = source->FIndex;
    FLeft = source->FLeft;
    FWidth = source->FWidth;
    FMinHeight = source->FMinHeight;
    FRequiredHeight = source->FRequiredHeight;
    FLeftLine = source->FLeftLine;
    FLeftLineWidth = source->FLeftLineWidth;
    FTopLine = source->FTopLine;
    FTopLineWidth = source->FTopLineWidth;
    FRightLine = source->FRightLine;
    FRightLineWidth = source->FRightLineWidth;
    FBottomLine = source->FBottomLine;
    FBottomLineWidth = source->FBottomLineWidth;
    FDiagonals = source->FDiagonals;
    FTextColor = source->FTextColor;
    FBackColor = source->FBackColor;
    FHorzAlign = source->FHorzAlign;
    FVertAlign = source->FVertAlign;
    FLogFont = source->FLogFont;
    // The copied position belongs to the source's line, so the rectangles stay empty until
    // CalcCellRects runs for this cell.
    FCellRect = {};
    FTextRect = {};
}

void TReportCell::AbsorbCell(TReportCell* cell)
{
    if (!cell || cell == this || FMergedCells.contains(cell))
        return;
    if (cell->FMergeMaster) // merges do not nest: it leaves any other block first
        cell->FMergeMaster->ReleaseCell(cell);
    // Linked before SetText, so the recalculation there already treats the cell as merged. FText
    // of the block is written directly; its text height is renewed when CalcRequiredHeight next
    // runs on this cell.
    cell->FMergeMaster = this;
    FText += cell->FText;
    cell->SetText(QString());
    FMergedCells.append(cell);
    // A copy, because ReleaseAllCells empties the list. The former members then join this block
    // directly, which keeps merges one level deep.
    const QList<TReportCell*> inner = cell->FMergedCells;
    cell->ReleaseAllCells();
    for (TReportCell* c : inner) {
        c->FMergeMaster = this;
        FMergedCells.append(c);
    }
}

void TReportCell::ReleaseAllCells()
{
    for (TReportCell* m : std::as_const(FMergedCells)) {
        // Unlinked first, so that CalcRequiredHeight measures the cell's own text and not the
        // minimum of a merged cell.
        m->FMergeMaster = nullptr;
        m->CalcRequiredHeight();
    }
    FMergedCells.clear();
}

void TReportCell::ReleaseCell(TReportCell* cell)
{
    if (FMergedCells.removeAll(cell) > 0)
        cell->FMergeMaster = nullptr;
}
