// The figures a delivery line shows: signed values, the real unit price in
// every rounding mode and the discount rate, as the bill views and the
// statistics read them.
#include "DeliveryLineFigures.h"

#include <gtest/gtest.h>

namespace {

using namespace qz;
using namespace qz::deliveries;

QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("<empty>") : Field::textOf(FieldKind::Float, v); }

TEST(DeliveryLineFigures, SignedValuesShowReturnsPositive)
{
    struct Case {
        QVariant stored;
        bool isReturn;
        const char* shown;
    } cases[] = {
        {5.0, false, "5"},        {QVariant(), false, "<empty>"}, {-5.0, true, "5"},  {-50.25, true, "50.25"},
        {QVariant(), true, "0"}, {0.0, true, "0"},                {3.0, true, "-3"}, // a stored positive return line
    };
    for (const Case& c : cases) {
        const QVariant v = signedValue(c.stored, FieldKind::Float, c.isReturn);
        EXPECT_EQ(text(v), QString::fromLatin1(c.shown)) << c.stored.toString().toStdString() << (c.isReturn ? " return" : "");
        EXPECT_FALSE(text(v).startsWith(QLatin1String("-0"))) << text(v).toStdString();
    }
}

TEST(DeliveryLineFigures, RealUnitPriceAndDiscountRate)
{
    struct Case {
        double quantity, money;
        QVariant listPrice;
        int decimals;
        const char* mode;
        const char* price;
        const char* rate;
    } cases[] = {
        {3, 27, 10.0, 2, "四舍五入", "9", "90"},             // list 10, 3 sold for 27
        {-3, -27, 10.0, 2, "四舍五入", "9", "90"},           // the same return, stored negated
        {0, 5, 10.0, 2, "四舍五入", "<empty>", "0"},         // no quantity: no price, rate 0 of 10
        {0, 0, 0.0, 2, "四舍五入", "<empty>", "<empty>"},    // ... and no rate without a list price
        {4, 0, 10.0, 2, "四舍五入", "10", "<empty>"},        // nothing sold for money: the list price
        {4, 0, QVariant(), 2, "四舍五入", "<empty>", "<empty>"}, // ... empty when that is empty
        {3, 20, 0.0, 2, "四舍五入", "6.67", "<empty>"},      // a price without a list price
        {4, 5, 2.0, 1, "四舍五入", "1.3", "65"},             // 1.25 by each mode at one decimal
        {4, 5, 2.0, 1, "五舍六入", "1.2", "60"},
        {4, 4.96, 2.0, 1, "三舍四入", "1.3", "65"},          // 1.24
        {4, 4.92, 2.0, 1, "二舍三入", "1.3", "65"},          // 1.23
        {4, 4.88, 2.0, 1, "一舍二入", "1.3", "65"},          // 1.22
        {4, 4.84, 2.0, 1, "一舍二入", "1.2", "60"},          // 1.21
        {3, 10, 7.0, 3, "四舍五入", "3.333", "47.61"},       // the rate rounded to two decimals
    };
    for (const Case& c : cases) {
        const QVariant price = realUnitPrice(c.quantity, c.money, c.listPrice, c.decimals, QString::fromUtf8(c.mode));
        const std::string what = std::to_string(c.quantity) + " " + std::to_string(c.money) + " " + c.mode;
        EXPECT_EQ(text(price), QString::fromLatin1(c.price)) << what;
        EXPECT_EQ(text(discountRate(price, c.listPrice.toDouble())), QString::fromLatin1(c.rate)) << what;
    }
}

} // namespace
