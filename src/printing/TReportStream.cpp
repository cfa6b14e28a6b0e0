// The report template stream: writer, checked reader and the BMP image of cell pictures.
#include "TReportStream.h"

#include "QZErrors.h"
#include "QZText.h"
#include "QZUi.h"
#include "TReportControl.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

// Least sizes of the parts that follow the per-line cell counts; ReadReportStream adds them up
// before it makes a line. They must agree with the fields WriteReportStream writes and readLines
// reads: a field added there without its bytes here makes the check too loose. The trailer is five
// 32-bit values: paper size, orientation, paper length, paper width and page tail start.
constexpr int kTrailerBytes = 20;
// Four 32-bit values (index, content height, drag height, top) and a rectangle of four more: 16 +
// 16.
constexpr int kLinePartBytes = 32;
// Inset, index, left and width (16), two rectangles (32), three heights (12), four borders of a
// flag byte and a width (20), then diagonals, two colours and two alignments (20).
constexpr int kCellFixedBytes = 100;
// Five 32-bit values, eight single bytes and the face name as a fixed array: 20 + 8 + 32.
constexpr int kFontBytes = 60;

// The smallest cell record of a version: empty text and format, no picture.
int minCellBytes(uint16_t mark)
{
    // The 4 is the length of an empty text, the 12 the master's line and cell and the count of
    // merged cells. That makes 176 bytes for AA55.
    int n = kCellFixedBytes + 4 + kFontBytes + 12;
    // Later marks store a display format, at least its 4-byte length: 180 for AA56.
    if (mark != kReportMarkAA55)
        n += 4;
    // AA57 adds the picture flag, one byte even when no picture follows: 181.
    if (mark == kReportMarkAA57)
        n += 1;
    return n;
}

// ---- writing

