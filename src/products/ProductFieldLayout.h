#pragma once
// The slot layout of the product editor and card, as data for the engine.
#include "QZSlotLayout.h"

namespace qz {

const slotlayout::SlotLayoutConfig& ProductEditorLayout();

} // namespace qz
