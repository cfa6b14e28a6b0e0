#pragma once
// The status tint of order rows in the statistics grids: unapproved,
// approved, and shipped while money is still owed.
#include "QZComponent.h"
#include "QZDataSet.h"
#include "TQZNDBGrid.h"

#include <optional>

namespace qz::stats {

inline constexpr TColor kUnverifiedTint = 15597542; // "未审核"
inline constexpr TColor kVerifiedTint = 15528703;   // "已审核"
inline constexpr TColor kOwingShippedTint = 15323903; // "已发货" with money owed

// The tint of a row with `status` and `oweMoney` owed (read as money text); none otherwise.
std::optional<TColor> statusTint(const QString& status, const QString& oweMoney);

// Tints the cell of row `cell.row` of `rows` by its status and owed money: the
// background takes the tint, or the text on a selected row; then a cell on
// the active-caption colour takes white text.
void applyStatusTint(const DataSet& rows, TQZCellAttr& cell, QStyle::State state,
                     const QString& statusField = QStringLiteral("STATUS"),
                     const QString& oweField = QStringLiteral("BILL_ORDER_OWE_MONEY"));

// Red text on every cell of a row whose `field`, read as money text, is below zero.
void applyBelowZeroMark(const DataSet& rows, TQZCellAttr& cell, const QString& field);

} // namespace qz::stats
