// Tables of the printing folder.
#include "QZSchema.h"
#include "QZColumnTypes.h"
#include "TReportTemplateStore.h"

namespace qz {

namespace {

// A table of template bodies: the stream of each template by its id.
TableDef bodyTable(const QString& name)
{
    return TableDef(name)
        .col(QStringLiteral("PRINT_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PRINT_TABLE"), columntypes::kBytes)
        .key({QStringLiteral("PRINT_ID")});
}

} // namespace

void declarePrintingSchema(SchemaRegistry& registry)
{
    // Margins of the fixed list reports (millimetres), one row per report,
    // written by the preview's margin dialog.
    registry.addTable(TableDef(QStringLiteral("SYS_PRINT_TABLE"))
                          .col(QStringLiteral("PRINT_NAME"), columntypes::text(40), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("TOP_MARGIN"), columntypes::kNumber)
                          .col(QStringLiteral("BUTTOM_MARGIN"), columntypes::kNumber)
                          .col(QStringLiteral("LEFT_MARGIN"), columntypes::kNumber)
                          .col(QStringLiteral("RIGHT_MARGIN"), columntypes::kNumber)
                          .key({QStringLiteral("PRINT_NAME")}));

    // The template catalogue: one row per template of a printing window.
    registry.addTable(TableDef(QStringLiteral("SYS_PRINT_NAME_TABLE"))
                          .col(QStringLiteral("PRINT_INDEX"), columntypes::text(80), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("PRINT_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("PRINT_NAME"), columntypes::text(80))
                          .col(QStringLiteral("PRINT_TYPE"), columntypes::text(2))
                          .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
                          .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
                          .key({QStringLiteral("PRINT_ID")})
                          .index({QStringLiteral("PRINT_INDEX")}));
    for (const QString& table : TemplateBodyTables())
        registry.addTable(bodyTable(table));
}

} // namespace qz
