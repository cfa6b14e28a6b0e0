#pragma once
// The slot layout of the employee editor and card, as data for the engine.
#include "QZSlotLayout.h"

namespace qz {

const slotlayout::SlotLayoutConfig& EmployeeEditorLayout();

} // namespace qz
