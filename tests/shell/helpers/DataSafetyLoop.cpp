// Runs backups or restores of a database over and over until it is killed,
// for the tests that kill it at random moments.
#include "QZDataBackup.h"
#include "QZDatabase.h"
#include "TQZBackupFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// backup DATABASE FOLDER | restore DATABASE ARCHIVE
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString name = QString::fromLatin1(qz::kDatabaseName);
    qz::Database::open(name, args.at(2), qz::Database::OpenMode::Existing);
    TQZBackupFile archiver;
    archiver.OnError = [](TQZBackupFile&, int, const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); };
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        bool ok = false;
        if (args.at(1) == QLatin1String("backup"))
            ok = qz::backup::backupDataFolder(qz::Database::get(name), archiver,
                                              qz::backup::archiveNameFor(args.at(3), QStringLiteral("某公司"), QDateTime::currentDateTime()));
        else
            ok = qz::backup::restoreDataFolder(name, archiver, args.at(3));
        if (!ok)
            return 1;
    }
}
