#include "DeliveryOrderPickers.h"

namespace qz::deliveries {

OrderPicker& orderPickerNotYetConnected()
{
    static OrderPicker picker = [](QWidget*, const OrderPickRequest&) { return std::optional<PickedOrder>(); };
    return picker;
}

OrderLinePicker& orderLinePickerNotYetConnected()
{
    static OrderLinePicker picker = [](QWidget*, const OrderLinePickRequest&) { return std::optional<PickedOrderLine>(); };
    return picker;
}

} // namespace qz::deliveries
