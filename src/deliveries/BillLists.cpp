// The bill lists' row colours.
#include "BillLists.h"

#include "BillRules.h"
#include "QZDataSet.h"
#include "TQZNDBGrid.h"

namespace qz::deliveries {

// Any status other than kUnverified counts as approved. An unselected approved delivery matches no
// branch and keeps the colours it came with.
void colourBillCell(const QString& status, const QString& billType, bool selected, TQZCellAttr& cell)
{
    constexpr TColor kUnverifiedText = 0xDCFFD0;
    constexpr TColor kUnverifiedDelivery = 0xE6FFDD;
    constexpr TColor kUnverifiedReturn = 0xEEF3FF;
    constexpr TColor kVerifiedReturn = 0xFFF0FF;
    const bool unverified = status == kUnverified;
    // Returns before the backgrounds are set, so a selected row keeps its selection colour.
    if (selected) {
        cell.textColor = unverified ? toQColor(kUnverifiedText) : QColor(Qt::white);
        return;
    }
    if (unverified)
        cell.brushColor = toQColor(isReturn(billType) ? kUnverifiedReturn : kUnverifiedDelivery);
    else if (isReturn(billType))
        cell.brushColor = toQColor(kVerifiedReturn);
}

// Replaces any OnApplyCellAttr handler already on the grid and holds `bills` by reference, so
// `bills` must outlive it.
void colourBillRows(TQZNDBGrid& grid, DataSet& bills, bool whiteOnCaption)
{
    grid.OnApplyCellAttr = [&bills, whiteOnCaption](QObject*, Field*, TQZCellAttr& cell, QStyle::State state) {
        const Field* status = bills.active() ? bills.findField(QStringLiteral("STATUS")) : nullptr;
        const Field* type = bills.active() ? bills.findField(QStringLiteral("BILL_TYPE")) : nullptr;
        // Rows outside the data are skipped. The texts are read by row number, so painting doesn't
        // move the current record.
        if (status && type && cell.row >= 0 && cell.row < bills.recordCount())
            colourBillCell(bills.textAt(cell.row, status->index()), bills.textAt(cell.row, type->index()),
                           state & QStyle::State_Selected, cell);
        // Comes last because it judges the cell by the colours set above.
        if (whiteOnCaption)
            whiteOnActiveCaption(cell);
    };
}

} // namespace qz::deliveries
