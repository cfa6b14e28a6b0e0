#pragma once
// The two editor panels of the delivery entry window as configuration of the
// slot-layout engine, made of the same pieces as the order entry panels: the
// header over the bill query, the lines over the window's line query. The
// signed amounts are shown through their N fields; in the lines each of nine
// display editors has an unbound input editor that takes its place.
#include "QZSlotLayout.h"

#include <utility>
#include <vector>

namespace qz::deliveries {

const slotlayout::SlotLayoutConfig& DeliveryHeaderLayout();
const slotlayout::SlotLayoutConfig& DeliveryLineLayout();

// (display editor, input editor) of the signed line values, in the window's order.
const std::vector<std::pair<QString, QString>>& lineEditorPairs();

} // namespace qz::deliveries
