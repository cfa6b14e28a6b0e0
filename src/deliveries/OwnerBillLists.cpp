// The openers of the bills of one client and of one order.
#include "OwnerBillLists.h"

#include "ClientSideButtons.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TQZChild.h"
#include "TSelectClientOrderForm.h"
#include "TSelectClientSellForm.h"
#include "TSelectEmployeeForm.h"
#include "TSellOrderEndproductForm.h"

#include <QAbstractButton>
#include <QToolButton>

#include <memory>
#include <optional>

namespace qz::deliveries {

namespace {

// Rights lookup, refusal message and button registration share this one spelling, so a change here
// moves all three together.
const QString kProgram = QStringLiteral("产品销售发货管理");

// The user's rights of the delivery program, or nothing (after telling) without its browse right.
std::optional<TRightFlags> deliveryRights()
{
    // The order openers hand in no rights of this program, so the current user's are read at each
    // opening; the client list passes its own instead.
    const TRightFlags rights = TQZChild::ReadRightsOn(DbName(), QStringLiteral("产品销售管理"), kProgram, gCurrentUserId);
    if (!rights.Browse) {
        ShowPrompt(QStringLiteral("您没有在程序\"%1\"中的权限").arg(kProgram));
        return std::nullopt;
    }
    return rights;
}

// Shows `window` modally with `button` off meanwhile.
void showWith(TSelectClientSellForm& window, QAbstractButton* button)
{
    // The modal window runs its own event loop, in which the button may be destroyed. QPointer
    // then turns null, so it is tested again before switching on; it is null from the start when a
    // request names no button.
    QPointer<QAbstractButton> off(button);
    if (off)
        off->setEnabled(false);
    Finally back([off] {
        if (off)
            off->setEnabled(true);
    });
    ForceFocus(&window);
    ui::execModal(window);
}

} // namespace

// The order set is tested before the rights, so an empty list returns without a message. All
// hand-overs come before showWith, because showing the window builds its columns and loads its
// bills from them.
void ShowOrderDeliveryBills(const OrderBillsRequest& r)
{
    if (!r.orders || !r.orders->active() || r.orders->isEmpty())
        return;
    std::optional<TRightFlags> rights = deliveryRights();
    if (!rights)
        return;
    std::unique_ptr<TSelectClientOrderSellForm> window(TQZForm::Create<TSelectClientOrderSellForm>());
    window->LookOnly = r.lookOnly;
    window->OrderDataSet = r.orders;
    window->ClientFieldQuery = r.clientFields;
    window->ClientRegionQuery = r.regions;
    window->ProductFieldQuery = r.productFields;
    window->OrderMoneyUpdate = r.orderMoney;
    window->ProductPicker = r.productPicker;
    window->ProductTypePicker = r.productTypePicker;
    window->Rights = *rights;
    showWith(*window, r.button);
}

// Regions and product definitions are not handed over here: the window opens its own in
// ensureQueries when an entry or order view first needs them.
void ShowClientDeliveryBills(TClientForm& list, const TRightFlags& rights)
{
    std::unique_ptr<TSelectClientSellForm> window(TQZForm::Create<TSelectClientSellForm>());
    window->ClientDataSet = list.Query;
    window->ClientMoneyUpdate = &list.UpMoney;
    window->EmployeePicker = list.EmployeePicker.get();
    window->Rights = rights;
    ForceFocus(window.get());
    ui::execModal(*window);
}

void ConnectOwnerBillLists()
{
    clients::SetClientModuleOpener(clients::ClientModule::Deliveries, ShowClientDeliveryBills,
                                   {QStringLiteral("产品销售管理"), kProgram});
    // Members not named keep the defaults of OrderBillsRequest: no button to switch off, and
    // lookOnly false.
    orders::ShowClientOrderDeliveryBills = [](TSelectClientOrderForm& w) {
        ShowOrderDeliveryBills({.orders = w.Query,
                                .clientFields = w.ClientFieldQuery,
                                .regions = w.RegionQuery,
                                .productFields = w.ProductFieldQuery,
                                .orderMoney = &w.UpPayMoney,
                                .productPicker = w.ProductPicker,
                                .productTypePicker = w.ProductTypePicker});
    };
    // The pickers stay owned by the order window; get() only lends them for the modal call, during
    // which SpeedButton5 is off.
    orders::ShowOrderDeliveryBills = [](TSellOrderEndproductForm& w) {
        ShowOrderDeliveryBills({.orders = w.Query,
                                .clientFields = w.QyClientFieldName,
                                .regions = w.QyClientRegion,
                                .productFields = w.QyEndProductFieldName,
                                .orderMoney = &w.UpMoney,
                                .productPicker = w.ProductPicker.get(),
                                .productTypePicker = w.ProductTypePicker.get(),
                                .button = w.SpeedButton5});
    };
}

} // namespace qz::deliveries
