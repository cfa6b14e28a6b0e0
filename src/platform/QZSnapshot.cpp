// A consistent copy of a live database through SQLite's backup interface.
#include "QZSnapshot.h"

#include "QZDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sqlite3.h>

namespace qz {

namespace {

// pg_dump of the connection's schema, connecting as the desk does: the whole
// address (socket folder, port, sslmode and the other options) as one
// connection string. The password reaches it as it reached the connection
// (~/.pgpass, PGPASSWORD), never on its command line.
bool dumpServerDatabase(Database& db, const QString& target)
{
    const QString schema = db.scalar(QStringLiteral("SELECT current_schema()")).toString();
    const QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + target,
                           QStringLiteral("--schema=") + schema, QStringLiteral("--dbname=") + serverConnectionString(db.file())};
    QProcess dump;
    dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dump.start(QStringLiteral("pg_dump"), args);
    const bool ok = dump.waitForFinished(-1) && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0;
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

QString snapshotPath(const Database& db)
{
    if (!db.isServer())
        return db.file();
    return QDir(Alias::path()).filePath(db.connection().databaseName().toLower() + QStringLiteral(".pgdump"));
}

QString serverRefusal(const Database& db, ServerTask task)
{
    if (!db.isServer())
        return {};
    if (task == ServerTask::Restore)
        return QStringLiteral("服务器数据库不能在这里恢复。备份文件中的数据库是 pg_dump 的转储，请数据库管理员用 pg_restore 恢复。");
    return QStringLiteral("服务器数据库由数据库服务器自己维护，不需要压缩或修复数据表。");
}

bool snapshotDatabase(Database& db, const QString& target)
{
    if (QFile::exists(target))
        return false;
    if (db.isServer())
        return dumpServerDatabase(db, target);
    const QByteArray path = QFile::encodeName(target);
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        // One step copies every page under one read lock: a single moment.
        sqlite3_backup* b = sqlite3_backup_init(copy, "main", db.handle(), "main");
        ok = b != nullptr;
        if (ok) {
            int rc = SQLITE_OK;
            for (int tries = 0; tries < 100; ++tries) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(50); // another connection is writing
            }
            ok = rc == SQLITE_DONE;
            ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
        }
        // A copy of a write-ahead database keeps that mode in its header;
        // as a file of its own it needs no companion files.
        if (ok)
            ok = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    if (!ok)
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
    return ok;
}

} // namespace qz
