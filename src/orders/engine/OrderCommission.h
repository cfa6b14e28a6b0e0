#pragma once
// The commission of a salesperson credited on an order, as pure functions of
// the three boxes of its editor: the order money it is based on, the rate in
// percent and the commission money. Each box has one rule, run when the text
// it shows changes; the rate and commission rules act only on the clerk's own
// typing there (the box has the focus), so that what one rule writes never
// sets off another and nothing loops.
#include <QString>

#include <optional>

namespace qz::orders {

enum class CommissionBox { Money, Rate, Commission };

// The texts the three boxes show (unreadable or empty text counts as 0).
struct CommissionTexts {
    QString money, rate, commission;
};

// What a rule writes: the box and its new text.
struct CommissionWrite {
    CommissionBox box;
    QString text;
    bool operator==(const CommissionWrite&) const = default;
};

// The rule of `changed`'s box after its text changed, `focused` the box that
// has the input focus (none while the program writes):
// - money, whoever wrote it, and rate, typed: commission = rate × money / 100
//   to the money decimals in the money mode, when the rate is not 0;
// - commission, typed: rate = commission / money × 100 to 2 decimals, plainly,
//   when the money is not 0.
std::optional<CommissionWrite> commissionRule(CommissionBox changed, const CommissionTexts& shown,
                                              std::optional<CommissionBox> focused, int moneyDecimals,
                                              const QString& moneyMode);

} // namespace qz::orders
