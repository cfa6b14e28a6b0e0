// Amounts in Chinese capital numerals.
#include "QZCapitals.h"

#include <gtest/gtest.h>

namespace {

// Checks how decimal text becomes Chinese capital money text, first through whole amounts in a
// table, then at the upper limit, then through the helpers for a digit, a four-digit group and a
// fraction. Zero, empty and unreadable input is expected to succeed with empty text, while too
// many integer digits must return false.
struct Case {
    const char* amount;
    const char* capitals;
};

TEST(Capitals, WritesGroupsIntegerAndFraction)
{
    const Case cases[] = {
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"500", "伍佰元整"},
        {"10500", "壹万零伍佰元整"},
        {"100000", "壹拾万元整"},
        {"1,000.10", "壹仟元壹角整"},
        {"1.05", "壹元零伍分"},
        {"0.5", "伍角整"},
        {"0.05", "零伍分"},
        {"-12", "负壹拾贰元整"},
        {"-0.5", "负伍角整"},
        {"0", ""},
        {"", ""},
        {"-0.001", ""},
        {"-0", ""},
        {"abc", ""},
        {"100", "壹佰元整"},
        {"101", "壹佰零壹元整"},
        {"110", "壹佰壹拾元整"},
        {"20000.08", "贰万元零捌分"},
        {"0.10", "壹角整"},
        {"0.01", "零壹分"},
        {"12.349", "壹拾贰元叁角伍分"},
        {"10", "壹拾元整"},
        {"1004", "壹仟零肆元整"},
        {"1040", "壹仟零肆拾元整"},
        {"1405", "壹仟肆佰零伍元整"},
        {"10305", "壹万零叁佰零伍元整"},
        {"10050", "壹万零伍拾元整"},
        {"10005", "壹万零伍元整"},
        {"12340000", "壹仟贰佰叁拾肆万元整"},
        {"100000000", "壹亿元整"},
        {"100000500", "壹亿零伍佰元整"},
        {"100050000", "壹亿零伍万元整"},
        {"123456789012", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元整"},
        {"999999999999", "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        {"0.125", "壹角叁分"}, // an exact half rounds up
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so an expected empty result cannot be confused with text
        // left from the case before.
        QString out;
        EXPECT_TRUE(MoneyToChineseCapitals(QString::fromUtf8(c.amount), out)) << c.amount;
        EXPECT_EQ(out, QString::fromUtf8(c.capitals)) << c.amount;
    }
}

TEST(Capitals, ThirteenDigitsAreOutOfRangeAndReportedToTheCaller)
{
    QString out;
    // Twelve integer digits still work in the table above; this has thirteen. The integer part is
    // dropped but the rest is still written: "整" here, and sign plus "伍角整" for -1000000000000.5.
    EXPECT_FALSE(MoneyToChineseCapitals(QStringLiteral("1000000000000"), out));
    EXPECT_EQ(out, QStringLiteral("整"));
    EXPECT_FALSE(MoneyToChineseCapitals(QStringLiteral("-1000000000000.5"), out));
    EXPECT_EQ(out, QStringLiteral("负伍角整"));
    EXPECT_EQ(CapitalsOutOfRangeMessage(), QStringLiteral("所处理数据超出范围!"));
}

TEST(Capitals, InternalParts)
{
    QString t;
    CapitalDigit(7, t);
    EXPECT_EQ(t, QStringLiteral("柒"));
    CapitalDigit(10, t);
    // t still held "柒", so this also proves that a value beyond 9 clears the output.
    EXPECT_TRUE(t.isEmpty());
    CapitalsOfGroup(QStringLiteral("0305"), t);
    // The group keeps its leading zero as "零", which joins it to a higher group, as in 10305: "壹万"
    // and "零叁佰零伍".
    EXPECT_EQ(t, QStringLiteral("零叁佰零伍"));
    CapitalsOfGroup(QStringLiteral("0000"), t);
    EXPECT_TRUE(t.isEmpty());
    CapitalsOfFraction(QStringLiteral(".00"), t);
    EXPECT_TRUE(t.isEmpty());
    CapitalsOfFraction(QStringLiteral(".30"), t);
    EXPECT_EQ(t, QStringLiteral("叁角"));
}

} // namespace
