// Text measurement of the report grid on Qt's font metrics.
#include "TReportMeasurer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

// Turns font descriptions into Qt fonts and measures report text with them. ReportFont builds the
// font, TQtReportMeasurer caches it and counts wrapped lines, and ReportMeasurer hands out either
// the installed measurer or a built-in one.
TReportMeasurer::~TReportMeasurer() = default;

int TReportMeasurer::TextWidth(const QString& text, const TLogFont& font) const
{
    // Rounded up so that the text fits: 10.2 gives 11.
    return int(std::ceil(QFontMetricsF(ReportFont(font, ReportFontFamilies())).horizontalAdvance(text)));
}

QStringList ReportFontFamilies()
{
    // A Song face first, whose glyphs each belong to one character: a printed
    // PDF's text layer then gives the ideographs drawn, not the radicals that
    // share a glyph with them in the Noto faces.
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
}

QFont ReportFont(const TLogFont& lf, const QStringList& families, bool faceFirst)
{
    QFont f;
    QStringList names;
    const QString face = lf.FaceName();
    if (faceFirst && !face.isEmpty())
        names << face;
    names << families;
    f.setFamilies(names);
    const int height = BoundUnits(lf.lfHeight);
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        // A positive height is the whole cell (ascent + descent), not the em.
        f.setPixelSize(height);
        // The first try uses the height as the em and is then scaled by what it measures: a wanted
        // 20 that measures 29 gives 20 * 20 / 29, rounded to 14.
        const int cell = QFontMetrics(f).height();
        if (cell > 0 && cell != height)
            f.setPixelSize(std::clamp(RoundHalfUp(height * double(height) / cell), 1, int(kReportMaxUnits)));
    } else {
        f.setPixelSize(-DefaultFontHeight(96));
    }
    if (lf.lfWeight > 0)
        f.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

namespace {

int screenDpi(bool vertical)
{
    // Without an application object or a screen the resolution falls back to 96.
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 96;
    return RoundHalfUp(vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX());
}

} // namespace

TQtReportMeasurer::TQtReportMeasurer(QStringList families, bool faceFirst, int dpiX, int dpiY)
    : families_(std::move(families)), faceFirst_(faceFirst), dpiX_(dpiX > 0 ? dpiX : screenDpi(false)),
      dpiY_(dpiY > 0 ? dpiY : screenDpi(true))
{
}

const QFont& TQtReportMeasurer::fontOf(const TLogFont& font) const
{
    // Fonts are made once per description: page building measures every cell.
    const QByteArray key(reinterpret_cast<const char*>(&font), sizeof font);
    auto it = fonts_.find(key);
    if (it == fonts_.end())
        it = fonts_.insert(key, ReportFont(font, families_, faceFirst_));
    return *it;
}

int TQtReportMeasurer::TextHeight(const QString& text, const TLogFont& font, int width) const
{
    const QFont& f = fontOf(font);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs = plain.split(QLatin1Char('\n'));
    // "A" with a closing break counts as one line, and with two breaks as two. An empty text keeps
    // its single empty paragraph and counts as one line.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast(); // a closing break starts no line
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (paragraph.isEmpty()) {
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, f);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A width of 0 or less is measured as 1, which wraps the text as tightly as it can go.
            line.setLineWidth(std::max(width, 1));
            ++lines;
        }
        layout.endLayout();
    }
    // Every line has the same height, without leading: 3 lines of 18 give 54. The product is made
    // in 64 bits before it is bounded.
    return BoundUnits(qint64(lines) * QFontMetrics(f).height());
}

int TQtReportMeasurer::TextWidth(const QString& text, const TLogFont& font) const
{
    return int(std::ceil(QFontMetricsF(fontOf(font)).horizontalAdvance(text)));
}

namespace {

TReportMeasurer*& installed()
{
    static TReportMeasurer* m = nullptr;
    return m;
}

} // namespace

TReportMeasurer& ReportMeasurer()
{
    // Built on the first call, even when another measurer is installed by then.
    static TQtReportMeasurer own;
    return installed() ? *installed() : own;
}

// The measurer is not owned: it must live until it is replaced. Null brings back the built-in one.
void SetReportMeasurer(TReportMeasurer* measurer) { installed() = measurer; }
