// The connection's server side: a PostgreSQL database opened through Qt's
// QPSQL driver, its statements run through libpq on the driver's connection.
#include "QZDatabase.h"

#include "QZDialect.h"
#include "QZSchema.h"
#include "QZStatementCache.h"
#include "QZText.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <map>

namespace qz {

Database::StatementHook& statementHook(); // the connection's, in QZDatabase.cpp

namespace {

EDBEngineError cannotOpen(const QString& address, const QString& why)
{
    // Both texts go in with one arg call. An address may hold escapes such as %20, and a second
    // arg call would take the %2 in it for its own place.
    return EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(displayAddress(address), why));
}

// A value of libpq's connection string: quoted, with \ and ' escaped.
QString connectValue(const QString& v)
{
    QString s = v;
    // Backslashes go first, or those added before the quotes would be doubled in turn: it's
    // becomes 'it\'s'.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// What a postgresql:// address names. A password in it is refused: it
// belongs in ~/.pgpass or PGPASSWORD, never in the settings.
struct ServerAddress {
    QString host;
    // QUrl also answers -1 for an address without a port; the users of this struct pass on only a
    // port above 0.
    int port = -1;
    QString user;
    QString database;
    std::vector<std::pair<QString, QString>> options; // libpq options, as given
};

ServerAddress readAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        throw cannotOpen(address, QStringLiteral("not a valid address"));
    if (!url.password().isEmpty())
        throw cannotOpen(address, QStringLiteral("the address must not hold a password (use ~/.pgpass or PGPASSWORD)"));
    ServerAddress a;
    a.host = url.host();
    a.port = url.port();
    a.user = url.userName();
    // The path begins with a slash, which is not part of the name; an address without a path gives
    // an empty name.
    a.database = url.path().mid(1);
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // Keys are written unquoted into the option strings, so they must be plain identifiers. A
        // semicolon in a value would end the option early, because Qt's option string separates
        // options with it.
        if (!Dialect::isIdentifier(key) || value.contains(QLatin1Char(';')) || key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            throw cannotOpen(address, QStringLiteral("connection option %1 is not accepted").arg(key));
        a.options.emplace_back(key, value);
    }
    return a;
}

} // namespace

QString displayAddress(const QString& address)
{
    // Read by hand: an address that does not parse must not show its secrets either.
    QString rest = address.trimmed();
    rest = rest.left(rest.indexOf(QLatin1Char('#')) < 0 ? rest.size() : rest.indexOf(QLatin1Char('#')));
    QString query;
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        query = rest.mid(q + 1);
        rest = rest.left(q);
    }
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    const qsizetype from = scheme < 0 ? 0 : scheme + 3;
    qsizetype to = rest.indexOf(QLatin1Char('/'), from);
    if (to < 0)
        to = rest.size();
    QString authority = rest.mid(from, to - from);
    // The last @ ends the user part, so one inside a password does not end it early: ann:x@y@db is
    // shown as ann@db.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        QString user = authority.left(at);
        if (const qsizetype colon = user.indexOf(QLatin1Char(':')); colon >= 0)
            user = user.left(colon);
        authority = user + authority.mid(at);
    }
    QString shown = rest.left(from) + authority + rest.mid(to);
    // Of the options just the names are shown, so ?sslmode=require becomes ?sslmode.
    if (!query.isEmpty()) {
        QStringList keys;
        for (const QString& item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts))
            keys.append(item.left(item.indexOf(QLatin1Char('=')) < 0 ? item.size() : item.indexOf(QLatin1Char('='))));
        shown += QLatin1Char('?') + keys.join(QLatin1Char('&'));
    }
    return shown;
}

// Has to run before the connection is opened, since Qt reads these settings in open(). A missing
// port or database name is left unset, for the driver's defaults to apply.
void configureServerAddress(QSqlDatabase& c, const QString& address)
{
    const ServerAddress a = readAddress(address);
    c.setHostName(a.host);
    if (a.port > 0)
        c.setPort(a.port);
    c.setUserName(a.user);
    if (!a.database.isEmpty())
        c.setDatabaseName(a.database);
    QStringList options;
    for (const auto& [key, value] : a.options)
        options.append(key + QLatin1Char('=') + connectValue(value));
    c.setConnectOptions(options.join(QLatin1Char(';')));
}

// Gives the same address in libpq's own form, e.g. host='db' port='5433' user='ann' dbname='shop'
// sslmode='require'. Empty parts are left out, so that libpq falls back on its environment
// variables and defaults for them.
QString serverConnectionString(const QString& address)
{
    const ServerAddress a = readAddress(address);
    QStringList parts;
    auto add = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            parts.append(key + QLatin1Char('=') + connectValue(value));
    };
    add(QStringLiteral("host"), a.host);
    add(QStringLiteral("port"), a.port > 0 ? QString::number(a.port) : QString());
    add(QStringLiteral("user"), a.user);
    add(QStringLiteral("dbname"), a.database);
    // Options given after the address win over the parts before it, as libpq reads them.
    for (const auto& [key, value] : a.options)
        parts.append(key + QLatin1Char('=') + connectValue(value));
    return parts.join(QLatin1Char(' '));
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
    // Six characters are enough for the longest of the three words and spare upper-casing a long
    // statement.
    const QString t = sql.trimmed().left(6).toUpper();
    return t.startsWith(QLatin1String("CREATE")) || t.startsWith(QLatin1String("ALTER")) || t.startsWith(QLatin1String("DROP"));
}

