// Product list columns from the definition rows; stock colours.
#include "ProductColumns.h"

#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "QZTableEdit.h"

namespace qz::products {

namespace {

const QString kAlias = QStringLiteral("D");

TPrintFields print(const QString& name, const QString& caption, bool detail = true)
{
    return {name, caption, kAlias, true, detail};
}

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
        if (f.FieldName == QLatin1String("ENDPRODUCT_ID")) {
            f.Required = true;
            f.Footer = QStringLiteral("@Count");
        }
        if (f.FieldName == QLatin1String("ENDPRODUCT_NUMBER"))
            f.Caption = gProductCaptions.value(f.FieldName, f.Caption);
        out.fields.push_back(f);
        out.prints.push_back(print(f.FieldName, f.Caption));
        if (f.FieldName != QLatin1String("ENDPRODUCT_SELL_PRICE") && f.FieldName != QLatin1String("ENDPRODUCT_NUMBER"))
            out.captions.insert(f.FieldName, f.Caption);
    }
    addAudit(out);
    out.fields.push_back(fieldOf(QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("纪录编号"), "C", false, true));
    out.fields.push_back(fieldOf(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID"), "C", false, true));
    return out;
}

} // namespace

ProductColumns BuildProductColumns(const fielddefs::FieldDefinitions& rows, bool currencyRight, bool ledger)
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
        const TPrintFields& p = read.prints[i];
        out.captions.insert(f.FieldName, f.Caption);
        if (f.FieldName == QLatin1String("ENDPRODUCT_UNIT"))
            f.FindType.clear(); // the unit is not offered by the find dialog
        else if (f.FieldName == QLatin1String("ENDPRODUCT_MIN_NUMBER") || f.FieldName == QLatin1String("ENDPRODUCT_MAX_NUMBER"))
            f.FindType = QStringLiteral("ESB");
        if (f.TypeLetter != QLatin1String("N"))
            f.Footer = f.FieldName == QLatin1String("ENDPRODUCT_ID") ? QStringLiteral("@Count") : QString();
        if (f.FieldName != QLatin1String("ENDPRODUCT_SELL_PRICE")) {
            out.fields.push_back(f);
            out.prints.push_back(p);
            continue;
        }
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
    out.prints.push_back(print(QStringLiteral("ENDPRODUCT_NOTE"), QStringLiteral("产品说明"), false));
    addAudit(out);
    return out;
}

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

std::optional<QColor> StockColour(const QString& stock, const QString& minimum, const QString& maximum,
                                  const QHash<QString, QString>& captions)
{
    const double n = MoneyToFloat(stock);
    std::optional<QColor> colour;
    if (!minimum.trimmed().isEmpty() && !captions.value(QStringLiteral("ENDPRODUCT_MIN_NUMBER")).isEmpty()
        && n < MoneyToFloat(minimum))
        colour = kBelowMinimum;
    if (!maximum.trimmed().isEmpty() && !captions.value(QStringLiteral("ENDPRODUCT_MAX_NUMBER")).isEmpty()
        && MoneyToFloat(maximum) < n)
        colour = kAboveMaximum;
    return colour;
}

} // namespace qz::products
