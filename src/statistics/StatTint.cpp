// The status tint of order rows.
#include "StatTint.h"

#include "OrderEntryColumns.h"
#include "QZFinally.h"
#include "QZMoney.h"

namespace qz::stats {

// Colours grid cells by the data of their row. applyStatusTint reads status and owed money as
// text, gets a colour from statusTint and puts it on the background or the text;
// applyBelowZeroMark only turns text red. Both address the row by cell.row and not by the current
// record, and leave a cell outside the rows untinted.
std::optional<TColor> statusTint(const QString& status, const QString& oweMoney)
{
    return orders::orderStatusColour(status, oweMoney);
}

void applyStatusTint(const DataSet& rows, TQZCellAttr& cell, QStyle::State state, const QString& statusField,
                     const QString& oweField)
{
    Finally caption([&cell] { whiteOnActiveCaption(cell); }); // afterwards, in every case
    if (!rows.active() || cell.row < 0 || cell.row >= rows.recordCount())
        return;
    const Field* status = rows.findFieldExact(statusField);
    if (!status)
        return;
    // A list without the owed-money field is still tinted, with an empty text as the amount;
    // without the status field there is no tint.
    const Field* owe = rows.findFieldExact(oweField);
    const std::optional<TColor> tint =
        statusTint(rows.textAt(cell.row, status->index()), owe ? rows.textAt(cell.row, owe->index()) : QString());
    if (!tint)
        return;
    if (state & QStyle::State_Selected) {
        cell.textColor = toQColor(*tint);
    } else {
        cell.brushColor = toQColor(*tint);
        cell.textColor = Qt::black;
    }
}

void applyBelowZeroMark(const DataSet& rows, TQZCellAttr& cell, const QString& field)
{
    if (!rows.active() || cell.row < 0 || cell.row >= rows.recordCount())
        return;
    if (const Field* f = rows.findFieldExact(field); f && MoneyToFloat(rows.textAt(cell.row, f->index())) < 0)
        cell.textColor = Qt::red;
}

} // namespace qz::stats
