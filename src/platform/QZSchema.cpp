/*
 * Turns table declarations into SQL and brings a database up to them. Chained calls on a TableDef
 * collect columns, keys, indexes and seed rows, and SchemaRegistry keeps the finished definitions
 * and the migrations in two vectors. A hash from upper-cased name to vector position serves the
 * lookups, so it has to follow every change of the table vector. apply compares the registry with
 * what readState finds in the database, creates the missing tables, then runs the migrations not
 * yet recorded there, in one transaction.
 */
#include "QZSchema.h"
#include "QZColumnTypes.h"

#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace qz {

// The order of the calls is the column order of CREATE TABLE, and seed rows pair their values with
// columns by that same order. Returning the object itself is what lets declarations chain.
TableDef& TableDef::col(const QString& n, const QString& type, const QString& c)
{
    columns.push_back({n, type, c});
    return *this;
}

TableDef& TableDef::audit()
{
    return col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate);
}

// Replaces an earlier key, while unique, index and uniqueWhere add to what is there.
TableDef& TableDef::key(const QStringList& c)
{
    primaryKey = c;
    return *this;
}

// Each call makes a constraint of its own: {A, B} in one call makes the pair unique, while two
// calls with {A} and {B} make each column unique alone.
TableDef& TableDef::unique(const QStringList& c)
{
    uniqueKeys.push_back(c);
    return *this;
}

// The position in this list becomes the number in the index's name. A declaration put before
// existing ones shifts their numbers away from the names that databases already hold, so new ones
// belong at the end.
TableDef& TableDef::index(const QStringList& c)
{
    indexes.push_back(c);
    return *this;
}

TableDef& TableDef::uniqueWhere(const QStringList& c, const QString& condition)
{
    partialUniqueKeys.push_back({c, condition});
    return *this;
}

TableDef& TableDef::constraint(const QString& text)
{
    constraints.append(text);
    return *this;
}

TableDef& TableDef::seed(const QVariantList& values)
{
    seedRows.push_back(values);
    return *this;
}

// The pointer leads into the columns vector, so a later col() on the same table may leave it
// dangling.
const ColumnDef* TableDef::column(const QString& n) const
{
    for (const ColumnDef& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString TableDef::createSql() const { return createSql(Dialect::isServer()); }

QString TableDef::createSql(bool server) const
{
    QStringList parts;
    for (const ColumnDef& c : columns) {
        QString constraints = c.constraints;
        // SQLite lets a key column other than INTEGER PRIMARY KEY hold NULL; the rows it finds must not.
        if (primaryKey.contains(c.name, Qt::CaseInsensitive) && !constraints.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive))
            constraints = (QStringLiteral("NOT NULL ") + constraints).trimmed();
        // Trimming drops the blank left by an empty constraint: CODE, VARCHAR(20) and nothing more
        // give "CODE VARCHAR(20)", or "CODE VARCHAR(20) NOT NULL" for a key column.
        parts.append((c.name + QLatin1Char(' ') + c.type + QLatin1Char(' ') + constraints).trimmed());
    }
    if (!primaryKey.isEmpty())
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(primaryKey.join(QStringLiteral(", "))));
    for (const QStringList& u : uniqueKeys)
        parts.append(QStringLiteral("UNIQUE (%1)").arg(u.join(QStringLiteral(", "))));
    parts.append(constraints);
    // Both texts go in with one arg call, so a % in a default or constraint is not taken for a
    // place to fill.
    const QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(name, parts.join(QStringLiteral(",\n  ")));
    return server ? Dialect::serverDdl(sql) : sql;
}

TableDef pickListTable(const QString& table, const QString& column, int width)
{
    TableDef t(table);
    t.col(column, columntypes::text(width), QStringLiteral("NOT NULL COLLATE GB"))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({column});
    return t;
}

SchemaRegistry& SchemaRegistry::instance()
{
    static SchemaRegistry registry;
    return registry;
}