// The statements go to libpq as C strings, which would end at the NUL, and PostgreSQL texts cannot
// hold one in any case.
void refuseNul(const QString& text)
{
    if (text.contains(QChar(0)))
        throw EDBEngineError(DbErrorKind::Conversion, QStringLiteral("A text holds a NUL character"));
}

// Doubling the quotes is enough only while standard_conforming_strings is on, as
// startServerSession sets it; a backslash is then an ordinary character. So it's becomes 'it''s'.
QString quotedLiteral(const QString& text)
{
    refuseNul(text);
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A value as the server reads it. Numbers go as text too: an untyped value
// takes the type of what it meets, as SQLite's values do.
struct ServerValue {
    // The default is Null, so an empty ServerValue stands for SQL NULL.
    enum Kind { Null, Text, Bytes } kind = Null;
    QString text; // a text's, or the bytes' hex digits
};

ServerValue serverValue(const QVariant& raw, NullText nullText)
{
    const QVariant v = toStorage(raw);
    // Null texts and null byte arrays pass this test on purpose: nullText decides below whether
    // they become NULL or an empty value. Any other null is NULL at once.
    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray))
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return {ServerValue::Text, floatText(v.toDouble())};
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isNull() && nullText == NullText::AsNull)
            return {};
        // Just the hex digits are kept; the users add the \x in front, each in the form its way of
        // sending needs.
        return {ServerValue::Bytes, QString::fromLatin1(b.toHex())};
    }
    case QMetaType::QString: {
        const QString t = v.toString();
        if (t.isNull() && nullText == NullText::AsNull)
            return {};
        return {ServerValue::Text, t};
    }
    default:
        return {ServerValue::Text, v.toString()};
    }
}

// The same written into the statement as a literal.
QString serverLiteral(const QVariant& raw, NullText nullText)
{
    const ServerValue s = serverValue(raw, nullText);
    switch (s.kind) {
    case ServerValue::Null:
        return QStringLiteral("NULL");
    case ServerValue::Bytes:
        // The bytes 01 FF become '\x01ff'::bytea. The cast gives the type that a bare literal
        // would leave open.
        return QStringLiteral("'\\x%1'::bytea").arg(s.text);
    case ServerValue::Text:
        break;
    }
    return quotedLiteral(s.text);
}

void refuseMultiple(const ParsedSql& parsed)
{
    if (parsed.multiple) // as on SQLite: one statement a time, never a second one smuggled in
        throw EDBEngineError(DbErrorKind::Other, QStringLiteral("Unable to execute multiple statements at a time"), 1);
}

} // namespace

// Must run on every new connection before anything else is sent, since its settings are the ones
// quotedLiteral and the UTF-8 statements rely on. Raising serverSession makes every prepared name
// of the old connection count as unknown in sendStatement.
void Database::startServerSession()
{
    // A new connection holds none of the statements the last one prepared.
    ++cache_->serverSession;
    cache_->serverStale.clear();
    QString settings = QStringLiteral("SET standard_conforming_strings = on; SET client_encoding = 'UTF8'; "
                                      "SET client_min_messages = warning");
    // A negative value means that no timeout was asked for, and the server's own setting stays.
    if (lockTimeout_ >= 0) // the server's 0 would mean "for ever"
        settings += QStringLiteral("; SET lock_timeout = %1").arg(std::max(1, lockTimeout_));
    sendServer(settings);
}

void Database::configureServer()
{
    quietNotices();
    try {
        startServerSession();
        // Columns declared in the GB order compare in the server's ICU Chinese
        // collation; lists sort them by their GB18030 bytes (serverGbOrder).
        if (scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'gb' AND pg_collation_is_visible(oid)")).toInt() == 0)
            runServer(QStringLiteral("CREATE COLLATION IF NOT EXISTS gb (provider = icu, locale = 'zh-u-kr-latn-hani')"), {},
                      NullText::AsNull);
        // SQLite's group_concat, so that one statement reads the same on both.
        if (scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'group_concat' AND pg_function_is_visible(oid)")).toInt() == 0) {
            // The order matters: the two-argument step calls the three-argument one, and the
            // aggregates need both. The single test for group_concat stands for the whole list,
            // round included, so a function added here is not made in a database that already has
            // the aggregate. The step skips nulls, so 'a', NULL, 'b' gives a,b.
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
                runServer(QString::fromLatin1(sql), {}, NullText::AsNull);
        }
    } catch (const EDBEngineError& e) {
        // Whatever went wrong during the setup is reported as a failure to open, with the address
        // and the server's text.
        throw cannotOpen(file_, e.message());
    }
    // A database with tables but without this program's record is another program's.
    const QVariant tables = scalar(QStringLiteral(
        "SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"));
    // A database without tables passes as a new one, for the schema to be created in it later.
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

// Splits at the commas between columns and not at those inside brackets or quotes: A
// NUMERIC(10,2), B VARCHAR(4) DEFAULT ',' gives two parts.
QStringList splitColumns(const QString& body)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    QString cur;
    for (QChar c : body) {
        // A doubled quote inside a text switches twice and so leaves the state as it was.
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
    // A CREATE TABLE starts the table's notes afresh; an ADD puts its column behind those already
    // noted.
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
        // A table constraint looks like a column to the pattern: in PRIMARY KEY (A) it finds the
        // name PRIMARY and the type KEY (A). So such first words are left out. CODE VARCHAR(20)
        // NOT NULL is noted as CODE, VARCHAR(20) and NOT NULL.
        if (c.hasMatch() && !notColumns.contains(c.captured(1).toUpper()))
            cols.push_back({c.captured(1), c.captured(2), p.mid(c.capturedEnd()).trimmed()});
    }
}

} // namespace

