#pragma once
// The slot layout of the two quotation edit panels, as data for the engine:
// the popup editor's panel and the in-place panel of one client's quotations.
#include "QZSlotLayout.h"

#include <QString>

#include <vector>

class QWidget;
class TQZDataSource;

namespace qz::quotations {

struct QuotationPanel {
    slotlayout::SlotLayoutConfig config;
    // The product-name editor is 336 wide while this slot's label is undefined.
    int nameRuleSlot = 2;
    QString nameEditor;
};

// The editor window: tops from 10, the panel never resized.
const QuotationPanel& QuotationEditorPanel();
// The quotations of one client: tops from 7, the panel 25 below its lowest
// label, the product name in the button edit that picks a product.
const QuotationPanel& ClientQuotationPanel();

// What the panel shows for the definition rows (first to last).
slotlayout::SlotLayoutResult LayOutQuotationPanel(const QuotationPanel& panel,
                                                  const std::vector<slotlayout::DefinitionRow>& rows);
// Builds the panel's editors and labels once (the type name blue, the unit red).
void BuildQuotationPanel(const QuotationPanel& panel, QWidget* widget);
// Lays the panel out from the rows and applies it to its widgets.
void ApplyQuotationPanel(const QuotationPanel& panel, QWidget* widget, TQZDataSource* source,
                         const std::vector<slotlayout::DefinitionRow>& rows);

} // namespace qz::quotations
