// The template stream: golden byte images, byte-exact round trips, the older
// versions, and damaged streams refused with the grid unchanged.
#include "ReportGridFixture.h"

#include "QZText.h"
#include "TReportStream.h"

#include <QBuffer>
#include <QtEndian>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <random>

using namespace reportgrid;

namespace {

// Little-endian bytes as the format lays them out, built by hand.
struct Bytes {
    QByteArray b;
    Bytes& u8(int v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& rect(int l, int t, int r, int bo) { return i32(l).i32(t).i32(r).i32(bo); }
    Bytes& raw(const QByteArray& more)
    {
        b.append(more);
        return *this;
    }
};

// The header of a grid on a page of the given width at 96 dpi: default margins.
Bytes header(int pageWidth, int lines)
{
    Bytes h;
    h.u8(0x57).u8(0xAA).i32(100).i32(pageWidth).i32(1037);
    h.i32(77).i32(77).i32(38).i32(58); // margins in page units: left, top, right, bottom
    h.i32(20).i32(20).i32(10).i32(15); // and in millimetres
    h.u8(1).i32(2000).i32(1).i32(lines);
    return h;
}

Bytes& trailer(Bytes& b) { return b.i32(0).i32(0).i32(0).i32(0).i32(0); }

// The default font at 96 dpi: -16, charset 1, "宋体" in GB2312.
QByteArray defaultFont()
{
    Bytes f;
    f.i32(-16).i32(0).i32(0).i32(0).i32(0);
    f.u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0);
    QByteArray face("\xcb\xce\xcc\xe5");
    face.resize(32, '\0');
    return f.raw(face).b;
}

// A cell with the defaults of a new one, 50 wide at (77, top) in a line 20 high,
// its text measured 16 high: the record of 181 bytes.
Bytes& defaultCell(Bytes& b, int index, int top, int height = 20, int master = -1, int masterCell = -1,
                   std::vector<std::pair<int, int>> merged = {})
{
    const int left = 77 + 50 * index;
    b.i32(5).i32(index).i32(left).i32(50);
    b.rect(left, top, left + 50, top + height);
    // A block's top cell lets its text reach one unit further right.
    const int shift = (height - 20 + 1) / 2;
    b.rect(left + 6, top + 2 + shift, left + 44 + (merged.empty() ? 0 : 1), top + 18 + shift);
    b.i32(0).i32(20).i32(merged.empty() ? 0 : 20);
    for (int i = 0; i < 4; ++i)
        b.u8(1).i32(1);
    b.i32(0).i32(0).i32(0xFFFFFF).i32(0).i32(1);
    b.i32(0).i32(0).u8(0); // text, format, no picture
    b.raw(defaultFont());
    b.i32(master).i32(masterCell).i32(int(merged.size()));
    for (auto [l, c] : merged)
        b.i32(l).i32(c);
    return b;
}

Bytes& linePart(Bytes& b, int index, int top, int cells, int height = 20)
{
    return b.i32(index).i32(height).i32(0).i32(top).rect(77, top, 77 + 50 * cells, top + height);
}

// An older version of a stream of ours: display formats and picture flags
// dropped as the mark says (no cell of it may hold a picture).
QByteArray downgrade(const QByteArray& s, uint16_t mark)
{
    auto at = [&](qsizetype p) { return qFromLittleEndian<int32_t>(s.constData() + p); };
    QByteArray out;
    out.append(char(mark & 0xFF)).append(char(mark >> 8));
    out.append(s.mid(2, 57));
    const int lines = at(55);
    qsizetype p = 59;
    std::vector<int> counts;
    for (int i = 0; i < lines; ++i, p += 4)
        counts.push_back(at(p));
    out.append(s.mid(59, 4 * lines));
    for (int n : counts) {
        out.append(s.mid(p, 32));
        p += 32;
        for (int c = 0; c < n; ++c) {
            const qsizetype text = 4 + at(p + 100);
            out.append(s.mid(p, 100 + text));
            p += 100 + text;
            const qsizetype format = 4 + at(p);
            if (mark == kReportMarkAA56)
                out.append(s.mid(p, format));
            p += format + 1; // the picture flag, 0
            const int merged = at(p + 68);
            out.append(s.mid(p, 72 + 8 * merged));
            p += 72 + 8 * merged;
        }
    }
    out.append(s.mid(p, 20));
    return out;
}

class ReportStreamTest : public GridTest {
protected:
    StubMeasurer stub;
    MeasurerScope stubScope{stub};

