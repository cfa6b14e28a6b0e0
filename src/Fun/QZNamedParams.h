#pragma once
// Named parameters (rows of SYS_ID_TABLE) and the decimals, rounding mode and
// tax rate of an amount kind (QZ_DECIMAL_TABLE). Nothing is cached.
#include <QString>

#include <optional>

namespace qz {
class DataSet;
}

// True when the value stored for the key is exactly "是"; a missing row is off.
bool AutoIdEnabled(const QString& key);
// The stored value; empty when no row exists. Reading never creates a row.
void ReadAutoId(const QString& key, QString& value);
// Stores the value (update when a row of the key exists, else insert);
// shows "参数保存过程发生错误" and returns false on failure.
bool SaveAutoId(const QString& key, const QString& value);
// Decimal places and rounding-mode name; a kind without a row gives 1 and "四舍五入".
void DecimalSetting(const QString& formName, int& decimals, QString& roundingMode);
// Whether a number column adds up, by the kind its name tells: amounts
// ("_MONEY") and quantities ("_NUMBER", the number fields too) do; prices,
// rates and line numbers do not. Grid footers, printed totals and exported
// totals follow this one rule.
bool SumsColumn(const QString& fieldName);

// The decimals a number keeps when it leaves the program (exports, printed
// templates), by the kind its column name tells: amounts ("_MONEY") those of
// "产品销售单据", prices ("_PRICE") those of "产品销售单价", other numbers
// (quantities, rates, counts) at most six, which only drops binary noise.
struct NumberDecimals {
    int money = 2;
    int price = 2;
    static constexpr int kOther = 6;
    int of(const QString& fieldName) const;
    // Those of an amount or a price; none for the other numbers.
    std::optional<int> ofKind(const QString& fieldName) const;
    // Rounded to the nearest at those decimals: 4772.639999999999 is 4772.64.
    double rounded(const QString& fieldName, double value) const;
};
NumberDecimals ReadNumberDecimals();
// A data set shows its amounts ("_MONEY") and prices ("_PRICE") with at
// least the decimals of their kind, as prints write them; other numbers
// (quantities, rates) as they are.
void ShowKindDecimals(qz::DataSet& dataSet, const NumberDecimals& decimals);
// The default tax rate as text; empty when no row or no value.
void SellTax(const QString& formName, QString& tax);
