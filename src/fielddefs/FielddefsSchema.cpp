#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareFielddefsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
