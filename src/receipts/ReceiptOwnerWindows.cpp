// The openers of the receipts of one owner.
#include "ReceiptOwnerWindows.h"

#include "ClientSideButtons.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TOwnerReceiptsForm.h"
#include "TSelectClientOrderForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSellOrderEndproductForm.h"

#include <QToolButton>

#include <memory>

namespace qz::receipts {

namespace {

const QString kGroup = QStringLiteral("产品销售管理");
const QString kProgram = QStringLiteral("产品销售收款管理");

// The query belongs to `parent` and is already open on return, so rows written to the table later
// are not in it. `definitions` adds the sort by FIELD_ORDER, which the region table is read
// without. The table name goes into the SQL as it stands, so pass only fixed names.
TQZQuery* definitionQuery(QObject* parent, const char* table, bool definitions)
{
    auto* q = new TQZQuery(parent);
    q->setDatabaseName(DbName());
    q->setSql(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) + (definitions ? QStringLiteral(" ORDER BY FIELD_ORDER") : QString()));
    q->OpenData();
    return q;
}

} // namespace

// Returns without a message unless the order query is open and on a row. The modal call blocks
// until the window closes, so the pointers in `h` need to stay valid only for this call.
void ShowOrderReceiptWindow(QWidget* owner, const OrderReceiptsHandover& h)
{
    if (!h.orders || !h.orders->active() || h.orders->isEmpty())
        return;
    // Declared before the window so that it is destroyed after it: the window holds a plain
    // pointer to the picker.
    std::unique_ptr<TSelectEmployeeForm> ownPicker;
    TSelectEmployeeForm* employees = h.employees;
    if (!employees) {
        ownPicker = std::make_unique<TSelectEmployeeForm>();
        employees = ownPicker.get();
    }
    std::unique_ptr<TSelectClientBillSellMneyEditForm> w(TQZForm::Create<TSelectClientBillSellMneyEditForm>(owner));
    w->OrderDataSet = h.orders;
    w->ClientDataSet = h.clients;
    w->ClientFieldQuery = h.clientFields;
    w->ClientRegionQuery = h.regions;
    w->ProductFieldQuery = h.productFields;
    w->EmployeePicker = employees;
    w->LookOnly = h.lookOnly;
    ForceFocus(w.get());
    ui::execModal(*w);
}

void ShowClientReceipts(TClientForm& list, const TRightFlags&)
{
    // The seeding must come before the product definitions are opened below, because
    // definitionQuery reads the rows at once.
    SeedProductDefinitions(Database::get(DbName()));
    // Parent of the three queries made below. It stands before the window, so the window is
    // destroyed first and never points at a deleted query.
    QObject queries;
    // The picker is made at the first opening and kept by the list, so later openings use the same
    // one.
    if (!list.EmployeePicker)
        list.EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    std::unique_ptr<TSelectClientSellMneyEditForm> w(TQZForm::Create<TSelectClientSellMneyEditForm>(&list));
    w->ClientDataSet = list.Query;
    w->ClientFieldQuery = definitionQuery(&queries, "SYS_CLIENT_FIELD_TABLE", true);
    w->ClientRegionQuery = definitionQuery(&queries, "QZ_CLIENT_REGION_TABLE", false);
    w->ProductFieldQuery = definitionQuery(&queries, "SYS_ENDPRODUCT_FIELD_TABLE", true);
    w->EmployeePicker = list.EmployeePicker.get();
    ForceFocus(w.get());
    ui::execModal(*w);
}

// Fills the hooks through which the order windows and client lists reach this folder. The lambdas
// capture nothing and take their window as an argument, so they may outlive every window. Running
// this again merely sets the same openers.
void ConnectReceiptWindows()
{
    orders::ShowOrderReceipts = [](TSellOrderEndproductForm& list) {
        if (!list.EmployeePicker)
            list.EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        // The order list hands over no client row, so `clients` stays null. Designated
        // initializers must keep the order in which the struct declares its members.
        ShowOrderReceiptWindow(&list, {.orders = list.Query,
                                       .clientFields = list.QyClientFieldName,
                                       .regions = list.QyClientRegion,
                                       .productFields = list.QyEndProductFieldName,
                                       .employees = list.EmployeePicker.get()});
    };
    // The region query is held here under another type; when it is no TQZQuery the cast gives null
    // and the window gets no regions.
    orders::ShowClientOrderReceipts = [](TSelectClientOrderForm& w) {
        ShowOrderReceiptWindow(&w, {.orders = w.Query,
                                    .clients = w.ClientData,
                                    .clientFields = w.ClientFieldQuery,
                                    .regions = qobject_cast<TQZQuery*>(w.RegionQuery.data()),
                                    .productFields = w.ProductFieldQuery,
                                    .employees = w.employeePicker()});
    };
    // The entry window's order is its master query. Its picker may be null, and
    // ShowOrderReceiptWindow then makes one for this opening.
    orders::ShowOrderEntryReceipts = [](TSelectOrderEndproductDetailForm& entry) {
        ShowOrderReceiptWindow(&entry, {.orders = entry.MasterQuery,
                                        .clients = entry.ClientData,
                                        .clientFields = entry.ClientFieldQuery,
                                        .regions = qobject_cast<TQZQuery*>(entry.RegionQuery.data()),
                                        .productFields = entry.ProductFieldQuery,
                                        .employees = entry.EmployeePicker});
    };
    clients::SetClientModuleOpener(clients::ClientModule::Receipts, ShowClientReceipts, {kGroup, kProgram});
}

} // namespace qz::receipts
