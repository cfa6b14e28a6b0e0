#pragma once
// The report template stream: the one byte layout of templates and built
// pages (header, cell counts, lines with their cells, trailer), written from
// lines and read back into lines, every length, count and index checked.
#include "TReportLine.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TReportControl;

// Format marks: the first 16-bit value of a stream.
inline constexpr uint16_t kReportMarkAA55 = 0xAA55; // no display format, no picture flag
inline constexpr uint16_t kReportMarkAA56 = 0xAA56; // display format, no picture flag
inline constexpr uint16_t kReportMarkAA57 = 0xAA57; // both; the one written
// The longest text of a cell that readers of the format accept.
inline constexpr int kReportMaxTextBytes = 3000;
// What the reader answers a damaged stream with.
inline const QString kReportBadFormat = QStringLiteral("格式不正确");

// Everything of a stream besides its lines.
struct TReportPageValues {
    int32_t Zoom = 100; // written as 100 always, ignored when read
    int32_t PageWidth = 0;
    int32_t PageHeight = 0;
    int32_t LeftMarginPx = 0;
    int32_t TopMarginPx = 0;
    int32_t RightMarginPx = 0;
    int32_t BottomMarginPx = 0;
    int32_t LeftMarginMm = 0;
    int32_t TopMarginMm = 0;
    int32_t RightMarginMm = 0;
    int32_t BottomMarginMm = 0;
    bool Reserved1 = true;
    int32_t Reserved2 = 2000;
    int32_t Reserved3 = 1;
    int32_t PaperSize = 0;
    int32_t Orientation = 0;
    int32_t PaperLength = 0;
    int32_t PaperWidth = 0;
    int32_t PageTailStart = 0;
};
TReportPageValues PageValuesOf(const TReportControl& grid);

// The text written for a cell in place of its own (built pages write their
// page numbers and sums this way).
using TReportCellText = std::function<QString(const TReportCell&)>;

struct TReportWriteOptions {
    TReportCellText CellText; // none: the cell's own text
    bool WriteFormats = true; // off: every display format is written empty (built pages)
};

// The stream of the values and lines, in the newest version. Index fields are
// the lines' and cells' FIndex values; merge references name positions.
QByteArray WriteReportStream(const TReportPageValues& values, const std::vector<std::unique_ptr<TReportLine>>& lines,
                             const TReportWriteOptions& options = {});
// The same for lines held elsewhere (a built page's shared header and footer lines).
QByteArray WriteReportStream(const TReportPageValues& values, const std::vector<TReportLine*>& lines,
                             const TReportWriteOptions& options = {});

// What a whole, well-formed stream holds: lines without a control, their
// merges resolved among them, fields as stored (no layout pass has run).
struct TReportStreamContent {
    uint16_t Mark = kReportMarkAA57;
    TReportPageValues Values;
    std::vector<std::unique_ptr<TReportLine>> Lines;
};

// Reads a stream that starts at the position. None when anything is wrong:
// an unknown mark, a truncated stream, a count, length or index out of range,
// merges that do not agree with each other, a picture whose headers lie.
// Nothing is allocated from a length before the bytes behind it are known to exist.
std::optional<TReportStreamContent> ReadReportStream(const QByteArray& bytes, qsizetype position = 0);

// The picture of a cell as the stream holds it: a BMP file image.
QByteArray WriteBmpImage(const QImage& image);
// The length of the BMP file image at the start of the bytes, from its
// headers, or 0 when the headers are not those of an image that fits.
qsizetype BmpImageLength(const char* data, qsizetype available);
