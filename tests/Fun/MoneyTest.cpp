// Money text, the five rounding modes and the print format.
#include "QZMoney.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* text;
    double value;
};

TEST(MoneyToFloat, ReadsMoneyTextAndTreatsTheUnreadableAsZero)
{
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

struct RoundCase {
    int n;
    const char* mode;
    double x;
    const char* expected;
};

TEST(RoundByMode, RoundsByTheFiveModesOnTheDecimalValue)
{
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

struct FormatCase {
    int n;
    bool sign;
    double x;
    const char* expected;
};

TEST(FormatMoney, GroupsThousandsAndPadsDecimals)
{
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

} // namespace