class Writer {
public:
    QByteArray out;
    void u8(uint8_t v) { out.append(char(v)); }
    void u16(uint16_t v)
    {
        // Low byte first, as Reader::u16 puts them together; u32 keeps the same order, so the
        // stream does not depend on the machine's byte order.
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(uint8_t(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    // Page units and border widths as the reader takes them.
    void unit(int32_t v) { i32(BoundUnits(v)); }
    // Negative widths become 0 here because Reader::width refuses the whole stream for one.
    void width(int32_t v) { i32(std::max(0, BoundUnits(v))); }
    void flag(bool on) { u8(on ? 1 : 0); }
    void rect(const TRect& r)
    {
        unit(r.Left);
        unit(r.Top);
        unit(r.Right);
        unit(r.Bottom);
    }
    void bytes(const QByteArray& b) { out.append(b); }
    void text(const QString& s)
    {
        const QByteArray b = gbText(s);
        // The length counts encoded bytes, not characters, so it is taken after the conversion and
        // after any cut.
        i32(int32_t(b.size()));
        bytes(b);
    }

private:
    // Readers keep at most kReportMaxTextBytes of a text: a longer one is cut
    // on a character boundary so that every reader can take the stream.
    static QByteArray gbText(const QString& s)
    {
        // The limit applies to the encoded size, and characters differ in their encoded length, so
        // the cut cannot be computed from s.size(); it is searched for by encoding prefixes.
        QByteArray b = qz::toCodePage936(s);
        if (b.size() <= kReportMaxTextBytes)
            return b;
        qsizetype lo = 0, hi = s.size();
        while (lo < hi) { // the longest prefix that fits
            // Rounded up so that lo = mid makes progress: with lo 4 and hi 5, mid is 5, and either
            // branch ends the loop. Rounded down, mid would stay 4 and the loop could run forever.
            const qsizetype mid = (lo + hi + 1) / 2;
            if (qz::toCodePage936(s.left(mid)).size() <= kReportMaxTextBytes)
                lo = mid;
            else
                hi = mid - 1;
        }
        // A cut between the two halves of a surrogate pair would leave half a character at the
        // end, so the high half goes as well.
        if (lo > 0 && s.at(lo - 1).isHighSurrogate())
            --lo;
        return qz::toCodePage936(s.left(lo));
    }
};

// Field order and widths mirror readFont, and the total must stay at kFontBytes. The face name
// goes out as the whole array, whatever the length of the name in it.
void writeFont(Writer& w, const TLogFont& f)
{
    w.unit(f.lfHeight);
    w.i32(f.lfWidth);
    w.i32(f.lfEscapement);
    w.i32(f.lfOrientation);
    w.i32(f.lfWeight);
    for (uint8_t b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                      f.lfQuality, f.lfPitchAndFamily})
        w.u8(b);
    w.bytes(QByteArray(f.lfFaceName, int(sizeof f.lfFaceName)));
}

// ---- reading

class Reader {
public:
    // Keeps a bare pointer into the bytes: the array must outlive the reader and stay unchanged.
    // The caller checks that the start lies within it.
    Reader(const QByteArray& b, qsizetype at) : data_(b.constData()), end_(b.size()), pos_(at) {}
    bool ok() const { return ok_; }
    // Zero once a read has failed, so a length check made with it, as for a picture, refuses
    // before it looks at any byte.
    qsizetype remaining() const { return ok_ ? end_ - pos_ : 0; }
    const char* here() const { return data_ + pos_; }
    bool need(qint64 n)
    {
        // The first failure sticks: later reads return 0 and do not move, so callers can read a
        // run of fields and ask ok() once at the end. The test compares with what is left instead
        // of adding n to the position, so a huge n cannot overflow. It consumes nothing.
        if (!ok_ || n < 0 || n > end_ - pos_)
            ok_ = false;
        return ok_;
    }
    void skip(qsizetype n)
    {
        if (need(n))
            pos_ += n;
    }
    uint8_t u8()
    {
        if (!need(1))
            return 0;
        return uint8_t(data_[pos_++]);
    }
    uint16_t u16()
    {
        // Read in a statement of its own: the operands of | have no fixed order of evaluation, and
        // two u8() calls in one expression could swap the bytes.
        const uint16_t lo = u8();
        return uint16_t(lo | (uint16_t(u8()) << 8));
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(u8()) << (8 * i);
        return v;
    }
    int32_t i32() { return int32_t(u32()); }
    // A position or size in page units, within the bounds the layout and the
    // writer keep to.
    int32_t unit()
    {
        const int32_t v = i32();
        // Out-of-range values fail the stream instead of being clamped; the writer has already
        // brought its own values within the bounds.
        if (v != BoundUnits(v))
            ok_ = false;
        return ok_ ? v : 0;
    }
    // A border width: a negative one would take height off its line, down to
    // lines of no height that page building could never fill.
    int32_t width()
    {
        const int32_t v = unit();
        if (v < 0)
            ok_ = false;
        return ok_ ? v : 0;
    }
    bool flag() { return u8() != 0; }
    TRect rect()
    {
        TRect r;
        r.Left = unit();
        r.Top = unit();
        r.Right = unit();
        r.Bottom = unit();
        return r;
    }
    // A string of at most kReportMaxTextBytes bytes.
    QString text()
    {
        const int32_t n = i32();
        // The length is checked against the limit and the bytes left before anything is copied. An
        // n of 0 is valid and gives an empty text.
        if (n < 0 || n > kReportMaxTextBytes || !need(n)) {
            ok_ = false;
            return {};
        }
        const QByteArray b(data_ + pos_, n);
        pos_ += n;
        return qz::fromCodePage936(b);
    }
    void fail() { ok_ = false; }

private:
    const char* data_;
    qsizetype end_;
    qsizetype pos_;
    bool ok_ = true;
};

TLogFont readFont(Reader& r)
{
    TLogFont f;
    f.lfHeight = r.unit(); // a character height in page units
    f.lfWidth = r.i32();
    f.lfEscapement = r.i32();
    f.lfOrientation = r.i32();
    f.lfWeight = r.i32();
    for (uint8_t* b : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision,
                       &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily})
        *b = r.u8();
    // The array is copied straight from the buffer, so its full size must be there first; on
    // failure the name stays as TLogFont made it.
    if (r.need(sizeof f.lfFaceName)) {
        std::memcpy(f.lfFaceName, r.here(), sizeof f.lfFaceName);
        r.skip(sizeof f.lfFaceName);
    }
    return f;
}

// The cell a stored (line, cell) pair names; none for a negative index.
// A pair that points past the lines or cells fails the reader.
TReportCell* cellAt(Reader& r, const std::vector<std::unique_ptr<TReportLine>>& lines, int32_t line, int32_t cell)
{
    // The writer stores -1, -1 for a cell without a master, so a negative index is not an error
    // here. In a list of merged cells it is one, and readLines refuses the null it gets back.
    if (line < 0 || cell < 0)
        return nullptr;
    if (size_t(line) >= lines.size() || cell >= lines[size_t(line)]->CellCount()) {
        r.fail();
        return nullptr;
    }
    return lines[size_t(line)]->Cell(cell);
}

// Blocks agree with themselves: a merged cell names its block's top cell,
// which lists it; blocks do not nest and list no cell twice. Linear in the
// cells, whatever the stream claims.
bool mergesAgree(const std::vector<std::unique_ptr<TReportLine>>& lines)
{
    QHash<const TReportCell*, qsizetype> naming; // top cell -> cells that name it
    for (const auto& line : lines)
        for (const auto& cell : line->FCells)
            if (const TReportCell* master = cell->FMergeMaster) {
                // Refuses a cell that names itself, a master that has a master of its own, and a
                // merged cell that lists cells itself. What is left is one level deep.
                if (master == cell.get() || master->FMergeMaster || !cell->FMergedCells.isEmpty())
                    return false;
                ++naming[master];
            }
    QSet<const TReportCell*> listed;
    for (const auto& line : lines)
        for (const auto& cell : line->FCells) {
            if (cell->FMergedCells.isEmpty())
                continue;
            // A listing cell must be named by as many cells as it lists; value() gives 0 for a
            // cell nobody names.
            if (naming.value(cell.get()) != cell->FMergedCells.size())
                return false;
            for (const TReportCell* m : std::as_const(cell->FMergedCells)) {
                // Equal counts are not enough: if B and C name A and A lists B twice, both counts
                // are 2. The set of cells already listed catches the second B.
                if (m->FMergeMaster != cell.get() || listed.contains(m))
                    return false;
                listed.insert(m);
            }
        }
    // Every named top cell lists what names it (a count without a list fails here).
    for (auto it = naming.cbegin(); it != naming.cend(); ++it)
        if (it.key()->FMergedCells.size() != it.value())
            return false;
    return true;
}

// The line records into lines made from the cell counts.
bool readLines(Reader& r, uint16_t mark, const std::vector<std::unique_ptr<TReportLine>>& lines)
{
    // All lines and cells exist already, made from the counts, so a merge reference to a cell
    // further on in the stream resolves at once. The sequence of reads below is the format and
    // must match WriteReportStream field for field.
    for (const auto& line : lines) {
        line->FIndex = r.i32();
        line->FContentHeight = r.unit();
        line->FDragHeight = r.unit();
        line->FTop = r.unit();
        line->FLineRect = r.rect();
        for (const auto& c : line->FCells) {
            c->FTextInset = r.unit();
            c->FIndex = r.i32();
            c->FLeft = r.unit();
            c->FWidth = r.unit();
            c->FCellRect = r.rect();
            c->FTextRect = r.rect();
            c->FMinHeight = r.unit();
            c->FRequiredHeight = r.unit();
            c->FMergedTextHeight = r.unit();
            c->FLeftLine = r.flag();
            c->FLeftLineWidth = r.width();
            c->FTopLine = r.flag();
            c->FTopLineWidth = r.width();
            c->FRightLine = r.flag();
            c->FRightLineWidth = r.width();
            c->FBottomLine = r.flag();
            c->FBottomLineWidth = r.width();
            c->FDiagonals = r.u32();
            c->FTextColor = r.u32();
            c->FBackColor = r.u32();
            c->FHorzAlign = r.i32();
            c->FVertAlign = r.i32();
            // Straight into the fields: the stored heights stand until the layout pass.
            c->FText = r.text();
            // AA55 records hold no display format; reading one there would take the bytes of the
            // font that follows.
            if (mark != kReportMarkAA55)
                c->FDispFormt = r.text();
            // The mark is tested first so that the flag byte is consumed only from streams that
            // have it.
            if (mark == kReportMarkAA57 && r.flag()) {
                // The stream stores no length for a picture: it comes from the image's own header,
                // and the reader must advance by exactly that much to reach the font.
                const qsizetype n = BmpImageLength(r.here(), r.remaining());
                // fromRawData wraps the stream's bytes without copying; they only need to last
                // until the picture is decoded. A false return here leaves r.ok() true, so the
                // caller has to look at this function's result too.
                if (n == 0 || !c->FPicture.loadFromData(QByteArray::fromRawData(r.here(), n), "BMP"))
                    return false;
                c->FHasPicture = true;
                r.skip(n);
            }
            c->FLogFont = readFont(r);
            const int32_t masterLine = r.i32();
            const int32_t masterCell = r.i32();
            c->FMergeMaster = cellAt(r, lines, masterLine, masterCell);
            const int32_t merged = r.i32();
            // Each merged entry is a pair of 32-bit values, 8 bytes. The product is taken in 64
            // bits, and the count is held against the bytes left before the loop appends anything.
            if (!r.ok() || merged < 0 || !r.need(qint64(merged) * 8))
                return false;
            for (int32_t i = 0; i < merged; ++i) {
                const int32_t l = r.i32();
                const int32_t m = r.i32();
                TReportCell* cell = cellAt(r, lines, l, m);
                if (!cell)
                    return false;
                c->FMergedCells.append(cell);
            }
            if (!r.ok())
                return false;
        }
    }
    return r.ok();
}

uint32_t le32(const char* p)
{
    // Through unsigned char, since a plain char may be signed and a byte of 0x80 or more would
    // then spread its sign over the higher bits.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

uint16_t le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}

} // namespace

