#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareDeliveriesSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
