#pragma once
// The connection on the alias, statements with named parameters, transactions.
#include "QZErrors.h"
#include "QZSettings.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace qz {

// Named parameters of a statement: name without the colon -> value.
using Params = QVariantMap;

// A statement text with :NAME parameters rewritten to positional ones.
struct ParsedSql {
    QString text;            // with ?1, ?2, ...
    QStringList names;       // parameter name of each position (upper-cased)
    QStringList pieces;      // the text around the parameters (one more than places)
    QVector<int> places;     // the name index of each parameter, in text order
    bool multiple = false;   // more than one statement (refused)
};
// For a `server`, LIKE becomes ILIKE (the server's LIKE tells cases apart,
// SQLite's does not) and a blob literal x'00ff' the server's form.
ParsedSql parseNamedParameters(const QString& sql, bool server = false);

// Converts a program value to what the database stores (dates as ISO text,
// Booleans as 1/0).
QVariant toStorage(const QVariant& v);

// What a database file holds, looked at without changing it.
enum class DatabaseFileKind {
    Missing,      // no such file
    NotADatabase, // a file, but not one the database engine can read
    ReadOnly,     // a file that cannot be written, or in a folder that cannot (a read-only mount)
    Empty,        // a database without any table (a new or zero-length file)
    Unrelated,    // a database of some other program
    Program,      // a database of this program
    DiskFull,     // cannot be looked at: its disk has no room for what opening writes
};

// How a null text (QString()) binds: as NULL (the rule of exec and scalar,
// as Qt binds it) or as an empty text (the rule of data-set opens).
enum class NullText { AsNull, AsEmpty };

// Columns of a table as the database describes them.
struct TableInfo {
    QStringList columns;    // in table order
    QStringList primaryKey; // in key order; empty without a declared key
    bool triggers = false;  // the table has triggers of its own
};

// How one level of a transaction ended.
enum class TxEnd {
    Released,   // a savepoint merged into the level around it
    RolledBack, // that level (and everything inside it) undone
    Committed,  // the outermost transaction is in the file
};

// Something whose in-memory state follows the transactions it took part in
// (a data set that changed rows inside one).
class TransactionObserver {
public:
    virtual ~TransactionObserver() = default;
    // Level `depth` (1 = the outermost) ended as `how`.
    virtual void transactionEnded(int depth, TxEnd how) = 0;
};

// The rows of a server statement, read whole from the server's reply.
class ServerRows {
public:
    ServerRows() = default;
    ServerRows(ServerRows&& other) noexcept;
    ServerRows& operator=(ServerRows&& other) noexcept;
    ~ServerRows();
    int rowCount() const;
    int columnCount() const;
    int rowsAffected() const;
    QByteArray commandTag() const; // "INSERT 0 1", "COMMIT", ...
    // The column's name as the server sends it (folded to lower case unless quoted).
    QString columnName(int column) const;
    const char* columnNameBytes(int column) const; // the same as the server sends it (UTF-8)
    // The table a column comes straight from; empty for an expression.
    const QString& tableName(int column) const { return tables_.at(size_t(column)); }
    // Whether the column holds numbers with a fraction (numeric, float).
    bool isFractional(int column) const;
    bool isNull(int row, int column) const;
    // The value's text as the server sends it (UTF-8), without a copy.
    const char* bytes(int row, int column) const;
    int length(int row, int column) const;
    // The value as the SQLite reading gives it: integers and doubles for
    // numbers, 1/0 for Booleans, bytes for blobs, a null text for NULL.
    QVariant value(int row, int column) const;

private:
    friend class Database;
    pg_result* result_ = nullptr;
    std::vector<QString> tables_;
};

