// How numbers look on screen: 15 significant digits, plain notation for the
// magnitudes money and quantities take, the rest as the field's own text.
#include "QZDataSetModel.h"
#include "QZText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qz;

namespace {

// Checks the texts shown for numbers and dates, from the plain functions up to a DataSet's fields
// and the DataSetModel a grid reads. Floats are rounded to 15 significant digits for display only,
// while asString keeps the exact value. A data set can also carry a rule that gives a field a
// minimum number of decimals by its name, and that rule must outlast closing and reopening.
TEST(DisplayText, FloatsShowFifteenSignificantDigits)
{
    // Plain notation runs from 0.00001 up to 15 whole digits; outside that the exponent has a
    // capital E, no plus sign and no padding. The choice follows rounding: 999999999999999.9
    // rounds to 16 digits and so shows as 1E15.
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {13 * 123.45, "1604.85"},   // 1604.8500000000001 in binary
        {0.1 + 0.2, "0.3"},         // 0.30000000000000004
        {-13 * 123.45, "-1604.85"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1.5, "1.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},              // 16 digits: scientific
        {1234567890123456.0, "1.23456789012346E15"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-2.5e-7, "-2.5E-7"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {999999999999999.9, "1E15"}, // rounding carries into a new digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayFloat(c.value), QString::fromLatin1(c.shown)) << c.shown;
    EXPECT_EQ(displayFloat(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

TEST(DisplayText, KindsOtherThanFloatsKeepTheirText)
{
    EXPECT_EQ(displayText(FieldKind::Currency, 13 * 123.45), QStringLiteral("1604.85"));
    EXPECT_EQ(displayText(FieldKind::Float, QVariant()), QString());
    // A Float field whose value arrives as a string keeps that string, so the rounding depends on
    // the value held and not on the kind alone.
    EXPECT_EQ(displayText(FieldKind::Float, QStringLiteral("1604.8500000000001")), QStringLiteral("1604.8500000000001"));
    // This is 2^53 + 1, which a double cannot hold; a detour through one would show ...992.
    EXPECT_EQ(displayText(FieldKind::Integer, qlonglong(9007199254740993LL)), QStringLiteral("9007199254740993"));
    EXPECT_EQ(displayText(FieldKind::Date, QDate(2024, 2, 29)), QStringLiteral("2024-02-29"));
    EXPECT_EQ(displayText(FieldKind::String, QStringLiteral("0.30000000000000004")), QStringLiteral("0.30000000000000004"));
}

TEST(DisplayText, DatesAreWrittenYearMonthDay)
{
    // Years are padded to four digits, and an invalid date gives an empty text.
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2026, 5, 6), "2026-05-06"},
        {QDate(2024, 2, 29), "2024-02-29"},
        {QDate(1999, 12, 31), "1999-12-31"},
        {QDate(1, 1, 1), "0001-01-01"},
        {QDate(987, 10, 20), "0987-10-20"},
        {QDate(9999, 12, 31), "9999-12-31"},
        {QDate(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoDateText(c.date), QString::fromLatin1(c.text)) << c.text;
        // Qt's own pattern is the reference, so isoDateText can stand in for it without changing
        // any of these texts.
        EXPECT_EQ(isoDateText(c.date), c.date.toString(QStringLiteral("yyyy-MM-dd"))) << c.text;
    }
    // Beyond four digits the pattern's own form stands.
    EXPECT_EQ(isoDateText(QDate(12345, 1, 2)), QDate(12345, 1, 2).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST(DisplayText, FieldsShowTheirValueAsGridsDoWhileTheTextStaysExact)
{
    DataSet ds;
    ds.addFieldDef(QStringLiteral("AMOUNT"), FieldKind::Float);
    ds.open();
    // The field is defined before open, and append supplies the row that setAsFloat writes to.
    ds.append();
    ds.fieldByName(QStringLiteral("AMOUNT"))->setAsFloat(13 * 123.45);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("AMOUNT"))->displayText(), QStringLiteral("1604.85"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("AMOUNT"))->asString(), QStringLiteral("1604.8500000000001"));
}

TEST(DisplayText, NumbersShownWithAtLeastTheirDecimalsKeepEveryDigit)
{
    // The decimals are a minimum, not a rounding: 6740.7 gains a zero, but 1.005 keeps its third
    // digit. A negative count asks for nothing, and scientific notation is not padded.
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {6740.7, 2, "6740.70"}, {199.5, 2, "199.50"}, {100, 2, "100.00"}, {0, 2, "0.00"},
        {-0.5, 2, "-0.50"},     {13 * 123.45, 2, "1604.85"},
        {1.005, 2, "1.005"},    // a digit beyond the kind's is shown, never dropped
        {3, 0, "3"},            {3.25, -1, "3.25"}, // none asked: as it is
        {1e15, 2, "1E15"},      // beyond plain notation: as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayFloat(c.value, c.decimals), QString::fromLatin1(c.shown)) << c.shown;
}

TEST(DisplayText, ADataSetShowsItsFieldsWithTheDecimalsItsRuleGivesOverEveryOpen)
{
    DataSet ds;
    ds.addFieldDef(QStringLiteral("BILL_MONEY"), FieldKind::Float);
    ds.addFieldDef(QStringLiteral("NUMBER"), FieldKind::Float);
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("BILL_MONEY"))->setAsFloat(6740.7);
    ds.fieldByName(QStringLiteral("NUMBER"))->setAsFloat(3);
    ds.post();
    // The rule is set after the fields are open and the row is posted, and must still reach them.
    // It returns -1 for names without the suffix, which leaves their text alone.
    ds.setShownDecimals([](const QString& name) { return name.endsWith(QLatin1String("_MONEY")) ? 2 : -1; });
    DataSetModel model;
    DataSource source;
    source.setDataSet(&ds);
    model.setSource(&source);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("BILL_MONEY"))->displayText(), QStringLiteral("6740.70"));
    // Model columns follow the order of the field definitions: 0 is BILL_MONEY and 1 is NUMBER,
    // which shows 3 and not 3.00.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("6740.70"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("3"));
    // The stored value and its text stay exact.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("BILL_MONEY"))->asString(), QStringLiteral("6740.7"));
    // The data set has to keep the rule itself and apply it again on open, or the decimals would
    // be lost here.
    ds.close();
    ds.open();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("BILL_MONEY"))->shownDecimals(), 2);
    // An empty function removes the rule, and the open field falls back to -1 at once, without
    // another open.
    ds.setShownDecimals({});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("BILL_MONEY"))->shownDecimals(), -1);
}

} // namespace
