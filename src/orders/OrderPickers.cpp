// The openers of the order and order-line pickers.
#include "OrderPickers.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TSelectClientOrderEndproductForm.h"
#include "TSelectClientOrderShowForm.h"

#include <QLabel>

#include <memory>

namespace qz::orders {

// Runs a picker window modally and turns its outcome into a plain result. Both functions go the
// same way: create the window, hand it the request's queries and ids, show it, and read the choice
// while the window still exists, since it is destroyed on return.
std::optional<PickedOrder> PickOrder(QWidget* owner, const OrderPickRequest& request)
{
    std::unique_ptr<TSelectClientOrderShowForm> picker(TQZForm::Create<TSelectClientOrderShowForm>(owner));
    if (request.hideTitle) {
        picker->Panel3->setFixedWidth(0);
        picker->Panel3->setVisible(false);
    }
    picker->ClientRegionQuery = request.clientRegionQuery;
    picker->ClientFieldQuery = request.clientFieldQuery;
    picker->ProductFieldQuery = request.productFieldQuery;
    picker->Choice = request.choice;
    ForceFocus(picker.get());
    // Closing with OK is not enough: with a closed or empty query there is no row to read, so
    // Picked is not called.
    if (ui::execModal(*picker) != TQZForm::mrOk || !picker->Query->active() || picker->Query->isEmpty())
        return std::nullopt;
    return picker->Picked();
}

std::optional<PickedOrderLine> PickOrderLine(QWidget* owner, const OrderLinePickRequest& request)
{
    std::unique_ptr<TSelectClientOrderEndproductForm> picker(TQZForm::Create<TSelectClientOrderEndproductForm>(owner));
    picker->OrderLineFieldQuery = request.orderLineFieldQuery;
    picker->OrderRecordId = request.orderRecordId;
    // Without a defined caption the label shows the client's name alone.
    picker->QZ3DLabel1->setText(gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + request.clientName);
    ForceFocus(picker.get());
    if (ui::execModal(*picker) != TQZForm::mrOk || !picker->Query->active() || picker->Query->isEmpty())
        return std::nullopt;
    return picker->Picked();
}

} // namespace qz::orders
