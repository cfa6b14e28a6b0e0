// Product list columns from the definition rows; stock colours.
#include "ProductColumns.h"

#include "QZBasedataParts.h"
#include "QZDialect.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"

namespace qz::products {

namespace {

// Shared by print() and the definition reader, so that hard-wired print fields and those read from
// the definitions carry the same alias.
const QString kAlias = QStringLiteral("D");

TPrintFields print(const QString& name, const QString& caption, bool detail = true)
{
    return {name, caption, kAlias, true, detail};
}

// An empty `findType` leaves FindType empty, as the type column of BuildProductColumns does.
TFieldsData column(const QString& name, const QString& caption, const char* letter, const char* findType)
{
    TFieldsData f = fieldOf(name, caption, letter, true, false);
    f.FindType = QString::fromLatin1(findType);
    return f;
}

// A stock value column: summed, money cells in the ledger format.
TFieldsData stockValue(const QString& name, const QString& caption, bool ledger)
{
    TFieldsData f = column(name, caption, "N", "T");
    f.Footer = fielddefs::kSumFooter;
    f.MoneyCells = ledger;
    f.MoneyCellCount = ledger ? 11 : 0;
    f.DisplayWidth = ledger ? 21 : 10;
    return f;
}

// Both builders call this after their own visible columns. The four captions go into the grid and
// print lists but not into `captions`, so they are never published to other windows. They hold
// Chinese text and must be read as UTF-8, while the column names are plain Latin.
void addAudit(ProductColumns& out)
{
    const struct {
        const char *name, *caption, *letter, *find;
    } audit[] = {{"CREATE_NAME", "建档人员", "C", "T"},
                 {"CREATE_DATE", "建档日期", "D", "D"},
                 {"EDIT_NAME", "修改人员", "C", "T"},
                 {"EDIT_DATE", "修改日期", "D", "D"}};
    for (const auto& a : audit) {
        out.fields.push_back(column(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), a.letter, a.find));
        out.prints.push_back(print(QString::fromLatin1(a.name), QString::fromUtf8(a.caption)));
    }
}

// Used only when the definition table has no rows at all.
ProductColumns builtIn()
{
    // The caller's currency right, ledger flag and window kind play no part here: the set has
    // neither a cost price nor stock value columns, and the sort lists stay empty.
    ProductColumns out;
    TFieldsData type = fieldOf(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), "C", true, true);
    type.DisplayWidth = 6;
    type.Footer = QStringLiteral("合计:");
    out.fields.push_back(type);
    const struct {
        const char *name, *caption;
        int width;
        const char* letter;
    } rows[] = {{"ENDPRODUCT_ID", "产品编号", 6, "C"},          {"ENDPRODUCT_NAME", "产品名称", 20, "C"},
                {"ENDPRODUCT_STANDARD", "产品规格", 20, "C"},    {"ENDPRODUCT_SELL_PRICE", "销售价格", 20, "N"},
                {"ENDPRODUCT_NUMBER", "库存数量", 6, "N"},       {"ENDPRODUCT_TEXT_NOTE", "备注", 120, "C"}};
    out.prints.push_back(print(type.FieldName, type.Caption));
    for (const auto& r : rows) {
        TFieldsData f = column(QString::fromLatin1(r.name), QString::fromUtf8(r.caption), r.letter, "T");
        f.DisplayWidth = r.width;
        // The product number is the one required column of this set, and its footer counts the
        // rows.
        if (f.FieldName == QLatin1String("ENDPRODUCT_ID")) {
            f.Required = true;
            f.Footer = QStringLiteral("@Count");
        }
        // A stock caption published earlier through CaptureProductCaptions wins; the built-in text
        // serves only while there is none.
        if (f.FieldName == QLatin1String("ENDPRODUCT_NUMBER"))
            f.Caption = gProductCaptions.value(f.FieldName, f.Caption);
        out.fields.push_back(f);
        out.prints.push_back(print(f.FieldName, f.Caption));
        // The sale price and the stock get a column and a print field but add no caption, so
        // capturing this set leaves their published captions as they were.
        if (f.FieldName != QLatin1String("ENDPRODUCT_SELL_PRICE") && f.FieldName != QLatin1String("ENDPRODUCT_NUMBER"))
            out.captions.insert(f.FieldName, f.Caption);
    }
    addAudit(out);
    // The two id columns come last and have no print field, so `fields` is longer than `prints`
    // here and the two must not be matched by index.
    out.fields.push_back(fieldOf(QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("纪录编号"), "C", false, true));
    out.fields.push_back(fieldOf(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID"), "C", false, true));
    return out;
}

} // namespace

// Walks the definition rows in their order between a fixed type column and the audit columns. Most
// rows give one column; the sale price row is spread out. With the currency right it yields cost
// price, sale price, value at sale price and value at cost, in that order; without it only sale
// price and value at sale price. The value columns therefore appear only when the definitions
// contain the sale price.
ProductColumns BuildProductColumns(const fielddefs::FieldDefinitions& rows, bool currencyRight, bool ledger,
                                   ProductColumnsFor use)
{
    if (rows.empty())
        return builtIn();
    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(rows, {nullptr, kAlias, true, true, {}});
    ProductColumns out;
    TFieldsData type = column(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), "C", "");
    type.DisplayWidth = 8;
    type.Footer = QStringLiteral("合计");
    out.fields.push_back(type);
    out.prints.push_back(print(type.FieldName, type.Caption));
    out.sortCaptions = read.sortCaptions;
    out.sortFields = read.sortFields;
    for (size_t i = 0; i < read.fields.size(); ++i) {
        TFieldsData f = read.fields[i];
        // Relies on the reader giving one print field for each field, at the same index.
        const TPrintFields& p = read.prints[i];
        out.captions.insert(f.FieldName, f.Caption);
        if (use == ProductColumnsFor::List) {
            if (f.FieldName == QLatin1String("ENDPRODUCT_UNIT"))
                f.FindType.clear(); // the unit is not offered by the find dialog
            else if (f.FieldName == QLatin1String("ENDPRODUCT_MIN_NUMBER") || f.FieldName == QLatin1String("ENDPRODUCT_MAX_NUMBER"))
                f.FindType = QStringLiteral("ESB");
        }
        // Numeric columns keep the footer the reader gave them. Others lose theirs, except the
        // product number, which counts the rows.
        if (f.TypeLetter != QLatin1String("N"))
            f.Footer = f.FieldName == QLatin1String("ENDPRODUCT_ID") ? QStringLiteral("@Count") : QString();
        if (f.FieldName != QLatin1String("ENDPRODUCT_SELL_PRICE")) {
            out.fields.push_back(f);
            out.prints.push_back(p);
            continue;
        }
        // The copy has to be taken before the sale price's footer is cleared, or the cost price
        // would have none either.
        if (currencyRight) {
            // The cost price stands directly before the sale price and takes its footer.
            TFieldsData cost = f;
            cost.FieldName = QStringLiteral("ENDPRODUCT_COST_PRICE");
            cost.Caption = QStringLiteral("成本价格");
            out.fields.push_back(cost);
            out.prints.push_back(print(cost.FieldName, cost.Caption));
            f.Footer.clear();
        }
        out.fields.push_back(f);
        out.prints.push_back(p);
        out.fields.push_back(stockValue(QStringLiteral("SELL_MONEY_STOREROOM"), QStringLiteral("售价金额"), ledger));
        out.prints.push_back(print(QStringLiteral("SELL_MONEY_STOREROOM"), QStringLiteral("售价金额")));
        if (currencyRight) {
            out.fields.push_back(stockValue(QStringLiteral("COST_MONEY_STOREROOM"), QStringLiteral("成本金额"), ledger));
            out.prints.push_back(print(QStringLiteral("COST_MONEY_STOREROOM"), QStringLiteral("成本金额")));
        }
    }
    // Print only: no grid column is added for the note, and its text comes from the subselect in
    // ProductSelect.
    out.prints.push_back(print(QStringLiteral("ENDPRODUCT_NOTE"), QStringLiteral("产品说明"), false));
    addAudit(out);
    return out;
}

