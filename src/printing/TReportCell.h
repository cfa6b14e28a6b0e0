#pragma once
// One cell of a report grid: text, font, colours, borders, diagonals,
// alignment, number format and picture, its geometry in page units, and the
// vertical merge of cells of consecutive lines into one block.
#include "QZComponent.h"
#include "TReportUnits.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

class TReportLine;

// Bits of FDiagonals: from the upper left corner to the lower right corner,
// the middle of the right edge, the middle of the bottom edge; from the upper
// right corner to the lower left corner, the middle of the left edge, the
// middle of the bottom edge.
enum : uint32_t {
    kDiagonalToLowerRight = 0x1,
    kDiagonalToRightMiddle = 0x2,
    kDiagonalToBottomMiddleFromLeft = 0x4,
    kDiagonalToLowerLeft = 0x100,
    kDiagonalToLeftMiddle = 0x200,
    kDiagonalToBottomMiddleFromRight = 0x400,
};

class TReportCell {
public:
    static constexpr int kMinWidth = 10;
    // Height a line needs for a cell that shows no text of its own, besides its borders.
    static constexpr int kEmptyHeight = 18;

    TReportCell();
    // Leaves its block and its control's selection; cells merged into it become free.
    ~TReportCell();
    TReportCell(const TReportCell&) = delete;
    TReportCell& operator=(const TReportCell&) = delete;

    // ---- fields in stored order; the template reader writes them directly
    int32_t FTextInset = 5;
    TReportLine* FLine = nullptr;
    TReportCell* FMergeMaster = nullptr; // for a cell merged into a block: the block's top cell
    QList<TReportCell*> FMergedCells;    // for a block's top cell: the cells merged into it, not owned
    int32_t FIndex = -1;
    int32_t FLeft = 0;
    int32_t FWidth = 0;
    TRect FCellRect; // for a block's top cell: the whole block
    TRect FTextRect;
    int32_t FMinHeight = 0;
    int32_t FRequiredHeight = 0;
    int32_t FMergedTextHeight = 0;
    bool FLeftLine = true;
    int32_t FLeftLineWidth = 1;
    bool FTopLine = true;
    int32_t FTopLineWidth = 1;
    bool FRightLine = true;
    int32_t FRightLineWidth = 1;
    bool FBottomLine = true;
    int32_t FBottomLineWidth = 1;
    uint32_t FDiagonals = 0;
    qz::TColor FTextColor = qz::clBlack;
    qz::TColor FBackColor = qz::clWhite; // white: no fill
    int32_t FHorzAlign = 0;              // 0 left, 1 centre, 2 right
    int32_t FVertAlign = 1;              // 0 top, 1 middle, 2 bottom
    QString FText;                       // line breaks are CR LF
    QString FDispFormt;                  // number format, or "大写金额"
    QImage FPicture;
    bool FHasPicture = false;
    TLogFont FLogFont;

    bool IsMerged() const { return FMergeMaster != nullptr; }
    bool IsMaster() const { return !FMergedCells.isEmpty(); }

    void SetLine(TReportLine* line);
    void SetMergeMaster(TReportCell* master) { FMergeMaster = master; }
    int MergedCount() const { return int(FMergedCells.size()); }

    void SetLeft(int x);
    void SetWidth(int w);
    void SetLeftLine(bool on);
    void SetLeftLineWidth(int w);
    void SetTopLine(bool on);
    void SetTopLineWidth(int w);
    void SetRightLine(bool on);
    void SetRightLineWidth(int w);
    void SetBottomLine(bool on);
    void SetBottomLineWidth(int w);
    // The rectangles follow at the next layout pass.
    void SetText(const QString& text);
    void SetLogFont(const TLogFont& font);
    void SetBackColor(qz::TColor c);
    void SetTextColor(qz::TColor c);
    void SetDispFormt(const QString& format);

    int GetTop() const;
    int GetLineHeight() const;
    int GetRequiredHeight() const;

    // Merges the cell (and whatever was merged into it) into this cell's block.
    void AbsorbCell(TReportCell* cell);
    void ReleaseAllCells();
    void ReleaseCell(TReportCell* cell);

    void CalcRequiredHeight();
    void CalcCellRects();
    // Layout and format of the source (no text, format or picture); a copy of
    // a merged cell joins the same block.
    void CopyFrom(const TReportCell* source, bool insertBefore);
    // Layout and format of the source only, rectangles empty (no merge).
    void CopyLayoutFrom(const TReportCell* source);

private:
    int bordersHeight() const { return FTopLineWidth + FBottomLineWidth; }
    void recalc(); // required height, then rectangles
};
