#pragma once
// A bill header's five totals from SQL sums over its stored lines, the one
// rule of orders and of delivery and return bills: money, discount and tax as
// summed, after discount = money − discount and with tax = tax + that, both
// in the bill kind's money decimals and mode. Written inside the transaction
// that saved or deleted a line, so the header never disagrees with its lines.
#include "OrderAmounts.h"

#include <QString>

class TQZQuery;

namespace qz {
class Database;
}

namespace qz::bills {

// Where a bill kind keeps its lines' and its header's money.
struct TotalsShape {
    QString lineTable, key;                            // the lines of a header: lineTable.key = the header's key
    QString lineMoney, lineDiscount, lineTax;          // the line columns summed
    QString money, discount, afterDiscount, tax, withTax; // the header columns written
};

orders::OrderTotals sumBillLines(Database& db, const TotalsShape& shape, const QString& headerKey, int moneyDecimals,
                                 const QString& moneyMode);

// The totals of the header `headers` stands on, written through that data set
// only when one differs (desks changing lines of one bill take turns here).
// True when the header was written; a failed write raises, and the caller's
// transaction takes the line back with it.
bool updateBillTotals(TQZQuery& headers, const TotalsShape& shape, int moneyDecimals, const QString& moneyMode);

} // namespace qz::bills
