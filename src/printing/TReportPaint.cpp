// Drawing of report cells in print look: fill, borders, diagonals, picture and word-wrapped text.
#include "TReportPaint.h"

#include "TReportCell.h"
#include "TReportMeasurer.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

void edge(QPainter& p, bool on, int width, QPointF a, QPointF b)
{
    if (!on || width <= 0)
        return;
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
}

} // namespace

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

void PaintReportCell(QPainter& p, const TReportCell& c)
{
    if (c.IsMerged())
        return;
    const TRect& r = c.FCellRect;
    const QRectF box(r.Left, r.Top, r.Width(), r.Height());
    p.save();
    if (c.FBackColor != qz::clWhite)
        p.fillRect(box, qz::toQColor(c.FBackColor));
    if (c.FHasPicture && !c.FPicture.isNull())
        p.drawImage(ReportPictureRect(c), c.FPicture);

    edge(p, c.FLeftLine, c.FLeftLineWidth, {double(r.Left), double(r.Top)}, {double(r.Left), double(r.Bottom)});
    edge(p, c.FTopLine, c.FTopLineWidth, {double(r.Left), double(r.Top)}, {double(r.Right), double(r.Top)});
    edge(p, c.FRightLine, c.FRightLineWidth, {double(r.Right), double(r.Top)}, {double(r.Right), double(r.Bottom)});
    edge(p, c.FBottomLine, c.FBottomLineWidth, {double(r.Left), double(r.Bottom)},
         {double(r.Right), double(r.Bottom)});
    const QPointF tl(r.Left, r.Top), tr(r.Right, r.Top), bl(r.Left, r.Bottom), br(r.Right, r.Bottom);
    const QPointF rightMiddle(r.Right, (r.Top + r.Bottom) / 2.0), leftMiddle(r.Left, (r.Top + r.Bottom) / 2.0),
        bottomMiddle((r.Left + r.Right) / 2.0, r.Bottom);
    const std::pair<uint32_t, std::pair<QPointF, QPointF>> diagonals[] = {
        {kDiagonalToLowerRight, {tl, br}},          {kDiagonalToRightMiddle, {tl, rightMiddle}},
        {kDiagonalToBottomMiddleFromLeft, {tl, bottomMiddle}}, {kDiagonalToLowerLeft, {tr, bl}},
        {kDiagonalToLeftMiddle, {tr, leftMiddle}},  {kDiagonalToBottomMiddleFromRight, {tr, bottomMiddle}}};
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
        p.drawText(QRectF(t.Left, t.Top, t.Width(), std::max(t.Height(), 1)), int(align) | Qt::TextWordWrap, text);
    }
    p.restore();
}