namespace {

// Each page value of the grid with its counterpart in the stream's values.
template <typename Grid, typename Values, typename Fn> void pairValues(Grid& g, Values& v, Fn fn)
{
    fn(g.FPageWidth, v.PageWidth);
    fn(g.FPageHeight, v.PageHeight);
    fn(g.FLeftMarginPx, v.LeftMarginPx);
    fn(g.FTopMarginPx, v.TopMarginPx);
    fn(g.FRightMarginPx, v.RightMarginPx);
    fn(g.FBottomMarginPx, v.BottomMarginPx);
    fn(g.FLeftMarginMm, v.LeftMarginMm);
    fn(g.FTopMarginMm, v.TopMarginMm);
    fn(g.FRightMarginMm, v.RightMarginMm);
    fn(g.FBottomMarginMm, v.BottomMarginMm);
    fn(g.FReserved1, v.Reserved1);
    fn(g.FReserved2, v.Reserved2);
    fn(g.FReserved3, v.Reserved3);
    fn(g.FPaperSize, v.PaperSize);
    fn(g.FOrientation, v.Orientation);
    fn(g.FPaperLength, v.PaperLength);
    fn(g.FPaperWidth, v.PaperWidth);
    fn(g.FPageTailStart, v.PageTailStart);
}

} // namespace