    // Lines of 50-wide cells, text 16 high: the geometry the golden images assume.
    std::unique_ptr<TReportControl> cells(int columns, int rows) { return table(columns, rows); }

    // A grid of everything the format carries.
    std::unique_ptr<TReportControl> richGrid()
    {
        auto g = table(3, 4);
        g->SetMargins(25, 15, 12, 18);
        // A block over three lines in the first column, and one over two lines
        // of a pair of columns.
        g->SelectCell(cellAt(*g, 0, 0));
        g->SelectCell(cellAt(*g, 1, 0));
        g->SelectCell(cellAt(*g, 2, 0));
        g->CombineCells();
        g->ClearSelection();
        g->SelectCell(cellAt(*g, 2, 1));
        g->SelectCell(cellAt(*g, 2, 2));
        g->SelectCell(cellAt(*g, 3, 1));
        g->SelectCell(cellAt(*g, 3, 2));
        g->CombineCells();
        g->ClearSelection();

        TReportCell* title = cellAt(*g, 0, 0);
        g->SelectCell(title);
        g->SetCellText(QStringLiteral("销售订单\r\n第二行"));
        TLogFont bold = title->FLogFont;
        bold.lfWeight = 700;
        bold.lfItalic = 1;
        bold.SetFaceName(QStringLiteral("黑体"));
        g->SetCellFont(bold);
        g->SetCellAlignment(1, 2);
        g->SetCellColors(qz::clRed, 0x00C0FFEE);
        g->ClearSelection();

        TReportCell* amount = cellAt(*g, 1, 1);
        g->SelectCell(amount);
        g->SetCellText(QStringLiteral("[金额]"));
        g->SetCellDispFormt(QStringLiteral("0,.00"));
        g->SetCellBorders(false, true, true, false, 1, 2, 3, 1);
        g->SetCellDiagonals(kDiagonalToLowerRight | kDiagonalToLeftMiddle);
        g->ClearSelection();

        TReportCell* logo = cellAt(*g, 0, 2);
        QImage picture(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                picture.setPixel(x, y, qRgb(40 * x, 60 * y, 200));
        logo->FPicture = picture;
        logo->FHasPicture = true;
        cellAt(*g, 1, 2)->FText = QStringLiteral("<PageNum/>");

        g->Line(3)->SetDragHeight(40);
        g->FPaperSize = 256;
        g->FOrientation = 2;
        g->FPaperLength = 2970;
        g->FPaperWidth = 2100;
        g->FPageTailStart = 3;
        g->FReserved1 = false;
        g->FReserved2 = 1999;
        g->FReserved3 = 7;
        g->UpdateLayout();
        return g;
    }

    // Loads a stream that must be refused: "格式不正确", nothing of the grid changed.
    void expectRefused(TReportControl& g, const QByteArray& stream, const char* what)
    {
        SCOPED_TRACE(what);
        const QByteArray before = g.SaveToBytes();
        const int lines = g.LineCount();
        seam.clear();
        EXPECT_FALSE(g.LoadFromBytes(stream));
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, QStringLiteral("格式不正确"));
        EXPECT_EQ(g.LineCount(), lines);
        EXPECT_EQ(g.SaveToBytes(), before);
    }
};

} // namespace

