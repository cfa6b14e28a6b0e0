#include "QZDatabase.h"

#include "QZSchema.h"
#include "QZText.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

#include <sqlite3.h>

#include <map>

namespace qz {

namespace {

std::map<QString, std::unique_ptr<Database>>& registry()
{
    static std::map<QString, std::unique_ptr<Database>> dbs;
    return dbs;
}

int gbCollate(void*, int lenA, const void* a, int lenB, const void* b)
{
    return gbCompareUtf8(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    QHash<QString, int> positions;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy a quoted literal or identifier whole (doubled quotes stay inside).
            const QChar q = c;
            out.text += c;
            ++i;
            while (i < n) {
                out.text += sql.at(i);
                if (sql.at(i) == q) {
                    if (i + 1 < n && sql.at(i + 1) == q) {
                        out.text += sql.at(++i);
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                out.text += sql.at(i++);
            if (i < n)
                out.text += sql.at(i);
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql.at(i + 1))
            && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            int pos = positions.value(name, 0);
            if (pos == 0) {
                out.names.append(name);
                pos = out.names.size();
                positions.insert(name, pos);
            }
            out.text += QLatin1Char('?') + QString::number(pos);
            i = j - 1;
            continue;
        }
        out.text += c;
    }
    return out;
}

QVariant toStorage(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

Database::Database(QString name, QString file) : name_(std::move(name)), file_(std::move(file)) {}

Database::~Database()
{
    {
        QSqlDatabase c = QSqlDatabase::database(name_, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

DatabaseFileKind Database::inspect(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return DatabaseFileKind::Missing;
    if (!info.isFile())
        return DatabaseFileKind::NotADatabase;
    if (info.size() == 0)
        return DatabaseFileKind::Empty;
    // Read-write without create: a WAL database opens, nothing is written.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(h);
        return DatabaseFileKind::NotADatabase;
    }
    DatabaseFileKind kind = DatabaseFileKind::NotADatabase;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h,
                           "SELECT count(*), coalesce(sum(upper(name) = 'SYS_SCHEMA_MIGRATION'), 0) "
                           "FROM sqlite_master WHERE type = 'table'",
                           -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_int(st, 0) == 0)
            kind = DatabaseFileKind::Empty;
        else
            kind = sqlite3_column_int(st, 1) > 0 ? DatabaseFileKind::Program : DatabaseFileKind::Unrelated;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return kind;
}

namespace {

// Refuses a file that the mode may not use, before the engine creates the file
// or a table in it.
void checkFileFor(Database::OpenMode mode, const QString& file)
{
    const DatabaseFileKind kind = Database::inspect(file);
    const bool usable = kind == DatabaseFileKind::Program
        || (mode == Database::OpenMode::Create && (kind == DatabaseFileKind::Missing || kind == DatabaseFileKind::Empty));
    if (usable)
        return;
    const char* why = kind == DatabaseFileKind::Missing        ? "no such file"
        : kind == DatabaseFileKind::NotADatabase                ? "file is not a database"
        : kind == DatabaseFileKind::Empty                       ? "empty database"
                                                                : "not a database of this program";
    throw EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(file, QLatin1String(why)),
                         kind == DatabaseFileKind::Missing ? SQLITE_CANTOPEN : SQLITE_NOTADB);
}

} // namespace

Database& Database::open(const QString& name, const QString& file, OpenMode mode)
{
    if (Database* existing = find(name))
        return *existing;
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (mode == OpenMode::Existing)
        checkFileFor(mode, absolute);
    else
        QDir().mkpath(QFileInfo(absolute).absolutePath());
    std::unique_ptr<Database> db(new Database(name, absolute));
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        c.setDatabaseName(absolute);
        c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!c.open()) {
            const QString msg = c.lastError().text();
            c = QSqlDatabase();
            db.reset();
            throw EDBEngineError(DbErrorKind::CannotOpen,
                                 QStringLiteral("Cannot open database %1: %2").arg(absolute, msg));
        }
    }
    try {
        db->configure();
        SchemaRegistry::instance().apply(*db);
    } catch (...) {
        db.reset();
        throw;
    }
    Database& ref = *db;
    registry()[name] = std::move(db);
    return ref;
}

Database& Database::openAlias()
{
    const QString file = Alias::databaseFile();
    if (file.isEmpty())
        throw EDBEngineError(DbErrorKind::CannotOpen,
                             QStringLiteral("Unknown database alias: %1").arg(QLatin1String(kAliasName)));
    // Only the default file of a first run is created; nothing else gets tables added.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const bool isDefault = absolute == QFileInfo(Alias::defaultDatabaseFile()).absoluteFilePath();
    if (isDefault && !find(QString::fromLatin1(kDatabaseName)))
        checkFileFor(OpenMode::Create, absolute);
    return open(QString::fromLatin1(kDatabaseName), absolute, isDefault ? OpenMode::Create : OpenMode::Existing);
}

Database* Database::find(const QString& name)
{
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

Database& Database::get(const QString& name)
{
    if (Database* db = find(name))
        return *db;
    throw EDatabaseError(QStringLiteral("Database %1 is not open").arg(name));
}

void Database::close(const QString& name) { registry().erase(name); }

void Database::closeAll() { registry().clear(); }

QSqlDatabase Database::connection() const { return QSqlDatabase::database(name_, false); }

sqlite3* Database::handle() const
{
    QVariant h = connection().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.data());
    return nullptr;
}

void Database::configure()
{
    sqlite3* h = handle();
    if (!h)
        throw EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("No SQLite handle"));
    sqlite3_extended_result_codes(h, 1);
    sqlite3_create_collation(h, "GB", SQLITE_UTF8, nullptr, gbCollate);
    // A file that is not a database fails here, not at the first window.
    try {
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        select(QStringLiteral("PRAGMA journal_mode = WAL"));
        exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const EDBEngineError& e) {
        throw EDBEngineError(DbErrorKind::CannotOpen,
                             QStringLiteral("Cannot open database %1: %2").arg(file_, e.message()));
    }
}

EDBEngineError Database::classify(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return classify(ok ? code : -1, text);
}

EDBEngineError Database::classify(int code, const QString& text)
{
    const bool ok = code >= 0;
    const int primary = ok ? (code & 0xFF) : -1;
    DbErrorKind kind = DbErrorKind::Other;
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE
        || text.contains(QLatin1String("UNIQUE constraint failed")))
        kind = DbErrorKind::DuplicateKey;
    else if (code == SQLITE_CONSTRAINT_FOREIGNKEY || text.contains(QLatin1String("FOREIGN KEY constraint")))
        kind = DbErrorKind::ReferenceViolation;
    else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        kind = DbErrorKind::Busy;
    else if (primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        kind = DbErrorKind::CannotOpen;
    else if (primary == SQLITE_TOOBIG)
        kind = DbErrorKind::TooLarge;
    else if (primary == SQLITE_MISMATCH)
        kind = DbErrorKind::Conversion;
    return EDBEngineError(kind, text, ok ? code : 0);
}

namespace {

void bindAll(QSqlQuery& q, const ParsedSql& parsed, const Params& params)
{
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QString& name = parsed.names.at(i);
        auto it = params.constFind(name);
        if (it == params.constEnd()) {
            // Parameter names are case-insensitive.
            bool found = false;
            for (auto p = params.constBegin(); p != params.constEnd(); ++p) {
                if (p.key().compare(name, Qt::CaseInsensitive) == 0) {
                    q.bindValue(i, toStorage(p.value()));
                    found = true;
                    break;
                }
            }
            if (!found)
                throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
            continue;
        }
        q.bindValue(i, toStorage(it.value()));
    }
}

} // namespace

QSqlQuery Database::select(const QString& sql, const Params& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    const ParsedSql parsed = parseNamedParameters(sql);
    if (!q.prepare(parsed.text))
        throw classify(q.lastError());
    bindAll(q, parsed, params);
    if (!q.exec())
        throw classify(q.lastError());
    return q;
}

int Database::exec(const QString& sql, const Params& params)
{
    QSqlQuery q = select(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    QSqlQuery q = select(sql, params);
    QVariant v;
    if (q.next())
        v = q.value(0);
    if (q.lastError().type() != QSqlError::NoError)
        throw classify(q.lastError());
    return v;
}

bool Database::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND upper(name)=upper(:T)"),
                  {{QStringLiteral("T"), table}})
               .toInt()
        > 0;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    QSqlQuery q = select(QStringLiteral("SELECT name FROM pragma_table_info(:T)"), {{QStringLiteral("T"), table}});
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

void Database::begin()
{
    if (depth_ == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        throw EDatabaseError(QStringLiteral("No transaction to commit"));
    if (depth_ == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
    --depth_;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    --depth_;
    if (depth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
    }
}

} // namespace qz
