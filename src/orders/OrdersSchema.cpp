#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareOrdersSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
