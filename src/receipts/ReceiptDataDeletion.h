#pragma once
// The receipts' part of the bulk deletion of business data.
#include "QZBulkDelete.h"

namespace qz::receipts {

// The receipts whose order is gone (every receipt for all data), with their
// documents.
std::vector<BulkDeleteStep> ReceiptDataDeletion(const DataDeletionScope& scope);

} // namespace qz::receipts
