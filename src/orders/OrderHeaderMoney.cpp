/*
 * Gives the general bill totals code the order's table and column names, and keeps the amount owed
 * in step with the total with tax and the paid money. A line save goes through updateOrderTotals,
 * which passes the shape with its derive function to bills::updateBillTotals; a header post goes
 * through prepareOrderHeaderForPost. Both ways end in orderOutstanding with the same decimals and
 * rounding mode, so equal inputs give equal amounts owed.
 */
#include "OrderHeaderMoney.h"

#include "BillTotals.h"

#include "QZMoney.h"
#include "TQZQuery.h"

#include <algorithm>

namespace qz::orders {

namespace {

const QString kTotalWithTax = QStringLiteral("BILL_OTAX_SHOULD_MONEY");
const QString kPaid = QStringLiteral("BILL_ORDER_PAY_MONEY");
const QString kOwe = QStringLiteral("BILL_ORDER_OWE_MONEY");

} // namespace

const bills::TotalsShape& orderTotalsShape()
{
    // What a post of the header derives from the totals: a blank paid amount
    // is 0, and the amount owed follows the total with tax.
    auto derive = [](const OrderTotals& t, const QVariantList& stored, int moneyDecimals, const QString& moneyMode) {
        // Index 0 is the paid amount because kPaid comes first in the {kPaid, kOwe} list of the
        // shape below; the two orders must change together. A list without entries also reads as
        // null and gives 0.
        const QString paid = stored.value(0).isNull() ? QStringLiteral("0") : stored.value(0).toString();
        return std::vector<std::pair<QString, QString>>{{kPaid, paid},
                                                        {kOwe, orderOutstanding(t.withTax, paid, moneyDecimals, moneyMode)}};
    };
    // Filled by position, and nearly all members are strings: two names swapped would still
    // compile and send a sum to the wrong column.
    static const bills::TotalsShape shape{QStringLiteral("QZ_ORDER_DETAIL_TABLE"),
                                          QStringLiteral("ORDER_RECORD_ID"),
                                          QStringLiteral("DETAIL_ORDER_MONEY"),
                                          QStringLiteral("DETAIL_OKICKBACK_MONEY"),
                                          QStringLiteral("DETAIL_ORDER_TAX_MONEY"),
                                          QStringLiteral("BILL_ORDER_MONEY"),
                                          QStringLiteral("BILL_ORDER_KICKBACK_MONEY"),
                                          QStringLiteral("BILL_ORDER_SHOULD_MONEY"),
                                          QStringLiteral("BILL_ORDER_TAX_MONEY"),
                                          kTotalWithTax,
                                          {kPaid, kOwe},
                                          derive};
    return shape;
}

bool updateOrderTotals(TQZQuery& orders, const OrderSettings& settings, bills::RunningTotals* running, const DataSet* savedLine)
{
    return bills::updateBillTotals(orders, orderTotalsShape(), settings.moneyDecimals, settings.moneyMode, running, savedLine);
}

QString outstandingOf(const DataSet& order, const OrderSettings& settings)
{
    // The row must carry both columns, since the looked-up fields are used without a check.
    return orderOutstanding(order.fieldByName(kTotalWithTax)->asString(), order.fieldByName(kPaid)->asString(),
                            settings.moneyDecimals, settings.moneyMode);
}

void prepareOrderHeaderForPost(DataSet& order, const OrderSettings& settings)
{
    // Has to come before outstandingOf, which reads both fields: with a total of 500 and an empty
    // paid amount, 0 is stored as paid and the amount owed is worked out from 500 and 0.
    for (const QString& column : {kTotalWithTax, kPaid})
        if (Field* f = order.findField(column); f && f->asString().trimmed().isEmpty())
            f->setAsInteger(0);
    // Set only when it differs, so that a save that changes nothing else
    // leaves the stored amount (a receipt's, maybe) alone.
    Field* owe = order.findField(kOwe);
    const QString due = outstandingOf(order, settings);
    // Compared as numbers, so a stored "100" and a computed "100.00" count as equal and nothing is
    // written. A null is filled in even when the amount due is 0.
    if (owe && (owe->isNull() || MoneyToFloat(owe->asString()) != MoneyToFloat(due)))
        owe->setAsString(due);
}

} // namespace qz::orders
