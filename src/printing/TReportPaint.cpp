// Drawing of report cells: fill, borders or design guides, diagonals, pictures and word-wrapped text.
#include "TReportPaint.h"

#include "TReportCell.h"
#include "TReportLine.h"
#include "TReportMeasurer.h"

#include <QPainter>
#include <QTextOption>
#include <QPen>

#include <cmath>

namespace {

void edge(QPainter& p, bool on, int width, QPointF a, QPointF b)
{
    if (!on || width <= 0)
        return;
    p.setPen(ReportPen(p, Qt::black, width));
    p.drawLine(a, b);
}

// A border that is on in black, else (design look only, where asked) a grey guide.
void border(QPainter& p, bool on, int width, bool guide, QPointF a, QPointF b)
{
    if (on) {
        edge(p, true, width, a, b);
    } else if (guide) {
        p.setPen(ReportPen(p, QColor(192, 192, 192), 1));
        p.drawLine(a, b);
    }
}

} // namespace

QPen ReportPen(const QPainter& p, const QColor& color, int width, Qt::PenStyle style)
{
    const double scale = std::min(std::abs(p.transform().m11()), std::abs(p.transform().m22()));
    // Width 0 is Qt's cosmetic pen: one device pixel.
    return QPen(color, width * scale < 1 ? 0 : width, style, Qt::SquareCap);
}

QRect ReportPictureRect(const TReportCell& c)
{
    const TRect& r = c.FCellRect;
    const int w = c.FPicture.width(), h = c.FPicture.height();
    const int left = r.Left + int(std::nearbyint((r.Right - r.Left - w) / 2.0 + 0.5));
    const int top = std::min(r.Top + int(std::nearbyint((r.Bottom - r.Top - h) / 2.0)), r.Top + 3);
    const int right = std::min(left + w, r.Right);
    const int bottom = std::min(top + h, r.Bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void PaintReportPicture(QPainter& p, const TReportCell& c, const QRect& target)
{
    if (!c.FHasPicture || c.FPicture.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    p.drawImage(target, c.FPicture);
}

void PaintReportCell(QPainter& p, const TReportCell& c, bool printing)
{
    if (c.IsMerged())
        return;
    const TRect& r = c.FCellRect;
    p.save();
    if (c.FBackColor != qz::clWhite) // from below the top edge to the right edge inclusive
        p.fillRect(QRect(r.Left, r.Top + 1, r.Width() + 1, r.Height() - 1), qz::toQColor(c.FBackColor));

    // In the design look the first cell of a line and the cells of line 0
    // draw the guides their neighbours do not.
    const bool firstOfLine = c.FLine && c.FLine->CellCount() > 0 && c.FLine->Cell(0) == &c;
    const bool lineZero = c.FLine && c.FLine->FIndex == 0;
    border(p, c.FLeftLine, c.FLeftLineWidth, !printing && firstOfLine, {double(r.Left), double(r.Top)},
           {double(r.Left), double(r.Bottom)});
    border(p, c.FTopLine, c.FTopLineWidth, !printing && lineZero, {double(r.Left), double(r.Top)},
           {double(r.Right), double(r.Top)});
    border(p, c.FRightLine, c.FRightLineWidth, !printing, {double(r.Right), double(r.Top)},
           {double(r.Right), double(r.Bottom)});
    border(p, c.FBottomLine, c.FBottomLineWidth, !printing, {double(r.Left), double(r.Bottom)},
           {double(r.Right), double(r.Bottom)});

    const int mx = RoundHalfUp((r.Left + r.Right) / 2.0), my = RoundHalfUp((r.Top + r.Bottom) / 2.0);
    const QPointF tl(r.Left + 1, r.Top + 1), tr(r.Right - 1, r.Top + 1), bl(r.Left + 1, r.Bottom - 1),
        br(r.Right - 1, r.Bottom - 1);
    const std::pair<uint32_t, std::pair<QPointF, QPointF>> diagonals[] = {
        {kDiagonalToLowerRight, {tl, br}},
        {kDiagonalToRightMiddle, {tl, QPointF(r.Right - 1, my)}},
        {kDiagonalToBottomMiddleFromLeft, {tl, QPointF(mx, r.Bottom - 1)}},
        {kDiagonalToLowerLeft, {tr, bl}},
        {kDiagonalToLeftMiddle, {tr, QPointF(r.Left + 1, my)}},
        {kDiagonalToBottomMiddleFromRight, {tr, QPointF(mx, r.Bottom - 1)}}};
    for (const auto& [bit, line] : diagonals)
        edge(p, (c.FDiagonals & bit) != 0, 1, line.first, line.second);

    if (!c.FText.isEmpty()) {
        p.setFont(ReportFont(c.FLogFont, ReportFontFamilies()));
        p.setPen(qz::toQColor(c.FTextColor));
        Qt::Alignment align = c.FHorzAlign == 1 ? Qt::AlignHCenter : c.FHorzAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
        align |= Qt::AlignTop; // the text rectangle is already placed vertically
        const TRect& t = c.FTextRect;
        QString text = c.FText;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Wrapped as the height was measured: in the cell's width less its insets
        // (the text rectangle is a unit narrower), a word wider than that broken.
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QRectF box(r.Left + c.FTextInset, t.Top, std::max(r.Width() - 2 * c.FTextInset, 1), std::max(t.Height(), 1));
        p.drawText(box, text, option);
    }
    p.restore();
}
