#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareProductsSchema(SchemaRegistry& registry)
{
    // Pick lists of the product text fields (1-4 serve 50 bytes, 5-6 serve 160).
    for (int n = 1; n <= 6; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_ENDPRODUCT_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), n <= 4 ? 50 : 160));
}

} // namespace qz
