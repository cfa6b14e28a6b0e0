#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareFunSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