TEST_F(ReportStreamTest, GoldenImagesOfSmallGrids)
{
    {
        SCOPED_TRACE("empty grid: header and trailer, 79 bytes");
        auto g = grid(165);
        Bytes expected = header(165, 0);
        trailer(expected);
        const QByteArray got = g->SaveToBytes();
        EXPECT_EQ(got.size(), 79);
        EXPECT_EQ(got.toHex(' ').toStdString(), expected.b.toHex(' ').toStdString());
    }
    {
        SCOPED_TRACE("one default cell: 296 bytes");
        auto g = cells(1, 1);
        Bytes expected = header(165, 1);
        expected.i32(1);
        linePart(expected, 0, 77, 1);
        defaultCell(expected, 0, 77);
        trailer(expected);
        const QByteArray got = g->SaveToBytes();
        EXPECT_EQ(got.size(), 296);
        EXPECT_EQ(got.toHex(' ').toStdString(), expected.b.toHex(' ').toStdString());
    }
    {
        SCOPED_TRACE("2 x 2 grid: 875 bytes");
        auto g = cells(2, 2);
        Bytes expected = header(215, 2);
        expected.i32(2).i32(2);
        for (int line = 0; line < 2; ++line) {
            linePart(expected, line, 77 + 20 * line, 2);
            for (int c = 0; c < 2; ++c)
                defaultCell(expected, c, 77 + 20 * line);
        }
        trailer(expected);
        const QByteArray got = g->SaveToBytes();
        EXPECT_EQ(got.size(), 875);
        EXPECT_EQ(got.toHex(' ').toStdString(), expected.b.toHex(' ').toStdString());
    }
    {
        SCOPED_TRACE("a pair merged over two lines: 521 bytes");
        auto g = cells(1, 2);
        g->SelectCell(cellAt(*g, 0, 0));
        g->SelectCell(cellAt(*g, 1, 0));
        g->CombineCells();
        Bytes expected = header(165, 2);
        expected.i32(1).i32(1);
        linePart(expected, 0, 77, 1);
        defaultCell(expected, 0, 77, 40, -1, -1, {{1, 0}});
        linePart(expected, 1, 97, 1);
        defaultCell(expected, 0, 97, 20, 0, 0);
        trailer(expected);
        const QByteArray got = g->SaveToBytes();
        EXPECT_EQ(got.size(), 521);
        EXPECT_EQ(got.toHex(' ').toStdString(), expected.b.toHex(' ').toStdString());
    }
}

TEST_F(ReportStreamTest, SaveLoadSaveIsByteIdentical)
{
    auto g = richGrid();
    g->SetZoom(75);
    const QByteArray first = g->SaveToBytes();
    EXPECT_EQ(g->FZoom, 100);

    auto h = table(2, 2);
    h->SetZoom(150);
    h->SelectCell(cellAt(*h, 0, 0));
    h->FEditCell = cellAt(*h, 1, 1);
    ASSERT_TRUE(h->LoadFromBytes(first));
    EXPECT_EQ(h->FEditCell, nullptr);
    EXPECT_EQ(h->FLastSelectedCell, nullptr);
    EXPECT_EQ(h->FZoom, 100);
    EXPECT_EQ(view.width, g->FPageWidth); // the window takes the page size at zoom 100
    EXPECT_TRUE(h->FSelection.isEmpty());
    EXPECT_EQ(h->SaveToBytes().toHex(' '), first.toHex(' '));
    expectLayout(*h);

    // What the designer put in comes back.
    const TReportCell* title = cellAt(*h, 0, 0);
    EXPECT_EQ(title->FText, QStringLiteral("销售订单\r\n第二行"));
    EXPECT_EQ(title->FLogFont.FaceName(), QStringLiteral("黑体"));
    EXPECT_EQ(title->FLogFont.lfWeight, 700);
    EXPECT_EQ(title->FHorzAlign, 1);
    EXPECT_EQ(title->FVertAlign, 2);
    EXPECT_EQ(title->FTextColor, qz::clRed);
    EXPECT_EQ(title->FBackColor, 0x00C0FFEEu);
    ASSERT_EQ(title->MergedCount(), 2);
    EXPECT_EQ(title->FMergedCells[0], cellAt(*h, 1, 0));
    EXPECT_EQ(title->FMergedCells[1], cellAt(*h, 2, 0));
    EXPECT_EQ(cellAt(*h, 3, 1)->FMergeMaster, cellAt(*h, 2, 1));
    const TReportCell* amount = cellAt(*h, 1, 1);
    EXPECT_EQ(amount->FDispFormt, QStringLiteral("0,.00"));
    EXPECT_FALSE(amount->FLeftLine);
    EXPECT_EQ(amount->FRightLineWidth, 3);
    EXPECT_EQ(amount->FDiagonals, kDiagonalToLowerRight | kDiagonalToLeftMiddle);
    const TReportCell* logo = cellAt(*h, 0, 2);
    ASSERT_TRUE(logo->FHasPicture);
    EXPECT_EQ(logo->FPicture.size(), QSize(5, 3));
    EXPECT_EQ(logo->FPicture.pixel(4, 2), qRgb(160, 120, 200));
    EXPECT_EQ(h->Line(3)->FDragHeight, 40);
    EXPECT_EQ(h->FLeftMarginMm, 25);
    EXPECT_EQ(h->FPaperSize, 256);
    EXPECT_EQ(h->FPaperLength, 2970);
    EXPECT_EQ(h->FPageTailStart, 3);
    EXPECT_FALSE(h->FReserved1);
    EXPECT_EQ(h->FReserved3, 7);

    // Files and devices carry the same bytes, from the position given.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("BX260101120000"));
    h->SaveToFile(file);
    auto k = grid();
    ASSERT_TRUE(k->LoadFromFile(file));
    EXPECT_EQ(k->SaveToBytes(), first);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer.write("xyz");
    k->SaveToStream(buffer, 3);
    EXPECT_EQ(buffer.data().mid(3), first);
    auto m = grid();
    ASSERT_TRUE(m->LoadFromStream(buffer, 3));
    EXPECT_EQ(m->SaveToBytes(), first);
    EXPECT_THROW(m->LoadFromFile(dir.filePath(QStringLiteral("missing"))), qz::Error);
    EXPECT_THROW(m->SaveToFile(dir.filePath(QStringLiteral("no/such/folder"))), qz::Error);
}

