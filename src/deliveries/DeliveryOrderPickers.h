#pragma once
// How the delivery entry window asks for an order and for one order line:
// one seam over the order picker and the order-line picker of the sales
// orders. The window builds the request and reads the answer as plain
// values; what shows the picker is set here, once.
#include "OrderLineCopy.h"
#include "TQZQuery.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TQZQuery;

namespace qz {
class DataSet;
}

namespace qz::deliveries {

// Which approved orders are offered: all, those of one client, or one
// order (only when approved).
struct OrderPickRequest {
    enum class Offer { AllApproved, OfClient, OneOrder };
    Offer offer = Offer::AllApproved;
    QString id; // CLIENT_RECORD_ID or ORDER_RECORD_ID
    QPointer<DataSet> clientRegions;
    QPointer<TQZQuery> clientFields, productFields;
};

struct OrderLinePickRequest {
    QString orderRecordId; // every line of the bill's order is listed
    QString clientName;    // the bill's client, shown after the client-name caption
    QPointer<TQZQuery> orderLineFields;
};

// The chosen order line and its two outstanding quantities.
struct PickedOrderLine {
    OrderLine line;
    double outstanding = 0, outstandingSecond = 0;
};

using OrderPicker = std::function<std::optional<PickedOrder>(QWidget* parent, const OrderPickRequest&)>;
using OrderLinePicker = std::function<std::optional<PickedOrderLine>(QWidget* parent, const OrderLinePickRequest&)>;

// The pickers the window uses unless a caller (a test) sets its own: the
// sales orders' order picker and order-line picker.
OrderPicker& salesOrderPicker();
OrderLinePicker& salesOrderLinePicker();

} // namespace qz::deliveries
