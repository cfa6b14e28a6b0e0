// The backup of the data folder: snapshot, staging folder, archive.
#include "QZDataBackup.h"

#include "QZBackupFormat.h"
#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZSnapshot.h"
#include "TQZBackupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace qz::backup {

namespace {

// Files that belong to the live database and are never archived as they stand.
bool isDatabaseCompanion(const QString& name, const QString& database)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (name == database + QLatin1String(suffix))
            return true;
    return false;
}

} // namespace

QString uniqueTimedName(const QString& base, const QDateTime& at, const QString& kind)
{
    QString name = base + at.toString(QStringLiteral("yyyy-MM-dd hh.mm")) + kind;
    if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QLatin1String(".part")))
        return name;
    const QString withSeconds = base + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    name = withSeconds + kind;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QLatin1String(".part")); ++n)
        name = withSeconds + QLatin1Char('-') + QString::number(n) + kind;
    return name;
}

QString backupNameFor(const QString& folder, const QString& company, const QDateTime& at, const QString& kind)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return uniqueTimedName(base + company + QStringLiteral("vaderavav"), at, kind);
}

QString archiveNameFor(const QString& folder, const QString& company, const QDateTime& at)
{
    return backupNameFor(folder, company, at, QStringLiteral("备份文件"));
}

QString documentCopyFolderFor(const QString& folder, const QString& company, const QDateTime& at)
{
    return backupNameFor(folder, company, at, QStringLiteral("电子文档备份文件"));
}

bool copyDataFolder(Database& db, const QString& target, const QStringList& skip, QString* failed)
{
    const QFileInfo live(snapshotPath(db)); // a server database: its dump among the folder's files
    const auto refuse = [&](const QString& file) {
        if (failed)
            *failed = file;
        return false;
    };
    if (!snapshotDatabase(db, QDir(target).filePath(live.fileName())))
        return refuse(live.absoluteFilePath());
    QStringList skipped;
    for (const QString& s : skip)
        skipped.append(QDir::cleanPath(QFileInfo(s).absoluteFilePath()));
    const QDir folder = live.absoluteDir();
    const QStringList others = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : others) {
        const QString path = folder.absoluteFilePath(name);
        if (name == live.fileName() || isDatabaseCompanion(name, live.fileName()) || skipped.contains(QDir::cleanPath(path)))
            continue;
        // The archive stores each file's date, which the restore modes compare.
        QFile copy(QDir(target).filePath(name));
        if (!QFile::copy(path, copy.fileName()) || !copy.open(QIODevice::Append)
            || !copy.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime))
            return refuse(path);
    }
    return true;
}

namespace {

// QTemporaryDir's form of the staging folders.
const QRegularExpression kStagingName(QStringLiteral("^\\.restore-[A-Za-z0-9]{6}$"));
// archiveNameFor's form, while it is written.
const QRegularExpression kPartName(
    QStringLiteral("vaderavav\\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}(\\.\\d{2}(-\\d+)?)?备份文件\\.part$"));

// A leftover no run holds and that has not changed for a minute: a run locks
// what it makes the moment it has made it, so only one made in that moment
// could be taken for a leftover without the minute.
bool stale(const QString& path)
{
    return !WorkLock::inUse(path) && QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) > 60;
}

} // namespace

void removeStaleStaging(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString path = folder.filePath(name);
        if (!kStagingName.match(name).hasMatch() || !files::isRealFolder(path) || !stale(path))
            continue;
        // Unpacked files only (the archive's files and their partial copies):
        // a folder holding anything else is not one of ours.
        const QDir staged(path);
        const QStringList inside = staged.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        bool plain = true;
        for (const QString& f : inside)
            plain = plain && files::isPlainFile(staged.filePath(f));
        if (!plain)
            continue;
        for (const QString& f : inside)
            QFile::remove(staged.filePath(f));
        folder.rmdir(name);
    }
}

void removeStaleParts(const QString& backupFolder)
{
    const QDir folder(backupFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString path = folder.filePath(name);
        if (kPartName.match(name).hasMatch() && files::isPlainFile(path) && stale(path))
            QFile::remove(path);
    }
}

// File dialogs read a filter's pattern only when it is ASCII (otherwise the
// whole text counts as one pattern and matches nothing): the archives are the
// names with the company mark, but a ".part" left behind.
QString archiveFilter() { return QStringLiteral("备份文件 (*vaderavav*[!t]);;所有文件 (*)"); }

