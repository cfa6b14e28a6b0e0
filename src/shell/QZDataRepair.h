#pragma once
// Packing and repair of the database file: VACUUM, and a rebuild table by
// table into a new file that replaces the old one, which is kept beside it.
#include <QString>
#include <QStringList>

#include <functional>

namespace qz {
class Database;

namespace repair {

// Gives the space of deleted rows back. Every data set on `db` must be closed
// (an open statement stops it); errors are raised.
void packDatabase(Database& db);

struct RebuildResult {
    QStringList tables;          // in the order they were handled
    QStringList structureErrors; // tables whose stored columns differ from their declaration
    QStringList failures;        // tables whose rows could not all be read or written
    QString kept;                // the previous database file
};

// Rebuilds the database of the connection `name`: every table is checked,
// created anew from its declaration (a table the program does not declare
// keeps its stored structure) and its rows copied, as many as can be read,
// into a new file beside the database; the indexes are built afresh. The new
// file must pass its integrity check; then it replaces the database, whose
// previous file is kept beside it. `progress` is told after each table.
// Errors that end the rebuild before the swap leave the database as it was
// and are raised; so is a server database's refusal.
RebuildResult rebuildDatabase(const QString& name, const std::function<void(int done, int total)>& progress = {});

} // namespace repair
} // namespace qz