TReportPageValues PageValuesOf(const TReportControl& g)
{
    TReportPageValues v;
    pairValues(g, v, [](const auto& grid, auto& values) { values = grid; });
    return v;
}

QByteArray WriteReportStream(const TReportPageValues& v, const std::vector<std::unique_ptr<TReportLine>>& owned,
                             const TReportWriteOptions& options)
{
    std::vector<TReportLine*> lines;
    lines.reserve(owned.size());
    for (const auto& line : owned)
        lines.push_back(line.get());
    return WriteReportStream(v, lines, options);
}

QByteArray WriteReportStream(const TReportPageValues& v, const std::vector<TReportLine*>& given,
                             const TReportWriteOptions& options)
{
    // A line without cells has nothing to show and no reader takes it; the
    // page tail start still names the same line.
    std::vector<TReportLine*> lines;
    int32_t tailStart = v.PageTailStart;
    for (size_t i = 0; i < given.size(); ++i) {
        // Example: lines with 2, 0 and 3 cells and a tail start of 2. The empty line at index 1 is
        // dropped, the tail start becomes 1, and that is the new position of the three-cell line.
        // The comparison uses the given tail start, because i counts the given lines.
        if (given[i]->CellCount() > 0)
            lines.push_back(given[i]);
        else if (int64_t(i) < v.PageTailStart)
            --tailStart;
    }
    // Merge references name positions among the lines written.
    QHash<const TReportCell*, std::pair<int32_t, int32_t>> where;
    // Positions are taken after the empty lines are dropped, so they match the indices a reader
    // gives the lines it makes.
    for (size_t i = 0; i < lines.size(); ++i)
        for (int j = 0; j < lines[i]->CellCount(); ++j)
            where.insert(lines[i]->Cell(j), {int32_t(i), int32_t(j)});

    Writer w;
    // The newest mark is written whatever mark the template was read with, so the format text and
    // the picture flag below are unconditional.
    w.u16(kReportMarkAA57);
    w.i32(100);
    for (int32_t x : {v.PageWidth, v.PageHeight, v.LeftMarginPx, v.TopMarginPx, v.RightMarginPx, v.BottomMarginPx,
                      v.LeftMarginMm, v.TopMarginMm, v.RightMarginMm, v.BottomMarginMm})
        w.unit(x);
    w.flag(v.Reserved1);
    w.i32(v.Reserved2);
    w.i32(v.Reserved3);
    // All the cell counts come before the first line record: the reader needs them to weigh the
    // stream and to make its cells before any merge reference is read.
    w.i32(int32_t(lines.size()));
    for (const auto& line : lines)
        w.i32(line->CellCount());
    for (const auto& line : lines) {
        w.i32(line->FIndex);
        w.unit(line->FContentHeight);
        w.unit(line->FDragHeight);
        w.unit(line->FTop);
        w.rect(line->FLineRect);
        for (const auto& c : line->FCells) {
            w.unit(c->FTextInset);
            w.i32(c->FIndex);
            w.unit(c->FLeft);
            w.unit(c->FWidth);
            w.rect(c->FCellRect);
            w.rect(c->FTextRect);
            w.unit(c->FMinHeight);
            w.unit(c->FRequiredHeight);
            w.unit(c->FMergedTextHeight);
            w.flag(c->FLeftLine);
            w.width(c->FLeftLineWidth);
            w.flag(c->FTopLine);
            w.width(c->FTopLineWidth);
            w.flag(c->FRightLine);
            w.width(c->FRightLineWidth);
            w.flag(c->FBottomLine);
            w.width(c->FBottomLineWidth);
            w.u32(c->FDiagonals);
            w.u32(c->FTextColor);
            w.u32(c->FBackColor);
            w.i32(c->FHorzAlign);
            w.i32(c->FVertAlign);
            // The CellText option replaces the text in the stream only; the cell keeps its own.
            w.text(options.CellText ? options.CellText(*c) : c->FText);
            // Without formats an empty text is still written, because an AA57 reader expects its
            // length here.
            w.text(options.WriteFormats ? c->FDispFormt : QString());
            // An empty bitmap has no image a reader could find its end of.
            const bool picture = c->FHasPicture && !c->FPicture.isNull();
            w.flag(picture);
            if (picture)
                w.bytes(WriteBmpImage(c->FPicture));
            writeFont(w, c->FLogFont);
            // A master that is not among the lines given is written as -1, -1, which the reader
            // takes as no master, so a set of lines that holds only part of a block still gives
            // valid references.
            const auto master = c->FMergeMaster ? where.value(c->FMergeMaster, {-1, -1}) : std::pair{-1, -1};
            w.i32(master.first);
            w.i32(master.second);
            QList<std::pair<int32_t, int32_t>> merged;
            // Merged cells outside the written lines are left out, and the count is taken after
            // that, so it matches the pairs that follow.
            for (const TReportCell* m : std::as_const(c->FMergedCells))
                if (where.contains(m))
                    merged.append(where.value(m));
            w.i32(int32_t(merged.size()));
            for (const auto& [l, i] : merged) {
                w.i32(l);
                w.i32(i);
            }
        }
    }
    for (int32_t x : {v.PaperSize, v.Orientation, v.PaperLength, v.PaperWidth, tailStart})
        w.i32(x);
    return w.out;
}

