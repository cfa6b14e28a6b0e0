#pragma once
// The two editor panels of the order entry window as configuration of the
// slot-layout engine: the header over the order query, the lines over the
// window's line query. Which editor a definition row places, where, with which
// caption and colour, is data here; the engine decides the rest.
#include "OrderAmounts.h"
#include "QZSlotLayout.h"

namespace qz::orders {

// ---- what the bill entry panels (orders, deliveries) are made of

inline constexpr TColor kEntryBlue = 0xFF0000; // $BBGGRR
inline constexpr TColor kEntryRed = 0x0000FF;
inline const QStringList kEntryDate{QStringLiteral("D"), QStringLiteral("BS")};
inline const QStringList kEntryPick{QStringLiteral("DT"), QStringLiteral("ES")};
inline const QStringList kEntryTyped{QStringLiteral("T")};

// A member accepted in slots `first` to `last`.
slotlayout::Member entryMember(slotlayout::Placer placer, const QString& column, const QStringList& kinds, const QString& editor,
                               slotlayout::EditorClass kind, int first, int last, bool widens = false,
                               std::optional<TColor> colour = {});
// A user text column typed ("T") or picked from its list ("DT", "ES") in
// slots 2 to 21; the editor not used is parked out of sight.
void addEntryTextTwins(std::vector<slotlayout::Member>& members, const QString& column, const QString& pickListTable);
// The header's client and salesperson members and its note: the client name
// picked (widening, blue), the salesperson `employeeColumn` and the region
// picked, the region, phone, contact and address typed (slots 1 to 20,
// widening, blue), the client number (widening but in slot 21, blue) and the
// note `noteColumn` typed into `noteEditor` (738 wide).
void addEntryClientMembers(std::vector<slotlayout::Member>& members, const QString& employeeColumn, const QString& noteColumn,
                           const QString& noteEditor);
// Editors 135 × 20 at lefts 63, 264, 465, 666 and tops 7, 27, ... 107 (the
// note row); label right edges one pixel further left from row 4 on; labels
// `labelOffset` below their editors; the panel as high as its lowest visible
// label plus `heightMargin`; every label shown exactly while it has a caption.
slotlayout::SlotLayoutConfig entryPanel(int labelOffset, int heightMargin);

const slotlayout::SlotLayoutConfig& OrderHeaderLayout();
const slotlayout::SlotLayoutConfig& OrderLineLayout();

// The same panels in the two read-only order views: the client's phone,
// region, contact and address at left 466 in column 3 and a blue label over
// the advance money; line labels 5 below their editors, the line note put in
// its row by its name whatever its input kind, and lifted into the highest
// empty row below a row in use.
const slotlayout::SlotLayoutConfig& OrderViewHeaderLayout();
const slotlayout::SlotLayoutConfig& OrderViewLineLayout();

// The editor of a line amount column in the line panel.
QString amountEditorName(Amount a);

// The amount editors a line layout bound to their columns (in view or not: a
// bound editor shows its column and its rule runs). The real-price editor
// follows its column in any case (AmountChain).
PlacedEditors placedAmountEditors(const slotlayout::SlotLayoutResult& lines);

} // namespace qz::orders
