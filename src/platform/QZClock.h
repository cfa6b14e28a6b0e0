#pragma once
// The moment the program takes as "now" for record ids and the work date: the
// system clock, or a clock a test sets.
#include <QDateTime>

#include <functional>

namespace qz {

QDateTime currentMoment();
// Replaces the clock; an empty function gives the system clock back.
void setClock(std::function<QDateTime()> clock);

} // namespace qz
