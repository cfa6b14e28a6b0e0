// Number pictures of report cells: sections, placeholders, grouping, exponent.
#include "TReportNumberFormat.h"

#include "QZDataSet.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// The picture split at the ";" that stand outside quotes.
QStringList sectionsOf(const QString& picture)
{
    QStringList out;
    QString current;
    // A null quote means the scan is outside quotes. The quote characters stay in the section
    // because patternOf reads them again: 0;"a;b" gives the two sections 0 and "a;b".
    QChar quote;
    for (QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece is added even when empty, so the list has at least one section and
    // sections.at(0) holds for any picture.
    out << current;
    return out;
}

// What one section asks for.
struct Pattern {
    QString prefix, suffix;   // literal text before the first and after the first placeholder
    int minInt = 0;           // "0" placeholders from the first one to the point
    int minDec = 0, maxDec = 0;
    bool point = false, thousands = false;
    bool scientific = false, expSign = false; // expSign: "E+" shows "+" too
    int expDigits = 0;
    QString expLetter;
};

// Reads a section in one pass. Literals go to the prefix until the first placeholder or point and
// to the suffix from then on, so a literal between two digits ends up behind the number.
// "¥#,##0.00" gives prefix ¥, thousands on, minInt 1, minDec and maxDec 2.
Pattern patternOf(const QString& s)
{
    Pattern p;
    bool seenDigit = false, inExp = false, firstZero = false;
    int intZeros = 0;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        QString& literal = seenDigit ? p.suffix : p.prefix;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (inExp && c == QLatin1Char('0')) {
            ++p.expDigits;
        } else if (!inExp && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            seenDigit = true;
            if (p.point) {
                ++p.maxDec;
                // minDec is the place of the last "0", counting any "#" before it: ".0##" gives
                // minDec 1 and maxDec 3, ".0#0" gives 3 and 3.
                if (c == QLatin1Char('0'))
                    p.minDec = p.maxDec;
            } else if (c == QLatin1Char('0') || firstZero) {
                // From the first "0" on, a "#" counts as a required digit too: "#0##" gives minInt
                // 3, so 5 is written 005.
                firstZero = true;
                ++intZeros;
            }
        } else if (!inExp && c == QLatin1Char('.') && !p.point) {
            p.point = true;
            seenDigit = true;
        } else if (!inExp && c == QLatin1Char(',')) {
            p.thousands = true;
        } else if (!inExp && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
                   && (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'))) {
            // An E before any placeholder or point is plain text: only the letter is copied here,
            // and the sign follows as an ordinary character on the next turn.
            p.scientific = seenDigit;
            if (!p.scientific) {
                literal += c;
                continue;
            }
            inExp = true;
            p.expLetter = c;
            p.expSign = s.at(i + 1) == QLatin1Char('+');
            ++i;
        } else {
            if (inExp)
                inExp = false;
            literal += c;
        }
    }
    p.minInt = intZeros;
    return p;
}

// |v| as decimal digits rounded to `decimals` places, halves away from zero,
// taken from its 15 significant digits (so 1.005 is a half, as typed).
void roundedDigits(double v, int decimals, QString& intPart, QString& decPart)
{
    // With two decimals 1.005 prints as 1.00500000000000e+00: keep is 3, the digit there is 5, and
    // the kept 100 becomes 101, which is split into 1 and 01.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    const int mark = int(e.indexOf(QLatin1Char('e')));
    QString digits = e.left(mark).remove(QLatin1Char('.'));
    int exponent = e.mid(mark + 1).toInt(); // digits[0] is 10^exponent
    // Keep the digits down to 10^-decimals.
    int keep = exponent + 1 + decimals;
    // Nothing this far below the last place can round up: 0.04 to no decimals has keep -1. At keep
    // 0 the first digit still decides, so 0.5 becomes 1.
    if (keep < 0) {
        intPart = QStringLiteral("0");
        decPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    bool up = keep < digits.size() && digits.at(keep) >= QLatin1Char('5');
    if (keep < digits.size())
        digits.truncate(keep);
    else
        digits += QString(keep - digits.size(), QLatin1Char('0'));
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        // The carry ran through every kept digit: 9.995 to two decimals goes from 999 to 1000,
        // read below as 10 and 00.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++exponent;
        }
    }
    const int intLen = int(digits.size()) - decimals;
    intPart = intLen > 0 ? digits.left(intLen) : QString();
    // A negative intLen means zeros are missing between the point and the first digit: 0.05 to
    // three decimals has the digits 50 and becomes 050.
    decPart = intLen >= 0 ? digits.mid(intLen) : QString(-intLen, QLatin1Char('0')) + digits;
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
}

QString grouped(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// The number part of a section for |v|.
QString numberOf(const Pattern& p, double v, bool& zero)
{
    int exponent = 0;
    double m = std::fabs(v);
    if (p.scientific && m != 0) {
        // As many digits stand before the point as the section requires, at least one: 12345 under
        // "00.0E+00" gets exponent 3 and m 12.345.
        const int intDigits = p.minInt > 0 ? p.minInt : 1;
        exponent = int(std::floor(std::log10(m))) - (intDigits - 1);
        m /= std::pow(10.0, exponent);
        // A trial rounding, since the digits may grow: 9.996 under "0.00E+00" would round to
        // 10.00, so it is written 1.00E+01.
        QString i, d;
        roundedDigits(m, p.maxDec, i, d);
        if (i.size() > intDigits) { // rounding carried into a new digit
            ++exponent;
            m /= 10;
        }
    }
    QString intPart, decPart;
    roundedDigits(m, p.maxDec, intPart, decPart);
    // Judged after rounding, so -0.001 under "0.00" counts as zero and loses its minus sign in
    // FormatFloatPicture.
    zero = intPart == QLatin1String("0") && !decPart.contains(QRegularExpression(QStringLiteral("[1-9]")));
    while (decPart.size() > p.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // 0.5 under "#.##" is written .5, and 0 gives an empty text.
    if (intPart == QLatin1String("0") && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend(QLatin1Char('0'));
    QString out = p.thousands ? grouped(intPart) : intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char('.') + decPart;
    if (p.scientific) {
        QString e = QString::number(std::abs(exponent));
        while (e.size() < p.expDigits)
            e.prepend(QLatin1Char('0'));
        out += p.expLetter + (exponent < 0 ? QStringLiteral("-") : p.expSign ? QStringLiteral("+") : QString()) + e;
    }
    return out;
}

} // namespace

QString FormatFloatPicture(const QString& picture, double value)
{
    if (picture.isEmpty())
        return qz::displayFloat(value);
    const QStringList sections = sectionsOf(picture);
    int which = 0;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        which = 1;
    Pattern p = patternOf(sections.at(which));
    bool zero = false;
    QString number = numberOf(p, value, zero);
    // 0.001 under "0.00;;-" rounds to zero and shows the third section's dash.
    if (zero && sections.size() > 2 && !sections.at(2).isEmpty()) {
        p = patternOf(sections.at(2));
        return p.prefix + numberOf(p, 0, zero) + p.suffix;
    }
    // The first section writes the minus sign itself; the negative section does not.
    const QString sign = value < 0 && which == 0 && !zero ? QStringLiteral("-") : QString();
    return p.prefix + sign + number + p.suffix;
}
