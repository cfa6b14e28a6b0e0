// The commands shared by the delivery bill lists.
#include "DeliveryListCommands.h"

#include "DeliveryFieldForms.h"
#include "OrderBillViews.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "QZRegionMove.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectSellEndproductDetailForm.h"
#include "TShowClientForm.h"

#include <QAbstractButton>

namespace qz::deliveries {

// Both hooks get their defaults during static initialisation, so initialisers in other translation
// units cannot count on them being set. OpenBillOrder and SetupBillFields test their hook before
// the call, and an emptied one turns that command into a silent no-op.
std::function<void(QWidget*, const BillOrderView&)> ShowBillOrder = OrderViewOfBill;
std::function<BillFieldsChanged(TQZQuery*, TQZQuery*)> DesignBillFields = fielddefs::OpenDeliveryFieldDesigners;

namespace {


// A closed data set counts as having no row; isEmpty is asked only once active() has held.
bool hasRow(const DataSet& d) { return d.active() && !d.isEmpty(); }

// A closed data set, a column the query does not have and a blank value all come back as empty
// text, so a caller cannot tell them apart.
QString text(const DataSet& d, const char* column)
{
    const Field* f = d.active() ? d.findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

// ---------------------------------------------------------------- pickers

BillPickers::BillPickers() = default;
// Defined here because the header only forward-declares QObject, and unique_ptr needs the complete
// type to delete through it. Only the pickers in owned_ die with this object; those an opener put
// into the public pointers are left to the opener.
BillPickers::~BillPickers() = default;

// A pointer the opener has set is returned as it is and never enters owned_. Otherwise the new
// form goes into owned_ first and the public pointer is taken from there; the static_cast back
// from QObject holds because the last element was pushed just before with exactly that type.
TSelectClientRegionForm* BillPickers::regions()
{
    if (!region) {
        owned_.push_back(std::make_unique<TSelectClientRegionForm>());
        region = static_cast<TSelectClientRegionForm*>(owned_.back().get());
    }
    return region;
}

TSelectEmployeeForm* BillPickers::employees()
{
    if (!employee) {
        owned_.push_back(std::make_unique<TSelectEmployeeForm>());
        employee = static_cast<TSelectEmployeeForm*>(owned_.back().get());
    }
    return employee;
}

// Repeated calls make nothing new, as each pointer is tested. ShowBillEntry depends on this step:
// it copies the four raw pointers and so bypasses regions() and employees(), which would make
// their forms on demand.
void BillPickers::ensure()
{
    regions();
    employees();
    if (!product) {
        owned_.emplace_back(TQZForm::Create<TSelectEndproductEditForm>());
        product = static_cast<TSelectEndproductEditForm*>(owned_.back().get());
    }
    if (!productType) {
        owned_.push_back(std::make_unique<TSelectEndproductTypeForm>());
        productType = static_cast<TSelectEndproductTypeForm*>(owned_.back().get());
    }
}

// A field name that matches no branch leaves `value` and `id` as they came in. The employee form
// is built only when the salesperson column is picked, through employees().
void pickBillFindValue(QString& value, QString& id, const QString& fieldName, BillPickers& pickers)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("BILL_EMPLOYEE_NAME")) {
        PickEmployeeFilter(pickers.employees(), value, id);
    } else {
        using Pick = void (*)(QString&, QString&, const QString&);
        static const std::pair<const char*, Pick> texts[] = {{"BILL_TEXT_FIELD1", PickSellBillText1},
                                                             {"BILL_TEXT_FIELD2", PickSellBillText2},
                                                             {"BILL_TEXT_FIELD3", PickSellBillText3},
                                                             {"BILL_TEXT_FIELD4", PickSellBillText4}};
        // The loop has no break, but the four column names differ, so at most one pick runs.
        for (const auto& [column, pick] : texts)
            if (fieldName == QLatin1String(column))
                pick(value, id, gBillCaptions.value(fieldName));
    }
}

// ---------------------------------------------------------------- entry, delete, move

void ShowBillEntry(const BillEntryHandover& h, const std::function<void(TSelectSellEndproductDetailForm&)>& prepare)
{
    // Checked before anything is touched: `rules` is dereferenced below for the window's two
    // writers and for the query's own.
    if (!h.bills || !h.rules)
        return;
    for (TQZQuery* q : {h.headerFields, h.lineFields, h.orderLineFields, h.clientFields, h.productFields})
        if (q) {
            q->CloseData();
            q->OpenData();
        }
    // Has to come before the pickers are copied into the window further down, or those still
    // missing would arrive there as null.
    if (h.pickers)
        h.pickers->ensure();
    std::unique_ptr<TSelectSellEndproductDetailForm> w(TQZForm::Create<TSelectSellEndproductDetailForm>());
    w->MasterQuery = h.bills;
    w->Rights = h.rights;
    w->AutoBillId = h.settings.autoNumber;
    // The handover's default of G001 only covers a caller that leaves regionId alone; this covers
    // one that sets it to empty text.
    w->ClientRegionId = h.regionId.isEmpty() ? QStringLiteral("G001") : h.regionId;
    w->SellTaxRate = h.settings.defaultTaxRate;
    w->MoneyDecimals = h.settings.moneyDecimals;
    w->MoneyRoundMode = h.settings.moneyMode;
    w->PriceDecimals = h.settings.priceDecimals;
    w->PriceRoundMode = h.settings.priceMode;
    w->MasterPrintAlias = h.printAlias;
    w->BillPrintFields = h.billPrints;
    // Both writers are pointers into the caller's BillRules, which must therefore outlive this
    // call.
    w->StatusUpdate = &h.rules->status;
    w->BillUpdate = &h.rules->whole;
    w->ClientRegionQuery = h.regions;
    w->HeaderFieldQuery = h.headerFields;
    w->LineFieldQuery = h.lineFields;
    w->OrderLineFieldQuery = h.orderLineFields;
    w->ClientFieldQuery = h.clientFields;
    w->ProductFieldQuery = h.productFields;
    if (h.pickers) {
        w->EmployeePicker = h.pickers->employee;
        w->ProductPicker = h.pickers->product;
        w->ClientRegionPicker = h.pickers->region;
        w->ProductTypePicker = h.pickers->productType;
    }
    // Runs after all the handed values are set, so it can override any of them, and before the
    // window is shown.
    if (prepare)
        prepare(*w);
    TQZQuery* bills = h.bills;
    UpdateSql* whole = &h.rules->whole;
    bills->setUpdateObject(whole);
    // Runs when the window closes and also when an exception leaves the function. It is declared
    // after `w`, so the writer is put back before the window is destroyed. The QPointer covers a
    // query deleted while the modal loop runs; `whole` is a plain pointer and relies on the rules
    // still being there.
    Finally restore([bills = QPointer<TQZQuery>(bills), whole] {
        // The window may have left another writer on the list's query.
        if (bills)
            bills->setUpdateObject(whole);
    });
    ForceFocus(w.get());
    ui::execModal(*w);
}

void DeleteBill(TQZQuery& bills, BillRules& rules)
{
    // Set before the row check, so the rules' writer is on the query whichever one was there
    // before, even when there is nothing to delete.
    bills.setUpdateObject(&rules.whole);
    if (hasRow(bills))
        bills.DeleteRecord();
}

void MoveBill(TQZQuery& bills, BillRules& rules, const TRightFlags& rights, BillPickers& pickers)
{
    bills.setUpdateObject(&rules.whole);
    // The region picker is an argument, so its form is made before MoveToRegion starts, even if
    // the move is then refused. `movable` lets only the unapproved status through.
    MoveToRegion(bills,
                 {.noRecord = QStringLiteral("没有产品销售单据"),
                  .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                  .nodeNameColumn = QStringLiteral("CLIENT_REGION_NAME"),
                  .statusTable = QStringLiteral("QZ_SELL_MASTER_TABLE"),
                  .keyColumn = QStringLiteral("BILL_RECORD_ID"),
                  .movable = [](const QString& status) { return status == kUnverified; },
                  .refused = QStringLiteral("只有产品销售单据状态是“未审核”产品销售单据才能被移动"),
                  .right = rkAdd,
                  .rights = &rights},
                 regionPicker(*pickers.regions()));
}

// ---------------------------------------------------------------- print

void PrintBillList(const TRightFlags& rights, TQZQuery& bills, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                   const BillListPrint& print)
{
    orders::PrintOrderList(rights, bills, grid, prints, print); // the same chooser and export as the order lists
}

// ---------------------------------------------------------------- side windows

void ShowBillClient(QWidget* owner, QAbstractButton* button, const DataSet& bills, const fielddefs::FieldDefinitions& clients)
{
    // Only a missing row is caught here; a bill whose CLIENT_RECORD_ID is blank goes on to
    // ShowClientCard with empty text.
    if (!hasRow(bills)) {
        ShowPrompt(QStringLiteral("该单据没有客户资料"));
        return;
    }
    ShowClientCard(owner, button, text(bills, "CLIENT_RECORD_ID"), clients);
}

void OrderViewOfBill(QWidget* owner, const BillOrderView& view)
{
    if (!view.bills)
        return;
    orders::OrderViewOptions options;
    options.rights.Print = view.orderRights.Print; // the view's other rights keep their defaults
    options.regionQuery = view.regions;
    options.productFieldQuery = view.productFields;
    options.priceDecimals = view.priceDecimals;
    options.priceMode = view.priceMode;
    // No button is passed: on the way through OpenBillOrder the button has already gone to
    // OpenOrderOfRow.
    orders::ShowOrderOfRow(owner, nullptr, *view.bills, options);
}

void OpenBillOrder(QWidget* owner, QAbstractButton* button, TQZChild& child, BillOrderView view)
{
    if (!ShowBillOrder)
        return;
    // `view` is this function's own copy, so the rights can be written into it without touching
    // the caller's. The lambda holds it by reference and must not be kept beyond this call.
    orders::OpenOrderOfRow(button, child, view.bills, view.productFields, [&](const TRightFlags& orderRights) {
        view.orderRights = orderRights;
        ShowBillOrder(owner, view);
    });
}

// ---------------------------------------------------------------- setup

BillFieldsChanged SetupBillFields(TQZQuery& bills, TQZNDBGrid& grid, TQZQuery* headerDefinitions, TQZQuery* lineDefinitions,
                                  const std::function<void()>& rebuild)
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return BillFieldsChanged::None;
    }
    if (!DesignBillFields)
        return BillFieldsChanged::None;
    const BillFieldsChanged changed = DesignBillFields(headerDefinitions, lineDefinitions);
    // With any result other than Header the list stays open and its grid layout is left alone.
    if (changed != BillFieldsChanged::Header)
        return changed;
    // The designers have dropped every user's layouts of the bill lists and
    // read the definitions again; the list rebuilds what it built from them.
    bills.CloseData();
    // The order matters: the query is closed, then the layout is forgotten, then `rebuild` builds
    // from the new definitions. Without a `rebuild` function the query is left closed.
    grid.ResetLayoutAll();
    grid.SetLayoutApplied(false);
    if (rebuild)
        rebuild();
    return changed;
}

} // namespace qz::deliveries
