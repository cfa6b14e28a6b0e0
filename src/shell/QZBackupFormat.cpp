/*
 * Converts between Qt values and the forms the backup archive uses: packed date-times, numbered
 * volume names and stored file names, plus a progress percentage. The functions keep no state and
 * do not call one another.
 */
#include "QZBackupFormat.h"

#include <algorithm>

namespace qz::backup {

qint32 toDosDateTime(const QDateTime& local)
{
    const QDateTime t = local.toLocalTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    if (!d.isValid() || d.year() < 1980)
        return qint32((1u << 21) | (1u << 16)); // 1980-01-01 00:00:00
    if (d.year() > 2107)
        return qint32((127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u);
    // Odd seconds are lost: 10:20:31 is stored as 15 and reads back as 10:20:30.
    const quint32 v = (quint32(d.year() - 1980) << 25) | (quint32(d.month()) << 21) | (quint32(d.day()) << 16)
        | (quint32(tm.hour()) << 11) | (quint32(tm.minute()) << 5) | quint32(tm.second() / 2);
    return qint32(v);
}

QDateTime fromDosDateTime(qint32 dos)
{
    // Years from 2044 on set the top bit and make the stored number negative; unsigned shifts keep
    // that sign out of the year.
    const quint32 v = quint32(dos);
    const QDate d(int(v >> 25) + 1980, int((v >> 21) & 0x0F), int((v >> 16) & 0x1F));
    const QTime t(int((v >> 11) & 0x1F), int((v >> 5) & 0x3F), int(v & 0x1F) * 2);
    // The bit fields can hold values no date has, such as month 0 or seconds 30 * 2 = 60.
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

QString volumeName(const QString& previous, int n)
{
    const QString digits = (QStringLiteral("00") + QString::number(n)).right(3);
    const int slash = previous.lastIndexOf(QLatin1Char('/'));
    const int dot = previous.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "d:/bak.old/data" gives
    // "d:/bak.old/data.002" for volume 2.
    const QString stem = dot > slash ? previous.left(dot) : previous;
    return stem + QLatin1Char('.') + digits;
}

QString storedBaseName(const QString& storedName)
{
    // Archives from other copies carry "x:\folder\name"; ours "/folder/name".
    const qsizetype cut = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
    // With no separator cut is -1, so the whole name is kept.
    QString base = storedName.mid(cut + 1);
    // A drive-relative "x:name" keeps only the name.
    if (base.size() >= 2 && base.at(1) == QLatin1Char(':') && base.at(0).isLetter() && base.at(0).unicode() < 128)
        base = base.mid(2);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") || base.contains(QChar(0)))
        return {};
    return base;
}

QString storedNameOf(const QString& fullPath)
{
    QString s = fullPath;
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

int percentOf(qint64 done, qint64 total)
{
    if (total <= 0)
        return 100;
    if (done <= 0)
        return 0;
    if (done >= total)
        return 100;
    // done < total < 2^63: done * 100 may overflow only for totals above 2^56.
    if (done > INT64_MAX / 100)
        return int(done / (total / 100));
    // Rounds down, so 999 of 1000 gives 99.
    return int(done * 100 / total);
}

} // namespace qz::backup