// A table in the registry is answered from there alone; the noted tables count only for names the
// registry does not know. On false, name and type are left as they were, and on true the name has
// its declared spelling.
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

// Goes by the column's name alone, so one table that declares it in the GB order is enough,
// whichever table the caller has in mind. The word boundaries keep a longer collation name that
// merely starts with GB from matching.
bool Database::declaredGbColumn(const QString& column)
{
    static const QRegularExpression gb(QStringLiteral("\\bCOLLATE\\s+GB\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const TableDef& t : SchemaRegistry::instance().tables())
        if (const ColumnDef* c = t.column(column); c && gb.match(c->constraints).hasMatch())
            return true;
    for (const auto& [table, columns] : undeclaredTables())
        for (const ColumnDef& c : columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0 && gb.match(c.constraints).hasMatch())
                return true;
    return false;
}

QString Database::serverText(const QString& sql, const Params& params, NullText nullText)
{
    return serverText(parsedFor(sql), params, nullText);
}

// Builds the statement with its values written in as literals. Pieces and places alternate: the
// pieces "A = ", " OR B = " and "" with the places 0 and 0 and the text x give A = 'x' OR B = 'x'.
// A parameter without a value throws before any text is put together.
QString Database::serverText(const ParsedSql& parsed, const Params& params, NullText nullText)
{
    refuseMultiple(parsed);
    QStringList values;
    values.reserve(parsed.names.size());
    for (const QString& name : parsed.names) {
        const QVariant* v = findParam(params, name);
        if (!v)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
        values.append(serverLiteral(*v, nullText));
    }
    QString text = parsed.pieces.value(0);
    for (int i = 0; i < parsed.places.size(); ++i)
        text += values.at(parsed.places.at(i)) + parsed.pieces.value(i + 1);
    return text;
}

// ---------------------------------------------------------------- replies

namespace {

// These are the fixed type numbers of PostgreSQL's built-in types, by which libpq reports the type
// of a column.
constexpr unsigned kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kOidOid = 26,
                   kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;

bool isIntegerOid(unsigned oid) { return oid == kInt8Oid || oid == kInt2Oid || oid == kInt4Oid || oid == kOidOid; }

} // namespace

// The source is left without a result, so that exactly one object passes it to PQclear.
ServerRows::ServerRows(ServerRows&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)), tables_(std::move(other.tables_))
{
}

ServerRows& ServerRows::operator=(ServerRows&& other) noexcept
{
    if (this != &other) {
        if (result_)
            PQclear(result_);
        // The result held before was released just above; the test for self-assignment keeps an
        // object from releasing the very result it is about to take.
        result_ = std::exchange(other.result_, nullptr);
        tables_ = std::move(other.tables_);
    }
    return *this;
}

ServerRows::~ServerRows()
{
    if (result_)
        PQclear(result_);
}

int ServerRows::rowCount() const { return result_ ? PQntuples(result_) : 0; }

int ServerRows::columnCount() const { return result_ ? PQnfields(result_) : 0; }

int ServerRows::rowsAffected() const
{
    // libpq gives an empty text for commands that have no count, such as CREATE TABLE; they answer
    // 0. For a SELECT it gives the number of rows read.
    const char* n = result_ ? PQcmdTuples(result_) : "";
    return *n ? std::atoi(n) : 0;
}

QByteArray ServerRows::commandTag() const { return result_ ? QByteArray(PQcmdStatus(result_)) : QByteArray(); }

QString ServerRows::columnName(int column) const { return QString::fromUtf8(PQfname(result_, column)); }

const char* ServerRows::columnNameBytes(int column) const { return PQfname(result_, column); }

// Tells by the server's type and not by the value, so a NUMERIC column counts as fractional even
// where it holds whole numbers.
bool ServerRows::isFractional(int column) const
{
    const unsigned oid = PQftype(result_, column);
    return oid == kNumericOid || oid == kFloat8Oid || oid == kFloat4Oid;
}

bool ServerRows::isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

const char* ServerRows::bytes(int row, int column) const { return PQgetvalue(result_, row, column); }

int ServerRows::length(int row, int column) const { return PQgetlength(result_, row, column); }

// Results arrive as text, and the column's type decides what the text is turned into. A number
// that does not parse or does not fit falls through to the end and comes back as text.
QVariant ServerRows::value(int row, int column) const
{
    // NULL comes back as a null text, not as an invalid variant.
    if (isNull(row, column))
        return QVariant(QMetaType::fromType<QString>());
    const char* text = bytes(row, column);
    const int n = length(row, column);
    const unsigned oid = PQftype(result_, column);
    if (oid == kBoolOid)
        return qint64(text[0] == 't' ? 1 : 0);
    if (isIntegerOid(oid)) {
        qint64 v = 0;
        if (std::from_chars(text, text + n, v).ec == std::errc())
            return v;
    }
    if (isFractional(column)) {
        // NUMERIC is read into a double as well, so the value carries the precision of a double.
        double v = 0;
        if (std::from_chars(text, text + n, v).ec == std::errc())
            return v;
    }
    if (oid == kByteaOid) {
        size_t size = 0;
        // libpq allocates the decoded bytes itself, so they are copied into the QByteArray first
        // and then given back with PQfreemem.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(size));
        PQfreemem(raw);
        return out;
    }
    return QString::fromUtf8(text, n);
}

// ---------------------------------------------------------------- sending

namespace {
void ignoreNotice(void*, const char*) {}
} // namespace

// The processor belongs to one connection, so it is set again after each reconnect.
void Database::quietNotices()
{
    // The server's warnings are answers to the program, not text for the terminal.
    if (pg_conn* conn = serverConnection())
        PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
}

// A transaction the server has already marked as failed still counts as open, since it needs its
// rollback. A broken connection reports an unknown state and counts as not open.
bool Database::serverTransactionOpen() const
{
    pg_conn* conn = serverConnection();
    return conn && PQtransactionStatus(conn) != PQTRANS_IDLE && PQtransactionStatus(conn) != PQTRANS_UNKNOWN;
}

// The connection belongs to Qt's driver and must not be closed here. It is asked for anew each
// time, because reopening replaces it. The type name is checked before the cast, as the handle of
// another driver would hold something else.
pg_conn* Database::serverConnection() const
{
    const QVariant h = connection().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "pg_conn*") == 0)
        return *static_cast<pg_conn* const*>(h.data());
    return nullptr;
}

