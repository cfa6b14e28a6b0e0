#pragma once
// The row model of every field-definition table: its declaration, loading in
// slot order, seeding an empty table with its default rows, and the rules of
// display names.
#include "QZSchema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qz {

class Database;
class DataSet;

namespace fielddefs {

// One row: which column of a record is in use, under which caption, with
// which input kind, in which slot, and whether it is a sort key.
struct FieldDefinition {
    QString fieldName;    // FIELD_NAME: the record's column; identifies the row
    QString displayName;  // FIELD_DISPLAY_NAME: unique within the table
    QString fieldType;    // FIELD_TYPE: "String", "Integer", "Float" or "Date"
    QString findType;     // FIELD_FIND_TYPE: the input kind ("T", "DT", "D", ...), may be empty
    QString width;        // FIELD_WIDTH: the catalogue's storage width; sizes nothing
    QString displayWidth; // FIELD_DISPLAY_WIDTH: grid width in characters, read like money text
    QString order;        // FIELD_ORDER: the slot; readers order by it
    QString orderType;    // FIELD_ORDER_TYPE: "是" = offered as a sort key
};
using FieldDefinitions = std::vector<FieldDefinition>;

inline const QString kSortKey = QStringLiteral("是");
inline const QString kNoSortKey = QStringLiteral("否");

// The eleven tables of this form, one per configurable record kind.
const QStringList& fieldDefinitionTables();
bool isFieldDefinitionTable(const QString& table); // case-insensitive

// The declaration of one field-definition table: FIELD_NAME the key, the
// display name unique.
TableDef fieldDefinitionTable(const QString& table);

// Every row of the table in slot order (ties by column name). Throws
// EDatabaseError for a table that is not one of the eleven.
FieldDefinitions loadDefinitions(Database& db, const QString& table);

// Every row of an open definition query (a window's own, kept for its
// editors), in the query's order; the cursor stays where it is.
FieldDefinitions definitionsOf(const DataSet& definitions);

// Writes `defaults` into the table when it has no row at all, in one
// transaction: a failing row leaves the table empty and the error goes on.
// A table with rows is never touched. True when the rows were written.
bool seedDefinitions(Database& db, const QString& table, const FieldDefinitions& defaults);

// Display names: at most 12 characters of input and at most the column's
// 20 GB bytes (so at most 10 Chinese characters), without surrounding blanks
// or control characters.
inline constexpr int kDisplayNameCharacters = 12;
inline constexpr int kDisplayNameBytes = 20;
// The text with its control characters removed and its surrounding blanks trimmed.
QString cleanDisplayName(const QString& text);
// The cleaned text cut to the display-name limits (what an editor keeps).
QString fitDisplayName(const QString& text);
// Whether the text is a display name as typed: non-empty, clean and within the limits.
bool isValidDisplayName(const QString& text);

} // namespace fielddefs
} // namespace qz
