// Pricing an order line for a picked product on a real database: each price
// source in its order, the switches, rates stored as 0, clients without a
// kind or a kind without rates, price rounding under every mode, the tax
// rate; and the picker request of the three product editors.
#include "OrderBook.h"
#include "OrderFieldDefaults.h"
#include "OrderLineAmounts.h"
#include "QZMoney.h"

namespace {

using namespace orderstest;
using namespace qz::orders;
using qz::products::ProductLookup;

// Fixture that prices one product for clients of different kinds. Kind V1 has the rate 95, V2 none
// and V3 a stored 0. A test changes `settings` or `product`, calls price() and reads the amounts;
// each test gets a new fixture, so the changes do not carry over.
class OrderPricing : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        // Types 001 (top level) > 001002; 002 a top level without rows.
        int n = 0;
        // The product's type 001002 lies below 001, and the rate rows further down are stored for
        // 001, so finding a rate means going from the product's type to its top-level type.
        for (const auto& [id, prior] : {std::pair{"001", "G001"}, std::pair{"001002", "001"}, std::pair{"002", "G001"}})
            db().exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                      "VALUES (:I, :P, :I, :N)",
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", ++n}});
        // A NULL rate and a rate of 0 are different cases: the first leaves the sell price
        // standing, the second makes the price 0.
        kind("V1", "95");
        kind("V2", nullptr);
        kind("V3", "0");
        client("C3", "K003", "无折扣", "V2");
        client("C4", "K004", "零折扣", "V3");
        // The quote in this id would break a statement that put the value into its text.
        client("C'5", "K005", "引号", "V1");
        db().exec("INSERT INTO QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE (CLIENT_KIND_ID, ENDPRODUCT_TYPE_ID, CLIENT_KICKBACK_RATE) "
                  "VALUES ('V1', '001', 90), ('V3', '002', 0)");
        db().exec("INSERT INTO QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE (ENDPRODUCT_TYPE_ID, ENDPRODUCT_TAX_RATE) VALUES ('001', 13)");
        settings.defaultTaxRate = QStringLiteral("17");
        // Cost price 60 and sell price 100, which makes a rate readable as the price it gives: 95
        // becomes 95.
        product = {"E1", "A1", "冰箱", "大", "台", "001002", "60", "100"};
    }
    void kind(const char* id, const char* rate)
    {
        // :K is bound once and used for both the id and the name of the kind. A null `rate` is
        // stored as NULL, not as an empty text.
        db().exec("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KICKBACK_RATE) VALUES (:K, :K, :R)",
                  {{"K", QString::fromLatin1(id)}, {"R", rate ? QVariant(QString::fromLatin1(rate)) : QVariant()}});
    }
    // A new line of quantity 3 priced for `client`; its amounts afterwards.
    LineAmounts price(const QString& client, const PlacedEditors& placed)
    {
        TQZQuery line(&window);
        // The condition is false for every row, so the query opens with the table's columns and no
        // data, ready for an appended line.
        line.setSql("SELECT * FROM QZ_ORDER_DETAIL_TABLE WHERE 1 = 0");
        // With cached updates the appended line stays in memory, so pricing can be repeated
        // without leaving rows in the table.
        line.setCachedUpdates(true);
        line.OpenData();
        line.append();
        // The quantity has to be there before pricing, since the money is worked out from it: at a
        // price of 90 it becomes 270.
        line.fieldByName("DETAIL_ORDER_NUMBER")->setAsString("3");
        priceOrderLine(db(), line, client, product, settings, placed);
        // Checked for every priced line whatever the source of the price: product number, type and
        // unit are copied, and the cost price stays 60, untouched by rates.
        EXPECT_EQ(line.fieldByName("ENDPRODUCT_ID")->asString() + line.fieldByName("ENDPRODUCT_TYPE_ID")->asString()
                      + line.fieldByName("ENDPRODUCT_UNIT")->asString() + line.fieldByName("DETAIL_ORDER_COST_PRICE")->asString(),
                  "A1" + product.typeId + "台60");
        return lineAmountsOf(line);
    }
    // The amounts are held as text; this is for comparing them as numbers, where "90" and "90.00"
    // should be equal.
    static double number(const LineAmounts& v, Amount a) { return MoneyToFloat(at(v, a)); }
    static PlacedEditors defaults() { return placedLineEditors(OrderLineDefaultDefinitions()); }

    // Copied into the line by price(). A test that needs another type or sell price changes it
    // before the call.
    PickedProduct product;
};

