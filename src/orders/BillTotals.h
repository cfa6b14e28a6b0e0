#pragma once
// A bill header's five totals from SQL sums over its stored lines, the one
// rule of orders and of delivery and return bills: money, discount and tax as
// summed, after discount = money − discount and with tax = tax + that, both
// in the bill kind's money decimals and mode. Written inside the transaction
// that saved or deleted a line, so the header never disagrees with its lines.
#include "OrderAmounts.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TQZQuery;

namespace qz {
class Database;
class DataSet;
}

namespace qz::bills {

// Where a bill kind keeps its lines' and its header's money.
struct TotalsShape {
    QString lineTable, key;                            // the lines of a header: lineTable.key = the header's key
    QString lineMoney, lineDiscount, lineTax;          // the line columns summed
    QString money, discount, afterDiscount, tax, withTax; // the header columns written
    // Header columns the header's own post derives from the totals (an amount
    // owed), written with them: `derive` gives their values from new totals
    // and the stored values of these columns, in this order.
    QStringList derived;
    std::function<std::vector<std::pair<QString, QString>>(const orders::OrderTotals&, const QVariantList& stored, int moneyDecimals,
                                                           const QString& moneyMode)>
        derive;
};

orders::OrderTotals sumBillLines(Database& db, const TotalsShape& shape, const QString& headerKey, int moneyDecimals,
                                 const QString& moneyMode);

class RunningTotals;

// The totals of the header `headers` stands on, written only when one differs
// from the stored row (desks changing lines of one bill take turns here). A
// header in browse state gets them, and what its post derives from them,
// written straight into its stored row, which it then shows as stored; one
// being edited saves them with its edit. True when the header was written; a
// failed write raises, and the caller's transaction takes the line back with
// it. With `running` and the line just saved, the sums are the header's
// stored ones moved by what that save changed when they are still what
// `running` last wrote; else every stored line is summed.
bool updateBillTotals(TQZQuery& headers, const TotalsShape& shape, int moneyDecimals, const QString& moneyMode,
                      RunningTotals* running = nullptr, const DataSet* savedLine = nullptr);

// The sums one line data set last gave its header, so that a line's save adds
// what it changed instead of summing a big bill's every line again. Every
// writer of lines rewrites the header's sums (these rules, a copy, a delete),
// so stored sums unlike the remembered ones mean someone else wrote lines:
// then the lines are summed anew, as they are at the first save after the
// line data set opens.
class RunningTotals {
public:
    // Chains onto `lines` (before it opens) what keeps these sums, and
    // `write` inside the transaction of every line save (the line given) and
    // delete (none given): it calls updateBillTotals with this and the line.
    void keep(TQZQuery& lines, const TotalsShape& shape, std::function<void(const DataSet* savedLine)> write);
    // Before an add or an edit of the line `lines` stands on: what it holds of
    // the summed columns now.
    void lineOpened(const DataSet& lines, const TotalsShape& shape, bool adding);
    void forget();

private:
    friend bool updateBillTotals(TQZQuery&, const TotalsShape&, int, const QString&, RunningTotals*, const DataSet*);
    using Sums = std::array<double, 3>; // money, discount, tax
    // `stored`: the header's money, discount and tax as stored now; none when its row is not stored.
    std::optional<Sums> afterSave(const std::optional<Sums>& stored, const TotalsShape& shape, const QString& headerKey,
                                  const DataSet& line);
    void remember(const QString& headerKey, const orders::OrderTotals& t);

    struct Base {
        QString key; // the line's header; empty for a line being added
        Sums values{};
    };
    std::optional<Base> base_;
    QString knownKey_;
    std::optional<Sums> known_;
};

} // namespace qz::bills
