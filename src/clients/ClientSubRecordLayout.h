#pragma once
// The slot layout of the contact and affair editors, as data for the engine:
// no fixed slots (number and name go where their rows say), the note alone
// in its own row, widening only in rows 1 to 4.
#include "QZSlotLayout.h"

#include <array>

namespace qz::clients {

struct SubRecordModule;

const slotlayout::SlotLayoutConfig& SubRecordEditorLayout(const SubRecordModule& m);

// Which editor stands in which slot after the rows are laid out, in their
// order (a later row takes a slot or an editor from an earlier one).
struct SubRecordSlots {
    std::array<QString, 21> bySlot;       // slots 1-21: the editor placed there, if any
    std::array<QString, 20> textBySlot;   // slots 1-20: the typed or pick-list editor recorded there
    // The editor of slot 1, else the placed editor of the lowest slot; empty
    // when nothing is placed. `slot` is its slot (0 for none).
    QString first(int* slot = nullptr) const;
};
SubRecordSlots subRecordSlots(const slotlayout::SlotLayoutConfig& config, const std::vector<slotlayout::DefinitionRow>& rows);

} // namespace qz::clients
