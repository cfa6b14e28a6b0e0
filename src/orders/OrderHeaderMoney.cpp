#include "OrderHeaderMoney.h"

#include "QZDatabase.h"
#include "QZMoney.h"
#include "TQZQuery.h"

#include <algorithm>

namespace qz::orders {

namespace {

const QString kTotalWithTax = QStringLiteral("BILL_OTAX_SHOULD_MONEY");
const QString kPaid = QStringLiteral("BILL_ORDER_PAY_MONEY");

} // namespace

OrderTotals sumOrderLines(Database& db, const QString& orderRecordId, const OrderSettings& settings)
{
    QSqlQuery sums = db.select(QStringLiteral("SELECT SUM(DETAIL_ORDER_MONEY), SUM(DETAIL_OKICKBACK_MONEY), SUM(DETAIL_ORDER_TAX_MONEY) "
                                              "FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER"),
                               {{QStringLiteral("ORDER"), orderRecordId}});
    double money = 0, discount = 0, tax = 0;
    if (sums.next()) {
        money = sums.value(0).toDouble();
        discount = sums.value(1).toDouble();
        tax = sums.value(2).toDouble();
    }
    return orderTotalsFromSums(money, discount, tax, settings.moneyDecimals, settings.moneyMode);
}

bool updateOrderTotals(TQZQuery& orders, const OrderSettings& settings)
{
    if (!orders.active() || orders.isEmpty())
        return false;
    Database& db = orders.database();
    const QString id = orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString();
    db.lockNumbering(QStringLiteral("QZ_ORDER_MASTER_TABLE TOTALS ") + id);
    const OrderTotals t = sumOrderLines(db, id, settings);
    const std::pair<const char*, const QString*> columns[] = {{"BILL_ORDER_MONEY", &t.money},
                                                              {"BILL_ORDER_KICKBACK_MONEY", &t.discount},
                                                              {"BILL_ORDER_SHOULD_MONEY", &t.afterDiscount},
                                                              {"BILL_ORDER_TAX_MONEY", &t.tax},
                                                              {"BILL_OTAX_SHOULD_MONEY", &t.withTax}};
    const auto differs = [&](const char* column, const QString& v) {
        const Field* f = orders.fieldByName(QString::fromLatin1(column));
        return f->isNull() || MoneyToFloat(f->asString()) != MoneyToFloat(v);
    };
    if (std::none_of(std::begin(columns), std::end(columns), [&](const auto& c) { return differs(c.first, *c.second); }))
        return false;
    const bool internal = !orders.editing();
    if (internal) {
        // An internal change: no status lock, edit values or checks.
        orders.VerifyMode = true;
        orders.EditRecord();
    }
    try {
        // Only what differs is written, so another desk's change of the rest stays.
        for (const auto& [column, v] : columns)
            if (differs(column, *v))
                orders.fieldByName(QString::fromLatin1(column))->setAsString(*v);
        orders.SaveRecord();
    } catch (...) {
        // The header shows what it holds again; the caller's rollback takes the line back.
        if (internal && orders.editing())
            orders.CancelRecord();
        throw;
    }
    return true;
}

QString outstandingOf(const DataSet& order, const OrderSettings& settings)
{
    return orderOutstanding(order.fieldByName(kTotalWithTax)->asString(), order.fieldByName(kPaid)->asString(),
                            settings.moneyDecimals, settings.moneyMode);
}

void prepareOrderHeaderForPost(DataSet& order, const OrderSettings& settings)
{
    for (const QString& column : {kTotalWithTax, kPaid})
        if (Field* f = order.findField(column); f && f->asString().trimmed().isEmpty())
            f->setAsInteger(0);
    // Set only when it differs, so that a save that changes nothing else
    // leaves the stored amount (a receipt's, maybe) alone.
    Field* owe = order.findField(QStringLiteral("BILL_ORDER_OWE_MONEY"));
    const QString due = outstandingOf(order, settings);
    if (owe && (owe->isNull() || MoneyToFloat(owe->asString()) != MoneyToFloat(due)))
        owe->setAsString(due);
}

} // namespace qz::orders
