// The connection's server side: a PostgreSQL database through Qt's QPSQL driver.
#include "QZDatabase.h"

#include "QZDialect.h"
#include "QZSchema.h"
#include "QZText.h"

#include <QSqlDriver>
#include <sqlite3.h>
#include <algorithm>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

#include <QRegularExpression>

#include <atomic>
#include <map>

namespace qz {

Database::StatementHook& statementHook(); // the connection's, in QZDatabase.cpp

namespace {

EDBEngineError cannotOpen(const QString& address, const QString& why)
{
    return EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(address, why));
}

// A value of libpq's connection string: quoted, with \ and ' escaped.
QString connectValue(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace

// Sets up `c` from a postgresql:// address. A password in the address is
// refused: it belongs in ~/.pgpass or PGPASSWORD, never in the settings.
void configureServerAddress(QSqlDatabase& c, const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        throw cannotOpen(address, QStringLiteral("not a valid address"));
    if (!url.password().isEmpty())
        throw cannotOpen(url.toString(QUrl::RemovePassword),
                         QStringLiteral("the address must not hold a password (use ~/.pgpass or PGPASSWORD)"));
    c.setHostName(url.host());
    if (url.port() > 0)
        c.setPort(url.port());
    c.setUserName(url.userName());
    const QString db = url.path().mid(1);
    if (!db.isEmpty())
        c.setDatabaseName(db);
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!Dialect::isIdentifier(key) || value.contains(QLatin1Char(';')) || key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            throw cannotOpen(address, QStringLiteral("connection option %1 is not accepted").arg(key));
        options.append(key + QLatin1Char('=') + connectValue(value));
    }
    c.setConnectOptions(options.join(QLatin1Char(';')));
}

namespace {

// DDL through any connection of this process moves this on (table descriptions are kept until then).
std::atomic<qint64>& serverSchemaGeneration()
{
    static std::atomic<qint64> g{0};
    return g;
}

bool isDdl(const QString& sql)
{
    const QString t = sql.trimmed().left(6).toUpper();
    return t.startsWith(QLatin1String("CREATE")) || t.startsWith(QLatin1String("ALTER")) || t.startsWith(QLatin1String("DROP"));
}

QString quotedLiteral(const QString& text)
{
    if (text.contains(QChar(0)))
        throw EDBEngineError(DbErrorKind::Conversion, QStringLiteral("A text holds a NUL character"));
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A value written into the statement as a literal. Numbers are quoted too: an
// untyped literal takes the type of what it meets, as SQLite's values do.
QString serverLiteral(const QVariant& raw, NullText nullText)
{
    const QVariant v = toStorage(raw);
    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray))
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return quotedLiteral(floatText(v.toDouble()));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isNull() && nullText == NullText::AsNull)
            return QStringLiteral("NULL");
        return QStringLiteral("'\\x%1'::bytea").arg(QString::fromLatin1(b.toHex()));
    }
    case QMetaType::QString: {
        const QString t = v.toString();
        if (t.isNull() && nullText == NullText::AsNull)
            return QStringLiteral("NULL");
        return quotedLiteral(t);
    }
    default:
        return quotedLiteral(v.toString());
    }
}

} // namespace

void Database::configureServer()
{
    try {
        runServer(QStringLiteral("SET standard_conforming_strings = on"), {}, NullText::AsNull, true);
        runServer(QStringLiteral("SET client_encoding = 'UTF8'"), {}, NullText::AsNull, true);
        runServer(QStringLiteral("SET client_min_messages = warning"), {}, NullText::AsNull, true);
        // The GB order of the lists: the server's ICU Chinese (pinyin) collation.
        // Digits and Latin letters before Chinese, as GB2312's bytes put them.
        if (scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'gb' AND pg_collation_is_visible(oid)")).toInt() == 0)
            runServer(QStringLiteral("CREATE COLLATION IF NOT EXISTS gb (provider = icu, locale = 'zh-u-kr-latn-hani')"), {},
                      NullText::AsNull, true);
        // SQLite's group_concat, so that one statement reads the same on both.
        if (scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'group_concat' AND pg_function_is_visible(oid)")).toInt() == 0) {
            for (const char* sql :
                 {"CREATE FUNCTION qz_concat_step(acc text, v text, sep text) RETURNS text LANGUAGE sql IMMUTABLE AS "
                  "$$ SELECT CASE WHEN v IS NULL THEN acc WHEN acc IS NULL THEN v ELSE acc || sep || v END $$",
                  "CREATE FUNCTION qz_concat_step(acc text, v text) RETURNS text LANGUAGE sql IMMUTABLE AS "
                  "$$ SELECT qz_concat_step(acc, v, ',') $$",
                  "CREATE AGGREGATE group_concat(text, text) (SFUNC = qz_concat_step, STYPE = text)",
                  "CREATE AGGREGATE group_concat(text) (SFUNC = qz_concat_step, STYPE = text)",
                  // SQLite rounds doubles to a number of places; the server only numerics.
                  "CREATE FUNCTION round(v double precision, places integer) RETURNS double precision LANGUAGE sql "
                  "IMMUTABLE AS $$ SELECT CAST(round(CAST(v AS numeric), places) AS double precision) $$"})
                runServer(QString::fromLatin1(sql), {}, NullText::AsNull, true);
        }
    } catch (const EDBEngineError& e) {
        throw cannotOpen(file_, e.message());
    }
    // A database with tables but without this program's record is another program's.
    const QVariant tables = scalar(QStringLiteral(
        "SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"));
    if (tables.toInt() > 0 && !tableExists(QStringLiteral("SYS_SCHEMA_MIGRATION")))
        throw cannotOpen(file_, QStringLiteral("not a database of this program"));
}

namespace {

// Declared (SQLite) types of the tables this process made on a server without
// declaring them (tools, tests): upper-cased table -> columns. The server's
// own types cannot tell a date text from a name.
std::map<QString, std::vector<ColumnDef>>& undeclaredTables()
{
    static std::map<QString, std::vector<ColumnDef>> tables;
    return tables;
}

QStringList splitColumns(const QString& body)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    QString cur;
    for (QChar c : body) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('('))
            ++depth;
        if (!quoted && c == QLatin1Char(')'))
            --depth;
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            parts.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.append(cur);
    return parts;
}

