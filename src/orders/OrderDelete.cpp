// The order deletion: its refusals and the rows that go with an order.
#include "OrderDelete.h"

#include "OrderDocumentForms.h"
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"

#include <memory>

namespace qz::orders {

namespace {

// The table name is joined into the statement because a bind parameter can stand for a value only;
// the callers here pass literals. The order id is bound. A count above 0 answers yes, so one row
// is enough.
bool names(Database& db, const QString& table, const QString& orderRecordId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ORDER_RECORD_ID = :ORDER"),
                     {{QStringLiteral("ORDER"), orderRecordId}})
               .toInt()
           > 0;
}

// Queues the message before Abort, since nothing after Abort runs. The text is captured by value:
// the callback runs when this call's frame has gone.
[[noreturn]] void refuse(Database& db, const QString& message)
{
    db.afterTransaction([message] { ShowPrompt(message); });
    Abort();
}

} // namespace

bool OrderHasReceipts(Database& db, const QString& orderRecordId)
{
    return names(db, QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), orderRecordId);
}

bool OrderHasDeliveries(Database& db, const QString& orderRecordId)
{
    return names(db, QStringLiteral("QZ_SELL_MASTER_TABLE"), orderRecordId);
}

void DeleteOrderDependents(Database& db, const QString& orderRecordId)
{
    // Both refusals come before the first delete, so a refused order has lost no row. With
    // receipts and deliveries both present, the receipts are the ones told.
    if (OrderHasReceipts(db, orderRecordId))
        refuse(db, QStringLiteral("有该单据的收款资料,不能删除该单据资料"));
    // A bill left on a missing order could no longer be approved or withdrawn.
    if (OrderHasDeliveries(db, orderRecordId))
        refuse(db, QStringLiteral("有该单据的发货资料,不能删除该单据资料"));
    const Params order{{QStringLiteral("ORDER"), orderRecordId}};
    db.exec(QStringLiteral("DELETE FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER"), order);
    db.exec(QStringLiteral("DELETE FROM QZ_ORDER_EMPLOYEE_TABLE WHERE ORDER_RECORD_ID = :ORDER"), order);
    // Shared, because the callback below still needs the cascade for removeFiles after this
    // function has returned.
    auto documents = std::make_shared<AttachmentCascade>(std::vector<AttachmentKind>{OrderFileKind()});
    documents->deleteRows(db, orderRecordId);
    // Runs after the transaction's end, commit or rollback, so it looks whether the header row is
    // gone before any file goes. It holds `db` by reference, which must outlive the transaction.
    db.afterTransaction([&db, documents, orderRecordId] {
        // Rolled back: the order and its document rows are still there, and so stay the files.
        if (db.scalar(QStringLiteral("SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :ORDER"),
                      {{QStringLiteral("ORDER"), orderRecordId}})
                .isNull())
            documents->removeFiles();
    });
}

std::vector<BulkDeleteStep> OrderDataDeletion(const DataDeletionScope& scope)
{
    BulkDeleteStep orders{QStringLiteral("QZ_ORDER_MASTER_TABLE"), {}, {}, QStringLiteral("ORDER_RECORD_ID"),
                          {attachmentMember(QStringLiteral("QZ_ORDER_MASTER_FILE_TABLE"))}};
    BulkDeleteStep lines{QStringLiteral("QZ_ORDER_DETAIL_TABLE"), {}, {}, {}, {}};
    BulkDeleteStep salespeople{QStringLiteral("QZ_ORDER_EMPLOYEE_TABLE"), {}, {}, {}, {}};
    // For all data the three conditions stay empty.
    if (!scope.all()) {
        orders.condition = UpToYearCondition(QStringLiteral("ORDER_DATE"), scope, orders.params);
        // Tests for a missing header instead of a year, so it finds an order's lines only once the
        // header is deleted.
        lines.condition = QStringLiteral("NOT (ORDER_RECORD_ID IN(SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE))");
        salespeople.condition = lines.condition;
    }
    // The headers must stay first: the conditions of the other two steps look for orders already
    // gone.
    return {orders, lines, salespeople};
}

} // namespace qz::orders
