#pragma once
// Openers of the two read-only order views, for any window whose rows name an
// order or are orders: the view steps through the caller's rows, changes
// nothing and returns nothing; the caller's data set stays on the row shown
// last. Also connects the order picker's "订单明细".
#include "QZRights.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;
class TQZChild;
class TQZQuery;

namespace qz {
class DataSet;
} // namespace qz

namespace qz::orders {

// What a caller hands a view besides its rows.
struct OrderViewOptions {
    TRightFlags rights;                   // kept; a view writes nothing whatever they allow
    QPointer<DataSet> regionQuery;        // the caller's client regions
    QPointer<TQZQuery> productFieldQuery; // the caller's product definitions, for the product card (may be closed)
    int priceDecimals = 0;                // the caller's unit-price setting (none: whole units, plain rounding)
    QString priceMode;
    bool hideClientButton = false;        // the client name's pick button stays hidden
};

// The view of the order that the current row of `rows` names by its
// ORDER_RECORD_ID (a receipt, a delivery bill, an order-line statistics
// row), read with its client by the view. Nothing while `rows` has no row.
// `button` (may be null) stays disabled while the view is open.
void ShowOrderOfRow(QWidget* owner, QAbstractButton* button, TQZQuery& rows, const OrderViewOptions& options = {});

// The view whose header is the current row of `orders` itself (rows of
// QZ_ORDER_MASTER_TABLE with their client columns); `headerDefinitions` and
// `lineDefinitions` are the caller's queries on SYS_ORDER_MASTER_FIELD_TABLE
// and SYS_ORDER_DETAIL_FIELD_TABLE by FIELD_ORDER (null: the view reads
// those tables itself; it never seeds them).
void ShowOrderRow(QWidget* owner, QAbstractButton* button, TQZQuery& orders, TQZQuery* headerDefinitions,
                  TQZQuery* lineDefinitions, const OrderViewOptions& options = {});

// "相关产品销售订单" of a list whose rows name an order (deliveries, receipts):
// nothing without a row; without the browse right of "产品销售订单管理" the
// user is told so; else the product definitions are seeded and opened where
// closed, and `show` runs with the order program's rights, `button` (may be
// null) off meanwhile.
void OpenOrderOfRow(QAbstractButton* button, const TQZChild& child, const TQZQuery* rows, TQZQuery* productFields,
                    const std::function<void(const TRightFlags& orderRights)>& show);

// The order picker's "订单明细" opens ShowOrderRow (ShowOrderView).
void ConnectOrderViews();

} // namespace qz::orders
