/*
 * Keeps the money totals of a bill header in step with its lines, at the cost of one line where
 * possible and of a SUM over the bill otherwise. The line data set's handlers note a line's
 * amounts before an add or edit, and after a save or delete inside a transaction they call back to
 * have the header updated. updateBillTotals then locks the header's row, moves the stored sums by
 * the line's change if they are still the remembered ones, or sums the lines again. It remembers
 * the result for the next save and writes the columns that differ.
 */
#include "BillTotals.h"

#include "BillRuleParts.h"

#include "QZDatabase.h"
#include "QZMoney.h"
#include "TQZQuery.h"

#include <QStringBuilder>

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

// The handlers hold `this` and `lines` by reference, so both must live as long as the handlers can
// run; `shape` and `write` are copied.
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
    // A deleted line is not used to move the sums: `write` gets null, which makes updateBillTotals
    // sum the remaining lines.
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
    // A fresh Base replaces what a cancelled edit may have left. For an added line it keeps zeros
    // and an empty key, so the line's whole amounts count as the change.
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

std::optional<RunningTotals::Sums> RunningTotals::afterSave(const std::optional<Sums>& stored, const TotalsShape& shape,
                                                            const QString& headerKey, const DataSet& line)
{
    // Taken out at once, so one edit's old amounts cannot move the sums twice, even when the tests
    // below give up.
    const std::optional<Base> base = std::exchange(base_, std::nullopt);
    // The empty optionals are ruled out before they are read. The line must belong to this header
    // now and, if edited, before the edit too; one moved between bills leads to a full sum.
    if (!base || !known_ || !stored || *stored != *known_ || knownKey_ != headerKey || line.fieldByName(shape.key)->asString() != headerKey
        || (!base->key.isEmpty() && base->key != headerKey))
        return std::nullopt; // another desk's line save has moved them
    const Sums now = {amountOf(line, shape.lineMoney), amountOf(line, shape.lineDiscount), amountOf(line, shape.lineTax)};
    Sums sums{};
    // A line edited from 30 to 45 takes a remembered 100 to 115; an added line of 20 takes it to
    // 120, its base being 0.
    for (size_t i = 0; i < sums.size(); ++i)
        sums[i] = (*known_)[i] + now[i] - base->values[i];
    return sums;
}

// The totals' text goes through MoneyToFloat just as the stored row's does, so afterSave can
// compare the two exactly; a mismatch costs only a full sum.
void RunningTotals::remember(const QString& headerKey, const orders::OrderTotals& t)
{
    knownKey_ = headerKey;
    known_ = Sums{MoneyToFloat(t.money), MoneyToFloat(t.discount), MoneyToFloat(t.tax)};
}

