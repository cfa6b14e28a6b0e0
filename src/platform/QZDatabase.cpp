/*
 * Runs SQL for named databases, on SQLite through cached statements and on a server through
 * parallel branches of the same methods. A text with :NAME parameters is parsed once into a cache
 * entry, prepared, bound, stepped, and its statement handed back for reuse. open() connects,
 * configures, applies the schema and registers the database under its name, where find() sees it.
 * Transactions nest by depth_, with savepoints below the outermost level. A ReadCursor reads on a
 * connection of its own, beside the writing one. SQLite errors go through classify(), which gives
 * them a kind that callers can test.
 */
#include "QZDatabase.h"

#include "QZDialect.h"
#include "QZStatementCache.h"
#include "QZSchema.h"
#include "QZText.h"

#include <QCoreApplication>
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
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace qz {

namespace {

// How long a statement on an SQLite book waits for another desk's write
// before it is told busy.
constexpr int kLockWaitMs = 2000;
// An opening that must create or migrate something waits longer: the other
// desk's write may be a large save, the old-data deletion or a backup's packing.
constexpr int kOpenWaitMs = 30000;

std::map<QString, std::unique_ptr<Database>>& registry()
{
    // Made after Qt SQL's own globals (its connections and driver plugins),
    // so that connections still open at exit close before those go.
    struct Registry {
        // Statics are destroyed in the reverse order of their construction. Both calls run for
        // their side effect of bringing Qt's globals to life first; their results are not needed.
        Registry()
        {
            (void)QSqlDatabase::drivers();
            (void)QSqlDatabase::connectionNames();
        }
        std::map<QString, std::unique_ptr<Database>> dbs;
    };
    static Registry r;
    return r.dbs;
}

// SQLite passes lengths in bytes and text without a closing zero, so the lengths have to travel
// with the pointers.
int gbCollate(void*, int lenA, const void* a, int lenB, const void* b)
{
    return gbCompareUtf8(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

} // namespace

// One pass that replaces each :NAME by a number and copies the rest. "a = :x AND b = :Y OR c = :X"
// gives the names X and Y, the text "a = ?1 AND b = ?2 OR c = ?1" and the places 0, 1, 0. The
// pieces are the text around the parameters, here four, the last one empty.
ParsedSql parseNamedParameters(const QString& sql, bool server)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    QHash<QString, int> positions;
    QString piece;
    const int n = sql.size();
    auto put = [&](QChar c) {
        out.text += c;
        piece += c;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy a quoted literal or identifier whole (doubled quotes stay inside).
            const QChar q = c;
            put(c);
            ++i;
            while (i < n) {
                put(sql.at(i));
                if (sql.at(i) == q) {
                    // In 'it''s' the second quote is followed by a third: both are copied and the
                    // literal goes on. A colon inside it is thus not taken for a parameter.
                    if (i + 1 < n && sql.at(i + 1) == q) {
                        put(sql.at(++i));
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (server && c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            // The server's dollar-quoted text ($$...$$, $tag$...$tag$) is copied whole.
            int j = i + 1;
            // A digit straight after the dollar cannot begin a tag, so $1 is not mistaken for an
            // opening quote. For $$ the loop stops at once and the tag is the two dollars.
            while (j < n && isIdentChar(sql.at(j)) && !(j == i + 1 && sql.at(j).isDigit()))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const int end = sql.indexOf(tag, j + 1);
                if (end > j) {
                    for (QChar w : sql.mid(i, end + tag.size() - i))
                        put(w);
                    i = end + int(tag.size()) - 1;
                    continue;
                }
            }
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // Copied without looking inside, so an apostrophe in a comment opens no literal and a
            // :NAME there asks for no value.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                put(sql.at(i++));
            if (i < n)
                put(sql.at(i));
            continue;
        }
        // The colon must not follow an identifier character: in a:b it is ordinary text.
        if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql.at(i + 1))
            && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            int pos = positions.value(name, 0);
            // Positions count from 1, so 0 means a name not met before. A repeated name keeps its
            // first number and needs one value.
            if (pos == 0) {
                out.names.append(name);
                pos = out.names.size();
                positions.insert(name, pos);
            }
            out.text += QLatin1Char('?') + QString::number(pos);
            out.pieces.append(piece);
            out.places.append(pos - 1);
            piece.clear();
            i = j - 1;
            continue;
        }
        // A closing semicolon is allowed: "SELECT 1;" is one statement, "SELECT 1; SELECT 2" sets
        // the flag. Anything but white space after it counts, a comment included.
        if (c == QLatin1Char(';') && !sql.mid(i + 1).trimmed().isEmpty())
            out.multiple = true;
        if (server && isIdentChar(c) && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            // A whole word: LIKE ignores the case of letters on both databases.
            int j = i;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            if (word.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 && j < n && sql.at(j) == QLatin1Char('\'')) {
                // A blob literal x'00ff': the server's is '\x00ff'::bytea.
                const int end = sql.indexOf(QLatin1Char('\''), j + 1);
                if (end > j) {
                    // The slice of end - j characters includes the closing quote, so the cast can
                    // follow directly.
                    for (QChar w : QStringLiteral("'\\x") + sql.mid(j + 1, end - j) + QStringLiteral("::bytea"))
                        put(w);
                    i = end;
                    continue;
                }
            }
            if (word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
                for (QChar w : QStringLiteral("ILIKE"))
                    put(w);
            } else {
                for (QChar w : word)
                    put(w);
            }
            i = j - 1;
            continue;
        }
        put(c);
    }
    // Added even when empty, which keeps one piece more than there are places; entryFor() joins
    // them on that rule.
    out.pieces.append(piece);
    return out;
}

// Returns null for a name that is absent, which differs from a name present with a null value. The
// pointer leads into params and holds as long as that map is left unchanged. The parser hands over
// names in capitals, so a key written "id" is found by the slower scan below.
const QVariant* findParam(const Params& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it != params.constEnd())
        return &it.value();
    // Parameter names are case-insensitive.
    for (auto p = params.constBegin(); p != params.constEnd(); ++p)
        if (p.key().compare(name, Qt::CaseInsensitive) == 0)
            return &p.value();
    return nullptr;
}

// Dates and times become text whose alphabetical order is their order in time, and a bool becomes
// 1 or 0. Times are kept to the second: 14:05:09.250 is stored as 14:05:09. A null becomes an
// invalid QVariant, whatever its type was.
QVariant toStorage(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return isoDateText(v.toDate());
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QString:
        return wellFormed(v.toString());
    default:
        return v;
    }
}

