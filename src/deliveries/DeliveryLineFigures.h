#pragma once
// The figures a delivery line shows beside its stored columns, as plain
// functions over numbers and texts: the signed values (a return is stored
// negated and shown positive), the real unit price and the discount rate.
// The bill views and the statistics read them from here.
#include "QZDataSet.h"

#include <QVariant>

#include <functional>

namespace qz::deliveries {

// A stored value as shown: unchanged on a delivery (empty stays empty), its
// negation read as money text on a return (empty counts as 0; never "-0").
QVariant signedValue(const QVariant& stored, FieldKind kind, bool isReturnBill);

// Amount ÷ quantity rounded by the price decimals and mode; the list price
// when the amount is 0; empty at quantity 0. Stored (signed) values, so a
// return's price comes out positive.
QVariant realUnitPrice(double quantity, double shouldMoney, const QVariant& listPrice, int decimals, const QString& mode);

// The real price in percent of the list price (2 decimals, rounded half up);
// empty when the two are equal or the list price is 0.
QVariant discountRate(const QVariant& realPrice, double listPrice);

struct LineFigureSettings {
    int priceDecimals = 2;
    QString priceMode;
    // Whether the line's bill is a return, asked as each row is read.
    std::function<bool()> isReturnBill;
};
// After `lines` opened: the NDETAIL_ fields, DETAIL_REAL_SELL_PRICE and
// DETAIL_SELL_KICKBACK_RATE worked out from the stored columns of each row.
// Fields the statement lacks are left alone.
void attachBillLineFigures(DataSet& lines, const LineFigureSettings& settings);

} // namespace qz::deliveries
