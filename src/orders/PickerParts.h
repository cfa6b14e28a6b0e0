#pragma once
// What the order pickers share: the title band above the grid, the button
// row trimmed to the buttons a picker keeps (no data-set state switches
// them), the grid layout stored under a key another window shares, and the
// text of a column of the chosen row.
#include "TQZAppPopForm.h"

#include <initializer_list>

class QLabel;

namespace qz::orders {

// The band `Panel3` (41 pixels) with the centred label `QZ3DLabel1`, on top.
QFrame* addTitleBand(TQZAppPopForm& form, QLabel*& label);
// Hides `hidden` and detaches every edit button from the data source.
void keepPickerButtons(TQZAppPopForm& form, std::initializer_list<QPushButton*> hidden);
// The grid's stored layout: `formName` in `table`, per user, order saved too.
void useSharedLayout(TQZAppPopForm& form, const QString& formName, const QString& table);
// The text of `field` in the current row, empty when there is no such field.
QString currentText(const DataSet& rows, const char* field);

} // namespace qz::orders
