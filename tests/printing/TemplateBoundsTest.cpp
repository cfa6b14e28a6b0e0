// Hostile templates: values that would take a line's height away or carry the
// layout past what the format holds are refused when read; whatever is read
// lays out, is written and reads again; the writer writes only what readers
// take; stored text bytes survive a load and a save; page building ends.
#include "ReportGridFixture.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZText.h"
#include "TReportRunTime.h"
#include "TReportStream.h"

#include <QtEndian>

#include <climits>

using namespace reportgrid;

namespace {

QByteArray withInt(QByteArray s, qsizetype at, int32_t v)
{
    qToLittleEndian<int32_t>(v, s.data() + at);
    return s;
}

// Offsets in the stream of a grid of one line of one cell with empty texts.
constexpr qsizetype kLine = 63;           // the line part
constexpr qsizetype kCell = kLine + 32;   // the cell record
constexpr qsizetype kText = kCell + 100;  // the text's length, then its bytes
constexpr qsizetype kFont = kText + 4 + 4 + 1; // after text, format and picture flag

class TemplateBounds : public GridTest {
protected:
    // The stream of one line of one cell.
    QByteArray oneCell()
    {
        auto g = table(1, 1);
        const QByteArray s = g->SaveToBytes();
        EXPECT_EQ(s.size(), 79 + 4 + 32 + 181);
        return s;
    }
    // The same with the text's bytes in place of the empty text.
    QByteArray withText(const QByteArray& text)
    {
        const QByteArray s = oneCell();
        QByteArray length(4, '\0');
        qToLittleEndian<int32_t>(int32_t(text.size()), length.data());
        return s.left(kText) + length + text + s.mid(kText + 4);
    }
    void expectRefused(TReportControl& g, const QByteArray& stream, const char* what)
    {
        SCOPED_TRACE(what);
        const QByteArray before = g.SaveToBytes();
        seam.clear();
        EXPECT_FALSE(ReadReportStream(stream));
        EXPECT_FALSE(g.LoadFromBytes(stream));
        EXPECT_EQ(seam.texts(), QStringList{kReportBadFormat});
        EXPECT_EQ(g.SaveToBytes(), before);
    }
    // Loads, lays out, writes and reads again: every value written within the bounds.
    void expectRoundTrip(const QByteArray& stream, const char* what)
    {
        SCOPED_TRACE(what);
        TReportControl g;
        ASSERT_TRUE(ReadReportStream(stream));
        ASSERT_TRUE(g.LoadFromBytes(stream));
        int top = INT_MIN;
        for (int i = 0; i < g.LineCount(); ++i) {
            const TReportLine* line = g.Line(i);
            EXPECT_GE(line->FTop, top); // lines stack downwards, however tall
            top = line->FTop;
            for (int32_t v : {line->FTop, line->FLineRect.Bottom, line->FLineRect.Right, line->FContentHeight})
                EXPECT_LE(std::abs(v), kReportMaxUnits);
        }
        EXPECT_TRUE(ReadReportStream(g.SaveToBytes()));
    }
};

} // namespace

TEST_F(TemplateBounds, ValuesThatTakeALinesHeightAwayAreRefused)
{
    const QByteArray s = oneCell();
    const struct {
        const char* what;
        QByteArray stream;
    } corpus[] = {
        {"negative left border", withInt(s, kCell + 61, -1)},
        {"negative top border", withInt(s, kCell + 66, -40)},
        {"negative right border", withInt(s, kCell + 71, -1)},
        {"negative bottom border", withInt(s, kCell + 76, -kReportMaxUnits)},
        {"font height of the lowest integer", withInt(s, kFont, INT_MIN)},
        {"font height past the bounds", withInt(s, kFont, kReportMaxUnits + 1)},
        {"line height past the bounds", withInt(s, kLine + 4, kReportMaxUnits + 1)},
    };
    auto g = table(2, 2);
    for (const auto& c : corpus)
        expectRefused(*g, c.stream, c.what);
    // The bounds themselves are values like any other.
    expectRoundTrip(withInt(withInt(s, kCell + 76, 0), kCell + 66, kReportMaxUnits), "borders of 0 and of the bound");
    expectRoundTrip(withInt(s, kFont, -kReportMaxUnits), "a font as high as the bound");
}

