#include "QZMoney.h"

#include "QZPlainNumber.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>

double MoneyToFloat(const QString& text)
{
    // Totals read amounts many times a save: the plain ones skip the general reader.
    if (double v = 0; qz::readPlainNumber(QStringView(text).trimmed(), v))
        return std::isfinite(v) ? v : 0;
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

// A decimal given by its whole and fraction digits rounded to k decimals, an
// exact half away from zero.
Decimal roundDigits(bool negative, const QByteArray& whole, QByteArray fraction, int k)
{
    Decimal d;
    d.scale = k;
    d.negative = negative;
    if (fraction.size() <= k)
        fraction.append(QByteArray(k + 1 - fraction.size(), '0'));
    QByteArray digits = (whole.isEmpty() ? QByteArray("0") : whole) + fraction.left(k);
    const bool up = fraction.at(k) >= '5';
    stripLeadingZeros(digits);
    if (up)
        incrementMagnitude(digits);
    d.units = digits;
    if (isZero(d.units))
        d.negative = false;
    return d;
}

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
    // The digit after the k-th decides. to_chars rounds its output correctly
    // (and far quicker than printf), and a double that can round to a non-zero
    // k-decimal value (k <= 10) lies at least 1e-36 away from any k+1-digit
    // decimal it is not equal to, so 50 fraction digits decide exactly as the
    // full expansion would.
    static constexpr int kDigits = 50;
    char buf[kDigits + 400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, kDigits);
    const int len = int(res.ptr - buf);
    const int dot = int(std::find(buf, buf + len, '.') - buf);
    return roundDigits(d.negative, QByteArray(buf, dot), QByteArray(buf + dot + 1, std::max(0, len - dot - 1)), k);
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

namespace {

// The mode's rounding of a value given as its decimal rounded to any scale.
template <class ToScale>
QString roundByMode(int n, const QString& mode, ToScale toScale)
{
    const int k = n >= 1 && n <= 9 ? n : 0;
    const int a = modeAdjustment(mode);
    Decimal d;
    if (a == 0) {
        d = toScale(k);
    } else {
        d = toScale(k + 1);
        addUnits(d, a);
        dropOneDecimal(d);
    }
    const QString s = toText(d);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

} // namespace

QString RoundByMode(int n, const QString& mode, double x)
{
    return roundByMode(n, mode, [x](int k) { return roundDouble(x, k); });
}

QString RoundTextByMode(int n, const QString& mode, const QString& decimalText)
{
    QByteArray t = decimalText.trimmed().toLatin1();
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+'))
        t.remove(0, 1);
    const qsizetype dot = t.indexOf('.');
    const QByteArray whole = dot < 0 ? t : t.left(dot);
    const QByteArray fraction = dot < 0 ? QByteArray() : t.mid(dot + 1);
    return roundByMode(n, mode, [&](int k) { return roundDigits(negative, whole, fraction, k); });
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

// ---------------------------------------------------------------- typed numbers

double RoundQuantity(double x) { return RoundByMode(kQuantityDecimals, QString(), x).toDouble(); }

std::optional<NumberRounding> NumberRoundings::of(NumberKind kind) const
{
    switch (kind) {
    case NumberKind::Quantity: return quantity;
    case NumberKind::Price: return price;
    case NumberKind::Money: return money;
    case NumberKind::BillAmount: return billAmount;
    case NumberKind::Rate: return rate;
    case NumberKind::None: break;
    }
    return std::nullopt;
}

QString PlainNumberForms(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) // ０ … ９
            c = QChar(char16_t(u'0' + (u - 0xFF10)));
        else if (u == 0xFF0D || u == 0x2212) // － and the minus sign
            c = QLatin1Char('-');
        else if (u == 0xFF0E) // ．
            c = QLatin1Char('.');
        else if (u == 0xFF0C) // ，
            c = QLatin1Char(',');
    }
    return out;
}

TypedNumber ReadTypedNumber(const QString& text)
{
    TypedNumber r;
    QString t = PlainNumberForms(text).trimmed();
    if (t.startsWith(QStringLiteral("￥")))
        t = t.mid(1).trimmed();
    if (t.isEmpty())
        return r;
    r.kind = TypedNumber::NotANumber;
    const bool negative = t.startsWith(QLatin1Char('-'));
    QString whole, fraction;
    bool point = false, digit = false, grouped = false;
    int group = 0; // digits since the last comma
    for (qsizetype i = negative ? 1 : 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            (point ? fraction : whole).append(c);
            digit = true;
            ++group;
        } else if (c == QLatin1Char(',') && !point && !whole.isEmpty()) {
            // A thousands comma stands between groups of three digits:
            // "1,00" and "12,5" are no thousands, "1,,000" no number.
            if ((grouped && group != 3) || (!grouped && group > 3) || group == 0)
                return r;
            grouped = true;
            group = 0;
        } else if (c == QLatin1Char('.') && !point) {
            if (grouped && group != 3)
                return r;
            point = true;
        } else {
            return r;
        }
    }
    if (grouped && !point && group != 3)
        return r;
    if (!digit) {
        r.kind = TypedNumber::Incomplete;
        return r;
    }
    r.kind = TypedNumber::Number;
    r.plain = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole)
              + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    r.value = r.plain.toDouble();
    return r;
}

