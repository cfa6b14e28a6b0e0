// Money text, the five rounding modes and the print format.
#include "QZMoney.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks money reading, rounding and formatting through tables of inputs and exact expected
// results. Reading comes in two strengths: MoneyToFloat turns unreadable text into 0, while
// ReadTypedNumber reports what is wrong and passes accepted digits on as plain text for
// StoredNumberText. Rounding also comes in two: RoundByMode works on the stored double,
// RoundTextByMode on the written digits, so they can differ on the same amount.
struct ReadCase {
    const char* text;
    double value;
};

TEST(MoneyToFloat, ReadsMoneyTextAndTreatsTheUnreadableAsZero)
{
    // Commas are dropped wherever they stand, so "12,5" reads as 125, and a leading currency mark
    // is skipped. A space inside the digits or a second point makes the whole text 0, as do "inf"
    // and "nan". A result of 0 therefore does not prove that a zero was entered.
    const ReadCase cases[] = {
        {"1,234.50", 1234.5}, {"  12  ", 12},  {"", 0},          {"abc", 0},      {"12,5", 125},
        {"￥1,234.00", 1234}, {"RMB ￥ 8", 8}, {"-0.5", -0.5},    {"1.2.3", 0},    {"inf", 0},
        {"nan", 0},           {",,,", 0},      {"1,000,000", 1e6}, {"12 34", 0},
    };
    for (const ReadCase& c : cases) {
        EXPECT_DOUBLE_EQ(MoneyToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_DOUBLE_EQ(ParseMoney(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// Amounts as stored and typed are read exactly as the general number reader reads them.
TEST(MoneyToFloat, PlainAmountsReadAsTheGeneralReaderReadsThem)
{
    // 9007199254740993 is 2^53 + 1, which no double holds, so both readers must settle on the same
    // neighbour; the comparison is exact, without tolerance.
    for (const char* text : {"0", "21", "-21", "10.5", "0.1", "-0.0", ".5", "-.5", "1.", "00012.50", "1604.8500000000001",
                             "123456789012345678901234567890", "0.30000000000000004", "9007199254740993", " 7.25 ", "1e3", "+1"}) {
        bool ok = false;
        const double general = QString::fromLatin1(text).trimmed().toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(MoneyToFloat(QString::fromLatin1(text)), general) << text;
        // -0.0 compares equal to 0.0, so the sign has to be checked separately.
        EXPECT_EQ(std::signbit(MoneyToFloat(QString::fromLatin1(text))), std::signbit(general)) << text;
    }
    // An exponent as such is accepted, as "1e3" above shows; "1e999" goes beyond the range of a
    // double and reads as 0.
    for (const char* text : {"-", ".", "--1", "1-2", "1e999"})
        EXPECT_EQ(MoneyToFloat(QString::fromLatin1(text)), 0) << text;
    EXPECT_EQ(MoneyToFloat(QStringLiteral("１２")), QStringLiteral("１２").toDouble()) << "other digits as the general reader takes them";
}

// One rounding: n decimals, the mode by its stored name, the double x and the exact text expected,
// trailing zeros included.
struct RoundCase {
    int n;
    const char* mode;
    double x;
    const char* expected;
};

TEST(RoundByMode, RoundsByTheFiveModesOnTheDecimalValue)
{
    // An empty or unknown mode rounds halves away from zero. The other results fit a shift in the
    // digit after the last kept one, followed by that same rounding: "三舍四入" takes 1.234 to 1.235
    // and so to 1.24. The shift is not mirrored for negatives: -1.24 at one decimal becomes -1.23
    // and gives -1.2, while "五舍六入" makes it -1.25 and gives -1.3.
    const RoundCase cases[] = {
        // plain
        {2, "四舍五入", 1.235, "1.24"},
        {2, "", 0.125, "0.13"},
        {2, "", -0.125, "-0.13"},
        {2, "", 2.675, "2.67"}, // the stored double lies just below 2.675
        {2, "任意名称", 1.005, "1.00"},
        {2, "", 0, "0.00"},
        {3, "", 0, "0.000"},
        {2, "", 12.3, "12.30"},
        {2, "", -0.001, "0.00"}, // no negative zero
        // the other four
        {2, "五舍六入", 1.235, "1.23"},
        {2, "五舍六入", 1.236, "1.24"},
        {2, "三舍四入", 1.234, "1.24"},
        {2, "三舍四入", 1.233, "1.23"},
        {2, "二舍三入", 1.233, "1.24"},
        {2, "二舍三入", 1.232, "1.23"},
        {2, "一舍二入", 1.232, "1.24"},
        {2, "一舍二入", 1.231, "1.23"},
        {6, "三舍四入", 1.0000004, "1.000001"},
        {1, "五舍六入", 0, "0.0"},
        // negative values: the adjustment keeps its sign
        {1, "三舍四入", -1.24, "-1.2"},
        {1, "三舍四入", -1.26, "-1.3"},
        {1, "五舍六入", -1.24, "-1.3"},
        // n outside 1..9 works with no decimals
        {0, "", 2.5, "3"},
        {10, "", 2.5, "3"},
        {-3, "", -4.5, "-5"},
        {0, "", -5, "-5"},
        {9, "", 1.0 / 3.0, "0.333333333"},
        // large values stay exact
        {2, "", 123456789012.345, "123456789012.35"},
        {1, "一舍二入", 99.96, "100.0"},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(RoundByMode(c.n, QString::fromUtf8(c.mode), c.x), QString::fromUtf8(c.expected))
            << c.n << " " << c.mode << " " << c.x;
}

// One formatting: n sets the decimals and sign puts ￥ in front.
struct FormatCase {
    int n;
    bool sign;
    double x;
    const char* expected;
};

TEST(FormatMoney, GroupsThousandsAndPadsDecimals)
{
    // From 0 to 4, n fixes the number of decimals. The larger values used here, 6 and 10, do not
    // pad: 12.5 stays "12.5", 12 stays "12", and 1.23456789 stops at four decimals. Zero with the
    // currency sign shows "￥0.00" even when n is 0 or 10.
    const FormatCase cases[] = {
        {2, true, 1234.5, "￥1,234.50"},
        {2, false, 0, "0.00"},
        {10, true, 0, "￥0.00"},
        {10, false, 0, "0"},
        {6, false, 1.23456789, "1.2346"},
        {2, false, -0.5, "-0.50"}, // a digit after the minus sign
        {10, false, 12.5, "12.5"},
        {10, false, 12, "12"},
        {2, false, 12, "12.00"},
        {0, false, 1234.5, "1,235"},
        {0, true, 0, "￥0.00"},
        {2, false, 0.5, "0.50"},
        {3, false, -1234567.8916, "-1,234,567.892"},
        {4, false, 1000000, "1,000,000.0000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatMoney(c.n, c.sign, c.x), QString::fromUtf8(c.expected)) << c.n << " " << c.x;
}

// A typed decimal rounds on its digits as written: the half of 2.675 is a
// half, as the clerk typed it, in each mode.
TEST(RoundTextByMode, RoundsTheDigitsAsWritten)
{
    // RoundByMode gives 2.67 for 2.675 because the double lies below the half; here the written 5
    // counts, giving 2.68, or 2.67 under "五舍六入". The sixteen-digit case gains six decimals, more
    // digits than a double can carry, so the work has to stay in text.
    const struct {
        int n;
        const char* mode;
        const char* text;
        const char* expected;
    } cases[] = {
        {2, "", "2.675", "2.68"},          {2, "五舍六入", "2.675", "2.67"}, {2, "五舍六入", "2.676", "2.68"},
        {2, "三舍四入", "1.234", "1.24"}, {2, "二舍三入", "1.233", "1.24"}, {2, "一舍二入", "1.232", "1.24"},
        {0, "", "100.5", "101"},           {0, "五舍六入", "100.5", "100"},  {4, "", "12.34565", "12.3457"},
        {2, "", "-0.125", "-0.13"},        {2, "", "-0.001", "0.00"},        {6, "", "1234567890123456", "1234567890123456.000000"},
        {2, "", "7", "7.00"},              {2, "", ".5", "0.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTextByMode(c.n, QString::fromUtf8(c.mode), QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << c.n << " " << c.mode << " " << c.text;
}

// What a number editor holds is read as MoneyToFloat reads money text, but
// whole: anything MoneyToFloat would drop or read as 0 is no number here.
TEST(ReadTypedNumber, ReadsMoneyFormsWholeOrNotAtAll)
{
    using K = TypedNumber::Kind;
    // Commas must form groups of three: "1,000" passes, "12,3456" does not. Full-width digits,
    // point and minus become ASCII. "-" and "-." are Incomplete, since more typing can still make
    // them numbers. Exponents are refused here although MoneyToFloat takes them.
    const struct {
        QString text;
        K kind;
        const char* plain;
    } cases[] = {
        {QStringLiteral("1,000"), K::Number, "1000"},       {QStringLiteral(" ￥1,234.50 "), K::Number, "1234.50"},
        {QStringLiteral("１２．５"), K::Number, "12.5"},     {QStringLiteral("－３"), K::Number, "-3"},
        {QStringLiteral(".5"), K::Number, "0.5"},           {QStringLiteral(""), K::Empty, ""},
        {QStringLiteral("-"), K::Incomplete, ""},           {QStringLiteral("-."), K::Incomplete, ""},
        {QStringLiteral("1e20"), K::NotANumber, ""},        {QStringLiteral("inf"), K::NotANumber, ""},
        {QStringLiteral("-￥5"), K::NotANumber, ""},        {QStringLiteral("RMB ￥ 8"), K::NotANumber, ""},
        {QStringLiteral("1 000"), K::NotANumber, ""},       {QStringLiteral("1.2,3"), K::NotANumber, ""},
        {QStringLiteral(",5"), K::NotANumber, ""},          {QStringLiteral("--5"), K::NotANumber, ""},
        {QStringLiteral("1234,567"), K::NotANumber, ""},    {QStringLiteral("12,3456"), K::NotANumber, ""},
    };
    for (const auto& c : cases) {
        const TypedNumber t = ReadTypedNumber(c.text);
        EXPECT_EQ(t.kind, c.kind) << c.text.toStdString();
        // Trailing zeros survive in plain ("1234.50"), and it stays empty for the kinds other than
        // Number.
        EXPECT_EQ(t.plain, QString::fromLatin1(c.plain)) << c.text.toStdString();
    }
    // Stored in its shortest form, at its kind's decimals; at most 15 digits kept.
    EXPECT_EQ(StoredNumberText(ReadTypedNumber(QStringLiteral("0012.3400")), std::nullopt), QStringLiteral("12.34"));
    // Rounding to two decimals leaves zero, and neither the minus sign nor the padding is stored.
    EXPECT_EQ(StoredNumberText(ReadTypedNumber(QStringLiteral("-0.001")), NumberRounding{2, {}}), QStringLiteral("0"));
    EXPECT_TRUE(FitsDouble(QStringLiteral("123456789012345")));
    // Trailing zeros do not count: this has one significant digit, while the sixteen-digit value
    // below is refused.
    EXPECT_TRUE(FitsDouble(QStringLiteral("100000000000000000.00")));
    EXPECT_FALSE(FitsDouble(QStringLiteral("1234567890123456")));
    EXPECT_FALSE(FitsDouble(QStringLiteral("108641974330864128.00")));
    // The product has 18 significant digits, so the refusal names the field and the amount; empty
    // text means the number can be stored.
    EXPECT_EQ(ComputedNumberRefusal(1234567890123456.0 * 88, QStringLiteral("产品金额"), {2, {}}),
              QStringLiteral("产品金额 108641974330864128 的有效位数太多,不能准确保存"));
    EXPECT_TRUE(ComputedNumberRefusal(264.5, QStringLiteral("产品金额"), {2, {}}).isEmpty());
}

} // namespace
