#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareBasedataSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