// Subselects instead of joins keep a product without a type or note in the list, with NULL in that
// column. The products table stays the only one in the outer FROM, so conditions added later can
// name its columns without a prefix.
QString ProductSelect(bool currencyRight)
{
    // The type name, the note (a print field) and the two stock value columns
    // come with the rows; CalculateStockValues works the values out.
    QString sql = QStringLiteral(
        "SELECT *, (SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE T.ENDPRODUCT_TYPE_ID = "
        "BOM_ENDPRODUCT_TABLE.ENDPRODUCT_TYPE_ID) AS ENDPRODUCT_TYPE_NAME, (SELECT N.ENDPRODUCT_NOTE FROM "
        "QZ_ENDPRODUCT_NOTE_TABLE N WHERE N.ENDPRODUCT_RECORD_ID = BOM_ENDPRODUCT_TABLE.ENDPRODUCT_RECORD_ID) AS "
        "ENDPRODUCT_NOTE, ENDPRODUCT_SELL_PRICE * ENDPRODUCT_NUMBER AS SELL_MONEY_STOREROOM");
    if (currencyRight)
        sql += QStringLiteral(", ENDPRODUCT_COST_PRICE * ENDPRODUCT_NUMBER AS COST_MONEY_STOREROOM");
    return sql + QStringLiteral(" FROM BOM_ENDPRODUCT_TABLE");
}

