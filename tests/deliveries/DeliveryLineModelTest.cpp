// The delivery line's amounts without widgets: each edit runs its editor's
// rules with their chained effects, the roundings by kind of value, returns
// stored negated, and what the posting rule derives.
#include "DeliveryLineModel.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qz::deliveries;
using V = LineValue;

// Used in three roles: a starting value, a typed edit and an expected display. It holds text, not
// a number, because the cases depend on the decimals shown ("30.00"), on emptiness and on input
// such as "12,5" that has no numeric value here.
struct Step {
    V value;
    const char* text;
};

// The rows fill this by position, so a new member belongs at the end, with a default, or the
// existing rows shift. An editor left out of shown is not compared, which means a row proves only
// what it lists.
struct Case {
    const char* name;
    std::vector<Step> loaded; // the line as it stood
    std::vector<Step> typed;  // typed one after another, each with the focus in its editor
    std::vector<Step> shown;  // what the editors show afterwards ("" = empty)
    const char* moneyMode = "四舍五入";
    // Three decimals make 10 / 3 show as 3.333. The two half-rounding rows need them too: with two
    // decimals the price 2.125 could not reach the money rounding as a true half.
    int priceDecimals = 2;
};

TEST(DeliveryLineModel, EachEditRunsItsRulesWithTheirChainedEffects)
{
    // To check a row, follow the amounts. "price typed on a discounted line" gives 2 x 20 = 40.00,
    // less the standing discount 6.00 is 34.00, over 2 is a real price of 17.00, and 17 / 20 is a
    // rate of 85.00. The money rounding rows use 2.125 because a double holds it exactly, so the
    // tie is real and the mode alone decides between 2.12 and 2.13.
    const Case cases[] = {
        {"quantity without a real price: S is M, K empty",
         {{V::Price, "10.00"}, {V::TaxRate, "13"}},
         {{V::Quantity, "3"}},
         {{V::Money, "30.00"}, {V::Should, "30.00"}, {V::Discount, ""}, {V::Tax, "3.90"}, {V::TaxTotal, "33.90"}}},
        {"then S typed: R from the rounded rate",
         {{V::Price, "10.00"}, {V::TaxRate, "13"}},
         {{V::Quantity, "3"}, {V::Should, "27.00"}},
         {{V::Discount, "3.00"}, {V::Tax, "3.51"}, {V::TaxTotal, "30.51"}, {V::RealPrice, "9.00"}, {V::DiscountRate, "90.00"}}},
        {"quantity with a real price keeps the discount",
         {{V::Price, "10.00"}, {V::RealPrice, "9.00"}, {V::TaxRate, "0"}},
         {{V::Quantity, "4"}},
         {{V::Money, "40.00"}, {V::Should, "36.00"}, {V::Discount, "4.00"}, {V::TaxTotal, "36.00"}}},
        {"money typed with no quantity empties the price",
         {{V::Price, "10.00"}},
         {{V::Money, "50"}},
         {{V::Price, ""}, {V::Should, "50.00"}, {V::TaxTotal, "50.00"}}},
        {"money typed: the price in the price decimals",
         {{V::Quantity, "3"}, {V::Price, "1.000"}},
         {{V::Money, "10"}},
         {{V::Price, "3.333"}, {V::Should, "10.00"}},
         "四舍五入",
         3},
        {"price typed: money and after it the rest",
         {{V::Quantity, "2"}, {V::Discount, "1.00"}, {V::TaxRate, "10"}},
         {{V::Price, "7.50"}},
         {{V::Money, "15.00"}, {V::Should, "14.00"}, {V::Tax, "1.40"}, {V::TaxTotal, "15.40"}}},
        {"discount typed: S, then R and D",
         {{V::Quantity, "3"}, {V::Price, "10.00"}, {V::Money, "30.00"}, {V::Should, "30.00"}},
         {{V::Discount, "6"}},
         {{V::Should, "24.00"}, {V::RealPrice, "8.00"}, {V::DiscountRate, "80.00"}}},
        {"the whole money as discount: R and D are 0",
         {{V::Quantity, "3"}, {V::Price, "10.00"}, {V::Money, "30.00"}, {V::Should, "30.00"}},
         {{V::Discount, "30"}},
         {{V::Should, "0.00"}, {V::RealPrice, "0.00"}, {V::DiscountRate, "0.00"}}},
        {"money typed on a line without a real price: R and D follow S, as the stored line shows them",
         {{V::Quantity, "3"}},
         {{V::Money, "36"}, {V::Quantity, "2"}},
         {{V::Price, "12.00"}, {V::Money, "24.00"}, {V::Should, "24.00"}, {V::RealPrice, "12.00"}, {V::DiscountRate, ""}}},
        {"price typed on a discounted line: R and D follow S",
         {{V::Quantity, "2"}, {V::Price, "15.00"}, {V::Money, "30.00"}, {V::Discount, "6.00"}, {V::Should, "24.00"},
          {V::RealPrice, "12.00"}, {V::DiscountRate, "80.00"}},
         {{V::Price, "20"}},
         {{V::Money, "40.00"}, {V::Should, "34.00"}, {V::RealPrice, "17.00"}, {V::DiscountRate, "85.00"}}},
        {"the whole money off stays so at another quantity",
         {{V::Quantity, "3"}, {V::Price, "10.00"}, {V::Money, "30.00"}, {V::Should, "30.00"}},
         {{V::Discount, "30"}, {V::Quantity, "2"}},
         {{V::Money, "20.00"}, {V::Discount, "20.00"}, {V::Should, "0.00"}, {V::RealPrice, "0.00"}, {V::DiscountRate, "0.00"}}},
        {"text the editor refuses leaves the line as it was",
         {{V::Quantity, "3"}, {V::Price, "11.25"}, {V::Money, "33.75"}, {V::Should, "33.75"}, {V::TaxRate, "10"}, {V::Tax, "3.38"}},
         {{V::Quantity, "12,5"}, {V::Price, "1,00"}, {V::Money, "-"}, {V::Discount, "1,,000"}, {V::TaxRate, "1,000,0"},
          {V::DiscountRate, "12,5"}, {V::Should, "-"}},
         {{V::Quantity, "3"}, {V::Price, "11.25"}, {V::Money, "33.75"}, {V::Discount, ""}, {V::Should, "33.75"}, {V::TaxRate, "10.00"},
          {V::Tax, "3.38"}, {V::DiscountRate, ""}}},
        {"tax typed sets the rate from S",
         {{V::Money, "40.00"}, {V::Should, "40.00"}},
         {{V::Tax, "5.00"}},
         {{V::TaxRate, "12.50"}, {V::TaxTotal, "45.00"}}},
        {"tax typed on no amount empties the rate",
         {{V::TaxRate, "13"}},
         {{V::Tax, "5"}},
         {{V::TaxRate, ""}, {V::TaxTotal, "5.00"}}},
        {"tax rate typed",
         {{V::Should, "200.00"}},
         {{V::TaxRate, "17"}},
         {{V::Tax, "34.00"}, {V::TaxTotal, "234.00"}}},
        {"real price typed",
         {{V::Quantity, "2"}, {V::Price, "10.00"}, {V::Money, "20.00"}},
         {{V::RealPrice, "8"}},
         {{V::Should, "16.00"}, {V::Discount, "4.00"}, {V::DiscountRate, "80.00"}}},
        {"discount rate typed: R in price rounding, then S",
         {{V::Quantity, "2"}, {V::Price, "20"}, {V::Money, "40.00"}},
         {{V::DiscountRate, "95"}},
         {{V::RealPrice, "19.00"}, {V::Should, "38.00"}, {V::Discount, "2.00"}}},
        {"discount rate emptied: R is the price",
         {{V::Quantity, "2"}, {V::Price, "20.00"}, {V::Money, "40.00"}, {V::RealPrice, "19.00"}, {V::DiscountRate, "95.00"}},
         {{V::DiscountRate, ""}},
         {{V::RealPrice, "20.00"}, {V::Should, "40.00"}, {V::Discount, "0.00"}}},
        {"amount with tax and second quantity run nothing",
         {{V::Should, "10.00"}, {V::Tax, "1.00"}},
         {{V::TaxTotal, "99"}, {V::Second, "7"}},
         {{V::TaxTotal, "99.00"}, {V::Second, "7"}, {V::Should, "10.00"}, {V::Tax, "1.00"}}},
        {"money in the money mode: half rounds down under 五舍六入",
         {{V::Price, "2.125"}},
         {{V::Quantity, "1"}},
         {{V::Money, "2.12"}},
         "五舍六入",
         3},
        {"money in the money mode: half rounds up under 四舍五入",
         {{V::Price, "2.125"}},
         {{V::Quantity, "1"}},
         {{V::Money, "2.13"}},
         "四舍五入",
         3},
    };
    for (const Case& c : cases) {
        // A new model for each case, so nothing carries over between rows. The false makes it a
        // delivery; the test of a return passes true. The row's mode goes into both mode members
        // of the rounding, so these cases cannot tell the two apart.
        DeliveryLineModel m({QString::fromUtf8(c.moneyMode), c.priceDecimals, QString::fromUtf8(c.moneyMode)}, false);
        for (const Step& s : c.loaded)
            m.load(s.value, QString::fromUtf8(s.text));
        // Order matters, since an edit works on what the one before it left. Money 36 typed at
        // quantity 3 gives the price 12.00, and only then does quantity 2 bring the money to
        // 24.00.
        for (const Step& s : c.typed)
            m.edit(s.value, QString::fromUtf8(s.text));
        // Converted to std::string so that the comparison is by content and a failure prints
        // readable text. EXPECT lets the remaining values of the case be checked after a mismatch.
        for (const Step& s : c.shown)
            EXPECT_EQ(m.text(s.value).toStdString(), s.text) << c.name << ": value " << int(s.value);
    }
}

