#pragma once
// What the backup archive's writer and reader share: constants, DOS
// date-times, volume names and the checks on stored names.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace qz::backup {

// Source bytes per block, and the most any block may occupy in the archive.
constexpr int kBlockSize = 16384;
// Longest stored name a reader accepts.
constexpr int kMaxNameLength = 4096;
// Room kept below a volume's size limit for one more block and its length.
constexpr qint64 kVolumeMargin = kBlockSize + 100;
// "EC2" and a zero byte.
inline constexpr char kRunMark[4] = {'E', 'C', '2', '\0'};
inline constexpr char kNextDisk[] = "NEXT:DISK";
inline constexpr char kFileList[] = "FILE:LIST";

// DOS date-time of a local time: bits 31-25 year - 1980, 24-21 month,
// 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2. Times outside
// 1980..2107 are clamped to the nearest representable one.
qint32 toDosDateTime(const QDateTime& local);
// The local time of a DOS date-time; invalid when the fields are not a date.
QDateTime fromDosDateTime(qint32 dos);

// Name of volume n (n >= 2) following `previous`: its extension (from the
// last "." of the file part) replaced by "." and the last three digits of n.
QString volumeName(const QString& previous, int n);

// The file a stored name restores to inside a target folder: its last path
// component after "/" or "\" (and after a drive "x:"). Empty when the name
// cannot be a plain file name ("", ".", "..", a zero byte).
QString storedBaseName(const QString& storedName);

// The name under which a full path is stored: ASCII letters lowered.
QString storedNameOf(const QString& fullPath);

// Percent of done over total, 0..100; a total of 0 or less counts as done.
int percentOf(qint64 done, qint64 total);

} // namespace qz::backup