// Sets the display decimals on the set and returns the pair that CalculateStockValues expects as
// `decimals` and `mode`. The price's rounding mode is read but not handed back, because only
// amounts are rounded.
std::pair<int, QString> ShowStockDecimals(DataSet& products)
{
    NumberDecimals shown;
    QString moneyMode, priceMode;
    DecimalSetting(QStringLiteral("库存产品金额"), shown.money, moneyMode);
    DecimalSetting(QStringLiteral("库存产品单价"), shown.price, priceMode);
    ShowKindDecimals(products, shown);
    return {shown.money, moneyMode};
}

// Replaces the plain SQL products with rounded ones by giving each value column a calculation. The
// decimals and mode are copied into it, so a changed setting takes effect only after another call.
// It also holds the price and stock fields by pointer and is valid only as long as they exist.
void CalculateStockValues(DataSet& products, int decimals, const QString& mode)
{
    Field* stock = products.findField(QStringLiteral("ENDPRODUCT_NUMBER"));
    for (const auto& [value, price] : {std::pair{"SELL_MONEY_STOREROOM", "ENDPRODUCT_SELL_PRICE"},
                                       std::pair{"COST_MONEY_STOREROOM", "ENDPRODUCT_COST_PRICE"}}) {
        Field* f = products.findField(QString::fromLatin1(value));
        Field* p = products.findField(QString::fromLatin1(price));
        // Without the currency right ProductSelect delivers no value at cost, so that pair is
        // passed over while the sale pair still gets its calculation.
        if (!f || !p || !stock)
            continue;
        f->Calculate = [p, stock, decimals, mode](const Field::FieldReader& valueOf) -> QVariant {
            const QString priceText = Field::textOf(p->kind(), valueOf(*p));
            const QString stockText = Field::textOf(stock->kind(), valueOf(*stock));
            // A price or stock without text leaves the value empty.
            if (priceText.trimmed().isEmpty() || stockText.trimmed().isEmpty())
                return {};
            // A price of 2.5 and a stock of 4 give 10 before rounding. A stock of "0" counts as
            // text and gives 0, not an empty value.
            return RoundByMode(decimals, mode, MoneyToFloat(priceText) * MoneyToFloat(stockText));
        };
    }
}

// With `find` "ENDPRODUCT_ID = :FIND0" and level 0 the result is the select, " WHERE ENDPRODUCT_ID
// = :FIND0" and the sort clause. Only the placeholder is in the text: the caller must bind the
// values that came with the condition.
QString ProductListSql(const ProductColumns& columns, bool currencyRight, const QString& find, const QString& typeId,
                       int level, QString& sortClause)
{
    QStringList where;
    // The parts are joined by AND without brackets, so a fragment with an OR at its top level must
    // bring its own.
    if (!find.isEmpty())
        where << find;
    if (level >= 1) {
        QString type;
        TypeCondition(typeId, level, {}, type);
        where << type;
    }
    PickSortOrderOnce(columns.sortCaptions, columns.sortFields,
                      QStringLiteral(" ORDER BY ENDPRODUCT_ID,ENDPRODUCT_NAME,ENDPRODUCT_STANDARD"), sortClause);
    QString sql = ProductSelect(currencyRight);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Appended without a separator, so a clause passed in must begin with a blank, as the default
    // one does.
    return sql + sortClause;
}

// A number must match exactly, a name or standard may contain the text anywhere. Typing " bolt "
// for a name is trimmed and gives a LIKE on ENDPRODUCT_NAME with the pattern %bolt% bound to
// FIND0.
ProductFind LineFind(ProductLookup by, const QString& typed)
{
    const QString t = typed.trimmed();
    ProductFind out;
    out.label = QStringLiteral("查找条件：");
    // Blank input returns the bare heading and no condition, which ProductListSql turns into a
    // list without a WHERE.
    if (t.isEmpty())
        return out;
    // One name serves both the placeholder, written with a colon, and the key in `params`, written
    // without; the two must stay the same.
    const QString value = QStringLiteral("FIND0");
    switch (by) {
    case ProductLookup::Number:
        out.condition = QStringLiteral("ENDPRODUCT_ID = :") + value;
        out.params.insert(value, t);
        out.label += gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")) + QStringLiteral(" 等于 ") + t;
        return out;
    case ProductLookup::Name:
    case ProductLookup::Standard: {
        const QString column = by == ProductLookup::Name ? QStringLiteral("ENDPRODUCT_NAME") : QStringLiteral("ENDPRODUCT_STANDARD");
        out.condition = column + QStringLiteral(" LIKE :") + value + Dialect::likeEscape();
        out.params.insert(value, Dialect::likeValue(QStringLiteral("%"), t, QStringLiteral("%")));
        out.label += gProductCaptions.value(column) + QStringLiteral(" 相似 ") + t;
        return out;
    }
    }
    return out;
}