std::optional<TReportStreamContent> ReadReportStream(const QByteArray& bytes, qsizetype position)
{
    // A position equal to the size passes this test and fails at the mark, where no byte is left.
    if (position < 0 || position > bytes.size())
        return std::nullopt;
    Reader r(bytes, position);
    TReportStreamContent content;
    content.Mark = r.u16();
    const uint16_t mark = content.Mark;
    if (!r.ok() || (mark != kReportMarkAA55 && mark != kReportMarkAA56 && mark != kReportMarkAA57))
        return std::nullopt;

    TReportPageValues& v = content.Values;
    r.i32(); // the zoom: every stream is read at 100
    for (int32_t* x : {&v.PageWidth, &v.PageHeight, &v.LeftMarginPx, &v.TopMarginPx, &v.RightMarginPx,
                       &v.BottomMarginPx, &v.LeftMarginMm, &v.TopMarginMm, &v.RightMarginMm, &v.BottomMarginMm})
        *x = r.unit();
    v.Reserved1 = r.flag();
    v.Reserved2 = r.i32();
    v.Reserved3 = r.i32();
    const int32_t lineCount = r.i32();
    // Each line needs at least its 4-byte count, and the trailer must fit behind them. This bounds
    // lineCount by the stream's real size before the vector is allocated.
    if (!r.ok() || lineCount < 0 || !r.need(qint64(lineCount) * 4 + kTrailerBytes))
        return std::nullopt;

    // Every count is read and weighed against the bytes left before any line is made.
    std::vector<int32_t> counts(static_cast<size_t>(lineCount));
    for (int32_t& n : counts)
        n = r.i32();
    qint64 least = kTrailerBytes;
    for (int32_t n : counts) {
        if (n < 1)
            return std::nullopt;
        // For AA57, one line of two cells needs at least 20 + 32 + 2 * 181 = 414 bytes. The sum is
        // compared after each line, so it stops at the first excess and stays far from the 64-bit
        // limit.
        least += kLinePartBytes + qint64(n) * minCellBytes(mark);
        if (least > r.remaining())
            return std::nullopt;
    }
    auto& lines = content.Lines;
    lines.reserve(counts.size());
    for (int32_t n : counts) {
        auto line = std::make_unique<TReportLine>();
        // Empty cells give cellAt its targets; readLines fills them in place and does not change
        // their number.
        for (int32_t i = 0; i < n; ++i)
            line->AppendCell(std::make_unique<TReportCell>());
        lines.push_back(std::move(line));
    }

    const bool read = readLines(r, mark, lines);
    for (int32_t* x : {&v.PaperSize, &v.Orientation, &v.PaperLength, &v.PaperWidth, &v.PageTailStart})
        *x = r.i32();
    // The order matters: mergesAgree runs only on links that were read completely. Bytes behind
    // the trailer are not looked at, so a stream may be followed by other data.
    if (!read || !r.ok() || !mergesAgree(lines)) {
        // Cells of a refused stream may name each other in ways their
        // destructors do not expect: cut every link before they go.
        for (const auto& line : lines)
            for (const auto& c : line->FCells) {
                c->FMergeMaster = nullptr;
                c->FMergedCells.clear();
            }
        return std::nullopt;
    }
    return content;
}

