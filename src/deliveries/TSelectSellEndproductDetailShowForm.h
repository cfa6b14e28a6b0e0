#pragma once
// The delivery bill view over the caller's bill ("产品销售订单发货单显示窗口"):
// the header editors show the current row of the opener's bill list itself,
// only the lines are read. Header definitions naming a column that list does
// not carry are passed over. Writes only empty product definitions and the
// grid layout.
#include "DeliveryBillView.h"

class TSelectSellEndproductDetailShowForm : public TDeliveryBillViewForm {
    Q_OBJECT
public:
    explicit TSelectSellEndproductDetailShowForm(QWidget* owner = nullptr);

    // ---- set by the opener before the window is shown (with MasterQuery, Rights,
    // ProductFieldQuery, PriceDecimals and PriceRoundMode)
    QPointer<TQZQuery> LineFieldQuery;   // open, over SYS_SELL_DETAIL_FIELD_TABLE by FIELD_ORDER
    QPointer<TQZQuery> HeaderFieldQuery; // open, over SYS_SELL_MASTER_FIELD_TABLE by FIELD_ORDER
    // Assigned by the opener, read by nothing here.
    int MoneyDecimals = 2;
    QString MoneyRoundMode;
    QPointer<qz::DataSet> RegionQuery;
    QPointer<TQZQuery> ClientFieldQuery;
    QString ClientRegionId;
    TPrintFieldsArray& MasterPrintFields = PrintFields;

    void FormShow() override;
    void OpenBillQueries() override;
};
