#pragma once
// The product list's columns, print fields and sort choices from the product
// field definitions, the program-wide product captions and the stock colours.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <optional>

namespace qz::products {

struct ProductColumns {
    TFieldsDataArray fields;  // grid columns and find fields, the type first
    TPrintFieldsArray prints; // alias "D"
    QStringList sortCaptions, sortFields;
    QHash<QString, QString> captions; // the captions the rows publish
};

// Without the currency right neither the cost price nor the stock value at
// cost appears anywhere; `ledger` draws the stock values as money cells.
ProductColumns BuildProductColumns(const fielddefs::FieldDefinitions& rows, bool currencyRight, bool ledger);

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
