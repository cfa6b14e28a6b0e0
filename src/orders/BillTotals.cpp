#include "BillTotals.h"

#include "BillRuleParts.h"

#include "QZDatabase.h"
#include "QZMoney.h"
#include "TQZQuery.h"

#include <algorithm>
#include <utility>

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

namespace {

double amountOf(const DataSet& d, const QString& column) { return MoneyToFloat(d.fieldByName(column)->asString()); }

} // namespace

void RunningTotals::keep(TQZQuery& lines, const TotalsShape& shape, std::function<void(const DataSet*)> write)
{
    // The first save after the lines are read sums them all: what was
    // written before, by whatever means, counts.
    chain(lines.AfterOpen, [this](DataSet&) { forget(); });
    chain(lines.BeforeInsert, [this, shape](DataSet& d) { lineOpened(d, shape, true); });
    chain(lines.BeforeEdit, [this, shape](DataSet& d) { lineOpened(d, shape, false); });
    chain(lines.AfterPost, [this, &lines, write](DataSet& d) {
        if (lines.database().transactionDepth() > 0)
            write(&d);
        else
            forget(); // kept in memory only: written later, summed then
    });
    chain(lines.AfterDelete, [this, &lines, write](DataSet&) {
        base_.reset();
        if (lines.database().transactionDepth() > 0)
            write(nullptr);
        else
            forget();
    });
}

void RunningTotals::lineOpened(const DataSet& lines, const TotalsShape& shape, bool adding)
{
    base_ = Base{};
    if (!adding) {
        base_->key = lines.fieldByName(shape.key)->asString();
        base_->values = {amountOf(lines, shape.lineMoney), amountOf(lines, shape.lineDiscount), amountOf(lines, shape.lineTax)};
    }
}

void RunningTotals::forget()
{
    base_.reset();
    known_.reset();
}

std::optional<RunningTotals::Sums> RunningTotals::afterSave(Database& db, const QString& headerTable, const TotalsShape& shape,
                                                            const QString& headerKey, const DataSet& line)
{
    const std::optional<Base> base = std::exchange(base_, std::nullopt);
    if (!base || !known_ || knownKey_ != headerKey || headerTable.isEmpty() || line.fieldByName(shape.key)->asString() != headerKey
        || (!base->key.isEmpty() && base->key != headerKey))
        return std::nullopt;
    // Read under the totals lock: another desk's line save has moved them.
    const QVariantList stored = db.firstRow(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = :KEY")
                                                .arg(shape.money, shape.discount, shape.tax, headerTable, shape.key),
                                            {{QStringLiteral("KEY"), headerKey}});
    if (stored.size() != 3)
        return std::nullopt;
    const Sums now = {amountOf(line, shape.lineMoney), amountOf(line, shape.lineDiscount), amountOf(line, shape.lineTax)};
    Sums sums{};
    for (size_t i = 0; i < sums.size(); ++i) {
        const QVariant& v = stored.at(int(i));
        if (v.isNull() || MoneyToFloat(v.toString()) != (*known_)[i])
            return std::nullopt;
        sums[i] = (*known_)[i] + now[i] - base->values[i];
    }
    return sums;
}

void RunningTotals::remember(const QString& headerKey, const orders::OrderTotals& t)
{
    knownKey_ = headerKey;
    known_ = Sums{MoneyToFloat(t.money), MoneyToFloat(t.discount), MoneyToFloat(t.tax)};
}

bool updateBillTotals(TQZQuery& headers, const TotalsShape& shape, int moneyDecimals, const QString& moneyMode, RunningTotals* running,
                      const DataSet* savedLine)
{
    if (!headers.active() || headers.isEmpty()) {
        if (running)
            running->forget();
        return false;
    }
    Database& db = headers.database();
    const QString id = headers.fieldByName(shape.key)->asString();
    db.lockNumbering(headers.TableName() + QStringLiteral(" TOTALS ") + id);
    const std::optional<RunningTotals::Sums> moved =
        running && savedLine ? running->afterSave(db, headers.TableName(), shape, id, *savedLine) : std::nullopt;
    const orders::OrderTotals t = moved ? orders::orderTotalsFromSums((*moved)[0], (*moved)[1], (*moved)[2], moneyDecimals, moneyMode)
                                        : sumBillLines(db, shape, id, moneyDecimals, moneyMode);
    if (running)
        running->remember(id, t);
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
