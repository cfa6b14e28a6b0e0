// Declaration, loading and seeding of the field-definition tables, and the
// display-name rules.
#include "QZFieldDefinitions.h"

#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZMoney.h"
#include "QZText.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace qz::fielddefs {

namespace {

// Moves field definitions between the database and plain text structs, and decides what a slot
// save has to write. rowFrom turns a query or data set row into a FieldDefinition; valuesOf and
// insertSql turn one back into bound parameters. Table names go into the SQL as text, so the
// public functions that build statements pass them through checkedTable first. Seeding and slot
// saves run in a transaction, and a write that raises before the commit leaves the table as it
// was. The display-name functions at the end work on text alone and need no database.
const QStringList kColumns{
    QStringLiteral("FIELD_NAME"),          QStringLiteral("FIELD_DISPLAY_NAME"), QStringLiteral("FIELD_TYPE"),
    QStringLiteral("FIELD_WIDTH"),         QStringLiteral("FIELD_DISPLAY_WIDTH"), QStringLiteral("FIELD_FIND_TYPE"),
    QStringLiteral("FIELD_ORDER_TYPE"),    QStringLiteral("FIELD_ORDER"),
};

// loadDefinitions rounds fractions in these columns and leaves the text columns as they come.
const QStringList kNumberColumns{QStringLiteral("FIELD_WIDTH"), QStringLiteral("FIELD_DISPLAY_WIDTH"),
                                 QStringLiteral("FIELD_ORDER")};

// The checked table name (one of the program's own), or an error.
QString checkedTable(const QString& table)
{
    // The match ignores case but returns the listed spelling. storeDefinition relies on that,
    // because recordKindOf wants the exact name.
    for (const QString& t : fieldDefinitionTables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    throw EDatabaseError(QStringLiteral("“%1”不是字段定义表").arg(table));
}

// A number column's value as the database should hold it: empty text is null,
// whole numbers are integers, anything else is read like money text.
QVariant numberValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    // Text such as "1.5" is bound as the number 1.5, while "abc" passes through as text and is
    // left for the database to take or refuse.
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

// The condition on FIELD_ORDER of the rows read as holding `order` (as
// loadDefinitions reads them: a fraction rounds to its whole number, text
// stays text), its values added to `params`. Whole numbers only are bound:
// a server takes the parameters as the column's integers.
QString storedOrderIs(const QVariant& order, Params& params)
{
    // Slot 3 gives the range 5 to 7 on the doubled value: a stored 3 gives 6 and a stored 2.6
    // gives 5.2, so both match, while 4 gives 8 and does not. The parameter names differ from the
    // column names because storeDefinition adds them to a set that already binds FIELD_ORDER to
    // the new slot.
    if (order.typeId() == QMetaType::LongLong) {
        params.insert(QStringLiteral("ORDER_FROM"), 2 * order.toLongLong() - 1);
        params.insert(QStringLiteral("ORDER_TO"), 2 * order.toLongLong() + 1);
        return QStringLiteral("FIELD_ORDER * 2 BETWEEN :ORDER_FROM AND :ORDER_TO");
    }
    // A null, fractional or text order ends up here. Plain equality is not true for null in SQL,
    // so it would miss a row stored without a slot.
    params.insert(QStringLiteral("STORED_ORDER"), order);
    return Dialect::nullSafeEquals(QStringLiteral("FIELD_ORDER"), QStringLiteral(":STORED_ORDER"));
}

// A row from its values by column name.
template <typename Text>
FieldDefinition rowFrom(Text text)
{
    // The values fill FieldDefinition by position, so this order must follow its members, which is
    // not the order of kColumns. A member added or moved in the struct needs the same change here.
    return {text("FIELD_NAME"),      text("FIELD_DISPLAY_NAME"),  text("FIELD_TYPE"),  text("FIELD_FIND_TYPE"),
            text("FIELD_WIDTH"),     text("FIELD_DISPLAY_WIDTH"), text("FIELD_ORDER"), text("FIELD_ORDER_TYPE")};
}

QString insertSql(const QString& table)
{
    // Joining with ", :" after the leading colon gives ":FIELD_NAME, :FIELD_DISPLAY_NAME" and so
    // on, so the placeholders carry the names that valuesOf binds.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(table, kColumns.join(QStringLiteral(", ")), kColumns.join(QStringLiteral(", :")));
}

// A row's values as the table stores them: empty texts null, numbers as numbers.
Params valuesOf(const FieldDefinition& d)
{
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // The column name skips the empty-to-null step: it is the NOT NULL key and is bound as it
    // stands.
    return {{QStringLiteral("FIELD_NAME"), d.fieldName},
            {QStringLiteral("FIELD_DISPLAY_NAME"), text(d.displayName)},
            {QStringLiteral("FIELD_TYPE"), text(d.fieldType)},
            {QStringLiteral("FIELD_WIDTH"), numberValue(d.width)},
            {QStringLiteral("FIELD_DISPLAY_WIDTH"), numberValue(d.displayWidth)},
            {QStringLiteral("FIELD_FIND_TYPE"), text(d.findType)},
            {QStringLiteral("FIELD_ORDER_TYPE"), text(d.orderType)},
            {QStringLiteral("FIELD_ORDER"), numberValue(d.order)}};
}

} // namespace

const QStringList& fieldDefinitionTables()
{
    static const QStringList tables{
        QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"),       QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"),
        QStringLiteral("SYS_CLIENT_FIELD_TABLE"),         QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE"),
        QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE"),  QStringLiteral("SYS_CENDPRODUCT_FIELD_TABLE"),
        QStringLiteral("SYS_ORDER_MASTER_FIELD_TABLE"),   QStringLiteral("SYS_ORDER_DETAIL_FIELD_TABLE"),
        QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE"),    QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE"),
        QStringLiteral("SYS_SELL_PAY_MONEY_FIELD_TABLE"),
    };
    return tables;
}

