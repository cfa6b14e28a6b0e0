#pragma once
// What the receipt windows of one owner (an order, a client), the read-only
// receipt list and the entry window share beside the list commands: the
// employee pick of a receipt being edited and the tint of unapproved rows.
#include "QZComponent.h"

#include <QString>

class TQZNDBGrid;
class TQZQuery;
class TSelectEmployeeForm;

namespace qz {
class DataSet;
}

namespace qz::receipts {

// The handler of a receipt being added or edited: the employee picker in its
// employee mode (no department needed); on OK its employee's name into
// SELL_PAY_EMPLOYEE_NAME.
void PickReceiptEmployee(TSelectEmployeeForm* picker, DataSet& receipt);

// The value button of a find dialog over receipts for the text fields
// SELL_PAY_TEXT_FIELD1 to 4 (their pick lists, captioned by
// gReceiptCaptions); false for any other field.
bool PickReceiptTextValue(QString& value, QString& id, const QString& fieldName);

// Unapproved receipts of `receipts` on `background`; a selected one only in
// that colour's text.
void tintUnapprovedReceipts(TQZNDBGrid& grid, TQZQuery& receipts, TColor background);

} // namespace qz::receipts
