#pragma once
// The default client field definitions, written by whichever client window
// finds SYS_CLIENT_FIELD_TABLE empty.
#include "QZFieldDefinitions.h"

namespace qz {

// The 10 default rows, in the order written.
const fielddefs::FieldDefinitions& ClientDefaultDefinitions();
// Writes them into an empty SYS_CLIENT_FIELD_TABLE; true when written.
bool SeedClientDefinitions(Database& db);

} // namespace qz
