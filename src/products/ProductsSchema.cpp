#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareProductsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
