#pragma once
// One labelled data-aware editor in a panel's grid, as the base-data windows place them.
#include <QString>

class QWidget;

namespace qz {

class DataSource;

// Puts `editor` (named "QZDBEdit_" + column) with its right-aligned label at
// (row, col) of `panel`'s grid layout, two grid columns per field, and binds it.
void placeLabelledEditor(QWidget* panel, QWidget* editor, const QString& caption, const QString& column, int row, int col,
                         DataSource* source);

} // namespace qz
