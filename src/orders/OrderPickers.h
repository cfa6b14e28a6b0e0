#pragma once
// The two pickers a delivery or return bill is made from: an approved order
// (TSelectClientOrderShowForm) and one line of the bill's order with what
// remains to deliver of it (TSelectClientOrderEndproductForm). The opener
// names what is offered; the pickers build their statements with bound
// values and hand back plain results, so callers read no picker's query.
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class TQZQuery;

namespace qz {
class DataSet;
}

namespace qz::orders {

// Which approved orders the order picker offers. Only orders whose STATUS is
// "已审核" are ever listed, whatever the choice or a later find.
struct OrderChoice {
    enum class Kind {
        AllApproved, // every approved order
        OfClient,    // the approved orders of one client (id = CLIENT_RECORD_ID)
        OneOrder,    // one order, when it is approved (id = ORDER_RECORD_ID)
    };
    Kind kind = Kind::AllApproved;
    QString id;

    static OrderChoice allApproved() { return {}; }
    static OrderChoice ofClient(const QString& clientRecordId) { return {Kind::OfClient, clientRecordId}; }
    static OrderChoice oneOrder(const QString& orderRecordId) { return {Kind::OneOrder, orderRecordId}; }
};

// What the opener of the order picker hands over. The queries are optional:
// the picker reads the definition tables itself where one is missing.
struct OrderPickRequest {
    OrderChoice choice;
    QPointer<DataSet> clientRegionQuery; // QZ_CLIENT_REGION_TABLE, handed to the order view
    QPointer<TQZQuery> clientFieldQuery; // SYS_CLIENT_FIELD_TABLE: client captions
    QPointer<TQZQuery> productFieldQuery; // SYS_ENDPRODUCT_FIELD_TABLE, handed to the order view
    bool hideTitle = true; // the delivery entry hides the picker's title band
};

// The chosen order: the columns the bill header takes from it.
struct PickedOrder {
    QString orderId;            // ORDER_ID
    QString orderRecordId;      // ORDER_RECORD_ID
    QString clientRecordId;     // CLIENT_RECORD_ID
    QString clientId;           // CLIENT_ID
    QString clientName;         // CLIENT_NAME
    QString clientRelationName; // CLIENT_RELATION_NAME
    QString clientPhone;        // CLIENT_PHONE
    QString clientAdd;          // CLIENT_ADD
    QString clientRegionId;     // CLIENT_REGION_ID (the order's)
};

// Shows the order picker modally; the chosen order, or nothing when the
// user closed it without choosing.
std::optional<PickedOrder> PickOrder(QWidget* owner, const OrderPickRequest& request);

// What the opener of the order-line picker hands over.
struct OrderLinePickRequest {
    QString orderRecordId; // the bill's ORDER_RECORD_ID: every line of that order is listed
    QString clientName;    // the bill's CLIENT_NAME, shown after the client-name caption
    QPointer<TQZQuery> orderLineFieldQuery; // SYS_ORDER_DETAIL_FIELD_TABLE; read by the picker when missing
};

// The chosen order line with what remains of it (ordered − delivered; an
// empty quantity counts as 0). A line whose main remainder is 0 cannot be
// chosen; an over-delivered one comes with a negative `remainingNumber`, and
// `remainingNumberNew` may be 0 or less.
struct PickedOrderLine {
    QString detailRecordId;  // DETAIL_RECORD_ID
    QString productTypeId;   // ENDPRODUCT_TYPE_ID
    QString productId;       // ENDPRODUCT_ID
    QString productName;     // ENDPRODUCT_NAME
    QString productStandard; // ENDPRODUCT_STANDARD
    QString productUnit;     // ENDPRODUCT_UNIT
    QString costPrice;       // DETAIL_ORDER_COST_PRICE, as stored (text of the number)
    QString price;           // DETAIL_ORDER_PRICE, as stored
    QString realPrice;       // DETAIL_REAL_ORDER_PRICE, as stored
    QString shouldMoney;     // DETAIL_ORDER_SHOULD_MONEY, as stored
    QString taxRate;         // DETAIL_ORDER_TAX_RATE, as stored
    QString orderedNumber;   // DETAIL_ORDER_NUMBER, as stored
    double remainingNumber = 0;    // DETAIL_ORDER_NUMBER − DETAIL_OUT_NUMBER
    double remainingNumberNew = 0; // DETAIL_ORDER_NUMBER_NEW − DETAIL_OUT_NUMBER_NEW
};

// Shows the order-line picker modally; the chosen line, or nothing.
std::optional<PickedOrderLine> PickOrderLine(QWidget* owner, const OrderLinePickRequest& request);

} // namespace qz::orders
