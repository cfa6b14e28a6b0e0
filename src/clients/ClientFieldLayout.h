#pragma once
// The slot layout of the client editor and card, as data for the engine.
#include "QZSlotLayout.h"

namespace qz {

// The editor: the kind's editors, the kind label in blue.
const slotlayout::SlotLayoutConfig& ClientEditorLayout();
// The card: the same places, every box read-only, the kind label black.
const slotlayout::SlotLayoutConfig& ClientCardLayout();

} // namespace qz
