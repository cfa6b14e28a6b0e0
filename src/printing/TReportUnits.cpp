// Rounding, unit conversions and the font description of the report grid.
#include "TReportUnits.h"

#include "QZText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

namespace {

// Turns doubles into the grid's integers and moves font face names in and out of their fixed GB
// bytes. Both roundings end in toInt, which clamps before the cast because casting an out-of-range
// double is undefined.
int toInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace

int RoundHalfUp(double x) { return toInt(std::trunc(x + 0.5)); }

int RoundToEven(double x)
{
    const double r = std::round(x); // halves away from zero
    // An exact half is rounded through its half: 2.5 gives round(1.25) = 1, so 2; 3.5 gives
    // round(1.75) = 2, so 4.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return toInt(2.0 * std::round(x / 2.0));
    return toInt(r);
}

QString TLogFont::FaceName() const
{
    const size_t n = strnlen(lfFaceName, sizeof lfFaceName);
    return qz::fromGb(QByteArray(lfFaceName, int(n)));
}

void TLogFont::SetFaceName(const QString& name)
{
    // Clears the old name's tail, since operator== compares all 60 bytes, including those after
    // the terminating zero.
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    QByteArray bytes;
    for (const QChar c : name) { // whole characters only, one zero byte left
        const QByteArray more = qz::toGb(QString(c));
        if (bytes.size() + more.size() > int(sizeof lfFaceName) - 1)
            break;
        bytes += more;
    }
    std::memcpy(lfFaceName, bytes.constData(), size_t(bytes.size()));
}

bool TLogFont::operator==(const TLogFont& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }

TLogFont DefaultCellFont(int screenDpiY)
{
    TLogFont f;
    // At 96 dots per inch this is -(96 * 120 / 720) = -16.
    f.lfHeight = DefaultFontHeight(screenDpiY);
    f.lfCharSet = DEFAULT_CHARSET;
    f.SetFaceName(QStringLiteral("宋体"));
    return f;
}
