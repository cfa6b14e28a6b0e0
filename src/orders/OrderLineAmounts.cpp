/*
 * Moves an order line's amounts between its data set and the AmountChain that computes them,
 * prices a line from a picked product and checks a line's numbers. Amounts travel as text in a
 * LineAmounts array indexed by Amount: lineAmountsOf reads it, the chain or lineAmountsForPost
 * works on it, and writeLineAmounts writes back what differs. For a pick, priceOrderLine first
 * gets prices and tax rate from findPickedPrice. OrderSettings supplies the rounding to the chain
 * and to the checks alike.
 */
#include "OrderLineAmounts.h"

#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZTreeConditions.h"

namespace qz::orders {

namespace {

void setText(Field* f, const QString& text)
{
    if (text.isEmpty())
        f->clear();
    else
        f->setAsString(text);
}

} // namespace

void writeAmount(Field& f, const QString& text)
{
    // Empty text becomes null, not 0, so an amount left blank stays distinct from an entered zero.
    if (text.isEmpty())
        f.clear();
    else if (FitsDouble(text))
        f.setAsString(text);
    else
        f.setAsFloat(MoneyToFloat(text)); // the save refuses it by name
}

PlacedEditors placedLineEditors(const fielddefs::FieldDefinitions& lineRows)
{
    PlacedEditors placed;
    // A row counts only when the catalogue knows its column, its find type reads as "T" and the
    // column is an amount. The catalogue test comes first because readFindType dereferences its
    // result.
    for (const fielddefs::FieldDefinition& row : lineRows)
        if (const fielddefs::CatalogueColumn* c = fielddefs::OrderLineKind().column(row.fieldName);
            c && fielddefs::readFindType(*c, row.findType) == QLatin1String("T"))
            if (const std::optional<Amount> a = amountOfColumn(row.fieldName))
                placed.place(*a);
    return placed;
}

ChainRounding chainRounding(const OrderSettings& settings)
{
    return {settings.moneyMode, settings.priceDecimals, settings.priceMode};
}

NumberRoundings numberRoundings(const OrderSettings& settings)
{
    NumberRoundings r;
    r.price = {settings.priceDecimals, settings.priceMode};
    // Line money is held to 2 decimals whatever moneyDecimals says; that setting reaches only
    // billAmount.
    r.money = {2, settings.moneyMode};
    r.billAmount = {settings.moneyDecimals, settings.moneyMode};
    return r;
}

namespace {

// The caption the line definitions give the column, else the default row's.
QString captionOf(const Field& f, Amount a)
{
    // A label equal to the field name is taken to mean that no caption was defined.
    if (f.displayLabel() != f.fieldName())
        return f.displayLabel();
    // The names the field dialog offers the columns under.
    static const char* const defaults[kAmountCount] = {"产品数量", "产品价格", "产品金额", "优惠折扣", "优惠金额",
                                                        "实售价格", "实售金额", "纳税比率", "纳税金额", "应付金额"};
    // The texts are picked by the number of the Amount, so the table must keep the order of the
    // enum; a new amount needs its text at the same place.
    return QString::fromUtf8(defaults[size_t(a)]);
}

} // namespace

// Empty text means no objection. The first refusal wins, going through the amounts in enum order,
// and the comparison of discount with money comes last, when both have passed their own checks.
QString orderLineRefusal(const DataSet& line, const OrderSettings& settings)
{
    const NumberRoundings roundings = numberRoundings(settings);
    for (int i = 0; i < kAmountCount; ++i) {
        const Amount a = Amount(i);
        const Field* f = line.findField(amountColumn(a));
        if (!f)
            continue;
        const QString text = f->asString();
        if (text.trimmed().isEmpty()) {
            // Of the amounts, only the quantity may not be blank. A column the data set lacks was
            // skipped above, so a line without a quantity field is not refused for it.
            if (a == Amount::Quantity)
                return NumberNeededMessage(captionOf(*f, a));
            continue;
        }
        if (const QString r = ComputedNumberRefusal(f->asFloat(), captionOf(*f, a), *roundings.of(amountKind(a))); !r.isEmpty())
            return r;
    }
    const Field* money = line.findField(amountColumn(Amount::Money));
    const Field* discount = line.findField(amountColumn(Amount::DiscountMoney));
    if (money && discount && discountAboveMoney(money->asFloat(), discount->asFloat()))
        return DiscountAboveMoneyMessage(captionOf(*discount, Amount::DiscountMoney));
    return {};
}

LineAmounts lineAmountsOf(const DataSet& line)
{
    LineAmounts v;
    for (int i = 0; i < kAmountCount; ++i)
        if (const Field* f = line.findField(amountColumn(Amount(i))))
            v[size_t(i)] = f->asString();
    return v;
}

void writeLineAmounts(DataSet& line, const LineAmounts& amounts)
{
    for (int i = 0; i < kAmountCount; ++i) {
        Field* f = line.findField(amountColumn(Amount(i)));
        // Compared as text, so an unchanged amount is not set again, while "5" against "5.00"
        // counts as a change and is written.
        if (f && f->asString() != amounts[size_t(i)])
            writeAmount(*f, amounts[size_t(i)]);
    }
}

PickedProduct PickedProduct::fromRow(const QVariantMap& row)
{
    // A column missing from the row gives empty text. The values below go in by position and must
    // follow the member order of PickedProduct.
    const auto text = [&](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
    return {text("ENDPRODUCT_RECORD_ID"), text("ENDPRODUCT_ID"),        text("ENDPRODUCT_NAME"),       text("ENDPRODUCT_STANDARD"),
            text("ENDPRODUCT_UNIT"),      text("ENDPRODUCT_TYPE_ID"),   text("ENDPRODUCT_COST_PRICE"), text("ENDPRODUCT_SELL_PRICE")};
}

// Looks for the client's price in falling priority: a special price for the client's kind and this
// product, the rate for the product's top type, then the rate of the client kind itself. The first
// one found ends the search; with none, clientPrice stays as it was initialised and only the sell
// price and tax rate are filled in.
PickedPrice findPickedPrice(Database& db, const QString& clientRecordId, const PickedProduct& product,
                            const OrderSettings& settings, bool taxRatePlaced)
{
    const auto lookUp = [&](const QString& sql, const Params& params) { return SqlValue(db.name(), sql, params); };
    PickedPrice picked;
    picked.sellPrice = product.sellPrice;
    // Without a placed tax rate editor no rate is looked up. By type, the first three characters
    // of the type id are the key, so "001002" is looked up as "001".
    if (taxRatePlaced)
        picked.taxRate = settings.taxByType
                             ? lookUp(QStringLiteral("SELECT ENDPRODUCT_TAX_RATE FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE "
                                                     "WHERE ENDPRODUCT_TYPE_ID = :TYPE"),
                                      {{QStringLiteral("TYPE"), product.typeId.left(3)}})
                             : settings.defaultTaxRate;
    if (clientRecordId.isEmpty())
        return picked;
    // Set before the kind is looked up, so a client without a kind still counts as a client, only
    // without a price of its own.
    picked.hasClient = true;
    const QString kind = lookUp(QStringLiteral("SELECT CLIENT_KIND_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :CLIENT"),
                                {{QStringLiteral("CLIENT"), clientRecordId}});
    if (kind.isEmpty())
        return picked;
    const QString special = lookUp(QStringLiteral("SELECT CLIENT_ENDPRODUCT_PRICE FROM QZ_CLIENT_ENDPRODUCT_PRICE_TABLE "
                                                  "WHERE ENDPRODUCT_RECORD_ID = :PRODUCT AND CLIENT_KIND_ID = :KIND"),
                                   {{QStringLiteral("PRODUCT"), product.recordId}, {QStringLiteral("KIND"), kind}});
    if (!special.isEmpty()) {
        picked.clientPrice = special;
        return picked;
    }
    const ChainRounding rounding = chainRounding(settings);
    const double sell = MoneyToFloat(product.sellPrice);
    // The rate is the percentage of the sell price to be paid, not the part taken off: 85 on a
    // sell price of 200 gives 85 * 200 / 100 = 170, then rounded as a price.
    const auto fromRate = [&](const QString& rate) { return rounding.price(MoneyToFloat(rate) * sell / 100); };
    if (settings.kickbackByType) {
        QString top;
        TypeTopAncestor(product.typeId, top);
        // No top type, or a top type without a rate for this kind, falls through to the kind's
        // general rate below.
        if (!top.isEmpty()) {
            const QString rate = lookUp(QStringLiteral("SELECT CLIENT_KICKBACK_RATE FROM QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE "
                                                       "WHERE ENDPRODUCT_TYPE_ID = :TYPE AND CLIENT_KIND_ID = :KIND"),
                                        {{QStringLiteral("TYPE"), top}, {QStringLiteral("KIND"), kind}});
            if (!rate.isEmpty()) {
                picked.clientPrice = fromRate(rate);
                return picked;
            }
        }
    }
    const QString rate = lookUp(QStringLiteral("SELECT CLIENT_KICKBACK_RATE FROM QZ_CLIENT_KIND_TABLE WHERE CLIENT_KIND_ID = :KIND"),
                                {{QStringLiteral("KIND"), kind}});
    if (!rate.isEmpty())
        picked.clientPrice = fromRate(rate);
    return picked;
}

void priceOrderLine(Database& db, DataSet& line, const QString& clientRecordId, const PickedProduct& product,
                    const OrderSettings& settings, const PlacedEditors& placed)
{
    const std::pair<const char*, const QString*> columns[] = {
        {"ENDPRODUCT_ID", &product.id},           {"ENDPRODUCT_NAME", &product.name},
        {"ENDPRODUCT_STANDARD", &product.standard}, {"ENDPRODUCT_UNIT", &product.unit},
        {"ENDPRODUCT_TYPE_ID", &product.typeId},  {"DETAIL_ORDER_COST_PRICE", &product.costPrice}};
    // An empty product value clears its field, so nothing of a product picked earlier remains in
    // the line.
    for (const auto& [column, value] : columns)
        setText(line.fieldByName(QString::fromLatin1(column)), *value);
    // The chain starts from the amounts already in the line, so a quantity entered before the pick
    // is there when the price is applied. The fields are written only after the chain has
    // finished.
    AmountChain chain(lineAmountsOf(line), placed, chainRounding(settings));
    applyPickedPrice(chain, findPickedPrice(db, clientRecordId, product, settings, placed.placed(Amount::TaxRate)));
    writeLineAmounts(line, chain.values());
}

void prepareOrderLineForPost(DataSet& line, const PlacedEditors& placed, const OrderSettings& settings)
{
    // Only a new line gets its blank delivered numbers set to 0; on an edited line they are left
    // as stored.
    if (line.state() == DataSetState::Insert)
        for (const char* column : {"DETAIL_OUT_NUMBER", "DETAIL_OUT_NUMBER_NEW"})
            if (Field* f = line.findField(QString::fromLatin1(column)); f && f->asString().trimmed().isEmpty())
                f->setAsInteger(0);
    writeLineAmounts(line, lineAmountsForPost(lineAmountsOf(line), placed, chainRounding(settings)));
}

std::optional<products::ProductFind> productPickRequest(products::ProductLookup by, const QString& typed, bool fromButton)
{
    // Leaving the editor blank asks for no pick, but the button does so even with blank text. The
    // typed text is passed on untrimmed.
    if (!fromButton && typed.trimmed().isEmpty())
        return std::nullopt;
    return products::LineFind(by, typed);
}

} // namespace qz::orders
