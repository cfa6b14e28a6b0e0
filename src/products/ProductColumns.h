#pragma once
// The product list's columns, print fields and sort choices from the product
// field definitions, the program-wide product captions and the stock colours.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace qz::products {

struct ProductColumns {
    TFieldsDataArray fields;  // grid columns and find fields, the type first
    TPrintFieldsArray prints; // alias "D"
    QStringList sortCaptions, sortFields;
    QHash<QString, QString> captions; // the captions the rows publish
};

// Which window the columns serve: the picker keeps the unit and stock limits
// as the definitions give their find kinds.
enum class ProductColumnsFor { List, Picker };

// Without the currency right neither the cost price nor the stock value at
// cost appears anywhere; `ledger` draws the stock values as money cells.
ProductColumns BuildProductColumns(const fielddefs::FieldDefinitions& rows, bool currencyRight, bool ledger,
                                   ProductColumnsFor use = ProductColumnsFor::List);

// The rows of the product table with the type name and the two stock value
// columns (the cost one only with the currency right); ends after the table
// name, ready for a WHERE.
QString ProductSelect(bool currencyRight);

// The stock values of an open product set, worked out from each row as it is
// read: price × stock rounded by `decimals` and `mode` (those of "库存产品金额"),
// as money text; empty when the price or the stock has no text.
void CalculateStockValues(DataSet& products, int decimals, const QString& mode);
// The product windows show amounts with the decimals of "库存产品金额" and
// prices with those of "库存产品单价"; the amount's decimals and mode are
// handed back for the stock values.
std::pair<int, QString> ShowStockDecimals(DataSet& products);

// The whole statement of a product list: the rows matching `find` (a
// condition fragment; empty: all) under the type node `typeId` at `level`
// (0: every type), sorted by `sortClause`, which is asked for (more than one
// sortable column) or set to number, name and standard when empty.
QString ProductListSql(const ProductColumns& columns, bool currencyRight, const QString& find, const QString& typeId,
                       int level, QString& sortClause);

// What a bill line looks a product up by, and the picker's condition for it:
// the typed text bound as a value, and the title strip's text.
enum class ProductLookup { Number, Name, Standard };
struct ProductFind {
    QString condition; // empty: every product
    QVariantMap params;
    QString label;
};
ProductFind LineFind(ProductLookup by, const QString& typed);

// The save checks of a product: number and name (and standard) not yet
// there, a new number drawn once more; the unit known; the record id new.
TCheckDataArray ProductChecks(bool compareStandard);

// Publishes the captions of the columns other windows read (replaced, never
// cleared); the unit's caption is also the program-wide unit caption.
void CaptureProductCaptions(const QHash<QString, QString>& captions);

inline const QColor kBelowMinimum{255, 255, 83};
inline const QColor kAboveMaximum{255, 128, 128};

// The colour of a product row by its stock texts: below the minimum or above
// the maximum (the maximum wins), each only while its column has a caption.
std::optional<QColor> StockColour(const QString& stock, const QString& minimum, const QString& maximum,
                                  const QHash<QString, QString>& captions);

} // namespace qz::products
