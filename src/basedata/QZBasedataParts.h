#pragma once
// What the base-data windows build alike: labelled editors in a panel's grid
// and the checks that values are new.
#include "QZRules.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qz {

class DataSource;

// Puts `editor` (named "QZDBEdit_" + column) with its right-aligned label at
// (row, col) of `panel`'s grid layout, two grid columns per field, and binds it.
void placeLabelledEditor(QWidget* panel, QWidget* editor, const QString& caption, const QString& column, int row, int col,
                         DataSource* source);

// The save check that the values of `columns` are not yet in `table`
// (ORDER_ID compared as a number, other columns as text).
TCheckData uniqueCheck(const QStringList& columns, const QString& keyColumn, const QString& table, const QString& message,
                       QWidget* focus);

} // namespace qz
