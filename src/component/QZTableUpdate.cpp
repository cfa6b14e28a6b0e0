// Update statements built from a table's declaration.
#include "QZTableUpdate.h"

#include "QZErrors.h"
#include "QZSchema.h"

namespace qz {

// Looks a table up in the schema registry and writes its three parameterised statements from the
// declared columns and key. Each pass of the first loop adds a column's name, assignment and
// parameter together, which keeps the insert's two lists in the same order. The key loop then
// builds the one WHERE that update and delete share.
UpdateSql tableUpdateSql(const QString& table)
{
    const TableDef* def = SchemaRegistry::instance().table(table);
    if (!def || def->primaryKey.isEmpty())
        throw Error(QStringLiteral("No declared table with a key: ") + table);
    QStringList columns, sets, values, where;
    for (const ColumnDef& c : def->columns) {
        columns << c.name;
        sets << QStringLiteral("  ") + c.name + QStringLiteral(" = :") + c.name;
        values << QLatin1Char(':') + c.name;
    }
    // A key of A and B gives WHERE A = :OLD_A AND B = :OLD_B.
    for (const QString& k : def->primaryKey)
        where << k + QStringLiteral(" = :OLD_") + k;
    const QString condition = QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    UpdateSql u;
    u.modifySql = {QStringLiteral("UPDATE ") + def->name + QStringLiteral(" SET"), sets.join(QStringLiteral(",\n")),
                   condition};
    u.insertSql = {QStringLiteral("INSERT INTO ") + def->name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                       + QLatin1Char(')'),
                   QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    u.deleteSql = {QStringLiteral("DELETE FROM ") + def->name, condition};
    return u;
}

} // namespace qz
