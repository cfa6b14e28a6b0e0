#pragma once
// What windows that edit one declared table share: the update statements over
// its columns (rows found by their old key), field descriptions, and binding
// of any data-aware editor to a column.
#include "QZDataSet.h"
#include "QZRules.h"

class QWidget;

namespace qz {

class DataSource;

// Statements for a table of the schema registry; throws for an unknown table.
UpdateSql tableUpdateSql(const QString& table);

// One field description: a hidden one gets display width -2.
TFieldsData fieldOf(const QString& column, const QString& caption, const char* typeLetter, bool shown, bool required);

// Binds a data-aware edit, button edit, caption edit or combo box; false for
// any other widget.
bool bindEditor(QWidget* editor, DataSource* source, const QString& column);

} // namespace qz