// ---- cell pictures

QByteArray WriteBmpImage(const QImage& image)
{
    // 24 bits per pixel, rows bottom up, no compression, no colour table.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a stride
    // of 16. With 2 rows that is 32 pixel bytes and a file size of 86.
    const int stride = (w * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = uint32_t(stride) * uint32_t(h);
    Writer out;
    out.u8('B');
    out.u8('M');
    // The size field must be the exact length of the image, since BmpImageLength returns it and
    // readLines skips by it.
    out.u32(14 + 40 + pixelBytes);
    out.u32(0);
    out.u32(14 + 40);
    out.u32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(pixelBytes);
    out.i32(0);
    out.i32(0);
    out.u32(0);
    out.u32(0);
    // One buffer serves all rows. Only its first 3 * w bytes are rewritten, so the padding stays
    // zero.
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.bytes(row);
    }
    return out.out;
}

// Returns the image's length, or 0 when the header is one this reader does not take. The sizes are
// worked out in 64 bits from the header alone, before the decoder gets the bytes, so that it is
// not asked for an image larger than the limits below or than the data present.
qsizetype BmpImageLength(const char* p, qsizetype available)
{
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    constexpr qint64 kMaxPixels = qint64(1) << 26;
    // 14 bytes of file header and 12 of the smallest info header; the three size fields read next
    // lie within them.
    if (available < 14 + 12 || p[0] != 'B' || p[1] != 'M')
        return 0;
    const qint64 fileSize = le32(p + 2);
    const qint64 offBits = le32(p + 10);
    const qint64 infoSize = le32(p + 14);
    if (fileSize > available || fileSize > kMaxBytes)
        return 0;
    const bool core = infoSize == 12;
    if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return 0;
    // With this, the whole info header is inside the available bytes. The longer forms have at
    // least 40 bytes, enough for the colour count at offset 32.
    if (14 + infoSize > fileSize)
        return 0;
    const char* info = p + 14;
    qint64 width, height;
    uint16_t planes, bits;
    uint32_t compression = 0, colours = 0;
    if (core) {
        width = le16(info + 4);
        height = le16(info + 6);
        planes = le16(info + 8);
        bits = le16(info + 10);
    } else {
        width = int32_t(le32(info + 4));
        height = int32_t(le32(info + 8));
        planes = le16(info + 12);
        bits = le16(info + 14);
        compression = le32(info + 16);
        colours = le32(info + 32);
    }
    // A negative height means rows stored top down. It was widened to 64 bits, so even the lowest
    // 32-bit value can be negated.
    const qint64 rows = height < 0 ? -height : height;
    if (planes != 1 || width < 1 || rows < 1 || width > 32768 || rows > 32768 || width * rows > kMaxPixels)
        return 0;
    const bool rle = compression == 1 || compression == 2;
    switch (compression) {
    case 0:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return 0;
        break;
    case 1:
    case 2:
        // Run-length data goes with one depth each, 8 bits for 1 and 4 bits for 2, and has no
        // top-down form.
        if (bits != (compression == 1 ? 8 : 4) || height < 0)
            return 0;
        break;
    case 3:
        if (bits != 16 && bits != 32)
            return 0;
        break;
    default:
        return 0;
    }
    qint64 table = 0;
    if (bits <= 8) {
        const qint64 most = qint64(1) << bits;
        // A colour count of 0 stands for the full table: at 8 bits, 256 entries of 4 bytes, so
        // with a 40-byte header the pixels start at 1078 or later.
        const qint64 n = colours == 0 ? most : colours;
        if (n > most)
            return 0;
        table = n * (core ? 3 : 4);
    }
    // With the 40-byte header the three colour masks follow it as 12 extra bytes; the longer
    // headers hold them inside.
    const qint64 masks = compression == 3 && infoSize == 40 ? 12 : 0;
    if (offBits < 14 + infoSize + masks + table || offBits > fileSize)
        return 0;
    // The same 4-byte rounding as in WriteBmpImage, counted in bits: width 5 at 24 bits gives 151
    // / 32 = 4, times 4 = 16.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    // The length of run-length data does not follow from the dimensions, so only a start before
    // the end is asked for; plain rows must fit completely.
    if (rle ? offBits >= fileSize : stride * rows > fileSize - offBits)
        return 0;
    return qsizetype(fileSize);
}

