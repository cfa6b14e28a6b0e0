#pragma once
// The openers of the receipts of one order and of one client: the order
// list's "订单收款记录", the order entry's and the orders of one client's
// receipt buttons, and the client list's "销售收款资料".
class TClientForm;
struct TRightFlags;
class TQZQuery;
class TSelectEmployeeForm;
class QWidget;

namespace qz {
class DataSet;
}

namespace qz::receipts {

// What an opener of the receipts of one order hands over.
struct OrderReceiptsHandover {
    TQZQuery* orders = nullptr;      // on the order
    DataSet* clients = nullptr;      // the opener's client row of the order, when it has one
    TQZQuery *clientFields = nullptr, *regions = nullptr, *productFields = nullptr;
    TSelectEmployeeForm* employees = nullptr; // none: the window's own for this opening
    bool lookOnly = false; // adding, editing and deleting withheld (a statistics window)
};
// The receipts of the order `orders` stands on, shown modally over `owner`
// (the opener has checked the browse right of "产品销售收款管理").
void ShowOrderReceiptWindow(QWidget* owner, const OrderReceiptsHandover& handover);

// For a non-empty list and a user with the browse right of "产品销售收款管理"
// (else its message): the receipts of the list's current client.
void ShowClientReceipts(TClientForm& list, const TRightFlags& rights);

// Gives the order windows and the client lists made from now on their receipt buttons.
void ConnectReceiptWindows();

} // namespace qz::receipts