// ---------------------------------------------------------------- statement cache

namespace {

void bindValue(sqlite3_stmt* st, int pos, const QVariant& raw, NullText nullText)
{
    const QVariant v = toStorage(raw);
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, pos);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, pos, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, pos, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        // The engine binds NULL for a null data pointer, so an empty blob needs the address of ""
        // to stay an empty blob.
        if (b->isNull() && nullText == NullText::AsNull)
            sqlite3_bind_null(st, pos);
        else
            sqlite3_bind_blob(st, pos, b->isNull() ? "" : b->constData(), int(b->size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QString: {
        const QString* t = static_cast<const QString*>(v.constData());
        // In Qt 6 a QVariant holding a null QString is not null itself, so it passes the test at
        // the top. Here nullText decides between NULL and empty text.
        if (t->isNull() && nullText == NullText::AsNull) {
            sqlite3_bind_null(st, pos);
            break;
        }
        // The bytes are local to this block; SQLITE_TRANSIENT makes the engine copy them before
        // they go.
        const QByteArray u = t->toUtf8();
        sqlite3_bind_text(st, pos, u.isNull() ? "" : u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, pos, u.isNull() ? "" : u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The value as the Qt driver reads it (a NULL is a null text).
QVariant columnValue(sqlite3_stmt* st, int i)
{
    // The type is that of the value in this row, not the declared type of the column, so one
    // column can yield different types from row to row.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
}

} // namespace

Database::Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), entry_(other.entry_), stmt_(std::exchange(other.stmt_, nullptr))
{
}

Database::Statement::~Statement()
{
    // The move constructor leaves db_ null in the source object, so a moved statement is given
    // back once, by its last holder.
    if (db_)
        db_->giveBack(entry_, stmt_);
}

void Database::Statement::bind(const Params& params, NullText nullText)
{
    const QStringList& names = entry_->parsed.names;
    for (int i = 0; i < names.size(); ++i) {
        const QVariant* v = findParam(params, names.at(i));
        // Every name in the text needs an entry, if only a null one. Entries the text does not
        // name are ignored.
        if (!v)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(names.at(i)));
        bindValue(stmt_, i + 1, *v, nullText);
    }
}

namespace {

// A write the disk had no room for: the engine's own "full", or an I/O error
// of a system call that found no space (or the file at its size limit).
bool diskFull(int code, int systemErrno)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF is 10, SQLITE_IOERR.
    const int primary = code & 0xFF;
    return primary == SQLITE_FULL
        || (primary == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG));
}

// The failed system call behind the connection's last error: the engine
// keeps it only on some paths, errno (cleared before the call) on the rest.
int systemErrnoOf(sqlite3* h, int callErrno)
{
    const int kept = h ? sqlite3_system_errno(h) : 0;
    return kept != 0 ? kept : callErrno;
}

} // namespace

// The engine prepares a statement again by itself when the schema has changed, so the same text
// may come back with other columns. The names are therefore compared with the cached bytes on each
// call, and decoded again only when they differ.
const std::vector<Database::Statement::Column>& Database::Statement::columns()
{
    // The engine returns null for the declared type and the origin of a column that is an
    // expression; both count as empty text.
    const auto text = [](const char* c) { return c ? c : ""; };
    const int n = sqlite3_column_count(stmt_);
    bool same = size_t(n) == entry_->columns.size();
    for (int i = 0; same && i < n; ++i) {
        const QByteArray& known = entry_->columnBytes[size_t(i)];
        const char* name = text(sqlite3_column_name(stmt_, i));
        const char* declared = text(sqlite3_column_decltype(stmt_, i));
        const char* origin = text(sqlite3_column_origin_name(stmt_, i));
        const size_t a = std::strlen(name), b = std::strlen(declared), c = std::strlen(origin);
        // The cached bytes are name, zero, declared type, zero, origin. For ID, INTEGER, ID that
        // is 2 + 7 + 2 + 2 = 13 bytes, with zeros at 2 and 10 and the origin from 11 on. The
        // length is compared first because the memcmp calls rely on it to stay inside the buffer.
        same = size_t(known.size()) == a + b + c + 2 && std::memcmp(known.constData(), name, a) == 0
               && std::memcmp(known.constData() + a + 1, declared, b) == 0 && std::memcmp(known.constData() + a + b + 2, origin, c) == 0
               && known.at(qsizetype(a)) == '\0' && known.at(qsizetype(a + b + 1)) == '\0';
    }
    if (same)
        return entry_->columns;
    // Prepared anew (the tables changed), or the first time.
    entry_->columns.clear();
    entry_->columnBytes.clear();
    for (int i = 0; i < n; ++i) {
        const QByteArray name(text(sqlite3_column_name(stmt_, i)));
        const QByteArray declared(text(sqlite3_column_decltype(stmt_, i)));
        const QByteArray origin(text(sqlite3_column_origin_name(stmt_, i)));
        const auto decoded = [](const QByteArray& b) { return b.isEmpty() ? QString() : QString::fromUtf8(b); };
        entry_->columns.push_back({decoded(name), decoded(declared), decoded(origin)});
        entry_->columnBytes.push_back(name + '\0' + declared + '\0' + origin);
    }
    return entry_->columns;
}

