#pragma once
// A consistent copy of a live database file, taken through the engine's own backup interface.
#include <QString>

namespace qz {
class Database;

// Writes a copy of `db` as it stands at one moment to `target` (a new file).
// The copy is complete in itself: no journal or write-ahead file goes with it.
// On a server database the copy is the server's own dump (pg_dump's custom
// format, restored only with pg_restore). False, with nothing left at
// `target`, when the copy cannot be made.
bool snapshotDatabase(Database& db, const QString& target);

// Where the database stands among the data folder's files: the SQLite file,
// or for a server database the name its dump takes in the data folder.
QString snapshotPath(const Database& db);

// The maintenance a server database does not take from this program.
enum class ServerTask { Restore, Pack, Repair };
// Why `task` does not run on `db`; empty for an SQLite file (where it runs).
QString serverRefusal(const Database& db, ServerTask task);
} // namespace qz
