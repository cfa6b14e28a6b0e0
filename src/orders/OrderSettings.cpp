/*
 * Gathers the order settings from three helper calls and two session globals into one plain copy,
 * so a later change of them reaches a window only through another read().
 */
#include "OrderSettings.h"

#include "QZNamedParams.h"
#include "QZShellState.h"

namespace qz::orders {

OrderSettings OrderSettings::read()
{
    OrderSettings s;
    s.autoNumber = AutoIdEnabled(QStringLiteral("产品销售订单"));
    DecimalSetting(QStringLiteral("产品销售单据"), s.moneyDecimals, s.moneyMode);
    DecimalSetting(QStringLiteral("产品销售单价"), s.priceDecimals, s.priceMode);
    SellTax(QStringLiteral("产品销售单据"), s.defaultTaxRate);
    s.kickbackByType = gKickbackByProductType;
    s.taxByType = gTaxByProductType;
    return s;
}

} // namespace qz::orders
