#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareReceiptsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
