// The backup of the data folder: snapshot, staging folder, archive.
#include "QZDataBackup.h"

#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "QZSnapshot.h"
#include "TQZBackupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString backupNameFor(const QString& folder, const QString& company, const QDateTime& at, const QString& kind)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    base += company + QStringLiteral("vaderavav");
    QString name = base + at.toString(QStringLiteral("yyyy-MM-dd hh.mm")) + kind;
    if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QLatin1String(".part")))
        return name;
    const QString withSeconds = base + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    name = withSeconds + kind;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QLatin1String(".part")); ++n)
        name = withSeconds + QLatin1Char('-') + QString::number(n) + kind;
    return name;
}

QString archiveNameFor(const QString& folder, const QString& company, const QDateTime& at)
{
    return backupNameFor(folder, company, at, QStringLiteral("备份文件"));
}

QString documentCopyFolderFor(const QString& folder, const QString& company, const QDateTime& at)
{
    return backupNameFor(folder, company, at, QStringLiteral("电子文档备份文件"));
}

bool backupDataFolder(Database& db, TQZBackupFile& archiver, const QString& archiveName)
{
    const QFileInfo live(snapshotPath(db)); // a server database: its dump among the folder's files
    const QString archive = QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath());
    // The staging copy lives in this process's own folder, out of others' reach.
    QTemporaryDir staging(files::privateTempFolder() + QStringLiteral("/backup-XXXXXX"));
    const auto refuse = [&](const QString& file) {
        archiver.ReportFileError(TQZBackupFile::errReadFile, file);
        return false;
    };
    if (!staging.isValid())
        return refuse(staging.path());
    if (!snapshotDatabase(db, staging.filePath(live.fileName())))
        return refuse(live.absoluteFilePath());
    const QDir folder = live.absoluteDir();
    const QStringList others = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : others) {
        const QString path = folder.absoluteFilePath(name);
        if (name == live.fileName() || isDatabaseCompanion(name, live.fileName())
            || QDir::cleanPath(path) == archive || QDir::cleanPath(path) == archive + QLatin1String(".part"))
            continue;
        // The archive stores each file's date, which the restore modes compare.
        QFile copy(staging.filePath(name));
        if (!QFile::copy(path, copy.fileName()) || !copy.open(QIODevice::Append)
            || !copy.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime))
            return refuse(path);
    }
    return archiver.Backup(staging.path(), archiveName, true);
}

} // namespace qz::backup
