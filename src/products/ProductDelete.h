#pragma once
// What goes with a deleted product, shared by every window that deletes one.
#include "QZBulkDelete.h"
#include <QString>

class QWidget;

namespace qz::products {

// Run inside the product delete's transaction: the product's note and
// attachment rows go with it or the delete is aborted with the step's message
// (shown on `owner` once the transaction ends); the files follow the commit.
void DeleteProductDependents(QWidget* owner, const QString& recordId);

// The picker's refusal to delete a product still in stock: the message while
// the stock column is defined and `stockText` is not zero, else empty.
QString StockDeleteRefusal(const QString& stockText);

// The products' part of the deletion of all business data: every product
// with its documents and pictures (nothing for the old years).
std::vector<BulkDeleteStep> ProductDataDeletion(const DataDeletionScope& scope);

} // namespace qz::products
