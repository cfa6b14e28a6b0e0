// The delivery line's rules, value by value.
#include "DeliveryLineModel.h"

#include "QZMoney.h"

namespace qz::deliveries {

namespace {

// Keeps a line's values consistent while one of them is typed or written. Both edits and writes go
// through set, which stores the value and lets changed recompute the dependent ones, again through
// set, until nothing differs. During an edit focus_ names the typed value, and the rules consult
// it so that a derived value does not overwrite what was typed. load bypasses the rules. The free
// functions at the end check a finished line and work out posted and shown amounts without a
// model.
std::optional<double> numberOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return MoneyToFloat(text);
}

struct Names {
    const char *stored, *shown;
};
// Indexed by LineValue, so the rows must keep the order of that enum. An empty stored name marks a
// value that is only worked out, and negatedOnReturn relies on it.
const Names kNames[kLineValueCount] = {
    {"DETAIL_SELL_NUMBER", "NDETAIL_SELL_NUMBER"},
    {"DETAIL_SELL_NUMBER_NEW", "NDETAIL_SELL_NUMBER_NEW"},
    {"DETAIL_SELL_PRICE", "DETAIL_SELL_PRICE"},
    {"DETAIL_SELL_MONEY", "NDETAIL_SELL_MONEY"},
    {"DETAIL_SEKICKBACK_MONEY", "NDETAIL_SELL_KICKBACK_MONEY"},
    {"DETAIL_SELL_SHOULD_MONEY", "NDETAIL_SELL_SHOULD_MONEY"},
    {"DETAIL_SELL_TAX_RATE", "DETAIL_SELL_TAX_RATE"},
    {"DETAIL_SELL_TAX_MONEY", "NDETAIL_SELL_TAX_MONEY"},
    {"DETAIL_STAX_SHOULD_MONEY", "NDETAIL_SELL_TAX_SHOULD_MONEY"},
    {"", "DETAIL_REAL_SELL_PRICE"},
    {"", "DETAIL_SELL_KICKBACK_RATE"},
};

} // namespace

NumberKind numberKindOf(LineValue v)
{
    switch (v) {
    case LineValue::Quantity:
    case LineValue::Second:
        return NumberKind::Quantity;
    case LineValue::Price:
    case LineValue::RealPrice:
        return NumberKind::Price;
    case LineValue::TaxRate:
    case LineValue::DiscountRate:
        return NumberKind::Rate;
    // Money, discount, amount due, tax and total with tax end up here.
    default:
        return NumberKind::Money;
    }
}

const QString& storedColumn(LineValue v)
{
    static const auto columns = [] {
        std::array<QString, kLineValueCount> a;
        for (int i = 0; i < kLineValueCount; ++i)
            a[size_t(i)] = QString::fromLatin1(kNames[i].stored);
        return a;
    }();
    return columns[size_t(v)];
}

const QString& shownField(LineValue v)
{
    static const auto fields = [] {
        std::array<QString, kLineValueCount> a;
        for (int i = 0; i < kLineValueCount; ++i)
            a[size_t(i)] = QString::fromLatin1(kNames[i].shown);
        return a;
    }();
    return fields[size_t(v)];
}

bool negatedOnReturn(LineValue v)
{
    // Prices and tax rates keep their sign on a return; quantities and money amounts change it.
    return !storedColumn(v).isEmpty() && v != LineValue::Price && v != LineValue::TaxRate;
}

