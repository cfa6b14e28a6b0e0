// The delivery bill view over the caller's bill.
#include "TSelectSellEndproductDetailShowForm.h"

#include <QLineEdit>

using namespace qz::deliveries;

TSelectSellEndproductDetailShowForm::TSelectSellEndproductDetailShowForm(QWidget* owner)
    : TDeliveryBillViewForm(DeliveryPanels::CallerBillView, QStringLiteral("销售发货单"), QStringLiteral("SelectStockEndproductDetailForm"),
                            owner)
{
    setObjectName(QStringLiteral("SelectSellEndproductDetailShowForm"));
    setWindowTitle(QStringLiteral("产品销售订单发货单显示窗口"));
    BillNoun = QStringLiteral("销售单据");
    LineNoun = QStringLiteral("销售明细");
}

void TSelectSellEndproductDetailShowForm::FormShow()
{
    // The window's own Query reads the lines, as the header comes from the opener's list; it is
    // set before the base FormShow so that everything after finds it.
    DetailQuery = Query;
    TQZAppPopBillForm::FormShow();
    PrepareQuery(*Query);
    // A lookup by name that may find no editor; only the x position changes.
    if (QLineEdit* note = editor(QStringLiteral("QZDBEdit_BILL_TEXT_NOTE")))
        note->move(63, note->y());
    SetBillTitles();
    // The editors are laid out before OpenBillQueries brings in the lines.
    layoutOnce(HeaderFieldQuery, LineFieldQuery);
    OpenBillQueries();
}

void TSelectSellEndproductDetailShowForm::OpenBillQueries()
{
    // The title follows the bill shown, also after a step.
    SetBillTitles();
    openLines();
}
