#pragma once
// The one reader of field-definition rows: what every list, editor, card,
// picker and statistics window builds from them (grid and find descriptors,
// footers, sort choices, print fields, captions, editor slots). Pure: rows in,
// descriptors out; the windows add their own computed and audit columns.
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "QZSlotLayout.h"
#include "TPrintFields.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace qz::fielddefs {

struct ReadOptions {
    // The record kind: gives the editor slots and the hidden columns (none without it).
    const RecordKind* kind = nullptr;
    // How the window binds its data set for printing.
    QString printAlias = QStringLiteral("M");
    bool printMaster = true;
    bool printDetail = true;
    // The alias of the definitions' table in the window's statement: find
    // conditions and sort choices name their column through it (empty: none).
    QString tableAlias = {};
};

// Why a row gives no editor (or nothing at all).
enum class SkipReason {
    BadName,        // FIELD_NAME is no plain column name: the row is left out everywhere
    DoubledName,    // a second row of the same column: left out everywhere
    SlotOutOfRange, // FIELD_ORDER is no slot the column may stand in: no editor
    SlotTaken,      // another row owns that slot (SlotOwners): no editor
};
struct SkippedRow {
    QString fieldName;
    SkipReason reason;
};

struct FieldDescriptors {
    TFieldsDataArray fields;   // one per row in slot order: grid columns and find fields
    TPrintFieldsArray prints;  // one per row in slot order
    QStringList sortCaptions;  // rows with FIELD_ORDER_TYPE "是", in slot order ...
    QStringList sortFields;    // ... and their columns, alias-qualified (as PickSortOrder takes them)
    std::map<QString, QString> captions;            // display name by column
    std::vector<slotlayout::DefinitionRow> editorRows; // what the slot layout places
    QStringList hiddenColumns; // catalogue columns that no row defines
    std::vector<SkippedRow> skipped;

    bool defines(const QString& fieldName) const { return captions.count(fieldName) != 0; }
    // The display name of a column, or `fallback` when no row defines it.
    QString captionOf(const QString& fieldName, const QString& fallback = {}) const;
    const TFieldsData* field(const QString& fieldName) const;
};

// The footer of a number column that adds up (SumsColumn: quantities and amounts).
inline const QString kSumFooter = QStringLiteral("@Sum");

// Reads the rows (in any order: they are put in slot order, the kind's fixed
// column first where two share a slot). The editor rows are the slot owners.
FieldDescriptors readFieldDefinitions(const FieldDefinitions& rows, const ReadOptions& options = {});

// Which row's editor stands in which slot: the one rule that the reader, the
// designers' previews and slot buttons, the field dialogs and every record
// window follow. A catalogue column stands in the slot its row names when the
// kind accepts it there, a fixed column in its own slot whatever its row
// names. Where several rows stand in one slot, the fixed column of that slot
// owns it, else the lowest column name. Every other row stands in no slot
// (it is unplaced): the grid still shows it, and placing its column in a slot
// moves its row there. Rows of columns outside the catalogue own no slot.
class SlotOwners {
public:
    SlotOwners(const RecordKind& kind, const FieldDefinitions& rows);
    // The row whose editor stands in the slot, or null.
    const FieldDefinition* ownerOf(int slot) const;
    // The slot the column's row stands in; 0 when it stands in none.
    int slotOf(const QString& fieldName) const;
    // Whether the column's row stands in the very slot it names.
    bool standsWhereStored(const QString& fieldName) const;

private:
    std::map<int, FieldDefinition> owners_;
    std::map<QString, int> slots_; // column -> its slot, owners only
    std::map<QString, int> named_; // column -> the slot its row names
};

// The rows a record window's slot layout is given, in their given order: each
// catalogue row naming the slot it stands in (0 when it stands in none: its
// editor is bound out of view, as for any row outside its editor's slots) and
// the input kind it is read with (readFindType), and the rows of columns
// outside the kind's catalogue as they are (the window places those by its
// own rules, or not at all). The editor rows of readFieldDefinitions read the
// kinds the same way (its find kinds stay as stored).
std::vector<slotlayout::DefinitionRow> slotRows(const RecordKind& kind, const std::vector<slotlayout::DefinitionRow>& rows);

// The grid width of a FIELD_DISPLAY_WIDTH text: read like money text and
// rounded; 0 (the data layer's default width) for nothing above 0.
int displayWidthOf(const QString& text);

} // namespace qz::fielddefs