namespace {

// "-0012.3400" -> "-12.34", "-0.00" -> "0".
QString shortest(QString t)
{
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("0");
    return negative ? QLatin1Char('-') + t : t;
}

} // namespace

QString StoredNumberText(const TypedNumber& typed, const std::optional<NumberRounding>& rounding)
{
    return shortest(rounding ? RoundTextByMode(rounding->decimals, rounding->mode, typed.plain) : typed.plain);
}

bool FitsDouble(const QString& decimalText)
{
    // DBL_DIG: every decimal of up to 15 significant digits survives a double.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < decimalText.size(); ++i) {
        const QChar c = decimalText.at(i);
        if (!c.isDigit() || c == QLatin1Char('0'))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return true;
    qsizetype digits = 0;
    for (qsizetype i = first; i <= last; ++i)
        digits += decimalText.at(i).isDigit() ? 1 : 0;
    return digits <= 15;
}

int NumberLength(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.isDigit() || c == QLatin1Char('.') ? 1 : 0;
    return n;
}

namespace {

// The shortest plain digits that read back as x.
QString plainDigits(double x)
{
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

QString EditorNumberText(double value, const std::optional<NumberRounding>& rounding, const QString& shown)
{
    if (!std::isfinite(value))
        return shown;
    // Beyond exact: the digits the save's refusal names (without a kind, the
    // digits that read back as the value).
    if (const QString held = rounding ? shortest(RoundByMode(rounding->decimals, rounding->mode, value)) : plainDigits(value);
        !FitsDouble(held))
        return held;
    if (!shown.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return shown;
    // Small values at 15 significant digits, as the grids show them.
    return plainDigits(std::fabs(value) < 1 ? QString::number(value, 'g', 15).toDouble() : value);
}

QString NumberNeededMessage(const QString& caption) { return caption + QStringLiteral("必须输入一个数字"); }

QString NumberTooLongMessage(const QString& caption, int length)
{
    return caption + QStringLiteral("最多输入%1位数字和小数点").arg(length);
}

QString DiscountAboveMoneyMessage(const QString& caption) { return caption + QStringLiteral("不能大于产品金额"); }

QString TooManyDigitsMessage(const QString& caption, const QString& text)
{
    return caption + QStringLiteral(" %1 的有效位数太多,不能准确保存").arg(text);
}

QString BelowLowestMessage(const QString& caption, double lowest)
{
    return caption + QStringLiteral("不能小于") + shortest(RoundByMode(9, QString(), lowest));
}

QString TypedNumberRefusal(const QString& text, const QString& caption, bool required,
                           const std::optional<NumberRounding>& rounding, const QString& noNumber)
{
    const TypedNumber typed = ReadTypedNumber(text);
    if (typed.kind == TypedNumber::Empty)
        return !required ? QString() : noNumber.isEmpty() ? NumberNeededMessage(caption) : noNumber;
    if (typed.refused())
        return NumberNeededMessage(caption);
    const QString stored = StoredNumberText(typed, rounding);
    return FitsDouble(stored) ? QString() : TooManyDigitsMessage(caption, stored);
}

QString ComputedNumberRefusal(double value, const QString& caption, const NumberRounding& rounding)
{
    const QString text = RoundByMode(rounding.decimals, rounding.mode, value);
    return FitsDouble(text) ? QString() : TooManyDigitsMessage(caption, shortest(text));
}
