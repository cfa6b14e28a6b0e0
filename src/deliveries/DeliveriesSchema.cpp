#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareDeliveriesSchema(SchemaRegistry& registry)
{
    // Pick lists of the delivery header text fields (1-3 serve 50 bytes, 4 serves 160)
    // and of the two delivery-line text fields.
    for (int n = 1; n <= 4; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_BILL_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("BILL_TEXT_FIELD%1").arg(n), n <= 3 ? 50 : 160));
    for (int n = 1; n <= 2; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("SELL_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
