#pragma once
// What the two read-only order views ("产品销售订单明细显示窗口") share: the
// order entry window's frame with both panels laid out once from the order
// definitions, the line grid with its columns, tint and footers, the four
// steps through the opener's rows, the product card and the cost price of a
// line, the real price shown from the unit price and the discount rate, and
// "关闭[F12]". A view says where its header comes from; none ever edits.
#include "OrderEntryColumns.h"
#include "TBillFrameForm.h"

class QLabel;
class QLineEdit;
class TQZPanel;

namespace qz::orders {

// The real price a view shows for a line: the unit price × the rate / 100 in
// price rounding while the rate reads as a number other than 0, else the
// unit price's text as it stands.
QString shownRealPrice(const QString& rateText, const QString& priceText, int priceDecimals, const QString& priceMode);

} // namespace qz::orders

class TOrderBillViewForm : public TBillFrameForm {
    Q_OBJECT
public:
    explicit TOrderBillViewForm(QWidget* owner);
    ~TOrderBillViewForm() override;

    // ---- set by the opener before the window is shown (with MasterQuery and Rights)
    QPointer<qz::DataSet> RegionQuery; // kept; the header reads the region's name itself
    QPointer<TQZQuery> ProductFieldQuery;
    int PriceDecimals = 0;
    QString PriceRoundMode;
    bool HideClientButton = false;

    // ---- components (the frame's, and)
    QPushButton* SpeedButton5;

    void FormCreate() override;

    // Loads the order of the opener's current row.
    virtual void LoadBill() = 0;
    void SpeedButton5Click();
    void QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick();
    void QZDBEdit_DETAIL_OKICKBACK_RATEChange();
    void DSStateChange();

    const TFieldsDataArray& LineFields() const { return LineFieldsData; }

protected:
    void OpenCurrentLines() override { LoadBill(); }
    // The show step after the header source is bound: title, both panels,
    // the grid's columns, the order, the client button.
    void showBill(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions);
    // The lines of the order the opener's current row names.
    void openLines();
    // ORDER_RECORD_ID of the opener's current row ("" without one).
    QString orderOfRow() const;

    qz::orders::OrderLineColumns columns_;
};
