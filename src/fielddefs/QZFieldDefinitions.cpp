// Declaration, loading and seeding of the field-definition tables, and the
// display-name rules.
#include "QZFieldDefinitions.h"

#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZMoney.h"
#include "QZText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qz::fielddefs {

namespace {

const QStringList kColumns{
    QStringLiteral("FIELD_NAME"),          QStringLiteral("FIELD_DISPLAY_NAME"), QStringLiteral("FIELD_TYPE"),
    QStringLiteral("FIELD_WIDTH"),         QStringLiteral("FIELD_DISPLAY_WIDTH"), QStringLiteral("FIELD_FIND_TYPE"),
    QStringLiteral("FIELD_ORDER_TYPE"),    QStringLiteral("FIELD_ORDER"),
};

// The checked table name (one of the program's own), or an error.
QString checkedTable(const QString& table)
{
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
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(t);
}

// A row from its values by column name.
template <typename Text>
FieldDefinition rowFrom(Text text)
{
    return {text("FIELD_NAME"),      text("FIELD_DISPLAY_NAME"),  text("FIELD_TYPE"),  text("FIELD_FIND_TYPE"),
            text("FIELD_WIDTH"),     text("FIELD_DISPLAY_WIDTH"), text("FIELD_ORDER"), text("FIELD_ORDER_TYPE")};
}

QString insertSql(const QString& table)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(table, kColumns.join(QStringLiteral(", ")), kColumns.join(QStringLiteral(", :")));
}

// A row's values as the table stores them: empty texts null, numbers as numbers.
Params valuesOf(const FieldDefinition& d)
{
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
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
            const QVariant v = q.value(QString::fromLatin1(column));
            return v.isNull() ? QString() : v.toString();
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
    for (const FieldDefinition& d : defaults)
        db.exec(insertSql(name), valuesOf(d));
    tx.commit();
    return true;
}

const FieldDefinition* findDefinition(const FieldDefinitions& rows, const QString& fieldName)
{
    for (const FieldDefinition& d : rows)
        if (d.fieldName == fieldName)
            return &d;
    return nullptr;
}

bool sameDefinition(const FieldDefinition& a, const FieldDefinition& b)
{
    return a.fieldName == b.fieldName && a.displayName == b.displayName && a.fieldType == b.fieldType
        && a.findType == b.findType && a.width == b.width && a.displayWidth == b.displayWidth
        && MoneyToFloat(a.order) == MoneyToFloat(b.order) && a.orderType == b.orderType;
}

int removeDefinition(Database& db, const QString& table, const QString& fieldName)
{
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE FIELD_NAME = :C").arg(checkedTable(table)),
                   {{QStringLiteral("C"), fieldName}});
}

StoreOutcome storeDefinition(Database& db, const QString& table, const FieldDefinition& row, const QString& previous,
                             const FieldDefinition* stored, const QStringList& slotColumns)
{
    const QString name = checkedTable(table);
    StoreOutcome out;
    Transaction tx(db);
    try {
        if (!previous.isEmpty() && previous != row.fieldName)
            out.changed += removeDefinition(db, name, previous);
        // A slot holds one column.
        QStringList others;
        for (QSqlQuery q = db.select(QStringLiteral("SELECT FIELD_NAME FROM %1 WHERE FIELD_ORDER = :O").arg(name),
                                     {{QStringLiteral("O"), numberValue(row.order)}});
             q.next();)
            others << q.value(0).toString();
        for (const QString& other : others)
            if (other != row.fieldName && slotColumns.contains(other))
                out.changed += removeDefinition(db, name, other);
    } catch (const EDatabaseError&) {
        out.removalFailed = true; // rolled back as the transaction goes
        return out;
    }
    const Params values = valuesOf(row);
    if (!stored || !sameDefinition(*stored, row)) {
        int n = 0;
        if (stored) // found by its key and slot: another desk may have moved it meanwhile
            n = db.exec(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = :FIELD_DISPLAY_NAME, FIELD_TYPE = :FIELD_TYPE, "
                                       "FIELD_WIDTH = :FIELD_WIDTH, FIELD_DISPLAY_WIDTH = :FIELD_DISPLAY_WIDTH, "
                                       "FIELD_FIND_TYPE = :FIELD_FIND_TYPE, FIELD_ORDER_TYPE = :FIELD_ORDER_TYPE "
                                       "WHERE FIELD_NAME = :FIELD_NAME AND FIELD_ORDER = :FIELD_ORDER")
                            .arg(name),
                        values);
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
    while (gbByteLength(fitted) > kDisplayNameBytes)
        fitted.chop(fitted.size() > 1 && fitted.at(fitted.size() - 1).isLowSurrogate() ? 2 : 1);
    return cleanDisplayName(fitted);
}

bool isValidDisplayName(const QString& text)
{
    return !text.isEmpty() && cleanDisplayName(text) == text && fitDisplayName(text) == text;
}

} // namespace qz::fielddefs
