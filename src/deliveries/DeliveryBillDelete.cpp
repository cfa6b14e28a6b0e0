// The bill deletion: its refusal and the rows that go with a bill.
#include "DeliveryBillDelete.h"

#include "BillRules.h"
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"

#include <functional>
#include <memory>

namespace qz::deliveries {

void DeleteBillDependents(Database& db, const QString& billRecordId)
{
    const Params bill{{QStringLiteral("BILL"), billRecordId}};
    const std::vector<AttachmentKind> kinds{attachmentMember(QStringLiteral("QZ_SELL_MASTER_FILE_TABLE"))};
    auto documents = std::make_shared<AttachmentCascade>(kinds);
    // Each step its own message; the rollback keeps every row and file.
    auto step = [&db](const char* message, const std::function<void()>& run) {
        try {
            run();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
            db.afterTransaction([text = QString::fromUtf8(message)] { ShowPrompt(text); });
            Abort();
        }
    };
    step("该单据的电子文档记录删除过程发生错误", [&] {
        documents->deleteRows(db, billRecordId);
        // Document rows whose bill is gone go too, with their files.
        documents->deleteRowsOwnedBy(db, kinds, QStringLiteral("NOT IN (SELECT BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE)"), {});
    });
    step("该单据的产品明细删除过程发生错误",
         [&] { db.exec(QStringLiteral("DELETE FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :BILL"), bill); });
    db.afterTransaction([&db, documents, billRecordId] {
        // Rolled back: the bill and its document rows are still there, and so stay the files.
        if (db.scalar(QStringLiteral("SELECT BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :BILL"),
                      {{QStringLiteral("BILL"), billRecordId}})
                .isNull())
            documents->removeFiles();
    });
}

std::vector<BulkDeleteStep> BillDataDeletion(const DataDeletionScope& scope)
{
    BulkDeleteStep bills{QStringLiteral("QZ_SELL_MASTER_TABLE"), {}, {}, QStringLiteral("BILL_RECORD_ID"),
                         {attachmentMember(QStringLiteral("QZ_SELL_MASTER_FILE_TABLE"))}};
    BulkDeleteStep lines{QStringLiteral("QZ_SELL_DETAIL_TABLE"), {}, {}, {}, {}};
    if (!scope.all()) {
        bills.condition = QStringLiteral("NOT (ORDER_RECORD_ID IN(SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE))");
        lines.condition = QStringLiteral("NOT (BILL_RECORD_ID IN(SELECT BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE))");
    }
    return {bills, lines};
}

} // namespace qz::deliveries
