/*
 * Answers the delivery window's requests for an order or an order line by calling the sales
 * orders' pickers and translating in both directions. A request is turned into the orders module's
 * own type, and the choice comes back copied field by field into the delivery types; an empty
 * answer passes through as an empty optional. Each accessor returns a reference to one
 * function-local static, so assigning through it replaces the picker for all later callers.
 */
#include "DeliveryOrderPickers.h"

#include "OrderPickers.h"
#include "QZMoney.h"

namespace qz::deliveries {

namespace {

// `id` is read as a client or as an order record id depending on the offer, and is ignored for
// AllApproved. The final return also takes any value outside the enumerators.
qz::orders::OrderChoice choiceOf(const OrderPickRequest& request)
{
    switch (request.offer) {
    case OrderPickRequest::Offer::OfClient:
        return qz::orders::OrderChoice::ofClient(request.id);
    case OrderPickRequest::Offer::OneOrder:
        return qz::orders::OrderChoice::oneOrder(request.id);
    case OrderPickRequest::Offer::AllApproved:
        break;
    }
    return qz::orders::OrderChoice::allApproved();
}

} // namespace

OrderPicker& salesOrderPicker()
{
    // Initialised on the first call only; later calls return the same object, including a picker
    // assigned in the meantime.
    static OrderPicker picker = [](QWidget* parent, const OrderPickRequest& request) -> std::optional<PickedOrder> {
        qz::orders::OrderPickRequest asked;
        asked.choice = choiceOf(request);
        asked.clientRegionQuery = request.clientRegions;
        asked.clientFieldQuery = request.clientFields;
        asked.productFieldQuery = request.productFields;
        const std::optional<qz::orders::PickedOrder> o = qz::orders::PickOrder(parent, asked);
        if (!o)
            return std::nullopt;
        PickedOrder picked;
        picked.orderId = o->orderId;
        picked.orderRecordId = o->orderRecordId;
        picked.clientRecordId = o->clientRecordId;
        picked.clientId = o->clientId;
        picked.clientName = o->clientName;
        picked.relationName = o->clientRelationName;
        picked.phone = o->clientPhone;
        picked.address = o->clientAdd;
        picked.regionId = o->clientRegionId;
        return picked;
    };
    return picker;
}

OrderLinePicker& salesOrderLinePicker()
{
    static OrderLinePicker picker = [](QWidget* parent, const OrderLinePickRequest& request) -> std::optional<PickedOrderLine> {
        const std::optional<qz::orders::PickedOrderLine> o =
            qz::orders::PickOrderLine(parent, {request.orderRecordId, request.clientName, request.orderLineFields});
        if (!o)
            return std::nullopt;
        PickedOrderLine picked;
        bool whole = false;
        // An id that reads as a whole number is kept as a number, so "1024" becomes 1024, while
        // "A7" or empty text stays text. fillFromOrderLine writes this variant unchanged into
        // DETAIL_RECORD_ID.
        const qlonglong number = o->detailRecordId.toLongLong(&whole);
        picked.line.recordId = whole ? QVariant(number) : QVariant(o->detailRecordId);
        picked.line.typeId = o->productTypeId;
        picked.line.productId = o->productId;
        picked.line.name = o->productName;
        picked.line.standard = o->productStandard;
        picked.line.unit = o->productUnit;
        picked.line.costPrice = o->costPrice;
        picked.line.price = o->price;
        picked.line.realPrice = o->realPrice;
        picked.line.should = o->shouldMoney;
        picked.line.taxRate = o->taxRate;
        // Of the line's quantities only `ordered` is filled here; what is still open travels
        // beside the line in the two outstanding fields.
        picked.line.ordered = MoneyToFloat(o->orderedNumber);
        picked.outstanding = o->remainingNumber;
        picked.outstandingSecond = o->remainingNumberNew;
        return picked;
    };
    return picker;
}

} // namespace qz::deliveries
