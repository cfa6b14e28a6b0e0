#pragma once
// A consistent copy of a live database file, taken through the engine's own backup interface.
#include <QString>

namespace qz {
class Database;

// Writes a copy of `db` as it stands at one moment to `target` (a new file).
// The copy is complete in itself: no journal or write-ahead file goes with it.
// False, with nothing left at `target`, when the copy cannot be made.
bool snapshotDatabase(Database& db, const QString& target);
} // namespace qz