TEST_F(TemplateBounds, LayoutsThatOutgrowTheBoundsStillWriteAStreamThatReads)
{
    // Three lines dragged as high as the format allows: their tops add up past it.
    auto tall = table(1, 3);
    for (int i = 0; i < 3; ++i)
        tall->Line(i)->SetDragHeight(kReportMaxUnits);
    tall->UpdateLayout();
    expectRoundTrip(tall->SaveToBytes(), "tall lines");

    // Text of many lines in a large font: the measured height passes the bound.
    auto big = table(1, 1);
    TReportCell* cell = cellAt(*big, 0, 0);
    TLogFont font = cell->FLogFont;
    font.lfHeight = -60000;
    cell->FLogFont = font;
    cell->FText = QStringLiteral("一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七\r\n八\r\n九\r\n十\r\n甲\r\n乙\r\n丙\r\n丁\r\n戊\r\n己\r\n庚\r\n辛");
    expectRoundTrip(big->SaveToBytes(), "large font");

    // Wide cells: their lefts add up past the bound.
    auto wide = table(3, 1);
    for (int i = 0; i < 3; ++i)
        cellAt(*wide, 0, i)->FWidth = kReportMaxUnits;
    expectRoundTrip(wide->SaveToBytes(), "wide cells");
}

TEST_F(TemplateBounds, TheWriterWritesOnlyWhatReadersTake)
{
    // Lines as the run time holds them: one without cells between a block's
    // two lines, and values no layout pass has held within the bounds.
    std::vector<std::unique_ptr<TReportLine>> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back(std::make_unique<TReportLine>());
    TReportCell* top = lines[0]->AppendCell(std::make_unique<TReportCell>());
    TReportCell* below = lines[2]->AppendCell(std::make_unique<TReportCell>());
    top->AbsorbCell(below);
    top->FText = QStringLiteral("上");
    lines[2]->FTop = kReportMaxUnits * 3;
    below->FCellRect = {-kReportMaxUnits * 2, 0, INT_MAX, 5};
    below->FBottomLineWidth = -7;
    top->FWidth = INT_MAX;
    TReportPageValues values;
    values.PageHeight = kReportMaxUnits + 5;
    values.PageTailStart = 2; // the line below the one without cells

    const std::optional<TReportStreamContent> read = ReadReportStream(WriteReportStream(values, lines));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Lines.size(), 2u);
    const TReportCell* readTop = read->Lines[0]->Cell(0);
    const TReportCell* readBelow = read->Lines[1]->Cell(0);
    EXPECT_EQ(readTop->FText, QStringLiteral("上"));
    EXPECT_EQ(readBelow->FMergeMaster, readTop);
    EXPECT_EQ(read->Lines[1]->FTop, kReportMaxUnits);
    EXPECT_EQ(readBelow->FCellRect, (TRect{-kReportMaxUnits, 0, kReportMaxUnits, 5}));
    EXPECT_EQ(readBelow->FBottomLineWidth, 0);
    EXPECT_EQ(readTop->FWidth, kReportMaxUnits);
    EXPECT_EQ(read->Values.PageHeight, kReportMaxUnits);
    EXPECT_EQ(read->Values.PageTailStart, 1);
    for (auto& line : lines) // the block's links go before its cells do
        for (auto& c : line->FCells)
            c->ReleaseAllCells();
}

