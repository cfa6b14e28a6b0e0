#pragma once
// The delivery bill view ("产品销售发货单据显示窗口"): the bill of the opener's
// current row (a delivery line of the statistics) read by its record id, its
// header joined to the client in a header query of its own, its lines below.
// Writes only the default rows of empty definition tables and the grid layout.
#include "DeliveryBillView.h"

class TShowSellEndproductDetailForm : public TDeliveryBillViewForm {
    Q_OBJECT
public:
    explicit TShowSellEndproductDetailForm(QWidget* owner = nullptr);
    ~TShowSellEndproductDetailForm() override;

    // ---- set by the opener before the window is shown (with MasterQuery, Rights,
    // ProductFieldQuery, PriceDecimals and PriceRoundMode)
    QPointer<qz::DataSet> RegionQuery;      // the opener's regions; the header joins them itself
    QPointer<TQZQuery> ClientFieldQuery;    // SYS_CLIENT_FIELD_TABLE by FIELD_ORDER

    // ---- components
    TQZQuery* QyNMaster;         // the bill joined to its client
    TQZQuery* QyFieldNameDetail; // SYS_SELL_DETAIL_FIELD_TABLE
    TQZQuery* QyFieldNameMaster; // SYS_SELL_MASTER_FIELD_TABLE

    void FormCreate() override;
    void FormShow() override;
    void OpenBillQueries() override;
    // The caption of a client column: the client definitions', or the
    // built-in one while that table is empty.
    QString ClientFieldCaption(const QString& column);

private:
    void refreshClientCaptions();
};
