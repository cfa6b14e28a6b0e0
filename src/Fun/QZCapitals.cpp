/*
 * Converts an amount by reading the text as a number, rounding it to two decimals and working on
 * the digits of that rounded text. The integer digits are cut from the right into groups of four,
 * which CapitalsOfGroup writes one at a time and CapitalsOfInteger joins with 万 and 亿; the
 * fraction goes separately through CapitalsOfFraction. Each step overwrites its output parameter,
 * so nothing left in it from an earlier call survives.
 */
#include "QZCapitals.h"

#include "QZFun.h"
#include "QZMoney.h"

namespace {
const QString kDigitCapitals[] = {
    QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"), QStringLiteral("叁"), QStringLiteral("肆"),
    QStringLiteral("伍"), QStringLiteral("陆"), QStringLiteral("柒"), QStringLiteral("捌"), QStringLiteral("玖"),
};
// Indexed by the distance from the right end of a group; the last digit takes no unit.
const QString kGroupUnits[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
// Three groups of four digits: 亿, 万 and the rest.
constexpr int kMaxIntegerDigits = 12;
} // namespace

QString CapitalsOutOfRangeMessage() { return QStringLiteral("所处理数据超出范围!"); }

void CapitalDigit(int digit, QString& text)
{
    // digitValue() gives -1 for a character that is no digit, which ends here as empty text.
    text = digit >= 0 && digit <= 9 ? kDigitCapitals[digit] : QString();
}

void CapitalsOfGroup(const QString& digits, QString& text)
{
    text.clear();
    const int n = int(digits.size());
    if (n < 1 || n > 4)
        return;
    // Any zero before a non-zero digit (leading zeros of a later group, or a
    // run between two digits) is written as one 零; trailing zeros are not.
    bool pendingZero = false;
    for (int i = 0; i < n; ++i) {
        const int d = digits.at(i).digitValue();
        if (d <= 0) {
            pendingZero = true;
            continue;
        }
        if (pendingZero)
            text += kDigitCapitals[0];
        pendingZero = false;
        // "1050" gives 壹仟, then 零伍拾; its last zero stays pending and is never written.
        text += kDigitCapitals[d] + kGroupUnits[n - 1 - i];
    }
}

bool CapitalsOfInteger(const QString& digits, QString& text)
{
    text.clear();
    const int n = int(digits.size());
    if (n > kMaxIntegerDigits)
        return false;
    QString a, b, c;
    if (n <= 4) {
        CapitalsOfGroup(digits, text);
    } else if (n <= 8) {
        // "120000" splits into "12" and "0000": the second group is empty, leaving 壹拾贰万.
        CapitalsOfGroup(digits.left(n - 4), a);
        CapitalsOfGroup(digits.right(4), b);
        text = a + QStringLiteral("万") + b;
    } else {
        CapitalsOfGroup(digits.left(n - 8), a);
        CapitalsOfGroup(digits.mid(n - 8, 4), b);
        CapitalsOfGroup(digits.right(4), c);
        // A middle group of zeros writes no 万: 壹亿零伍佰, not 壹亿万零伍佰.
        text = a + QStringLiteral("亿") + (b.isEmpty() ? QString() : b + QStringLiteral("万")) + c;
    }
    return true;
}

void CapitalsOfFraction(const QString& fraction, QString& text)
{
    text.clear();
    if (fraction.size() < 3)
        return;
    // The fraction still has its point at index 0, so 角 is at 1 and 分 at 2.
    const int j = fraction.at(1).digitValue();
    const int f = fraction.at(2).digitValue();
    QString cj, cf;
    CapitalDigit(j, cj);
    CapitalDigit(f, cf);
    if (j <= 0 && f <= 0)
        return;
    // ".05" becomes 零伍分, ".50" 伍角.
    if (j <= 0)
        text = kDigitCapitals[0] + cf + QStringLiteral("分");
    else if (f <= 0)
        text = cj + QStringLiteral("角");
    else
        text = cj + QStringLiteral("角") + cf + QStringLiteral("分");
}

bool MoneyToChineseCapitals(const QString& amount, QString& capitals)
{
    capitals.clear();
    QString sign;
    QString a = amount.trimmed();
    if (a.isEmpty())
        a = QStringLiteral("0");
    if (a.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("负");
        a.remove(0, 1);
    }
    double value = MoneyToFloat(a);
    // A sign the first character did not show ("￥-5") still makes it negative.
    if (value < 0) {
        sign = QStringLiteral("负");
        value = -value;
    }
    // Two decimals, halves away from zero, no grouping.
    const QString s = RoundByMode(2, QString(), value);
    const QString i = s.section(QLatin1Char('.'), 0, 0);
    const QString f = QLatin1Char('.') + s.section(QLatin1Char('.'), 1);
    // An amount that rounds to zero leaves before the sign is written, so it never reads as 负 or 整
    // alone.
    if (i == QLatin1String("0") && f == QLatin1String(".00"))
        return true;

    QString t;
    const bool inRange = CapitalsOfInteger(i, t);
    capitals = sign + t;
    // The integer text is empty for 0 as well as out of range, so 0.50 reads 伍角整 without 元.
    if (!t.isEmpty())
        capitals += QStringLiteral("元");
    if (f != QLatin1String(".00")) {
        QString ft;
        CapitalsOfFraction(f, ft);
        capitals += ft;
    }
    // 整 closes an amount that does not reach 分: 5.50 is 伍元伍角整, 5.05 is 伍元零伍分.
    if (!capitals.contains(QStringLiteral("分")))
        capitals += QStringLiteral("整");
    return inRange;
}

QString MoneyToChineseCapitals(const QString& amount, bool& told)
{
    QString capitals;
    if (!MoneyToChineseCapitals(amount, capitals) && !told) {
        // Set before the prompt, so that a call made with the same flag while it is open stays
        // quiet.
        told = true;
        ShowPrompt(CapitalsOutOfRangeMessage());
    }
    return capitals;
}