// ---- the grid's stream

QByteArray TReportControl::SaveToBytes()
{
    // Saving also leaves the grid itself at zoom 100, the value the stream states.
    FZoom = 100;
    return WriteReportStream(PageValuesOf(*this), FLines);
}

void TReportControl::SaveToStream(QIODevice& stream, qint64 position)
{
    const QByteArray bytes = SaveToBytes();
    // A short write counts as a failure too. The position is absolute in the device.
    if (!stream.seek(position) || stream.write(bytes) != bytes.size())
        throw qz::Error(QStringLiteral("报表写入错误：") + stream.errorString());
}

bool TReportControl::LoadFromBytes(const QByteArray& bytes, qsizetype position)
{
    // The stream is read and checked completely before the grid is touched, so a refused one
    // leaves the current template as it was.
    std::optional<TReportStreamContent> content = ReadReportStream(bytes, position);
    if (!content) {
        qz::ui::message({QString(), kReportBadFormat, qz::ui::Icon::None});
        return false;
    }
    ClearSelection();
    // These point at cells of the lines about to be destroyed, so they are cleared first.
    FEditCell = nullptr;
    FLastSelectedCell = nullptr;
    DestroyLastFirst(FLines);

    pairValues(*this, content->Values, [](auto& grid, const auto& values) { grid = values; });
    FZoom = 100;
    SetPageSize(FPageWidth, FPageHeight); // and the window takes the page's size
    for (auto& line : content->Lines) {
        // Lines from the reader belong to no grid yet; the link is set before UpdateLayout works
        // on them.
        line->FControl = this;
        FLines.push_back(std::move(line));
    }
    UpdateLayout();
    invalidateAll();
    return true;
}

bool TReportControl::LoadFromStream(QIODevice& stream, qint64 position)
{
    if (!stream.seek(position))
        throw qz::Error(QStringLiteral("报表读取错误：") + stream.errorString());
    // Reads from the position to the end of the device. A failed seek raises, while a bad format
    // gives a message and false, so callers have two outcomes to handle.
    return LoadFromBytes(stream.readAll());
}

void TReportControl::SaveToFile(const QString& fileName)
{
    // Written aside and renamed over the old file: a failed write keeps it.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw qz::Error(QStringLiteral("不能建立报表文件：") + fileName);
    // If this raises, commit() is not reached, and QSaveFile drops what was written when it goes
    // out of scope.
    SaveToStream(file, 0);
    if (!file.commit())
        throw qz::Error(QStringLiteral("不能建立报表文件：") + fileName);
}

bool TReportControl::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw qz::Error(QStringLiteral("不能打开报表文件：") + fileName);
    const QByteArray bytes = file.readAll();
    // Closed before parsing, so the file is not held open while a message about a bad format is
    // shown.
    file.close();
    return LoadFromBytes(bytes);
}
