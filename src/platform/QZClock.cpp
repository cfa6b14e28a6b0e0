/*
 * Answers with the time of a replaceable clock, or of the system when none is set; the date is
 * worked out from the local seconds, so both follow the same clock.
 */
#include "QZClock.h"

namespace qz {

namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QDateTime currentMoment() { return clock() ? clock()() : QDateTime::currentDateTime(); }

qint64 currentLocalSeconds()
{
    if (clock()) {
        const QDateTime t = clock()();
        return t.toSecsSinceEpoch() + t.offsetFromUtc();
    }
    static qint64 hour = -1;
    static qint64 offset = 0;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now / 3600 != hour) {
        hour = now / 3600;
        offset = QDateTime::currentDateTime().offsetFromUtc();
    }
    return now + offset;
}

QDate currentDate()
{
    const qint64 s = currentLocalSeconds();
    // Rounds down before 1970 too: s = -1 gives -86400 / 86400 = -1, the day before, where plain
    // division would give 0.
    const qint64 days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    return QDate::fromJulianDay(2440588 + days); // 1970-01-01
}

void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

} // namespace qz