bool Database::Statement::step()
{
    errno = 0;
    const int rc = sqlite3_step(stmt_);
    // Taken at once, since later calls may overwrite errno.
    const int callErrno = errno;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* h = sqlite3_db_handle(stmt_);
    throw classify(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), systemErrnoOf(h, callErrno));
}

// Finds or creates the cache entry for a text; the key is the text as the caller wrote it, before
// any rewriting. The entry sits behind a unique_ptr, so its address stays the same while the map
// grows, and a lent Statement can keep a pointer to it.
Database::Statement::Entry& Database::entryFor(const QString& sql)
{
    auto it = cache_->entries.find(sql);
    if (it == cache_->entries.end()) {
        if (cache_->entries.size() >= kMaxTexts)
            cache_->evict();
        auto e = std::make_unique<Statement::Entry>();
        e->parsed = server_ ? parseNamedParameters(Dialect::serverGbOrder(sql), true) : parseNamedParameters(sql, false);
        if (server_) {
            // One number for each place: the server types each where it stands, as it types a literal.
            QString numbered = e->parsed.pieces.value(0);
            for (int i = 0; i < e->parsed.places.size(); ++i)
                numbered += QLatin1Char('$') + QString::number(i + 1) + e->parsed.pieces.value(i + 1);
            e->text = numbered.toUtf8();
        } else {
            e->text = e->parsed.text.toUtf8();
        }
        it = cache_->entries.emplace(sql, std::move(e)).first;
    }
    it->second->lastUse = ++cache_->clock;
    return *it->second;
}

// One hook serves all databases of the process. It is a function's static, so it exists by the
// time it is first asked for.
Database::StatementHook& statementHook()
{
    static Database::StatementHook hook;
    return hook;
}

void Database::setStatementHook(StatementHook hook) { statementHook() = std::move(hook); }

Database::Statement Database::prepare(const QString& sql)
{
    if (statementHook())
        statementHook()(sql);
    Statement::Entry& e = entryFor(sql);
    sqlite3_stmt* st = nullptr;
    // An idle statement was reset and its bindings cleared by giveBack(), so it can be bound
    // straight away.
    if (!e.idle.empty()) {
        st = e.idle.back();
        e.idle.pop_back();
    } else {
        sqlite3* h = handle();
        if (!h)
            throw EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("Database %1 is not open").arg(name_));
        const char* tail = nullptr;
        errno = 0;
        // The persistent flag tells the engine that the statement will be kept for a long time, as
        // the idle list does.
        if (sqlite3_prepare_v3(h, e.text.constData(), int(e.text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) != SQLITE_OK) {
            const int callErrno = errno;
            throw classify(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), systemErrnoOf(h, callErrno));
        }
        const bool more = tail && !QByteArray(tail).trimmed().isEmpty();
        // The engine compiles the first statement and leaves tail at what follows. A text that is
        // empty or just a comment succeeds with a null statement, so both cases are tested
        // separately from the return code.
        if (!st || more) {
            sqlite3_finalize(st);
            throw classify(SQLITE_MISUSE, more ? QStringLiteral("Unable to execute multiple statements at a time")
                                               : QStringLiteral("No statement to run"));
        }
    }
    // Counted after everything that can throw, so that each count has its matching giveBack().
    ++e.lent;
    return Statement(*this, &e, st);
}

void Database::giveBack(Statement::Entry* entry, sqlite3_stmt* stmt)
{
    // A caller may stop before the last row, as scalar() does. The reset ends that read and its
    // hold on the database; clearing the bindings lets go of the copied texts and blobs.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    --entry->lent;
    if (entry->idle.size() < kMaxIdlePerText)
        entry->idle.push_back(stmt);
    else
        sqlite3_finalize(stmt);
}

QStringList Database::parameterNames(const QString& sql) { return entryFor(sql).parsed.names; }

// The reference leads into the cache and holds until the entry is evicted, which a later call with
// a new text can cause.
const ParsedSql& Database::parsedFor(const QString& sql) { return entryFor(sql).parsed; }

// ---------------------------------------------------------------- connection

Database::Database(QString name, QString file)
    : name_(std::move(name)), file_(std::move(file)), cache_(std::make_unique<Cache>())
{
}

// ---------------------------------------------------------------- read cursors

// The idle read connections of one book; a cursor that ends after its
// book was closed closes its own.
struct ReadCursor::Readers {
    QString file;
    std::vector<sqlite3*> idle;
    // Set by the Database destructor. The cursors share this object, so it lives until the last of
    // them has returned its connection.
    bool closed = false;
    ~Readers()
    {
        for (sqlite3* h : idle)
            sqlite3_close_v2(h);
    }
    sqlite3* take()
    {
        if (!idle.empty()) {
            sqlite3* h = idle.back();
            idle.pop_back();
            return h;
        }
        sqlite3* h = nullptr;
        // Without the create flag a missing file is an error, and no empty file appears in its
        // place.
        if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // A failed opening can still hand out a handle, which has to be closed too.
            sqlite3_close_v2(h);
            return nullptr;
        }
        sqlite3_extended_result_codes(h, 1);
        // Collations belong to a connection. Without this one, a query ordering by GB could not be
        // prepared here although it works on the main connection.
        sqlite3_create_collation(h, "GB", SQLITE_UTF8, nullptr, gbCollate);
        sqlite3_busy_timeout(h, kLockWaitMs);
        // The connection is opened read-write, but from here on the engine refuses statements that
        // would change the data.
        sqlite3_exec(h, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        return h;
    }
    void giveBack(sqlite3* h)
    {
        // At most four connections wait for reuse; any beyond that are closed on return.
        if (closed || idle.size() >= 4)
            sqlite3_close_v2(h);
        else
            idle.push_back(h);
    }
};

