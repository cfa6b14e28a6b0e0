// The order status posting: status, verifier and the client's balance in one transaction.
#include "OrderStatusPosting.h"

#include "ClientMoney.h"
#include "OrderDelete.h"
#include "OrderRules.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTreeConditions.h"
#include "QZRights.h"
#include "QZUi.h"
#include "TQZQuery.h"
#include "TQZComboBox.h"
#include "TSetStatusForm.h"

#include <optional>

namespace qz::orders {

namespace {

const QString kBalanceFailed = QStringLiteral("修改客户资料单里的客户未付金额发生错误");
const QString kOrderGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");
const QString kDelivered = QStringLiteral("有该单据的发货资料,不能把该单据的状态改为未审核");
const QString kPaid = QStringLiteral("有该单据的收款资料,不能把该单据的状态改为未审核");

QString staleMessage(const QString& stored)
{
    return QStringLiteral("该单据的状态已经被其他用户审核成 ") + stored + QStringLiteral("，请重新打开窗口刷新数据后再审核");
}

} // namespace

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
    Finally back([&orders, writer] { orders.setUpdateObject(writer); });

    QString refusal;
    bool error = false;
    {
        Transaction tx(db);
        // A write that changes nothing holds the order until the commit, so
        // no other desk posts it in between.
        const Params order{{QStringLiteral("ID"), id}};
        if (db.exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = STATUS WHERE ORDER_RECORD_ID = :ID"), order) != 1) {
            refusal = kOrderGone;
        } else {
            QSqlQuery stored = db.select(QStringLiteral("SELECT STATUS, BILL_OTAX_SHOULD_MONEY, CLIENT_RECORD_ID "
                                                        "FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :ID"),
                                         order);
            stored.next();
            const QString storedStatus = stored.value(0).toString();
            const double total = stored.value(1).toDouble();
            const QString client = stored.value(2).toString();
            const OweMove move = oweMoveOf(storedStatus, status);
            if (storedStatus != held) {
                refusal = staleMessage(storedStatus);
            } else if (status == kUnverified
                       && db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_MASTER_TABLE WHERE ORDER_RECORD_ID = :ID"), order).toInt()
                              > 0) {
                refusal = kDelivered;
            } else if (status == kUnverified && OrderHasReceipts(db, id)) {
                // Its receipts' money would stay on a client the order no longer owes.
                refusal = kPaid;
            } else {
                std::optional<double> balance;
                if (move != OweMove::None) {
                    try {
                        balance = clients::PostClientOweMoney(db, client, move == OweMove::Add ? total : -total,
                                                              settings.moneyDecimals);
                    } catch (const Error&) {
                        refusal = kBalanceFailed;
                        error = true;
                    }
                }
                if (refusal.isEmpty()) {
                    if (statusWriter)
                        orders.setUpdateObject(statusWriter);
                    RefreshWorkDate();
                    orders.UserName = gCurrentUserName;
                    orders.WorkDate = gWorkDate;
                    orders.VerifyRecord(status);
                    if (balance)
                        clients::ShowPostedValues(clients, QStringLiteral("CLIENT_RECORD_ID"), client,
                                                  {{QStringLiteral("CLIENT_OWE_MONEY"), *balance}});
                    tx.commit();
                }
            }
        }
    }
    if (refusal.isEmpty())
        return true;
    db.afterTransaction([refusal, error] { error ? ShowError(refusal) : ShowPrompt(refusal); });
    return false;
}

QVariant LockedOrderStatus(Database& db, const QString& orderRecordId)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(STATUS, '') FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :ID") + db.lockRows(),
                     {{QStringLiteral("ID"), orderRecordId}});
}

bool AskOrderStatus(QWidget* owner, TQZQuery& orders, const TRightFlags& rights, const OrderSettings& settings,
                    UpdateSql* statusWriter, DataSet* clients)
{
    if (!orders.active() || orders.isEmpty() || orders.editing())
        return false;
    RequireRight(rights, rkVerify);
    TSetStatusForm dialog(owner);
    dialog.QZComboBox1->clear();
    dialog.QZComboBox1->addItems({kUnverified, kVerified, kShipped});
    const QString current = orders.fieldByName(QStringLiteral("STATUS"))->asString();
    dialog.CurrentStatus = current;
    ForceFocus(&dialog);
    if (ui::execModal(dialog) != TSetStatusForm::mrOk || dialog.QZComboBox1->currentText() == current)
        return false;
    return PostOrderStatus(orders, dialog.QZComboBox1->currentText(), settings, statusWriter, clients);
}

} // namespace qz::orders