bool isFieldDefinitionTable(const QString& table)
{
    return fieldDefinitionTables().contains(table, Qt::CaseInsensitive);
}

TableDef fieldDefinitionTable(const QString& table)
{
    // The key allows one row per column and the unique caption one row per display name, but
    // nothing declared here keeps two rows out of one slot. That is left to storeDefinition, which
    // removes the slot's other rows.
    TableDef t(table);
    t.col(QStringLiteral("FIELD_NAME"), QStringLiteral("VARCHAR(30)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("FIELD_DISPLAY_NAME"), QStringLiteral("VARCHAR(20)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("FIELD_TYPE"), QStringLiteral("VARCHAR(10)"))
        .col(QStringLiteral("FIELD_WIDTH"), QStringLiteral("INTEGER"))
        .col(QStringLiteral("FIELD_DISPLAY_WIDTH"), QStringLiteral("INTEGER"))
        .col(QStringLiteral("FIELD_FIND_TYPE"), QStringLiteral("VARCHAR(10)"))
        .col(QStringLiteral("FIELD_ORDER_TYPE"), QStringLiteral("VARCHAR(10)"))
        .col(QStringLiteral("FIELD_ORDER"), QStringLiteral("INTEGER"))
        .key({QStringLiteral("FIELD_NAME")})
        .unique({QStringLiteral("FIELD_DISPLAY_NAME")});
    return t;
}

FieldDefinitions loadDefinitions(Database& db, const QString& table)
{
    const QString name = checkedTable(table);
    QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY FIELD_ORDER, FIELD_NAME")
                                .arg(kColumns.join(QStringLiteral(", ")), name));
    FieldDefinitions rows;
    while (q.next())
        rows.push_back(rowFrom([&](const char* column) {
            const QString name = QString::fromLatin1(column);
            // Values are looked up by name, so the select list and rowFrom may keep different
            // orders.
            const QVariant v = q.value(name);
            if (v.isNull())
                return QString();
            // A fraction in a number column (SQLite keeps what it is given)
            // reads as the data sets read it: rounded.
            if (v.typeId() == QMetaType::Double && kNumberColumns.contains(name))
                return QString::number(std::llround(v.toDouble()));
            return v.toString();
        }));
    return rows;
}

