#pragma once
// The report grid of a template or a built page: lines of cells on a page with
// margins, the layout pass, the hit test, page size and zoom, the selection
// and every table and cell operation on it. The grid knows no widget; the
// widget that shows it implements TReportView and is told what to repaint.
#include "TReportLine.h"

#include <QByteArray>
#include <QList>
#include <QPoint>

#include <memory>
#include <vector>

class QIODevice;

// What a grid asks of the window that shows it. Rectangles are in page units.
class TReportView {
public:
    virtual ~TReportView();
    // Repaint a rectangle, without erasing the background first.
    virtual void InvalidateRect(const TRect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // Inverts a rectangle: the mark of a selected cell (inverting again removes it).
    virtual void InvertRect(const TRect& rect) = 0;
    // The window is now page size × zoom / 100 pixels.
    virtual void WindowSizeChanged(int width, int height) = 0;
};

class TReportControl {
public:
    static constexpr int kMinPartWidth = 12; // a split never makes parts much narrower

    TReportControl();
    ~TReportControl();
    TReportControl(const TReportControl&) = delete;
    TReportControl& operator=(const TReportControl&) = delete;

    // The window showing the grid (not owned); none: nothing is repainted.
    void SetView(TReportView* view) { view_ = view; }
    TReportView* View() const { return view_; }

    // ---- fields in stored order
    bool FTavloEdit = false;   // column widths changed in the preview are not fed back
    bool FPreviewMode = false; // preview and print look
    std::vector<std::unique_ptr<TReportLine>> FLines;
    QList<TReportCell*> FSelection; // in the order selected; never a cell merged into a block
    TReportCell* FEditCell = nullptr;
    int32_t FZoom = 100;
    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    int32_t FLeftMarginPx = 0;
    int32_t FRightMarginPx = 0;
    int32_t FTopMarginPx = 0;
    int32_t FBottomMarginPx = 0;
    TLogFont FLastCellFont; // the font of the most recently selected cell
    int32_t FLeftMarginMm = 20;
    int32_t FRightMarginMm = 10;
    int32_t FTopMarginMm = 20;
    int32_t FBottomMarginMm = 15;
    int32_t FPageTailStart = 0; // on a built page: the first line after the detail rows
    // Carried unchanged by the template format.
    bool FReserved1 = true;
    int32_t FReserved2 = 2000;
    int32_t FReserved3 = 1;
    // Printer settings in device-mode terms (paper code, 256 custom; orientation;
    // length and width in tenths of a millimetre).
    int32_t FPaperSize = 0;
    int32_t FOrientation = 0;
    int32_t FPaperLength = 0;
    int32_t FPaperWidth = 0;
    int32_t FSavedPageWidth = 0; // 0: not yet known
    int32_t FSavedPageHeight = 0;
    TReportCell* FLastSelectedCell = nullptr;

    int LineCount() const { return int(FLines.size()); }
    TReportLine* Line(int i) const { return FLines[size_t(i)].get(); }
    int IndexOfLine(const TReportLine* line) const;

    // The window's size in pixels: page size × zoom / 100.
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }

    // ---- the model
    void UpdateLayout();
    // The cell under a point in page units (a block's top cell for a merged
    // one); a point on the border of two lines belongs to the lower one.
    TReportCell* CellAtPoint(QPoint point) const;
    void CalcWindowSize();
    void SetZoom(int percent);
    void SetPageSize(int width, int height);
    // Millimetres.
    void SetMargins(int left, int top, int right, int bottom);
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    // Destroys every line; the selection is emptied without unmarking.
    void ClearContent();

    // ---- the selection
    // A cell merged into a block stands for its block's top cell.
    bool SelectCell(TReportCell* cell);
    bool UnselectCell(TReportCell* cell);
    void ClearSelection();
    bool IsCellSelected(const TReportCell* cell) const;
    bool CanAddLine() const { return FSelection.size() <= 1; }
    bool CanInsertLine() const { return !FSelection.isEmpty(); }
    bool CanSplitCell() const { return FSelection.size() == 1 && FSelection.first()->IsMaster(); }

    // ---- table and cell operations; each does nothing when its condition fails
    // The first table, on an empty grid only (refused with a warning otherwise).
    void NewTable(int columns, int rows);
    void AddLine();
    void InsertLine();
    void DeleteLine();
    void AddCell();
    void InsertCell();
    void DeleteCell();
    void CombineCells();
    void SplitCell();
    void VSplitCell(int parts);

    // ---- format of every selected cell
    void SetCellBorders(bool left, bool top, bool right, bool bottom, int leftWidth, int topWidth, int rightWidth,
                        int bottomWidth);
    void SetCellDiagonals(uint32_t diagonals);
    void SetCellFont(const TLogFont& font);
    void SetCellTextColor(qz::TColor color);
    void SetCellColors(qz::TColor textColor, qz::TColor backColor);
    void SetCellAlignment(int horz, int vert);
    void SetCellDispFormt(const QString& format);
    // No layout pass and no repaint: the caller refreshes the grid.
    void SetCellText(const QString& text);

    // ---- the template stream (TReportStream.cpp)
    // The grid at zoom 100 (the window keeps its size).
    QByteArray SaveToBytes();
    void SaveToStream(QIODevice& stream, qint64 position = 0);
    // Replaces the content by the stream's. A stream that is not whole and
    // well-formed shows "格式不正确" and changes nothing: false.
    bool LoadFromBytes(const QByteArray& bytes, qsizetype position = 0);
    bool LoadFromStream(QIODevice& stream, qint64 position = 0);
    // A file that cannot be written or read raises qz::Error; the grid stays.
    void SaveToFile(const QString& fileName);
    bool LoadFromFile(const QString& fileName);

private:
    friend class TReportCell;
    // A cell is being destroyed: no reference of the grid may name it any more.
    void ForgetCell(const TReportCell* cell);
    void setWindowSize(int width, int height);
    void invalidate(const TRect& rect) const;
    void invalidateAll() const;
    void invert(const TRect& rect) const;
    std::unique_ptr<TReportLine> newLine();
    // Takes the line out of the grid, then destroys it with its cells.
    void removeLine(int index);

    TReportView* view_ = nullptr;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
};
