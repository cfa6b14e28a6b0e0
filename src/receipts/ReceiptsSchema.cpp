#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareReceiptsSchema(SchemaRegistry& registry)
{
    // Pick lists of the receipt text fields.
    for (int n = 1; n <= 4; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_PAY_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("SELL_PAY_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
