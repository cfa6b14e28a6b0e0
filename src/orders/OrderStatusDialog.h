#pragma once
// "审核" of an order window: the status dialog, whose choice the order's
// status posting writes.
#include "OrderSettings.h"

class QWidget;
class TQZQuery;
struct TRightFlags;

namespace qz {
class DataSet;
class UpdateSql;
} // namespace qz

namespace qz::orders {

// With the verify right, the status dialog over the order on which `orders`
// stands (not while it is edited), and a status other than the current one
// posted by PostOrderStatus.
bool AskOrderStatus(QWidget* owner, TQZQuery& orders, const TRightFlags& rights, const OrderSettings& settings,
                    UpdateSql* statusWriter, DataSet* clients = nullptr);

} // namespace qz::orders
