// The order view over the opener's orders.
#include "TSelectOrderEndproductDetailShowForm.h"

// Shows one order over the opener's current row: FormShow hands the lines and both field
// definitions to the view, and LoadBill reads the lines.
TSelectOrderEndproductDetailShowForm::TSelectOrderEndproductDetailShowForm(QWidget* owner) : TOrderBillViewForm(owner)
{
    setObjectName(QStringLiteral("SelectOrderEndproductDetailShowForm"));
}

void TSelectOrderEndproductDetailShowForm::FormShow()
{
    DetailQuery = Query;
    // Calls this base directly, past TOrderBillViewForm.
    TQZAppPopBillForm::FormShow();
    showBill(MasterFieldQuery, DetailFieldQuery);
}

void TSelectOrderEndproductDetailShowForm::LoadBill() { openLines(); }
