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

struct RecordKind;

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

// The row of a column among rows, or null.
const FieldDefinition* findDefinition(const FieldDefinitions& rows, const QString& fieldName);
// Whether two rows hold the same values (slots compared as numbers).
bool sameDefinition(const FieldDefinition& a, const FieldDefinition& b);
// Whether they hold the same choices of the field dialog: column, display
// name, input kind as the windows read it for a column of `kind`
// (readFindType; null: as stored), slot and sort flag (empty is "否"); the
// type and widths the dialog takes from its catalogue do not count.
bool sameChoices(const RecordKind* kind, const FieldDefinition& a, const FieldDefinition& b);

// Removes the row of a column; the rows removed (0 when it had none). Raises.
int removeDefinition(Database& db, const QString& table, const QString& fieldName);

// What a slot save did.
struct StoreOutcome {
    bool removalFailed = false; // a removal failed: nothing was written
    int changed = 0;            // rows removed, inserted or changed
    QStringList removed;        // display names of the slot's other rows that went
};
// Saves one slot's row in one transaction. A row whose choices
// (sameChoices) are those stored for its column, in a slot that keeps its
// column, writes nothing. Otherwise the row of `previous` (the column the
// slot held) goes when the slot takes another column, and so does any other
// row of `slotColumns` (the columns that may stand in the slot) naming the
// same slot, each told in `removed`; then the column's row is changed in
// place, moved from wherever `stored` (its row as read before) stood, when
// it is still as read, else inserted (unless it holds these choices
// already). A failing write raises its error after the rollback.
StoreOutcome storeDefinition(Database& db, const QString& table, const FieldDefinition& row, const QString& previous,
                             const FieldDefinition* stored, const QStringList& slotColumns);

// Display names: at most 12 GB bytes (six Chinese characters or twelve
// Latin ones), without surrounding blanks or control characters.
inline constexpr int kDisplayNameBytes = 12;
// The text with the blanks and control characters at both ends trimmed.
QString cleanDisplayName(const QString& text);
// The cleaned text cut to the display-name limit (what an editor keeps).
QString fitDisplayName(const QString& text);
// Whether the text is a display name as typed: non-empty, clean and within the limit.
bool isValidDisplayName(const QString& text);

} // namespace fielddefs
} // namespace qz
