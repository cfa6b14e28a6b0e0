#pragma once
// Drawing of one report cell on a painter whose coordinates are page units:
// background, borders (or grey guides in the design look), diagonals, text,
// and the cell's picture placed by the caller.
#include <QPen>
#include <QRect>

class QPainter;
class TReportCell;

// A pen of a width in page units that never draws thinner than one device
// pixel, however small the zoom (a line is a line at every zoom, as on paper).
QPen ReportPen(const QPainter& painter, const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine);

// Where the cell's picture is drawn: centred across the cell, centred down it
// but at most 3 units below its top, cut back to the cell's right and bottom.
QRect ReportPictureRect(const TReportCell& cell);

// The picture stretched into a rectangle of the painter's coordinates; an
// empty picture draws nothing. Drawn before the cell, whose fill covers it.
void PaintReportPicture(QPainter& painter, const TReportCell& cell, const QRect& target);

// Draws the cell (a block's top cell covers its block). A cell merged into a
// block draws nothing: its top cell does. printing off is the design look:
// borders that are off show as light grey guides where no neighbour draws one.
void PaintReportCell(QPainter& painter, const TReportCell& cell, bool printing = true);
