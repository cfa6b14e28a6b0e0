// The report grid widget: painting at the zoom, the mouse's selections and border drags, the in-place editor.
#include "TReportGrid.h"

#include "QZComponent.h"
#include "QZText.h"
#include "TReportMeasurer.h"
#include "TReportPaint.h"
#include "TReportStream.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Null for a null cell, for a cell outside any line and for the last cell of its line, so callers
// test the result. A cell covered by a block still holds its place in the line and is returned
// like any other.
TReportCell* rightNeighbour(const TReportCell* c)
{
    if (!c || !c->FLine)
        return nullptr;
    const int i = c->FLine->IndexOf(c);
    return i >= 0 && i + 1 < c->FLine->CellCount() ? c->FLine->Cell(i + 1) : nullptr;
}

// Touching edges do not overlap: a right edge of 100 against a left edge of 100 gives 0. An empty
// rectangle overlaps nothing, which is why extendAreaSelect widens its own first.
bool overlaps(const TRect& a, const TRect& b)
{
    return std::min(a.Right, b.Right) - std::max(a.Left, b.Left) > 0
           && std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top) > 0;
}

// Exactly the left button with Shift: the press or move adds to the selection.
bool shiftOnly(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    return buttons == Qt::LeftButton && (mods & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ShiftModifier;
}

// Cell texts break lines with CR LF; the editor with LF.
QString toEditor(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}
// Each break grows by one character, so editorChanged measures the bytes of this result and not of
// the editor's text. The input must have bare LF breaks: a CR LF would come out as CR CR LF.
QString fromEditor(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

} // namespace

// One border drag from press to release; a drag is running exactly while drag_ holds one. lower
// and upper bound the guide on the axis that moves, in page units.
struct TReportGrid::Drag {
    bool row = false;
    TReportCell* cell = nullptr;
    std::vector<TReportCell*> cells; // column drag: the cells whose right edge moves
    int lower = 0, upper = 0;
    QPoint point;
};

// Mouse events become calls on control_, which holds the template. The control answers through the
// TReportView methods, which schedule repaints, resize the widget or drop an editor left without
// its cell, and paintEvent then reads the control's state afresh. The view is set before
// CalcWindowSize so that the computed size can reach this widget.
TReportGrid::TReportGrid(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the page covers the whole window
    setMouseTracking(true);
    control_.SetView(this);
    control_.CalcWindowSize();
}

TReportGrid::~TReportGrid()
{
    if (editor_)
        editor_->disconnect(this); // the cells go before the editor does
    // The control is a member and outlives this body; without a view it cannot call back into a
    // widget that is half destroyed.
    control_.SetView(nullptr);
}

QPoint TReportGrid::toUnits(QPoint pixels) const
{
    const int z = control_.FZoom;
    if (z == 100 || z <= 0)
        return pixels;
    // At zoom 150, pixel 300 becomes 300 * 100 / 150 = 200 units.
    return {RoundHalfUp(pixels.x() * 100.0 / z), RoundHalfUp(pixels.y() * 100.0 / z)};
}

QRect TReportGrid::toPixels(const TRect& r) const
{
    const int z = control_.FZoom;
    auto px = [z](int units) { return z == 100 ? units : RoundHalfUp(units * z / 100.0); };
    // QRect takes inclusive corners, hence the - 1: Left 10 and Right 30 at zoom 150 give pixels
    // 15 to 44. Each edge is rounded by itself, so cells that share an edge in units share it in
    // pixels too.
    return QRect(QPoint(px(r.Left), px(r.Top)), QPoint(px(r.Right) - 1, px(r.Bottom) - 1));
}

// ---- TReportView

// Wide borders reach past the rectangle by half their width.
void TReportGrid::InvalidateRect(const TRect& rect) { update(toPixels(rect).adjusted(-2, -2, 2, 2)); }

void TReportGrid::InvalidateAll()
{
    // A loaded stream or a deleted cell leaves the editor without its cell.
    if (editor_ && !control_.FEditCell)
        destroyEditor();
    update();
}

// The marks are painted from the selection; the rectangle is only repainted.
void TReportGrid::InvertRect(const TRect& rect) { update(toPixels(rect)); }

void TReportGrid::WindowSizeChanged(int width, int height)
{
    setFixedSize(std::max(width, 1), std::max(height, 1));
    update();
}

// ---- painting

void TReportGrid::paintEvent(QPaintEvent* event)
{
    const TReportControl& g = control_;
    const int z = g.FZoom > 0 ? g.FZoom : 100;
    const QRect u = event->rect();
    // The dirty rectangle with exclusive right and bottom edges, then in units: pixels 0 to 199 at
    // zoom 200 give 0 to 100.
    TRect area{u.left(), u.top(), u.right() + 1, u.bottom() + 1};
    if (z != 100)
        area = {RoundHalfUp(area.Left * 100.0 / z), RoundHalfUp(area.Top * 100.0 / z),
                RoundHalfUp(area.Right * 100.0 / z), RoundHalfUp(area.Bottom * 100.0 / z)};

    QPainter p(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the dirty area has to be
    // filled here first.
    p.fillRect(u, Qt::white);
    p.save();
    p.scale(z / 100.0, z / 100.0);
    p.setPen(ReportPen(p, Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(0, 0, g.FPageWidth - 1, g.FPageHeight - 1));

    // The corners of the area inside the margins, each marked outward.
    constexpr int kMark = 25;
    p.setPen(ReportPen(p, QColor(128, 128, 128), 1));
    const int l = g.FLeftMarginPx, t = g.FTopMarginPx, r = g.FPageWidth - g.FRightMarginPx,
              b = g.FPageHeight - g.FBottomMarginPx;
    p.drawLine(l, t, l, t - kMark);
    p.drawLine(l, t, l - kMark, t);
    p.drawLine(r, t, r, t - kMark);
    p.drawLine(r, t, r + kMark, t);
    p.drawLine(l, b, l, b + kMark);
    p.drawLine(l, b, l - kMark, b);
    p.drawLine(r, b, r, b + kMark);
    p.drawLine(r, b, r + kMark, b);
    p.setBrush(Qt::NoBrush);

    for (const auto& line : g.FLines) {
        for (const auto& cell : line->FCells) {
            const TRect& c = cell->FCellRect;
            // Cells run from left to right, so the rest of this line is outside too. The other
            // lines are still visited: a block that starts above the area can reach down into it.
            if (c.Left > area.Right || c.Top > area.Bottom)
                break;
            if (c.Right < area.Left || c.Bottom < area.Top)
                continue;
            // The picture in window pixels, 3 inside the cell; the cell's fill covers it.
            p.save();
            // toPixels has already applied the zoom; with the scale still on, the picture would be
            // zoomed twice.
            p.resetTransform();
            PaintReportPicture(p, *cell, toPixels(c).adjusted(3, 3, -3, -3));
            p.restore();
            if (!cell->IsMerged())
                PaintReportCell(p, *cell, g.FPreviewMode);
        }
    }
    p.restore();

    if (!g.FPreviewMode) {
        // XOR with white inverts, so black text on white shows as white on black. This comes after
        // restore() because toPixels gives window pixels.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const TReportCell* cell : g.FSelection)
            p.fillRect(toPixels(cell->FCellRect).intersected(u), Qt::white);
    }
    if (drag_) {
        // Dotted and inverting, as the guide of a drag always was.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The guide's units are drawn as pixels; the two agree because a press starts a drag only
        // at zoom 100.
        if (drag_->row)
            p.drawLine(0, drag_->point.y(), width(), drag_->point.y());
        else
            p.drawLine(drag_->point.x(), 0, drag_->point.x(), height());
    }
}

// ---- the mouse

void TReportGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Past this test units and pixels are the same, so the press uses the raw position. The click
    // that resets the zoom selects nothing and does not set pressed_.
    if (control_.FZoom != 100) { // a click first shows the page at its own size
        control_.SetZoom(100);
        repaint();
        return;
    }
    if (editor_) {
        // The text is taken first, because destroyEditor clears FEditCell and with it the cell to
        // write to.
        takeEditorText();
        destroyEditor();
    }
    const QPoint p = event->position().toPoint();
    pressPoint_ = p;
    pressModifiers_ = event->modifiers();
    pressed_ = true;
    const TReportCell* cell = control_.CellAtPoint(p);
    if (cell && (cell->FCellRect.Bottom - p.y() <= kEdgeGrip || cell->FCellRect.Right - p.x() <= kEdgeGrip))
        startBorderDrag(p);
    else
        startAreaSelect(p, shiftOnly(event->buttons(), event->modifiers()));
}

void TReportGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = toUnits(event->position().toPoint());
    // The drag is tested first, since pressed_ is set during a drag as well.
    if (drag_) {
        boundDrag(p);
        return;
    }
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        control_.SelectCell(control_.CellAtPoint(pressPoint_));
        // Shift is read again on every move: once it is let go, the next move drops the selected
        // cells outside the rectangle.
        extendAreaSelect(p, shiftOnly(event->buttons(), event->modifiers()));
        return;
    }
    const TReportCell* cell = control_.CellAtPoint(p);
    if (!cell)
        setCursor(Qt::ArrowCursor);
    else if (cell->FCellRect.Right - p.x() <= kEdgeGrip)
        setCursor(Qt::SizeHorCursor);
    else if (cell->FCellRect.Bottom - p.y() <= kEdgeGrip)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::IBeamCursor);
}

void TReportGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The drag ends before the signals go out, so a slot sees the new layout and no drag running.
    if (drag_)
        endBorderDrag();
    // MouseDown carries the point and modifiers of the press, not of the release. After a double
    // click pressed_ is false, as that event has emitted MouseDown itself.
    if (pressed_) {
        pressed_ = false;
        emit MouseDown(pressPoint_, pressModifiers_);
    }
    emit MouseUp(toUnits(event->position().toPoint()));
}

void TReportGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    control_.ClearSelection();
    const QPoint p = toUnits(event->position().toPoint());
    TReportCell* cell = control_.CellAtPoint(p);
    if (cell && cell->FWidth > kMinEditWidth)
        openEditor(cell);
    emit MouseDown(p, event->modifiers());
}

void TReportGrid::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    TReportCell* cell = control_.CellAtPoint(toUnits(event->pos()));
    // A click inside the selection keeps all of it for the menu; elsewhere the clicked cell alone
    // becomes the selection.
    if (control_.IsCellSelected(cell))
        return;
    control_.ClearSelection();
    control_.SelectCell(cell);
}

// ---- border drags

void TReportGrid::startBorderDrag(QPoint p)
{
    auto d = std::make_unique<Drag>();
    TReportCell* c = control_.CellAtPoint(p);
    d->cell = c;
    d->row = c->FCellRect.Bottom - p.y() <= kEdgeGrip;
    if (d->row) {
        d->lower = c->GetTop() + 5;
        d->upper = height() - 10;
    } else {
        const int edge = c->FCellRect.Right;
        const TReportCell* next = rightNeighbour(c);
        d->lower = c->FLeft + 10;
        d->upper = next ? next->FCellRect.Right - 10 : width() - 10;
        // The selection counts from either side of the edge: the cell itself, its right neighbour,
        // or the master of a neighbour covered by a block.
        const bool selectedHere = control_.IsCellSelected(c)
                                  || (next && (control_.IsCellSelected(next) || control_.IsCellSelected(next->FMergeMaster)));
        for (const auto& line : control_.FLines) {
            for (const auto& cell : line->FCells) {
                if (cell->FCellRect.Right != edge)
                    continue;
                // With a selection here only the selected column's cells move, one a line.
                if (!selectedHere)
                    d->cells.push_back(cell.get());
                else if (control_.IsCellSelected(cell.get()) || control_.IsCellSelected(rightNeighbour(cell.get())))
                    d->cells.push_back(cell.get());
                if (selectedHere)
                    break;
            }
        }
        // The tightest limits win, to leave each moving cell and its neighbour 10 units: with
        // cells starting at 100 and 130, the lower bound is at least 140.
        for (const TReportCell* m : d->cells) {
            d->lower = std::max(d->lower, int(m->FLeft) + 10);
            const TReportCell* n = rightNeighbour(m);
            d->upper = std::min(d->upper, n ? int(n->FCellRect.Right) - 10 : width() - 10);
        }
    }
    // drag_ has to be set before boundDrag, which reads the limits from it and places the first
    // guide.
    drag_ = std::move(d);
    boundDrag(p);
    setCursor(drag_->row ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void TReportGrid::boundDrag(QPoint p)
{
    updateGuide(); // the old line goes
    // The upper bound is applied last and wins if the two cross, a case std::clamp leaves
    // undefined.
    auto bound = [this](int v) { return std::min(std::max(v, drag_->lower), drag_->upper); };
    drag_->point = drag_->row ? QPoint(p.x(), bound(p.y())) : QPoint(bound(p.x()), p.y());
    updateGuide();
}

void TReportGrid::updateGuide()
{
    if (!drag_)
        return;
    if (drag_->row)
        update(QRect(0, drag_->point.y() - 1, width(), 3));
    else
        update(QRect(drag_->point.x() - 1, 0, 3, height()));
}

int TReportGrid::DragGuide() const
{
    if (!drag_)
        return -1;
    return drag_->row ? drag_->point.y() : drag_->point.x();
}

void TReportGrid::endBorderDrag()
{
    // Called while drag_ is still set, since updateGuide does nothing without it. The repaint
    // itself comes later, when drag_ is null and no guide is drawn.
    updateGuide();
    std::unique_ptr<Drag> d = std::move(drag_);
    // Only cells still in the grid: a command may have run while the button was down.
    auto alive = [this](const TReportCell* c) {
        for (const auto& line : control_.FLines)
            if (c && c->FLine == line.get() && line->IndexOf(c) >= 0)
                return true;
        return false;
    };
    if (!alive(d->cell))
        return;
    if (d->row) {
        // A block grows in its lowest line.
        TReportCell* target = d->cell;
        for (TReportCell* m : std::as_const(d->cell->FMergedCells))
            if (m->GetTop() > target->GetTop())
                target = m;
        TReportLine* line = target->FLine;
        target->CalcRequiredHeight();
        const int before = line->FDragHeight;
        // Measured from the line's own top: a release at 140 with a top of 100 stores 40. A value
        // below the content height is stored too, but GetHeight then still returns the content
        // height.
        line->SetDragHeight(d->point.y() - line->FTop);
        control_.UpdateLayout();
        update();
        if (line->FDragHeight != before)
            emit Changed();
        return;
    }
    std::vector<TReportCell*> cells;
    for (TReportCell* c : d->cells) {
        // One missing cell gives up the whole drag before any width has changed.
        if (!alive(c))
            return;
        cells.push_back(c);
    }
    // The cells covered by a moving block take the same edge as their master, so that the block
    // stays straight; the search keeps each cell in the list once.
    for (TReportCell* c : d->cells)
        for (TReportCell* m : std::as_const(c->FMergedCells))
            if (std::find(cells.begin(), cells.end(), m) == cells.end())
                cells.push_back(m);
    if (cells.empty())
        return;
    // If the first moving cell ends its line, the neighbour of the pressed cell decides instead.
    const TReportCell* next = rightNeighbour(cells.front());
    if (!next)
        next = rightNeighbour(d->cell);
    if (next && next->IsMerged())
        return; // refused: a block right of the edge would tear
    int lowest = 0;
    for (const TReportCell* c : cells)
        lowest = std::max(lowest, int(c->FCellRect.Bottom));
    // For example, the moving cells end at 80 and a neighbouring block reaches down to 120: its
    // left edge would move while the cells beside its lower part stayed.
    for (const TReportCell* c : cells)
        if (const TReportCell* n = rightNeighbour(c); n && n->FCellRect.Bottom > lowest)
            return; // refused: a neighbour reaches below the cells that move
    const int x = d->point.x();
    bool moved = false;
    for (TReportCell* c : cells) {
        TReportCell* n = rightNeighbour(c);
        InvalidateRect(c->FCellRect.WithOutline());
        if (n)
            InvalidateRect(n->FCellRect.WithOutline());
        // Taken before SetWidth changes the cell. With c at 100, width 100, its neighbour at 200,
        // width 100, and a release at 230, delta is 30: c becomes 130 wide, the neighbour starts
        // at 230 with 70, and the outer edge stays at 300. Without a neighbour the line itself
        // gets wider or narrower.
        const int delta = x - c->FLeft - c->FWidth;
        moved = moved || delta != 0;
        c->SetWidth(x - c->FLeft);
        if (n) {
            n->SetLeft(n->FLeft + delta);
            n->SetWidth(n->FWidth - delta);
            InvalidateRect(n->FCellRect.WithOutline());
        }
        InvalidateRect(c->FCellRect.WithOutline());
    }
    control_.UpdateLayout();
    if (moved)
        emit Changed();
}

// ---- area selection

void TReportGrid::startAreaSelect(QPoint p, bool shift)
{
    if (!shift)
        control_.ClearSelection();
    control_.SelectCell(control_.CellAtPoint(p));
}

void TReportGrid::extendAreaSelect(QPoint p, bool shift)
{
    TRect r{std::min(pressPoint_.x(), p.x()), std::min(pressPoint_.y(), p.y()), std::max(pressPoint_.x(), p.x()),
            std::max(pressPoint_.y(), p.y())};
    // A straight or motionless drag has no width or height and would overlap nothing; one unit
    // lets it hit the cells it touches.
    if (r.Right == r.Left)
        ++r.Right;
    if (r.Bottom == r.Top)
        ++r.Bottom;
    // Runs from the end so that a removal does not shift the entries still to be visited. With
    // Shift, cells outside the rectangle stay selected.
    if (!shift)
        for (qsizetype i = control_.FSelection.size() - 1; i >= 0; --i)
            if (TReportCell* c = control_.FSelection[i]; !overlaps(c->FCellRect, r))
                control_.UnselectCell(c);
    for (const auto& line : control_.FLines) {
        if (!overlaps(line->FLineRect, r))
            continue;
        for (const auto& cell : line->FCells)
            if (overlaps(cell->FCellRect, r) && !control_.IsCellSelected(cell.get()))
                control_.SelectCell(cell.get()); // a merged cell selects its block
    }
}

// ---- the in-place editor

void TReportGrid::openEditor(TReportCell* cell)
{
    // Has to come first, because it clears the FEditCell that is set next.
    destroyEditor();
    control_.FEditCell = cell;
    auto* e = new QTextEdit(this);
    e->setObjectName(QStringLiteral("EditWnd"));
    e->setAcceptRichText(false);
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->document()->setDocumentMargin(0);
    e->setFont(ReportFont(cell->FLogFont, ReportFontFamilies()));
    const Qt::Alignment align = cell->FHorzAlign == 1 ? Qt::AlignHCenter
                                : cell->FHorzAlign == 2 ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e->document()->setDefaultTextOption(option);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, qz::toQColor(cell->FBackColor));
    pal.setColor(QPalette::Text, qz::toQColor(cell->FTextColor));
    e->setPalette(pal);
    const TRect& t = cell->FTextRect;
    // Page units serve as widget pixels here, which holds at zoom 100.
    e->setGeometry(t.Left, t.Top, t.Width(), t.Height());
    // Filled before textChanged is connected, so that opening a cell does not count as an edit and
    // emit Changed.
    e->setPlainText(toEditor(cell->FText));
    e->moveCursor(QTextCursor::End);
    connect(e, &QTextEdit::textChanged, this, &TReportGrid::editorChanged);
    editor_ = e;
    e->show();
    e->setFocus();
}

void TReportGrid::editorChanged()
{
    TReportCell* cell = control_.FEditCell;
    if (!editor_ || !cell)
        return;
    // The stream keeps kReportMaxTextBytes bytes of a text: typing stops there.
    QString text = editor_->toPlainText();
    // Two limits apply: characters as the editor counts them, and bytes with CR LF breaks. A text
    // of 3005 characters is cut to 3000 first, then loses one character at a time until the bytes
    // fit.
    if (text.size() > kMaxEditLength || qz::gbByteLength(fromEditor(text)) > kReportMaxTextBytes) {
        text.truncate(kMaxEditLength);
        while (!text.isEmpty() && qz::gbByteLength(fromEditor(text)) > kReportMaxTextBytes)
            text.chop(1);
        // Without the blocker setPlainText would enter this method again. It also resets the
        // cursor, hence the move to the end.
        const QSignalBlocker block(editor_);
        editor_->setPlainText(text);
        editor_->moveCursor(QTextCursor::End);
    }
    const TRect before = cell->FTextRect;
    cell->SetText(fromEditor(text));
    control_.UpdateLayout();
    emit Changed();
    // A slot on Changed may have closed the editor or removed the cell, so the pointer is compared
    // before the cell is read again.
    if (control_.FEditCell != cell)
        return;
    const TRect& t = cell->FTextRect;
    if (!(t == before))
        editor_->setGeometry(t.Left, t.Top, t.Width(), t.Height());
}

void TReportGrid::takeEditorText()
{
    // Neither lays out nor emits Changed; editorChanged does both on each edit.
    if (editor_ && control_.FEditCell)
        control_.FEditCell->SetText(fromEditor(editor_->toPlainText()));
}

void TReportGrid::destroyEditor()
{
    if (editor_) {
        // Later: the editor may be the one whose change brought us here.
        editor_->clearFocus();
        editor_->hide();
        editor_->deleteLater();
        // Cleared at once, so Editor() gives null although the widget lives on until the event
        // loop deletes it.
        editor_ = nullptr;
    }
    control_.FEditCell = nullptr;
}

void TReportGrid::CloseEditor()
{
    if (editor_ && control_.FEditCell)
        destroyEditor();
}
