#pragma once
// The two editor panels of the order entry window as configuration of the
// slot-layout engine: the header over the order query, the lines over the
// window's line query. Which editor a definition row places, where, with which
// caption and colour, is data here; the engine decides the rest.
#include "OrderAmounts.h"
#include "QZSlotLayout.h"

namespace qz::orders {

const slotlayout::SlotLayoutConfig& OrderHeaderLayout();
const slotlayout::SlotLayoutConfig& OrderLineLayout();

// The editor of a line amount column in the line panel.
QString amountEditorName(Amount a);

// The amount editors a line layout bound to their columns (in view or not: a
// bound editor shows its column and its rule runs). The real-price editor
// follows its column in any case (AmountChain).
PlacedEditors placedAmountEditors(const slotlayout::SlotLayoutResult& lines);

} // namespace qz::orders
