// Tables of the printing folder.
#include "QZSchema.h"

namespace qz {

void declarePrintingSchema(SchemaRegistry& registry)
{
    // Margins of the fixed list reports (millimetres), one row per report,
    // written by the preview's margin dialog.
    registry.addTable(TableDef(QStringLiteral("SYS_PRINT_TABLE"))
                          .col(QStringLiteral("PRINT_NAME"), QStringLiteral("VARCHAR(40)"), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("TOP_MARGIN"), QStringLiteral("NUMERIC"))
                          .col(QStringLiteral("BUTTOM_MARGIN"), QStringLiteral("NUMERIC"))
                          .col(QStringLiteral("LEFT_MARGIN"), QStringLiteral("NUMERIC"))
                          .col(QStringLiteral("RIGHT_MARGIN"), QStringLiteral("NUMERIC"))
                          .key({QStringLiteral("PRINT_NAME")}));
}

} // namespace qz
