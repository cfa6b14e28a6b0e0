#pragma once
// An order header's money in its data set: the five totals brought up to date
// from the order's stored lines after every line save and delete, and the
// outstanding amount every order data set stores, the receipts included.
#include "OrderAmounts.h"
#include "OrderSettings.h"

class TQZQuery;

namespace qz {
class DataSet;
} // namespace qz

namespace qz::bills {
class RunningTotals;
struct TotalsShape;
} // namespace qz::bills

namespace qz::orders {

// Where an order keeps its lines' and its header's money.
const bills::TotalsShape& orderTotalsShape();

// Inside the transaction that saved or deleted a line of the order on which
// `orders` stands: its totals from the stored lines, written through the
// order's data set only when one differs (desks changing lines of one order
// take turns here). True when the header was written; a failed write aborts,
// and the caller's transaction takes the line back with it. With `running`
// and the line saved, a line save moves the sums by what it changed
// (bills::updateBillTotals).
bool updateOrderTotals(TQZQuery& orders, const OrderSettings& settings, bills::RunningTotals* running = nullptr,
                       const DataSet* savedLine = nullptr);

// The outstanding amount of the order row (orderOutstanding of its total
// with tax and its paid money): what the header editor shows and the
// receipts store.
QString outstandingOf(const DataSet& order, const OrderSettings& settings);
// Before any post of an order row: an empty total with tax or paid money
// becomes 0, and the outstanding amount follows them.
void prepareOrderHeaderForPost(DataSet& order, const OrderSettings& settings);

} // namespace qz::orders