// Opens the connection again and brings its session to the state the rest relies on. It throws
// LostConnection if a transaction had begun on the server or if the server does not answer.
void Database::reconnectServer()
{
    // Inside a transaction the server has undone it already; only one whose
    // BEGIN was never sent can start afresh on a new connection.
    const bool begun = depth_ > 0 && (heldBack_.empty() || heldBack_.front().text != QLatin1String("BEGIN"));
    if (begun)
        throw EDBEngineError(DbErrorKind::LostConnection, QStringLiteral("The connection to the database server was lost"));
    QSqlDatabase c = connection();
    c.close();
    if (!c.open()) {
        lost_ = true;
        throw EDBEngineError(DbErrorKind::LostConnection,
                             QStringLiteral("The database server cannot be reached: %1").arg(c.lastError().text()));
    }
    // Must be cleared before startServerSession: that sends through ensureServerConnection, which
    // would otherwise start another reconnect.
    lost_ = false;
    quietNotices();
    // The held-back statements are set aside while the session settings go out. Sent with them, a
    // BEGIN would put the settings inside the transaction, and a rollback would undo them.
    const std::vector<HeldBack> keep = std::exchange(heldBack_, {});
    startServerSession();
    heldBack_ = keep;
}

void Database::ensureServerConnection()
{
    pg_conn* conn = serverConnection();
    // PQstatus knows only what libpq has noticed so far. A connection that broke unseen still
    // passes here and shows itself at the next send.
    if (lost_ || !conn || PQstatus(conn) != CONNECTION_OK)
        reconnectServer();
}

// Only marks the loss; the next ensureServerConnection acts on it.
void Database::noteServerFailure()
{
    pg_conn* conn = serverConnection();
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        lost_ = true;
}

// Sends text as one message, with the held-back statements in front: BEGIN held back and SELECT 1
// given go out as BEGIN; SELECT 1. PQexec stops at the first failure and returns the last result,
// so on success the rows are those of text itself.
ServerRows Database::sendServer(const QString& text)
{
    ensureServerConnection();
    pg_conn* conn = serverConnection();
    if (closing_ == Closing::Asked)
        closing_ = Closing::No; // this one goes as text: the transaction ends with its own COMMIT
    QByteArray message;
    for (const HeldBack& h : heldBack_)
        message += heldText(h).toUtf8() + "; ";
    // Emptied before sending, so that a failure does not make them go out a second time with the
    // next statement.
    heldBack_.clear();
    message += text.toUtf8();
    ServerRows rows;
    rows.result_ = PQexec(conn, message.constData());
    const ExecStatusType status = rows.result_ ? PQresultStatus(rows.result_) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return rows;
    // Always throws, so no path runs off the end of this function.
    serverFailed(std::move(rows));
}

