// The commands shared by the order list windows.
#include "OrderListCommands.h"

#include "OrderFieldDefaults.h"
#include "OrderFieldForms.h"
#include "OrderStatusPosting.h"
#include "QZComponent.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectPrintTableForm.h"

#include <QAbstractButton>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace qz::orders {

// Carries out what a window listing orders offers around its grid: colouring rows, filling find
// values, opening other windows on the current order, printing and changing the field definitions.
// Callers pass in the query, the rules and the pickers, and no state of a list is kept here. What
// the functions share is the query's update object: the two that open windows put the whole-order
// writer back when they leave, so that the list's next save does not go through a narrower one.
void tintOrderRow(const TQZQuery& orders, TQZCellAttr& cell, QStyle::State state)
{
    const Field* status = orders.active() ? orders.findFieldExact(QStringLiteral("STATUS")) : nullptr;
    // The owed-money column may be absent: a shipped row then stays untinted, while the other two
    // tints need only the status. A closed query gives null for both, and the row is left alone.
    const Field* owe = orders.active() ? orders.findFieldExact(QStringLiteral("BILL_ORDER_OWE_MONEY")) : nullptr;
    if (!status || cell.row < 0 || cell.row >= orders.recordCount())
        return;
    const QString s = orders.textAt(cell.row, status->index());
    TColor tint = 0;
    if (s == kUnverified)
        tint = 0xEDFFE6;
    else if (s == kVerified)
        tint = 0xECF2FF;
    else if (s == kShipped && owe && MoneyToFloat(orders.textAt(cell.row, owe->index())) > 0)
        tint = 0xE9D2FF;
    else
        return;
    // A selected row keeps the background the grid gives it and takes the tint as its text colour;
    // otherwise the tint fills the background under black text.
    if (state & QStyle::State_Selected) {
        cell.textColor = toQColor(tint);
    } else {
        cell.brushColor = toQColor(tint);
        cell.textColor = Qt::black;
    }
}

void pickOrderFindValue(QString& value, QString& id, const QString& fieldName,
                        const std::function<TSelectEmployeeForm*()>& employees)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("BILL_ORDER_EMPLOYEE_NAME")) {
        // The function is called for this field only, so a window can put off making its employee
        // picker until it is asked for.
        PickEmployeeFilter(employees(), value, id);
    } else {
        using Pick = void (*)(QString&, QString&, const QString&);
        static const std::pair<const char*, Pick> texts[] = {{"BILL_ORDER_TEXT_FIELD1", PickBillOrderText1},
                                                             {"BILL_ORDER_TEXT_FIELD2", PickBillOrderText2},
                                                             {"BILL_ORDER_TEXT_FIELD3", PickBillOrderText3},
                                                             {"BILL_ORDER_TEXT_FIELD4", PickBillOrderText4}};
        // A field that is none of these leaves value and id as they came in.
        for (const auto& [column, pick] : texts)
            if (fieldName == QLatin1String(column))
                pick(value, id, gOrderCaptions.value(fieldName));
    }
}

