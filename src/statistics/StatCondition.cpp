// The condition value shared by a summary, its drill-downs and its prints.
#include "StatCondition.h"

#include "QZDialect.h"
#include "QZErrors.h"

#include <QStringList>

namespace qz::stats {

namespace {

// Collects the conditions of a query as terms and gives them back as SQL text, as parameters and
// as a comparison key. Values other than found text are bound through numbered placeholders and
// not written into the SQL. sql and params each walk the terms and count for themselves, so both
// must use the same number of placeholders for each kind of term, in the same order.
QString placeholder(int n) { return QStringLiteral("QZC%1").arg(n); }

} // namespace

void Condition::requireColumn(const QString& column)
{
    // Column names come only from the window's own columns; anything else is a
    // fault of the program, never something to run.
    if (!Dialect::isIdentifier(column, true) || !Dialect::isColumn(column))
        throw EDatabaseError(QStringLiteral("“%1”不是数据表中的字段").arg(column));
}

Condition& Condition::found(const QString& findCondition)
{
    // A blank find condition adds no term, which keeps an empty part out of the AND chain.
    if (!findCondition.trimmed().isEmpty())
        terms_.push_back({Kind::Found, findCondition.trimmed(), {}, 0});
    return *this;
}

Condition& Condition::subtree(const QString& column, const QString& code, int level)
{
    // Level 0 or below stands for no restriction, so no term is added and the column is not
    // checked.
    if (level <= 0)
        return *this;
    requireColumn(column);
    // Each level takes three characters of the code: at level 2 the first 6 characters of the
    // column must equal code.
    terms_.push_back({Kind::Subtree, column, code, 3 * level});
    return *this;
}

Condition& Condition::codeRange(const QString& column, const QString& code)
{
    requireColumn(column);
    // A code ending in the highest character has no range above it: the prefix test serves.
    if (code.isEmpty() || code.back().unicode() == 0xFFFF) {
        terms_.push_back({Kind::Subtree, column, code, int(code.size())});
        return *this;
    }
    terms_.push_back({Kind::Range, column, code, 0});
    return *this;
}

Condition& Condition::equals(const QString& column, const QVariant& value)
{
    requireColumn(column);
    terms_.push_back({Kind::Equals, column, value, 0});
    return *this;
}

Condition& Condition::operator+=(const Condition& other)
{
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    return *this;
}

QString Condition::sql() const
{
    QStringList parts;
    int n = 0;
    for (const Term& t : terms_) {
        switch (t.kind) {
        case Kind::Found: parts << t.text; break;
        case Kind::Subtree:
            parts << Dialect::substring(t.text, 1, t.length) + QStringLiteral(" = :") + placeholder(++n);
            break;
        case Kind::Range:
            // The numbers are written as n + 1 and n + 2 because the order in which operands of +
            // are evaluated is not fixed; n moves on afterwards.
            parts << t.text + QStringLiteral(" >= :") + placeholder(n + 1) + QStringLiteral(" AND ") + t.text + QStringLiteral(" < :")
                         + placeholder(n + 2);
            n += 2;
            break;
        case Kind::Equals:
            // An invalid value becomes IS NULL and uses no placeholder, and params skips it
            // likewise.
            parts << (t.value.isValid() ? t.text + QStringLiteral(" = :") + placeholder(++n) : t.text + QStringLiteral(" IS NULL"));
            break;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

QString Condition::where(const QString& lead) const { return isEmpty() ? QString() : lead + sql(); }

Params Condition::params() const
{
    Params p;
    int n = 0;
    for (const Term& t : terms_) {
        if (t.kind == Kind::Range) {
            QString above = t.value.toString();
            // Raising the last character gives the exclusive upper bound: "0102" is bound as from
            // "0102" to below "0103". codeRange admits neither an empty code nor one ending in
            // 0xFFFF, so back() exists and the increment cannot wrap.
            above.back() = QChar(above.back().unicode() + 1);
            p.insert(placeholder(++n), t.value);
            p.insert(placeholder(++n), above);
        } else if (t.kind != Kind::Found && t.value.isValid()) {
            p.insert(placeholder(++n), t.value);
        }
    }
    return p;
}

QString Condition::key() const
{
    // The SQL alone is the same for different values, so the parameters are appended, each after a
    // control character that separates it from the text before.
    QString k = sql();
    const Params p = params();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        k += QLatin1Char('\x1f') + it.key() + QLatin1Char('=') + it.value().toString();
    return k;
}

QStringList keyColumns(const GroupKeys& keys)
{
    QStringList columns;
    for (const GroupKey& k : keys)
        columns << k.column;
    return columns;
}

} // namespace qz::stats
