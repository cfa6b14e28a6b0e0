#pragma once
// Page units of the report grid, their conversions and rounding, and the small
// value types the grid stores (rectangles, the 60-byte font description).
#include <QString>
#include <QtGlobal>

#include <cstdint>

// One page unit is a pixel of a screen of 96 to the inch at zoom 100. A page
// prints at one scale across and down, so one conversion serves both: a page
// shows as the millimetres it prints on, on every desk.
inline constexpr double kUnitsPerMm = 96 / 25.4;
inline constexpr int kA4WidthUnits = 794;   // 210 mm
inline constexpr int kA4HeightUnits = 1123; // 297 mm

// Every position and size of a template lies within these bounds: the reader
// refuses values beyond them, the layout's sums stop at them and the writer
// writes nothing beyond them, so that whatever is read can be written and read
// again. No real page comes near them (over 280 m of paper).
inline constexpr int32_t kReportMaxUnits = 1 << 20;
// The value held within the bounds.
inline int32_t BoundUnits(qint64 v)
{
    return int32_t(v < -kReportMaxUnits ? -kReportMaxUnits : v > kReportMaxUnits ? kReportMaxUnits : v);
}

// The integer part of (x + 0.5): layout and zoom arithmetic. Both roundings
// stop at the ends of int (and give 0 for NaN) rather than overflow.
int RoundHalfUp(double x);
// Nearest integer, halves to the even neighbour: millimetre conversions.
int RoundToEven(double x);

// Millimetres to page units: margins, custom paper and the printer's page.
inline int MmToUnits(double mm) { return RoundToEven(mm * kUnitsPerMm); }
// Page units back to millimetres, unrounded (for showing).
inline double UnitsToMm(int units) { return units / kUnitsPerMm; }
// The margins a new grid starts with: millimetres at the screen's horizontal
// resolution over 25 (not 25.4; stored templates carry the values this gives).
inline int DefaultMarginUnits(int mm, int screenDpiX) { return RoundHalfUp(mm * double(screenDpiX) / 25.0); }
// A page length shown at a zoom in percent.
inline int ZoomedLength(int units, int zoom) { return RoundHalfUp(units * double(zoom) / 100.0); }
// The height of a 12-point font at the screen's vertical resolution (negative:
// a character height, as the font description stores it).
inline int DefaultFontHeight(int screenDpiY) { return -RoundHalfUp(screenDpiY * 120.0 / 720.0); }

// A rectangle of page units; right and bottom lie just outside it.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
    // Wider by dx on both sides and taller by dy on both ends.
    TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    // One unit more to the right and to the bottom: a rectangle with its outline.
    TRect WithOutline() const { return {Left, Top, Right + 1, Bottom + 1}; }
    bool operator==(const TRect&) const = default;
};

// The font of a cell as stored: the Windows LOGFONT layout, 60 bytes.
struct TLogFont {
    int32_t lfHeight = 0; // negative: character height in page units; positive: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0; // 0 or 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {}; // GB2312 bytes, zero-padded

    // The face name as text, and set from text (cut to 31 bytes on a character boundary).
    QString FaceName() const;
    void SetFaceName(const QString& name);
    bool operator==(const TLogFont& other) const;
};
static_assert(sizeof(TLogFont) == 60, "TLogFont is stored byte for byte");

inline constexpr uint8_t DEFAULT_CHARSET = 1;
// The font of a new cell: "宋体", 12 points at the screen's vertical resolution.
TLogFont DefaultCellFont(int screenDpiY);
