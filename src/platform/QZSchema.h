#pragma once
// Every source folder declares its tables, seed rows and later migrations here;
// a new database gets them all at its first connect.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace qz {

class Database;

struct ColumnDef {
    QString name;
    QString type;        // as declared: VARCHAR(20), INTEGER, NUMERIC, FLOAT, DATE, TEXT (memo), BLOB, BOOLEAN
    QString constraints = {}; // e.g. "NOT NULL", "COLLATE GB", "DEFAULT '否'"
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList primaryKey;
    std::vector<QStringList> uniqueKeys;
    std::vector<QStringList> indexes;
    // Unique only among the rows a condition holds for (a partial unique index).
    struct PartialUnique {
        QStringList columns;
        QString condition;
    };
    std::vector<PartialUnique> partialUniqueKeys;
    QStringList constraints;           // extra table constraints (FOREIGN KEY ...)
    std::vector<QVariantList> seedRows; // values for all columns, in column order
    QString owner;                     // the source folder that declares it

    explicit TableDef(QString tableName = {}) : name(std::move(tableName)) {}
    TableDef& col(const QString& n, const QString& type, const QString& constraints = {});
    // The who-and-when columns: CREATE_NAME, CREATE_DATE, EDIT_NAME, EDIT_DATE.
    TableDef& audit();
    TableDef& key(const QStringList& columns);
    TableDef& unique(const QStringList& columns);
    TableDef& index(const QStringList& columns);
    // `columns` unique among the rows for which `condition` (plain SQL both
    // databases take, over this table's columns) holds.
    TableDef& uniqueWhere(const QStringList& columns, const QString& condition);
    TableDef& constraint(const QString& text);
    TableDef& seed(const QVariantList& values);
    const ColumnDef* column(const QString& n) const; // case-insensitive
    // The CREATE TABLE of the program's connection's database (SQLite or server).
    QString createSql() const;
    QString createSql(bool server) const;
};

// A pick-list table of one user-defined text column: the value column (named
// like the column it serves, as wide) as key, and the audit columns.
TableDef pickListTable(const QString& table, const QString& column, int width);

// A numbered change to one table; runs once, in number order, recorded in
// SYS_SCHEMA_MIGRATION. A table created from its declaration already has them.
struct Migration {
    QString table;
    int number = 0;
    QStringList statements;
};

// The name of a table's index `n` (from 1, in the order of its declaration).
QString indexName(const QString& table, int n);
// Migration `number` of a table whose index `n` was declared anew: the old
// index is dropped and made again over the declared columns.
Migration rebuildIndex(const TableDef& table, int number, int n);

class SchemaRegistry {
public:
    static SchemaRegistry& instance();
    void addTable(TableDef table);
    void addMigration(Migration migration);
    const TableDef* table(const QString& name) const; // case-insensitive
    const std::vector<TableDef>& tables() const { return tables_; }
    // Creates missing tables with their seed rows and runs pending migrations,
    // in one transaction. A book that lacks nothing is only read: no write
    // lock is taken, so it opens while another desk writes.
    void apply(Database& db) const;
    void removeTable(const QString& name); // with its migrations
    void clear();
    // Moves on with every change of the declared tables.
    quint64 version() const { return version_; }

private:
    struct BookState;
    static BookState readState(Database& db);
    // Whether the book holds every declared table and has recorded every migration.
    bool heldBy(const BookState& state) const;
    void index();
    std::vector<TableDef> tables_;
    std::vector<Migration> migrations_;
    // Positions in tables_ by upper-cased name: every read of a server's
    // columns asks for a table by name.
    QHash<QString, size_t> positions_;
    quint64 version_ = 0;
};

// Folders register a function that declares their tables; the registry runs
// each once, the first time the schema is needed.
void declareSchemas(); // defined in the schema library: calls every folder

} // namespace qz
