#pragma once
// The commands that the windows listing order headers share (the order list
// and the orders of one client): the row tint, the find value pickers, the
// entry window on the current order, the side windows of other programs, the
// print and the field setup. Each window states only where it differs.
#include "OrderRules.h"
#include "TPrintFields.h"
#include "TQZChild.h"

#include <QStringList>
#include <QStyle>

#include <functional>

class QAbstractButton;
class QWidget;
class TQZNDBGrid;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;
class TSelectOrderEndproductDetailForm;
struct TQZCellAttr;

namespace qz::orders {

// A row of an order grid by its status: "未审核", "已审核", and "已发货" while money is owed.
void tintOrderRow(const TQZQuery& orders, TQZCellAttr& cell, QStyle::State state);

// The find dialog's value pickers of the order columns: client kind, phone
// (alias B), the four text pick lists and the salesperson through the
// employee picker that `employees` gives.
void pickOrderFindValue(QString& value, QString& id, const QString& fieldName,
                        const std::function<TSelectEmployeeForm*()>& employees);

// What an order list hands the entry window: its order query with the order
// rules, the definition queries and pickers it keeps, its rights and settings.
struct OrderEntryHandover {
    TQZQuery* orders = nullptr;
    OrderHeaderRules* rules = nullptr;
    TRightFlags rights;
    OrderSettings settings;
    TPrintFieldsArray masterPrints;
    QString printSpec; // "M,Form.Query"
    TQZQuery *headerFields = nullptr, *lineFields = nullptr, *clientFields = nullptr, *productFields = nullptr;
    TQZQuery *deliveryHeaderFields = nullptr, *deliveryLineFields = nullptr;
    DataSet* regions = nullptr;
    TSelectEmployeeForm* employeePicker = nullptr;
    TSelectEndproductEditForm* productPicker = nullptr;
    TSelectEndproductTypeForm* productTypePicker = nullptr;
    TSelectClientRegionForm* regionPicker = nullptr; // none: the entry window makes one when asked
};
// Shows the entry window modally on the current order; `prepare` sets what
// the opener adds (the region of a new order, a fixed client). The query's
// normal writer is in use while it is open and afterwards.
void ShowOrderEntry(const OrderEntryHandover& handover, const std::function<void(TSelectOrderEndproductDetailForm&)>& prepare);

// A side button over another program's window on the current order of
// `orders`: on an empty list `empty` is told (nothing when it is empty);
// without the browse right of `program` ("产品销售管理") the user is told so;
// else `show` runs while `button` (when given) is off, and the order rules'
// normal writer is in use again afterwards.
void OpenOrderProgramWindow(TQZQuery& orders, OrderHeaderRules& rules, TQZChild& child, const QString& empty,
                            const QString& program, QAbstractButton* button, const std::function<void()>& show);

// The print of an order list: header fields only, with the Excel export of
// `prints` and the grid's footer under every footed column (by default
// every "_MONEY" and "_NUMBER" one; each list names its own).
struct OrderListPrint {
    QString index;      // the print index
    QString choiceText; // "设置…(报表模版)"
    QString dataSetSpec;
    QString sheet;      // the Excel report name
    bool rowNumbers = false;
    // Excel columns whose name holds one of these carry the grid's footer.
    QStringList footed{QStringLiteral("_MONEY"), QStringLiteral("_NUMBER")};
    // Print fields the Excel export leaves out, by a part of their name.
    QStringList notExported{};
};
void PrintOrderList(const TRightFlags& rights, TQZQuery& orders, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                    const OrderListPrint& print);

// "设置" of an order list: administrators only, the header or the line
// designer. A changed header drops every stored order list layout, then
// `rebuild` reads the definitions again and reloads the list; changed lines
// check the quantity definition and drop the line layouts.
void SetupOrderFields(TQZQuery& orders, TQZNDBGrid& grid, TQZQuery* headerFields, TQZQuery* lineFields,
                      const std::function<void()>& rebuild);

} // namespace qz::orders
