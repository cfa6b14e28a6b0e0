/*
 * Adds up footer columns in integers and paints amounts digit by digit into ruled boxes. A sum is
 * a count of units at a precision shared by the items of one FooterSummer: add() takes plain
 * decimal texts on that integer path and hands other texts to addGeneral(), which goes through
 * doubles and rounding. changeExact() has only the integer path and reports failure instead. For
 * the boxes, ledgerLayout() turns a value and a width into digits and a box count, which
 * paintLedgerCell() draws from the right edge.
 */
#include "QZLedger.h"

#include "QZMoney.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qz {

int decimalsAfterPoint(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(text.size()) - dot - 1;
}

QString shortestText(double v)
{
    // Negative zero compares equal to 0 as well, so it gets no minus sign.
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

namespace {

constexpr qint64 kExactLimit = 4503599627370496LL; // 2^52: sums stay exact doubles

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// units * 10^n when the product stays within whole units; checked before
// multiplying, as fifteen digits at eight decimals overflow 64 bits.
bool scaleUnits(qint64 units, int n, qint64& scaled)
{
    const qint64 factor = pow10(n);
    if (std::abs(units) > (kExactLimit - 1) / factor)
        return false;
    scaled = units * factor;
    return true;
}

// A plain decimal text ("-12.50"): its digits as units and its decimals.
bool parsePlainDecimal(const QString& t, qint64& units, int& decimals)
{
    units = 0;
    decimals = 0;
    int i = 0;
    const int n = int(t.size());
    const bool negative = n > 0 && t.at(0) == QLatin1Char('-');
    if (negative)
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') && !point) {
            // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
            // a wrong number; hence the bound of 128.
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // Fifteen digits, leading zeros included, stay below 10^15 and thus below kExactLimit.
            if (++digits > 15)
                return false;
            units = units * 10 + (c.unicode() - '0');
            if (point)
                ++decimals;
        } else {
            return false;
        }
    }
    // The empty text, "-" and "." end here; ".5" passes as 5 with one decimal, "5." as 5 with
    // none.
    if (digits == 0)
        return false;
    if (negative)
        units = -units;
    return true;
}

} // namespace

int FooterSummer::addItem()
{
    items_.push_back({});
    return int(items_.size()) - 1;
}

double FooterSummer::value(int item) const
{
    const Item& it = items_.at(size_t(item));
    return it.exact ? double(it.units) / double(pow10(precision_)) : it.value;
}

// Rescales the items together because they share precision_: going from 1 to 2 turns 15 units
// (1.5) into 150. An item too large for this becomes a double, so callers must look at its exact
// flag again afterwards.
void FooterSummer::raisePrecision(int p)
{
    if (p <= precision_)
        return;
    const qint64 factor = pow10(p - precision_);
    for (Item& it : items_) {
        if (!it.exact)
            continue;
        if (std::abs(it.units) >= kExactLimit / factor) {
            // Still divides by the old precision, which is why precision_ changes only after the
            // loop.
            it.value = double(it.units) / double(pow10(precision_));
            it.exact = false;
        } else {
            it.units *= factor;
        }
    }
    precision_ = p;
}

void FooterSummer::addGeneral(Item& it, const QString& text)
{
    const double current = it.exact ? double(it.units) / double(pow10(precision_)) : it.value;
    const int d1 = decimalsAfterPoint(text);
    const int d2 = decimalsAfterPoint(shortestText(current));
    // The current sum may carry more decimals than the new text, so both are counted.
    raisePrecision(std::min(8, std::max({precision_, d1, d2})));
    const QString rounded = RoundByMode(precision_, QStringLiteral("四舍五入"), current + MoneyToFloat(text));
    qint64 units = 0;
    int decimals = 0;
    // The rounded text has exactly the running decimals: units again.
    if (parsePlainDecimal(rounded, units, decimals) && decimals == precision_ && std::abs(units) < kExactLimit) {
        it.units = units;
        it.exact = true;
    } else {
        it.value = rounded.toDouble();
        it.exact = false;
    }
}

void FooterSummer::add(int item, const QString& cellText)
{
    Item& it = items_.at(size_t(item));
    const QString text = cellText.trimmed();
    qint64 units = 0;
    int decimals = 0;
    if (it.exact && parsePlainDecimal(text, units, decimals) && decimals <= 8) {
        // With 15 units at precision 1, adding "2.25" raises the precision to 2, making 150 units,
        // and adds 225: 375 units, or 3.75.
        raisePrecision(std::max(precision_, decimals));
        qint64 scaled = 0;
        if (it.exact && scaleUnits(units, precision_ - decimals, scaled) && std::abs(it.units + scaled) < kExactLimit) {
            it.units += scaled;
            return;
        }
    }
    addGeneral(it, text);
}