TEST_F(ReportStreamTest, EdgesOfTheCellRecord)
{
    auto g = cells(2, 2);
    // A text of 3000 bytes is kept whole; a longer one is cut on a character
    // boundary, since no reader takes more.
    cellAt(*g, 0, 0)->FText = QString(1500, QChar(0x6C49));
    cellAt(*g, 0, 1)->FText = QStringLiteral("a") + QString(1500, QChar(0x6C49));
    // A picture flag over an empty bitmap is written off: no image follows.
    cellAt(*g, 1, 0)->FHasPicture = true;
    const QByteArray bytes = g->SaveToBytes();
    auto h = grid();
    ASSERT_TRUE(h->LoadFromBytes(bytes));
    EXPECT_EQ(cellAt(*h, 0, 0)->FText, QString(1500, QChar(0x6C49)));
    EXPECT_EQ(cellAt(*h, 0, 1)->FText, QStringLiteral("a") + QString(1499, QChar(0x6C49)));
    EXPECT_FALSE(cellAt(*h, 1, 0)->FHasPicture);

    // A master in a later line than its merged cell is resolved.
    auto pair = cells(1, 2);
    cellAt(*pair, 1, 0)->AbsorbCell(cellAt(*pair, 0, 0));
    const std::optional<TReportStreamContent> read = ReadReportStream(pair->SaveToBytes());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Lines[0]->Cell(0)->FMergeMaster, read->Lines[1]->Cell(0));
    EXPECT_EQ(read->Lines[1]->Cell(0)->FMergedCells, QList<TReportCell*>{read->Lines[0]->Cell(0)});
}

TEST_F(ReportStreamTest, OlderVersionsReadWithTheAbsentFieldsDefaulted)
{
    auto g = cells(2, 2);
    cellAt(*g, 0, 0)->FText = QStringLiteral("金额");
    cellAt(*g, 0, 1)->FDispFormt = QStringLiteral("0.00");
    g->SelectCell(cellAt(*g, 0, 1));
    g->SelectCell(cellAt(*g, 1, 1));
    g->CombineCells();
    const QByteArray current = g->SaveToBytes();
    for (uint16_t mark : {kReportMarkAA55, kReportMarkAA56}) {
        SCOPED_TRACE(mark);
        const QByteArray old = downgrade(current, mark);
        // Four cells: one flag byte each; in 0xAA55 also the format strings (one of 4 bytes).
        EXPECT_EQ(old.size(), current.size() - 4 - (mark == kReportMarkAA55 ? 4 * 4 + 4 : 0));
        EXPECT_EQ(uint8_t(old[0]), mark & 0xFF);
        auto h = grid();
        ASSERT_TRUE(h->LoadFromBytes(old));
        EXPECT_EQ(cellAt(*h, 0, 0)->FText, QStringLiteral("金额"));
        EXPECT_EQ(cellAt(*h, 0, 1)->FDispFormt, mark == kReportMarkAA55 ? QString() : QStringLiteral("0.00"));
        EXPECT_EQ(cellAt(*h, 1, 1)->FMergeMaster, cellAt(*h, 0, 1));
        // Written back in the newest version: what the old one could hold, unchanged.
        if (mark == kReportMarkAA56) {
            EXPECT_EQ(h->SaveToBytes(), current);
        }
    }
}

