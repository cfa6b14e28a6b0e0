#pragma once
// Money text and rounding: one reading of money text, five rounding modes,
// and the numbers a clerk types: read whole or refused, rounded to their kind.
#include <QString>

#include <optional>

// Reads a money text: "￥" and what precedes it, "," and blanks removed; empty
// or unreadable text is 0.
double MoneyToFloat(const QString& text);
double ParseMoney(const QString& text);
// Rounds x to n decimals (1..9, else 0) by the named mode; the result as text
// with exactly that many decimals ("12.30", "-5", "0.000"). The arithmetic is
// done on the exact decimal value of x, so no binary noise creeps in.
QString RoundByMode(int n, const QString& mode, double x);
// Text for printing: thousands separators, n decimals (at most 4; 10 = two
// where needed), optionally led by "￥". A minus sign is followed by a digit.
QString FormatMoney(int n, bool sign, double x);

// A decimal text ("-12.345", no exponent) rounded to n decimals by the named
// mode, as RoundByMode does, but on the digits as written: 2.675 gives 2.68.
QString RoundTextByMode(int n, const QString& mode, const QString& decimalText);

// ---- numbers as a clerk types them

// Quantities are kept to 6 decimals (delivered quantities summed likewise).
inline constexpr int kQuantityDecimals = 6;
double RoundQuantity(double x);

// The decimals and rounding mode a kind of number is stored with.
struct NumberRounding {
    int decimals = 2;
    QString mode;
};
// The kinds of the numbers a bill holds: line amounts keep 2 decimals in the
// money mode, bill amounts (header, receipt) the money decimals.
enum class NumberKind { None, Quantity, Price, Money, BillAmount, Rate };
struct NumberRoundings {
    NumberRounding quantity{kQuantityDecimals, {}}, price, money, billAmount, rate{2, {}};
    std::optional<NumberRounding> of(NumberKind kind) const;
};

// Full-width digits, minus sign, point and comma (what a Chinese input method
// types) in their plain forms; every other character stays.
QString PlainNumberForms(const QString& text);

// What a number editor holds, read in the forms MoneyToFloat reads (blanks
// around, a leading "￥", thousands commas) but strictly: one leading minus,
// digits with at most one point, a comma only between groups of three digits
// before it ("1,000", "12,345.5"); anything else ("1,00", "12,5", an exponent,
// "inf", a second sign) is no number. `plain` is the number's own digits
// ("-1000.50").
struct TypedNumber {
    enum Kind { Empty, Incomplete, Number, NotANumber } kind = Empty; // Incomplete: "-", ".", "-."
    QString plain;
    double value = 0;
    // Text that stands for no number: the editor refuses it, and while it
    // stands there it drives none of the values worked out from the editor.
    bool refused() const { return kind == Incomplete || kind == NotANumber; }
};
TypedNumber ReadTypedNumber(const QString& text);

// The text a typed number is stored as: rounded to its kind when given, in
// its shortest form ("3.1", "1000", "0"). Only for a TypedNumber::Number.
QString StoredNumberText(const TypedNumber& typed, const std::optional<NumberRounding>& rounding);
// A number text keeps every significant digit in a double: at most 15.
bool FitsDouble(const QString& decimalText);
// What a number editor's length counts of a text: its digits and points
// (commas and the sign come on top).
int NumberLength(const QString& text);
// How a number editor shows a value it holds (`shown`: the value as the grids
// show it): plain digits, never an exponent; a value beyond what a double
// holds at its kind's decimals in those digits, as its save's refusal names it.
QString EditorNumberText(double value, const std::optional<NumberRounding>& rounding, const QString& shown);

// The refusals, named by the caption of the field.
QString NumberNeededMessage(const QString& caption);                       // "<caption>必须输入一个数字"
QString TooManyDigitsMessage(const QString& caption, const QString& text); // the data layer's wording
QString BelowLowestMessage(const QString& caption, double lowest);         // "<caption>不能小于0"
QString NumberTooLongMessage(const QString& caption, int length);          // a paste beyond the editor's length
QString DiscountAboveMoneyMessage(const QString& caption);                 // "<caption>不能大于产品金额"
// Why what an editor shows cannot be stored (empty when it can): no number
// where one is required, a lone sign or point, text that is no number, or
// more significant digits than a double holds once rounded to its kind.
// `noNumber` replaces "<caption>必须输入一个数字" for an empty required editor
// where a window has its own message; text that is no number is named by
// the caption.
QString TypedNumberRefusal(const QString& text, const QString& caption, bool required,
                           const std::optional<NumberRounding>& rounding, const QString& noNumber = {});
// The same for a value computed from typed values, at its kind's decimals.
QString ComputedNumberRefusal(double value, const QString& caption, const NumberRounding& rounding);
