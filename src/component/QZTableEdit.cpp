// Update statements from a table's declaration, field descriptions, binding.
#include "QZTableEdit.h"

#include "QZErrors.h"
#include "QZSchema.h"
#include "TQZDBComboBox.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"

namespace qz {

// Offers three independent helpers for editing a declared table: statement text, a field
// description and the binding of a widget. The statements are assembled from the registry's
// columns and key, so they follow the declaration. The helpers share no state and can be called in
// any order.
UpdateSql tableUpdateSql(const QString& table)
{
    const TableDef* def = SchemaRegistry::instance().table(table);
    // A table without a key is refused as well, since its WHERE would have no condition to pick
    // out a row.
    if (!def || def->primaryKey.isEmpty())
        throw Error(QStringLiteral("No declared table with a key: ") + table);
    QStringList columns, sets, values, where;
    for (const ColumnDef& c : def->columns) {
        columns << c.name;
        // Key columns are assigned too, so a key can be changed: with key ID, the text holds ID =
        // :ID beside WHERE ID = :OLD_ID.
        sets << QStringLiteral("  ") + c.name + QStringLiteral(" = :") + c.name;
        values << QLatin1Char(':') + c.name;
    }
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

TFieldsData fieldOf(const QString& column, const QString& caption, const char* typeLetter, bool shown, bool required)
{
    TFieldsData f;
    f.FieldName = column;
    f.Caption = caption;
    f.TypeLetter = QString::fromLatin1(typeLetter);
    f.Visible = shown;
    // Visibility is stored twice, in Visible and in the width, so both must change together.
    f.DisplayWidth = shown ? 0 : -2;
    f.Required = required;
    return f;
}

bool bindEditor(QWidget* editor, DataSource* source, const QString& column)
{
    // Generic, so that each widget type is bound through its own setters, the source before the
    // field.
    auto bind = [&](auto* e) {
        e->SetDataSource(source);
        e->SetDataField(column);
        return true;
    };
    if (auto* e = qobject_cast<TQZDBEdit*>(editor))
        return bind(e);
    if (auto* e = qobject_cast<TQZDBComboEdit*>(editor))
        return bind(e);
    if (auto* e = qobject_cast<TQZLDBComboEdit*>(editor))
        return bind(e);
    if (auto* e = qobject_cast<TQZDBComboBox*>(editor))
        return bind(e);
    // A null editor ends here too, as qobject_cast gives null for null.
    return false;
}

} // namespace qz