TEST_F(OrderPricing, TheDefaultLineLayoutPlacesNeitherShouldMoneyTaxNorRealPrice)
{
    // The default layout decides which amounts the other tests can expect to be filled in; the tax
    // rate in particular depends on its editor being placed.
    const PlacedEditors placed = defaults();
    for (Amount a : {Amount::Quantity, Amount::Price, Amount::Money, Amount::DiscountRate, Amount::DiscountMoney, Amount::TaxTotal})
        EXPECT_TRUE(placed.placed(a)) << amountColumn(a).toStdString();
    for (Amount a : {Amount::ShouldMoney, Amount::TaxRate, Amount::TaxMoney, Amount::RealPrice})
        EXPECT_FALSE(placed.placed(a)) << amountColumn(a).toStdString();
    // An amount is only typed: a row stored with another kind, or none, binds its editor all the same.
    for (const char* kind : {"T", "DT", ""})
        EXPECT_TRUE(placedLineEditors({{"DETAIL_ORDER_TAX_RATE", "税率", "Float", kind, "0", "10", "13", ""}}).placed(Amount::TaxRate))
            << kind;
}

TEST_F(OrderPricing, PriceSourcesInTheirOrder)
{
    // The kind's own price comes first, then the type rate if the switch is on, then the kind's
    // general rate, and last the sell price. The rates are percentages of the sell price: 100 at
    // 90 gives 90, times 3 is 270. The money is rounded even where the price is not: 88.555 * 3 =
    // 265.665 becomes 265.67.
    const struct {
        const char* name;
        const char* client;
        bool byType;
        const char* special; // the kind's own price for the product, if any
        double price, money;
    } cases[] = {
        {"the kind's price as stored, not price-rounded", "C1", true, "88.555", 88.555, 265.67},
        {"the type rate under the switch; the kind's rate unread", "C1", true, nullptr, 90, 270},
        {"the switch off ignores the type row", "C1", false, nullptr, 95, 285},
        {"values bind: a quote in the client's id", "C'5", false, nullptr, 95, 285},
        {"a kind rate stored as 0 is a source", "C4", false, nullptr, 0, 0},
        {"a kind without rates keeps the sell price", "C3", true, nullptr, 100, 300},
        {"a client without a kind keeps the sell price", "C2", true, nullptr, 100, 300},
        {"no client: the sell price", "", true, nullptr, 100, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the special price of the round before, which would otherwise win over the rates
        // in the cases that follow.
        db().exec("DELETE FROM QZ_CLIENT_ENDPRODUCT_PRICE_TABLE");
        if (c.special)
            db().exec("INSERT INTO QZ_CLIENT_ENDPRODUCT_PRICE_TABLE (CLIENT_KIND_ID, ENDPRODUCT_RECORD_ID, CLIENT_ENDPRODUCT_PRICE) "
                      "VALUES ('V1', 'E1', :P)",
                      {{"P", QString::fromLatin1(c.special)}});
        settings.kickbackByType = c.byType;
        const LineAmounts v = price(QString::fromLatin1(c.client), defaults());
        EXPECT_DOUBLE_EQ(number(v, Amount::Price), c.price);
        // The real price is set together with the price, although the default layout places no
        // editor for it.
        EXPECT_DOUBLE_EQ(number(v, Amount::RealPrice), c.price);
        EXPECT_DOUBLE_EQ(number(v, Amount::Money), c.money);
        // Price and real price end equal: no discount rate, no discount money.
        EXPECT_EQ(at(v, Amount::DiscountRate), "");
        EXPECT_EQ(at(v, Amount::DiscountMoney), "0");
    }
    // A type rate stored as 0 is a source too.
    settings.kickbackByType = true;
    // Type 002 has a row with rate 0 for kind V3, the kind of client C4.
    product.typeId = QStringLiteral("002");
    EXPECT_EQ(at(price("C4", defaults()), Amount::Price), "0");
}

TEST_F(OrderPricing, RatePricesRoundByThePriceMode)
{
    // The modes differ in the digit from which they round up: 5, 6, 4, 3 and 2. With one decimal,
    // 12.5 gives 1.25, which becomes 1.3 under the first mode and 1.2 under the second; 12.2 gives
    // 1.22, which becomes 1.3 under the fifth and 1.2 under the first.
    const struct {
        const char* mode;
        const char* rate; // of a sell price of 10: the unrounded price is rate / 10
        const char* price;
    } cases[] = {
        {"四舍五入", "12.5", "1.3"}, {"五舍六入", "12.5", "1.2"}, {"三舍四入", "12.4", "1.3"},
        {"二舍三入", "12.3", "1.3"}, {"一舍二入", "12.2", "1.3"}, {"四舍五入", "12.2", "1.2"},
    };
    product.sellPrice = QStringLiteral("10");
    settings.priceDecimals = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.rate);
        // The rate is changed on V1, the kind of C1. This counts only while pricing by type is
        // off: the type row of V1 would give 10 * 90 / 100 = 9 in every round.
        db().exec("UPDATE QZ_CLIENT_KIND_TABLE SET CLIENT_KICKBACK_RATE = :R WHERE CLIENT_KIND_ID = 'V1'", {{"R", QString::fromLatin1(c.rate)}});
        settings.priceMode = QString::fromUtf8(c.mode);
        EXPECT_EQ(at(price("C1", defaults()), Amount::Price), QString::fromLatin1(c.price));
    }
}

