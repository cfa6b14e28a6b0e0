// Template storage: catalogue rows and bodies in files or body tables.
#include "TReportTemplateStore.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZShellState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>

namespace {

// Stores report templates as a catalogue row in SYS_PRINT_NAME_TABLE plus a body, which lies
// either in a file of the place's folder or in a row of its body table. A non-empty folder decides
// for files, and every method that touches a body branches on that. Row changes run inside a
// transaction, with a table body written or deleted in the same one. File changes tied to a row go
// through afterRows, which waits for an enclosing transaction to end and asks the catalogue again,
// so a caller's rollback also settles what happens to the file.
QString saveFailed() { return QStringLiteral("报表模板保存过程发生错误"); }

// Looks the id up under any print index, because the body is found by PRINT_ID alone. A null
// scalar is read as "no row".
bool catalogueHas(qz::Database& db, const QString& printId)
{
    return !db.scalar(QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = :PRINT_ID"),
                      {{QStringLiteral("PRINT_ID"), printId}})
                .isNull();
}

void insertRow(qz::Database& db, const TPrintTemplateRow& row)
{
    db.exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) "
                           "VALUES (:PRINT_INDEX, :PRINT_ID, :PRINT_NAME, :PRINT_TYPE)"),
            {{QStringLiteral("PRINT_INDEX"), row.PrintIndex},
             {QStringLiteral("PRINT_ID"), row.PrintId},
             {QStringLiteral("PRINT_NAME"), row.PrintName},
             {QStringLiteral("PRINT_TYPE"), row.PrintType}});
}

// Runs fn once the rows of printId are committed or rolled back, with whether
// the catalogue then holds the row: at once when no transaction is open.
void afterRows(qz::Database& db, const QString& printId, std::function<void(bool present)> fn)
{
    // With no transaction open the rows are already settled, so fn runs here and whatever it
    // throws reaches the caller directly.
    if (db.transactionDepth() == 0) {
        fn(catalogueHas(db, printId));
        return;
    }
    // The id and fn are copied because this runs after the function has returned; db is held by
    // reference and must outlive the transaction.
    db.afterTransaction([&db, printId, fn] {
        try {
            fn(catalogueHas(db, printId));
        } catch (...) {
            // A deferred failure has no caller left to catch it, so it is reported here instead of
            // being thrown into the code that closes the transaction.
            qz::handleException(std::current_exception());
        }
    });
}

} // namespace

const QStringList& TemplateBodyTables()
{
    static const QStringList tables{
        QStringLiteral("SYS_PRINT_DATA_TABLE"),
        QStringLiteral("SYS_PRINT_ENDPRODUCT_CHECK_TABLE"),
        QStringLiteral("SYS_PRINT_EMPLOYEE_TABLE"),
        QStringLiteral("SYS_PRINT_SELL_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_PRINT_SHOW_SELL_CLIENT_TABLE"),
    };
    return tables;
}