void Database::serverFailed(ServerRows&& failed)
{
    // Takes the result over, so that it is cleared when the exception leaves; all texts needed
    // from it are copied into QStrings before that.
    const ServerRows rows = std::move(failed);
    pg_conn* conn = serverConnection();
    // The server's whole text, with the statement's line where it has one.
    const char* full = rows.result_ ? PQresultErrorMessage(rows.result_) : "";
    // Without a result, or with an empty message in it, the connection's own message tells what
    // happened.
    const QString why = QString::fromUtf8(*full || !conn ? full : PQerrorMessage(conn)).trimmed();
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // Whatever the server had of the open transaction is gone with it.
        lost_ = true;
        throw EDBEngineError(DbErrorKind::LostConnection,
                             why.isEmpty() ? QStringLiteral("The connection to the database server was lost") : why);
    }
    if (depth_ > 0)
        aborted_ = true; // the server refuses everything after it until the rollback
    // The field is missing for failures that libpq reports itself; classifyServer then gets an
    // empty code and goes by the text.
    const char* state = rows.result_ ? PQresultErrorField(rows.result_, PG_DIAG_SQLSTATE) : nullptr;
    throw classifyServer(QString::fromLatin1(state ? state : ""), why);
}

namespace {
constexpr unsigned kTextOid = 25;
// Makes every desk that numbers rows of one key wait for the others until its transaction ends.
constexpr char kNumberingLock[] = "SELECT pg_advisory_xact_lock(hashtext(%1))";

// Whether the place before `piece` is tested with IS (NULL, TRUE, ...):
// nothing there gives the server its type, which a literal would take as text.
bool testedWithIs(const QString& piece)
{
    qsizetype i = 0;
    while (i < piece.size() && piece.at(i).isSpace())
        ++i;
    return piece.mid(i, 2).compare(QLatin1String("IS"), Qt::CaseInsensitive) == 0
           && (i + 2 >= piece.size() || !isIdentChar(piece.at(i + 2)));
}
} // namespace

