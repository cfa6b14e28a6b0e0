#pragma once
// The screen the report grid is measured against: its resolution, the
// height of word-wrapped cell text and the width of a line. One measurer serves every grid; tests
// install one with a fixed font.
#include "TReportUnits.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

class TReportMeasurer {
public:
    virtual ~TReportMeasurer();
    // Pixels per inch of the screen (LOGPIXELSX, LOGPIXELSY).
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // Height of the text drawn into the width with word breaks, as an edit
    // control lays it out: CR LF starts a new line, but a break at the very end
    // adds none; a word wider than the width is broken.
    virtual int TextHeight(const QString& text, const TLogFont& font, int width) const = 0;
    // Width of the text on one line (the program's fonts by default), for
    // sizing cells to what they hold.
    virtual int TextWidth(const QString& text, const TLogFont& font) const;
};

// The font a cell description stands for. The face comes first, then the
// families given (the program's CJK font stands in for the Windows faces).
QFont ReportFont(const TLogFont& font, const QStringList& families, bool faceFirst = true);
// The families that stand in for "宋体" and the other Windows faces.
QStringList ReportFontFamilies();

// The measurer on Qt's font metrics.
class TQtReportMeasurer : public TReportMeasurer {
public:
    // dpi 0: the primary screen's logical resolution (96 without a screen).
    // faceFirst off measures every cell in the families given, whatever its face.
    explicit TQtReportMeasurer(QStringList families = ReportFontFamilies(), bool faceFirst = true, int dpiX = 0,
                               int dpiY = 0);
    int DpiX() const override { return dpiX_; }
    int DpiY() const override { return dpiY_; }
    int TextHeight(const QString& text, const TLogFont& font, int width) const override;
    int TextWidth(const QString& text, const TLogFont& font) const override;

private:
    const QFont& fontOf(const TLogFont& font) const;
    QStringList families_;
    bool faceFirst_;
    int dpiX_;
    int dpiY_;
    mutable QHash<QByteArray, QFont> fonts_;
};

// The measurer every grid uses.
TReportMeasurer& ReportMeasurer();
// Installs a measurer (tests); nullptr restores the program's own. Not owned.
void SetReportMeasurer(TReportMeasurer* measurer);
