#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareShellSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
