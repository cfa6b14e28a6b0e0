#pragma once
// The one place that writes dialect-specific SQL: date literals, substrings,
// date parts, and the quoting of values inside condition fragments.
#include <QDate>
#include <QString>
#include <QVariant>

namespace qz {

class Dialect {
public:
    // Whether the program's connection is on a server database (PostgreSQL)
    // rather than an SQLite file. Only the platform layer asks.
    static bool isServer();
    // The server's column type for a declared type: texts, dates and times
    // as unbounded text (SQLite checks no widths; editors limit input),
    // integers 64-bit, NUMERIC exact (as SQLite
    // keeps integers in it), FLOAT double, memos text, blobs bytea, Booleans 1/0.
    static QString serverColumnType(const QString& declared);
    // A CREATE TABLE or ALTER TABLE written for SQLite, as the server takes it
    // (types and collations as above; SQLite's INTEGER PRIMARY KEY numbers
    // rows by itself, the server's identity column does the same). Other
    // statements come back as they are.
    static QString serverDdl(const QString& sql);
    // A column's constraints for the server: the byte order SQLite calls
    // BINARY is the server's "C" collation (GB, the pinyin order, is ours on both).
    static QString serverConstraints(const QString& constraints);
    // The local date and time now as "yyyy-mm-dd hh:nn:ss" text.
    static QString nowText(bool server);
    static QString nowText() { return nowText(isServer()); }
    // "expr holds only the digits 0-9" (true for an empty text too).
    static QString isDigits(const QString& expr);
    // An insert that replaces the row of the same key: `columns` get `values`
    // (expressions, usually :NAMEs); `key` are the key columns. With
    // `keepExisting` a row of that key stays as it is instead.
    static QString upsert(const QString& table, const QStringList& columns, const QStringList& values,
                          const QStringList& key, bool keepExisting = false);
    // One statement that takes the next value of a counter row and returns it
    // (run it with scalar() inside the saving transaction): the row `key` of
    // `table` goes 1, 2, 3, ... in `valueColumn` (stored as text or number);
    // a missing row starts at 1. Two connections never receive one value: the
    // row is locked from the increment to the end of the transaction.
    static QString nextValue(const QString& table, const QString& keyColumn, const QString& valueColumn);
    // Items to follow "RETURNING *" of an INSERT, one a probe (a SELECT):
    // ", CASE WHEN EXISTS (probe) THEN 1 ELSE 0 END AS <name>", each seeing
    // the table as it was before the insert; so the probes cost no round trip
    // of their own. Empty where the database runs them as well on their own
    // (SQLite, where a statement costs no round trip).
    static QString returningProbes(const QStringList& probes, const QStringList& names);
    static bool returnsProbes() { return isServer(); }
    // An insert of one row of VALUES made to write nothing where one of
    // `probes` (SELECTs) finds a row, seeing the table as it was before:
    // "INSERT ... SELECT <values> WHERE NOT EXISTS (probe) AND ...". Empty
    // where the text is not such an insert.
    static QString insertUnless(const QString& insert, const QStringList& probes);
    // The order rows of a table were added in (for tables without an order column).
    static QString insertionOrder();
    // Select columns that only name what a row's Calculate works out once
    // read: ",CAST(0.5 AS FLOAT) AS NAME" for each, a fraction, so that every
    // database reads a real number (a server narrows a whole first value such
    // as "0.0" to an integer, which would round what is worked out).
    static QString calculatedReals(const QStringList& names);
    // '2003-05-01'
    static QString dateLiteral(const QDate& date);
    // Reads a date text the way users type it (see parseDate) and writes its
    // literal; throws EConvertError when it is not a date.
    static QString dateLiteral(const QString& dateText);
    // substr(x, from, count): 1-based, length-limited.
    static QString substring(const QString& expr, int from, int count);
    static QString substring(const QString& expr, const QString& from, const QString& count);
    // length(x) in characters, of a number's text too.
    static QString textLength(const QString& expr);
    // "lhs = rhs" that also holds when both are null (old values of a row condition).
    static QString nullSafeEquals(const QString& lhs, const QString& rhs);
    // The comparison of a row condition whose value is known: "lhs = rhs",
    // which finds the row through the key's index, or "lhs IS NULL" when the
    // value is null.
    static QString keyEquals(const QString& lhs, const QString& rhs, const QVariant& value);
    static bool isNullValue(const QVariant& value);
    // A statement for the server whose ORDER BY items name columns declared
    // in the GB order (COLLATE GB) sorts them by their GB18030 bytes, and
    // every item that does not place its nulls places them as SQLite does
    // (first ascending, last descending), so that both databases put the rows
    // in one order. Items that are expressions or output names, and
    // statements with DISTINCT or UNION, keep their columns' own order.
    static QString serverGbOrder(const QString& sql);
    // Date parts as integers.
    static QString year(const QString& expr);
    static QString month(const QString& expr);
    static QString day(const QString& expr);

    // Quoting helper for condition fragments handed between windows: text with
    // apostrophes doubled and made well-formed (throws EConvertError for text
    // with a control character), numbers parsed and written by the program
    // (throws EConvertError for text that is not a number), dates validated.
    static QString quoteText(const QString& text);
    static QString quoteNumber(const QString& numberText);
    static QString quoteDate(const QString& dateText);
    // LIKE patterns: `text` quoted with its % and _ matching themselves, between
    // the wildcards `before` and `after` ("%" + text + "%" for likeContains).
    static QString likeQuoted(const QString& before, const QString& text, const QString& after);
    static QString likeContains(const QString& text);
    static QString likeStarts(const QString& text);
    static QString likePattern(const QString& pattern); // the pattern quoted as given
    // The same pattern as a value to bind: "COL LIKE :P" + likeEscape() with P := likeValue(...).
    static QString likeValue(const QString& before, const QString& text, const QString& after);
    static QString likeEscape();
    // Whether quoteNumber takes the text: a decimal number of finite size.
    static bool isNumber(const QString& text);
    // A plain SQL name (letters, digits, "_"); with `qualified`, also "ALIAS.NAME".
    // Names from outside the program's constants must pass this before use.
    static bool isIdentifier(const QString& name, bool qualified = false);

    // Column names checked against the program's declared tables. `name` is
    // "COLUMN" or "ALIAS.COLUMN"; with `beside`, the column must stand in a
    // table that also holds that one (the tables a condition involves).
    static bool isColumn(const QString& name, const QString& beside = {});
    // The declared width (GB bytes) of a text column: of `table` when given,
    // else the widest among the tables holding it; 0 when it has none.
    static int textWidth(const QString& column, const QString& table = {});
};

// Reads a date as users type it: year-month-day with "-", "/" or "."; one- or
// two-digit months and days; two-digit years in the 70-year century window.
// A date with time ("yyyy-mm-dd hh:nn:ss") reads its date part.
bool parseDate(const QString& text, QDate& out);
// Shortest text that reads back as the same double ("3", "0.1", "-12.5").
QString floatText(double v);

} // namespace qz
