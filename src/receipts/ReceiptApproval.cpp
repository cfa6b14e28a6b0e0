// The receipt approval posting.
#include "ReceiptApproval.h"

#include "ClientMoney.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZLogonState.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZTreeConditions.h"
#include "ReceiptRules.h"
#include "RecordStatus.h"
#include "TQZQuery.h"

#include <map>

namespace qz::receipts {

namespace {

const QString kGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");

struct Stored {
    QString status, client, order;
    double amount = 0;
};

// Errors of the connection itself, and a full disk, keep the database's own message.
bool connectionError(const Error& e)
{
    const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
    return engine
        && (engine->kind() == DbErrorKind::LostConnection || engine->kind() == DbErrorKind::Busy || engine->kind() == DbErrorKind::DiskFull);
}

// Inside the posting's transaction: the refusal (and whether it is an
// error), or empty when status, client and order were written.
QString post(TQZQuery& receipts, const QString& id, const QString& shown, const QString& status, bool& error,
             DataSet* orders, DataSet* clients)
{
    Database& db = receipts.database();
    const Params receipt{{QStringLiteral("R"), id}};
    // A write that changes nothing holds the receipt for the rest of the
    // transaction: another desk's approval of it waits, then finds it changed.
    if (db.exec(QStringLiteral("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_RECORD_ID = SELL_PAY_RECORD_ID "
                               "WHERE SELL_PAY_RECORD_ID = :R"),
                receipt)
        != 1)
        return kGone;
    QSqlQuery q = db.select(QStringLiteral("SELECT STATUS, CLIENT_RECORD_ID, ORDER_RECORD_ID, SELL_PAY_MONEY "
                                           "FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R"),
                            receipt);
    q.next();
    const Stored stored{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), MoneyToFloat(q.value(3).toString())};
    if (stored.status != shown)
        return QStringLiteral("该单据的状态已经被其他用户审核成 ") + stored.status + QStringLiteral("，请重新打开窗口刷新数据后再审核");

    const NumberRounding rounding = receiptAmountRounding();
    const int decimals = rounding.decimals;
    // What the save stored, rounded as the save rounds it: an amount stored
    // before that rule moves the same both ways, so approval and withdrawal cancel.
    const double amount = roundedReceiptAmount(stored.amount, rounding);
    const bool approving = status == kVerified;
    double balance = 0;
    try {
        balance = clients::PostClientOweMoney(db, stored.client, approving ? -amount : amount, decimals);
    } catch (const Error& e) {
        if (connectionError(e))
            throw;
        error = true;
        return kClientFailed;
    }
    // The order's other approved receipts, and this one when it is being approved.
    const QString paid = QStringLiteral("ROUND(COALESCE((SELECT SUM(SELL_PAY_MONEY) FROM QZ_SELL_PAY_MONEY_TABLE "
                                        "WHERE STATUS = :STATUS AND ORDER_RECORD_ID = :O AND SELL_PAY_RECORD_ID <> :R), 0) + :OWN, %1)")
                             .arg(decimals);
    const Params order{{QStringLiteral("O"), stored.order},
                       {QStringLiteral("STATUS"), kVerified},
                       {QStringLiteral("R"), id},
                       {QStringLiteral("OWN"), approving ? amount : 0.0}};
    try {
        if (db.exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = %1, BILL_ORDER_OWE_MONEY = "
                                   "ROUND(COALESCE(BILL_OTAX_SHOULD_MONEY, 0) - %1, %2) WHERE ORDER_RECORD_ID = :O")
                        .arg(paid)
                        .arg(decimals),
                    order)
            != 1) {
            error = true;
            return kOrderFailed;
        }
    } catch (const Error& e) {
        if (connectionError(e))
            throw;
        error = true;
        return kOrderFailed;
    }
    QSqlQuery money = db.select(QStringLiteral("SELECT BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE "
                                               "WHERE ORDER_RECORD_ID = :O"),
                                {{QStringLiteral("O"), stored.order}});
    money.next();
    // The status last: a refused status write leaves the query as it was
    // and rolls the money back with it. It tells its own message.
    RefreshWorkDate();
    receipts.UserName = gCurrentUserName;
    receipts.WorkDate = gWorkDate;
    receipts.VerifyRecord(status);
    clients::ShowPostedValues(orders, QStringLiteral("ORDER_RECORD_ID"), stored.order,
               {{QStringLiteral("BILL_ORDER_PAY_MONEY"), money.value(0)}, {QStringLiteral("BILL_ORDER_OWE_MONEY"), money.value(1)}});
    clients::ShowPostedValues(clients, QStringLiteral("CLIENT_RECORD_ID"), stored.client, {{QStringLiteral("CLIENT_OWE_MONEY"), balance}});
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
    QString refusal;
    bool error = false;
    {
        Transaction tx(db);
        refusal = post(receipts, id, shown, status, error, orders, clients);
        if (refusal.isEmpty())
            tx.commit();
    }
    if (refusal.isEmpty())
        return;
    db.afterTransaction([refusal, error] { error ? ShowError(refusal) : ShowPrompt(refusal); });
    Abort();
}

bool ChangeReceiptStatus(TQZQuery& receipts, UpdateSql& statusWriter, UpdateSql& normalWriter, QWidget* parent,
                         DataSet* orders, DataSet* clients)
{
    return clients::ChangeRecordStatus(receipts, kUnverified, kVerified, &statusWriter, &normalWriter, parent,
                                       [&](const QString& status) { PostReceiptStatus(receipts, status, orders, clients); });
}

} // namespace qz::receipts
