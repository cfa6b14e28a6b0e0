// Packing and table-by-table rebuild of the database file.
#include "QZDataRepair.h"

#include "QZDataBackup.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZRowSalvage.h"
#include "QZSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qz::repair {

namespace {

const QString kWork = QStringLiteral("QZREBUILD");

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

bool contains(const QStringList& list, const QString& name) { return list.contains(name, Qt::CaseInsensitive); }

// The first column of every row, read whole before anything else runs.
QStringList firstColumn(Database& db, const QString& sql, const Params& params = {})
{
    QStringList values;
    QSqlQuery q = db.select(sql, params);
    while (q.next())
        values.append(q.value(0).toString());
    return values;
}

QStringList columnsOf(Database& db, const QString& schema, const QString& table)
{
    return firstColumn(db, QStringLiteral("SELECT name FROM pragma_table_info(:T, :S)"), {{QStringLiteral("T"), table}, {QStringLiteral("S"), schema}});
}

// Copies the rows one by one, as far as they can be read; false when any
// row could not be read or written.
bool salvageRows(Database& out, const QString& table, const QStringList& columns)
{
    QStringList names, holders;
    for (const QString& c : columns) {
        names.append(quoted(c));
        holders.append(QStringLiteral("?"));
    }
    return copyReadableRows(out, QStringLiteral("SELECT %1 FROM QZOLD.%2").arg(names.join(QLatin1Char(',')), quoted(table)),
                            QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                .arg(quoted(table), names.join(QLatin1Char(',')), holders.join(QLatin1Char(','))));
}

// A table the declarations do not make, with its indexes, as the old file has it.
void createAsStored(Database& out, const QString& table, const QString& sql)
{
    out.exec(sql);
    const QStringList indexes = firstColumn(
        out, QStringLiteral("SELECT sql FROM QZOLD.sqlite_master WHERE type = 'index' AND tbl_name = :T AND sql IS NOT NULL"),
        {{QStringLiteral("T"), table}});
    for (const QString& index : indexes)
        out.exec(index);
}

// Closes the work connection however the rebuild ends.
struct WorkConnection {
    ~WorkConnection() { Database::close(kWork); }
};

} // namespace

void packDatabase(Database& db) { db.exec(QStringLiteral("VACUUM")); }

RebuildResult rebuildDatabase(const QString& name, const std::function<void(int, int)>& progress)
{
    Database& live = backup::databaseFileOf(name, ServerTask::Repair);
    const QFileInfo file(live.file());
    RebuildResult result;
    QHash<QString, QString> storedSql;
    {
        QSqlQuery q = live.select(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"));
        while (q.next()) {
            result.tables.append(q.value(0).toString());
            storedSql.insert(q.value(0).toString(), q.value(1).toString());
        }
    }
    QTemporaryDir work(file.absolutePath() + QStringLiteral("/.rebuild-XXXXXX"));
    if (!work.isValid())
        throw Error(QStringLiteral("不能建立修复用的文件夹：%1").arg(work.path()));
    const QString fresh = work.filePath(file.fileName());
    {
        WorkConnection closing;
        // The new file gets every declared table and index.
        Database& out = Database::open(kWork, fresh, Database::OpenMode::Create);
        out.exec(QStringLiteral("PRAGMA foreign_keys = OFF")); // tables are filled in name order
        out.exec(QStringLiteral("ATTACH DATABASE :F AS QZOLD"), {{QStringLiteral("F"), file.absoluteFilePath()}});
        const int total = int(result.tables.size());
        for (int i = 0; i < total; ++i) {
            const QString& table = result.tables.at(i);
            bool sound = false;
            try {
                sound = out.scalar(QStringLiteral("PRAGMA QZOLD.integrity_check(%1)").arg(quoted(table))).toString() == QLatin1String("ok");
            } catch (const EDatabaseError&) {
                // a check that cannot even read the table: the rows are salvaged one by one
            }
            const QStringList stored = columnsOf(out, QStringLiteral("QZOLD"), table);
            const TableDef* declared = SchemaRegistry::instance().table(table);
            bool ownStructure = false;
            if (declared) {
                for (const QString& c : stored)
                    if (!declared->column(c))
                        ownStructure = true;
                if (ownStructure) {
                    // Columns the declaration does not know: the table keeps its own form.
                    result.structureErrors.append(table);
                    out.exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(quoted(table)));
                }
            }
            if (!ownStructure && out.tableExists(table))
                out.exec(QStringLiteral("DELETE FROM main.%1").arg(quoted(table))); // seed rows make way for the stored ones
            else
                createAsStored(out, table, storedSql.value(table));
            QStringList columns;
            const QStringList now = columnsOf(out, QStringLiteral("main"), table);
            for (const QString& c : stored)
                if (contains(now, c))
                    columns.append(c);
            bool copied = false;
            if (sound) {
                QStringList names;
                for (const QString& c : columns)
                    names.append(quoted(c));
                try {
                    out.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM QZOLD.%1").arg(quoted(table), names.join(QLatin1Char(','))));
                    copied = true;
                } catch (const EDatabaseError&) {
                    out.exec(QStringLiteral("DELETE FROM main.%1").arg(quoted(table)));
                }
            }
            if (!copied && !salvageRows(out, table, columns))
                result.failures.append(table);
            if (progress)
                progress(i + 1, total);
        }
        // Views and triggers the declarations do not make.
        const QStringList rest = firstColumn(out, QStringLiteral("SELECT o.sql FROM QZOLD.sqlite_master o WHERE o.type IN ('view', 'trigger') "
                                                                 "AND o.sql IS NOT NULL AND NOT EXISTS (SELECT 1 FROM main.sqlite_master m WHERE m.name = o.name)"));
        for (const QString& sql : rest)
            out.exec(sql);
        out.exec(QStringLiteral("DETACH DATABASE QZOLD"));
    }
    const QString fault = backup::databaseFault(fresh);
    if (!fault.isEmpty())
        throw Error(QStringLiteral("修复后的数据库文件检查失败：%1").arg(fault));
    result.kept = backup::keptNameFor(file.absoluteFilePath(), QStringLiteral("before-repair-"), QDateTime::currentDateTime());
    if (backup::swapInDatabase(name, {{fresh, file.absoluteFilePath()}}, result.kept) >= 0)
        throw Error(QStringLiteral("数据库文件正在被其它程序使用，不能替换：%1").arg(file.absoluteFilePath()));
    return result;
}

} // namespace qz::repair