// A SELECT read a few rows at a time on a read connection of its own (SQLite
// only): it sees the book as committed when it began, whatever this desk
// writes meanwhile, and answers counts and sums over its rows in that same
// state. The read ends (and the book's state is let go) when the cursor goes.
class ReadCursor {
public:
    ~ReadCursor();
    ReadCursor(const ReadCursor&) = delete;
    ReadCursor& operator=(const ReadCursor&) = delete;
    sqlite3_stmt* statement() const { return stmt_; }
    // Whether the statement stands on a row (false once it is done).
    bool onRow() const { return onRow_; }
    // The next row; false at the end. Errors are classified.
    bool step();
    // `selectList` over the statement's rows (its ORDER BY dropped), in the
    // same state as the rows: the values of the one row it gives; empty when
    // the statement cannot be read that way.
    QVariantList aggregate(const QString& selectList);

private:
    friend class Database;
    struct Readers;
    ReadCursor(std::shared_ptr<Readers> readers, sqlite3* handle, QString sql, Params params);
    void end();
    std::shared_ptr<Readers> readers_;
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    Params params_;
    bool onRow_ = false;
};

// A SELECT's text without its last ORDER BY (when nothing but the order
// follows it): what counts and sums over its rows run on.
QString withoutOrderBy(const QString& sql);

class Database {
public:
    // A prepared statement lent from the connection's cache, which is keyed by
    // the statement text. The statement comes back reset and unbound when the
    // lease ends; a text already lent out (a nested use) gets a second one.
    class Statement {
    public:
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&&) = delete;
        ~Statement();
        sqlite3_stmt* get() const { return stmt_; }
        // Binds every parameter by name (case-insensitive); a missing one
        // throws EDatabaseError.
        void bind(const Params& params, NullText nullText = NullText::AsNull);
        // One step: true for a row, false when done; errors are classified.
        bool step();
        // The result's columns as the statement describes them now, decoded
        // once for its text while they stay the same.
        struct Column {
            QString name, declared, origin;
        };
        const std::vector<Column>& columns();

