#pragma once
// Drawing of one report cell in preview and print look on a painter whose
// coordinates are page units: background, borders, diagonals, picture, text.
class QPainter;
class TReportCell;

// Draws the cell (a block's top cell covers its block). A cell merged into a
// block draws nothing: its top cell does.
void PaintReportCell(QPainter& painter, const TReportCell& cell);