// Six decimals at most, without trailing zeros: 2.5 becomes "2.500000" and then "2.5", while 100
// becomes "100".
QString quantityText(double x)
{
    QString t = QString::number(x, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative such as -0.0000001 is cut down to "-0" by the steps above.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Runs no rule, so a line read from storage keeps its amounts even where recomputing would round
// differently.
void DeliveryLineModel::load(LineValue v, const QString& text) { values_[size_t(v)] = numberOf(text); }

void DeliveryLineModel::clear()
{
    values_.fill(std::nullopt);
    focus_.reset();
}

void DeliveryLineModel::edit(LineValue v, const QString& text)
{
    // Read as the editor reads it: text it will refuse ("12,5") leaves the
    // line as it was.
    const TypedNumber typed = ReadTypedNumber(text);
    if (typed.refused())
        return;
    // Text that is neither refused nor a number empties the value, and the rules run for that as
    // well.
    edit(v, typed.kind == TypedNumber::Number ? std::optional(typed.value) : std::nullopt);
}

// The focus lasts just for this call; left set, it would make a later recalculation treat the
// value as still being typed.
void DeliveryLineModel::edit(LineValue v, std::optional<double> x)
{
    focus_ = v;
    set(v, x);
    focus_.reset();
}

// With no focus, most rules stay quiet: writing a price changes only the price, whereas writing a
// quantity still recomputes the amounts.
void DeliveryLineModel::write(LineValue v, const QString& text)
{
    focus_.reset();
    set(v, numberOf(text));
}

QString DeliveryLineModel::text(LineValue v) const
{
    const std::optional<double> x = value(v);
    if (!x)
        return {};
    switch (numberKindOf(v)) {
    case NumberKind::Quantity:
        return quantityText(*x);
    case NumberKind::Price:
        // Price and money rounding belong to this model's settings; the rate's rounding is static
        // and the same for all lines.
        return rounding_.price(*x);
    case NumberKind::Rate:
        return LineRounding::rate(*x);
    default:
        break;
    }
    return rounding_.money(*x);
}

std::optional<double> DeliveryLineModel::stored(LineValue v) const
{
    const std::optional<double> x = value(v);
    if (!return_ || !negatedOnReturn(v))
        return x;
    // On a return 5 is stored as -5, and an empty value as 0 rather than empty.
    const double negated = -x.value_or(0);
    return negated == 0 ? 0.0 : negated;
}

void DeliveryLineModel::set(LineValue v, std::optional<double> x)
{
    // A write that leaves the value as it was changes nothing, and runs nothing.
    if (values_[size_t(v)] == x)
        return;
    // Stored before the rules run, because they read the new value back from values_.
    values_[size_t(v)] = x;
    changed(v);
}

// Reads the rounded text back, so the model holds exactly the number that is shown and later steps
// calculate with it.
void DeliveryLineModel::setRounded(LineValue v, const QString& rounded) { set(v, numberOf(rounded)); }

void DeliveryLineModel::taxAndTotal()
{
    setRounded(LineValue::Tax, rounding_.money(number(LineValue::TaxRate) * number(LineValue::Should) / 100));
    // Set here although a changed tax updates the total itself: at a tax rate of 0 the tax stays 0
    // while the amount due may have moved.
    setRounded(LineValue::TaxTotal, rounding_.money(number(LineValue::Tax) + number(LineValue::Should)));
}

void DeliveryLineModel::rateFromReal()
{
    const double price = number(LineValue::Price);
    const double real = number(LineValue::RealPrice);
    // A real price of 90 against a price of 120 gives 75; equal prices or a price of 0 leave the
    // rate empty, meaning no discount.
    if (real != price && price != 0)
        setRounded(LineValue::DiscountRate, LineRounding::rate(real / price * 100));
    else
        set(LineValue::DiscountRate, std::nullopt);
}

void DeliveryLineModel::realFromRate()
{
    // None, or 0 typed, means no discount; a rate the line's amounts gave as
    // 0 is the whole money off.
    const double rate = number(LineValue::DiscountRate);
    // With a price of 120, a rate of 75 gives 90. A typed 0 gives 120 again, while a 0 that came
    // from the amounts gives 0.
    if (rate != 0 || (value(LineValue::DiscountRate) && focus_ != LineValue::DiscountRate))
        setRounded(LineValue::RealPrice, rounding_.price(rate * number(LineValue::Price) / 100));
    else
        set(LineValue::RealPrice, value(LineValue::Price));
}

void DeliveryLineModel::realAndRateFromShould()
{
    // The whole money off is a real price, and so a rate, of 0.
    const double n = number(LineValue::Quantity);
    const double s = number(LineValue::Should);
    // Quantity 4 and amount 80 give a real price of 20. An amount of 0 counts as a full discount
    // only if the line has a price.
    if (n != 0 && (s != 0 || value(LineValue::Price)))
        setRounded(LineValue::RealPrice, rounding_.price(s / n));
    else
        set(LineValue::RealPrice, std::nullopt);
    // A changed rate makes changed() work the real price out again from the rounded rate, unless
    // the real price is the focus.
    rateFromReal();
}

void DeliveryLineModel::changed(LineValue v)
{
    // Most cases return when their value is not the focus, since the rule that derived it also
    // takes care of what follows from it.
    const auto focused = [this](LineValue e) { return focus_ == e; };
    const auto money = [this](double x) { return rounding_.money(x); };
    switch (v) {
    case LineValue::Quantity:
        setRounded(LineValue::Money, money(number(LineValue::Quantity) * number(LineValue::Price)));
        // A rate of 0 is the whole money off, at any quantity.
        if (number(LineValue::RealPrice) != 0 || value(LineValue::DiscountRate) == 0.0) {
            // Quantity 5, price 10 and real price 8 give money 50, amount due 40 and discount 10.
            // The discount comes last because it needs the other two.
            setRounded(LineValue::Should, money(number(LineValue::Quantity) * number(LineValue::RealPrice)));
            setRounded(LineValue::Discount, money(number(LineValue::Money) - number(LineValue::Should)));
        } else {
            set(LineValue::Should, value(LineValue::Money));
            set(LineValue::Discount, std::nullopt);
        }
        taxAndTotal();
        return;
    case LineValue::Money:
        if (!focused(LineValue::Money))
            return;
        // The price must be set before the amount due, whose rule derives the discount rate from
        // it. Money 100 for quantity 4 with a discount of 20 gives price 25, amount due 80, real
        // price 20 and rate 80.
        if (const double n = number(LineValue::Quantity); n != 0)
            setRounded(LineValue::Price, rounding_.price(number(LineValue::Money) / n));
        else
            set(LineValue::Price, std::nullopt);
        setRounded(LineValue::Should, money(number(LineValue::Money) - number(LineValue::Discount)));
        taxAndTotal();
        return;
    case LineValue::Price:
        if (!focused(LineValue::Price))
            return;
        setRounded(LineValue::Money, money(number(LineValue::Quantity) * number(LineValue::Price)));
        // The discount amount is kept when the price changes; the rate adapts to it through the
        // rule for the amount due.
        setRounded(LineValue::Should, money(number(LineValue::Money) - number(LineValue::Discount)));
        taxAndTotal();
        return;
    case LineValue::Should:
        if (focused(LineValue::Should)) {
            setRounded(LineValue::Discount, money(number(LineValue::Money) - number(LineValue::Should)));
            taxAndTotal();
            realAndRateFromShould();
        } else if (focused(LineValue::Price) || focused(LineValue::Money)) {
            // The real price follows the new amount, as the stored line shows
            // it: never one left empty read as the whole money off.
            realAndRateFromShould();
        }
        return;
    case LineValue::Discount:
        if (!focused(LineValue::Discount))
            return;
        setRounded(LineValue::Should, money(number(LineValue::Money) - number(LineValue::Discount)));
        taxAndTotal();
        // Called directly because the rule for the amount due does nothing while the discount is
        // the focus.
        realAndRateFromShould();
        return;
    case LineValue::TaxRate:
        // A rate derived from a typed tax stops here; otherwise the rounded rate would replace
        // that tax.
        if (focused(LineValue::TaxRate))
            taxAndTotal();
        return;
    case LineValue::Tax:
        // Outside the focus check, so the total follows the tax however it was changed.
        setRounded(LineValue::TaxTotal, money(number(LineValue::Tax) + number(LineValue::Should)));
        if (focused(LineValue::Tax)) {
            if (const double s = number(LineValue::Should); s != 0)
                setRounded(LineValue::TaxRate, LineRounding::rate(number(LineValue::Tax) / s * 100));
            else
                set(LineValue::TaxRate, std::nullopt);
        }
        return;
    case LineValue::TaxTotal:
    case LineValue::Second:
        return;
    case LineValue::RealPrice:
        if (!focused(LineValue::RealPrice))
            return;
        // Typing 20 for quantity 4 and money 100 gives amount due 80, discount 20 and, at price
        // 25, rate 80.
        setRounded(LineValue::Should, money(number(LineValue::Quantity) * number(LineValue::RealPrice)));
        setRounded(LineValue::Discount, money(number(LineValue::Money) - number(LineValue::Should)));
        taxAndTotal();
        rateFromReal();
        return;
    case LineValue::DiscountRate:
        if (focused(LineValue::DiscountRate)) {
            // Has to come first, as the amount due is calculated from the real price.
            realFromRate();
            setRounded(LineValue::Should, money(number(LineValue::Quantity) * number(LineValue::RealPrice)));
            setRounded(LineValue::Discount, money(number(LineValue::Money) - number(LineValue::Should)));
            taxAndTotal();
        }
        // While the real price is typed, working it out from the rounded rate could alter the
        // typed number. After a typed rate this second run finds the same price and changes
        // nothing.
        if (!focused(LineValue::RealPrice))
            realFromRate();
        return;
    }
}

// Gives the message for the first problem found, or an empty text if the line can be accepted. The
// quantity is the one value that must be present; other empty values are skipped.
QString lineRefusal(const DeliveryLineModel& line, const NumberRoundings& roundings,
                    const std::function<QString(LineValue)>& caption)
{
    // The names the field dialog offers the values under.
    static const char* const defaults[kLineValueCount] = {"产品数量", "产品数量", "产品价格", "产品金额", "优惠金额", "实售金额",
                                                           "纳税比率", "纳税金额", "应付金额", "实售价格", "优惠折扣"};
    const auto name = [&](LineValue v) {
        const QString given = caption ? caption(v) : QString();
        return given.isEmpty() ? QString::fromUtf8(defaults[size_t(v)]) : given;
    };
    if (!line.value(LineValue::Quantity))
        return NumberNeededMessage(name(LineValue::Quantity));
    for (int i = 0; i < kLineValueCount; ++i) {
        const LineValue v = LineValue(i);
        const std::optional<double> x = line.value(v);
        if (!x)
            continue;
        // The rounding is dereferenced without a check, so roundings must have one for each number
        // kind.
        if (const QString r = ComputedNumberRefusal(*x, name(v), *roundings.of(numberKindOf(v))); !r.isEmpty())
            return r;
    }
    if (orders::discountAboveMoney(line.number(LineValue::Money), line.number(LineValue::Discount)))
        return DiscountAboveMoneyMessage(name(LineValue::Discount));
    return {};
}

// Each step uses the rounded result of the one before, so the parts add up as shown: money 100,
// discount 20 and rate 10 give 80, tax 8 and total 88.
PostedAmounts postedAmounts(double money, double discount, double taxRate, const LineRounding& rounding)
{
    PostedAmounts p;
    p.should = MoneyToFloat(rounding.money(money - discount));
    p.tax = MoneyToFloat(rounding.money(taxRate * p.should / 100));
    p.taxTotal = MoneyToFloat(rounding.money(p.tax + p.should));
    return p;
}

std::optional<double> shownRealPrice(double should, double quantity, std::optional<double> price, const LineRounding& rounding)
{
    if (quantity == 0)
        return std::nullopt;
    // Nothing to pay and no price: nothing to show; of a price, the whole
    // money off is a real price of 0.
    if (should == 0 && !price)
        return std::nullopt;
    // Amount 80 for quantity 4 gives 20; amount 0 on a line with a price gives 0, not empty.
    return MoneyToFloat(rounding.price(should / quantity));
}

std::optional<double> shownDiscountRate(std::optional<double> realPrice, double price)
{
    // A missing real price counts as 0, so it gives a rate of 0 when there is a price.
    const double real = realPrice.value_or(0);
    if (real == price || price == 0)
        return std::nullopt;
    return MoneyToFloat(LineRounding::rate(real / price * 100));
}

} // namespace qz::deliveries
