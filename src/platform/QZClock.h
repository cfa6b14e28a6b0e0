#pragma once
// The moment the program takes as "now" for record ids and the work date: the
// system clock, or a clock a test sets.
#include <QDateTime>

#include <functional>

namespace qz {

QDateTime currentMoment();
// The same moment as seconds from 1970 on the local clock (for ids made many
// times a second: the system clock's offset from UTC is read once an hour,
// when daylight saving can move it).
qint64 currentLocalSeconds();
// Today on the local clock, from those seconds.
QDate currentDate();
// Replaces the clock; an empty function gives the system clock back.
void setClock(std::function<QDateTime()> clock);

} // namespace qz
