// The order amount engine on its own, in a program without widgets: the
// chain of line rules as the clerk types, with the default line layout and
// with every amount editor placed; what a line stores when posted; the
// header totals and the outstanding amount.
#include "OrderAmounts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace qz::orders {
// googletest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// Amount; in the anonymous namespace below it would not be picked up. Failed comparisons and
// parameters then show the column name instead of a raw value.
void PrintTo(Amount a, std::ostream* os) { *os << amountColumn(a).toStdString(); }
} // namespace qz::orders

namespace {

using namespace qz::orders;

using Values = std::vector<std::pair<Amount, const char*>>;

// Builds a line from the listed amounts. An amount left out keeps what LineAmounts starts with,
// and one listed twice ends with the later text, since the pairs are assigned in order.
LineAmounts line(const Values& values)
{
    LineAmounts v;
    for (const auto& [a, text] : values)
        at(v, a) = QString::fromUtf8(text);
    return v;
}

// The editors the default line definitions place: quantity, price, money,
// discount rate, discount money and total with tax.
PlacedEditors defaults()
{
    // The real price, the should money, the tax rate and the tax money are left out on purpose.
    // Cases that type into one of these expect the line to stay as it was under this layout, so
    // adding an editor here changes the expected values of several tests.
    return PlacedEditors()
        .place(Amount::Quantity)
        .place(Amount::Price)
        .place(Amount::Money)
        .place(Amount::DiscountRate)
        .place(Amount::DiscountMoney)
        .place(Amount::TaxTotal);
}

// The fields are the money mode, the price decimals and the price mode. The price mode is empty
// here, so only the test with its own rounding checks that the two modes are kept apart.
const ChainRounding kRounding{QStringLiteral("四舍五入"), 2, QString()};

// One typing sequence with two expected outcomes, because which rules run depends on the editors
// placed.
struct ChainCase {
    const char* name;
    // Set directly, without running any rule, so a start may be inconsistent, such as a quantity
    // and a price with no money.
    Values start;
    Values typed;                 // in this order, each into its editor
    // An amount listed with an empty text must be blank; an amount not listed is not checked at
    // all.
    Values withDefaults, withAll; // the line afterwards, as far as it matters
};

// Compares texts, not numbers: "30" and "30.00" differ, which is how the cases tell an amount
// copied as typed from one that was computed and rounded. EXPECT_EQ lets the loop go on, so one
// run reports every wrong amount of the line.
void expectLine(const LineAmounts& got, const Values& expected)
{
    for (const auto& [a, text] : expected)
        EXPECT_EQ(at(got, a).toStdString(), text) << amountColumn(a).toStdString();
}

TEST(AmountChain, TypingSequencesUnderBothLayouts)
{
    using A = Amount;
    // The second case in numbers: 90 percent of 10 is a real price of 9.00, times 3 gives 27.00,
    // which leaves 3.00 of the 30.00 as discount; 13 percent of 27.00 is 3.51 and the total 30.51.
    // Where the real price and the tax money are typed, 8 times 3 gives 24.00, and a tax of 3 on
    // that gives a rate of 12.50. A blank rate and a rate of 0 differ when money is typed: blank
    // discounts nothing, 0 discounts everything.
    const std::vector<ChainCase> cases = {
        {"quantity, price, then the tax rate (a given one under the default layout)",
         {{A::TaxRate, "13"}},
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::TaxRate, "13"}},
         {{A::Money, "30.00"}, {A::ShouldMoney, "30"}, {A::DiscountMoney, "0.00"}, {A::TaxMoney, "3.90"}, {A::TaxTotal, "33.90"},
          {A::DiscountRate, ""}, {A::RealPrice, ""}},
         {{A::Money, "30.00"}, {A::ShouldMoney, "30"}, {A::DiscountMoney, "0.00"}, {A::TaxMoney, "3.90"}, {A::TaxTotal, "33.90"},
          {A::DiscountRate, "100.00"}, {A::RealPrice, "10.00"}}},
        {"then a discount rate of 90",
         {{A::TaxRate, "13"}},
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::TaxRate, "13"}, {A::DiscountRate, "90"}},
         {{A::RealPrice, "9.00"}, {A::ShouldMoney, "27.00"}, {A::DiscountMoney, "3.00"}, {A::TaxMoney, "3.51"},
          {A::TaxTotal, "30.51"}, {A::DiscountRate, "90"}},
         // The shown rate becomes the one the rounded real price gives.
         {{A::RealPrice, "9.00"}, {A::ShouldMoney, "27.00"}, {A::DiscountMoney, "3.00"}, {A::TaxMoney, "3.51"},
          {A::TaxTotal, "30.51"}, {A::DiscountRate, "90.00"}}},
        {"money typed at quantity 0 clears the price",
         {{A::Price, "10"}},
         {{A::Money, "50"}},
         {{A::Price, ""}, {A::ShouldMoney, "50"}, {A::DiscountMoney, "0.00"}, {A::TaxTotal, "50.00"}},
         {{A::Price, ""}, {A::ShouldMoney, "50"}, {A::DiscountMoney, "0.00"}, {A::TaxTotal, "50.00"}, {A::RealPrice, ""},
          {A::DiscountRate, ""}}},
        {"money typed with a rate of 0: everything is discounted",
         {{A::Quantity, "2"}, {A::Price, "5"}, {A::DiscountRate, "0"}},
         {{A::Money, "10"}},
         {{A::Price, "5.00"}, {A::ShouldMoney, "0.00"}, {A::DiscountMoney, "10.00"}, {A::TaxTotal, "0.00"}},
         {{A::Price, "5.00"}, {A::ShouldMoney, "0.00"}, {A::DiscountMoney, "10.00"}, {A::RealPrice, "0.00"},
          {A::DiscountRate, "0.00"}}},
        {"money typed without a rate: nothing is discounted",
         {{A::Quantity, "2"}, {A::Price, "5"}},
         {{A::Money, "10"}},
         {{A::Price, "5.00"}, {A::ShouldMoney, "10"}, {A::DiscountMoney, "0.00"}, {A::TaxTotal, "10.00"}},
         {{A::Price, "5.00"}, {A::ShouldMoney, "10"}, {A::DiscountMoney, "0.00"}, {A::RealPrice, "5.00"},
          {A::DiscountRate, "100.00"}}},
        {"a discount rate of 0 typed means none",
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::Money, "30.00"}},
         {{A::DiscountRate, "0"}},
         {{A::RealPrice, "10"}, {A::ShouldMoney, "30.00"}, {A::DiscountMoney, "0.00"}},
         // The should-money rule derives the rate of the real price it finds.
         {{A::RealPrice, "10.00"}, {A::ShouldMoney, "30.00"}, {A::DiscountMoney, "0.00"}, {A::DiscountRate, "100.00"}}},
        {"discount money typed",
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::Money, "30.00"}, {A::TaxRate, "10"}},
         {{A::DiscountMoney, "6"}},
         {{A::ShouldMoney, "24.00"}, {A::TaxMoney, "2.40"}, {A::TaxTotal, "26.40"}, {A::RealPrice, "8.00"},
          {A::DiscountRate, "80.00"}, {A::DiscountMoney, "6"}},
         {{A::ShouldMoney, "24.00"}, {A::TaxMoney, "2.40"}, {A::TaxTotal, "26.40"}, {A::RealPrice, "8.00"},
          {A::DiscountRate, "80.00"}, {A::DiscountMoney, "6.00"}}},
        {"the whole money as discount: a real price and a rate of 0",
         {{A::Quantity, "3"}, {A::Price, "88"}, {A::Money, "264.00"}},
         {{A::DiscountMoney, "264"}},
         {{A::ShouldMoney, "0.00"}, {A::TaxTotal, "0.00"}, {A::RealPrice, "0.00"}, {A::DiscountRate, "0.00"}},
         {{A::ShouldMoney, "0.00"}, {A::TaxTotal, "0.00"}, {A::RealPrice, "0.00"}, {A::DiscountRate, "0.00"}}},
        {"the real price and the tax money typed (placed under the full layout only)",
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::Money, "30.00"}, {A::ShouldMoney, "30"}},
         {{A::RealPrice, "8"}, {A::TaxMoney, "3"}},
         {{A::RealPrice, ""}, {A::ShouldMoney, "30"}, {A::TaxMoney, ""}, {A::TaxRate, ""}},
         {{A::RealPrice, "8"}, {A::ShouldMoney, "24.00"}, {A::DiscountMoney, "6.00"}, {A::DiscountRate, "80.00"},
          {A::TaxMoney, "3"}, {A::TaxTotal, "27.00"}, {A::TaxRate, "12.50"}}},
        {"a tax rate typed",
         {{A::Quantity, "3"}, {A::Price, "10"}, {A::Money, "30.00"}, {A::ShouldMoney, "30"}},
         {{A::TaxRate, "6"}},
         {{A::TaxRate, ""}, {A::TaxMoney, ""}},
         {{A::TaxRate, "6"}, {A::TaxMoney, "1.80"}, {A::TaxTotal, "31.80"}}},
        {"text the editor refuses runs nothing",
         {{A::Quantity, "3"}, {A::Price, "11.25"}, {A::Money, "33.75"}, {A::ShouldMoney, "33.75"}},
         {{A::Quantity, "12,5"}, {A::Price, "1,00"}, {A::Money, "-"}, {A::DiscountRate, "12,5"}, {A::DiscountMoney, "1,,000"}},
         {{A::Quantity, "3"}, {A::Price, "11.25"}, {A::Money, "33.75"}, {A::ShouldMoney, "33.75"}, {A::DiscountRate, ""},
          {A::DiscountMoney, ""}},
         {{A::Quantity, "3"}, {A::Price, "11.25"}, {A::Money, "33.75"}, {A::ShouldMoney, "33.75"}, {A::DiscountRate, ""},
          {A::DiscountMoney, ""}, {A::TaxTotal, ""}}},
        {"typing what the editor shows already runs nothing",
         {{A::Quantity, "3"}, {A::Price, "10"}},
         {{A::Quantity, "3"}},
         {{A::Money, ""}, {A::ShouldMoney, ""}},
         {{A::Money, ""}, {A::ShouldMoney, ""}}},
    };
    for (const ChainCase& c : cases) {
        // The comparisons all fail at the same line inside expectLine, so the two traces are what
        // tells which case and which layout went wrong.
        SCOPED_TRACE(c.name);
        for (const bool all : {false, true}) {
            SCOPED_TRACE(all ? "every editor placed" : "the default layout");
            // A new chain for each layout, since typing changes the chain and the second pass must
            // begin from the same start.
            AmountChain chain(line(c.start), all ? PlacedEditors::all() : defaults(), kRounding);
            // Each amount is typed even if the layout has no editor for it; the chain itself has
            // to ignore it.
            for (const auto& [a, text] : c.typed)
                chain.type(a, QString::fromUtf8(text));
            expectLine(chain.values(), all ? c.withAll : c.withDefaults);
        }
    }
}