TEST_F(OrderPricing, TaxRateOnlyWhenItsEditorIsPlaced)
{
    // Placed: the rate of the type's top three characters under the switch, else the default.
    settings.taxByType = true;
    // Without a client the sell price of 100 applies, so the line's money is 300 and its tax at 13
    // percent is 39. The type 001002 is looked up by its first three characters, 001.
    LineAmounts v = price("", PlacedEditors::all());
    EXPECT_EQ(at(v, Amount::TaxRate), "13");
    EXPECT_DOUBLE_EQ(number(v, Amount::TaxMoney), 39) << "the tax of the picked rate";
    // With the switch on, a type without a row leaves the rate empty; the default of 17 is not
    // used in its place.
    product.typeId = QStringLiteral("002");
    EXPECT_EQ(at(price("", PlacedEditors::all()), Amount::TaxRate), "") << "no row: no rate";
    settings.taxByType = false;
    EXPECT_EQ(at(price("", PlacedEditors::all()), Amount::TaxRate), "17");
    // Not placed: the line keeps what it had.
    EXPECT_EQ(at(price("", defaults()), Amount::TaxRate), "");
}

TEST_F(OrderPricing, PickRequestsMatchTheTypedTextOnly)
{
    // The texts hold the characters with a meaning in SQL. As a LIKE pattern, 50%_x would also
    // match 50ab_x and 50%Ax; the rows ONeil and Y are there to show that they are not found. Row
    // X contains the text in the middle of a longer one.
    for (const auto& [id, name, standard] : {std::tuple{"O'Neil", "O'Neil 桌", "50%_x"}, std::tuple{"ONeil", "ONeil 桌", "50ab_x"},
                                             std::tuple{"X", "O'Neilson", "150%_xx"}, std::tuple{"Y", "Z", "50%Ax"}})
        db().exec("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD) "
                  "VALUES (:I, :I, :N, :S)",
                  {{"I", QString::fromUtf8(id)}, {"N", QString::fromUtf8(name)}, {"S", QString::fromUtf8(standard)}});
    gProductCaptions[QStringLiteral("ENDPRODUCT_ID")] = QStringLiteral("产品编号");
    gProductCaptions[QStringLiteral("ENDPRODUCT_STANDARD")] = QStringLiteral("产品规格");
    // Runs the request's condition and its bound values against the real table, so the test checks
    // which products are found and not how the condition is written.
    const auto found = [&](ProductLookup by, const QString& typed) {
        const std::optional<qz::products::ProductFind> r = productPickRequest(by, typed, false);
        QStringList ids;
        QSqlQuery q = db().select("SELECT ENDPRODUCT_ID FROM BOM_ENDPRODUCT_TABLE WHERE " + r->condition + " ORDER BY ENDPRODUCT_ID",
                                  r->params);
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    };
    // Number and name must match as a whole: X, named O'Neilson, is not found by a name that
    // merely begins alike.
    EXPECT_EQ(found(ProductLookup::Number, "O'Neil"), QStringList{"O'Neil"});
    EXPECT_EQ(found(ProductLookup::Name, "O'Neil 桌"), QStringList{"O'Neil"});
    EXPECT_EQ(found(ProductLookup::Standard, "50%_x"), (QStringList{"O'Neil", "X"})) << "contained, taken literally";
    EXPECT_EQ(found(ProductLookup::Standard, " 50%_x "), (QStringList{"O'Neil", "X"})) << "the typed text is trimmed";

    // The label shows the text as typed, without the escaping the search needs, and names the
    // comparison: 等于 for the number, 相似 for the standard.
    EXPECT_EQ(productPickRequest(ProductLookup::Number, "O'Neil", false)->label, "查找条件：产品编号 等于 O'Neil");
    EXPECT_EQ(productPickRequest(ProductLookup::Standard, "50%_x", true)->label, "查找条件：产品规格 相似 50%_x");
    // Enter in an empty editor opens no picker; its button opens it on every product.
    EXPECT_FALSE(productPickRequest(ProductLookup::Name, "  ", false));
    // Text of blanks only counts as empty. With the last argument true the request still exists,
    // but its condition is an empty text, so a caller cannot simply append it to WHERE.
    const std::optional<qz::products::ProductFind> all = productPickRequest(ProductLookup::Name, "  ", true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->condition, "");
    EXPECT_EQ(all->label, "查找条件：");
}

} // namespace
