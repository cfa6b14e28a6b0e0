#pragma once
// How other windows open the delivery and return bills of one owner: the
// client list's "产品发货单据" (the bills of its current client) and the
// order windows' and order statistics' "发货记录" (the bills of their
// current order). Each opens the window modally after the browse right of
// "产品销售发货管理" in "产品销售管理".
#include <QPointer>

class QAbstractButton;
class TClientForm;
struct TRightFlags;
class TQZQuery;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

namespace qz {
class DataSet;
class UpdateSql;
} // namespace qz

namespace qz::deliveries {

// What an order window hands the bills of its current order. Whatever it
// leaves empty the bill window reads or makes itself.
struct OrderBillsRequest {
    DataSet* orders = nullptr;          // standing on the order; the window's steps move it
    TQZQuery* clientFields = nullptr;   // SYS_CLIENT_FIELD_TABLE
    DataSet* regions = nullptr;         // QZ_CLIENT_REGION_TABLE
    TQZQuery* productFields = nullptr;  // SYS_ENDPRODUCT_FIELD_TABLE
    UpdateSql* orderMoney = nullptr;    // handed on to the entry window, unused there
    TSelectEndproductEditForm* productPicker = nullptr;
    TSelectEndproductTypeForm* productTypePicker = nullptr;
    QAbstractButton* button = nullptr;  // off while the bills are open
    // The statistics show the bills to look at: no add, edit or delete; a
    // double click still opens a bill with those rights.
    bool lookOnly = false;
};

// Nothing on a closed or empty order set; without the browse right
// "您没有在程序"产品销售发货管理"中的权限"; else the bills of the current order.
void ShowOrderDeliveryBills(const OrderBillsRequest& request);

// The client list's "产品发货单据": nothing on an empty list; the browse
// right as above; the bills of the current client; the list's own writer
// is in use again afterwards.
void ShowClientDeliveryBills(TClientForm& list, const TRightFlags& rights);

// Gives the client lists and the order windows made from now on their
// buttons of the bills of one owner.
void ConnectOwnerBillLists();

} // namespace qz::deliveries
