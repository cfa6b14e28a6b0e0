#pragma once
// The one deletion of a delivery or return bill, run by every bill data set
// through the bill rules' before-delete handler, inside the delete's
// transaction: only a bill stored as "未审核" goes, with its lines and its
// document rows; the document files go once the deletion has committed.
// The delivery windows delete a bill with TQZQuery::DeleteRecord on a query
// that carries BillRules, and nothing else.
#include "QZBulkDelete.h"
#include <QString>

namespace qz {
class Database;
}

namespace qz::deliveries {

// Inside the caller's transaction, before the bill row goes and once the
// data set has found its stored status still "未审核" (the row locked): the
// bill's document rows, the document rows whose bill is gone, and the
// bill's lines are deleted, and the files of
// those documents are removed after a commit that took the bill. A failed
// step is told with its message ("该单据的电子文档记录删除过程发生错误",
// "该单据的产品明细删除过程发生错误") and ends the delete (Abort); the rollback
// keeps every row and file.
void DeleteBillDependents(Database& db, const QString& billRecordId);

// The bills' part of the bulk deletion: the bills whose order is gone (every
// bill for all data) with their documents, then the lines whose bill is gone.
std::vector<BulkDeleteStep> BillDataDeletion(const DataDeletionScope& scope);

} // namespace qz::deliveries
