#include "OwnerReceiptParts.h"

#include "GiftRecords.h"
#include "QZFun.h"
#include "QZUi.h"
#include "ReceiptRules.h"
#include "TQZQuery.h"
#include "TSelectEmployeeForm.h"

namespace qz::receipts {

void PickReceiptEmployee(TSelectEmployeeForm* picker, DataSet& receipt)
{
    if (!receipt.editing() || !picker)
        return;
    picker->TreeNodeRequired = false; // an employee, not a department
    ForceFocus(picker);
    if (ui::execModal(*picker) != 1 || !picker->Query_Select->active() || picker->Query_Select->isEmpty())
        return;
    if (Field* f = receipt.findField(QStringLiteral("SELL_PAY_EMPLOYEE_NAME")))
        f->setValue(picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

void tintUnapprovedReceipts(TQZNDBGrid& grid, TQZQuery& receipts, TColor background)
{
    clients::colourGiftRows(grid, receipts, [](const QString& status) { return status == kUnverified; }, background, background);
}

} // namespace qz::receipts
