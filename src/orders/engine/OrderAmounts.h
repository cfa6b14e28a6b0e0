#pragma once
// The amounts of an order line and of its header, as pure functions of their
// values: the chain of rules that makes every amount of a line follow the one
// the clerk types, the prices a product pick writes, what a line stores when
// it is posted, the header totals and the one outstanding amount. Needs Qt
// Core only; the windows and services keep the values in their data sets.
#include "QZMoney.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>

namespace qz::orders {

// The amount columns of QZ_ORDER_DETAIL_TABLE the rules relate.
enum class Amount {
    Quantity,      // DETAIL_ORDER_NUMBER
    Price,         // DETAIL_ORDER_PRICE
    Money,         // DETAIL_ORDER_MONEY = quantity × price
    DiscountRate,  // DETAIL_OKICKBACK_RATE: real price as a percentage of the price; empty: no discount
    DiscountMoney, // DETAIL_OKICKBACK_MONEY = money − should money
    RealPrice,     // DETAIL_REAL_ORDER_PRICE
    ShouldMoney,   // DETAIL_ORDER_SHOULD_MONEY: after discount, without tax
    TaxRate,       // DETAIL_ORDER_TAX_RATE
    TaxMoney,      // DETAIL_ORDER_TAX_MONEY = should money × tax rate / 100
    TaxTotal,      // DETAIL_OTAX_SHOULD_MONEY = should money + tax money
};
inline constexpr int kAmountCount = 10;

const QString& amountColumn(Amount a);
std::optional<Amount> amountOfColumn(const QString& column);
// The kind whose decimals the column is stored with: the quantity, the two
// prices, the two rates, the line's money.
NumberKind amountKind(Amount a);

// The texts of a line's amounts, as its data set holds them (empty: null).
using LineAmounts = std::array<QString, kAmountCount>;
inline QString& at(LineAmounts& v, Amount a) { return v[size_t(a)]; }
inline const QString& at(const LineAmounts& v, Amount a) { return v[size_t(a)]; }

// The amount editors the line layout placed (bound to their columns). The
// real-price editor follows its column even when not placed, but then no
// one can type in it.
class PlacedEditors {
public:
    PlacedEditors() = default;
    static PlacedEditors all();
    PlacedEditors& place(Amount a)
    {
        bits_.set(size_t(a));
        return *this;
    }
    bool placed(Amount a) const { return bits_.test(size_t(a)); }

private:
    std::bitset<kAmountCount> bits_;
};

// Rounding by role: line money to 2 decimals in the money mode of
// "产品销售单据", prices derived from amounts to the decimals and mode of
// "产品销售单价", rates derived from amounts to 2 decimals, plainly.
struct ChainRounding {
    QString moneyMode;
    int priceDecimals = 2;
    QString priceMode;

    QString money(double x) const;
    QString price(double x) const;
    static QString rate(double x);
};

// One order line's amounts and the rules between them. Each rule belongs to
// the editor of its column and runs when the text that editor shows changes:
// at once and nested, in the rules' own step order; a write that leaves the
// text as it was runs nothing. Guarded rules act only on the clerk's own
// typing in their column (the editor has the focus) and, for the price, while
// a product pick writes it.
class AmountChain {
public:
    AmountChain(const LineAmounts& values, const PlacedEditors& placed, const ChainRounding& rounding);

    // The clerk types `text` into the editor of `column`, which gets the
    // focus; nothing when that editor is not placed or the text is no
    // number the editor takes (ReadTypedNumber).
    void type(Amount column, const QString& text);
    // The program writes `column` (a product pick, the line's defaults):
    // the rules of the editors it changes run under the guards held now.
    void write(Amount column, const QString& text);
    // While a product pick writes its prices the price rule follows them.
    void setPricePick(bool on) { pricePick_ = on; }
    // No editor has the focus.
    void leave() { focus_.reset(); }

    const LineAmounts& values() const { return values_; }
    const QString& text(Amount a) const { return at(values_, a); }
    double value(Amount a) const;
    const PlacedEditors& placed() const { return placed_; }
    const ChainRounding& rounding() const { return rounding_; }

private:
    bool bound(Amount a) const { return placed_.placed(a) || a == Amount::RealPrice; }
    bool guard(Amount a) const;
    void set(Amount a, const QString& text);
    void run(Amount a);
    // The steps the rules share.
    void taxAndTotal();                   // tax money, total with tax
    void discountTaxAndTotal();           // discount money, then tax and total
    void rateFromRealPrice(bool onlyWhenDiscounted);
    void realPriceFromRate();

    LineAmounts values_;
    PlacedEditors placed_;
    ChainRounding rounding_;
    std::optional<Amount> focus_;
    bool pricePick_ = false;
    int depth_ = 0;
};

// The pure form: the line after the clerk typed `text` into `column`.
LineAmounts typeIntoLine(const LineAmounts& values, const PlacedEditors& placed, Amount column, const QString& text,
                         const ChainRounding& rounding);

// A line's discount amount beyond its money, which would leave a negative
// amount and a discount rate below 0 (a negative discount, a price above the
// unit price, is none).
bool discountAboveMoney(double money, double discount);

// What a product pick found for the line (the service looks the sources up).
struct PickedPrice {
    QString sellPrice;                 // the product's sell price
    bool hasClient = false;            // the order names a client
    std::optional<QString> clientPrice; // the client kind's price: as stored, or a rate applied to the sell price
    std::optional<QString> taxRate;     // only when the tax-rate editor is placed
};
// Writes the picked prices through the chain: the tax rate, the sell price
// and the real price, a client price with the amounts after it, and the
// discount rate whenever the order has a client.
void applyPickedPrice(AmountChain& chain, const PickedPrice& picked);

// What a line stores when it is posted: the real price derived from the
// should money and the quantity (or the price at quantity 0) when its editor
// is not placed.
LineAmounts lineAmountsForPost(const LineAmounts& values, const PlacedEditors& placed, const ChainRounding& rounding);

// The header totals from the sums over the order's stored lines: money,
// discount and tax as summed, after discount = money − discount, with tax =
// that + tax, both rounded to the money decimals in the money mode.
struct OrderTotals {
    QString money, discount, afterDiscount, tax, withTax;
};
OrderTotals orderTotalsFromSums(double money, double discount, double tax, int moneyDecimals, const QString& moneyMode);

// The one outstanding amount of an order: total with tax − paid (empty texts
// are 0), rounded to the money decimals in the money mode.
QString orderOutstanding(const QString& totalWithTax, const QString& paid, int moneyDecimals, const QString& moneyMode);

} // namespace qz::orders
