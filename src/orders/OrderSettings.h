#pragma once
// The settings every order window reads once and hands to the order rules,
// the pricing and the totals: numbering, the decimals and rounding modes of
// bill money and unit prices, the default tax rate and the two pricing switches.
#include <QString>

namespace qz::orders {

struct OrderSettings {
    bool autoNumber = false;     // order numbers generated ("产品销售订单")
    int moneyDecimals = 1;       // bill money: decimals and mode of "产品销售单据"
    QString moneyMode;
    int priceDecimals = 1;       // unit prices: "产品销售单价"
    QString priceMode;
    QString defaultTaxRate;      // SELL_TAX of "产品销售单据", the tax rate of new lines
    bool kickbackByType = false; // "客户产品类别折扣": rates per top-level type and client kind
    bool taxByType = false;      // "税率按产品类别": tax rates per top-level type

    // As the database and the logged-on session hold them now.
    static OrderSettings read();
};

} // namespace qz::orders
