#include "QZGridLayoutTables.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

// Tables of this folder: the per-user grid layouts, all of one form.
void declareComponentSchema(SchemaRegistry& registry)
{
    for (const QString& name : gridLayoutTables()) {
        // Keys compare case-sensitively: two window keys that differ only in
        // case are two windows.
        registry.addTable(TableDef(name)
                              .col(QStringLiteral("USE_ID"), columntypes::text(6),
                                   QStringLiteral("NOT NULL COLLATE BINARY"))
                              .col(QStringLiteral("FORM_NAME"), columntypes::text(60),
                                   QStringLiteral("NOT NULL COLLATE BINARY"))
                              .col(QStringLiteral("DBGRID_NAME"), columntypes::text(40),
                                   QStringLiteral("NOT NULL COLLATE BINARY"))
                              .col(QStringLiteral("FIELD_NAME"), columntypes::text(60),
                                   QStringLiteral("NOT NULL COLLATE BINARY"))
                              .col(QStringLiteral("FIELD_WIDTH"), columntypes::kInteger)
                              .col(QStringLiteral("FIELD_ORDER"), columntypes::kInteger)
                              .key({QStringLiteral("USE_ID"), QStringLiteral("FORM_NAME"),
                                    QStringLiteral("DBGRID_NAME"), QStringLiteral("FIELD_NAME")}));
    }
    // The attachment files of books on a server, which every desk reads.
    registry.addTable(TableDef(QStringLiteral("QZ_DATA_FILE_TABLE"))
                          .col(QStringLiteral("FILE_ID"), columntypes::text(40), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("FILE_DATA"), columntypes::kBytes)
                          .key({QStringLiteral("FILE_ID")}));
}

} // namespace qz
