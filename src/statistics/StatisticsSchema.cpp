#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareStatisticsSchema(SchemaRegistry& registry)
{
    (void)registry;
}

} // namespace qz