bool FooterSummer::changeExact(int item, const QString& cellText, int sign)
{
    // One inexact item refuses the change even when another item is meant, since a finer precision
    // affects them all.
    if (std::any_of(items_.begin(), items_.end(), [](const Item& it) { return !it.exact; }))
        return false;
    qint64 units = 0;
    int decimals = 0;
    if (!parsePlainDecimal(cellText.trimmed(), units, decimals) || decimals > 8)
        return false;
    if (decimals > precision_) {
        // Every sum must stay in whole units at the finer precision.
        const qint64 factor = pow10(decimals - precision_);
        // Same bound as in raisePrecision(), tested beforehand so that the call below cannot turn
        // an item into a double.
        for (const Item& it : items_)
            if (std::abs(it.units) >= kExactLimit / factor)
                return false;
        raisePrecision(decimals);
    }
    Item& it = items_.at(size_t(item));
    qint64 scaled = 0;
    // Both operands are below 2^52 in size, so the addition itself cannot overflow 64 bits.
    if (!scaleUnits(units, precision_ - decimals, scaled) || std::abs(it.units + sign * scaled) >= kExactLimit)
        return false;
    it.units += sign * scaled;
    return true;
}

QString LedgerLayout::digitAt(int i) const
{
    if (blank || i < 1 || i > digits.size())
        return {};
    return digits.mid(digits.size() - i, 1);
}

LedgerLayout ledgerLayout(std::optional<double> value, int minCells, int cellWidth)
{
    LedgerLayout l;
    if (value && std::isfinite(*value)) {
        // 1234.5 becomes "1234.50" and then "123450"; -0.001 becomes "-0.00", then "000" without
        // the negative mark.
        QString text = QString::number(*value, 'f', 2);
        text.remove(text.indexOf(QLatin1Char('.')), 1);
        if (text.startsWith(QLatin1Char('-'))) {
            text = text.mid(1).trimmed();
            // A value that rounds to zero is not shown as a red zero.
            l.negative = text.contains(QRegularExpression(QStringLiteral("[1-9]")));
        }
        l.digits = text;
    } else {
        l.blank = true;
    }
    int n = std::max(int(l.digits.size()), minCells);
    // The width limits the boxes at 11 pixels each, rounded to nearest: 8 wanted boxes in 80
    // pixels give 7.27, so 7.
    const double fit = cellWidth / 11.0;
    if (n > fit)
        n = int(std::lround(fit));
    l.boxes = std::max(0, n);
    return l;
}

QColor ledgerLineColor(int i)
{
    switch (i) {
    // Box 3 holds the units digit, so integer groups end at 6, 9, 12 and so on; lines past box 18
    // are gray.
    case 1:
    case 6:
    case 9:
    case 12:
    case 15:
    case 18:
        return QColor(0, 128, 0);
    case 3:
        return QColor(255, 0, 0);
    default:
        return QColor(109, 109, 109); // gray text
    }
}

void paintLedgerCell(QPainter& p, const QRect& cell, std::optional<double> value, int minCells,
                     const QColor& textColor, bool drawDigits)
{
    // Passing no value yields a blank layout, so its box count depends on minCells and the width
    // alone.
    const LedgerLayout l = ledgerLayout(drawDigits ? value : std::nullopt, minCells, cell.width());
    p.save();
    p.fillRect(cell, p.brush());
    const QFontMetrics fm = p.fontMetrics();
    const int w = fm.horizontalAdvance(QLatin1Char('0')) + 4;
    const int top = cell.top() + (cell.height() - fm.height()) / 2;
    const int right = cell.left() + cell.width() - 1;
    p.setClipRect(cell);
    for (int i = 1; i <= l.boxes; ++i) {
        // With w = 11 and right = 99, box 1 has its line at 99 and its digit from 90, box 2 its
        // line at 88.
        const int x = right - (i - 1) * w;
        const QString ch = l.digitAt(i);
        if (drawDigits && !ch.isEmpty()) {
            p.setPen(l.negative ? QColor(255, 0, 0) : textColor);
            p.drawText(QRect(x - w + 2, top, w, fm.height()), Qt::AlignLeft | Qt::AlignTop, ch);
        }
        p.setPen(ledgerLineColor(i));
        p.drawLine(x, cell.top(), x, cell.bottom());
    }
    p.restore();
}

} // namespace qz
