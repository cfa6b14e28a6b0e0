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

} // namespace qz::receipts
