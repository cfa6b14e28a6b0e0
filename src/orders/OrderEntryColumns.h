#pragma once
// What the order entry window builds from the order line definitions: the
// line grid's columns with their footers, the line print fields, the sort
// choices, the captions other windows read; and the colour of the line grid
// by the order's status.
#include "QZComponent.h"
#include "QZFieldDefinitions.h"
#include "QZFieldReader.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class TQZNDBGrid;

namespace qz::orders {

struct OrderLineColumns {
    TFieldsDataArray fields;  // the grid's columns: the rows, the real price when no row names it, four audit columns
    TPrintFieldsArray prints; // the rows (alias "D", detail), the real price when no row names it
    QStringList sortCaptions, sortFields;
    QStringList fieldOrder;   // the grid's column order: the rows' columns, then the audit ones
    QHash<QString, QString> productCaptions;   // ENDPRODUCT_ID, _NAME, _STANDARD
    QHash<QString, QString> lineTextCaptions;  // ORDER_TEXT_FIELD1, 2
};

// The line definitions read for a bill's line grid (alias "A") and print
// (alias "D", detail): "合计" under the line number, the line count under
// the product number, "@Sum" under the other numbers.
fielddefs::FieldDescriptors readEntryLineColumns(const fielddefs::FieldDefinitions& lineRows);

// The four audit columns behind a bill's line columns (alias "A"; no print entries).
std::vector<TFieldsData> entryAuditColumns();

// Line columns in slot order: sums under the numbers, "合计" under the line
// number and the line count under the product number.
OrderLineColumns buildOrderLineColumns(const fielddefs::FieldDefinitions& lineRows);

// The lines of one order (:ORDER), in line order.
const QString& orderLinesSelect();
// The line grid's stored layout: one per user, shared by the entry window
// and the read-only views, the column order kept too.
void keyOrderLineGrid(TQZNDBGrid& grid, const QString& databaseName);

// Publishes the captions into gProductCaptions and gOrderLineCaptions
// (replaced, never cleared: they outlive the window).
void publishOrderLineCaptions(const OrderLineColumns& columns);

// The tint of an order's lines: "未审核" and "已审核" always, "已发货" only
// while something is outstanding; none otherwise.
std::optional<TColor> orderStatusColour(const QString& status, const QString& outstanding);
// Every line of `grid` in the tint of the order `header` stands on (none, or
// an empty one: the grid's colours); a selected line keeps its background and
// takes the tint as its text colour. A column the header lacks reads as empty.
void tintOrderLines(TQZNDBGrid& grid, std::function<const DataSet*()> header);

} // namespace qz::orders
