#pragma once
// The per-user settings store: an INI file in place of the registry key of the
// original program, plus the database alias.
#include <QString>
#include <QStringList>

namespace qz {

// Names of the database alias and of the connection made on it.
inline constexpr const char* kAliasName = "VIRuvoRodavIdav";
inline constexpr const char* kDatabaseName = "ZUZazaVezivUrozIzed";

class Settings {
public:
    // The INI file: $QZSELL_SETTINGS when set, else the user's config folder.
    static QString filePath();
    // Values of the program's own key (the registry's SOFTWARE\ZAZAVUDEVA).
    // read() gives empty text for a missing value; write() false when the
    // file cannot be written.
    static QString read(const QString& name);
    static bool write(const QString& name, const QString& value);
    static bool writable();
};

// The database alias: a setting naming the SQLite file or a PostgreSQL server
// database (postgresql://user@host[:port]/db), overridable by the command line
// (--database PATH) and the environment (QZSELL_DATABASE).
class Alias {
public:
    // Whether the alias text names a server database rather than a file.
    static bool isServer(const QString& database);
    // Picks up --database from the program's arguments (call once at start).
    static void useCommandLine(const QStringList& arguments);
    // An explicit path for this process (tests, tools); empty clears it.
    static void setOverride(const QString& path);
    // The data folder of a server database for this process (tests, tools);
    // empty: the folder of the default file.
    static void setServerDataFolder(const QString& folder);
    static bool exists(const QString& alias = QString::fromLatin1(kAliasName));
    // The database file the alias names; empty when the alias is unknown.
    static QString databaseFile(const QString& alias = QString::fromLatin1(kAliasName));
    // The folder of that file (the "alias path" of the data folder); for a
    // server database the folder of the default file.
    static QString path(const QString& alias = QString::fromLatin1(kAliasName));
    // The file used when nothing is configured: <user data>/data/zuzazavezivurozized.db.
    static QString defaultDatabaseFile();
    // Stores the default in the settings when the alias is missing (first run).
    static void ensureDefault();
};

} // namespace qz
