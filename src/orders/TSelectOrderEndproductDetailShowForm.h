#pragma once
// The order view over the opener's orders (the order picker, the orders of
// one client or salesperson): the header editors show the opener's current
// row itself, only the lines are read. A header column the opener's rows
// lack shows blank, and missing owed money counts as 0. Writes only empty
// product definitions and the grid layout.
#include "OrderBillView.h"

class TSelectOrderEndproductDetailShowForm : public TOrderBillViewForm {
    Q_OBJECT
public:
    explicit TSelectOrderEndproductDetailShowForm(QWidget* owner = nullptr);

    // ---- set by the opener before the window is shown (with the view's fields)
    QPointer<TQZQuery> MasterFieldQuery; // SYS_ORDER_MASTER_FIELD_TABLE by FIELD_ORDER
    QPointer<TQZQuery> DetailFieldQuery; // SYS_ORDER_DETAIL_FIELD_TABLE by FIELD_ORDER

    void FormShow() override;
    void LoadBill() override;
};