// A replaced table keeps its place in the vector, so its entry in positions_ stays right without a
// rebuild.
void SchemaRegistry::addTable(TableDef table)
{
    auto it = std::find_if(tables_.begin(), tables_.end(), [&](const TableDef& t) {
        return t.name.compare(table.name, Qt::CaseInsensitive) == 0;
    });
    ++version_;
    if (it != tables_.end()) {
        *it = std::move(table); // a second declaration replaces the first
    } else {
        // Must come before push_back: the size is still the new table's position, and the name has
        // not been moved away yet.
        positions_.insert(table.name.toUpper(), tables_.size());
        tables_.push_back(std::move(table));
    }
}

// Needed after an erase, which shifts all later tables: with the first of three gone, positions 1
// and 2 become 0 and 1.
void SchemaRegistry::index()
{
    ++version_;
    positions_.clear();
    for (size_t i = 0; i < tables_.size(); ++i)
        positions_.insert(tables_[i].name.toUpper(), i);
}

QString indexName(const QString& table, int n) { return QStringLiteral("IX_%1_%2").arg(table).arg(n); }

namespace {

// Here n counts from 1. With 0 or a number beyond the declared indexes, at() throws
// std::out_of_range instead of making a wrong statement.
QString createIndexSql(const TableDef& t, int n)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(indexName(t.name, n), t.name, t.indexes.at(size_t(n - 1)).join(QStringLiteral(", ")));
}

} // namespace

// The SQL is made at once from the definition as it stands at the call, so the table's indexes
// must be declared before this.
Migration rebuildIndex(const TableDef& table, int number, int n)
{
    return {table.name, number, {QStringLiteral("DROP INDEX IF EXISTS ") + indexName(table.name, n), createIndexSql(table, n)}};
}

void SchemaRegistry::addMigration(Migration migration) { migrations_.push_back(std::move(migration)); }

// The pointer leads into tables_ and holds only until a table is added or removed.
const TableDef* SchemaRegistry::table(const QString& name) const
{
    const auto it = positions_.constFind(name.toUpper());
    return it == positions_.constEnd() ? nullptr : &tables_[*it];
}

// The migrations must go too, or apply would run them for a table it no longer creates.
void SchemaRegistry::removeTable(const QString& name)
{
    auto same = [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; };
    tables_.erase(std::remove_if(tables_.begin(), tables_.end(), [&](const TableDef& t) { return same(t.name); }), tables_.end());
    migrations_.erase(std::remove_if(migrations_.begin(), migrations_.end(), [&](const Migration& m) { return same(m.table); }),
                      migrations_.end());
    index();
}

void SchemaRegistry::clear()
{
    tables_.clear();
    migrations_.clear();
    positions_.clear();
    ++version_;
}

namespace {

const QString kMigrationTable = QStringLiteral("SYS_SCHEMA_MIGRATION");

// One text for table and number, e.g. STOCK#3, so that a set lookup tells whether a migration is
// recorded.
QString migrationKey(const QString& table, int number) { return table.toUpper() + QLatin1Char('#') + QString::number(number); }

} // namespace

// What a book holds of the schema: its tables, and the migrations it has recorded.
struct SchemaRegistry::BookState {
    QSet<QString> tables;     // upper-cased
    QSet<QString> migrations; // migrationKey
};

