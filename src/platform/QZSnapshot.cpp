// A consistent copy of a live database through SQLite's backup interface.
#include "QZSnapshot.h"

#include "QZDatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace qz {

bool snapshotDatabase(Database& db, const QString& target)
{
    if (QFile::exists(target))
        return false;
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
