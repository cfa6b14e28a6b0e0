// The status dialog of the order windows.
#include "OrderStatusDialog.h"

#include "OrderRules.h"
#include "OrderStatusPosting.h"
#include "QZFun.h"
#include "QZRights.h"
#include "QZUi.h"
#include "TQZComboBox.h"
#include "TQZQuery.h"
#include "TSetStatusForm.h"

namespace qz::orders {

bool AskOrderStatus(QWidget* owner, TQZQuery& orders, const TRightFlags& rights, const OrderSettings& settings,
                    UpdateSql* statusWriter, DataSet* clients)
{
    // A closed, empty or edited set ends here, before the right is asked for or a dialog is built.
    if (!orders.active() || orders.isEmpty() || orders.editing())
        return false;
    RequireRight(rights, rkVerify);
    TSetStatusForm dialog(owner);
    dialog.QZComboBox1->clear();
    dialog.QZComboBox1->addItems({kUnverified, kVerified, kShipped});
    const QString current = orders.fieldByName(QStringLiteral("STATUS"))->asString();
    // The dialog gets the status of the loaded row, and the test below uses the same text, so OK
    // on an unchanged choice ends without a posting.
    dialog.CurrentStatus = current;
    ForceFocus(&dialog);
    if (ui::execModal(dialog) != TSetStatusForm::mrOk || dialog.QZComboBox1->currentText() == current)
        return false;
    // The choice rests on the row as it was loaded; the posting reads the stored status again,
    // since another desk may have changed it while the dialog stood open.
    return PostOrderStatus(orders, dialog.QZComboBox1->currentText(), settings, statusWriter, clients);
}

} // namespace qz::orders