SchemaRegistry::BookState SchemaRegistry::readState(Database& db)
{
    BookState state;
    for (QSqlQuery q = db.select(db.isServer() ? QStringLiteral("SELECT upper(table_name) FROM information_schema.tables "
                                                                "WHERE table_schema = current_schema()")
                                               : QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = 'table'"));
         q.next();)
        state.tables.insert(q.value(0).toString());
    // A new database has no such table yet, and reading it would fail.
    if (state.tables.contains(kMigrationTable))
        for (QSqlQuery q = db.select(QStringLiteral("SELECT TABLE_NAME, MIGRATION FROM SYS_SCHEMA_MIGRATION")); q.next();)
            state.migrations.insert(migrationKey(q.value(0).toString(), q.value(1).toInt()));
    return state;
}

bool SchemaRegistry::heldBy(const BookState& state) const
{
    return state.tables.contains(kMigrationTable)
        && std::all_of(tables_.begin(), tables_.end(), [&](const TableDef& t) { return state.tables.contains(t.name.toUpper()); })
        && std::all_of(migrations_.begin(), migrations_.end(),
                       [&](const Migration& m) { return state.migrations.contains(migrationKey(m.table, m.number)); });
}

void SchemaRegistry::apply(Database& db) const
{
    // Read first, without a write lock: a book that holds everything opens
    // while another desk writes it, and for a user who may only read it.
    if (heldBy(readState(db)))
        return;
    Transaction tx(db);
    // Two desks bringing one book up to date take turns; the second reads
    // again under the lock and finds done what the first did.
    db.lockNumbering(kMigrationTable);
    BookState state = readState(db);
    if (!state.tables.contains(kMigrationTable))
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SYS_SCHEMA_MIGRATION ("
                               "TABLE_NAME VARCHAR(64) NOT NULL, MIGRATION INTEGER NOT NULL, "
                               "APPLIED_AT VARCHAR(19), PRIMARY KEY (TABLE_NAME, MIGRATION))"));
    const QString recordSql = QStringLiteral("INSERT INTO SYS_SCHEMA_MIGRATION (TABLE_NAME, MIGRATION, APPLIED_AT) "
                                             "VALUES (:T, :N, %1) ON CONFLICT DO NOTHING")
                                  .arg(Dialect::nowText(db.isServer()));
    // The set is updated along with the table, so the loop over pending migrations skips what was
    // recorded for a table just created.
    auto record = [&](const QString& table, int number) {
        db.exec(recordSql, {{QStringLiteral("T"), table.toUpper()}, {QStringLiteral("N"), number}});
        state.migrations.insert(migrationKey(table, number));
    };
    // Tables are made in the order they were added. On the server a table named in a FOREIGN KEY
    // must exist by then, so it has to be declared first.
    for (const TableDef& t : tables_) {
        if (state.tables.contains(t.name.toUpper()))
            continue;
        db.exec(t.createSql(db.isServer()));
        for (int i = 1; i <= int(t.indexes.size()); ++i)
            db.exec(createIndexSql(t, i));
        int i = 0;
        for (const TableDef::PartialUnique& u : t.partialUniqueKeys) {
            db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_%1_%2 ON %1 (%3) WHERE %4")
                        .arg(t.name)
                        .arg(++i)
                        .arg(u.columns.join(QStringLiteral(", ")), u.condition));
        }
        if (!t.seedRows.empty()) {
            QStringList names, holders;
            for (const ColumnDef& c : t.columns) {
                names.append(c.name);
                holders.append(QLatin1Char(':') + c.name);
            }
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(t.name, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
            for (const QVariantList& row : t.seedRows) {
                Params p;
                // A row shorter than the column list is filled with nulls and surplus values are
                // ignored. Since the insert names every column, a missing value is stored as NULL
                // and not as the column's DEFAULT.
                for (size_t c = 0; c < t.columns.size(); ++c)
                    p.insert(t.columns[c].name.toUpper(), c < size_t(row.size()) ? row.at(int(c)) : QVariant());
                db.exec(insert, p);
            }
        }
        // The declaration already contains these changes, so they are recorded without being run.
        for (const Migration& m : migrations_)
            if (m.table.compare(t.name, Qt::CaseInsensitive) == 0)
                record(m.table, m.number);
    }
    std::vector<const Migration*> pending;
    for (const Migration& m : migrations_)
        pending.push_back(&m);
    // Migrations may be registered in any order; within a table the number decides, so 2 runs
    // before 10.
    std::sort(pending.begin(), pending.end(), [](const Migration* a, const Migration* b) {
        return a->table == b->table ? a->number < b->number : a->table < b->table;
    });
    for (const Migration* m : pending) {
        if (state.migrations.contains(migrationKey(m->table, m->number)))
            continue;
        for (const QString& sql : m->statements)
            db.exec(sql);
        // Recorded in the same transaction as its statements, so the change and its record are
        // committed together.
        record(m->table, m->number);
    }
    tx.commit();
}

} // namespace qz
