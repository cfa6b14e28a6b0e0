#pragma once
// The default employee field definitions, written when the staff list finds
// SYS_EMPLOYEE_FIELD_TABLE empty.
#include "QZFieldDefinitions.h"

namespace qz {

// The 14 default rows, in the order written.
const fielddefs::FieldDefinitions& EmployeeDefaultDefinitions();
// Writes them into an empty SYS_EMPLOYEE_FIELD_TABLE; true when written.
bool SeedEmployeeDefinitions(Database& db);

} // namespace qz
