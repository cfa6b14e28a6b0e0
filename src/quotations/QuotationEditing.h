#pragma once
// What the two quotation editing windows do alike: the pickers behind their
// panel's editors, the client title line and the checks before a save.
#include "QuotationFieldLayout.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;
class TQZDataSource;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

namespace qz {
class DataSet;
}

namespace qz::quotations {

struct PanelPickers {
    // The type picker the window uses (made on first need).
    std::function<TSelectEndproductTypeForm&()> typePicker;
    // The product picker behind the product-name button; none: no button.
    std::function<TSelectEndproductEditForm*()> productPicker;
    // Enter in the first text field opens its value list too.
    bool firstTextOnEnter = true;
    // A book without units is told so instead of an empty unit list.
    bool unitsRequired = false;
};

// Wires the panel's editors: date pickers (the quote date checked on Enter),
// the product type, the unit list, the text fields' value lists and the
// product pick. Every picker acts only while a quotation is added or edited.
void ConnectQuotationEditors(QWidget* owner, QWidget* panel, TQZDataSource* source, const PanelPickers& pickers);

// The product type from the picker into the quotation (false: not editing or cancelled).
bool SelectQuotationProductType(qz::DataSet* quotes, TSelectEndproductTypeForm& picker);
// Name, standard, type and unit of the chosen product; the price stays the quotation's own.
bool SelectQuotationProduct(qz::DataSet* quotes, TSelectEndproductEditForm& picker);

// "客户编号:C001  客户名称:张三商行" (empty without a client number).
QString ClientTitle(const QString& clientId, const QString& clientName);
// Shows a title line 800 wide, centred in its strip.
void ShowTitle(QLabel* label, const QString& text);

// The window's own checks before the record's save rules: the quote date
// and the product type typed and, with `typeBelowRoot`, a type code below
// the root; false after the first refusal's message, with the focus on its editor.
bool QuotationReadyToSave(qz::DataSet& quotes, QWidget* panel, bool typeBelowRoot);

} // namespace qz::quotations
