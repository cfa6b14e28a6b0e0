// Tables of this folder: the eleven field-definition tables, one row model.
#include "QZFieldDefinitions.h"
#include "QZSchema.h"

namespace qz {

void declareFielddefsSchema(SchemaRegistry& registry)
{
    for (const QString& table : fielddefs::fieldDefinitionTables())
        registry.addTable(fielddefs::fieldDefinitionTable(table));
}

} // namespace qz