TEST(AmountChain, PureFormAndRoundingByRole)
{
    // Money keeps 2 decimals in the money mode; a price derived from money
    // takes the price decimals and mode.
    const ChainRounding r{QStringLiteral("五舍六入"), 3, QStringLiteral("四舍五入")};
    // 10 / 3 is cut to the three price decimals, 3.333, although money keeps two.
    const LineAmounts after = typeIntoLine(line({{Amount::Quantity, "3"}}), defaults(), Amount::Money, "10", r);
    EXPECT_EQ(at(after, Amount::Price), "3.333");
    // 3 times 0.335 is 1.005, a tie at two decimals. The money mode drops the five; the price mode
    // would give 1.01, so the result shows which of the two was used.
    const LineAmounts priced = typeIntoLine(line({{Amount::Quantity, "3"}}), defaults(), Amount::Price, "0.335", r);
    EXPECT_EQ(at(priced, Amount::Money), "1.00") << "1.005 by 五舍六入";
    // A rate takes neither the decimals nor the modes of r. 12.375 is exact in binary, so this is
    // a true tie and not a value slightly off it.
    EXPECT_EQ(ChainRounding::rate(12.375), "12.38");
}

TEST(AmountChain, PickedPricesFollowTheirSource)
{
    const struct {
        const char* name;
        // In order: the sell price, whether the order has a client, the client's price if one was
        // found, and the picked tax rate if there is one.
        PickedPrice picked;
        Values expected;
    } cases[] = {
        {"no client: the sell price, the rate the line had applied by the money rule",
         {"100", false, std::nullopt, std::nullopt},
         {{Amount::Price, "100"}, {Amount::RealPrice, "100"}, {Amount::Money, "300.00"}, {Amount::ShouldMoney, "270.00"},
          {Amount::DiscountRate, "90"}}},
        {"a client price: price and real price equal, no discount",
         {"100", true, QStringLiteral("88"), std::nullopt},
         {{Amount::Price, "88"}, {Amount::RealPrice, "88"}, {Amount::Money, "264.00"}, {Amount::ShouldMoney, "264.00"},
          {Amount::DiscountMoney, "0.00"}, {Amount::TaxTotal, "264.00"}, {Amount::DiscountRate, ""}}},
        {"a client without a price source: the rate is recomputed; the tax follows the picked tax rate",
         {"100", true, std::nullopt, QStringLiteral("13")},
         {{Amount::Price, "100"}, {Amount::DiscountRate, ""}, {Amount::TaxRate, "13"}, {Amount::TaxMoney, "35.10"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The quantity and the rate of 90 are there before the pick, and the results depend on
        // both: 3 times 100 is 300.00, and 90 percent of it 270.00. In the last case the tax of
        // 35.10 is 13 percent of 270, not of 300, even though the rate ends up blank.
        AmountChain chain(line({{Amount::Quantity, "3"}, {Amount::DiscountRate, "90"}}), defaults(), kRounding);
        applyPickedPrice(chain, c.picked);
        expectLine(chain.values(), c.expected);
    }
}

TEST(LinePost, RealPriceIsDerivedWhenItsEditorIsNotPlaced)
{
    const LineAmounts values = line({{Amount::Quantity, "3"}, {Amount::Price, "10"}, {Amount::ShouldMoney, "25"}});
    // 25 / 3 gives 8.33: the real price comes from the should money and the quantity, not from the
    // price of 10.
    EXPECT_EQ(at(lineAmountsForPost(values, defaults(), kRounding), Amount::RealPrice), "8.33");
    // Without a quantity there is nothing to divide by, so the price is taken over as it stands,
    // without added decimals.
    EXPECT_EQ(at(lineAmountsForPost(line({{Amount::Price, "10"}}), defaults(), kRounding), Amount::RealPrice), "10");
    // With its editor placed, the real price is posted as the line holds it, here blank.
    EXPECT_EQ(at(lineAmountsForPost(values, PlacedEditors::all(), kRounding), Amount::RealPrice), "");
}

TEST(OrderMoney, TotalsFromSumsAndTheOutstandingAmount)
{
    // Floating-point noise of the sums is dropped; after discount and with
    // tax take the money decimals and mode.
    OrderTotals t = orderTotalsFromSums(0.1 + 0.2, 0.3, 3.9000000000000004, 2, QStringLiteral("四舍五入"));
    // The plain sums are not padded to the money decimals, unlike the two derived totals below.
    EXPECT_EQ(t.money, "0.3");
    EXPECT_EQ(t.tax, "3.9");
    EXPECT_EQ(t.afterDiscount, "0.00");
    EXPECT_EQ(t.withTax, "3.90");
    t = orderTotalsFromSums(30, 3, 3.51, 1, QString());
    // 30 - 3 is 27.0, and with the tax 30.51, which one decimal makes 30.5.
    EXPECT_EQ(t.afterDiscount + ' ' + t.withTax, "27.0 30.5");
    t = orderTotalsFromSums(30, 3, 3.55, 1, QStringLiteral("五舍六入"));
    // 27 + 3.55 is 30.55; this mode drops the five, where 四舍五入 would give 30.6.
    EXPECT_EQ(t.withTax, "30.5");

    // A blank total or payment counts as 0, a total may carry thousands separators, and paying
    // more than the total gives a negative amount: 30 - 40.5 is -10.50. The result is rounded to
    // the given decimals, so 33.95 at one decimal becomes 33.9 under 五舍六入.
    const struct {
        const char *total, *paid;
        int decimals;
        const char* mode;
        const char* owed;
    } cases[] = {
        {"", "", 2, "四舍五入", "0.00"},   {"33.90", "", 2, "四舍五入", "33.90"}, {"33.90", "10", 2, "四舍五入", "23.90"},
        {"1,033.95", "0", 1, "四舍五入", "1034.0"}, {"33.95", "0", 1, "五舍六入", "33.9"}, {"30", "40.5", 2, "", "-10.50"},
    };
    // The mode holds Chinese characters and must be decoded as UTF-8 to match its name; the owed
    // amounts are plain ASCII, for which Latin-1 is enough.
    for (const auto& c : cases)
        EXPECT_EQ(orderOutstanding(c.total, c.paid, c.decimals, QString::fromUtf8(c.mode)), QString::fromLatin1(c.owed))
            << c.total << " - " << c.paid;
}

} // namespace