void ShowOrderEntry(const OrderEntryHandover& h, const std::function<void(TSelectOrderEndproductDetailForm&)>& prepare)
{
    std::unique_ptr<TSelectOrderEndproductDetailForm> w(TQZForm::Create<TSelectOrderEndproductDetailForm>());
    w->MasterQuery = h.orders;
    w->Rights = h.rights;
    w->MasterPrintFields = h.masterPrints;
    w->AutoNumber = h.settings.autoNumber;
    w->DefaultTaxRate = h.settings.defaultTaxRate;
    w->MoneyDecimals = h.settings.moneyDecimals;
    w->MoneyRoundMode = h.settings.moneyMode;
    w->PriceDecimals = h.settings.priceDecimals;
    w->PriceRoundMode = h.settings.priceMode;
    w->PrintDataSetSpec = h.printSpec;
    w->HeaderFieldQuery = h.headerFields;
    w->LineFieldQuery = h.lineFields;
    w->ClientFieldQuery = h.clientFields;
    w->RegionQuery = h.regions;
    w->ProductFieldQuery = h.productFields;
    w->DeliveryHeaderFieldQuery = h.deliveryHeaderFields;
    w->DeliveryLineFieldQuery = h.deliveryLineFields;
    w->EmployeePicker = h.employeePicker;
    w->ProductPicker = h.productPicker;
    w->RegionPicker = h.regionPicker;
    w->ProductTypePicker = h.productTypePicker;
    w->StatusUpdateSql = &h.rules->status;
    w->PayUpdateSql = &h.rules->money;
    w->FullUpdateSql = &h.rules->whole;
    if (prepare)
        prepare(*w);
    TQZQuery* orders = h.orders;
    UpdateSql* whole = &h.rules->whole;
    orders->setUpdateObject(whole);
    // The window holds pointers to all three writers and may leave the query on the status or the
    // money one. Declared after the window, this guard runs before the window is destroyed, also
    // when an exception ends the modal loop.
    Finally restore([orders, whole] { orders->setUpdateObject(whole); });
    ForceFocus(w.get());
    ui::execModal(*w);
}

void OpenOrderProgramWindow(TQZQuery& orders, OrderHeaderRules& rules, TQZChild& child, const QString& empty,
                            const QString& program, QAbstractButton* button, const std::function<void()>& show)
{
    if (!orders.active() || orders.isEmpty()) {
        if (!empty.isEmpty())
            ShowPrompt(empty);
        return;
    }
    if (!child.ReadRights(QStringLiteral("产品销售管理"), program, gCurrentUserId).Browse) {
        ShowPrompt(QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    if (!show)
        return;
    if (button)
        button->setEnabled(false);
    // The button is held through a QPointer because it may be destroyed while show runs, and a
    // plain pointer would then dangle. The query and the rules are captured by reference and must
    // outlive the call.
    Finally back([&orders, &rules, button = QPointer<QAbstractButton>(button)] {
        orders.setUpdateObject(&rules.whole);
        if (button)
            button->setEnabled(true);
    });
    show();
}

void PrintOrderList(const TRightFlags& rights, TQZQuery& orders, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                    const OrderListPrint& print)
{
    RequireRight(rights, rkPrint);
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = print.index;
    chooser->ChoiceTextM = print.choiceText;
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = prints;
    chooser->DataSetSpec1 = print.dataSetSpec;
    chooser->SetTemplatePlace(ProgramTemplatePlace(orders.database()));
    chooser->PrintDataSet = &orders;
    // A part matches anywhere in a field name, case-sensitively: "_PHONE" would leave out
    // CLIENT_PHONE. Only the Excel columns are thinned this way; the chooser's own print fields
    // stay complete.
    QStringList leaveOut;
    for (const TPrintFields& p : prints)
        for (const QString& part : print.notExported)
            if (p.FieldName.contains(part))
                leaveOut << p.FieldName;
    TExcelFieldArray columns = ExcelColumnsOf(prints, leaveOut);
    // Totals under the footed columns, as the grid's footer shows them.
    chooser->ExcelFooter = ExcelFootersOf(columns, grid, ColumnsNaming(print.footed));
    OfferExcel(*chooser, &orders, print.sheet, columns, print.rowNumbers);
    ShowPrintChooser(*chooser, &orders);
}

void SetupOrderFields(TQZQuery& orders, TQZNDBGrid& grid, TQZQuery* headerFields, TQZQuery* lineFields,
                      const std::function<void()>& rebuild)
{
    // The designers drop the layouts and read the definitions again; the
    // list rebuilds what it built from the header's.
    if (fielddefs::OpenOrderFieldDesigners(headerFields, lineFields) != fielddefs::OrderFieldsChanged::Header)
        return;
    // Reached only when the header definitions changed. The data is closed before the layouts are
    // dropped, and rebuild comes last since it loads the list again on the new definitions.
    orders.CloseData();
    grid.ResetLayoutAll();
    rebuild();
}

} // namespace qz::orders
