#include "QZMoney.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>

double MoneyToFloat(const QString& text)
{
    QString t = text.trimmed();
    const int yuan = t.indexOf(QStringLiteral("￥"));
    if (yuan >= 0)
        t = t.mid(yuan + 1).trimmed();
    while (t.contains(QLatin1Char(','))) {
        t.remove(t.indexOf(QLatin1Char(',')), 1);
        t = t.trimmed();
    }
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "inf" and "nan" are not amounts a user can mean.
    return ok && std::isfinite(v) ? v : 0;
}

double ParseMoney(const QString& text) { return MoneyToFloat(text); }

namespace {

// A signed decimal: magnitude as a digit string of units of 10^-scale.
struct Decimal {
    bool negative = false;
    QByteArray units; // no leading zeros; "0" for zero
    int scale = 0;
};

void stripLeadingZeros(QByteArray& digits)
{
    int i = 0;
    while (i + 1 < digits.size() && digits.at(i) == '0')
        ++i;
    digits.remove(0, i);
}

void incrementMagnitude(QByteArray& digits)
{
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits.at(i) == '9') {
        digits[i] = '0';
        --i;
    }
    if (i < 0)
        digits.prepend('1');
    else
        digits[i] = char(digits.at(i) + 1);
}

// digits + small, small >= 0.
void addSmall(QByteArray& digits, int small)
{
    for (int k = 0; k < small; ++k)
        incrementMagnitude(digits);
}

// digits - small for digits >= small.
void subtractSmall(QByteArray& digits, int small)
{
    for (int k = 0; k < small; ++k) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits.at(i) == '0') {
            digits[i] = '9';
            --i;
        }
        digits[i] = char(digits.at(i) - 1);
    }
    stripLeadingZeros(digits);
}

bool isZero(const QByteArray& digits) { return digits.size() == 1 && digits.at(0) == '0'; }

// x rounded to k decimals, an exact half away from zero, from the exact
// decimal expansion of the double.
Decimal roundDouble(double x, int k)
{
    Decimal d;
    d.scale = k;
    if (!std::isfinite(x)) {
        d.units = "0";
        return d;
    }
    d.negative = std::signbit(x);
    // The digit after the k-th decides. glibc rounds its output correctly, and a
    // double that can round to a non-zero k-decimal value (k <= 10) lies at least
    // 1e-36 away from any k+1-digit decimal it is not equal to, so 50 fraction
    // digits decide exactly as the full expansion would.
    static constexpr int kDigits = 50;
    QByteArray buf(kDigits + 400, '\0');
    const int len = std::snprintf(buf.data(), size_t(buf.size()), "%.*f", kDigits, std::fabs(x));
    buf.truncate(len);
    const int dot = int(buf.indexOf('.'));
    QByteArray digits = buf.left(dot) + buf.mid(dot + 1, k);
    const bool up = buf.at(dot + 1 + k) >= '5';
    stripLeadingZeros(digits);
    if (up)
        incrementMagnitude(digits);
    d.units = digits;
    if (isZero(d.units))
        d.negative = false;
    return d;
}

// d + a units, exactly.
void addUnits(Decimal& d, int a)
{
    if (a == 0)
        return;
    const bool aNegative = a < 0;
    const int mag = std::abs(a);
    if (isZero(d.units) || d.negative == aNegative) {
        if (isZero(d.units))
            d.negative = aNegative;
        addSmall(d.units, mag);
        return;
    }
    // Opposite signs: subtract the smaller magnitude from the larger.
    const int current = d.units.size() <= 2 ? d.units.toInt() : 100;
    if (current >= mag) {
        subtractSmall(d.units, mag);
    } else {
        d.units = QByteArray::number(mag - current);
        d.negative = aNegative;
    }
    if (isZero(d.units))
        d.negative = false;
}

// Drops the last decimal, rounding half away from zero.
void dropOneDecimal(Decimal& d)
{
    QByteArray digits = d.units;
    if (digits.size() < 2)
        digits.prepend('0');
    const bool up = digits.back() >= '5';
    digits.chop(1);
    stripLeadingZeros(digits);
    if (up)
        incrementMagnitude(digits);
    d.units = digits;
    d.scale -= 1;
    if (isZero(d.units))
        d.negative = false;
}

QString toText(const Decimal& d)
{
    QByteArray digits = d.units;
    if (digits.size() <= d.scale)
        digits.prepend(QByteArray(d.scale - int(digits.size()) + 1, '0'));
    QByteArray text = d.scale > 0 ? digits.left(digits.size() - d.scale) + '.' + digits.right(d.scale) : digits;
    if (d.negative)
        text.prepend('-');
    return QString::fromLatin1(text);
}

int modeAdjustment(const QString& mode)
{
    if (mode == QStringLiteral("五舍六入"))
        return -1;
    if (mode == QStringLiteral("三舍四入"))
        return 1;
    if (mode == QStringLiteral("二舍三入"))
        return 2;
    if (mode == QStringLiteral("一舍二入"))
        return 3;
    return 0; // "四舍五入" and any other name
}

// "1234567" -> "1,234,567"
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

} // namespace

QString RoundByMode(int n, const QString& mode, double x)
{
    const int k = n >= 1 && n <= 9 ? n : 0;
    const int a = modeAdjustment(mode);
    Decimal d;
    if (a == 0) {
        d = roundDouble(x, k);
    } else {
        d = roundDouble(x, k + 1);
        addUnits(d, a);
        dropOneDecimal(d);
    }
    const QString s = toText(d);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString FormatMoney(int n, bool sign, double x)
{
    if (n > 4 && n != 10)
        n = 4;
    if (n < 0)
        n = 0; // a negative count of decimals means none
    QString s = RoundByMode(n == 10 ? 2 : n, QString(), x);

    // The "###,###.####" picture: grouped integer part, no trailing zeros of
    // the fraction, no leading zero; zero gives empty text.
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    QString fraction = s.section(QLatin1Char('.'), 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (intPart == QLatin1String("0"))
        intPart.clear();
    s = groupThousands(intPart);
    if (!fraction.isEmpty())
        s += QLatin1Char('.') + fraction;
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    if (negative && !s.isEmpty())
        s.prepend(QLatin1Char('-'));

    if (n != 0 && n != 10) {
        if (s.isEmpty())
            s = QStringLiteral("0");
        s += s.contains(QLatin1Char('.')) ? QStringLiteral("0000") : QStringLiteral(".0000");
        s.truncate(int(s.indexOf(QLatin1Char('.'))) + 1 + n);
    } else if (s.isEmpty()) {
        return sign ? QStringLiteral("￥0.00") : QStringLiteral("0");
    }
    return sign ? QStringLiteral("￥") + s : s;
}
