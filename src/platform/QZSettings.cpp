/*
 * Resolves which database the program works on and keeps per-user settings in one INI file. Each
 * access opens its own QSettings on Settings::filePath(), so no value is held between calls.
 * Process-wide choices live in function-local statics that databaseFile() consults before the
 * environment and the stored alias; exists(), path() and ensureDefault() build on its answer.
 * Hence useCommandLine() and setOverride() must run before any lookup meant to see them.
 */
#include "QZSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace qz {

namespace {
const char* kKeyGroup = "ZAZAVUDEVA";
const char* kAliasGroup = "Aliases";

QString& commandLinePath()
{
    static QString path;
    return path;
}

QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString Settings::filePath()
{
    const QString env = qEnvironmentVariable("QZSELL_SETTINGS");
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("qzsell/qzsell.ini"));
}

QString Settings::read(const QString& name)
{
    QSettings s(filePath(), QSettings::IniFormat);
    s.beginGroup(QLatin1String(kKeyGroup));
    return s.value(name).toString();
}

bool Settings::write(const QString& name, const QString& value)
{
    const QString file = filePath();
    // On a first run the folder may not exist yet; it is made before QSettings judges whether the
    // file can be written.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    if (!s.isWritable())
        return false;
    s.beginGroup(QLatin1String(kKeyGroup));
    s.setValue(name, value);
    s.endGroup();
    // setValue() alone may leave the change in memory; sync() writes it now, so that status()
    // reports the outcome of the write.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Settings::writable()
{
    const QString file = filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    return s.isWritable();
}

void Alias::useCommandLine(const QStringList& arguments)
{
    // Stopping at i + 1 means a trailing --database without a value is ignored. A later occurrence
    // replaces an earlier one.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--database"))
            commandLinePath() = arguments.at(i + 1);
    }
    // Running second, the joined form wins over the separate one wherever each stands. Its prefix
    // is 11 characters: --database=/tmp/a.db leaves /tmp/a.db. An empty value clears the path, and
    // databaseFile() moves on to the environment.
    for (const QString& a : arguments) {
        if (a.startsWith(QLatin1String("--database=")))
            commandLinePath() = a.mid(11);
    }
}

void Alias::setOverride(const QString& path) { overridePath() = path; }

namespace {
QString& serverDataFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void Alias::setServerDataFolder(const QString& folder) { serverDataFolder() = folder; }

bool Alias::isServer(const QString& database)
{
    return database.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || database.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

namespace {
// A file name is made absolute; a server address stays as written.
QString located(const QString& database)
{
    return Alias::isServer(database) ? database.trimmed() : QFileInfo(database).absoluteFilePath();
}
} // namespace

// The first non-empty source wins: override, command line, QZSELL_DATABASE, then the stored alias.
// Names are compared with case, and any other alias gives empty text even while an override is
// set.
QString Alias::databaseFile(const QString& alias)
{
    if (alias != QLatin1String(kAliasName))
        return {};
    if (!overridePath().isEmpty())
        return located(overridePath());
    if (!commandLinePath().isEmpty())
        return located(commandLinePath());
    const QString env = qEnvironmentVariable("QZSELL_DATABASE");
    if (!env.isEmpty())
        return located(env);
    QSettings s(Settings::filePath(), QSettings::IniFormat);
    s.beginGroup(QLatin1String(kAliasGroup));
    const QString stored = s.value(alias).toString();
    return stored.isEmpty() ? QString() : located(stored);
}

bool Alias::exists(const QString& alias) { return !databaseFile(alias).isEmpty(); }

QString Alias::path(const QString& alias)
{
    const QString file = databaseFile(alias);
    if (isServer(file)) // the desk's own files stay in its data folder
        return serverDataFolder().isEmpty() ? QFileInfo(defaultDatabaseFile()).absolutePath() : serverDataFolder();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString Alias::defaultDatabaseFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("qzsell/data/zuzazavezivurozized.db"));
}

void Alias::ensureDefault()
{
    // An override, --database or QZSELL_DATABASE counts as existing too, so a run started with one
    // stores nothing.
    if (exists())
        return;
    const QString file = Settings::filePath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QLatin1String(kAliasGroup));
    s.setValue(QLatin1String(kAliasName), defaultDatabaseFile());
    s.endGroup();
    s.sync();
}

} // namespace qz
