#pragma once
// What the bill lists share on screen: the colours of a bill's row by its
// status and bill type.
#include "QZComponent.h"

#include <QString>

class QColor;
class TQZNDBGrid;
struct TQZCellAttr;

namespace qz {
class DataSet;
}

namespace qz::deliveries {

// The background (when not selected) and text of a bill's cells: an
// unapproved delivery on light green, an unapproved return on light blue, an
// approved return on light violet; a selected unapproved row in light-green
// text, a selected approved one in white.
void colourBillCell(const QString& status, const QString& billType, bool selected, TQZCellAttr& cell);
// Colours every row of `bills` in `grid` so; with `whiteOnCaption` a cell
// on the active-caption colour then takes white text.
void colourBillRows(TQZNDBGrid& grid, DataSet& bills, bool whiteOnCaption = false);

} // namespace qz::deliveries
