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
#include "QZSlotLayout.h"
#include "QZTableEdit.h"
#include "TQZAppPopBillForm.h"

class QLabel;
class QLineEdit;
class TQZPanel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

class TSelectSellEndproductDetailForm : public TQZAppPopBillForm {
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

    // ---- components
    QFrame* Panel4;     // the title strip
    QLabel* Label240;
    QFrame* Panel5;     // the header's container
    TQZPanel* QZPanel1; // the header editors
    QFrame* Panel3;     // the line editors
    TQZQuery* Query;    // the lines of the current bill
    QPushButton* SpeedButton5;

    void FormCreate() override;
    void FormShow() override;
    void button_cancelClick() override;
    void button_deleteClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;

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
    void QZDBComboEdit_DETAIL_SELL_PRICEButtonClick();

    // Editors of either panel by name.
    QLineEdit* editor(const QString& name) const;
    const qz::slotlayout::SlotLayoutResult& HeaderLayout() const { return headerLayout_; }
    const qz::slotlayout::SlotLayoutResult& LineLayout() const { return lineLayout_; }
    const qz::deliveries::DeliveryLineColumns& LineColumns() const { return columns_; }

protected:
    QString headerText(const char* column) const;
    void hideClientButton();
    void colourFooter();

    qz::deliveries::BillLineRules lineRules_;
    qz::slotlayout::SlotLayoutResult headerLayout_, lineLayout_;
    qz::deliveries::DeliveryLineColumns columns_;
    bool shown_ = false;
};
