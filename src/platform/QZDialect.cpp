/*
 * Writes the pieces of SQL that differ between an SQLite file and a PostgreSQL server, and turns
 * outside values into literals. The fragment builders return text and run nothing; several ask
 * isServer on the spot, so the connection must be registered before they are called. Values pass a
 * check first: dates go through parseDate, numbers through isNumber and texts through quoteText,
 * and a refused value throws EConvertError. Column checks look names up in the shared
 * SchemaRegistry.
 */
#include "QZDialect.h"

#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZSchema.h"
#include "QZText.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qz {

bool Dialect::isServer()
{
    // With no database found under this name the answer is false, so fragments come out in
    // SQLite's spelling.
    const Database* db = Database::find(QString::fromLatin1(kDatabaseName));
    return db && db->isServer();
}

// Goes by the start of the type name, so a width is dropped ("varchar(20)" becomes VARCHAR), and
// "DATE" also catches DATETIME as "TIME" does TIMESTAMP. A name that matches no prefix comes back
// exactly as declared.
QString Dialect::serverColumnType(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    auto is = [&](const char* prefix) { return t.startsWith(QLatin1String(prefix)); };
    if (is("VARCHAR") || is("CHAR") || is("DATE") || is("TIME"))
        return QStringLiteral("VARCHAR");
    if (is("INT") || is("SMALLINT") || is("BIGINT") || is("BOOL"))
        return QStringLiteral("BIGINT");
    if (is("NUMERIC") || is("DECIMAL") || is("FLOAT") || is("DOUBLE") || is("REAL") || is("MONEY") || is("CURRENCY"))
        return QStringLiteral("DOUBLE PRECISION");
    if (is("BLOB") || is("GRAPHIC") || is("BINARY"))
        return QStringLiteral("BYTEA");
    if (is("TEXT") || is("MEMO") || is("CLOB"))
        return QStringLiteral("TEXT");
    return declared;
}

QString Dialect::nowText(bool server)
{
    return server ? QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')")
                  : QStringLiteral("datetime('now','localtime')");
}

QString Dialect::isDigits(const QString& expr)
{
    // Both forms look for a character outside 0-9 or rule one out over the whole text, so "12a"
    // fails.
    return isServer() ? QStringLiteral("%1 ~ '^[0-9]*$'").arg(expr) : QStringLiteral("%1 NOT GLOB '*[^0-9]*'").arg(expr);
}

// The conflict clause needs a primary key or unique index on exactly the `key` columns; both
// databases reject the statement otherwise.
QString Dialect::upsert(const QString& table, const QStringList& columns, const QStringList& values, const QStringList& key)
{
    QStringList sets;
    for (const QString& c : columns)
        if (!key.contains(c, Qt::CaseInsensitive))
            sets.append(QStringLiteral("%1 = excluded.%1").arg(c));
    // Key columns are not set again. Columns ID, NAME with key ID give "DO UPDATE SET NAME =
    // excluded.NAME"; when each column is a key there is nothing to set, and an empty SET list
    // would be a syntax error.
    const QString action = sets.isEmpty() ? QStringLiteral("DO NOTHING") : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), key.join(QStringLiteral(", ")), action);
}

QString Dialect::insertionOrder() { return isServer() ? QStringLiteral("ctid") : QStringLiteral("rowid"); }

