#pragma once
// One line of a report grid: its cells from left to right (owned), its top
// and height in page units.
#include "TReportCell.h"

#include <memory>
#include <vector>

class TReportControl;

// Destroys owned items last first, each out of the list before it goes, so
// that no destructor meets itself in the list.
template <typename T> void DestroyLastFirst(std::vector<std::unique_ptr<T>>& items)
{
    while (!items.empty()) {
        std::unique_ptr<T> last = std::move(items.back());
        items.pop_back();
    }
}

class TReportLine {
public:
    TReportLine() = default;
    // Destroys the cells, last first.
    ~TReportLine();
    TReportLine(const TReportLine&) = delete;
    TReportLine& operator=(const TReportLine&) = delete;

    TReportControl* FControl = nullptr; // none for lines the run time builds
    std::vector<std::unique_ptr<TReportCell>> FCells;
    int32_t FIndex = 0;
    int32_t FContentHeight = 0; // largest required height of the cells
    int32_t FDragHeight = 0;    // 0: never dragged
    int32_t FTop = 0;
    TRect FLineRect;

    int CellCount() const { return int(FCells.size()); }
    TReportCell* Cell(int i) const { return FCells[size_t(i)].get(); }
    // Position of the cell in the line, -1 when it is not there.
    int IndexOf(const TReportCell* cell) const;
    // Takes the cell into the line at a position (the end for -1).
    TReportCell* InsertCellAt(int position, std::unique_ptr<TReportCell> cell);
    TReportCell* AppendCell(std::unique_ptr<TReportCell> cell) { return InsertCellAt(-1, std::move(cell)); }
    // Removes the cell from the line and destroys it.
    void RemoveCell(TReportCell* cell);

    // A dragged height makes the line taller than its content, never shorter.
    int GetHeight() const { return FDragHeight > FContentHeight ? FDragHeight : FContentHeight; }
    void SetDragHeight(int h) { FDragHeight = h; }
    void SetTop(int y);

    // Content height, cell indices and left edges.
    void CalcLineHeight();
    // The cells' rectangles and the line's; rect.Left stays as given for a line without cells.
    TRect GetLineRect(TRect& rect);
    TRect GetLineRect();
    // count equal cells over totalWidth from left; count below 1 throws qz::Error.
    void CreateCells(int left, int count, int totalWidth);
    void CopyFrom(const TReportLine* source, bool insertBefore);
};
