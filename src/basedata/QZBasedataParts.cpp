// Labelled editors and uniqueness checks of the base-data windows.
#include "QZBasedataParts.h"

#include "QZTableEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace qz {

// Field column 1 becomes grid column 2 for the label and 3 for the editor.
void placeLabelledEditor(QWidget* panel, QWidget* editor, const QString& caption, const QString& column, int row, int col,
                         DataSource* source)
{
    // The cast is unchecked: the panel must already have a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    editor->setParent(panel);
    editor->setObjectName(QStringLiteral("QZDBEdit_") + column);
    auto* label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(editor, row, col * 2 + 1);
    bindEditor(editor, source, column);
}

// The list must not be empty, because its last entry becomes the trigger.
TCheckData uniqueCheck(const QStringList& columns, const QString& keyColumn, const QString& table, const QString& message,
                       QWidget* focus)
{
    TCheckData check;
    for (int i = 0; i < columns.size(); ++i) {
        // Nothing here enlarges Fields, so it must have a slot for each column.
        TCheckFieldsData& f = check.Fields[size_t(i)];
        f.FieldName = f.ColumnName = columns[i];
        f.TypeLetter = columns[i] == QLatin1String("ORDER_ID") ? QStringLiteral("N") : QStringLiteral("C");
    }
    // For PRIOR_ID and ORDER_ID the trigger is ORDER_ID.
    check.TriggerField = columns.last();
    // Ends at WHERE; the conditions are left to the code that runs the check.
    check.SqlPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(keyColumn, table);
    check.Message = message;
    // A row that is found means the values are taken.
    check.FailWhenFound = true;
    check.FocusControl = focus;
    return check;
}

} // namespace qz
