#pragma once
// The default receipt field definitions, written by whichever window of any
// folder finds SYS_SELL_PAY_MONEY_FIELD_TABLE empty.
#include "QZFieldDefinitions.h"

namespace qz {

inline const QString kReceiptFieldTable = QStringLiteral("SYS_SELL_PAY_MONEY_FIELD_TABLE");

// The six rows, in the order written.
const fielddefs::FieldDefinitions& ReceiptDefaultDefinitions();
// Writes them when the table has no row at all, in one transaction; true
// when written.
bool SeedReceiptDefinitions(Database& db);

} // namespace qz
