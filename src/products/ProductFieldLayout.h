#pragma once
// The slot layouts of the product editor, card and picker, as data for the engine.
#include "QZSlotLayout.h"

namespace qz {

const slotlayout::SlotLayoutConfig& ProductEditorLayout();
// The product picker's edit panel: the same slots, narrower, its height from
// the lowest label, the number never widened, the sale price a plain number.
const slotlayout::SlotLayoutConfig& ProductPickerLayout();

} // namespace qz
