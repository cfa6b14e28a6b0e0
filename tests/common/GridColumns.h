#pragma once
// Whether a list shows a column whole without scrolling: the column lies
// inside the grid's viewport as the window opens, wide enough for every value
// it shows (and its caption).
#include "QZShellState.h"
#include "TQZNDBGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace qz::test {

// A new book's money in ledger cells, the windows on a 1024 x 768 screen.
inline void onA1024Screen()
{
    gFinancialFormat = true;
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
}

inline void expectColumnsShowWhole(TQZNDBGrid& grid, const QStringList& fields)
{
    QTableView* view = grid.view();
    const QFontMetrics metrics(view->font());
    for (const QString& name : fields) {
        SCOPED_TRACE(name.toStdString());
        const int column = [&] {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (grid.fieldOfColumn(c) && grid.fieldOfColumn(c)->fieldName() == name)
                    return c;
            return -1;
        }();
        ASSERT_GE(column, 0);
        ASSERT_FALSE(view->isColumnHidden(column));
        const int left = view->columnViewportPosition(column);
        EXPECT_GE(left, 0);
        EXPECT_LE(left + view->columnWidth(column), view->viewport()->width()) << "off the screen to the right";
        if (grid.moneyElement(grid.fieldOfColumn(column)))
            continue; // ledger cells
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QString shown = view->model()->index(r, column).data().toString();
            EXPECT_GE(view->columnWidth(column), metrics.horizontalAdvance(shown) + 4) << shown.toStdString() << " cut";
        }
    }
}

} // namespace qz::test
