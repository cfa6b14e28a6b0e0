#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareQuotationsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
