/*
 * Fills receipt fields and find values from pick dialogs and tints unapproved rows, working only
 * on what the caller passes in and keeping no state between calls.
 */
#include "OwnerReceiptParts.h"

#include "GiftRecords.h"
#include "QZFun.h"
#include "QZPickers.h"
#include "QZUi.h"
#include "ReceiptRules.h"
#include "TQZQuery.h"
#include "TSelectEmployeeForm.h"

namespace qz::receipts {

void PickReceiptEmployee(TSelectEmployeeForm* picker, DataSet& receipt)
{
    // A receipt that is only being browsed opens no picker and is never written.
    if (!receipt.editing() || !picker)
        return;
    picker->TreeNodeRequired = false; // an employee, not a department
    ForceFocus(picker);
    if (ui::execModal(*picker) != 1 || !picker->Query_Select->active() || picker->Query_Select->isEmpty())
        return;
    // A receipt query without this column is left unchanged.
    if (Field* f = receipt.findField(QStringLiteral("SELL_PAY_EMPLOYEE_NAME")))
        f->setValue(picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

bool PickReceiptTextValue(QString& value, QString& id, const QString& fieldName)
{
    using Pick = void (*)(QString&, QString&, const QString&);
    static const std::pair<const char*, Pick> texts[] = {{"SELL_PAY_TEXT_FIELD1", PickSellPayText1},
                                                         {"SELL_PAY_TEXT_FIELD2", PickSellPayText2},
                                                         {"SELL_PAY_TEXT_FIELD3", PickSellPayText3},
                                                         {"SELL_PAY_TEXT_FIELD4", PickSellPayText4}};
    // SELL_PAY_TEXT_FIELD3, for example, runs PickSellPayText3. True means the field has a pick
    // list, not that a value was chosen.
    for (const auto& [column, pick] : texts)
        if (fieldName == QLatin1String(column)) {
            pick(value, id, gReceiptCaptions.value(fieldName));
            return true;
        }
    return false;
}

void tintUnapprovedReceipts(TQZNDBGrid& grid, TQZQuery& receipts, TColor background)
{
    // The status test selects the rows; the same colour fills both colour arguments.
    clients::colourGiftRows(grid, receipts, [](const QString& status) { return status == kUnverified; }, background, background);
}

} // namespace qz::receipts
