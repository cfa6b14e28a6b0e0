#include "BillTotals.h"

#include "QZDatabase.h"
#include "QZMoney.h"
#include "TQZQuery.h"

#include <algorithm>

namespace qz::bills {

orders::OrderTotals sumBillLines(Database& db, const TotalsShape& shape, const QString& headerKey, int moneyDecimals,
                                 const QString& moneyMode)
{
    const QVariantList sums = db.firstRow(QStringLiteral("SELECT SUM(%1), SUM(%2), SUM(%3) FROM %4 WHERE %5 = :KEY")
                                              .arg(shape.lineMoney, shape.lineDiscount, shape.lineTax, shape.lineTable, shape.key),
                                          {{QStringLiteral("KEY"), headerKey}});
    return orders::orderTotalsFromSums(sums.value(0).toDouble(), sums.value(1).toDouble(), sums.value(2).toDouble(), moneyDecimals,
                                       moneyMode);
}

bool updateBillTotals(TQZQuery& headers, const TotalsShape& shape, int moneyDecimals, const QString& moneyMode)
{
    if (!headers.active() || headers.isEmpty())
        return false;
    Database& db = headers.database();
    const QString id = headers.fieldByName(shape.key)->asString();
    db.lockNumbering(headers.TableName() + QStringLiteral(" TOTALS ") + id);
    const orders::OrderTotals t = sumBillLines(db, shape, id, moneyDecimals, moneyMode);
    const std::pair<const QString*, const QString*> columns[] = {{&shape.money, &t.money},
                                                                 {&shape.discount, &t.discount},
                                                                 {&shape.afterDiscount, &t.afterDiscount},
                                                                 {&shape.tax, &t.tax},
                                                                 {&shape.withTax, &t.withTax}};
    const auto differs = [&](const QString& column, const QString& v) {
        const Field* f = headers.fieldByName(column);
        return f->isNull() || MoneyToFloat(f->asString()) != MoneyToFloat(v);
    };
    if (std::none_of(std::begin(columns), std::end(columns), [&](const auto& c) { return differs(*c.first, *c.second); }))
        return false;
    const bool internal = !headers.editing();
    if (internal) {
        // An internal change: no status lock, edit values or checks.
        headers.VerifyMode = true;
        headers.EditRecord();
    }
    try {
        // Only what differs is written, so another desk's change of the rest stays.
        for (const auto& [column, v] : columns)
            if (differs(*column, *v))
                headers.fieldByName(*column)->setAsString(*v);
        headers.SaveRecord();
    } catch (...) {
        // The header shows what it holds again; the caller's rollback takes the line back.
        if (internal && headers.editing())
            headers.CancelRecord();
        throw;
    }
    return true;
}

} // namespace qz::bills
