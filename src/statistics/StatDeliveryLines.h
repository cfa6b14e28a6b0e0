#pragma once
// The delivery-line rules of the statistics windows: one row per bill line
// with its bill and client, columns in header-then-line definition order,
// the signed copies (NDETAIL_*), the real unit price, cost and profit with
// the currency right (rows are tinted by the bill lists' colourBillRows). The line queries
// by type and by region and the lines behind a summary row are configured
// from these.
#include "QZFieldDefinitions.h"
#include "StatColumns.h"

namespace qz {
class DataSet;
}

namespace qz::stats {

struct DeliveryLineOptions {
    bool financial = false; // gFinancialFormat
    bool currency = false;  // cost and profit columns
    // The region tree's window: no region entry, the type entry shown and
    // found through the type picker, and no extra footer behind the lines.
    bool byRegion = false;
    // The query windows: found by every column, by client kind and bill
    // employee, sorted by client too. The lines behind a summary row find
    // nothing and count the lines under the bill type.
    bool findEntries = true;
};

// Columns, print fields and sort choices; `header`, `lines` and `clients` in
// FIELD_ORDER order.
StatColumns deliveryLineColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                const fielddefs::FieldDefinitions& clients, const DeliveryLineOptions& options);

// The field order of the list: status and bill type, the header-defined
// fields, the line-defined ones (cost and profit behind the amount with tax),
// then the rest.
QStringList deliveryLineFieldOrder(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines);

// "SELECT ... FROM lines A, bills B, clients C WHERE <join>": every line
// column, the bill and client columns, the looked-up type and region names
// and the worked-out columns; a bill whose client is missing is not listed.
QString deliveryLineSelect();

// The stored column behind a line field: NDETAIL_X its stored X (the
// discount and tax-inclusive amounts under their own names), else the field.
QString storedLineColumn(const QString& field);

// Fills the worked-out columns of `lines` as they are read: the signed
// copies, the real unit price (price decimals) and cost and profit (bill
// decimals and mode).
struct LineDecimals {
    int money = 2;
    QString moneyMode;
    int price = 2;
    QString priceMode;
};
void attachLineFigures(DataSet& lines, const LineDecimals& decimals);

// Cost = quantity × cost price, profit = amount with tax − cost, each rounded
// by the bill decimals and mode.
struct LineCost {
    QString cost, gain;
};
LineCost lineCost(double number, double costPrice, double taxShouldMoney, int decimals, const QString& mode);

} // namespace qz::stats