TCheckDataArray ProductChecks(bool compareStandard)
{
    const QString table = QStringLiteral("BOM_ENDPRODUCT_TABLE");
    QStringList same{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME")};
    if (compareStandard)
        same << QStringLiteral("ENDPRODUCT_STANDARD");
    TCheckData duplicate = qz::uniqueCheck(same, QStringLiteral("ENDPRODUCT_RECORD_ID"), table,
                                           QStringLiteral("产品重复,已有该产品记录"), nullptr);
    duplicate.TriggerField = QStringLiteral("ENDPRODUCT_ID");
    // The same helper used the other way round: it looks in the unit table, and its message is for
    // a unit that is not found.
    TCheckData unit = qz::uniqueCheck({QStringLiteral("ENDPRODUCT_UNIT")}, QStringLiteral("ENDPRODUCT_UNIT"),
                                      QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"),
                                      QStringLiteral("产品单位数据库中没有该单位记录"), nullptr);
    unit.FailWhenFound = false; // the unit must exist, checked on every save
    TCheckData id = qz::uniqueCheck({QStringLiteral("ENDPRODUCT_RECORD_ID")}, QStringLiteral("ENDPRODUCT_RECORD_ID"), table,
                                    QStringLiteral("纪录编号重复"), nullptr);
    id.CheckAlways = true;
    return {duplicate, unit, id};
}

// Only the 19 names listed here get through; the sale price, for one, is dropped. A column missing
// from `captions` keeps its earlier caption, whereas one present with an empty caption overwrites
// it, and StockColour and the attachment heading take an empty caption as a column not in use.
void CaptureProductCaptions(const QHash<QString, QString>& captions)
{
    static const QStringList published = [] {
        QStringList l{QStringLiteral("ENDPRODUCT_ID"),         QStringLiteral("ENDPRODUCT_NAME"),
                      QStringLiteral("ENDPRODUCT_STANDARD"),   QStringLiteral("ENDPRODUCT_UNIT"),
                      QStringLiteral("ENDPRODUCT_NUMBER"),     QStringLiteral("ENDPRODUCT_NUMBER_NEW"),
                      QStringLiteral("ENDPRODUCT_MIN_NUMBER"), QStringLiteral("ENDPRODUCT_MAX_NUMBER"),
                      QStringLiteral("ENDPRODUCT_TEXT_NOTE")};
        for (int n = 1; n <= 2; ++n)
            l << QStringLiteral("ENDPRODUCT_DATE_FIELD%1").arg(n) << QStringLiteral("ENDPRODUCT_NUMBER_FIELD%1").arg(n);
        for (int n = 1; n <= 6; ++n)
            l << QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n);
        return l;
    }();
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        if (!published.contains(it.key()))
            continue;
        gProductCaptions.insert(it.key(), it.value());
        if (it.key() == QLatin1String("ENDPRODUCT_UNIT"))
            gUnitCaption = it.value();
    }
}

// Both comparisons are strict: with limits 10 and 100, a stock of 5 is below, 150 is above, and
// exactly 10 or 100 gets no colour. A blank limit is no limit, but "0" is a real one, so a maximum
// of 0 colours every positive stock.
std::optional<QColor> StockColour(const QString& stock, const QString& minimum, const QString& maximum,
                                  const QHash<QString, QString>& captions)
{
    const double n = MoneyToFloat(stock);
    std::optional<QColor> colour;
    if (!minimum.trimmed().isEmpty() && !captions.value(QStringLiteral("ENDPRODUCT_MIN_NUMBER")).isEmpty()
        && n < MoneyToFloat(minimum))
        colour = kBelowMinimum;
    // Tested second so that it overwrites the first colour: with a minimum of 10 and a maximum of
    // 3, a stock of 5 breaks both and shows as above the maximum.
    if (!maximum.trimmed().isEmpty() && !captions.value(QStringLiteral("ENDPRODUCT_MAX_NUMBER")).isEmpty()
        && MoneyToFloat(maximum) < n)
        colour = kAboveMaximum;
    return colour;
}

} // namespace qz::products
