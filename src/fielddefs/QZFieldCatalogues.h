#pragma once
// Record kinds of the field-definition tables: their column catalogues (what
// the field selection dialog offers), their slots and the input kinds the
// columns are stored with. Every record kind lives here.
#include <QString>
#include <QStringList>

#include <vector>

namespace qz::fielddefs {

// The input modes the field selection dialog allows for a column.
enum class InputMode {
    Free,     // "直接输入" or "选择输入"
    Typed,    // forced "直接输入"
    Selected, // forced "选择输入"
};

inline const QString kTypedInput = QStringLiteral("直接输入");
inline const QString kSelectedInput = QStringLiteral("选择输入");

// One column a record kind's definitions may name.
struct CatalogueColumn {
    QString choice;        // the dialog's choice text, "1字符字段"
    QString fieldName;
    QString fieldType;     // "String", "Float", "Date"
    int width = 0;         // FIELD_WIDTH
    int displayWidth = 0;  // FIELD_DISPLAY_WIDTH
    QString kind;          // FIELD_FIND_TYPE with direct input: "T", "DT", "D"
    InputMode mode = InputMode::Free;
    int onlySlot = 0;      // a fixed column: the one slot it may stand in
    QString pickListTable; // where a "DT" editor picks its values
    bool listed = true;    // offered in the dialog's list; false: taken only when typed exactly
    bool sharedSlot = false; // a fixed column whose slot also takes other columns
};

// A record kind: its definition table, its slots and its catalogue.
struct RecordKind {
    QString table;                      // SYS_..._FIELD_TABLE
    int slotCount = 0;                  // slots 1..slotCount; the last one is the note
    std::vector<CatalogueColumn> catalogue; // in the dialog's order

    const CatalogueColumn* column(const QString& fieldName) const; // exact name
    // The column of a choice text, listed or typed-only (exact text).
    const CatalogueColumn* choice(const QString& choiceText) const;
    QStringList choices() const; // the listed ones, in order
    // The fixed column that a slot holds alone (empty for a free slot).
    QString fixedColumnOf(int slot) const;
    bool isFixed(const QString& fieldName) const;
    // A slot that any catalogue column but the fixed ones may take.
    bool isFreeSlot(int slot) const;
    // Whether the column may stand in the slot.
    bool accepts(const QString& fieldName, int slot) const;
};

// The input kind a column is stored with: "DT" for a "String" column with
// selection input, the catalogue's kind otherwise (number columns stay "T").
QString storedFindType(const CatalogueColumn& column, bool selectionInput);
// The input kind a stored row is read with: its own when the dialog can store
// the column with it (storedFindType under the modes the column allows), else
// what the dialog stores under its first mode, so that an empty kind, or a
// date's on a text column, still has its editor.
QString readFindType(const CatalogueColumn& column, const QString& findType);
// The input mode the dialog shows first for a stored kind (as read).
QString inputModeOf(const CatalogueColumn& column, const QString& findType);

// Employees: slots 1-21, 1 the number, 2 the name, 21 the note.
const RecordKind& EmployeeKind();
// Products: slots 1-25, 1 the number, 25 the note.
const RecordKind& ProductKind();
// Quotations: slots 1-20 in the grid, 1 the quote date (which other columns
// may take too), 2 the product type (written elsewhere, never by the
// dialog); 21 the note.
const RecordKind& QuotationKind();
// Clients: slots 1-20 in the grid, 1 the number, 2 the name; 21 the address
// row and 22 the note row below it (stored as slot 26). The region is looked
// up and no definition the dialog writes.
const RecordKind& ClientKind();
// Client contact persons (prefix "TRUCK") and related affairs ("DEMAND"): one
// catalogue under each prefix. Every column but the note may stand in any of
// the grid slots 1-20, so no grid column is fixed here (the field dialog keeps
// the number to slot 1); 21 is the note.
const RecordKind& ContactKind();
const RecordKind& AffairKind();
// Order headers: slots 1-20 in the grid, 1 the number, 2 the date; 21 the note.
// Order lines: slots 1-20 free, 21 the line note. The field dialogs' rules
// decide the input mode of these columns.
const RecordKind& OrderHeaderKind();
const RecordKind& OrderLineKind();
// Delivery bill headers: as order headers, 1 the number, 2 the date, 21 the
// note. Delivery bill lines: slots 1-20 free, 21 the line note.
const RecordKind& DeliveryHeaderKind();
const RecordKind& DeliveryLineKind();
// Receipts: slots 1-20 in the grid, any column in any of them; 21 the note.
const RecordKind& ReceiptKind();

// The record kind of one of the eleven definition tables (exact name), or null.
const RecordKind* recordKindOf(const QString& table);

} // namespace qz::fielddefs
