/*
 * Turns a change in one commission box into at most one write to another box. It reads the texts
 * shown, keeps no state between calls and leaves the writing of the result to the caller.
 */
#include "OrderCommission.h"

#include "QZMoney.h"

namespace qz::orders {

std::optional<CommissionWrite> commissionRule(CommissionBox changed, const CommissionTexts& shown,
                                              std::optional<CommissionBox> focused, int moneyDecimals,
                                              const QString& moneyMode)
{
    const double money = MoneyToFloat(shown.money);
    const double rate = MoneyToFloat(shown.rate);
    switch (changed) {
    case CommissionBox::Rate:
        if (focused != CommissionBox::Rate)
            return std::nullopt;
        // A typed rate shares the money step: rate 5 on money 200 gives 5 × 200 / 100 = 10.
        [[fallthrough]];
    case CommissionBox::Money:
        if (rate == 0)
            return std::nullopt;
        return CommissionWrite{CommissionBox::Commission, RoundByMode(moneyDecimals, moneyMode, rate * money / 100)};
    case CommissionBox::Commission:
        // The money is the divisor below, so 0 has to leave here.
        if (focused != CommissionBox::Commission || money == 0)
            return std::nullopt;
        return CommissionWrite{CommissionBox::Rate, RoundByMode(2, QString(), MoneyToFloat(shown.commission) / money * 100)};
    }
    return std::nullopt;
}

} // namespace qz::orders
