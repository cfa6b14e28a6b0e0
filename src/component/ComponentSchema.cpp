#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareComponentSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
