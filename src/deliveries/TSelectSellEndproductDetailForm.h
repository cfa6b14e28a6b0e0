#pragma once
// The delivery entry window ("产品销售订单发货单录入编辑窗口"): the current bill
// of the opener's bill query in a header panel, its lines in a grid and a
// line panel, both panels laid out from the delivery definitions. The
// opener's query carries the bill rules (BillRules); the window installs the
// line rules on its own line query. Returns are stored negated and shown
// positive: the display editors show the signed N fields, and while a line is
// added or edited unbound input editors stand in their places.
#include "BillLineRules.h"
#include "DeliveryLineColumns.h"
#include "DeliveryLineModel.h"
#include "DeliveryOrderPickers.h"
#include "QZTableEdit.h"
#include "TBillFrameForm.h"

class QLabel;
class QLineEdit;
class TQZPanel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

class TSelectSellEndproductDetailForm : public TBillFrameForm {
    Q_OBJECT
public:
    explicit TSelectSellEndproductDetailForm(QWidget* owner = nullptr);
    ~TSelectSellEndproductDetailForm() override;

    // ---- set by the opener before the window is shown (with MasterQuery and Rights)
    bool AutoBillId = false;  // bill numbers generated ("产品销售单")
    bool ClientMode = false;  // the bills of one client, or editing those of one order
    bool OrderMode = false;   // adding to the bills of one order
    QString ClientRegionId = QStringLiteral("G001");
    QString SellTaxRate;      // the tax rate of new lines
    int MoneyDecimals = 2;
    QString MoneyRoundMode;
    int PriceDecimals = 2;
    QString PriceRoundMode;
    QString MasterPrintAlias; // "M,Form.Query" of the header
    QString ClientRecordId, ClientId, ClientName;
    QPointer<qz::DataSet> OwnerDataSet; // the client row or the order row of the opener
    qz::UpdateSql* StatusUpdate = nullptr;
    qz::UpdateSql* BillUpdate = nullptr;
    qz::UpdateSql* ClientMoneyUpdate = nullptr; // not used by the window
    QPointer<qz::DataSet> ClientRegionQuery;
    QPointer<TQZQuery> ClientFieldQuery, ProductFieldQuery, LineFieldQuery, HeaderFieldQuery, OrderLineFieldQuery;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectClientRegionForm* ClientRegionPicker = nullptr;
    TSelectEndproductTypeForm* ProductTypePicker = nullptr;
    TSelectEndproductEditForm* ProductPicker = nullptr;
    TPrintFieldsArray& BillPrintFields = PrintFields;     // the opener's header print fields
    TPrintFieldsArray& LinePrintFields = DetailPrintFields;

    // ---- own state
    QString BillType; // "销售发货" or "销售退货", of the bill being entered

    // The order picker and the order-line picker (tests answer them here).
    qz::deliveries::OrderPicker PickOrder = qz::deliveries::salesOrderPicker();
    qz::deliveries::OrderLinePicker PickOrderLine = qz::deliveries::salesOrderLinePicker();

    // ---- components (the frame's, and)
    QPushButton* SpeedButton5;

    void FormCreate() override;
    void FormShow() override;
    void Button_NewClick() override;
    void button_addClick() override;
    void button_editClick() override;
    // The refusals, the stock question, then header, line and the bill's
    // totals in one transaction.
    void button_saveClick() override;
    void button_cancelClick() override;
    void button_deleteClick() override;
    // The status dialog, posted by ChangeDeliveryStatus.
    void button_OkClick() override;
    void Button_PrintClick();

    // Reloads the lines of the bill the bill query stands on.
    void OpenBillLines();
    // The line columns, print fields and captions from the line definitions,
    // handed to the line query and the grid.
    void ResetLineGridColumns();
    void LayoutHeaderFields();
    void LayoutLineFields();
    // In browse the display editors of the signed values, while a line is
    // added or edited their input editors; only the shown one is a tab stop.
    void SwitchLineEditors();
    void DSDetailStateChange();
    void DSMasterStateChange();
    void QZDBComboEdit_DETAIL_SELL_PRICEButtonClick();
    // The order pick and copy of the client-name and order-number buttons.
    void QZDBComboEdit_CLIENT_NAMEButtonClick();
    // The single pick of a line of the bill's order.
    void QZDBComboEdit_ENDPRODUCT_IDButtonClick();
    void QZDBComboEdit_BILL_EMPLOYEE_NAMEButtonClick();
    void QZDBComboEdit_CLIENT_REGION_NAMEButtonClick();
    void ApplyBillTypeCaptions();
    // Picks an approved order of the window's mode and copies it into the
    // bill being added or edited; true when the header carries the order.
    bool CopyOrderLines();

    qz::deliveries::BillSettings Settings() const;
    // The amounts of the line being entered, as its editors show them.
    const qz::deliveries::DeliveryLineModel& LineModel() const { return model_; }

    const qz::deliveries::DeliveryLineColumns& LineColumns() const { return columns_; }

protected:
    void OpenCurrentLines() override { OpenBillLines(); }
    QString headerText(const char* column) const;
    void hideClientButton();
    void showPickButton(const QString& editorName, bool shown);
    void colourFooter();
    // What refuses the clerk's save (billSaveRefusal), then the line model's amounts.
    qz::bills::Refusal saveRefusal();
    // The model from the line's shown values, and the editors from the model.
    void loadLineModel();
    void showLineModel(std::optional<qz::deliveries::LineValue> typed);
    void lineValueTyped(qz::deliveries::LineValue v, const QString& text);
    void writeLineModel();
    int storedLineCount() const;

    qz::deliveries::DeliveryLineModel model_;
    bool showingModel_ = false;
    bool lineEntering_ = false;

    qz::deliveries::BillLineRules lineRules_;
    qz::deliveries::DeliveryLineColumns columns_;
    bool shown_ = false;
};