namespace {

// Prepares and binds `sql` on `h`; null when it cannot be prepared there.
sqlite3_stmt* prepareOn(sqlite3* h, const QString& sql, const Params& params, NullText nullText)
{
    const ParsedSql parsed = parseNamedParameters(sql, false);
    const QByteArray text = parsed.text.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Failure to prepare returns null, which lets the caller do without the cursor. A missing
    // parameter value throws instead, as it does in Statement::bind().
    if (parsed.multiple || sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return nullptr;
    }
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QVariant* v = findParam(params, parsed.names.at(i));
        if (!v) {
            sqlite3_finalize(st);
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(parsed.names.at(i)));
        }
        bindValue(st, i + 1, *v, nullText);
    }
    return st;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

// Cuts a query before its final sort. "SELECT A FROM T ORDER BY A" notes ORDER at position 16 and
// keeps the 16 characters before it. An ORDER BY in brackets, as in a window's OVER (...), stands
// at depth 1 and is left alone. If nothing is found, the text comes back unchanged.
QString withoutOrderBy(const QString& sql)
{
    // The last ORDER BY outside brackets and quotes, with no LIMIT after it.
    int depth = 0, order = -1;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no special case: 'it''s' is read as two literals side by side
            // and ends at the same place.
            for (++i; i < n && sql.at(i) != c; ++i) {
            }
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && isWordChar(c) && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i).toUpper();
            if (word == QLatin1String("ORDER")) {
                int k = j;
                while (k < n && sql.at(k).isSpace())
                    ++k;
                if (sql.mid(k, 2).compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0 && (k + 2 >= n || !isWordChar(sql.at(k + 2))))
                    order = i;
            } else if (word == QLatin1String("LIMIT") || word == QLatin1String("OFFSET") || word == QLatin1String("UNION")
                       || word == QLatin1String("EXCEPT") || word == QLatin1String("INTERSECT")) {
                // With a LIMIT or OFFSET the order decides which rows are returned, so it must
                // stay. An ORDER BY after a UNION sets the position again.
                order = -1;
            }
            i = j - 1;
        }
    }
    return order < 0 ? sql : sql.left(order);
}

ReadCursor::ReadCursor(std::shared_ptr<Readers> readers, sqlite3* handle, QString sql, Params params)
    : readers_(std::move(readers)), handle_(handle), sql_(std::move(sql)), params_(std::move(params))
{
}

ReadCursor::~ReadCursor() { end(); }

// Can be called more than once: the exchange leaves handle_ null, so the connection goes back a
// single time.
void ReadCursor::end()
{
    onRow_ = false;
    if (!handle_)
        return;
    // Finalized before the COMMIT, because a read still in progress would keep the old state of
    // the file held beyond it.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr); // the read's state is let go
    readers_->giveBack(std::exchange(handle_, nullptr));
}

bool ReadCursor::step()
{
    // After end() there is no statement, and stepping on simply reports no row.
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return onRow_ = true;
    onRow_ = false;
    if (rc == SQLITE_DONE)
        return false; // the columns can still be read; the read ends with the cursor
    // Built before end(), whose COMMIT runs on the same connection and would replace the error
    // code and message.
    const EDBEngineError e = Database::classify(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)));
    end();
    throw e;
}

// Computes totals over the cursor's query, on its connection and inside its transaction, so they
// agree with the rows being read. "count(*)" over "SELECT A FROM T ORDER BY A" runs as "SELECT
// count(*) FROM (SELECT A FROM T )"; the sort would cost time and change nothing. An empty list
// means that the cursor has ended or the query could not be prepared.
QVariantList ReadCursor::aggregate(const QString& selectList)
{
    QVariantList row;
    if (!handle_)
        return row;
    const QString text = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM (") + withoutOrderBy(sql_) + QLatin1Char(')');
    if (statementHook())
        statementHook()(text);
    sqlite3_stmt* st = prepareOn(handle_, text, params_, NullText::AsEmpty);
    if (!st)
        return row;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row.append(columnValue(st, c));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw Database::classify(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)));
    return row;
}

std::unique_ptr<ReadCursor> Database::readCursor(const QString& sql, const Params& params, NullText nullText)
{
    // Without WAL a long read would stand in the way of writers. Inside a transaction a second
    // connection would not see the changes not yet committed. Null tells the caller that no cursor
    // is to be had.
    if (server_ || !wal_ || depth_ > 0)
        return nullptr;
    if (!readers_) {
        readers_ = std::make_shared<ReadCursor::Readers>();
        readers_->file = file_;
    }
    sqlite3* h = readers_->take();
    if (!h)
        return nullptr;
    if (statementHook())
        statementHook()(sql);
    // One read transaction: the rows, their count and their sums see one state of the book.
    std::unique_ptr<ReadCursor> cursor(new ReadCursor(readers_, h, sql, params));
    // The cursor owns the connection by now, so each early return gives it back through the
    // cursor's destructor.
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    cursor->stmt_ = prepareOn(h, sql, params, nullText);
    if (!cursor->stmt_)
        return nullptr;
    // A plain BEGIN fixes no state yet; the first read does. Stepping here makes the cursor's
    // state that of this moment, and leaves it on the first row if there is one.
    cursor->step();
    return cursor;
}