namespace {

QByteArray withInt(QByteArray s, qsizetype at, int32_t v)
{
    qToLittleEndian<int32_t>(v, s.data() + at);
    return s;
}

} // namespace

TEST_F(ReportStreamTest, DamagedStreamsAreRefusedWithTheGridUnchanged)
{
    // The merged pair: line 0's cell at 99 (text length at 199, master at 268,
    // merged count at 276, its pair at 280), line 1's cell at 320 (master at 489).
    auto pair = cells(1, 2);
    pair->SelectCell(cellAt(*pair, 0, 0));
    pair->SelectCell(cellAt(*pair, 1, 0));
    pair->CombineCells();
    const QByteArray s = pair->SaveToBytes();
    ASSERT_EQ(s.size(), 521);
    ASSERT_EQ(qFromLittleEndian<int32_t>(s.constData() + 276), 1);

    // One cell with a 4 x 4 picture: the flag at 203, the BMP image from 204.
    auto one = cells(1, 1);
    cellAt(*one, 0, 0)->FPicture = QImage(4, 4, QImage::Format_RGB32);
    cellAt(*one, 0, 0)->FPicture.fill(Qt::blue);
    cellAt(*one, 0, 0)->FHasPicture = true;
    const QByteArray p = one->SaveToBytes();
    ASSERT_EQ(p.mid(204, 2), QByteArray("BM"));
    const int bmpSize = qFromLittleEndian<int32_t>(p.constData() + 206);
    ASSERT_EQ(bmpSize, 14 + 40 + 4 * 12);

    QByteArray unlisted = s; // the pair taken out of the master's list
    unlisted.remove(280, 8);
    unlisted = withInt(unlisted, 276, 0);
    QByteArray badMark = s;
    badMark[1] = char(0xAB);
    QByteArray flagWithoutPicture = s;
    flagWithoutPicture[207] = 1;
    QByteArray notBm = p;
    notBm[205] = 'X';

    const struct {
        const char* what;
        QByteArray stream;
    } corpus[] = {
        {"mark 0x57 0xAB", badMark},
        {"no bytes", QByteArray()},
        {"negative line count", withInt(s, 55, -1)},
        {"line count past the end", withInt(s, 55, 3)},
        {"absurd line count", withInt(s, 55, 0x7FFFFFFF)},
        {"line without cells", withInt(s, 59, 0)},
        {"negative cell count", withInt(s, 59, -5)},
        {"absurd cell count", withInt(s, 59, 1000000)},
        {"absurd page width", withInt(s, 6, 0x70000000)},
        {"absurd line height", withInt(s, 71, 0x70000024)},
        {"absurd cell left", withInt(s, 107, -0x70000000)},
        {"absurd cell width", withInt(s, 111, 0x70000000)},
        {"negative text length", withInt(s, 199, -1)},
        {"text over 3000 bytes", withInt(s, 199, 3001)},
        {"text past the end", withInt(s, 199, 1000)},
        {"master line that is not there", withInt(s, 489, 5)},
        {"master cell that is not there", withInt(s, 493, 3)},
        {"cell that is its own master", withInt(withInt(s, 268, 0), 272, 0)},
        {"negative merged count", withInt(s, 276, -1)},
        {"absurd merged count", withInt(s, 276, 100000)},
        {"merged count over the pairs", withInt(s, 276, 2)},
        {"merged cell that is not there", withInt(s, 284, 1)},
        {"merged line that is not there", withInt(s, 280, 2)},
        {"merged cell that its master does not list", unlisted},
        {"picture flag without a picture", flagWithoutPicture},
        {"picture that is no BMP", notBm},
        {"BMP size past the end", withInt(p, 206, bmpSize + 1000)},
        {"BMP size short of its pixels", withInt(p, 206, 54)},
        {"BMP offset past its size", withInt(p, 214, bmpSize + 1)},
        {"BMP absurd width", withInt(p, 222, 1 << 20)},
        {"BMP bit count 7", withInt(p, 230, 0x00070001)},
    };
    auto g = richGrid();
    for (const auto& c : corpus)
        expectRefused(*g, c.stream, c.what);
    for (qsizetype n = 0; n < s.size(); n += (n < 80 ? 1 : 7))
        EXPECT_FALSE(ReadReportStream(s.left(n))) << "cut at " << n;
    for (qsizetype n = 200; n < p.size(); ++n)
        EXPECT_FALSE(ReadReportStream(p.left(n))) << "picture stream cut at " << n;
    EXPECT_TRUE(ReadReportStream(s + "more")) << "bytes after the trailer are not read";
}

