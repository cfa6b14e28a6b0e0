#pragma once
// What the line tables of orders and of delivery and return bills declare alike.
#include "QZSchema.h"

#include <QStringList>

namespace qz {

// The product index of a line table: number, name, unit and standard (the
// per-product summaries' grouping, with or without the standard), then the
// type, the owning header and the columns those summaries add up. They read
// it alone, in its order, instead of sorting every line; a product number
// alone still finds its lines through it.
inline QStringList productSummaryIndex(const QString& ownerKey, const QStringList& summed)
{
    return QStringList{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_UNIT"),
                       QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("ENDPRODUCT_TYPE_ID"), ownerKey}
           + summed;
}

// Declares a line table whose product index is productSummaryIndex (its
// second): books whose product index had the number alone get it rebuilt,
// so their per-product summaries stop sorting every line.
inline void addLineTable(SchemaRegistry& registry, const TableDef& lines)
{
    registry.addTable(lines);
    registry.addMigration(rebuildIndex(lines, 1, 2));
}

} // namespace qz