FieldDefinitions definitionsOf(const DataSet& definitions)
{
    FieldDefinitions rows;
    if (!definitions.active())
        return rows;
    for (int r = 0; r < definitions.recordCount(); ++r)
        rows.push_back(rowFrom([&](const char* column) {
            // A column that the window's query lacks reads as empty text.
            const Field* f = definitions.findField(QString::fromLatin1(column));
            return f ? definitions.textAt(r, f->index()) : QString();
        }));
    return rows;
}

bool seedDefinitions(Database& db, const QString& table, const FieldDefinitions& defaults)
{
    const QString name = checkedTable(table);
    Transaction tx(db);
    // Looked at inside the transaction: another window may be seeding it too.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(name)).toInt() > 0)
        return false;
    // An empty list of defaults writes no row but still returns true.
    for (const FieldDefinition& d : defaults)
        db.exec(insertSql(name), valuesOf(d));
    tx.commit();
    return true;
}

const FieldDefinition* findDefinition(const FieldDefinitions& rows, const QString& fieldName)
{
    // The pointer goes into the caller's vector and is no longer valid once that vector is
    // destroyed or grows. Names are compared with case.
    for (const FieldDefinition& d : rows)
        if (d.fieldName == fieldName)
            return &d;
    return nullptr;
}

bool sameDefinition(const FieldDefinition& a, const FieldDefinition& b)
{
    // The widths are compared as text, so "10" and "10.0" count as different, while the order goes
    // through MoneyToFloat.
    return a.fieldName == b.fieldName && a.displayName == b.displayName && a.fieldType == b.fieldType
        && a.findType == b.findType && a.width == b.width && a.displayWidth == b.displayWidth
        && MoneyToFloat(a.order) == MoneyToFloat(b.order) && a.orderType == b.orderType;
}

bool sameChoices(const RecordKind* kind, const FieldDefinition& a, const FieldDefinition& b)
{
    // The column is looked up once, by the name in a. That serves b too, since differing names
    // make the result false anyway. Without a kind, or for a column its catalogue lacks, the find
    // types are compared as stored.
    auto read = [column = kind ? kind->column(a.fieldName) : nullptr](const QString& findType) {
        return column ? readFindType(*column, findType) : findType;
    };
    return a.fieldName == b.fieldName && a.displayName == b.displayName && read(a.findType) == read(b.findType)
        && MoneyToFloat(a.order) == MoneyToFloat(b.order) && (a.orderType == kSortKey) == (b.orderType == kSortKey);
}

int removeDefinition(Database& db, const QString& table, const QString& fieldName)
{
    // The name is the key, so this removes one row at most. It opens no transaction of its own;
    // storeDefinition calls it inside one.
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE FIELD_NAME = :C").arg(checkedTable(table)),
                   {{QStringLiteral("C"), fieldName}});
}

