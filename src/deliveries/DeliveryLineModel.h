#pragma once
// The amounts of one delivery or return line, without widgets: quantity,
// second quantity, price, money, discount, amount after discount, tax rate,
// tax, amount with tax, and the two values only shown, the real price and
// the discount rate. The model holds the values as shown (positive on a
// return) as numbers, empty where nothing is there. An edit of one value runs
// the rules of that value's editor as if the editor had the focus; what the
// rules write runs the rules of the values written, under the same focus, so
// one edit has all its chained effects. The window's editors only show it.
#include "OrderAmounts.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qz::deliveries {

enum class LineValue {
    Quantity,     // N   DETAIL_SELL_NUMBER
    Second,       // N2  DETAIL_SELL_NUMBER_NEW
    Price,        // P   DETAIL_SELL_PRICE (not negated)
    Money,        // M   DETAIL_SELL_MONEY
    Discount,     // K   DETAIL_SEKICKBACK_MONEY
    Should,       // S   DETAIL_SELL_SHOULD_MONEY
    TaxRate,      // T   DETAIL_SELL_TAX_RATE (not negated)
    Tax,          // X   DETAIL_SELL_TAX_MONEY
    TaxTotal,     // Y   DETAIL_STAX_SHOULD_MONEY
    RealPrice,    // R   shown only
    DiscountRate, // D   shown only, in percent
};
inline constexpr int kLineValueCount = 11;

// The kind whose decimals the value is stored and shown with.
NumberKind numberKindOf(LineValue v);

// The stored column of a value; empty for the two shown only.
const QString& storedColumn(LineValue v);
// The line query's field that shows the value (N fields for the signed ones).
const QString& shownField(LineValue v);
// Stored negated on a return bill.
bool negatedOnReturn(LineValue v);

// Money to 2 decimals in the money mode, prices in the price decimals and
// mode, rates to 2 decimals plainly.
using LineRounding = orders::ChainRounding;

class DeliveryLineModel {
public:
    DeliveryLineModel() = default;
    DeliveryLineModel(const LineRounding& rounding, bool isReturn) : rounding_(rounding), return_(isReturn) {}

    // The values as shown, taken as they are (no rule runs).
    void load(LineValue v, const QString& text);
    void clear();

    // The clerk types `text` into the value's editor, which has the focus;
    // text the editor will refuse (ReadTypedNumber) changes nothing.
    void edit(LineValue v, const QString& text);
    void edit(LineValue v, std::optional<double> x);
    // The program writes the value's editor while no editor has the focus.
    void write(LineValue v, const QString& text);

    std::optional<double> value(LineValue v) const { return values_[size_t(v)]; }
    double number(LineValue v) const { return values_[size_t(v)].value_or(0); }
    // As an editor shows it: money and rates with 2 decimals, prices with the
    // price decimals, quantities in their shortest form; empty when empty.
    QString text(LineValue v) const;
    // What the line stores: negated on a return where the value is signed;
    // an empty value stays empty on a delivery and is 0 on a return.
    std::optional<double> stored(LineValue v) const;

    bool isReturn() const { return return_; }
    const LineRounding& rounding() const { return rounding_; }

private:
    void set(LineValue v, std::optional<double> x);
    void setRounded(LineValue v, const QString& rounded);
    void changed(LineValue v);
    void realAndRateFromShould();
    void rateFromReal();
    void realFromRate();
    void taxAndTotal();

    LineRounding rounding_;
    bool return_ = false;
    std::array<std::optional<double>, kLineValueCount> values_{};
    std::optional<LineValue> focus_;
};

// Why the line cannot be stored (empty when it can): no quantity, a value
// with more significant digits than a double holds at its kind's decimals, or
// a discount above the line's money, named by `caption` (the field dialog's
// name when it gives none).
QString lineRefusal(const DeliveryLineModel& line, const NumberRoundings& roundings,
                    const std::function<QString(LineValue)>& caption);

// What the posting rule derives from the stored money, discount and tax rate
// (with their signs) before every line write.
struct PostedAmounts {
    double should, tax, taxTotal;
};
PostedAmounts postedAmounts(double money, double discount, double taxRate, const LineRounding& rounding);

// The real price and discount rate a stored line shows: S / N in price
// rounding (0 for the whole money off, the price when there is none, empty at
// N = 0), and R / P × 100 when the real price differs from a price that is
// not 0.
std::optional<double> shownRealPrice(double should, double quantity, std::optional<double> price, const LineRounding& rounding);
std::optional<double> shownDiscountRate(std::optional<double> realPrice, double price);

// The shortest general decimal form of a quantity ("5", "2.5").
QString quantityText(double x);

} // namespace qz::deliveries
