#pragma once
// The default product field definitions, written by whichever product window
// finds SYS_ENDPRODUCT_FIELD_TABLE empty.
#include "QZFieldDefinitions.h"

namespace qz {

// The 7 default rows, in the order written; none is a sort key.
const fielddefs::FieldDefinitions& ProductDefaultDefinitions();
// Writes them into an empty SYS_ENDPRODUCT_FIELD_TABLE, the standard with
// `standardWidth` (the picker seeds it narrower); true when written.
bool SeedProductDefinitions(Database& db, int standardWidth = 50);

} // namespace qz
