#pragma once
// The order entry window ("产品销售订单录入编辑窗口"): the current order of the
// opener's order query in a header panel, its lines in a grid and a line
// panel, both panels laid out from the order definitions. The opener's query
// carries the header rules (OrderHeaderRules); the window installs the line
// rules on its own line query. The amount editors feed the amount chain on
// every change of what they show.
#include "OrderAmounts.h"
#include "OrderEntryColumns.h"
#include "OrderRules.h"
#include "ProductColumns.h"
#include "TBillFrameForm.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class TQZPanel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

class TSelectOrderEndproductDetailForm;
namespace qz::orders {
// "产品发货资料": the delivery and return lines of the window's current line,
// connected by the deliveries; while it is empty the button stays disabled.
extern std::function<void(TSelectOrderEndproductDetailForm&)> ShowOrderLineDeliveries;
// "销售收款资料": the receipts of the window's order, after the browse-right
// check, connected by the receipts; while it is empty the button stays disabled.
extern std::function<void(TSelectOrderEndproductDetailForm&)> ShowOrderEntryReceipts;
} // namespace qz::orders

class TSelectOrderEndproductDetailForm : public TBillFrameForm {
    Q_OBJECT
public:
    explicit TSelectOrderEndproductDetailForm(QWidget* owner = nullptr);
    ~TSelectOrderEndproductDetailForm() override;

    // ---- set by the opener before the window is shown (with MasterQuery and Rights)
    bool AutoNumber = false;  // order numbers generated ("产品销售订单")
    bool ClientFixed = false; // the window serves one client
    int MoneyDecimals = 1;
    QString MoneyRoundMode;
    int PriceDecimals = 1;
    QString PriceRoundMode;
    QString DefaultTaxRate;
    QString NewOrderRegionId = QStringLiteral("G001");
    QString FixedClientRecordId, FixedClientId, FixedClientName;
    QPointer<TQZQuery> ClientData; // the fixed client's row in the opener (none from the order list)
    QString PrintDataSetSpec;      // "M,Form.Query" of the header
    qz::UpdateSql* StatusUpdateSql = nullptr;
    qz::UpdateSql* FullUpdateSql = nullptr;
    qz::UpdateSql* PayUpdateSql = nullptr;
    qz::UpdateSql* ClientUpdateSql = nullptr;
    QPointer<qz::DataSet> RegionQuery;
    QPointer<TQZQuery> ClientFieldQuery, ProductFieldQuery, LineFieldQuery, HeaderFieldQuery;
    QPointer<TQZQuery> DeliveryLineFieldQuery, DeliveryHeaderFieldQuery;
    // The opener's kept pickers; the window makes its own where one is missing.
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectEndproductTypeForm* ProductTypePicker = nullptr;
    TSelectEndproductEditForm* ProductPicker = nullptr;
    TSelectClientRegionForm* RegionPicker = nullptr;
    // The header print fields (the opener's), and the line print fields.
    TPrintFieldsArray& MasterPrintFields = PrintFields;
    TPrintFieldsArray& LinePrintFields = DetailPrintFields;

    // ---- components (the frame's, and)
    QPushButton *Button_Copy, *SpeedButton1, *SpeedButton2, *SpeedButton5;
    QStringList SortCaptions, SortFields;

    void FormCreate() override;
    void FormShow() override;
    void Button_NewClick() override;
    void button_addClick() override;
    void button_editClick() override;
    void button_cancelClick() override;
    // Header, line and the order's totals in one transaction, after the refusals.
    void button_saveClick() override;
    // The status dialog, posted by PostOrderStatus.
    void button_OkClick() override;
    void button_deleteClick() override;
    void Button_CopyClick();
    void Button_PrintClick();
    // The delivery lines of the current line.
    void SpeedButton1Click();
    // The receipts of the order.
    void SpeedButton2Click();
    // The product card of the current line.
    void SpeedButton5Click();

    // Picks a product for the line by the typed number, name or standard and
    // prices it; true when the Enter key was dealt with.
    bool PickProduct(qz::products::ProductLookup by, bool force);
    void QZDBComboEdit_CLIENT_NAMEButtonClick();
    void QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick();
    void QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAMEButtonClick();
    void QZDBComboEdit_CLIENT_REGION_NAMEButtonClick();

    void OpenBillQueries();
    void SetBillTitles();
    void RebuildLineFieldsData();

    qz::orders::OrderSettings Settings() const;

protected:
    void OpenCurrentLines() override { OpenBillQueries(); }
    void layPanels();
    void connectEditors();
    void keepStandingButtons();
    bool lineEditorPlaced(const QString& name) const;
    QString headerText(const char* column) const;
    void showRegionName();

    // The amount chain on the line editors.
    void amountTyped(qz::orders::Amount a, const QString& text);
    void amountWritten(qz::Field* field);
    void runChain(qz::orders::AmountChain& chain, std::optional<qz::orders::Amount> typed);
    void outstandingFollows(const QString& paidShown);

    TSelectEndproductEditForm* productPicker();
    TSelectEmployeeForm* employeePicker();
    TSelectClientRegionForm* regionPicker();

    qz::orders::OrderLineRules lineRules_;
    qz::orders::OrderLineColumns columns_;
    qz::orders::LineAmounts shownAmounts_; // the line's amounts as the chain last saw them
    bool writingAmounts_ = false;
    bool shown_ = false;
    std::unique_ptr<TSelectEndproductEditForm> ownProductPicker_;
    std::unique_ptr<TSelectEmployeeForm> ownEmployeePicker_;
    std::unique_ptr<TSelectClientRegionForm> ownRegionPicker_;
};
