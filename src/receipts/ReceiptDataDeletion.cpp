#include "ReceiptDataDeletion.h"

namespace qz::receipts {

std::vector<BulkDeleteStep> ReceiptDataDeletion(const DataDeletionScope& scope)
{
    BulkDeleteStep receipts{QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), {}, {}, QStringLiteral("SELL_PAY_RECORD_ID"),
                            {attachmentMember(QStringLiteral("QZ_SELL_MONEY_MASTER_FILE_TABLE"))}};
    if (!scope.all())
        receipts.condition = QStringLiteral("NOT (ORDER_RECORD_ID IN(SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE))");
    return {receipts};
}

} // namespace qz::receipts
