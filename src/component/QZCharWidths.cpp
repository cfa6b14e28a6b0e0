/*
 * Measures a font's digits and converts between character counts and cell widths.
 */
#include "QZCharWidths.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace qz {

int charPixels(const QFont& font)
{
    const QFontMetrics fm(font);
    // Starting at 1 keeps charsForPixels from dividing by zero.
    int widest = 1;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, fm.horizontalAdvance(QLatin1Char(d)));
    return widest;
}

int pixelsForChars(int chars, const QFont& font) { return chars * charPixels(font) + kCellMargin; }

int charsForPixels(double pixels, const QFont& font)
{
    // With 8-pixel digits, 10 characters give 86 pixels, and (86 - 6) / 8 gives 10 back.
    return std::max(0, int(std::lround((pixels - kCellMargin) / charPixels(font))));
}

} // namespace qz
