#pragma once
// The one posting of an order's status change: approving an order ("未审核"
// to "已审核" or "已发货") raises its client's outstanding money by the order's
// total with tax, setting it back lowers it again, and "已审核" ↔ "已发货"
// moves nothing. The order list, the orders of one client, the order entry
// window and the statistics all change statuses here; the windows' "审核"
// asks through OrderStatusDialog.h.
#include "OrderSettings.h"

#include <QString>
#include <QVariant>

class TQZQuery;

namespace qz {
class Database;
class DataSet;
class UpdateSql;
} // namespace qz

namespace qz::orders {

inline const QString kVerified = QStringLiteral("已审核");
inline const QString kShipped = QStringLiteral("已发货");

// How a status change moves the client's outstanding money.
enum class OweMove { None, Add, Subtract };
OweMove oweMoveOf(const QString& from, const QString& to);

// Changes the status of the order on which `orders` stands (in browse
// state) to `status`, in one transaction: the stored status is read again
// with the row locked, and a status another desk has written meanwhile is
// refused; an order that delivery bills or receipts name is not set back to
// "未审核"; the
// client's CLIENT_OWE_MONEY moves by ± the stored BILL_OTAX_SHOULD_MONEY
// (SET X = ROUND(X + :delta, money decimals)), refused unless exactly one
// client row moves; STATUS, VERIFY_NAME and VERIFY_DATE are written through
// `statusWriter` (the order's status statement), the query's writer being
// the one it had again afterwards. `clients`, when given, is an open client
// data set whose row of the order's client then shows the stored balance.
// Needs the verify right of the order's window (TQZQuery::Rights). True when
// the status was written; false when nothing changed, refusals told to the
// user once the transaction has ended; database errors raise after the
// rollback, which leaves every data set as it was.
bool PostOrderStatus(TQZQuery& orders, const QString& status, const OrderSettings& settings, UpdateSql* statusWriter,
                     DataSet* clients = nullptr);

// Inside a transaction: the order's stored STATUS, its row held until the
// transaction ends (the row the postings and the order's delete hold), for
// what depends on the order staying as it is: a copy into a bill, a
// receipt's save. Null when the order is gone.
QVariant LockedOrderStatus(Database& db, const QString& orderRecordId);

} // namespace qz::orders
