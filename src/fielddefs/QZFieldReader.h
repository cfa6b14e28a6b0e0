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
    SlotTaken,      // an earlier row stands in that slot: no editor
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
// column first where two share a slot).
FieldDescriptors readFieldDefinitions(const FieldDefinitions& rows, const ReadOptions& options = {});

// The grid width of a FIELD_DISPLAY_WIDTH text: read like money text and
// rounded; 0 (the data layer's default width) for nothing above 0.
int displayWidthOf(const QString& text);

} // namespace qz::fielddefs