Database::~Database()
{
    if (readers_)
        readers_->closed = true; // cursors still reading close their connections at their end
    cache_.reset(); // statements go before the connection
    {
        // The copy lives in a block of its own because removeDatabase() wants no QSqlDatabase
        // object for the connection left in use.
        QSqlDatabase c = QSqlDatabase::database(name_, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

// Goes from the cheap tests to the costly one: the address, the file's presence and size, the
// rights, and at last the list of tables. A file of zero bytes and a database without tables both
// count as Empty.
DatabaseFileKind Database::inspect(const QString& file)
{
    if (Alias::isServer(file))
        return DatabaseFileKind::Program; // the connection itself tells what is wrong
    const QFileInfo info(file);
    if (!info.exists())
        return DatabaseFileKind::Missing;
    if (!info.isFile())
        return DatabaseFileKind::NotADatabase;
    if (info.size() == 0)
        return DatabaseFileKind::Empty;
    // The engine writes the file and its -wal and -shm beside it; where it
    // cannot, it would only say the file is no database.
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0
        || ::access(QFile::encodeName(info.absoluteFilePath()).constData(), R_OK | W_OK) != 0)
        return DatabaseFileKind::ReadOnly;
    // Read-write without create: a WAL database opens, nothing is written.
    sqlite3* h = nullptr;
    // A file that cannot be read for want of room (its -shm cannot be made)
    // is a sound book on a full disk, not a damaged one.
    // One still locked by another desk after the opening's wait is left to
    // the opening, which says so.
    const auto failed = [](sqlite3* c, int callErrno) {
        if (c && (sqlite3_errcode(c) == SQLITE_BUSY || sqlite3_errcode(c) == SQLITE_LOCKED))
            return DatabaseFileKind::Program;
        return c && diskFull(sqlite3_extended_errcode(c), systemErrnoOf(c, callErrno)) ? DatabaseFileKind::DiskFull
                                                                                     : DatabaseFileKind::NotADatabase;
    };
    errno = 0;
    if (sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        // Worked out before the close, since the error is read from the handle.
        const DatabaseFileKind kind = failed(h, errno);
        sqlite3_close(h);
        return kind;
    }
    // Another desk's write, or the engine locking the whole file for a moment
    // (a desk's last connection folding its log into the file), is waited for
    // as the opening itself waits.
    sqlite3_busy_timeout(h, kOpenWaitMs);
    DatabaseFileKind kind = DatabaseFileKind::NotADatabase;
    sqlite3_stmt* st = nullptr;
    errno = 0;
    if (sqlite3_prepare_v2(h,
                           "SELECT count(*), coalesce(sum(upper(name) = 'SYS_SCHEMA_MIGRATION'), 0) "
                           "FROM sqlite_master WHERE type = 'table'",
                           -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        // The first column counts the tables, the second those with the migration table's name. 0
        // tables is Empty, 12 with 1 match is Program, 12 with 0 matches is Unrelated. The
        // coalesce is there because a sum over no rows is NULL.
        if (sqlite3_column_int(st, 0) == 0)
            kind = DatabaseFileKind::Empty;
        else
            kind = sqlite3_column_int(st, 1) > 0 ? DatabaseFileKind::Program : DatabaseFileKind::Unrelated;
    } else {
        kind = failed(h, errno);
    }
    // The statement goes first: sqlite3_close() refuses a connection that still has one.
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
    // Create accepts everything Existing does, and also a file that is missing or empty. A
    // database with foreign tables is refused in both modes.
    const bool usable = kind == DatabaseFileKind::Program
        || (mode == Database::OpenMode::Create && (kind == DatabaseFileKind::Missing || kind == DatabaseFileKind::Empty));
    if (usable)
        return;
    if (kind == DatabaseFileKind::DiskFull)
        throw EDBEngineError(DbErrorKind::DiskFull, QStringLiteral("Cannot open database %1: the disk is full").arg(file), SQLITE_FULL);
    const char* why = kind == DatabaseFileKind::Missing        ? "no such file"
        : kind == DatabaseFileKind::NotADatabase                ? "file is not a database"
        : kind == DatabaseFileKind::ReadOnly                    ? "the file or its folder cannot be written"
        : kind == DatabaseFileKind::Empty                       ? "empty database"
                                                                : "not a database of this program";
    throw EDBEngineError(DbErrorKind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(file, QLatin1String(why)),
                         kind == DatabaseFileKind::Missing ? SQLITE_CANTOPEN : SQLITE_NOTADB);
}

} // namespace

Database& Database::open(const QString& name, const QString& file, OpenMode mode)
{
    // A name already open wins: the file and the mode of this call are then not looked at.
    if (Database* existing = find(name))
        return *existing;
    const bool server = Alias::isServer(file);
    const QString absolute = server ? file.trimmed() : QFileInfo(file).absoluteFilePath();
    if (server)
        ; // an empty server database is the administrator's for this program: it gets the schema
    else if (mode == OpenMode::Existing)
        checkFileFor(mode, absolute);
    else
        QDir().mkpath(QFileInfo(absolute).absolutePath());
    std::unique_ptr<Database> db(new Database(name, absolute));
    db->server_ = server;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        if (server) {
            try {
                configureServerAddress(c, absolute);
            } catch (...) {
                // The local copy has to let go before the Database does, because ~Database()
                // removes the connection by its name.
                c = QSqlDatabase();
                db.reset();
                throw;
            }
        } else {
            c.setDatabaseName(absolute);
            c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kOpenWaitMs));
        }
        if (!c.open()) {
            const QString msg = c.lastError().text();
            c = QSqlDatabase();
            db.reset();
            throw EDBEngineError(DbErrorKind::CannotOpen,
                                 QStringLiteral("Cannot open database %1: %2").arg(server ? displayAddress(absolute) : absolute, msg));
        }
    }
    try {
        if (server)
            db->configureServer();
        else
            db->configure();
        // Runs after configure(), so the GB collation and foreign key checks are in force while
        // the schema's statements run.
        SchemaRegistry::instance().apply(*db);
        if (!server)
            db->setLockTimeout(kLockWaitMs); // the opening's long wait ends with it
    } catch (...) {
        db.reset();
        throw;
    }
    Database& ref = *db;
    // Registered once everything above has succeeded, so find() does not return a half-opened
    // database. It also means that find() does not see this one while the schema is being applied.
    registry()[name] = std::move(db);
    // Connections end with the application object, while Qt SQL and its
    // driver are still there (once, however many connections are opened).
    qRemovePostRoutine(&Database::closeAll);
    qAddPostRoutine(&Database::closeAll);
    return ref;
}