TEST_F(TemplateBounds, StoredTextKeepsItsBytesThroughALoadAndASave)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QString text; // empty: not checked
    } corpus[] = {
        {"euro sign of code page 936", QByteArray("\x80"), QStringLiteral("€")},
        {"the byte 0xFF", QByteArray("\xFF"), QString(QChar(0xF8F5))},
        {"both amid text", QByteArray("x\x80y\xFFz"), QStringLiteral("x€y") + QChar(0xF8F5) + QStringLiteral("z")},
        {"GB2312 text", QByteArray("\xD6\xD0\xCE\xC4"), QStringLiteral("中文")},
        {"a trail byte of 0x80", QByteArray("\x81\x80"), {}},
        {"a four-byte sequence", QByteArray("\x81\x30\x81\x30"), QString(QChar(0x80))},
        {"a user-defined character", QByteArray("\xAA\xA1"), QString(QChar(0xE000))},
    };
    for (const auto& c : corpus) {
        SCOPED_TRACE(c.what);
        const QByteArray stream = withText(c.bytes);
        std::optional<TReportStreamContent> read = ReadReportStream(stream);
        ASSERT_TRUE(read);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(read->Lines[0]->Cell(0)->FText, c.text);
        }
        EXPECT_EQ(WriteReportStream(read->Values, read->Lines), stream);
        // And through the grid, as the designer opens and saves a template.
        TReportControl g;
        ASSERT_TRUE(g.LoadFromBytes(stream));
        EXPECT_EQ(g.SaveToBytes().mid(kText, 4 + c.bytes.size()), stream.mid(kText, 4 + c.bytes.size()));
    }
    // The euro sign typed in the designer is written as code page 936 writes it.
    auto g = table(1, 1);
    cellAt(*g, 0, 0)->FText = QStringLiteral("单价€");
    EXPECT_EQ(g->SaveToBytes().mid(kText + 4, 5), QByteArray("\xB5\xA5\xBC\xDB\x80"));
}

namespace {

// A detail line whose cells' borders take away more than their text needs,
// as a template could hold before such widths were refused.
class FillerRows : public PdfSeamTest {
protected:
    StubMeasurer stub;
    MeasurerScope scope{stub};
    qz::test::TempDatabase tmp;
};

} // namespace

TEST_F(FillerRows, RowsOfNoHeightEndTheLastPage)
{
    tmp.db().exec(QStringLiteral("CREATE TABLE T_LINES (N INTEGER)"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_LINES VALUES (1), (2)"));
    qz::Query lines;
    lines.setDatabaseName(DbName());
    lines.setSql(QStringLiteral("SELECT * FROM T_LINES"));
    lines.open();

    TReportControl g;
    g.FTopMarginPx = g.FBottomMarginPx = 0;
    g.FPageHeight = 200;
    for (const QString& text : {QStringLiteral("标题"), QStringLiteral("[N]"), QStringLiteral("合计")}) {
        auto line = std::make_unique<TReportLine>();
        line->FControl = &g;
        line->AppendCell(std::make_unique<TReportCell>())->SetWidth(100);
        line->Cell(0)->SetText(text);
        g.FLines.push_back(std::move(line));
    }
    TReportRunTime rt;
    rt.PrintFields = {{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("D"), false, true}};
    ASSERT_TRUE(rt.LoadReportStream(g.SaveToBytes()));
    TReportCell* detail = rt.TemplateLines[1]->Cell(0);
    detail->FTopLineWidth = detail->FBottomLineWidth = -40;
    detail->CalcRequiredHeight();
    LayoutReportLines({rt.TemplateLines[0].get(), rt.TemplateLines[1].get(), rt.TemplateLines[2].get()}, 0);
    ASSERT_LE(rt.TemplateLines[1]->GetHeight(), 0);
    rt.AddDataSet(QStringLiteral("D"), &lines);
    rt.AddSpace = true;
    EXPECT_EQ(rt.BuildPages(true, 1), 1);
    ASSERT_EQ(rt.Pages.size(), 1u);
}
