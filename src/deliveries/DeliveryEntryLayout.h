#pragma once
// The two editor panels of the delivery entry window (and of the bill views)
// as configuration of the slot-layout engine, made of the same pieces as the
// order entry panels: the header over the bill query, the lines over the
// window's line query. The signed amounts are shown through their N fields;
// in the lines each of nine display editors has an unbound input editor that
// takes its place.
#include "QZSlotLayout.h"

#include <utility>
#include <vector>

namespace qz::deliveries {

const slotlayout::SlotLayoutConfig& DeliveryHeaderLayout();
const slotlayout::SlotLayoutConfig& DeliveryLineLayout();

// The same panels in the two read-only bill views: no colours but the
// caller's view's blue order and client-detail labels; the client details
// (phone, address, region typed) in front at lefts 63, 264, 466 and 668
// (666 over the caller's bill), tab stops only there; the client number
// not widened; line labels 5 below their editors; a plain price editor.
enum class DeliveryPanels { Entry, BillView, CallerBillView };
const slotlayout::SlotLayoutConfig& BillViewHeaderLayout(DeliveryPanels who);
const slotlayout::SlotLayoutConfig& BillViewLineLayout();

// (display editor, input editor) of the signed line values, in the window's order.
const std::vector<std::pair<QString, QString>>& lineEditorPairs();

} // namespace qz::deliveries
