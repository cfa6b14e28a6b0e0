#pragma once
// The backup of the data folder: a snapshot of the live database and the
// folder's other files, written into one archive.
#include "QZSnapshot.h"
#include "TQZBackupFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qz {
class Database;

namespace backup {

// base + "yyyy-mm-dd hh.mm" + kind; a name taken (also as ".part") gets the
// seconds, then a counter.
QString uniqueTimedName(const QString& base, const QDateTime& at, const QString& kind);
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

// Copies the data folder as it stands into `target` (an existing folder): a
// snapshot of `db` and every other file directly beside it, never the
// database's -wal/-shm/-journal files nor the files named in `skip`. False
// when a file cannot be copied; `failed` then names it.
bool copyDataFolder(Database& db, const QString& target, const QStringList& skip, QString* failed = nullptr);

// The connection `name` on its database file, for the work that replaces
// that file. A server database is no file here: the server's refusal of
// `task` is raised (qz::Error) before any path is made from its address.
Database& databaseFileOf(const QString& name, ServerTask task);

// Empty when `file` is a sound database of this program (its integrity check
// passes), else what is wrong with it.
QString databaseFault(const QString& file);

// A name beside `file` for keeping its previous version: file + "." + what +
// the time, with a counter when taken.
QString keptNameFor(const QString& file, const QString& what, const QDateTime& at);

// Replaces the database file of the connection `name` (and the other files of
// its folder) by staged files on the same file system, all or nothing, after
// the previous database was kept under `keptName` (a hard link). The
// connection is closed for the swap and opened again on the file, swapped or
// not. A database still held open by another connection is not replaced.
// -1 when done, else the index of the file that failed (staged.size() for the
// database held open elsewhere). A server database raises its refusal.
int swapInDatabase(const QString& name, const std::vector<FileSwap>& staged, const QString& keptName);

// Restores an archive of the data folder into the folder of the connection
// `name`'s database: unpacked into a folder beside it, the database there
// checked, then swapped in (swapInDatabase), the previous database kept beside
// it. False, with the live files unchanged, when any step fails; the archiver
// has reported it. `kept` gets the name of the previous database. A server
// database raises its refusal (databaseFileOf).
bool restoreDataFolder(const QString& name, TQZBackupFile& archiver, const QString& archiveName, QString* kept = nullptr);

// What a killed backup or restore leaves behind, removed at the next one:
// the ".restore-XXXXXX" staging folders in the data folder and the ".part"
// archives in a backup folder, each only when it has the exact name form the
// program gives it, is a plain folder of plain files or a plain file, no
// running backup or restore holds it and it has not changed for a minute.
// Nothing else there is touched.
void removeStaleStaging(const QString& dataFolder);
void removeStaleParts(const QString& backupFolder);
// The file chooser's filter for archives: the names backups are given (their
// "vaderavav" mark), then every file (".part" files are offered only under
// the second).
QString archiveFilter();

// Stored names are lower case: the files of the staged folder whose names
// are the lowered form of a template id the staged database lists get the
// id's own case back, so that the windows find their bodies.
void restoreNameCase(const QString& stagedFolder, const QString& database);

} // namespace backup
} // namespace qz
