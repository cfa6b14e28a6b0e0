// The status dialog of the client windows' records.
#include "RecordStatus.h"

#include "ClientColumns.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TQZComboBox.h"
#include "TQZQuery.h"
#include "TSetStatusForm.h"

namespace qz::clients {

bool ChangeRecordStatus(TQZQuery& rows, const QString& first, const QString& second, UpdateSql* status, UpdateSql* normal,
                        QWidget* parent, const std::function<void(const QString&)>& write)
{
    if (!rows.active() || rows.isEmpty())
        return false;
    rows.RequireRight(rkVerify); // before the dialog; VerifyRecord checks again
    UpdateSql* before = rows.updateObject();
    // Set up before the dialog opens, so a cancel, an unchanged choice and a write that throws all
    // end with the writer put back.
    Finally back([&] { rows.setUpdateObject(normal ? normal : before); });
    TSetStatusForm dialog(parent);
    dialog.QZComboBox1->clear();
    dialog.QZComboBox1->addItems({first, second});
    const QString current = rows.fieldByName(QStringLiteral("STATUS"))->asString();
    dialog.CurrentStatus = current;
    ForceFocus(&dialog);
    if (ui::execModal(dialog) != TSetStatusForm::mrOk)
        return false;
    const QString chosen = dialog.QZComboBox1->currentText();
    // Choosing the same status writes nothing, so the verifier and date of the earlier change stay
    // as they are.
    if (chosen == current)
        return false;
    // Switched after the last early return, so the narrower writer is in place for the write
    // alone.
    if (status)
        rows.setUpdateObject(status);
    if (write)
        write(chosen);
    else
        rows.VerifyRecord(chosen);
    return true;
}

} // namespace qz::clients
