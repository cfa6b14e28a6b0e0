#pragma once
// An order line's amounts in its data set: which amount editors the line
// definitions place, the rounding the rules use, pricing the line for a
// picked product, what the line stores when it is posted, and the request a
// product editor hands to the product picker. The rules themselves are the
// engine's (OrderAmounts.h); these functions read and write the data set.
//
// A window connects its amount editors like this: on the clerk's own typing
// (not on every text change) it runs an AmountChain over lineAmountsOf(line)
// and writes the result back with writeLineAmounts, so that the rules run
// once, nested, and the program's writes set nothing off again.
#include "OrderAmounts.h"
#include "OrderSettings.h"
#include "ProductColumns.h"
#include "QZFieldDefinitions.h"

#include <QVariantMap>

#include <optional>

namespace qz {
class Database;
class DataSet;
class Field;
} // namespace qz

namespace qz::orders {

// The editors the line layout binds: a defined amount column typed ("T"), its
// input kind read as every editor reads it (readFindType: an amount stored
// with another kind is typed all the same).
PlacedEditors placedLineEditors(const fielddefs::FieldDefinitions& lineRows);
ChainRounding chainRounding(const OrderSettings& settings);
// The decimals each kind of a bill's numbers is stored with: quantities 6,
// prices those of "产品销售单价", line money 2 and bill amounts the decimals of
// "产品销售单据" in its mode, rates 2.
NumberRoundings numberRoundings(const OrderSettings& settings);

LineAmounts lineAmountsOf(const DataSet& line);
// Writes the amounts that differ from the line's fields (empty: null).
void writeLineAmounts(DataSet& line, const LineAmounts& amounts);
// Writes an amount the rules computed (empty: null) without a word: one with
// more significant digits than a double holds goes in as its nearest double,
// which the editors show in full and the save refuses by name.
void writeAmount(Field& f, const QString& text);

// The product the clerk chose in the picker (its row of BOM_ENDPRODUCT_TABLE).
struct PickedProduct {
    QString recordId, id, name, standard, unit, typeId, costPrice, sellPrice;
    static PickedProduct fromRow(const QVariantMap& row);
};

// Where the picked product's price comes from: with a client of a kind, the
// kind's own price for the product as stored; else, only under "客户产品类别折扣",
// the rate of the product's top-level type for the kind; else the kind's rate
// (a rate gives rate × sell price / 100 in price rounding); else the sell
// price stays. The tax rate, when its editor is placed: under "税率按产品类别"
// the rate of the type's first three characters (empty without one), else
// the default rate. Every value is bound.
PickedPrice findPickedPrice(Database& db, const QString& clientRecordId, const PickedProduct& product,
                            const OrderSettings& settings, bool taxRatePlaced);
// The whole pick on the line being edited: the product's columns and cost
// price, then its prices and amounts through the chain.
void priceOrderLine(Database& db, DataSet& line, const QString& clientRecordId, const PickedProduct& product,
                    const OrderSettings& settings, const PlacedEditors& placed);

// Why the line cannot be stored, by the caption of the column (empty when it
// can): no quantity, an amount with more significant digits than a double
// holds at its kind's decimals, or a discount amount above the line's money.
QString orderLineRefusal(const DataSet& line, const OrderSettings& settings);

// Before a line is posted (its window has written what its editors show): a
// new line stores 0 delivered where it holds none, and the real price is
// derived when its editor is not placed. The delivered quantities of a
// stored line are written by delivery approval only; the line's writer
// leaves them out.
void prepareOrderLineForPost(DataSet& line, const PlacedEditors& placed, const OrderSettings& settings);

// What a product editor of the line asks the picker: nothing when Enter is
// pressed in an empty editor; from the button on an empty editor every
// product under "查找条件："; else the number equal to, or the name or
// standard containing, the typed text, which matches only itself.
std::optional<products::ProductFind> productPickRequest(products::ProductLookup by, const QString& typed, bool fromButton);

} // namespace qz::orders
