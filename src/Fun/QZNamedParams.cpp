/*
 * Reads and writes the named rows and the decimals rows through SQL with bound parameters, and
 * derives from a column's name how its numbers are summed, rounded and shown. DecimalSetting
 * supplies the places, ReadNumberDecimals gathers them in a NumberDecimals, and ofKind matches a
 * column name to them for both exports and data sets. A changed row takes effect at the next read,
 * while a NumberDecimals already handed out keeps its old places.
 */
#include "QZNamedParams.h"

#include "QZFun.h"
#include "QZDialect.h"
#include "QZDataSet.h"
#include "QZMoney.h"

#include <cmath>

bool AutoIdEnabled(const QString& key)
{
    QString value;
    ReadAutoId(key, value);
    return value == QStringLiteral("是");
}

void ReadAutoId(const QString& key, QString& value)
{
    // Cleared before the query, so the caller's old text is gone even if the query throws; key and
    // value must therefore be two different strings.
    value.clear();
    value = SqlValue(DbName(), QStringLiteral("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID"),
                     {{QStringLiteral("NAME_ID"), key}});
}

bool SaveAutoId(const QString& key, const QString& value)
{
    // The names here must match the placeholders in the upsert below; NAME_ID alone decides
    // whether a row is updated or inserted.
    const qz::Params params{{QStringLiteral("NAME_ID"), key}, {QStringLiteral("AUTO_ID"), value}};
    // One statement: two desks saving the key at once never make a second row.
    const QString sql = qz::Dialect::upsert(QStringLiteral("SYS_ID_TABLE"), {QStringLiteral("NAME_ID"), QStringLiteral("AUTO_ID")},
                                            {QStringLiteral(":NAME_ID"), QStringLiteral(":AUTO_ID")}, {QStringLiteral("NAME_ID")});
    if (ExecSql(DbName(), sql, params))
        return true;
    ShowPrompt(QStringLiteral("参数保存过程发生错误"));
    return false;
}

void DecimalSetting(const QString& formName, int& decimals, QString& roundingMode)
{
    auto q = OpenSql(DbName(),
                     QStringLiteral("SELECT DECIMAL_NUMBER, SET_ABANDON FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = :FORM_NAME"),
                     {{QStringLiteral("FORM_NAME"), formName}});
    if (q->isEmpty()) {
        decimals = 1;
        roundingMode = QStringLiteral("四舍五入");
        return;
    }
    // The column is read as money text and then rounded to a whole number: "2.00" gives 2. A row
    // whose text is empty or unreadable gives 0 decimals, not the 1 of a missing row.
    decimals = int(std::lround(MoneyToFloat(q->field(0)->asString())));
    roundingMode = q->field(1)->asString();
}

bool SumsColumn(const QString& fieldName)
{
    // The mark may stand anywhere in the name and in either case, so "sell_money_total" adds up as
    // well.
    return fieldName.contains(QLatin1String("_MONEY"), Qt::CaseInsensitive)
           || fieldName.contains(QLatin1String("_NUMBER"), Qt::CaseInsensitive);
}

int NumberDecimals::of(const QString& fieldName) const { return ofKind(fieldName).value_or(kOther); }

std::optional<int> NumberDecimals::ofKind(const QString& fieldName) const
{
    // Tested first, so a name holding both marks counts as an amount.
    if (fieldName.contains(QLatin1String("_MONEY"), Qt::CaseInsensitive))
        return money;
    if (fieldName.contains(QLatin1String("_PRICE"), Qt::CaseInsensitive))
        return price;
    return std::nullopt;
}

double NumberDecimals::rounded(const QString& fieldName, double value) const
{
    // Rounds half up whatever mode is stored for the kind; ReadNumberDecimals drops that mode.
    const double v = RoundByMode(of(fieldName), QStringLiteral("四舍五入"), value).toDouble();
    return v == 0 ? 0.0 : v; // no "-0"
}

void ShowKindDecimals(qz::DataSet& dataSet, const NumberDecimals& decimals)
{
    // The lambda holds its own copy of the decimals, so it may outlive the caller's object; -1
    // marks a column that is neither amount nor price.
    dataSet.setShownDecimals([decimals](const QString& fieldName) { return decimals.ofKind(fieldName).value_or(-1); });
}

NumberDecimals ReadNumberDecimals()
{
    // The initial 2s do not survive: a kind without a row comes back from DecimalSetting with 1.
    NumberDecimals d;
    QString mode;
    DecimalSetting(QStringLiteral("产品销售单据"), d.money, mode);
    DecimalSetting(QStringLiteral("产品销售单价"), d.price, mode);
    return d;
}

void SellTax(const QString& formName, QString& tax)
{
    tax = SqlValue(DbName(), QStringLiteral("SELECT SELL_TAX FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = :FORM_NAME"),
                   {{QStringLiteral("FORM_NAME"), formName}});
}
