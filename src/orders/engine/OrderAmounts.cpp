/*
 * Keeps the amounts of one order line consistent: a changed column sets off a rule that writes the
 * columns depending on it, and those writes set off further rules. Values enter through
 * AmountChain, which holds them as text and remembers the typed column, so that guarded rules run
 * for that column and a derived value does not feed back. The chain works on its own copy, which
 * the caller reads back. Separate functions complete a line for posting and derive the order's
 * totals and outstanding amount.
 */
#include "OrderAmounts.h"

#include "QZMoney.h"

#include <charconv>
#include <cmath>

namespace qz::orders {

namespace {

// Rules that keep writing each other's columns stop here; real lines settle
// after a few levels.
constexpr int kMaxDepth = 32;

// A number's shortest text ("30", "12.5"), for the values the rules take unrounded.
QString plain(double v)
{
    // Negative zero passes this test too, so "-0" never appears; infinities and NaN also become
    // "0".
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // The shortest form of 100000 is "1e+05", so a text with an exponent is written again in fixed
    // notation.
    if (std::string_view(buf, size_t(res.ptr - buf)).find('e') != std::string_view::npos)
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

const QString& amountColumn(Amount a)
{
    // Indexed by the enum's value, so the order here must follow Amount.
    static const std::array<QString, kAmountCount> names = {
        QStringLiteral("DETAIL_ORDER_NUMBER"),      QStringLiteral("DETAIL_ORDER_PRICE"),
        QStringLiteral("DETAIL_ORDER_MONEY"),       QStringLiteral("DETAIL_OKICKBACK_RATE"),
        QStringLiteral("DETAIL_OKICKBACK_MONEY"),   QStringLiteral("DETAIL_REAL_ORDER_PRICE"),
        QStringLiteral("DETAIL_ORDER_SHOULD_MONEY"), QStringLiteral("DETAIL_ORDER_TAX_RATE"),
        QStringLiteral("DETAIL_ORDER_TAX_MONEY"),   QStringLiteral("DETAIL_OTAX_SHOULD_MONEY")};
    return names[size_t(a)];
}

std::optional<Amount> amountOfColumn(const QString& column)
{
    for (int i = 0; i < kAmountCount; ++i)
        if (amountColumn(Amount(i)).compare(column, Qt::CaseInsensitive) == 0)
            return Amount(i);
    return std::nullopt;
}

NumberKind amountKind(Amount a)
{
    switch (a) {
    case Amount::Quantity: return NumberKind::Quantity;
    case Amount::Price:
    case Amount::RealPrice: return NumberKind::Price;
    case Amount::DiscountRate:
    case Amount::TaxRate: return NumberKind::Rate;
    default: return NumberKind::Money;
    }
}

PlacedEditors PlacedEditors::all()
{
    PlacedEditors p;
    p.bits_.set();
    return p;
}

// Money and rates keep two decimals; only prices follow a configurable count. The rate rounding is
// static because it uses no setting.
QString ChainRounding::money(double x) const { return RoundByMode(2, moneyMode, x); }
QString ChainRounding::price(double x) const { return RoundByMode(priceDecimals, priceMode, x); }
QString ChainRounding::rate(double x) { return RoundByMode(2, QString(), x); }

// ---------------------------------------------------------------- the chain

AmountChain::AmountChain(const LineAmounts& values, const PlacedEditors& placed, const ChainRounding& rounding)
    : values_(values), placed_(placed), rounding_(rounding)
{
}

double AmountChain::value(Amount a) const { return MoneyToFloat(text(a)); }

// True when the column is the one typed, or is the price during a product pick. Rules that work
// backwards ask this first, otherwise a derived value would recalculate the value it came from.
bool AmountChain::guard(Amount a) const { return focus_ == a || (a == Amount::Price && pricePick_); }

void AmountChain::type(Amount column, const QString& text)
{
    // Text the editor will refuse ("12,5") leaves the line as it was.
    if (!placed_.placed(column) || ReadTypedNumber(text).refused())
        return;
    focus_ = column;
    set(column, text);
}

// Leaves focus_ alone, so a guarded rule stays quiet for a column merely written, while the rules
// for quantity, money, should-money and tax money still run.
void AmountChain::write(Amount column, const QString& text) { set(column, text); }

void AmountChain::set(Amount a, const QString& text)
{
    // Equal text ends the cascade. The comparison is textual, so "30" and "30.00" count as a
    // change.
    if (at(values_, a) == text)
        return;
    // Stored before the test below: an unbound column, or one reached at the depth limit, keeps
    // its new value but sets off no rule.
    at(values_, a) = text;
    if (bound(a) && depth_ < kMaxDepth) {
        ++depth_;
        run(a);
        --depth_;
    }
}

// With should-money 270 and a rate of 13, the tax is 35.1 and the total 305.1. The tax goes first
// because the total reads it.
void AmountChain::taxAndTotal()
{
    set(Amount::TaxMoney, rounding_.money(value(Amount::ShouldMoney) * value(Amount::TaxRate) / 100));
    set(Amount::TaxTotal, rounding_.money(value(Amount::ShouldMoney) + value(Amount::TaxMoney)));
}

void AmountChain::discountTaxAndTotal()
{
    set(Amount::DiscountMoney, rounding_.money(value(Amount::Money) - value(Amount::ShouldMoney)));
    taxAndTotal();
}

// A price of 30 and a real price of 27 give a rate of 90. Without a discount the flag decides:
// true empties the rate, false writes 100. A price of 0 empties it too, which avoids the division.
void AmountChain::rateFromRealPrice(bool onlyWhenDiscounted)
{
    const double price = value(Amount::Price);
    const bool discounted = value(Amount::RealPrice) != price;
    if (price != 0 && (discounted || !onlyWhenDiscounted))
        set(Amount::DiscountRate, ChainRounding::rate(value(Amount::RealPrice) / price * 100));
    else
        set(Amount::DiscountRate, QString());
}

void AmountChain::realPriceFromRate()
{
    // A rate of 0 or none means no discount.
    if (value(Amount::DiscountRate) != 0)
        set(Amount::RealPrice, rounding_.price(value(Amount::DiscountRate) * value(Amount::Price) / 100));
    else
        set(Amount::RealPrice, text(Amount::Price));
}

// Typing price 30 at quantity 10 with no discount rate writes money 300, then should-money 300,
// whose rule sets the discount to 0, the tax from its rate, the real price to 30 and the rate to
// 100. The real price and rate rules are then reached as well but return at their guards.
void AmountChain::run(Amount a)
{
    const double quantity = value(Amount::Quantity);
    switch (a) {
    case Amount::Price:
        if (!guard(Amount::Price))
            return;
        [[fallthrough]];
    case Amount::Quantity:
        set(Amount::Money, rounding_.money(value(Amount::Quantity) * value(Amount::Price)));
        return;
    case Amount::Money:
        // Typed money gives the unit price: 300 at quantity 10 makes 30. Without a quantity there
        // is nothing to divide by, and the price is emptied.
        if (guard(Amount::Money)) {
            if (quantity != 0)
                set(Amount::Price, rounding_.price(value(Amount::Money) / quantity));
            else
                set(Amount::Price, QString());
        }
        // A rate typed as 0 is a rate: everything is discounted away.
        if (!text(Amount::DiscountRate).isEmpty())
            set(Amount::ShouldMoney, rounding_.money(value(Amount::Money) * value(Amount::DiscountRate) / 100));
        else
            set(Amount::ShouldMoney, plain(value(Amount::Money)));
        // Needed although the should-money rule does the same, because that rule is skipped when
        // its text does not change. At a rate of 0, should-money stays 0 while money goes from 300
        // to 600, and the discount must still follow.
        discountTaxAndTotal();
        return;
    case Amount::ShouldMoney:
        discountTaxAndTotal();
        // A typed real price must survive its own result. At quantity 10, 0.3333 gives a
        // should-money that may round to 3.33, and dividing back would replace the entry with
        // 0.333.
        if (!guard(Amount::RealPrice)) {
            if (value(Amount::Quantity) != 0)
                set(Amount::RealPrice, rounding_.price(value(Amount::ShouldMoney) / value(Amount::Quantity)));
            else
                set(Amount::RealPrice, text(Amount::Price));
        }
        rateFromRealPrice(false);
        return;
    case Amount::DiscountMoney:
        // Typed 30 off money 300 leaves should-money 270, and at quantity 10 a real price of 27.
        // With a unit price of 30 the rate becomes 90.
        if (!guard(Amount::DiscountMoney))
            return;
        set(Amount::ShouldMoney, rounding_.money(value(Amount::Money) - value(Amount::DiscountMoney)));
        taxAndTotal();
        // The whole money off is a real price, and so a rate, of 0.
        if (value(Amount::Quantity) == 0)
            set(Amount::RealPrice, QString());
        else
            set(Amount::RealPrice, rounding_.price(value(Amount::ShouldMoney) / value(Amount::Quantity)));
        rateFromRealPrice(true);
        return;
    case Amount::DiscountRate:
        if (!guard(Amount::DiscountRate))
            return;
        // The real price comes first because should-money is built from it: 90 percent of 30 is
        // 27, times 10 is 270.
        realPriceFromRate();
        set(Amount::ShouldMoney, rounding_.money(value(Amount::Quantity) * value(Amount::RealPrice)));
        discountTaxAndTotal();
        // The should-money rule may have derived the real price again.
        if (!guard(Amount::RealPrice))
            realPriceFromRate();
        return;
    case Amount::RealPrice:
        if (!guard(Amount::RealPrice))
            return;
        set(Amount::ShouldMoney, rounding_.money(value(Amount::Quantity) * value(Amount::RealPrice)));
        discountTaxAndTotal();
        // Passing true empties the 100 that the should-money rule writes when the typed real price
        // equals the unit price.
        rateFromRealPrice(true);
        return;
    case Amount::TaxRate:
        if (guard(Amount::TaxRate))
            taxAndTotal();
        return;
    case Amount::TaxMoney:
        set(Amount::TaxTotal, rounding_.money(value(Amount::ShouldMoney) + value(Amount::TaxMoney)));
        // Typed tax of 39 on should-money 300 gives a rate of 13. The guard on the rate rule then
        // keeps that rounded rate from recalculating the tax.
        if (guard(Amount::TaxMoney)) {
            if (value(Amount::ShouldMoney) != 0)
                set(Amount::TaxRate, ChainRounding::rate(value(Amount::TaxMoney) / value(Amount::ShouldMoney) * 100));
            else
                set(Amount::TaxRate, QString());
        }
        return;
    case Amount::TaxTotal:
        return;
    }
}

// The caller's values are not changed. A refused text or a column without an editor returns them
// as they were.
LineAmounts typeIntoLine(const LineAmounts& values, const PlacedEditors& placed, Amount column, const QString& text,
                         const ChainRounding& rounding)
{
    AmountChain chain(values, placed, rounding);
    chain.type(column, text);
    return chain.values();
}

// The sign of the money sets the direction: 120 off 100 and -120 off -100 are both above, while a
// discount equal to the money is not.
bool discountAboveMoney(double money, double discount)
{
    // Beyond the money its rate would fall below 0; the other way it is a
    // price above the unit price.
    return money >= 0 ? discount > money : discount < money;
}

// ---------------------------------------------------------------- product pick

void applyPickedPrice(AmountChain& chain, const PickedPrice& picked)
{
    // Lets the price rule run although no one typed the price; it must be switched off again at
    // the end.
    chain.setPricePick(true);
    // The tax rate goes first, so that the tax the price sets off is the
    // picked product's.
    if (picked.taxRate)
        chain.write(Amount::TaxRate, *picked.taxRate);
    chain.write(Amount::Price, picked.sellPrice);
    chain.write(Amount::RealPrice, chain.text(Amount::Price));
    if (picked.hasClient) {
        if (picked.clientPrice) {
            // The discount lies in the price itself: price and real price end
            // equal, as the source gave them (a stored price is not rounded).
            const QString& p = *picked.clientPrice;
            chain.write(Amount::Price, p);
            chain.write(Amount::RealPrice, p);
            const ChainRounding& r = chain.rounding();
            // Written directly because a rate left on the line still takes part in the price
            // cascade: client price 25 at quantity 10 with an old rate of 90 gives 225, and this
            // makes it 250.
            chain.write(Amount::ShouldMoney, r.money(chain.value(Amount::Quantity) * MoneyToFloat(p)));
            chain.write(Amount::DiscountMoney, r.money(chain.value(Amount::Money) - chain.value(Amount::ShouldMoney)));
            chain.write(Amount::TaxMoney, r.money(chain.value(Amount::ShouldMoney) * chain.value(Amount::TaxRate) / 100));
            chain.write(Amount::TaxTotal, r.money(chain.value(Amount::ShouldMoney) + chain.value(Amount::TaxMoney)));
        }
        const double real = chain.value(Amount::RealPrice);
        const double price = chain.value(Amount::Price);
        // Equal prices leave the rate empty rather than 100.
        if (real != price && price != 0 && !chain.text(Amount::RealPrice).isEmpty())
            chain.write(Amount::DiscountRate, ChainRounding::rate(real / price * 100));
        else
            chain.write(Amount::DiscountRate, QString());
    }
    chain.setPricePick(false);
}

// ---------------------------------------------------------------- post, totals, outstanding

LineAmounts lineAmountsForPost(const LineAmounts& values, const PlacedEditors& placed, const ChainRounding& rounding)
{
    LineAmounts out = values;
    // With no editor for the real price, it is derived here from the final should-money, such as
    // 270 / 10 = 27. A placed one is posted as it stands.
    if (!placed.placed(Amount::RealPrice)) {
        const double quantity = MoneyToFloat(at(out, Amount::Quantity));
        at(out, Amount::RealPrice) = quantity != 0 ? rounding.price(MoneyToFloat(at(out, Amount::ShouldMoney)) / quantity)
                                                   : at(out, Amount::Price);
    }
    return out;
}

OrderTotals orderTotalsFromSums(double money, double discount, double tax, int moneyDecimals, const QString& moneyMode)
{
    // Sums of stored floating-point values carry noise far below any amount
    // a clerk types; nine decimals keep every amount and drop the noise.
    const auto sum = [](double x) { return plain(MoneyToFloat(RoundByMode(9, QString(), x))); };
    // Money 300, discount 30 and tax 35.1 give 270 after discount and 305.1 with tax. The three
    // sums keep their own decimals; just the two derived amounts are rounded to moneyDecimals.
    OrderTotals t;
    t.money = sum(money);
    t.discount = sum(discount);
    t.tax = sum(tax);
    t.afterDiscount = RoundByMode(moneyDecimals, moneyMode, MoneyToFloat(t.money) - MoneyToFloat(t.discount));
    t.withTax = RoundByMode(moneyDecimals, moneyMode, MoneyToFloat(t.afterDiscount) + MoneyToFloat(t.tax));
    return t;
}

QString orderOutstanding(const QString& totalWithTax, const QString& paid, int moneyDecimals, const QString& moneyMode)
{
    // A payment above the total gives a negative result, which is not cut off at 0.
    return RoundByMode(moneyDecimals, moneyMode, MoneyToFloat(totalWithTax) - MoneyToFloat(paid));
}

} // namespace qz::orders
