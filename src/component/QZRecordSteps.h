#pragma once
// The four steps of a window about one record of its opener ("首条",
// "前条", "下条", "末条"): the opener's data set moves and the window shows the
// record it then stands on.
#include "TQZForm.h"

#include <functional>

namespace qz {

// Moves `records` one step and runs `reload` on the record it then stands on;
// a step past the first or last record says so after the reload. Nothing on
// an empty or closed set.
void StepThroughRecords(DataSet* records, TQZForm::NavStep step, const std::function<void()>& reload);

} // namespace qz
