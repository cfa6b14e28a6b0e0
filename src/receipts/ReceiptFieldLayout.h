#pragma once
// The slot layout of the receipt editor panel, as data for the engine: four
// columns by five rows, the note in its own row, user-defined texts widened
// over the empty slots to their right.
#include "QZSlotLayout.h"

namespace qz::receipts {

inline const QString kNoteEditor = QStringLiteral("QZDBEdit_SELL_PAY_TEXT_NOTE");

const slotlayout::SlotLayoutConfig& ReceiptEditorLayout();

// What the panel shows for the definition rows (first to last).
slotlayout::SlotLayoutResult LayOutReceiptPanel(const std::vector<slotlayout::DefinitionRow>& rows);

// The panels of the receipt windows of one owner: the same editors on rows
// three pixels higher (editors 7 to 87, labels 10 to 90, the note at 107/110).
// The order's window moves first-column captions of rows 4 and 5 up into
// empty rows, then the note into the first empty row, and is as high as the
// note's editor + 28 (110 with no note); the client's moves the note as the
// entry window does, its label two pixels under its editor, and is 25 + the
// lowest label shown of slots 3 to 20 and the note.
enum class ReceiptOwner { Order, Client };

// Puts a laid-out receipt panel on its widgets and sets its editors to work
// (date pickers, the pick lists of the text fields with their captions).
void applyReceiptPanel(const slotlayout::SlotLayoutConfig& config, const slotlayout::SlotLayoutResult& result, QWidget* panel,
                       TQZDataSource* source);
const slotlayout::SlotLayoutConfig& OwnerReceiptLayout(ReceiptOwner owner);
slotlayout::SlotLayoutResult LayOutOwnerReceiptPanel(ReceiptOwner owner, const std::vector<slotlayout::DefinitionRow>& rows);

} // namespace qz::receipts
