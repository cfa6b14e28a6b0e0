#pragma once
// The one deletion of an order, run by every order window through the order
// rules' before-delete handler, inside the delete's transaction: refused
// while receipts or a delivery or return bill name the order; otherwise its
// lines, document rows and salesperson rows go with the header, and the
// document files once the deletion has committed.
#include "QZBulkDelete.h"
#include <QString>

namespace qz {
class Database;
}

namespace qz::orders {

// Whether receipts name the order, whatever their status.
bool OrderHasReceipts(Database& db, const QString& orderRecordId);

// Whether a delivery or return bill names the order.
bool OrderHasDeliveries(Database& db, const QString& orderRecordId);

// Inside the caller's transaction, before the header row goes and once the
// data set has found the order's stored status still "未审核" (its row locked,
// so no approval, receipt or bill names it meanwhile): the refusals (told
// once the transaction has ended, then Abort), then the order's dependent rows; the document files are removed after a commit that took
// the order. Database errors raise, and the rollback keeps every row and file.
void DeleteOrderDependents(Database& db, const QString& orderRecordId);

// The orders' part of the bulk deletion: the orders up to the scope's year
// (every order for all data) with their documents, then the order lines and
// salesperson rows whose order is gone, those orphaned earlier included.
std::vector<BulkDeleteStep> OrderDataDeletion(const DataDeletionScope& scope);

} // namespace qz::orders
