#pragma once
// The connection on the alias, statements with named parameters, transactions.
#include "QZErrors.h"
#include "QZSettings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

struct sqlite3;

namespace qz {

// Named parameters of a statement: name without the colon -> value.
using Params = QVariantMap;

// A statement text with :NAME parameters rewritten to positional ones.
struct ParsedSql {
    QString text;            // with ?1, ?2, ...
    QStringList names;       // parameter name of each position (upper-cased)
};
ParsedSql parseNamedParameters(const QString& sql);

// Converts a program value to what the database stores (dates as ISO text,
// Booleans as 1/0).
QVariant toStorage(const QVariant& v);

// What a database file holds, looked at without changing it.
enum class DatabaseFileKind {
    Missing,      // no such file
    NotADatabase, // a file, but not one the database engine can read
    Empty,        // a database without any table (a new or zero-length file)
    Unrelated,    // a database of some other program
    Program,      // a database of this program
};

class Database {
public:
    enum class OpenMode {
        Create,   // a missing or empty file gets the whole schema
        Existing, // only a database of this program (its schema is brought up to date)
    };
    // Opens the connection `name` on `file`. Throws EDBEngineError(CannotOpen)
    // when the file cannot be used or the mode refuses it.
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
    QSqlDatabase connection() const;
    sqlite3* handle() const;

    // Runs one statement; returns rows affected. Errors are classified.
    int exec(const QString& sql, const Params& params = {});
    // Prepares and runs a statement, returning the active query (forward only).
    QSqlQuery select(const QString& sql, const Params& params = {});
    // First column of the first row, null when none.
    QVariant scalar(const QString& sql, const Params& params = {});
    bool tableExists(const QString& table);
    QStringList columnNames(const QString& table);

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones SAVEPOINTs.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // Classifies an error of this connection into an engine error.
    static EDBEngineError classify(const QSqlError& error);
    // The same from an SQLite result code and message.
    static EDBEngineError classify(int code, const QString& text);

private:
    Database(QString name, QString file);
    void configure();

    QString name_;
    QString file_;
    int depth_ = 0;
};

// RAII transaction: rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction()
    {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        db_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

} // namespace qz