void restoreNameCase(const QString& stagedFolder, const QString& database)
{
    const QString name = QStringLiteral("QZCASE");
    QHash<QString, QString> byLowered;
    try {
        QSqlQuery ids = Database::open(name, database, Database::OpenMode::Existing)
                            .select(QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE"));
        while (ids.next())
            if (const QString id = ids.value(0).toString(); storedNameOf(id) != id)
                byLowered.insert(storedNameOf(id), id);
    } catch (const Error&) {
        // A database without the catalogue has no bodies to name.
    }
    Database::close(name);
    QDir staged(stagedFolder);
    for (const QString& file : staged.entryList(QDir::Files | QDir::Hidden))
        if (const auto it = byLowered.constFind(file); it != byLowered.cend() && !staged.exists(*it))
            staged.rename(file, *it);
}

bool backupDataFolder(Database& db, TQZBackupFile& archiver, const QString& archiveName)
{
    const QString archive = QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath());
    removeStaleParts(QFileInfo(archive).absolutePath());
    removeStaleStaging(QFileInfo(snapshotPath(db)).absolutePath());
    // The staging copy lives in this process's own folder, out of others' reach.
    QTemporaryDir staging(files::privateTempFolder() + QStringLiteral("/backup-XXXXXX"));
    QString failed = staging.path();
    if (!staging.isValid() || !copyDataFolder(db, staging.path(), {archive, archive + QLatin1String(".part")}, &failed)) {
        archiver.ReportFileError(TQZBackupFile::errReadFile, failed);
        return false;
    }
    return archiver.Backup(staging.path(), archiveName, true);
}

Database& databaseFileOf(const QString& name, ServerTask task)
{
    Database& db = Database::get(name);
    if (const QString refusal = serverRefusal(db, task); !refusal.isEmpty())
        throw Error(refusal);
    return db;
}

QString databaseFault(const QString& file)
{
    if (Database::inspect(file) != DatabaseFileKind::Program)
        return QStringLiteral("不是本程序的数据库");
    // Through a connection of the program's own, which knows its collation.
    const QString name = QStringLiteral("QZCHECK");
    QString fault;
    try {
        const QString first = Database::open(name, file, Database::OpenMode::Existing).scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        if (first != QLatin1String("ok"))
            fault = first;
    } catch (const Error& e) {
        fault = QString::fromUtf8(e.what());
    }
    Database::close(name);
    return fault;
}

QString keptNameFor(const QString& file, const QString& what, const QDateTime& at)
{
    const QString base = file + QLatin1Char('.') + what + at.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

int swapInDatabase(const QString& name, const std::vector<FileSwap>& staged, const QString& keptName)
{
    const QString live = databaseFileOf(name, ServerTask::Restore).file();
    // The last connection to close writes its -wal back into the file and
    // removes it; one left behind belongs to a connection still open, and a
    // new file under it would be read through the old file's log.
    Database::close(name);
    int failed = -1;
    if (QFileInfo::exists(live + QLatin1String("-wal")))
        failed = int(staged.size());
    else if (!files::hardLink(live, keptName))
        failed = int(staged.size());
    else if ((failed = swapInFiles(staged)) >= 0)
        QFile::remove(keptName);
    Database::open(name, live, Database::OpenMode::Existing);
    return failed;
}

bool restoreDataFolder(const QString& name, TQZBackupFile& archiver, const QString& archiveName, QString* kept)
{
    const QFileInfo live(databaseFileOf(name, ServerTask::Restore).file());
    removeStaleStaging(live.absolutePath());
    removeStaleParts(QFileInfo(archiveName).absolutePath());
    // Unpacked beside the database, so that the swap is a rename; held while
    // it is, so that another restore never takes it for a killed one's.
    QTemporaryDir staging(live.absolutePath() + QStringLiteral("/.restore-XXXXXX"));
    const WorkLock held(staging.path());
    if (!staging.isValid() || !held.held()) {
        archiver.ReportWriteError(live.absolutePath());
        return false;
    }
    if (!archiver.Restore(archiveName, staging.path()))
        return false;
    const QString database = staging.filePath(live.fileName());
    if (!databaseFault(database).isEmpty()) {
        archiver.ReportFileError(TQZBackupFile::errInvalidArchive, archiveName);
        return false;
    }
    restoreNameCase(staging.path(), database);
    std::vector<FileSwap> staged;
    const QDir unpacked(staging.path());
    for (const QString& file : unpacked.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        staged.push_back({unpacked.filePath(file), live.absoluteDir().filePath(file)});
    const QString keptName = keptNameFor(live.absoluteFilePath(), QStringLiteral("before-restore-"), QDateTime::currentDateTime());
    const int failed = swapInDatabase(name, staged, keptName);
    if (failed >= 0) {
        archiver.ReportFileError(TQZBackupFile::errOverwrite,
                                 failed < int(staged.size()) ? staged[size_t(failed)].target : live.absoluteFilePath());
        return false;
    }
    if (kept)
        *kept = keptName;
    return true;
}

} // namespace qz::backup
