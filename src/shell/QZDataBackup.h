#pragma once
// The backup of the data folder: a snapshot of the live database and the
// folder's other files, written into one archive.
#include <QDateTime>
#include <QString>

class TQZBackupFile;

namespace qz {
class Database;

namespace backup {

// folder + company + "vaderavav" + "yyyy-mm-dd hh.mm" + kind. A name already
// taken gets the seconds, then a counter: an existing archive is never replaced.
QString backupNameFor(const QString& folder, const QString& company, const QDateTime& at, const QString& kind);
// The archive: kind "备份文件".
QString archiveNameFor(const QString& folder, const QString& company, const QDateTime& at);
// Where the documents folder is copied: kind "电子文档备份文件".
QString documentCopyFolderFor(const QString& folder, const QString& company, const QDateTime& at);

// Archives `db` (a consistent snapshot, never its -wal/-shm/-journal files)
// and every other file directly in its folder into archiveName, through
// `archiver` (written as ".part" and renamed when complete). False when the
// archive was not written; the archiver has reported its own error, a
// snapshot that cannot be taken is reported with the database's name.
bool backupDataFolder(Database& db, TQZBackupFile& archiver, const QString& archiveName);

} // namespace backup
} // namespace qz
