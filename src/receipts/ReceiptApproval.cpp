// The receipt approval posting.
#include "ReceiptApproval.h"

#include "ClientMoney.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZLogonState.h"
#include "QZFun.h"
#include "QZHeldStatus.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZTreeConditions.h"
#include "ReceiptRules.h"
#include "RecordStatus.h"
#include "TQZQuery.h"

#include <map>

namespace qz::receipts {

namespace {

// Errors of the connection itself, and a full disk, keep the database's own message.
bool connectionError(const Error& e)
{
    const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
    return engine
        && (engine->kind() == DbErrorKind::LostConnection || engine->kind() == DbErrorKind::Busy || engine->kind() == DbErrorKind::DiskFull);
}

// Inside the posting's transaction, the receipt held as `stored`: the
// refusal, or none when status, client and order were written.
PostingRefusal post(TQZQuery& receipts, const HeldStatus& stored, const QString& id, const QString& status, DataSet* orders,
                    DataSet* clients)
{
    Database& db = receipts.database();
    const QString client = stored.value(QStringLiteral("CLIENT_RECORD_ID")).toString();
    const QString order = stored.value(QStringLiteral("ORDER_RECORD_ID")).toString();
    const NumberRounding rounding = receiptAmountRounding();
    const int decimals = rounding.decimals;
    // What the save stored, rounded as the save rounds it: an amount stored
    // before that rule moves the same both ways, so approval and withdrawal cancel.
    const double amount = roundedReceiptAmount(MoneyToFloat(stored.value(QStringLiteral("SELL_PAY_MONEY")).toString()), rounding);
    const bool approving = status == kVerified;
    double balance = 0;
    try {
        balance = clients::PostClientOweMoney(db, client, approving ? -amount : amount, decimals);
    } catch (const Error& e) {
        if (connectionError(e))
            throw;
        return {kClientFailed, true};
    }
    // The order's other approved receipts, and this one when it is being approved.
    const QString paid = QStringLiteral("ROUND(COALESCE((SELECT SUM(SELL_PAY_MONEY) FROM QZ_SELL_PAY_MONEY_TABLE "
                                        "WHERE STATUS = :STATUS AND ORDER_RECORD_ID = :O AND SELL_PAY_RECORD_ID <> :R), 0) + :OWN, %1)")
                             .arg(decimals);
    const Params paidOf{{QStringLiteral("O"), order},
                       {QStringLiteral("STATUS"), kVerified},
                       {QStringLiteral("R"), id},
                       {QStringLiteral("OWN"), approving ? amount : 0.0}};
    try {
        if (db.exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = %1, BILL_ORDER_OWE_MONEY = "
                                   "ROUND(COALESCE(BILL_OTAX_SHOULD_MONEY, 0) - %1, %2) WHERE ORDER_RECORD_ID = :O")
                        .arg(paid)
                        .arg(decimals),
                    paidOf)
            != 1)
            return {kOrderFailed, true};
    } catch (const Error& e) {
        if (connectionError(e))
            throw;
        return {kOrderFailed, true};
    }
    QSqlQuery money = db.select(QStringLiteral("SELECT BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE "
                                               "WHERE ORDER_RECORD_ID = :O"),
                                {{QStringLiteral("O"), order}});
    money.next();
    // The status last: a refused status write leaves the query as it was
    // and rolls the money back with it. It tells its own message.
    RefreshWorkDate();
    receipts.UserName = gCurrentUserName;
    receipts.WorkDate = gWorkDate;
    receipts.VerifyRecord(status);
    clients::ShowPostedValues(orders, QStringLiteral("ORDER_RECORD_ID"), order,
               {{QStringLiteral("BILL_ORDER_PAY_MONEY"), money.value(0)}, {QStringLiteral("BILL_ORDER_OWE_MONEY"), money.value(1)}});
    clients::ShowPostedValues(clients, QStringLiteral("CLIENT_RECORD_ID"), client, {{QStringLiteral("CLIENT_OWE_MONEY"), balance}});
    return {};
}

} // namespace

void PostReceiptStatus(TQZQuery& receipts, const QString& status, DataSet* orders, DataSet* clients)
{
    if (!receipts.active() || receipts.isEmpty())
        return;
    receipts.RequireRight(rkVerify);
    Database& db = receipts.database();
    const QString id = receipts.fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString();
    const QString shown = receipts.fieldByName(QStringLiteral("STATUS"))->asString();
    if (status == shown)
        return;
    const PostedRecord record{kReceiptTable, QStringLiteral("SELL_PAY_RECORD_ID")};
    const PostingRefusal refusal = PostHeldStatus(
        db, record, id, shown, {QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("SELL_PAY_MONEY")},
        [&](const HeldStatus& stored) { return post(receipts, stored, id, status, orders, clients); });
    if (refusal.refused())
        Abort();
}

bool ChangeReceiptStatus(TQZQuery& receipts, UpdateSql& statusWriter, UpdateSql& normalWriter, QWidget* parent,
                         DataSet* orders, DataSet* clients)
{
    return clients::ChangeRecordStatus(receipts, kUnverified, kVerified, &statusWriter, &normalWriter, parent,
                                       [&](const QString& status) { PostReceiptStatus(receipts, status, orders, clients); });
}

} // namespace qz::receipts
