#pragma once
// Drawing of one report cell in preview and print look on a painter whose
// coordinates are page units: background, borders, diagonals, picture, text.
#include <QRect>

class QPainter;
class TReportCell;

// Where the cell's picture is drawn: centred across the cell, centred down it
// but at most 3 units below its top, cut back to the cell's right and bottom.
QRect ReportPictureRect(const TReportCell& cell);

// Draws the cell (a block's top cell covers its block). A cell merged into a
// block draws nothing: its top cell does.
void PaintReportCell(QPainter& painter, const TReportCell& cell);