Database& Database::openAlias()
{
    const QString file = Alias::databaseFile();
    if (file.isEmpty())
        throw EDBEngineError(DbErrorKind::CannotOpen,
                             QStringLiteral("Unknown database alias: %1").arg(QLatin1String(kAliasName)));
    if (Alias::isServer(file))
        return open(QString::fromLatin1(kDatabaseName), file, OpenMode::Existing);
    // Only the default file of a first run is created; nothing else gets tables added.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const bool isDefault = absolute == QFileInfo(Alias::defaultDatabaseFile()).absoluteFilePath();
    // Checked here because open() does not inspect the file in Create mode. If the database is
    // already open, open() returns it and the check would be wasted.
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

// Erasing destroys the Database and closes its connection, so references from open() or get() end
// here. An unknown name does nothing.
void Database::close(const QString& name) { registry().erase(name); }

void Database::closeAll() { registry().clear(); }

QSqlDatabase Database::connection() const { return QSqlDatabase::database(name_, false); }

sqlite3* Database::handle() const
{
    if (server_)
        return nullptr;
    QVariant h = connection().driver()->handle();
    // The QVariant contains the sqlite3* itself, so data() is the address of that pointer and has
    // to be dereferenced once more. The type name is compared first, because the cast would accept
    // anything.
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
        // Foreign key enforcement is a setting of the connection, not of the file, so it is made
        // at each opening.
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        wal_ = scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const EDBEngineError& e) {
        if (e.kind() == DbErrorKind::DiskFull)
            throw; // the book is sound; its disk has no room
        throw EDBEngineError(DbErrorKind::CannotOpen,
                             QStringLiteral("Cannot open database %1: %2").arg(file_, e.message()));
    }
    // The GB order of characters outside the BMP and of the few that the
    // GB18030 editions code apart changed (version 1): indexes in that order
    // made before are rebuilt once. A file that cannot be written now (read
    // only, or another desk writing) is rebuilt at a later start.
    try {
        // A file whose version was not set reads 0. The number is raised after the rebuild, so a
        // REINDEX that fails is tried again at the next opening.
        if (scalar(QStringLiteral("PRAGMA user_version")).toInt() < 1) {
            exec(QStringLiteral("REINDEX GB"));
            exec(QStringLiteral("PRAGMA user_version = 1"));
        }
    } catch (const EDBEngineError& e) {
        if (e.kind() == DbErrorKind::DiskFull)
            throw;
        // NoRights and Busy are let pass, and the database opens with its version still below 1.
        if (e.kind() != DbErrorKind::NoRights && e.kind() != DbErrorKind::Busy)
            throw EDBEngineError(DbErrorKind::CannotOpen,
                                 QStringLiteral("Cannot open database %1: %2").arg(file_, e.message()));
    }
}

EDBEngineError Database::classify(const QSqlError& error, int systemErrno)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // A driver code that is no number becomes -1. No code can match then, but the tests on the
    // message text still work.
    return classify(ok ? code : -1, text, systemErrno);
}

EDBEngineError Database::classify(int code, const QString& text, int systemErrno)
{
    const bool ok = code >= 0;
    const int primary = ok ? (code & 0xFF) : -1;
    DbErrorKind kind = DbErrorKind::Other;
    // Tested first, since a full disk can also show as an I/O error that would otherwise end as
    // Other.
    if (ok && diskFull(code, systemErrno))
        kind = DbErrorKind::DiskFull;
    else if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE
        || text.contains(QLatin1String("UNIQUE constraint failed")))
        kind = DbErrorKind::DuplicateKey;
    else if (code == SQLITE_CONSTRAINT_NOTNULL || text.contains(QLatin1String("NOT NULL constraint failed")))
        kind = DbErrorKind::NotNull;
    else if (primary == SQLITE_AUTH || primary == SQLITE_READONLY || primary == SQLITE_PERM)
        kind = DbErrorKind::NoRights;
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

void bindAll(QSqlQuery& q, const QStringList& names, const Params& params)
{
    for (int i = 0; i < names.size(); ++i) {
        const QVariant* v = findParam(params, names.at(i));
        if (!v)
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(names.at(i)));
        // Qt counts placeholders from 0, the engine's own bind calls in Statement::bind() from 1.
        q.bindValue(i, toStorage(*v));
    }
}

} // namespace

QSqlQuery Database::select(const QString& sql, const Params& params)
{
    if (statementHook())
        statementHook()(sql);
    if (server_) {
        // Read whole, so the connection is free again for the statements
        // the caller runs while it reads the rows.
        ensureServerConnection();
        // begin() leaves its BEGIN or SAVEPOINT held back. It has to go out ahead of this query,
        // or the query would run outside the transaction.
        flushHeldBack();
        QSqlQuery q(connection());
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.exec(serverText(sql, params, NullText::AsNull))) {
            // Remembered because a failed statement spoils the server's transaction: commit()
            // looks at this flag and refuses.
            if (depth_ > 0)
                aborted_ = true;
            noteServerFailure();
            EDBEngineError e = classifyError(q.lastError());
            if (lost_)
                throw EDBEngineError(DbErrorKind::LostConnection, e.message());
            throw e;
        }
        return q;
    }
    QSqlQuery q(connection());
    // Qt then keeps no copies of rows already passed, and the caller can move through the result
    // in one direction.
    q.setForwardOnly(true);
    const ParsedSql& parsed = entryFor(sql).parsed;
    errno = 0;
    if (!q.prepare(parsed.text)) {
        const int callErrno = errno;
        throw classify(q.lastError(), systemErrnoOf(handle(), callErrno));
    }
    bindAll(q, parsed.names, params);
    errno = 0;
    if (!q.exec()) {
        const int callErrno = errno;
        throw classify(q.lastError(), systemErrnoOf(handle(), callErrno));
    }
    return q;
}

