#pragma once
// The order picker ("产品销售订单选择窗口"): the approved orders the opener's
// choice offers, with the order header columns, found by the find dialog
// within that choice, looked at in the read-only order view and through
// their documents; OK leaves the chosen order current in Query. It never
// writes an order.
#include "OrderHeaderColumns.h"
#include "OrderPickers.h"
#include "OrderSettings.h"
#include "QZFieldDefinitions.h"
#include "TQZAppPopForm.h"

#include <functional>
#include <memory>

class QLabel;
class TFindFormDialog;
class TSelectEmployeeForm;

namespace qz::orders {

// What the order picker's "订单明细" hands the read-only order view: the
// picker's order query (the view shows its current order and steps through
// it), rights with add only, the picker flag, the settings, the current
// order's client, the print binding, the queries and the header print fields.
struct OrderViewRequest {
    TQZQuery* orders = nullptr;
    TRightFlags rights;
    bool fromPicker = true; // the view hides the button of its client-name editor
    bool autoNumber = false;
    QString clientRecordId, clientRegionId, clientId, clientName;
    QString defaultTaxRate;
    int moneyDecimals = 2;
    QString moneyMode;
    int priceDecimals = 2;
    QString priceMode;
    QString printDataSetSpec; // "M,SelectClientOrderShowForm.Query"
    QPointer<DataSet> clientRegionQuery;
    QPointer<TQZQuery> clientFieldQuery, productFieldQuery, headerFieldQuery, lineFieldQuery;
    TPrintFieldsArray headerPrintFields;
    UpdateSql* statusUpdate = nullptr;
    UpdateSql* billUpdate = nullptr;
};
// The read-only order view, shown modally; connected by the order bill views.
// While it is empty the picker's "订单明细" stays disabled.
extern std::function<void(QWidget* owner, const OrderViewRequest&)> ShowOrderView;

} // namespace qz::orders

class TSelectClientOrderShowForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientOrderShowForm(QWidget* owner = nullptr);
    ~TSelectClientOrderShowForm() override;

    // ---- set by the opener before the window is shown
    qz::orders::OrderChoice Choice;
    QPointer<qz::DataSet> ClientRegionQuery;
    QPointer<TQZQuery> ClientFieldQuery, ProductFieldQuery;

    // ---- window state
    QFrame* Panel3;      // the title band
    QLabel* QZ3DLabel1;
    QPushButton* button_File; // "电子文档"
    TFindFormDialog* FindFormDialog;
    QString FindCondition;  // the last find's condition, empty for none
    QString& SortClause = OrderSql; // chosen once, on the first open
    qz::orders::OrderSettings Settings; // numbering, decimals and tax rate, handed to the order view
    qz::fielddefs::FieldDefinitions HeaderDefinitions, ClientDefinitions;
    qz::orders::OrderHeaderColumns Built;
    TPrintFieldsArray& HeaderPrintFields = Built.masterPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;
    TQZQuery *QyFieldNameMaster, *QyFieldNameDetail;
    qz::UpdateSql UpStatus;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker; // made on first use

    void FormCreate() override;
    void FormShow() override;
    void BuildFieldList();
    void OpenOrders();
    void button_findClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    void button_editClick() override; // "订单明细"
    void button_FileClick();
    void DBGridDblClick() override { button_OkClick(); }

    // The chosen order as the opener reads it.
    qz::orders::PickedOrder Picked() const;
    // The statement of the offered orders without find and order, with its
    // bound values set on Query.
    QString ChoiceSelect();
};
