#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declarePrintingSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