int Database::exec(const QString& sql, const Params& params)
{
    if (server_)
        return execServer(sql, params);
    Statement st = prepare(sql);
    st.bind(params);
    // One step runs a statement that returns no rows to its end.
    st.step();
    // The engine counts the rows of the latest INSERT, UPDATE or DELETE. Other statements leave
    // that number as it was, so the result has a meaning for those three.
    return sqlite3_changes(sqlite3_db_handle(st.get()));
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    if (server_) {
        if (statementHook())
            statementHook()(sql);
        const ServerRows rows = runServer(sql, params, NullText::AsNull);
        return rows.rowCount() > 0 && rows.columnCount() > 0 ? rows.value(0, 0) : QVariant();
    }
    Statement st = prepare(sql);
    st.bind(params);
    // No row gives an invalid QVariant, a NULL in the row a null text. toInt() makes 0 of both,
    // which callers here rely on.
    return st.step() ? columnValue(st.get(), 0) : QVariant();
}

QVariantList Database::firstRow(const QString& sql, const Params& params)
{
    QVariantList row;
    if (server_) {
        if (statementHook())
            statementHook()(sql);
        const ServerRows rows = runServer(sql, params, NullText::AsNull);
        if (rows.rowCount() > 0)
            for (int c = 0; c < rows.columnCount(); ++c)
                row.append(rows.value(0, c));
        return row;
    }
    Statement st = prepare(sql);
    st.bind(params);
    if (st.step())
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            row.append(columnValue(st.get(), c));
    return row;
}

bool Database::tableExists(const QString& table)
{
    if (server_)
        return tableExistsServer(table);
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND upper(name)=upper(:T)"),
                  {{QStringLiteral("T"), table}})
               .toInt()
        > 0;
}

TableInfo Database::tableInfo(const QString& table)
{
    // Any connection's DDL moves the schema version on.
    const qint64 version = server_ ? serverSchemaVersion() : scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    // Any change of the schema empties the whole table cache, since the version does not tell
    // which table was altered.
    if (version != cache_->schemaVersion) {
        cache_->tables.clear();
        cache_->schemaVersion = version;
    }
    const QString key = table.toUpper();
    auto it = cache_->tables.find(key);
    if (it != cache_->tables.end())
        return it->second;
    if (server_)
        return cache_->tables.emplace(key, tableInfoServer(table)).first->second;
    TableInfo info;
    std::vector<std::pair<int, QString>> keys;
    Statement st = prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(:T)"));
    st.bind({{QStringLiteral("T"), table}});
    while (st.step()) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        info.columns.append(name);
        // pk is the column's place in the primary key counted from 1, and 0 for a column outside
        // it.
        if (const int pk = sqlite3_column_int(st.get(), 1); pk > 0)
            keys.emplace_back(pk, name);
    }
    // Puts the key in its declared order, not the table's: PRIMARY KEY (B, A) on the columns A, B
    // is read as (2, A), (1, B) and sorted to B, A.
    std::sort(keys.begin(), keys.end());
    for (const auto& k : keys)
        info.primaryKey.append(k.second);
    info.triggers = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND upper(tbl_name) = upper(:T)"),
                           {{QStringLiteral("T"), table}})
                        .toInt()
        > 0;
    // An unknown table is cached as well, with no columns. Creating it moves the schema version
    // on, which drops that entry.
    cache_->tables.emplace(key, info);
    return info;
}

void Database::control(const QString& sql)
{
    if (server_)
        sendServer(sql);
    else
        exec(sql);
}

namespace {
QString savepointName(int level) { return QStringLiteral("sp%1").arg(level - 1); } // level 2 is sp1
} // namespace