// The user types a return with positive numbers, and the sign changes only on the way to storage.
// The amounts are 3 x 10 = 30, discount 30 - 27 = 3, tax 27 x 13% = 3.51 and total 27 + 3.51 =
// 30.51.
TEST(DeliveryLineModel, AReturnIsShownPositiveAndStoredNegated)
{
    DeliveryLineModel m({QStringLiteral("四舍五入"), 2, QStringLiteral("四舍五入")}, true);
    m.load(V::Price, QStringLiteral("10.00"));
    m.load(V::TaxRate, QStringLiteral("13"));
    m.edit(V::Quantity, QStringLiteral("3"));
    m.edit(V::Should, QStringLiteral("27.00"));
    // Quantities and amounts change sign, but the price and the tax rate stay positive: -3 x 10
    // already gives -30, and a negated price would turn it back.
    const std::pair<V, double> stored[] = {{V::Quantity, -3},  {V::Money, -30},      {V::Discount, -3}, {V::Should, -27},
                                           {V::Tax, -3.51},    {V::TaxTotal, -30.51}, {V::Price, 10},   {V::TaxRate, 13}};
    // 999 matches no expected number, so a value that is absent fails as an ordinary mismatch and
    // the loop goes on.
    for (const auto& [v, x] : stored)
        EXPECT_DOUBLE_EQ(m.stored(v).value_or(999), x) << int(v);
    for (const auto& [v, text] : {std::pair{V::Quantity, "3"}, std::pair{V::Money, "30.00"}, std::pair{V::Discount, "3.00"},
                                  std::pair{V::Should, "27.00"}, std::pair{V::Tax, "3.51"}, std::pair{V::TaxTotal, "30.51"}})
        EXPECT_EQ(m.text(v).toStdString(), text);
    // Nothing typed: a delivery stores nothing, a return 0.
    EXPECT_EQ(m.stored(V::Second), 0.0);
    // This checks for an absent value, not for zero: a stored 0 would count as present and fail
    // here. That is the difference from the return just above.
    EXPECT_FALSE(DeliveryLineModel({}, false).stored(V::Second));
}