// Sends a statement with its values bound, together with all that waits to go before it, in one
// pipeline and so in one round trip. The order is: names to let go, held-back statements, `ahead`,
// the preparation if one is due, then the statement itself. It returns the statement's rows or
// throws.
ServerRows Database::sendStatement(Statement::Entry& e, const Params& params, NullText nullText, const char* ahead)
{
    const ParsedSql& parsed = e.parsed;
    refuseMultiple(parsed);
    std::vector<ServerValue> byName;
    byName.reserve(size_t(parsed.names.size()));
    for (const QString& name : parsed.names) {
        const QVariant* v = findParam(params, name);
        if (!v)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
        // All values are checked before anything is sent, so a missing parameter or a NUL leaves
        // the held-back statements and the transaction as they were.
        byName.push_back(serverValue(*v, nullText));
        if (byName.back().kind == ServerValue::Text)
            refuseNul(byName.back().text);
    }
    const int n = int(parsed.places.size());
    // Owns the bytes that the pointers in `values` refer to, so it has to keep its size and live
    // until the statement is sent. Each name is converted once, however many places use it.
    std::vector<QByteArray> texts(size_t(byName.size()));
    for (size_t i = 0; i < byName.size(); ++i)
        texts[i] = byName[i].kind == ServerValue::Bytes ? "\\x" + byName[i].text.toLatin1() : byName[i].text.toUtf8();
    std::vector<const char*> values(static_cast<size_t>(n));
    std::vector<unsigned> types(static_cast<size_t>(n), 0u);
    for (int i = 0; i < n; ++i) {
        const int name = parsed.places.at(i);
        const ServerValue& v = byName[size_t(name)];
        values[size_t(i)] = v.kind == ServerValue::Null ? nullptr : texts[size_t(name)].constData();
        // Type 0 leaves the choice to the server, which takes it from the context. Bytes have to
        // be named as such, and a place before IS has no context to take a type from.
        types[size_t(i)] = v.kind == ServerValue::Bytes ? kByteaOid : testedWithIs(parsed.pieces.value(i + 1)) ? kTextOid : 0;
    }

    // Must come before the test for a usable name: a reconnect raises serverSession, and a name
    // checked earlier would belong to the old connection.
    ensureServerConnection();
    pg_conn* conn = serverConnection();
    Cache& cache = *cache_;
    const qint64 generation = serverSchemaGeneration().load();
    // A statement prepared before a schema change may have been typed by the old columns.
    bool named = !e.serverName.isEmpty() && e.serverSession == cache.serverSession && e.serverGeneration == generation;
    if (!named)
        cache.forgetServerName(e);
    bool prepare = false;
    // Preparing pays only for a statement that comes again. The first run is counted and sent
    // without a name; the second gets a name, such as qz_s1, and is prepared and run in the same
    // pipeline.
    if (!named && ++e.serverUses >= 2) {
        e.serverName = "qz_s" + QByteArray::number(++cache.serverNames);
        named = prepare = true;
    } else if (named && e.serverTypes != types) {
        // The prepared statement is kept for later runs with the old types; this run goes without
        // a name.
        named = false; // values of other types than it was prepared for (bytes where there were none)
    }

    // Noted before the list is emptied, for the decision at the end whether the statement went
    // alone.
    const bool wasHeld = !heldBack_.empty() || ahead;
    // The request to close is used up here whatever comes of it. It counts only at depth 1, where
    // the end of this statement is the end of the whole transaction.
    const bool closing = std::exchange(closing_, Closing::No) == Closing::Asked && depth_ == 1;
    // From here on `sent` gathers the outcome: after the first call that fails, the && skips all
    // later ones.
    bool sent = PQenterPipelineMode(conn) == 1;
    int syncs = 0;
    // Only outside a transaction, where a DEALLOCATE that fails cannot spoil anything open.
    const bool letGo = depth_ == 0 && !cache.serverStale.empty();
    if (sent && letGo) {
        // In a segment of its own: whether a name is still there does not matter.
        for (const QByteArray& name : cache.serverStale)
            sent = sent && PQsendQueryParams(conn, "DEALLOCATE " + name, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        cache.serverStale.clear();
        sent = sent && PQpipelineSync(conn) == 1;
        ++syncs;
    }
    // A transaction that ends with this statement needs no BEGIN and COMMIT:
    // what goes before one sync is one transaction of its own on the server.
    bool preparingLock = false;
    for (const HeldBack& h : heldBack_) {
        if (closing && h.text == QLatin1String("BEGIN"))
            continue;
        if (h.lockKey.isEmpty()) {
            sent = sent && PQsendQueryParams(conn, h.text.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            continue;
        }
        // The numbering lock comes with nearly every save: the server reads and plans it once a session.
        if (cache.lockSession != cache.serverSession && !preparingLock) {
            cache.lockName = "qz_lock" + QByteArray::number(++cache.serverNames);
            const QByteArray lock = QString::fromLatin1(kNumberingLock).arg(QLatin1String("$1")).toLatin1();
            // Typed as text, the type hashtext takes. The preparation goes out at most once per
            // pipeline, even with several locks waiting, and the name is trusted for later calls
            // only once the answers show success.
            sent = sent && PQsendPrepare(conn, cache.lockName.constData(), lock.constData(), 1, &kTextOid) == 1;
            preparingLock = true;
        }
        const QByteArray key = h.lockKey.toUtf8();
        const char* value = key.constData();
        sent = sent && PQsendQueryPrepared(conn, cache.lockName.constData(), 1, &value, nullptr, nullptr, 0) == 1;
    }
    heldBack_.clear();
    // Goes directly before the statement; execServer uses it for the savepoint that a failure
    // returns to.
    if (ahead)
        sent = sent && PQsendQueryParams(conn, ahead, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    if (prepare)
        sent = sent && PQsendPrepare(conn, e.serverName.constData(), e.text.constData(), n, types.data()) == 1;
    if (named)
        sent = sent && PQsendQueryPrepared(conn, e.serverName.constData(), n, values.data(), nullptr, nullptr, 0) == 1;
    else
        sent = sent && PQsendQueryParams(conn, e.text.constData(), n, types.data(), values.data(), nullptr, nullptr, 0) == 1;
    sent = sent && PQpipelineSync(conn) == 1;
    ++syncs;

    ServerRows rows, failure;
    if (sent) {
        // One answer for each command, each sync after its segment; after a
        // failure the rest of its segment comes back as not run.
        for (int seen = 0; seen < syncs;) {
            pg_result* r = PQgetResult(conn);
            // A null ends the answers to one command and is not the end of the pipeline, so
            // reading goes on until all syncs are seen. On a broken connection no sync will come,
            // and the loop has to stop.
            if (!r) {
                if (PQstatus(conn) != CONNECTION_OK)
                    break;
                continue;
            }
            const ExecStatusType status = PQresultStatus(r);
            ServerRows answer;
            // From here `answer` owns the result, so it is cleared on every path that does not
            // move it on.
            answer.result_ = r;
            if (status == PGRES_PIPELINE_SYNC)
                ++seen;
            else if (letGo && seen == 0)
                continue;
            else if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
                rows = std::move(answer);
            else if (status != PGRES_PIPELINE_ABORTED && !failure.result_)
                failure = std::move(answer);
        }
    }
    PQexitPipelineMode(conn);
    if (closing && sent && !failure.result_ && PQstatus(conn) == CONNECTION_OK)
        closing_ = Closing::Sent; // committed at the sync
    if (preparingLock) {
        if (sent && !failure.result_ && PQstatus(conn) == CONNECTION_OK)
            cache.lockSession = cache.serverSession;
        else
            cache.serverStale.push_back(std::exchange(cache.lockName, {})); // it may be there or not: the next gets a new name
    }
    if (sent && !failure.result_ && PQstatus(conn) == CONNECTION_OK) {
        // The name counts as usable only now. Session, generation and types are noted together, as
        // the test at the start of the next run compares them all.
        if (prepare) {
            e.serverSession = cache.serverSession;
            e.serverGeneration = generation;
            e.serverTypes = types;
        }
        return rows;
    }
    if (prepare)
        cache.forgetServerName(e); // it may be there or not: let it go
    const char* state = failure.result_ ? PQresultErrorField(failure.result_, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    const bool untyped = code == "42P18"; // a place the server cannot type without its literal
    const bool stalePlan = code == "0A000" && QByteArray(PQresultErrorMessage(failure.result_)).contains("cached plan");
    // Lasting for this entry: runServer and execServer send it with literals from now on.
    if (untyped)
        e.literalOnly = true;
    if (stalePlan)
        cache.forgetServerName(e);
    // A lone statement that failed so has done nothing: it may go again, the way that works.
    if ((untyped || stalePlan) && depth_ == 0 && !wasHeld) {
        failure = ServerRows();
        return untyped ? sendServer(serverText(parsed, params, nullText)) : sendStatement(e, params, nullText);
    }
    serverFailed(std::move(failure));
}

// Queues a statement to go out with the next one and so saves a round trip. An error in it
// therefore shows at that later statement.
void Database::holdBack(const QString& text, int level, const QString& lockKey) { heldBack_.push_back({text, level, lockKey}); }

void Database::flushHeldBack()
{
    if (heldBack_.empty())
        return;
    // sendServer puts the rest of the list in front of its text, so the last one is taken out and
    // given as the text. BEGIN and a lock go out as one message in that order.
    const HeldBack last = heldBack_.back();
    heldBack_.pop_back();
    sendServer(heldText(last));
}

QString Database::heldText(const HeldBack& h)
{
    if (h.lockKey.isEmpty())
        return h.text;
    // A lock entry is known by its key, and its own text is not used. This is the form for plain
    // text; sendStatement binds the key to a prepared statement instead.
    return QString::fromLatin1(kNumberingLock).arg(Dialect::quoteText(h.lockKey));
}

ServerRows Database::runServer(const QString& sql, const Params& params, NullText nullText)
{
    // Values are bound only where the server accepts it: DDL takes no parameters, and an entry
    // marked literalOnly has already been refused. A statement without parameters gains nothing
    // from binding and goes as text.
    Statement::Entry& e = entryFor(sql);
    if (!e.parsed.names.isEmpty() && !e.literalOnly && !isDdl(sql))
        return sendStatement(e, params, nullText);
    ServerRows rows = sendServer(serverText(e.parsed, params, nullText));
    // Reached only when the statement succeeded. The new generation makes sendStatement prepare
    // its statements again, since the columns behind them may have changed.
    if (isDdl(sql) || sql.contains(QLatin1String("; CREATE")) || sql.contains(QLatin1String("; ALTER"))
        || sql.contains(QLatin1String("; DROP")))
        ++serverSchemaGeneration();
    return rows;
}

// Fills in which table each column comes from. A computed column has no table and keeps an empty
// name.
void Database::nameTables(ServerRows& rows)
{
    const int n = rows.columnCount();
    rows.tables_.assign(size_t(n), QString());
    QStringList unknown;
    for (int i = 0; i < n; ++i) {
        const unsigned oid = PQftable(rows.result_, i);
        // Names already asked for are kept in relationNames_, so the extra query runs only when a
        // result brings a table not met before.
        if (oid != InvalidOid && !relationNames_.count(oid))
            unknown.append(QString::number(oid));
    }
    if (!unknown.isEmpty()) {
        const ServerRows names = sendServer(QStringLiteral("SELECT oid, relname FROM pg_class WHERE oid IN (%1)").arg(unknown.join(QLatin1Char(','))));
        for (int r = 0; r < names.rowCount(); ++r)
            relationNames_[unsigned(names.value(r, 0).toLongLong())] = names.value(r, 1).toString();
    }
    for (int i = 0; i < n; ++i) {
        const auto it = relationNames_.find(PQftable(rows.result_, i));
        if (it != relationNames_.end())
            rows.tables_[size_t(i)] = it->second;
    }
}

ServerRows Database::serverRows(const QString& sql, const Params& params, NullText nullText)
{
    if (statementHook())
        statementHook()(sql);
    ServerRows rows = runServer(sql, params, nullText);
    nameTables(rows);
    return rows;
}

// Runs a statement for its effect and returns the number of rows it changed. The hook gets the
// text as the caller gave it, before any translation for the server.
int Database::execServer(const QString& given, const Params& params)
{
    if (statementHook())
        statementHook()(given);
    const bool ddl = isDdl(given);
    const QString sql = ddl ? Dialect::serverDdl(given) : given;
    // Takes the text as given, because the translated one no longer holds the declared SQLite
    // types.
    if (ddl)
        noteDeclaredTypes(given);
    // A statement that ends its transaction has no rest to spoil: it fails with it.
    if (depth_ == 0 || closing_ == Closing::Asked)
        return runServer(sql, params, NullText::AsNull).rowsAffected();
    // Inside a transaction a failed statement must not spoil the rest (SQLite
    // goes on after one): each runs under a savepoint of its own, which is
    // set and later released in the messages that go anyway.
    const bool wasAborted = aborted_;
    Statement::Entry& e = entryFor(sql);
    const bool bound = !e.parsed.names.isEmpty() && !e.literalOnly && !ddl;
    const QString text = bound ? QString() : serverText(e.parsed, params, NullText::AsNull);
    try {
        // The savepoint travels in the same message as the statement, bound or as text, so the
        // protection costs no round trip of its own.
        const ServerRows rows = bound ? sendStatement(e, params, NullText::AsNull, "SAVEPOINT qz_statement")
                                      : sendServer(QStringLiteral("SAVEPOINT qz_statement; ") + text);
        holdBack(QStringLiteral("RELEASE SAVEPOINT qz_statement"), depth_);
        if (ddl)
            ++serverSchemaGeneration();
        return rows.rowsAffected();
    } catch (const EDBEngineError& e) {
        // With the connection gone the server has dropped the transaction, savepoint and all.
        if (e.kind() != DbErrorKind::LostConnection && !wasAborted) {
            holdBack(QStringLiteral("ROLLBACK TO SAVEPOINT qz_statement"), depth_);
            // Rolling back to a savepoint leaves it in place, so it still has to be released. Both
            // wait for the next statement, which then finds the transaction usable; that is why
            // aborted_ can be cleared already.
            holdBack(QStringLiteral("RELEASE SAVEPOINT qz_statement"), depth_);
            aborted_ = false;
        }
        throw;
    }
}

void Database::setLockTimeout(int milliseconds)
{
    if (server_) {
        // Kept as well as sent, so that startServerSession can set it again on a new connection.
        lockTimeout_ = milliseconds;
        sendServer(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milliseconds))); // the server's 0 means "for ever"
    } else {
        sqlite3_busy_timeout(handle(), milliseconds);
    }
}

bool Database::tableExistsServer(const QString& table)
{
    // The server folds unquoted names to lower case, so both sides are compared in upper case.
    return scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND upper(table_name) = upper(:T)"),
                  {{QStringLiteral("T"), table}})
               .toInt()
        > 0;
}

// Moves only with DDL sent through this process; a change made by another program does not show
// here.
qint64 Database::serverSchemaVersion() { return serverSchemaGeneration().load(); }

TableInfo Database::tableInfoServer(const QString& table)
{
    const TableDef* declared = SchemaRegistry::instance().table(table);
    // The server reports its folded spelling, such as create_date. A declared column gets the
    // spelling of its declaration, any other becomes upper case.
    auto spelled = [&](const QString& name) {
        const ColumnDef* c = declared ? declared->column(name) : nullptr;
        return c ? c->name : name.toUpper();
    };
    // A table the server does not have gives empty lists and no triggers, not an error.
    TableInfo info;
    const Params p{{QStringLiteral("T"), table}};
    const ServerRows q = runServer(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                  "WHERE table_schema = current_schema() AND upper(table_name) = upper(:T) "
                                                  "ORDER BY ordinal_position"),
                                   p, NullText::AsNull);
    for (int r = 0; r < q.rowCount(); ++r)
        info.columns.append(spelled(q.value(r, 0).toString()));
    // Sorted by the position within the key, which may differ from the order of the columns in the
    // table.
    const ServerRows k = runServer(
        QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                       "JOIN information_schema.key_column_usage k ON k.constraint_schema = c.constraint_schema "
                       "AND k.constraint_name = c.constraint_name AND k.table_name = c.table_name "
                       "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema() "
                       "AND upper(c.table_name) = upper(:T) ORDER BY k.ordinal_position"),
        p, NullText::AsNull);
    for (int r = 0; r < k.rowCount(); ++r)
        info.primaryKey.append(spelled(k.value(r, 0).toString()));
    // Internal triggers are left out, since the server makes those itself for foreign keys.
    info.triggers = scalar(QStringLiteral("SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                                          "WHERE NOT g.tgisinternal AND c.relnamespace = CAST(current_schema() AS regnamespace) "
                                          "AND upper(c.relname) = upper(:T)"),
                           p)
                        .toInt()
        > 0;
    return info;
}