// Opens a level: the outermost is a transaction, each one inside it a savepoint. On SQLite the
// second begin() finds depth_ 1 and makes sp1. commit() at depth_ 2 names it sp1 through depth_ -
// 1, and rollback() lowers depth_ to 1 first and uses that. The three have to keep to this
// numbering.
void Database::begin()
{
    if (server_) {
        // Sent with the first statement of the level: a level that runs none costs the server nothing.
        holdBack(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + savepointName(depth_ + 1), depth_ + 1);
        if (depth_ == 0) {
            aborted_ = false;
            closing_ = Closing::No;
        }
        ++depth_;
        return;
    }
    if (depth_ == 0) {
        // Takes the write lock at the start, so a wait for another writer, or its failure, falls
        // here and not at some later statement after work has been done.
        control(QStringLiteral("BEGIN IMMEDIATE"));
        aborted_ = false;
    } else {
        control(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    }
    // Raised after the statement has succeeded, so a begin() that throws leaves no level to end.
    ++depth_;
}

// True while the level's opening text still waits, which means that nothing of the level has
// reached the server. Texts starting with RELEASE or ROLLBACK TO do not match.
bool Database::openingHeld(int level) const
{
    return std::any_of(heldBack_.begin(), heldBack_.end(), [&](const HeldBack& h) {
        return h.level == level && (h.text == QLatin1String("BEGIN") || h.text.startsWith(QLatin1String("SAVEPOINT sp")));
    });
}

void Database::dropHeldBack(int level)
{
    // Inner levels go too: what they held back has no meaning once the outer one is dropped.
    heldBack_.erase(std::remove_if(heldBack_.begin(), heldBack_.end(), [&](const HeldBack& h) { return h.level >= level; }),
                    heldBack_.end());
}

// Asks for the COMMIT to travel with the next statement. Granted just for an outermost server
// transaction whose BEGIN is still held back, so that nothing has run in it yet. commit() and
// rollback() learn from closing_ whether it was sent.
bool Database::commitWithNext()
{
    if (!server_ || depth_ != 1 || aborted_ || !openingHeld(1) || closing_ != Closing::No)
        return false;
    closing_ = Closing::Asked;
    return true;
}

void Database::commit()
{
    if (depth_ <= 0)
        throw EDatabaseError(QStringLiteral("No transaction to commit"));
    // The exchange also withdraws a request that was not carried out; the COMMIT is then sent
    // below in the usual way.
    if (std::exchange(closing_, Closing::No) == Closing::Sent && depth_ == 1) {
        dropHeldBack(1);
        depth_ = 0;
        ended(1, TxEnd::Committed);
        return;
    }
    try {
        // A server ends a transaction that had a failed statement with a
        // rollback, silently: that is a failed commit.
        if (aborted_)
            throw EDBEngineError(DbErrorKind::Other,
                                 QStringLiteral("The transaction had a failed statement and was rolled back"), 1);
        if (server_ && openingHeld(depth_)) {
            dropHeldBack(depth_); // nothing of it was sent: nothing to end
        } else if (server_ && depth_ > 1) {
            // Filed under the level outside, to which the released work now belongs. Ending level
            // 3 holds back RELEASE SAVEPOINT sp2 at level 2, and a rollback of level 2 drops it
            // again.
            holdBack(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(depth_), depth_ - 1);
        } else if (server_) {
            const ServerRows done = sendServer(QStringLiteral("COMMIT"));
            if (done.commandTag() == "ROLLBACK")
                throw EDBEngineError(DbErrorKind::Other, QStringLiteral("The server rolled the transaction back"), 1);
        } else if (depth_ == 1) {
            control(QStringLiteral("COMMIT"));
        } else {
            control(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
        }
    } catch (...) {
        // A deferred constraint refused the COMMIT: the transaction is still
        // open in the engine; undo it here so nothing half-done stays.
        try {
            // rollback() lowers depth_ and tells the observers itself, so the lines after this
            // block are for success alone. An error of its own is swallowed, and the caller gets
            // the one that made the commit fail.
            rollback();
        } catch (...) {
        }
        throw;
    }
    --depth_;
    ended(depth_ + 1, depth_ == 0 ? TxEnd::Committed : TxEnd::Released);
}

void Database::rollback()
{
    // Without an open level this does nothing, so cleanup code may call it without asking.
    if (depth_ <= 0)
        return;
    // Committed with its last statement already: nothing of it is open on the server.
    const bool gone = std::exchange(closing_, Closing::No) == Closing::Sent && depth_ == 1;
    // Lowered before anything is sent: the level counts as ended even if the ROLLBACK throws.
    // Notify's destructor then calls ended() on every way out, after the statements below.
    --depth_;
    struct Notify {
        Database* db;
        ~Notify() { db->ended(db->depth_ + 1, TxEnd::RolledBack); }
    } notify{this};
    if (server_) {
        const int level = depth_ + 1;
        // Has to be read before dropHeldBack(), which removes the very text it looks for.
        const bool sent = !openingHeld(level);
        dropHeldBack(level);
        aborted_ = false; // what failed inside the level is undone
        // A lost connection took the server's transaction with it.
        if (!sent || lost_ || gone)
            return;
        if (depth_ == 0) {
            if (serverTransactionOpen())
                control(QStringLiteral("ROLLBACK")); // at once: the server holds its locks until then
        } else {
            // ROLLBACK TO undoes the work but leaves the savepoint standing, so a RELEASE has to
            // follow. The SQLite branch below does the same.
            holdBack(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(level), depth_);
            holdBack(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level), depth_);
        }
        return;
    }
    if (depth_ == 0) {
        aborted_ = false;
        control(QStringLiteral("ROLLBACK"));
    } else {
        control(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
        control(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
        aborted_ = false; // what failed inside the savepoint is undone
    }
}

// Signs an observer up for the end of the levels now open. Outside a transaction there is nothing
// to wait for, and the same pair of guard and observer is entered once.
void Database::enlist(QObject* guard, TransactionObserver* observer)
{
    if (depth_ == 0)
        return;
    for (const Enlisted& e : enlisted_)
        if (e.observer == observer && e.guard == guard)
            return;
    enlisted_.push_back({guard, observer});
}

// Runs fn at once when no transaction is open, otherwise after the outermost level has ended. It
// runs after a rollback as well as after a commit, so fn must not assume that the data was saved.
void Database::afterTransaction(std::function<void()> fn)
{
    if (depth_ == 0) {
        fn();
        return;
    }
    afterTx_.push_back(std::move(fn));
}

void Database::lockNumbering(const QString& key)
{
    if (depth_ == 0)
        throw EDatabaseError(QStringLiteral("Numbering needs an open transaction"));
    // Taken with the next statement, which then reads what was committed before the lock was granted.
    if (server_)
        holdBack(QString(), depth_, QStringLiteral("qz:") + key.toUpper());
}

// Text to append to a SELECT. It is empty on SQLite, where the write lock covers the whole file
// and not single rows.
QString Database::lockRows() const { return server_ ? QStringLiteral(" FOR UPDATE") : QString(); }

void Database::ended(int depth, TxEnd how)
{
    // Copies: an observer may enlist again, a callback may open a transaction.
    const std::vector<Enlisted> observers = enlisted_;
    // Observers hear of inner levels too and stay enlisted until the outermost one ends. The list
    // is emptied before they are called, so one that enlists again during its call is kept.
    if (depth == 1)
        enlisted_.clear();
    for (const Enlisted& e : observers) {
        if (!e.guard)
            continue;
        // Exceptions stop here because rollback() calls this from a destructor, where one that
        // escaped would end the program. It also lets the remaining observers hear the news.
        try {
            e.observer->transactionEnded(depth, how);
        } catch (...) {
        }
    }
    if (depth != 1)
        return;
    std::vector<std::function<void()>> callbacks;
    // The swap empties the list first. A callback that opens a transaction and registers another
    // function adds it to the fresh list, which waits for that transaction's end.
    callbacks.swap(afterTx_);
    for (auto& fn : callbacks) {
        try {
            fn();
        } catch (...) {
        }
    }
}

} // namespace qz