// write stands against edit. Writing quantity 4 at 12.50 carries through to 50.00 in the money and
// the total, while writing money 60 leaves the price and the amount due alone.
TEST(DeliveryLineModel, TheProgramsWritesRunOnlyTheRulesThatNeedNoFocus)
{
    // The single pick writes the quantity: its rules run; a written money runs nothing of its own.
    DeliveryLineModel m({QStringLiteral("四舍五入"), 2, QStringLiteral("四舍五入")}, false);
    m.load(V::Price, QStringLiteral("12.50"));
    m.write(V::Quantity, QStringLiteral("4"));
    EXPECT_EQ(m.text(V::Money), QStringLiteral("50.00"));
    EXPECT_EQ(m.text(V::TaxTotal), QStringLiteral("50.00"));
    m.write(V::Money, QStringLiteral("60"));
    // Had the 60 been typed through edit, the price would have been derived again as 60 / 4 =
    // 15.00. It stays 12.50 because that rule belongs to an editor with the focus.
    EXPECT_EQ(m.text(V::Price), QStringLiteral("12.50"));
    EXPECT_EQ(m.text(V::Should), QStringLiteral("50.00"));
}

// These are free functions that work on plain numbers, without a model. They take signed amounts
// as stored, so a return goes in negative and comes out negative.
TEST(DeliveryLineModel, ThePostingRuleAndTheShownPrices)
{
    const LineRounding r{QStringLiteral("四舍五入"), 2, QStringLiteral("四舍五入")};
    // Whatever was typed into X, the stored tax follows T and S.
    const PostedAmounts p = postedAmounts(40, 0, 12.5, r);
    EXPECT_DOUBLE_EQ(p.should, 40);
    EXPECT_DOUBLE_EQ(p.tax, 5);
    EXPECT_DOUBLE_EQ(p.taxTotal, 45);
    // Both inputs carry the sign of the return: -30 - (-3) = -27, and 13% of that is -3.51. A
    // positive discount here would enlarge the return instead of reducing it.
    const PostedAmounts ret = postedAmounts(-30, -3, 13, r);
    EXPECT_DOUBLE_EQ(ret.should, -27);
    EXPECT_DOUBLE_EQ(ret.tax, -3.51);
    EXPECT_DOUBLE_EQ(ret.taxTotal, -30.51);

    EXPECT_EQ(shownRealPrice(27, 3, 10.0, r), 9.0);
    EXPECT_EQ(shownRealPrice(-27, -3, 10.0, r), 9.0); // the signs of a return cancel
    EXPECT_EQ(shownRealPrice(0, 3, 10.0, r), 0.0); // the whole money off
    EXPECT_EQ(shownDiscountRate(0.0, 10), 0.0);
    // With quantity 0 there is nothing to divide by, so the result is absent. That differs from an
    // amount of 0 at quantity 3 above, which is a real price of 0.
    EXPECT_FALSE(shownRealPrice(27, 0, 10.0, r));
    EXPECT_EQ(shownDiscountRate(9.0, 10), 90.0);
    // A real price equal to the price means no discount, and the rate is then absent, not 100. It
    // matches the empty discount rate expected in the edit cases.
    EXPECT_FALSE(shownDiscountRate(10.0, 10));
    EXPECT_FALSE(shownDiscountRate(9.0, 0));
}

} // namespace