TEST_F(ReportStreamTest, RandomDamageNeverBreaksTheReader)
{
    // A short fuzz run over the stream of every kind of content: whatever the
    // reader accepts loads into a grid, lays out and is written again.
    const QByteArray seed = richGrid()->SaveToBytes();
    std::mt19937 random(20261226);
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray s = seed;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(random() % uint32_t(s.size()));
            switch (random() % 4) {
            case 0: s[at] = char(random()); break;
            case 1: s[at] = char(s[at] ^ (1 << (random() % 8))); break;
            case 2: s.truncate(at); break;
            default: qToLittleEndian<int32_t>(int32_t(random() % 7) - 2, s.data() + std::min(at, s.size() - 4)); break;
            }
            if (s.size() < 8)
                break;
        }
        std::optional<TReportStreamContent> read = ReadReportStream(s);
        if (!read)
            continue;
        ++accepted;
        TReportControl g;
        seam.clear();
        ASSERT_TRUE(g.LoadFromBytes(s));
        const QByteArray again = g.SaveToBytes();
        ASSERT_TRUE(ReadReportStream(again)) << "round " << round;
    }
    EXPECT_GT(accepted, 0); // some damage lies in values the format cannot check
}

TEST_F(ReportStreamTest, PagesOfLinesWithoutAGridUseTheSameLayout)
{
    // The run time writes the lines of a built page: its own texts, no formats.
    auto g = richGrid();
    TReportPageValues values = PageValuesOf(*g);
    values.PageTailStart = 2;
    std::vector<std::unique_ptr<TReportLine>> page;
    for (auto& line : g->FLines)
        page.push_back(std::move(line));
    g->FLines.clear();
    g->FSelection.clear();
    for (auto& line : page)
        line->FControl = nullptr;
    TReportWriteOptions options;
    options.WriteFormats = false;
    options.CellText = [](const TReportCell& c) {
        return c.FText == QLatin1String("<PageNum/>") ? QStringLiteral("第 1/1 页") : c.FText;
    };
    const QByteArray stream = WriteReportStream(values, page, options);
    std::optional<TReportStreamContent> read = ReadReportStream(stream);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Values.PageTailStart, 2);
    EXPECT_EQ(read->Values.PageWidth, values.PageWidth);
    ASSERT_EQ(read->Lines.size(), page.size());
    EXPECT_EQ(read->Lines[1]->Cell(2)->FText, QStringLiteral("第 1/1 页"));
    EXPECT_TRUE(read->Lines[1]->Cell(1)->FDispFormt.isEmpty());
    EXPECT_EQ(read->Lines[0]->Cell(0)->FMergedCells.size(), 2);
    EXPECT_EQ(read->Lines[0]->FControl, nullptr);
    EXPECT_TRUE(read->Lines[0]->Cell(2)->FHasPicture);
    // With their own texts and formats: "0,.00" (5 bytes) back, "<PageNum/>" one byte longer than "第 1/1 页".
    EXPECT_EQ(WriteReportStream(values, page).size(), stream.size() + 5 + 1);
}
