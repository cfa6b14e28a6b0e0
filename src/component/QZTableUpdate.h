#pragma once
// The update object of a window that edits one declared table: insert, update
// and delete statements over the table's columns, rows found by their old key.
#include "QZDataSet.h"

namespace qz {

// Statements for a table of the schema registry; throws for an unknown table.
UpdateSql tableUpdateSql(const QString& table);

} // namespace qz
