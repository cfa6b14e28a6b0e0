// The outstanding-money posting and the change-log save.
#include "ClientMoney.h"

#include "ClientColumns.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "TQZQuery.h"

namespace qz::clients {

namespace {

const QString kNoClient = QStringLiteral("没有找到该客户资料,不能更改未付金额");

} // namespace

double PostClientOweMoney(Database& db, const QString& id, double delta, int decimals)
{
    Transaction tx(db);
    // The new balance is rounded in the statement itself, so what is stored
    // carries no float noise of the delta: to the caller's places when given,
    // else to the money decimals of "产品销售单据" (a book without the setting
    // keeps cents).
    const QString places = decimals >= 0 ? QString::number(decimals)
                                         : QStringLiteral("COALESCE((SELECT CAST(DECIMAL_NUMBER AS INTEGER) FROM QZ_DECIMAL_TABLE "
                                                          "WHERE FORM_NAME = :FORM), 2)");
    Params params{{QStringLiteral("DELTA"), delta}, {QStringLiteral("ID"), id}};
    if (decimals < 0)
        params.insert(QStringLiteral("FORM"), QStringLiteral("产品销售单据"));
    if (db.exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = ROUND(COALESCE(CLIENT_OWE_MONEY, 0) + :DELTA, ") + places
                    + QStringLiteral(") WHERE CLIENT_RECORD_ID = :ID"),
                params)
        != 1)
        throw Error(kNoClient);
    const double after =
        db.scalar(QStringLiteral("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :ID"), {{QStringLiteral("ID"), id}})
            .toDouble();
    tx.commit();
    return after;
}

double LockedClientOweMoney(Database& db, const QString& id)
{
    // A write that changes nothing takes the row for this transaction.
    if (db.exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = CLIENT_OWE_MONEY WHERE CLIENT_RECORD_ID = :ID"),
                {{QStringLiteral("ID"), id}})
        != 1)
        throw Error(kNoClient);
    return db.scalar(QStringLiteral("SELECT COALESCE(CLIENT_OWE_MONEY, 0) FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
        .toDouble();
}

void ShowPostedValues(DataSet* rows, const QString& keyColumn, const QString& key, const std::map<QString, QVariant>& values)
{
    if (!rows || !rows->active() || rows->isEmpty() || rows->editing())
        return;
    const Field* id = rows->findField(keyColumn);
    if (!id || id->asString() != key)
        return;
    auto* q = qobject_cast<TQZQuery*>(rows);
    Finally off([q] {
        if (q)
            q->VerifyMode = false;
    });
    if (q)
        q->VerifyMode = true;
    rows->edit();
    for (const auto& [column, value] : values)
        if (Field* f = rows->findField(column))
            f->setValue(value);
    rows->postApplied();
}

void SaveClientMoneyChange(TQZQuery& changes, DataSet* clients)
{
    // Change rows are only added; the balance moves with the row.
    changes.RequireRight(rkAdd);
    Database& db = changes.database();
    changes.updateRecord();
    const QString id = changes.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString();
    Transaction tx(db);
    const double before = LockedClientOweMoney(db, id);
    changes.fieldByName(QStringLiteral("CLIENT_INTEGRAL_BEFORE"))->setValue(before);
    changes.SaveRecord();
    const double after = changes.fieldByName(QStringLiteral("CLIENT_INTEGRAL_AFTER"))->asFloat();
    const double balance = PostClientOweMoney(db, id, after - before);
    ShowPostedValues(clients, QStringLiteral("CLIENT_RECORD_ID"), id, {{QStringLiteral("CLIENT_OWE_MONEY"), balance}});
    tx.commit();
}

} // namespace qz::clients