QString Dialect::dateLiteral(const QDate& date)
{
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString Dialect::dateLiteral(const QString& dateText) { return quoteDate(dateText); }

QString Dialect::substring(const QString& expr, int from, int count)
{
    return QStringLiteral("substr(%1, %2, %3)").arg(expr).arg(from).arg(count);
}

QString Dialect::substring(const QString& expr, const QString& from, const QString& count)
{
    // Here `from` and `count` are SQL expressions. One arg() call fills all three places in a
    // single pass, so a "%1" inside an argument is not replaced again.
    return QStringLiteral("substr(%1, %2, %3)").arg(expr, from, count);
}

QString Dialect::nullSafeEquals(const QString& lhs, const QString& rhs)
{
    return lhs + (isServer() ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS ")) + rhs;
}

namespace {
// A part of a stored "yyyy-mm-dd[ hh:nn:ss]" text as an integer; null when it is not a date.
QString datePart(const QString& expr, const char* sqliteFormat, int from, int count)
{
    // The CASE has no ELSE, so a text of another shape becomes null before the cast; PostgreSQL
    // would raise an error on casting non-digits. For '2003-05-01' the month is substr(6, 2) =
    // "05", cast to 5. SQLite's strftime gives null by itself for a text it cannot read.
    if (Dialect::isServer())
        return QStringLiteral("CAST(CASE WHEN %1 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(%1, %2, %3) END AS INTEGER)")
            .arg(expr).arg(from).arg(count);
    return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(sqliteFormat), expr);
}
} // namespace

QString Dialect::year(const QString& expr) { return datePart(expr, "%Y", 1, 4); }

QString Dialect::month(const QString& expr) { return datePart(expr, "%m", 6, 2); }

QString Dialect::day(const QString& expr) { return datePart(expr, "%d", 9, 2); }

QString Dialect::quoteText(const QString& text)
{
    // A NUL would end the statement inside the literal; other controls have no
    // place in a condition either. Refused, never dropped: "a<NUL>b" is not "ab".
    if (hasControlCharacter(text))
        throw EConvertError(QStringLiteral("文本中不能有控制字符"));
    QString s = wellFormed(text);
    // Doubling keeps an apostrophe inside the literal: it's becomes 'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool Dialect::isNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// The dotted form takes at most one alias: "A.NAME" passes only with `qualified`, "A.B.NAME" in
// neither case.
bool Dialect::isIdentifier(const QString& name, bool qualified)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression dotted(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    return (qualified ? dotted : plain).match(name).hasMatch();
}

// The literal is written from the parsed value, not copied from the typed text: "+007" gives 7 and
// "12.50" gives 12.5.
QString Dialect::quoteNumber(const QString& numberText)
{
    const QString t = numberText.trimmed();
    if (!isNumber(t))
        throw EConvertError(QStringLiteral("'%1' is not a valid number").arg(numberText));
    // Integers (also "12.00") are written from their digits, so that integer
    // columns compare exactly: a double holds only 15-17 of 19 digits.
    static const QRegularExpression intRe(QStringLiteral("^([+-]?\\d+)(\\.0*)?$"));
    if (const auto m = intRe.match(t); m.hasMatch()) {
        bool ok = false;
        const qlonglong n = m.captured(1).toLongLong(&ok);
        // An integer beyond 64 bits fails here and is written through the double below.
        if (ok)
            return QString::number(n);
    }
    return floatText(t.toDouble());
}

QString Dialect::quoteDate(const QString& dateText)
{
    QDate d;
    if (!parseDate(dateText, d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(dateText));
    return dateLiteral(d);
}

QString Dialect::likeQuoted(const QString& before, const QString& text, const QString& after)
{
    QString s = text;
    // The backslash has to be doubled first; done later, it would also double the ones added
    // before % and _. With likeContains, 50% becomes '%50\%%' ESCAPE '\'.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return quoteText(before + s + after) + QStringLiteral(" ESCAPE '\\'");
}

QString Dialect::likeContains(const QString& text) { return likeQuoted(QStringLiteral("%"), text, QStringLiteral("%")); }

QString Dialect::likeStarts(const QString& text) { return likeQuoted(QString(), text, QStringLiteral("%")); }

QString Dialect::likePattern(const QString& pattern) { return quoteText(pattern); }

namespace {

QString bareColumn(const QString& name)
{
    const QString n = name.trimmed();
    // Without a dot indexOf gives -1, so mid(0) keeps the whole name.
    return n.mid(n.indexOf(QLatin1Char('.')) + 1);
}

} // namespace

// The alias is only checked for its form and then dropped. "A.NAME" holds when some declared table
// has NAME or, with `beside`, when one single table has both columns.
bool Dialect::isColumn(const QString& name, const QString& beside)
{
    if (!isIdentifier(name.trimmed(), true) || (!beside.isEmpty() && !isIdentifier(beside.trimmed(), true)))
        return false;
    const QString column = bareColumn(name);
    const QString other = beside.isEmpty() ? QString() : bareColumn(beside);
    for (const TableDef& t : SchemaRegistry::instance().tables())
        if (t.column(column) && (other.isEmpty() || t.column(other)))
            return true;
    return false;
}

// Only columns of kind String count, so a memo adds nothing. With VARCHAR(20) in one table and
// VARCHAR(40) in another the answer is 40 when no table is named; an unknown table gives 0.
int Dialect::textWidth(const QString& column, const QString& table)
{
    int widest = 0;
    for (const TableDef& t : SchemaRegistry::instance().tables()) {
        if (!table.isEmpty() && t.name.compare(table.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (const ColumnDef* c = t.column(bareColumn(column))) {
            int size = 0;
            if (kindFromDeclaredType(c->type, &size) == FieldKind::String)
                widest = std::max(widest, size);
        }
    }
    return widest;
}

// Whatever follows the first blank or "T" is cut off unread. On failure `out` keeps its old value,
// so callers must look at the result.
bool parseDate(const QString& text, QDate& out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0)
        t = t.left(blank);
    const int tee = t.indexOf(QLatin1Char('T'));
    if (tee > 0)
        t = t.left(tee);
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    int y = m.captured(1).toInt();
    const int mo = m.captured(2).toInt();
    const int d = m.captured(3).toInt();
    // In a year 2030 the base is 1960: "59" becomes 1959, falls below the base and moves to 2059,
    // while "60" stays 1960. Years of three or four digits are taken as written.
    if (m.captured(1).size() <= 2) {
        // Century window of 70 years back from this year.
        const int base = QDate::currentDate().year() - 70;
        y += (base / 100) * 100;
        if (y < base)
            y += 100;
    }
    // The pattern checks only the shape; QDate refuses days such as February 30.
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    out = date;
    return true;
}

QString floatText(double v)
{
    // Also catches negative zero, which would otherwise be written "-0".
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        return std::isnan(v) ? QStringLiteral("NAN") : (v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    char buf[64];
    // to_chars ignores the locale, so the decimal point is a dot, as SQL needs. It picks the
    // shorter notation, which makes 100000 come out as "1e+05"; the step below rewrites that as
    // "100000". The limits there also keep the fixed form well within the buffer.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    // Plain notation for the magnitudes money and quantities take.
    if (s.contains(QLatin1Char('e')) && std::fabs(v) >= 1e-6 && std::fabs(v) < 1e15) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        s = QString::fromLatin1(buf, int(res.ptr - buf));
    }
    return s;
}

} // namespace qz
