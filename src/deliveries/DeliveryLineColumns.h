#pragma once
// What the delivery entry window builds from the delivery line definitions:
// the line grid's columns with their footers, the line print fields and the
// captions other windows read; and the line grid's colours by the bill.
#include "QZComponent.h"
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QHash>

#include <functional>
#include <map>

class TQZNDBGrid;

// Captions of the delivery line's own texts (SELL_TEXT_FIELD1, 2), which
// their pick lists show; set by the delivery entry window.
extern QHash<QString, QString> gBillLineCaptions;

namespace qz {
class DataSet;
}

namespace qz::deliveries {

struct DeliveryLineColumns {
    TFieldsDataArray fields;  // the rows in slot order, then four audit columns
    TPrintFieldsArray prints; // the rows (alias "D", detail); "实售单价" right after the unit price
    QStringList fieldOrder;   // the line query's fields in the grid's order
    std::map<QString, QString> productCaptions;  // ENDPRODUCT_ID, _NAME, _STANDARD
    std::map<QString, QString> lineTextCaptions; // SELL_TEXT_FIELD1, 2
};

// "@Sum" under the numbers but the unit price, "合计" under the line number
// and the line count under the product number; the discount rate is not searched.
DeliveryLineColumns buildDeliveryLineColumns(const fielddefs::FieldDefinitions& lineRows);
// Into gProductCaptions and gBillLineCaptions (replaced, never cleared).
void publishDeliveryLineCaptions(const DeliveryLineColumns& columns);

// How a cell of the line grid looks for the bill's status and type.
struct LineCellLook {
    std::optional<TColor> background, text;
    TColor footerText = 0x000000;
};
// `selected`: the cell shows the highlight.
LineCellLook lineCellLook(const QString& status, const QString& billType, bool selected);

// Every cell of `grid` and its footer in the look of the bill whose current
// row `bill` gives (STATUS, BILL_TYPE); an empty or missing bill keeps the
// grid's own colours.
void colourLineGrid(TQZNDBGrid& grid, std::function<DataSet*()> bill);
// The footer text alone, red under a return's lines (after the lines reload).
void colourLineFooter(TQZNDBGrid& grid, DataSet* bill);

} // namespace qz::deliveries
