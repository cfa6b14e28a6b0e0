// The order status posting: status, verifier and the client's balance in one transaction.
#include "OrderStatusPosting.h"

#include "ClientMoney.h"
#include "OrderDelete.h"
#include "OrderRules.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZHeldStatus.h"
#include "QZLogonState.h"
#include "QZRights.h"
#include "QZTreeConditions.h"
#include "TQZQuery.h"

#include <optional>

namespace qz::orders {

namespace {

const QString kBalanceFailed = QStringLiteral("修改客户资料单里的客户未付金额发生错误");
const QString kDelivered = QStringLiteral("有该单据的发货资料,不能把该单据的状态改为未审核");
const QString kPaid = QStringLiteral("有该单据的收款资料,不能把该单据的状态改为未审核");

// Its holding write sets STATUS, the column its posting writes.
const PostedRecord kOrderRecord{QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("STATUS")};

} // namespace

// Only entering or leaving 未审核 moves money: 未审核 to 已发货 gives Add, 已审核 to 未审核 gives Subtract, and
// 已审核 to 已发货 falls through to None. Equal statuses are tested first, because 未审核 to 未审核 would
// otherwise count as Add.
OweMove oweMoveOf(const QString& from, const QString& to)
{
    if (from == to)
        return OweMove::None;
    if (from == kUnverified)
        return OweMove::Add;
    if (to == kUnverified)
        return OweMove::Subtract;
    return OweMove::None;
}

bool PostOrderStatus(TQZQuery& orders, const QString& status, const OrderSettings& settings, UpdateSql* statusWriter,
                     DataSet* clients)
{
    if (!orders.active() || orders.isEmpty() || orders.editing())
        return false;
    orders.RequireRight(rkVerify);
    const QString id = orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString();
    const QString held = orders.fieldByName(QStringLiteral("STATUS"))->asString();
    if (status == held)
        return false;
    Database& db = orders.database();
    UpdateSql* writer = orders.updateObject();
    // The callback may put `statusWriter` on the query; this puts the former writer back on every
    // way out, a refusal or an exception included.
    Finally back([&orders, writer] { orders.setUpdateObject(writer); });

    // The total and the client are asked for with the held status, so the money posted comes from
    // the stored row and not from what the window shows.
    const PostingRefusal refusal = PostHeldStatus(
        db, kOrderRecord, id, held, {QStringLiteral("BILL_OTAX_SHOULD_MONEY"), QStringLiteral("CLIENT_RECORD_ID")},
        [&](const HeldStatus& stored) -> PostingRefusal {
            const Params order{{QStringLiteral("ID"), id}};
            // Deliveries and receipts matter only on the way back to 未审核; the first of the two
            // that is found gives the message.
            if (status == kUnverified
                && db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_MASTER_TABLE WHERE ORDER_RECORD_ID = :ID"), order).toInt() > 0)
                return {kDelivered};
            // Its receipts' money would stay on a client the order no longer owes.
            if (status == kUnverified && OrderHasReceipts(db, id))
                return {kPaid};
            const double total = stored.value(QStringLiteral("BILL_OTAX_SHOULD_MONEY")).toDouble();
            const QString client = stored.value(QStringLiteral("CLIENT_RECORD_ID")).toString();
            std::optional<double> balance;
            // The direction follows the stored status. With a stored total of 1200, 未审核 to 已审核
            // posts +1200 and the way back posts -1200; `balance` stays empty when nothing moves.
            if (const OweMove move = oweMoveOf(stored.status(), status); move != OweMove::None) {
                try {
                    balance = clients::PostClientOweMoney(db, client, move == OweMove::Add ? total : -total, settings.moneyDecimals);
                } catch (const Error&) {
                    return {kBalanceFailed, true};
                }
            }
            if (statusWriter)
                orders.setUpdateObject(statusWriter);
            // The work date and user are taken anew before VerifyRecord, so the posting does not
            // go out under values the query has held since it was opened.
            RefreshWorkDate();
            orders.UserName = gCurrentUserName;
            orders.WorkDate = gWorkDate;
            orders.VerifyRecord(status);
            // Reached only once the status write has not thrown, so the client row never shows a
            // balance whose posting failed at that step.
            if (balance)
                clients::ShowPostedValues(clients, QStringLiteral("CLIENT_RECORD_ID"), client,
                                          {{QStringLiteral("CLIENT_OWE_MONEY"), *balance}});
            return {};
        });
    return !refusal.refused();
}

// COALESCE turns a stored null status into an empty text, which leaves a null result to mean that
// no such order exists.
QVariant LockedOrderStatus(Database& db, const QString& orderRecordId)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(STATUS, '') FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :ID") + db.lockRows(),
                     {{QStringLiteral("ID"), orderRecordId}});
}

} // namespace qz::orders