// Notes the columns of a CREATE TABLE or ALTER TABLE ... ADD of a table the schema registry does not hold.
void noteDeclaredTypes(const QString& sql)
{
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:TEMP\\w*\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression add(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ADD\\s+(?:COLUMN\\s+)?(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+([A-Za-z]+(?:\\s*\\([^)]*\\))?)"));
    static const QStringList notColumns = {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                           QStringLiteral("CHECK"), QStringLiteral("CONSTRAINT")};
    QString table;
    QStringList parts;
    bool replace = false;
    if (const auto m = create.match(sql); m.hasMatch()) {
        table = m.captured(1).toUpper();
        parts = splitColumns(m.captured(2));
        replace = true;
    } else if (const auto a = add.match(sql); a.hasMatch()) {
        table = a.captured(1).toUpper();
        parts = {a.captured(2)};
    } else {
        return;
    }
    if (SchemaRegistry::instance().table(table))
        return;
    std::vector<ColumnDef>& cols = undeclaredTables()[table];
    if (replace)
        cols.clear();
    for (const QString& p : parts) {
        const auto c = column.match(p);
        if (c.hasMatch() && !notColumns.contains(c.captured(1).toUpper()))
            cols.push_back({c.captured(1), c.captured(2), QString()});
    }
}

} // namespace

bool Database::declaredColumn(const QString& table, const QString& column, QString& name, QString& type)
{
    if (table.isEmpty())
        return false;
    if (const TableDef* t = SchemaRegistry::instance().table(table)) {
        if (const ColumnDef* c = t->column(column)) {
            name = c->name;
            type = c->type;
            return true;
        }
        return false;
    }
    auto it = undeclaredTables().find(table.toUpper());
    if (it == undeclaredTables().end())
        return false;
    for (const ColumnDef& c : it->second) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
            name = c.name;
            type = c.type;
            return true;
        }
    }
    return false;
}

QString Database::serverText(const QString& sql, const Params& params, NullText nullText)
{
    const ParsedSql& parsed = parsedFor(sql);
    if (parsed.multiple) // as on SQLite: one statement a time, never a second one smuggled in
        throw EDBEngineError(DbErrorKind::Other, QStringLiteral("Unable to execute multiple statements at a time"), 1);
    QStringList values;
    values.reserve(parsed.names.size());
    for (const QString& name : parsed.names) {
        const QVariant* v = nullptr;
        auto it = params.constFind(name);
        if (it != params.constEnd()) {
            v = &it.value();
        } else {
            for (auto p = params.constBegin(); p != params.constEnd(); ++p)
                if (p.key().compare(name, Qt::CaseInsensitive) == 0)
                    v = &p.value();
        }
        if (!v)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
        values.append(serverLiteral(*v, nullText));
    }
    QString text = parsed.pieces.value(0);
    for (int i = 0; i < parsed.places.size(); ++i)
        text += values.at(parsed.places.at(i)) + parsed.pieces.value(i + 1);
    return text;
}

QSqlQuery Database::runServer(const QString& sql, const Params& params, NullText nullText, bool forwardOnly)
{
    const QString text = serverText(sql, params, nullText);
    QSqlQuery q(connection());
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(text)) {
        if (depth_ > 0)
            aborted_ = true; // the server refuses everything after it until the rollback
        throw classifyError(q.lastError());
    }
    if (isDdl(sql) || sql.contains(QLatin1String("; CREATE")) || sql.contains(QLatin1String("; ALTER"))
        || sql.contains(QLatin1String("; DROP")))
        ++serverSchemaGeneration();
    return q;
}

QSqlQuery Database::serverRows(const QString& sql, const Params& params, NullText nullText)
{
    if (statementHook())
        statementHook()(sql);
    return runServer(sql, params, nullText, false);
}

