#pragma once
// The commands that the windows listing delivery and return bills share (the
// delivery list and the bills of one client or of one order), each on the
// list's current bill: the entry window, delete, move, print and export, the
// client card, the order view, the field setup and the find value pickers.
// A list hands its bill query (carrying BillRules), grid and rights; each
// window states only its own values.
#include "BillFieldForms.h"
#include "BillRules.h"
#include "OrderListCommands.h"
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "TPrintFields.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QObject;
class QWidget;
class TQZChild;
class TQZNDBGrid;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;
class TSelectSellEndproductDetailForm;

namespace qz::deliveries {

// The pickers a bill list keeps for its visit and hands the entry window:
// the opener's where it gave them, else made here on first use.
class BillPickers {
public:
    BillPickers();
    ~BillPickers();
    TSelectClientRegionForm* region = nullptr;
    TSelectEmployeeForm* employee = nullptr;
    TSelectEndproductEditForm* product = nullptr;
    TSelectEndproductTypeForm* productType = nullptr;
    // Makes every picker still missing.
    void ensure();
    TSelectClientRegionForm* regions();
    TSelectEmployeeForm* employees();

private:
    std::vector<std::unique_ptr<QObject>> owned_;
};

// The find dialog's value pickers of the bill columns: client kind, phone
// (alias B), the four bill text pick lists, the salesperson.
void pickBillFindValue(QString& value, QString& id, const QString& fieldName, BillPickers& pickers);

// What a bill list hands the entry window. The client and order modes, the
// client and the owner row are the prepare step's.
struct BillEntryHandover {
    TQZQuery* bills = nullptr;
    BillRules* rules = nullptr;
    TRightFlags rights{};
    BillSettings settings{};
    QString regionId = QStringLiteral("G001"); // of a new bill
    TPrintFieldsArray billPrints{};
    QString printAlias{}; // "M,Form.Query"
    TQZQuery *headerFields = nullptr, *lineFields = nullptr, *orderLineFields = nullptr, *clientFields = nullptr,
             *productFields = nullptr;
    DataSet* regions = nullptr;
    BillPickers* pickers = nullptr;
};
// Shows the entry window modally on the current bill (a new bill is begun
// inside it); the bill rules' whole-row writer is on the query while it is
// open and afterwards, however it ends. The definition queries are read
// again first, so the window lays itself out from the definitions as they
// are now.
void ShowBillEntry(const BillEntryHandover& handover, const std::function<void(TSelectSellEndproductDetailForm&)>& prepare = {});

// "删除": the current bill through TQZQuery::DeleteRecord (nothing on an
// empty list, the status lock, "请确认是否删除", the delete right) and the
// bill-delete service that the rules run inside the delete.
void DeleteBill(TQZQuery& bills, BillRules& rules);

// "移动": the current unapproved bill to another client region, after the
// add right; only CLIENT_REGION_ID is written (the shown region name is the
// look-up's), no edit stamps, the list is not read again. Picking the region
// the bill has writes nothing; a bill another desk approved meanwhile is
// refused as an approved one is.
void MoveBill(TQZQuery& bills, BillRules& rules, const TRightFlags& rights, BillPickers& pickers);

// The print and Excel export of a bill list: the template chooser over the
// list's print fields, one Excel column per named field (as many as there
// are) with the grid's footer under each column whose name holds one of
// `print.footed`.
using BillListPrint = orders::OrderListPrint;
void PrintBillList(const TRightFlags& rights, TQZQuery& bills, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                   const BillListPrint& print);

// "相关客户资料": the card of the current bill's client, `button` off while it
// is open; on an empty list "该单据没有客户资料".
void ShowBillClient(QWidget* owner, QAbstractButton* button, const DataSet& bills, const fielddefs::FieldDefinitions& clients);

// What "相关产品销售订单" hands the order view: the bill rows (the view loads
// the order of the current row's ORDER_RECORD_ID), the region look-up, the
// client and product definitions, the unit-price decimals, and the rights
// read for the orders' program (the view prints with their print right).
struct BillOrderView {
    TQZQuery* bills = nullptr;
    DataSet* regions = nullptr;
    TQZQuery *clientFields = nullptr, *productFields = nullptr;
    int priceDecimals = 2;
    QString priceMode{};
    TRightFlags orderRights{};
};
// The order view itself (OrderViewOfBill); tests put their own in. While
// it is empty the lists' order buttons stay disabled.
extern std::function<void(QWidget* owner, const BillOrderView&)> ShowBillOrder;
// The orders' read-only view of the order the current bill names, printing
// with the print right read for the orders' program.
void OrderViewOfBill(QWidget* owner, const BillOrderView& view);
// Nothing on an empty list; without the browse right of "产品销售订单管理"
// the user is told so; else the view, `button` off while it is open.
void OpenBillOrder(QWidget* owner, QAbstractButton* button, TQZChild& child, BillOrderView view);

// "设置" of the bill lists.
using BillFieldsChanged = fielddefs::BillFieldsChanged;
// The delivery field designers' entry point: "操作选择" between the header and
// the line designer on the two definition queries, and what changed (the
// designers drop every user's layouts built on what changed, read the changed
// definitions again and check the quantity definition themselves):
// OpenDeliveryFieldDesigners; tests put their own in. While it is empty
// "设置" stays disabled.
extern std::function<BillFieldsChanged(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions)> DesignBillFields;
// Administrators only ("只有系统管理员才能设置"). After a header change the list
// query is closed, the grid forgets its layout and `rebuild` builds the
// columns and lists the bills again (the same find and sort). A line change
// rebuilds nothing: the money captions follow at the next opening. What
// changed is returned.
BillFieldsChanged SetupBillFields(TQZQuery& bills, TQZNDBGrid& grid, TQZQuery* headerDefinitions, TQZQuery* lineDefinitions,
                                  const std::function<void()>& rebuild);

} // namespace qz::deliveries