StoreOutcome storeDefinition(Database& db, const QString& table, const FieldDefinition& row, const QString& previous,
                             const FieldDefinition* stored, const QStringList& slotColumns)
{
    const QString name = checkedTable(table);
    const RecordKind* kind = recordKindOf(name);
    StoreOutcome out;
    // An empty previous means that the slot held no column, so there is no row to give up.
    const bool keepsColumn = previous.isEmpty() || previous == row.fieldName;
    // An OK that changed none of the dialog's choices writes nothing, though
    // the row may hold other widths than the catalogue's (the seeded ones do).
    if (keepsColumn && stored && sameChoices(kind, *stored, row))
        return out;
    Transaction tx(db);
    try {
        // Removals come before the write because display names are unique: the new row may take
        // the caption of a row that leaves the slot.
        if (!keepsColumn)
            out.changed += removeDefinition(db, name, previous);
        // A slot holds one column.
        Params slot;
        // The rows are collected first, so the select is finished before removeDefinition deletes
        // from the same table.
        std::vector<std::pair<QString, QString>> others;
        for (QSqlQuery q = db.select(QStringLiteral("SELECT FIELD_NAME, FIELD_DISPLAY_NAME FROM %1 WHERE %2")
                                         .arg(name, storedOrderIs(numberValue(row.order), slot)),
                                     slot);
             q.next();)
            others.emplace_back(q.value(0).toString(), q.value(1).toString());
        // When slot 5 changes from column A to B, the row of A has already gone and that of B is
        // kept for the update below. A column C also stored in slot 5 is removed if slotColumns
        // names it; rows of columns outside that list stay.
        for (const auto& [other, caption] : others)
            if (other != row.fieldName && other != previous && slotColumns.contains(other)) {
                out.changed += removeDefinition(db, name, other);
                out.removed << caption;
            }
    } catch (const EDatabaseError&) {
        out.removalFailed = true; // rolled back as the transaction goes
        out.removed.clear();
        return out;
    }
    Params values = valuesOf(row);
    // This is false when the column's row already held these choices and just the removals were
    // needed.
    if (!stored || !sameChoices(kind, *stored, row)) {
        int n = 0;
        if (stored) { // found by its key and the slot it was read in: another desk may have moved it meanwhile
            // A copy takes the extra order parameters, so the insert below still binds just its
            // own columns.
            Params where = values;
            const QString condition = storedOrderIs(numberValue(stored->order), where);
            n = db.exec(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = :FIELD_DISPLAY_NAME, FIELD_TYPE = :FIELD_TYPE, "
                                       "FIELD_WIDTH = :FIELD_WIDTH, FIELD_DISPLAY_WIDTH = :FIELD_DISPLAY_WIDTH, "
                                       "FIELD_FIND_TYPE = :FIELD_FIND_TYPE, FIELD_ORDER_TYPE = :FIELD_ORDER_TYPE, "
                                       "FIELD_ORDER = :FIELD_ORDER WHERE FIELD_NAME = :FIELD_NAME AND %2")
                            .arg(name, condition),
                        where);
        }
        // No match means that there was no row, or that it has left the slot it was read in. A
        // deleted row is inserted anew; a moved one still owns the FIELD_NAME key, so the insert
        // raises and the removals above are undone with it.
        if (n == 0)
            n = db.exec(insertSql(name), values);
        out.changed += n;
    }
    tx.commit();
    return out;
}

QString cleanDisplayName(const QString& text)
{
    const QString t = wellFormed(text);
    auto trimmed = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    // The two ends close in and stop when they meet, so text of blanks alone gives an empty
    // result. Blanks inside the name stay.
    qsizetype from = 0, to = t.size();
    while (from < to && trimmed(t.at(from)))
        ++from;
    while (to > from && trimmed(t.at(to - 1)))
        --to;
    return t.mid(from, to - from);
}

QString fitDisplayName(const QString& text)
{
    QString fitted = cleanDisplayName(text);
    // Seven Chinese characters take 14 bytes, so one goes and 12 remain. A character stored as two
    // UTF-16 units loses both together, so no half of a pair is left behind.
    while (gbByteLength(fitted) > kDisplayNameBytes)
        fitted.chop(fitted.size() > 1 && fitted.at(fitted.size() - 1).isLowSurrogate() ? 2 : 1);
    // Cutting can expose a blank: "ABCDEFGHIJK LM" is cut after the space at 12 bytes, and this
    // trims it to the 11 letters.
    return cleanDisplayName(fitted);
}

bool isValidDisplayName(const QString& text)
{
    // A name is valid when both functions return it unchanged, so a change to the limit or the
    // trimming applies here too.
    return !text.isEmpty() && cleanDisplayName(text) == text && fitDisplayName(text) == text;
}

} // namespace qz::fielddefs