QString TemplateBodyTable(const QString& name)
{
    // Returns the list's entry, not the argument: the result is pasted into SQL text, where a
    // table name cannot be a bound parameter. For example " sys_print_data_table " gives
    // "SYS_PRINT_DATA_TABLE".
    for (const QString& table : TemplateBodyTables())
        if (table.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return table;
    return {};
}

bool IsTemplateId(const QString& id)
{
    // "BX240131093005" and "240131093005" match; "bx240131093005" and an id of 11 digits do not.
    // The form has no place for a path separator or a dot, which matters because the id becomes a
    // file name.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{0,2}[0-9]{12}$"));
    return form.match(id).hasMatch();
}

TTemplatePlace ProgramTemplatePlace(const qz::Database& db)
{
    // Without a folder the bodies are rows too.
    return {db.isServer() ? QString() : gDatabaseFolder, QStringLiteral("SYS_PRINT_DATA_TABLE")};
}

TReportTemplateStore::TReportTemplateStore(qz::Database& db, TTemplatePlace place) : db_(db), place_(std::move(place))
{
    // The table name is checked only when it will be used; with a folder set, no method reads
    // BodyTable.
    if (place_.Folder.isEmpty()) {
        const QString table = TemplateBodyTable(place_.BodyTable);
        if (table.isEmpty())
            throw qz::Error(QStringLiteral("报表模板数据表名称不正确：") + place_.BodyTable);
        place_.BodyTable = table;
    }
}

std::vector<TPrintTemplateRow> TReportTemplateStore::Templates(const QString& printIndex) const
{
    QSqlQuery q = db_.select(QStringLiteral("SELECT PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE FROM "
                                            "SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = :PRINT_INDEX ORDER BY PRINT_TYPE"),
                             {{QStringLiteral("PRINT_INDEX"), printIndex}});
    std::vector<TPrintTemplateRow> rows;
    // The four values are taken by position, so the select list must keep the field order of
    // TPrintTemplateRow.
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

QString TReportTemplateStore::BodyFile(const QString& printId) const
{
    if (place_.Folder.isEmpty() || !IsTemplateId(printId))
        return {};
    return QDir(place_.Folder).filePath(printId);
}

// Raises an error where BodyFile would quietly answer with an empty path. Add and SaveBody call it
// before opening a file; a table place accepts an id of any form.
void TReportTemplateStore::checkFileId(const QString& printId) const
{
    if (!place_.Folder.isEmpty() && !IsTemplateId(printId))
        throw qz::Error(QStringLiteral("报表模板编号不正确：") + printId);
}

std::optional<QByteArray> TReportTemplateStore::LoadBody(const QString& printId) const
{
    // None means that the file cannot be opened or the row is missing. An empty file or a null
    // column still counts as a body, of zero bytes.
    if (!place_.Folder.isEmpty()) {
        const QString path = BodyFile(printId);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    QSqlQuery q = db_.select(QStringLiteral("SELECT PRINT_TABLE FROM %1 WHERE PRINT_ID = :PRINT_ID").arg(place_.BodyTable),
                             {{QStringLiteral("PRINT_ID"), printId}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toByteArray();
}

bool TReportTemplateStore::HasBody(const QString& printId) const
{
    if (!place_.Folder.isEmpty()) {
        const QString path = BodyFile(printId);
        return !path.isEmpty() && QFileInfo(path).isFile();
    }
    return !db_.scalar(QStringLiteral("SELECT PRINT_ID FROM %1 WHERE PRINT_ID = :PRINT_ID").arg(place_.BodyTable),
                       {{QStringLiteral("PRINT_ID"), printId}})
                .isNull();
}

bool TReportTemplateStore::HasRow(const QString& printId) const { return catalogueHas(db_, printId); }

void TReportTemplateStore::AddRow(const TPrintTemplateRow& row)
{
    qz::Transaction tx(db_);
    if (catalogueHas(db_, row.PrintId))
        throw qz::Error(QStringLiteral("报表模板记录编号重复"));
    insertRow(db_, row);
    tx.commit();
}

QString TReportTemplateStore::AddStamped(const QString& printIndex, const QString& title, const QString& printType,
                                         const QByteArray& body, const QDateTime& now)
{
    // The next free second keeps the form; a clash with a row another desk
    // adds in the same second is refused by the key and tried once more.
    for (int tries = 0; tries < 2; ++tries) {
        // Each try starts again from now; the second one finds the other desk's row in the
        // catalogue and steps past it.
        QDateTime at = now;
        QString id;
        // Steps through at most one day of seconds. If the id for 2024-01-31 23:59:59 is taken,
        // the next candidate is "BX240201000000".
        for (int step = 0; step < 86400; ++step, at = at.addSecs(1)) {
            id = QStringLiteral("BX") + at.toString(QStringLiteral("yyMMddhhmmss"));
            // A body without a row also blocks the id, so a file left behind by Remove is not
            // overwritten by a new template.
            if (!catalogueHas(db_, id) && !HasBody(id))
                break;
        }
        try {
            Add({printIndex, id, title, printType}, body);
            return id;
        } catch (const qz::Error&) {
            // Only a clash is worth another try, and it shows by the id now being in the
            // catalogue. Other failures, such as a file that cannot be written, go to the caller
            // at once.
            if (tries == 1 || !catalogueHas(db_, id))
                throw;
        }
    }
    // Not reached, since the second try either returns or rethrows; it only completes the
    // function.
    return {};
}

// Delete and insert together serve both a new body and a replacement. Callers must hold a
// transaction, as Add and SaveBody do, or a failed insert would lose the old body.
void TReportTemplateStore::putBodyRow(const QString& printId, const QByteArray& body)
{
    const qz::Params id{{QStringLiteral("PRINT_ID"), printId}};
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE PRINT_ID = :PRINT_ID").arg(place_.BodyTable), id);
    db_.exec(QStringLiteral("INSERT INTO %1 (PRINT_ID, PRINT_TABLE) VALUES (:PRINT_ID, :PRINT_TABLE)").arg(place_.BodyTable),
             {{QStringLiteral("PRINT_ID"), printId}, {QStringLiteral("PRINT_TABLE"), body}});
}

void TReportTemplateStore::Add(const TPrintTemplateRow& row, const QByteArray& body)
{
    checkFileId(row.PrintId);
    // The file is written aside first and renamed into place after the commit.
    std::shared_ptr<QSaveFile> file;
    if (!place_.Folder.isEmpty()) {
        // Writing before the transaction lets a full disk or missing folder fail before any row
        // exists. The file is shared because the callback given to afterRows must be copyable,
        // which QSaveFile is not; if the last owner lets go without a commit, the aside file is
        // discarded.
        file = std::make_shared<QSaveFile>(BodyFile(row.PrintId));
        if (!file->open(QIODevice::WriteOnly) || file->write(body) != body.size())
            throw qz::Error(saveFailed());
    }
    {
        // This block ends before afterRows is called, so that the depth tested there counts only a
        // caller's transactions.
        qz::Transaction tx(db_);
        if (catalogueHas(db_, row.PrintId))
            throw qz::Error(QStringLiteral("报表模板记录编号重复"));
        insertRow(db_, row);
        if (!file)
            putBodyRow(row.PrintId, body);
        tx.commit();
    }
    if (!file)
        return;
    // The callback may run after this store and the row argument are gone, so it captures the
    // database and a copy of the row, not this.
    qz::Database& db = db_;
    const TPrintTemplateRow added = row;
    afterRows(db_, row.PrintId, [&db, file, added](bool present) {
        if (!present)
            return; // rolled back with the caller's transaction: the aside file goes
        if (file->commit())
            return;
        // No body, no row: the catalogue lists only templates that can load.
        qz::Transaction undo(db);
        db.exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = :PRINT_INDEX AND PRINT_ID = :PRINT_ID"),
                {{QStringLiteral("PRINT_INDEX"), added.PrintIndex}, {QStringLiteral("PRINT_ID"), added.PrintId}});
        undo.commit();
        // Without an outer transaction this reaches the caller of Add; otherwise afterRows reports
        // it, as Add has long returned.
        throw qz::Error(saveFailed());
    });
}

void TReportTemplateStore::SaveBody(const QString& printId, const QByteArray& body)
{
    checkFileId(printId);
    if (place_.Folder.isEmpty()) {
        qz::Transaction tx(db_);
        putBodyRow(printId, body);
        tx.commit();
        return;
    }
    QSaveFile file(BodyFile(printId)); // the old body stays until the new one is whole
    // The order matters: commit, which replaces the old file, is reached only after every byte was
    // written.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw qz::Error(saveFailed());
}

bool TReportTemplateStore::Rename(const QString& printIndex, const QString& printId, const QString& title)
{
    return db_.exec(QStringLiteral("UPDATE SYS_PRINT_NAME_TABLE SET PRINT_NAME = :PRINT_NAME "
                                   "WHERE PRINT_INDEX = :PRINT_INDEX AND PRINT_ID = :PRINT_ID"),
                    {{QStringLiteral("PRINT_NAME"), title},
                     {QStringLiteral("PRINT_INDEX"), printIndex},
                     {QStringLiteral("PRINT_ID"), printId}}) > 0;
}

bool TReportTemplateStore::Remove(const QString& printIndex, const QString& printId)
{
    {
        qz::Transaction tx(db_);
        const int rows = db_.exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE "
                                                 "WHERE PRINT_INDEX = :PRINT_INDEX AND PRINT_ID = :PRINT_ID"),
                                  {{QStringLiteral("PRINT_INDEX"), printIndex}, {QStringLiteral("PRINT_ID"), printId}});
        // No row under this print index means the body is not touched either; it may belong to a
        // row under another index.
        if (rows == 0)
            return false;
        if (place_.Folder.isEmpty())
            db_.exec(QStringLiteral("DELETE FROM %1 WHERE PRINT_ID = :PRINT_ID").arg(place_.BodyTable),
                     {{QStringLiteral("PRINT_ID"), printId}});
        tx.commit();
    }
    const QString path = BodyFile(printId);
    // If the caller rolls back, the row is present again and the file stays with it.
    if (!path.isEmpty())
        afterRows(db_, printId, [path](bool present) {
            if (!present)
                QFile::remove(path); // a file that cannot go is left: nothing lists it
        });
    return true;
}