// For errors that come through Qt's driver; those of statements sent by libpq go to classifyServer
// directly.
EDBEngineError Database::classifyError(const QSqlError& error) const
{
    if (!server_)
        return classify(error);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return classifyServer(error.nativeErrorCode(), text);
}

// The five-character SQLSTATE decides first, e.g. 23505 gives DuplicateKey. A serialization
// failure, a deadlock and a lock timeout all become Busy. Of class 57 only the codes starting with
// 57P mean a lost connection; a cancelled query, 57014, stays Other.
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
    else if (state == QLatin1String("53100"))
        kind = DbErrorKind::DiskFull;
    else if (state == QLatin1String("22P02") || state == QLatin1String("22003") || state == QLatin1String("22007")
             || state == QLatin1String("22008"))
        kind = DbErrorKind::Conversion;
    else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        kind = DbErrorKind::LostConnection;
    else if (state == QLatin1String("3D000") || state.startsWith(QLatin1String("28")))
        kind = DbErrorKind::CannotOpen;
    // The wording counts only when there is no code, as with libpq's own failures. A server error
    // that merely quotes one of these phrases is thus not taken for a lost connection.
    if (kind == DbErrorKind::Other && state.isEmpty()) {
        for (const char* l : lost)
            if (text.contains(QLatin1String(l), Qt::CaseInsensitive))
                kind = DbErrorKind::LostConnection;
    }
    return EDBEngineError(kind, text, kind == DbErrorKind::Other ? 1 : 0);
}

} // namespace qz
