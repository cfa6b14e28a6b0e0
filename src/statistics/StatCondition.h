#pragma once
// The condition value of the statistics windows: what the user narrowed a
// summary to (the find dialog's condition, the tree node, the row's grouping
// keys), as SQL with placeholders and its bound values. A summary, its
// drill-downs and its prints share one such value, so their rows agree.
#include "QZDatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace qz::stats {

class Condition {
public:
    // The find dialog's condition ("(...)", its values already written by the
    // dialect's quoting helper); an empty text adds nothing.
    Condition& found(const QString& findCondition);
    // The subtree of a code-tree node: the first 3 × level characters of
    // `column` equal the bound `code`. Nothing at level 0 (the root).
    Condition& subtree(const QString& column, const QString& code, int level);
    // The same subtree of the stored code `code`, written as a range on
    // `column` (from the code up to, not including, the code with its last
    // character raised), so that an index on the column serves it.
    Condition& codeRange(const QString& column, const QString& code);
    // `column` holds the bound `value`; a null value matches null.
    Condition& equals(const QString& column, const QVariant& value);
    // Both conditions together.
    Condition& operator+=(const Condition& other);

    bool isEmpty() const { return terms_.empty(); }
    // The parts joined by " AND ", the values as :QZC1, :QZC2, ... in order.
    QString sql() const;
    // `lead` + sql(), or empty when nothing restricts.
    QString where(const QString& lead) const;
    Params params() const;
    // Text and values: tells two conditions apart.
    QString key() const;

private:
    enum class Kind { Found, Subtree, Equals, Range };
    struct Term {
        Kind kind;
        QString text; // the find text, or the column
        QVariant value;
        int length = 0;
    };
    static void requireColumn(const QString& column);
    std::vector<Term> terms_;
};

// A grouping key of a summary row: the result field that holds it and the
// column a drill-down compares with it.
struct GroupKey {
    QString field;
    QString column;
};
using GroupKeys = std::vector<GroupKey>;
// The columns of `keys`, in their order.
QStringList keyColumns(const GroupKeys& keys);

} // namespace qz::stats
