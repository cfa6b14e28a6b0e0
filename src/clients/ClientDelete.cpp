// Client delete: refusals and the cascade of the client's own rows.
#include "ClientDelete.h"

#include "ClientSettings.h"
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZShellState.h"

#include <memory>
#include <vector>

namespace qz::clients {

namespace {

const QString kOwner = QStringLiteral("CLIENT_RECORD_ID");

// Tells whether the table holds a row of this client. A table name cannot be a bound parameter, so
// it is joined into the SQL and must come from the fixed lists in this code; the id is bound.
bool named(Database& db, const QString& table, const QString& id)
{
    // A table of a module not installed in this database holds no rows.
    if (!db.tableExists(table))
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(CLIENT_RECORD_ID) FROM ") + table + QStringLiteral(" WHERE CLIENT_RECORD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
               .toInt()
        > 0;
}

} // namespace

// Returns the message of the first table that still names the client, or an empty text when the
// delete may go on. With both payments and orders present, only the payments are reported, as they
// stand first.
QString ClientDeleteRefusal(Database& db, const QString& id)
{
    const QString tail = QStringLiteral("资料,不能删除该客户资料");
    // Orders block as well: an order names its client's balance.
    const std::vector<std::pair<QString, QString>> refusals = {
        {QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), QStringLiteral("有给该客户的收款") + tail},
        {QStringLiteral("QZ_CLIENT_GIFT_TABLE"), QStringLiteral("有该客户的礼品赠送") + tail},
        {QStringLiteral("QZ_SELL_MASTER_TABLE"), QStringLiteral("有该客户产品销售单据,不能删除该客户资料")},
        {QStringLiteral("QZ_CLIENT_DEMAND_TABLE"), QStringLiteral("有该客户的") + gAffairsTitle + tail},
        {QStringLiteral("QZ_CLIENT_TRUCK_TABLE"), QStringLiteral("有该客户的") + gContactsTitle + tail},
        {QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("有该客户的产品订单") + tail},
        // A quotation without its client would be listed nowhere.
        {QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE"), QStringLiteral("有该客户的产品报价") + tail},
    };
    for (const auto& [table, message] : refusals)
        if (named(db, table, id))
            return message;
    return {};
}

// Removes what hangs on the client, but not the client row itself. The refusals are tested before
// anything is deleted, then the change records and attachment rows go, and the files are left
// until the transaction has ended.
void DeleteClientDependents(QWidget* owner, Database& db, const QString& id)
{
    auto refuse = [&](const QString& message) {
        // The prompt waits until the transaction is over, so no open transaction is held while the
        // user reads it. Owner and message are captured by value because this call has ended by
        // then.
        db.afterTransaction([owner, message] { ShowPromptFor(owner, message); });
        qz::Abort();
    };
    if (const QString refusal = ClientDeleteRefusal(db, id); !refusal.isEmpty())
        refuse(refusal);
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("QZ_CLIENT_CHANGE_TABLE"), QStringLiteral("该客户数据更改记录删除过程发生错误")},
    };
    for (const auto& [table, message] : rows) {
        try {
            if (db.tableExists(table))
                db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE CLIENT_RECORD_ID = :ID"),
                        {{QStringLiteral("ID"), id}});
        } catch (const qz::Error&) {
            // A database error becomes the table's own message, and the delete is abandoned as a
            // whole.
            refuse(message);
        }
    }
    // Shared ownership keeps the cascades alive for the callback below, which runs after this
    // function has returned.
    auto cascades = std::make_shared<std::vector<AttachmentCascade>>();
    const std::vector<std::pair<QString, QString>> attachments = {
        {QStringLiteral("QZ_CLIENT_MASTER_FILE_TABLE"), QStringLiteral("该客户电子文档记录删除过程发生错误")},
        {QStringLiteral("QZ_CLIENT_MASTER_PICTURE_TABLE"), QStringLiteral("该客户图片文件记录删除过程发生错误")},
    };
    for (const auto& [table, message] : attachments) {
        cascades->emplace_back(std::vector<AttachmentKind>{attachmentMember(table)});
        try {
            // Only the rows go here. The same cascade object is kept, so that its removeFiles can
            // follow later.
            cascades->back().deleteRows(db, id);
        } catch (const qz::Error&) {
            refuse(message);
        }
    }
    // Files cannot be rolled back, so they are removed only once the client row is seen to be
    // gone. The database is captured by reference and must still exist when the callback runs.
    db.afterTransaction([&db, cascades, id] {
        // Rolled back: the client and its attachment rows are still there, and so stay the files.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :ID"), {{QStringLiteral("ID"), id}})
                .toInt()
            > 0)
            return;
        for (AttachmentCascade& c : *cascades)
            c.removeFiles();
    });
}

// Lists the steps of a bulk delete. A scope limited to a year covers the gifts only, by GIFT_DATE;
// a full scope takes all gifts and also the clients, demands and trucks with their attachments.
std::vector<BulkDeleteStep> ClientDataDeletion(const DataDeletionScope& scope)
{
    BulkDeleteStep gifts{QStringLiteral("QZ_CLIENT_GIFT_TABLE"), {}, {}, {}, {}};
    if (!scope.all()) {
        // The call returns the condition and is given the step's params for the values that go
        // with it.
        gifts.condition = UpToYearCondition(QStringLiteral("GIFT_DATE"), scope, gifts.params);
        return {gifts};
    }
    // Each of these steps names the record id column and the document and picture tables that
    // belong to its table.
    const auto owned = [](const char* table, const char* id, const char* files, const char* pictures) {
        return BulkDeleteStep{QString::fromLatin1(table), {}, {}, QString::fromLatin1(id),
                              {attachmentMember(QString::fromLatin1(files)), attachmentMember(QString::fromLatin1(pictures))}};
    };
    return {gifts,
            owned("QZ_CLIENT_TABLE", "CLIENT_RECORD_ID", "QZ_CLIENT_MASTER_FILE_TABLE", "QZ_CLIENT_MASTER_PICTURE_TABLE"),
            owned("QZ_CLIENT_DEMAND_TABLE", "DEMAND_RECORD_ID", "QZ_CDEMAND_MASTER_FILE_TABLE", "QZ_CDEMAND_MASTER_PICTURE_TABLE"),
            owned("QZ_CLIENT_TRUCK_TABLE", "TRUCK_RECORD_ID", "QZ_CTRUCK_MASTER_FILE_TABLE", "QZ_CTRUCK_MASTER_PICTURE_TABLE")};
}

} // namespace qz::clients
