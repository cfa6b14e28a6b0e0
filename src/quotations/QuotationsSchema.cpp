#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareQuotationsSchema(SchemaRegistry& registry)
{
    // Pick lists of the quotation text fields; the value columns carry the
    // product column names.
    for (int n = 1; n <= 3; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_PENDPRODUCT_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