    private:
        friend class Database;
        struct Entry;
        Statement(Database& db, Entry* entry, sqlite3_stmt* stmt) : db_(&db), entry_(entry), stmt_(stmt) {}
        Database* db_;
        Entry* entry_;
        sqlite3_stmt* stmt_;
    };

    enum class OpenMode {
        Create,   // a missing or empty file gets the whole schema
        Existing, // only a database of this program (its schema is brought up to date)
    };
    // Opens the connection `name` on `file`, an SQLite file or a server
    // database (postgresql://user@host[:port]/db?option=value; the password
    // comes from ~/.pgpass or PGPASSWORD, never from the address). Throws
    // EDBEngineError(CannotOpen) when it cannot be used or the mode refuses it.
    static Database& open(const QString& name, const QString& file, OpenMode mode = OpenMode::Create);
    // Opens the program's connection on the alias: only the default database
    // file may be created; any other file must be a database of this program.
    static Database& openAlias();
    static DatabaseFileKind inspect(const QString& file);
    static Database* find(const QString& name);
    // The open connection of that name; throws EDatabaseError when none.
    static Database& get(const QString& name = QString::fromLatin1(kDatabaseName));
    static void close(const QString& name);
    static void closeAll();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return name_; }
    const QString& file() const { return file_; }
    // Whether this connection is on a server database (else an SQLite file).
    bool isServer() const { return server_; }
    QSqlDatabase connection() const;
    sqlite3* handle() const; // null on a server

    // Runs one statement; returns rows affected. Errors are classified.
    int exec(const QString& sql, const Params& params = {});
    // Prepares and runs a statement, returning the active query (forward
    // only). The caller owns the result and may stop reading at any row, so
    // it is prepared afresh rather than lent from the cache.
    QSqlQuery select(const QString& sql, const Params& params = {});
    // First column of the first row, null when none.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Every column of the first row, empty when none.
    QVariantList firstRow(const QString& sql, const Params& params = {});
    // Lends the prepared statement of this text (see Statement); SQLite only.
    Statement prepare(const QString& sql);
    // A server connection's rows of a statement, read whole (the data sets'
    // reading on a server).
    ServerRows serverRows(const QString& sql, const Params& params, NullText nullText);
    // The statement on a read connection of this book, bound and on its first
    // row; null when the book cannot be read that way: a server, a book that
    // keeps no write-ahead log, a transaction open here (its changes are this
    // connection's alone until it commits), or a table only this connection
    // knows (a TEMP table).
    std::unique_ptr<ReadCursor> readCursor(const QString& sql, const Params& params, NullText nullText);
    // Moves on with every schema change a server connection of this process
    // makes (what declaredColumn answers may change with it).
    static qint64 serverSchemaVersion();
    // A column's declared name and type (as the schema registry, or the DDL
    // this process ran, wrote them); false when the table does not declare it.
    static bool declaredColumn(const QString& table, const QString& column, QString& name, QString& type);
    // Whether some declared table holds `column` in the GB order (COLLATE GB).
    static bool declaredGbColumn(const QString& column);
    // The parameter names of a statement text, as prepare() reads them.
    QStringList parameterNames(const QString& sql);
    bool tableExists(const QString& table);
    // How long a statement waits for another connection's lock before it
    // fails as Busy (0: at once).
    void setLockTimeout(int milliseconds);
    // The table's description, kept until the schema changes (through any
    // connection); empty columns when there is no such table.
    TableInfo tableInfo(const QString& table);
    QStringList columnNames(const QString& table) { return tableInfo(table).columns; }

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones SAVEPOINTs.
    // A COMMIT (or RELEASE) that fails rolls its level back before the error
    // goes on, so the file and the observers agree.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // Asks that the outermost transaction, of which nothing has reached the
    // database yet, end with the next statement: on a server that statement
    // and the control statements held back go before one sync, a transaction
    // of their own without BEGIN and COMMIT, so it costs one round trip; if
    // it fails, nothing of it stays. commit() then only records the end; what
    // runs before it runs on its own. False, and nothing changes, where that
    // does not hold or gains nothing (SQLite).
    bool commitWithNext();
    // Tells `observer` how every level ends until the outermost transaction
    // has ended; it is forgotten when `guard` is destroyed. Once per observer.
    void enlist(QObject* guard, TransactionObserver* observer);
    // Runs `fn` once no transaction is open: at once, or when the outermost
    // one has ended (committed or rolled back). Messages wait here, so no
    // one reads a message while this connection holds the write lock.
    void afterTransaction(std::function<void()> fn);
    // Inside a transaction: makes every writer that numbers rows of `key`
    // wait for this one until its transaction ends, so the highest number
    // read now is still the highest at the commit. On SQLite the saving
    // transaction holds the whole file already.
    void lockNumbering(const QString& key);
    // " FOR UPDATE" on a server (the rows read stay this transaction's until
    // it ends), nothing on SQLite, whose writing transaction holds the file.
    QString lockRows() const;

    // Sees the text of every statement any connection prepares or runs, for
    // tests that check what a window asks of the database. One at a time;
    // an empty function removes it.
    using StatementHook = std::function<void(const QString& sql)>;
    static void setStatementHook(StatementHook hook);

    // Classifies an error of this connection into an engine error.
    EDBEngineError classifyError(const QSqlError& error) const;
    // The same for an SQLite connection's error; `systemErrno` is the
    // connection's last failed system call (it tells a full disk apart).
    static EDBEngineError classify(const QSqlError& error, int systemErrno = 0);
    // The same for a server's error (SQLSTATE and message).
    static EDBEngineError classifyServer(const QString& sqlState, const QString& text);
    // The same from an SQLite result code and message.
    static EDBEngineError classify(int code, const QString& text, int systemErrno = 0);

