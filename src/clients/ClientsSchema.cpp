#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareClientsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
