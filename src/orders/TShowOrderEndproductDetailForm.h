#pragma once
// The order view over an order that the opener's rows name (receipts,
// delivery bills, order-line statistics): the order of the current row's
// ORDER_RECORD_ID read with its client by the view itself, its lines below.
// Writes only the default rows of empty definition tables and the grid layout.
#include "OrderBillView.h"

class TShowOrderEndproductDetailForm : public TOrderBillViewForm {
    Q_OBJECT
public:
    explicit TShowOrderEndproductDetailForm(QWidget* owner = nullptr);
    ~TShowOrderEndproductDetailForm() override;

    // ---- components
    TQZQuery* QyNMaster;         // the order joined to its client
    TQZQuery* QyFieldNameMaster; // SYS_ORDER_MASTER_FIELD_TABLE
    TQZQuery* QyFieldNameDetail; // SYS_ORDER_DETAIL_FIELD_TABLE

    void FormCreate() override;
    void FormShow() override;
    void LoadBill() override;
};