int Database::execServer(const QString& given, const Params& params)
{
    if (statementHook())
        statementHook()(given);
    const bool ddl = isDdl(given);
    const QString sql = ddl ? Dialect::serverDdl(given) : given;
    if (ddl)
        noteDeclaredTypes(given);
    if (depth_ == 0)
        return runServer(sql, params, NullText::AsNull, true).numRowsAffected();
    // Inside a transaction a failed statement must not spoil the rest (SQLite
    // goes on after one): each runs under a savepoint of its own.
    const bool wasAborted = aborted_;
    runServer(QStringLiteral("SAVEPOINT qz_statement"), {}, NullText::AsNull, true);
    try {
        const int rows = runServer(sql, params, NullText::AsNull, true).numRowsAffected();
        runServer(QStringLiteral("RELEASE SAVEPOINT qz_statement"), {}, NullText::AsNull, true);
        return rows;
    } catch (const EDBEngineError& e) {
        if (e.kind() != DbErrorKind::LostConnection) {
            try {
                runServer(QStringLiteral("ROLLBACK TO SAVEPOINT qz_statement"), {}, NullText::AsNull, true);
                runServer(QStringLiteral("RELEASE SAVEPOINT qz_statement"), {}, NullText::AsNull, true);
                aborted_ = wasAborted;
            } catch (...) {
            }
        }
        throw;
    }
}

void Database::setLockTimeout(int milliseconds)
{
    if (server_) // the server's 0 would mean "for ever"
        runServer(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds)), {}, NullText::AsNull, true);
    else
        sqlite3_busy_timeout(handle(), milliseconds);
}

bool Database::tableExistsServer(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND upper(table_name) = upper(:T)"),
                  {{QStringLiteral("T"), table}})
               .toInt()
        > 0;
}

qint64 Database::serverSchemaVersion() { return serverSchemaGeneration().load(); }

TableInfo Database::tableInfoServer(const QString& table)
{
    const TableDef* declared = SchemaRegistry::instance().table(table);
    auto spelled = [&](const QString& name) {
        const ColumnDef* c = declared ? declared->column(name) : nullptr;
        return c ? c->name : name.toUpper();
    };
    TableInfo info;
    const Params p{{QStringLiteral("T"), table}};
    QSqlQuery q = runServer(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                           "WHERE table_schema = current_schema() AND upper(table_name) = upper(:T) "
                                           "ORDER BY ordinal_position"),
                            p, NullText::AsNull, true);
    while (q.next())
        info.columns.append(spelled(q.value(0).toString()));
    QSqlQuery k = runServer(
        QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                       "JOIN information_schema.key_column_usage k ON k.constraint_schema = c.constraint_schema "
                       "AND k.constraint_name = c.constraint_name AND k.table_name = c.table_name "
                       "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema() "
                       "AND upper(c.table_name) = upper(:T) ORDER BY k.ordinal_position"),
        p, NullText::AsNull, true);
    while (k.next())
        info.primaryKey.append(spelled(k.value(0).toString()));
    return info;
}

QVariant Database::serverValue(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (v.typeId()) {
    case QMetaType::Bool: return qint64(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return v.toLongLong();
    default: return v;
    }
}

EDBEngineError Database::classifyError(const QSqlError& error) const
{
    if (!server_)
        return classify(error);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return classifyServer(error.nativeErrorCode(), text);
}

EDBEngineError Database::classifyServer(const QString& state, const QString& text)
{
    static const char* const lost[] = {"server closed the connection", "no connection to the server",
                                       "terminating connection", "could not send data", "could not receive data",
                                       "connection to server", "SSL connection has been closed"};
    DbErrorKind kind = DbErrorKind::Other;
    if (state == QLatin1String("23505"))
        kind = DbErrorKind::DuplicateKey;
    else if (state == QLatin1String("23503"))
        kind = DbErrorKind::ReferenceViolation;
    else if (state == QLatin1String("23502"))
        kind = DbErrorKind::NotNull;
    else if (state == QLatin1String("42501"))
        kind = DbErrorKind::NoRights;
    else if (state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03"))
        kind = DbErrorKind::Busy;
    else if (state == QLatin1String("22001"))
        kind = DbErrorKind::TooLarge;
    else if (state == QLatin1String("22P02") || state == QLatin1String("22003") || state == QLatin1String("22007")
             || state == QLatin1String("22008"))
        kind = DbErrorKind::Conversion;
    else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        kind = DbErrorKind::LostConnection;
    else if (state == QLatin1String("3D000") || state.startsWith(QLatin1String("28")))
        kind = DbErrorKind::CannotOpen;
    if (kind == DbErrorKind::Other && state.isEmpty()) {
        for (const char* l : lost)
            if (text.contains(QLatin1String(l), Qt::CaseInsensitive))
                kind = DbErrorKind::LostConnection;
    }
    return EDBEngineError(kind, text, kind == DbErrorKind::Other ? 1 : 0);
}

} // namespace qz