private:
    struct Cache;
    Database(QString name, QString file);
    void configure();
    void configureServer();
    // A server statement with its values written in as literals.
    QString serverText(const QString& sql, const Params& params, NullText nullText);
    QString serverText(const ParsedSql& parsed, const Params& params, NullText nullText);
    // Sends a statement with parameters and its values apart from its text
    // (prepared on the server once the text comes a second time), after the
    // control statements held back and `ahead`, all in one message. Errors as
    // sendServer's.
    ServerRows sendStatement(Statement::Entry& entry, const Params& params, NullText nullText, const char* ahead = nullptr);
    // Throws the server's error of `rows` (marks a lost connection, an aborted transaction).
    [[noreturn]] void serverFailed(ServerRows&& rows);
    // Sends the control statements held back and then `text` in one message;
    // the reply is that of `text`. Errors are classified; a lost connection
    // is marked and reopened before the next message outside a transaction.
    ServerRows sendServer(const QString& text);
    ServerRows runServer(const QString& sql, const Params& params, NullText nullText);
    int execServer(const QString& sql, const Params& params);
    // A control statement (savepoints, their release, the numbering lock)
    // sent ahead of the next statement of level `level`, not on its own.
    void holdBack(const QString& text, int level, const QString& lockKey = {});
    void flushHeldBack();
    // Whether the statement that opens `level` is still held back: nothing
    // of the level has reached the server.
    bool openingHeld(int level) const;
    void dropHeldBack(int level); // of `level` and the levels inside it
    void reconnectServer();
    // Opens the connection again when it broke (outside a transaction).
    void ensureServerConnection();
    // After a failure through Qt's driver: marks a connection that broke.
    void noteServerFailure();
    void quietNotices();
    // Whether the server holds a transaction open for this connection (a
    // refused COMMIT has ended it already).
    bool serverTransactionOpen() const;
    void startServerSession();
    pg_conn* serverConnection() const;
    void nameTables(ServerRows& rows);
    bool tableExistsServer(const QString& table);
    TableInfo tableInfoServer(const QString& table);
    // Transaction control: never under a statement's own savepoint.
    void control(const QString& sql);
    Statement::Entry& entryFor(const QString& sql);
    const ParsedSql& parsedFor(const QString& sql);
    void giveBack(Statement::Entry* entry, sqlite3_stmt* stmt);

    void ended(int depth, TxEnd how);

    struct Enlisted {
        QPointer<QObject> guard;
        TransactionObserver* observer;
    };
    QString name_;
    QString file_;
    bool server_ = false;
    bool wal_ = false;     // an SQLite book in write-ahead-log mode: readers see committed states
    std::shared_ptr<ReadCursor::Readers> readers_;
    bool aborted_ = false; // a server statement failed inside the open transaction
    bool lost_ = false;    // the server connection broke; reopened before the next statement
    int lockTimeout_ = -1; // the server session's, set again on a new connection
    struct HeldBack {
        QString text;    // empty for a numbering lock, whose text is written only where it goes as text
        int level;       // the transaction level it belongs to
        QString lockKey; // a numbering lock's: sent as the prepared lock with this value where it can be
    };
    static QString heldText(const HeldBack& held); // as the server reads it in a text of statements
    std::vector<HeldBack> heldBack_;
    std::unordered_map<unsigned, QString> relationNames_; // server table ids -> names
    int depth_ = 0;
    // The transaction asked to end with the next statement, and ended with it.
    enum class Closing { No, Asked, Sent } closing_ = Closing::No;
    std::vector<Enlisted> enlisted_;
    std::vector<std::function<void()>> afterTx_;
    std::unique_ptr<Cache> cache_;
};

// Sets up a QPSQL connection from a postgresql:// address (host, port, user,
// database, libpq options); refuses an address that holds a password.
void configureServerAddress(QSqlDatabase& connection, const QString& address);
// The same address as one libpq connection string (for the server's own
// tools); refuses it as configureServerAddress does.
QString serverConnectionString(const QString& address);
// A server address as it may be shown or logged: without a password and
// without the values of its options.
QString displayAddress(const QString& address);

// RAII transaction: rolls back its level unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db)
    {
        db_.begin();
        level_ = db_.transactionDepth();
    }
    ~Transaction()
    {
        // A failed commit has rolled back already; never touch the levels around it.
        while (db_.transactionDepth() >= level_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() { db_.commit(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    int level_ = 0;
};

} // namespace qz