namespace {

// A null stored value differs even from a zero total, so the zero is written in its place.
bool differs(const QVariant& was, const QString& v) { return was.isNull() || MoneyToFloat(was.toString()) != MoneyToFloat(v); }

// Where the header's stored row, as read for the totals, holds each column.
enum StoredAt { kMoney, kDiscount, kAfterDiscount, kTax, kWithTax, kDerived };

// Two nulls agree here, while a null and a zero do not.
bool shownDiffers(const Field& f, const QVariant& stored)
{
    return f.isNull() != stored.isNull() || (!stored.isNull() && MoneyToFloat(f.asString()) != MoneyToFloat(stored.toString()));
}

} // namespace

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
    // Taken before the row and the lines are read, so that two saves on one bill do not both start
    // from the same old sums. The key is part of the lock's name, which keeps other bills apart.
    db.lockNumbering(headers.TableName() + QStringLiteral(" TOTALS ") + id);
    // The header's row as stored, locked until the line's transaction ends:
    // the totals and what is derived from them follow it, not what this data
    // set read (another desk may have written them since).
    const QStringList read = QStringList{shape.money, shape.discount, shape.afterDiscount, shape.tax, shape.withTax} + shape.derived;
    const QVariantList stored = db.firstRow(QStringLiteral("SELECT ") % read.join(QStringLiteral(", ")) % QStringLiteral(" FROM ")
                                                % headers.TableName() % QStringLiteral(" WHERE ") % shape.key % QStringLiteral(" = :KEY")
                                                % db.lockRows(),
                                            {{QStringLiteral("KEY"), id}});
    const bool isStored = stored.size() == read.size();
    std::optional<RunningTotals::Sums> storedSums;
    // A null among the three leaves nothing to start from, so the lines are summed.
    if (isStored && !stored.at(kMoney).isNull() && !stored.at(kDiscount).isNull() && !stored.at(kTax).isNull())
        storedSums = RunningTotals::Sums{MoneyToFloat(stored.at(kMoney).toString()), MoneyToFloat(stored.at(kDiscount).toString()),
                                         MoneyToFloat(stored.at(kTax).toString())};
    const std::optional<RunningTotals::Sums> moved =
        running && savedLine ? running->afterSave(storedSums, shape, id, *savedLine) : std::nullopt;
    const orders::OrderTotals t = moved ? orders::orderTotalsFromSums((*moved)[0], (*moved)[1], (*moved)[2], moneyDecimals, moneyMode)
                                        : sumBillLines(db, shape, id, moneyDecimals, moneyMode);
    // Remembered before the write: if that fails and the transaction is undone, the stored sums no
    // longer match a changed total and the next save sums the lines.
    if (running)
        running->remember(id, t);
    // Same order as StoredAt, since the loop below uses one index for both.
    const std::pair<const QString*, const QString*> columns[] = {{&shape.money, &t.money},
                                                                 {&shape.discount, &t.discount},
                                                                 {&shape.afterDiscount, &t.afterDiscount},
                                                                 {&shape.tax, &t.tax},
                                                                 {&shape.withTax, &t.withTax}};
    if (!headers.editing()) {
        // An internal change of the stored row: no post, status lock, edit
        // values or checks. What differs from the row is written; the record
        // shows the row as it is stored then.
        std::vector<std::pair<QString, QVariant>> written, kept;
        if (!isStored) {
            // Deleted at another desk: the write finds no row, which it tells.
            for (const auto& [column, v] : columns)
                written.emplace_back(*column, *v);
            headers.WriteStoredColumns(written);
            return false;
        }
        for (int i = kMoney; i < kDerived; ++i) {
            const QString& column = *columns[i].first;
            if (differs(stored.at(i), *columns[i].second))
                written.emplace_back(column, *columns[i].second);
            else
                kept.emplace_back(column, stored.at(i));
        }
        const auto derived = shape.derive ? shape.derive(t, stored.mid(kDerived), moneyDecimals, moneyMode)
                                          : std::vector<std::pair<QString, QString>>{};
        // A column for which `derive` gives no value keeps its stored one.
        for (int i = 0; i < shape.derived.size(); ++i) {
            const QString& column = shape.derived.at(i);
            const auto d = std::find_if(derived.begin(), derived.end(), [&](const auto& c) { return c.first == column; });
            if (d != derived.end() && differs(stored.at(kDerived + i), d->second))
                written.emplace_back(column, d->second);
            else
                kept.emplace_back(column, stored.at(kDerived + i));
        }
        // With nothing to write, the record may still show values read before another desk's
        // change; the call below then only passes the stored values on, and the result stays
        // false.
        const bool stale =
            std::any_of(kept.begin(), kept.end(), [&](const auto& c) { return shownDiffers(*headers.fieldByName(c.first), c.second); });
        if (!written.empty() || stale)
            headers.WriteStoredColumns(written, kept);
        return !written.empty();
    }
    // Being edited: the totals go with the edit's own save.
    const auto shownDiffer = [&](const QString& column, const QString& v) {
        const Field* f = headers.fieldByName(column);
        return f->isNull() || MoneyToFloat(f->asString()) != MoneyToFloat(v);
    };
    // Compared with the fields as edited, not with the stored row. When all agree, the edit stays
    // open and unsaved.
    if (std::none_of(std::begin(columns), std::end(columns), [&](const auto& c) { return shownDiffer(*c.first, *c.second); }))
        return false;
    // Only what differs is written, so another desk's change of the rest stays.
    for (const auto& [column, v] : columns)
        if (shownDiffer(*column, *v))
            headers.fieldByName(*column)->setAsString(*v);
    headers.SaveRecord();
    return true;
}

} // namespace qz::bills
