// Attachment tables, stored files and the owner cascade.
#include "QZAttachments.h"

#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace qz {

namespace {

// Keeps attachment contents in one of two places: rows of a table when the books are on a server,
// otherwise files in a local folder. In both, the last part of the path identifies the file. The
// put, read and remove functions choose the place themselves, so callers deal only in paths from
// attachmentPath. When an owner is deleted, AttachmentCascade deletes the rows inside the
// transaction and gathers the paths, and removeFiles deletes the files after the commit, since a
// rollback cannot bring files back.
const QString kFileTable = QStringLiteral("QZ_DATA_FILE_TABLE");

// The program's books when they are on a server, else null.
Database* serverBooks()
{
    // Null both when the database is not found and when it is local; callers then use the folder.
    Database* db = Database::find(QString::fromLatin1(kDatabaseName));
    return db && db->isServer() ? db : nullptr;
}

// Only the file name is the key: folder/F1 gives F1. Desks with different folders thus reach the
// same row.
Params fileKey(const QString& path) { return {{QStringLiteral("ID"), QFileInfo(path).fileName()}}; }

// Stored files live in DataFile itself: a DataFile that is a link would send
// them wherever it points. A missing folder is no refusal (nothing is there).
bool folderSound(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // exists() is also false for a link whose target is gone, so isSymLink is asked too before the
    // folder counts as missing.
    return (!folder.exists() && !folder.isSymLink()) || files::isRealFolder(folder.filePath());
}

// The same, telling the user when it is not.
bool inRealFolder(const QString& path)
{
    if (folderSound(path))
        return true;
    ShowPrompt(QStringLiteral("附件文件夹 %1 不是一个真正的文件夹（可能是一个链接），不能在其中保存、打开或删除附件")
                   .arg(QFileInfo(path).absolutePath()));
    return false;
}

} // namespace

namespace {

// The bytes of `source` as the book's stored file `path` (a server's).
bool storeInBook(Database& db, const QString& source, const QString& path)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll returns what it got before a failure, so without this test a cut-off file would be
    // stored as if whole.
    if (in.error() != QFileDevice::NoError)
        return false;
    try {
        Params p = fileKey(path);
        p.insert(QStringLiteral("DATA"), bytes);
        // An upsert on FILE_ID: storing under the same name again replaces the bytes instead of
        // failing on the key.
        db.exec(Dialect::upsert(kFileTable, {QStringLiteral("FILE_ID"), QStringLiteral("FILE_DATA")},
                                 {QStringLiteral(":ID"), QStringLiteral(":DATA")}, {QStringLiteral("FILE_ID")}),
                 p);
    } catch (const Error&) {
        return false;
    }
    return true;
}

// A new file staged beside its place: renamed over it when the transaction
// it was staged in commits, removed when that rolls back.
class StagedFile : public QObject, public TransactionObserver {
public:
    // The level is the transaction depth at staging, and the failed text is what the user sees if
    // the rename does not succeed after the commit.
    StagedFile(QString staged, QString target, QString failed, int level)
        : staged_(std::move(staged)), target_(std::move(target)), failed_(std::move(failed)), level_(level)
    {
    }
    void transactionEnded(int depth, TxEnd how) override
    {
        // Levels inside the staging one, and its merge into a caller's, decide nothing.
        if (depth > level_ || how == TxEnd::Released)
            return;
        if (how == TxEnd::Committed) {
            if (!files::placeStaged(staged_, target_))
                ShowError(failed_); // the transaction has ended: told at once
        } else {
            QFile::remove(staged_);
        }
        // Reached only once the outcome is settled. The object was made with new and has no
        // parent, so it frees itself, and no member may be touched after this.
        delete this;
    }

private:
    QString staged_, target_, failed_;
    int level_;
};

} // namespace

bool putAttachmentFile(const QString& source, const QString& path)
{
    if (Database* db = serverBooks())
        return storeInBook(*db, source, path);
    return inRealFolder(path) && files::copyReplacing(source, path); // a link there is replaced, not followed
}

// True means stored or staged, not always in place: inside a local transaction the file appears
// only at the commit, and a failure then is reported with the failed text. Unlike
// putAttachmentFile it goes by the database passed in, so that a server's bytes join the caller's
// own transaction.
bool putAttachmentFileAtCommit(Database& db, const QString& source, const QString& path, const QString& failed)
{
    if (db.isServer())
        return storeInBook(db, source, path); // a statement of the transaction itself
    if (!inRealFolder(path))
        return false;
    // The copy, the slower step and the likelier to fail, is done now, while the caller can still
    // roll back; only the placing is left for later.
    const QString staged = files::stageCopy(source, path);
    if (staged.isEmpty())
        return false;
    // With no transaction open there is no end to wait for, so the file is placed at once.
    if (db.transactionDepth() == 0)
        return files::placeStaged(staged, path);
    auto* waiting = new StagedFile(staged, path, failed, db.transactionDepth());
    db.enlist(waiting, waiting);
    return true;
}

// Returns a local path that can be opened, or an empty string when there is none. For a server's
// books the bytes are first written to that path.
QString attachmentFileToRead(const QString& path)
{
    Database* db = serverBooks();
    if (!db) {
        // A dead link does not exist for exists(), so isSymLink lets it through to the message
        // below instead of passing as a missing file.
        if (!inRealFolder(path) || (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()))
            return {};
        if (!files::isPlainFile(path)) {
            // A link would be read through to its target, a pipe never end.
            ShowPrompt(QStringLiteral("附件文件 %1 不是一个普通文件（可能是一个链接），不能打开").arg(path));
            return {};
        }
        return path;
    }
    QVariant data;
    try {
        data = db->scalar(QStringLiteral("SELECT FILE_DATA FROM ") + kFileTable + QStringLiteral(" WHERE FILE_ID = :ID"), fileKey(path));
    } catch (const Error&) {
        return {};
    }
    // A null value means there are no stored bytes to write. The folder is created before it is
    // checked, so the check sees the folder that the write will use.
    if (data.isNull() || !files::ensureFolder(QFileInfo(path).absolutePath()) || !inRealFolder(path))
        return {};
    // Overwrites a copy left from an earlier opening, so the path holds the bytes just read.
    if (!files::writeReplacing(data.toByteArray(), path))
        return {};
    return path;
}

void removeAttachmentFile(const QString& path)
{
    // Does not return after the delete: the local copy that attachmentFileToRead may have written
    // is removed below as well.
    if (Database* db = serverBooks()) {
        try {
            db->exec(QStringLiteral("DELETE FROM ") + kFileTable + QStringLiteral(" WHERE FILE_ID = :ID"), fileKey(path));
        } catch (const Error&) {
            // Left over it harms no one: no row names it any more.
        }
    }
    if (inRealFolder(path))
        QFile::remove(path); // a missing file is no error; a link goes itself, never its target
}

QString AttachmentKind::noun() const { return pictures ? QStringLiteral("图片文件") : QStringLiteral("电子文档"); }

const std::vector<AttachmentKind>& attachmentMembers()
{
    // Built on the first call and shared from then on, so references and pointers into it stay
    // valid.
    static const std::vector<AttachmentKind> members = [] {
        const struct {
            const char *table, *owner, *prefix;
            // No two rows share a prefix, which keeps the kinds apart in the one folder and the
            // one file table. C is also the start of CEF, CTP and CDP, so the first letters alone
            // do not tell a kind.
            bool pictures;
        } rows[] = {
            {"QZ_EMPLOYEE_MASTER_FILE_TABLE", "EMPLOYEE_RECORD_ID", "F", false},
            {"QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "EMPLOYEE_RECORD_ID", "G", true},
            {"QZ_ENDPRODUCT_MASTER_FILE_TABLE", "ENDPRODUCT_RECORD_ID", "I", false},
            {"QZ_ENDPRODUCT_MASTER_PICTURE_TABLE", "ENDPRODUCT_RECORD_ID", "H", true},
            {"QZ_CLIENT_MASTER_FILE_TABLE", "CLIENT_RECORD_ID", "A", false},
            {"QZ_CLIENT_MASTER_PICTURE_TABLE", "CLIENT_RECORD_ID", "B", true},
            {"QZ_ORDER_MASTER_FILE_TABLE", "ORDER_RECORD_ID", "ORD", false},
            {"QZ_SELL_MASTER_FILE_TABLE", "BILL_RECORD_ID", "SEF", false},
            {"QZ_SELL_MONEY_MASTER_FILE_TABLE", "SELL_PAY_RECORD_ID", "SMF", false},
            {"QZ_CPQUOTE_MASTER_FILE_TABLE", "CLIENT_QUOTE_ID", "CEF", false},
            {"QZ_CPQUOTE_MASTER_PICTURE_TABLE", "CLIENT_QUOTE_ID", "CEP", true},
            {"QZ_CTRUCK_MASTER_FILE_TABLE", "TRUCK_RECORD_ID", "CTF", false},
            {"QZ_CTRUCK_MASTER_PICTURE_TABLE", "TRUCK_RECORD_ID", "CTP", true},
            {"QZ_CDEMAND_MASTER_FILE_TABLE", "DEMAND_RECORD_ID", "C", false},
            {"QZ_CDEMAND_MASTER_PICTURE_TABLE", "DEMAND_RECORD_ID", "CDP", true},
        };
        std::vector<AttachmentKind> v;
        for (const auto& r : rows) {
            AttachmentKind k;
            k.table = QString::fromLatin1(r.table);
            k.ownerColumn = QString::fromLatin1(r.owner);
            k.prefix = QString::fromLatin1(r.prefix);
            k.pictures = r.pictures;
            v.push_back(k);
        }
        return v;
    }();
    return members;
}

AttachmentKind attachmentMember(const QString& table)
{
    // Table names are compared without regard to case. The result is a copy, so a caller may fill
    // it in without changing the shared list.
    for (const AttachmentKind& k : attachmentMembers())
        if (k.table.compare(table, Qt::CaseInsensitive) == 0)
            return k;
    throw Error(QStringLiteral("Not an attachment table: ") + table);
}

AttachmentKind attachmentKind(const char* table, const char* listCaption, const char* editCaption, const char* emptyListMessage,
                              const char* layoutTable, const char* layoutForm, const char* ownerDeleteError,
                              const AttachmentWindows& windows)
{
    // Table, owner column, prefix and picture flag come from the member list, and only the texts
    // and windows from the arguments. A table not in that list throws here.
    AttachmentKind k = attachmentMember(QString::fromLatin1(table));
    k.listCaption = QString::fromUtf8(listCaption);
    k.editCaption = QString::fromUtf8(editCaption);
    k.emptyListMessage = QString::fromUtf8(emptyListMessage);
    k.layoutTable = QString::fromLatin1(layoutTable);
    k.layoutForm = QString::fromLatin1(layoutForm);
    k.ownerDeleteError = QString::fromUtf8(ownerDeleteError);
    k.windows = windows;
    return k;
}

TableDef attachmentTable(const AttachmentKind& kind)
{
    TableDef t(kind.table);
    // The id is the key and must be present, while the owner may be null. The index on the owner
    // column serves the cascade, which finds rows by owner.
    t.col(kind.idColumn(), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(kind.ownerColumn, QStringLiteral("VARCHAR(16)"))
        .col(kind.titleColumn(), QStringLiteral("VARCHAR(255)"), QStringLiteral("COLLATE GB"))
        .col(kind.orderColumn(), QStringLiteral("INTEGER"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(255)"))
        .col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"))
        .key({kind.idColumn()})
        .index({kind.ownerColumn});
    return t;
}

QString attachmentPath(const AttachmentKind& kind, const QString& recordId)
{
    // An id that does not fit the kind gives an empty path, so callers test for that before they
    // touch a file.
    if (!files::isRecordId(recordId, kind.prefix))
        return {};
    return files::dataFileFolder() + QLatin1Char('/') + recordId;
}

void AttachmentCascade::deleteRows(Database& db, const QString& ownerId)
{
    deleteRowsOwnedBy(db, kinds_, QStringLiteral("= :OWNER"), {{QStringLiteral("OWNER"), ownerId}});
}

// The condition is joined to the SQL as it stands, after the owner column: "= :OWNER" gives WHERE
// CLIENT_RECORD_ID = :OWNER for a client table. Values therefore belong in params, which all the
// statements here share.
void AttachmentCascade::deleteRowsOwnedBy(Database& db, const std::vector<AttachmentKind>& kinds, const QString& ownerCondition,
                                          const QVariantMap& params)
{
    for (const AttachmentKind& kind : kinds) {
        const QString owned = QStringLiteral(" FROM ") + kind.table + QStringLiteral(" WHERE ") + kind.ownerColumn
                              + QLatin1Char(' ') + ownerCondition;
        // The ids have to be read before the delete below, as nothing else tells which files
        // belonged to the rows. A row with an empty title adds no path.
        QSqlQuery rows = db.select(QStringLiteral("SELECT ") + kind.idColumn() + QStringLiteral(", ") + kind.titleColumn() + owned,
                                   params);
        while (rows.next())
            if (!rows.value(1).toString().isEmpty())
                if (const QString path = attachmentPath(kind, rows.value(0).toString()); !path.isEmpty())
                    files_ << path;
        // On a server the stored files go with their rows.
        if (db.isServer())
            db.exec(QStringLiteral("DELETE FROM ") + kFileTable + QStringLiteral(" WHERE FILE_ID IN (SELECT ") + kind.idColumn()
                        + owned + QLatin1Char(')'),
                    params);
        // Last, because the server's file delete above finds its ids through these same rows.
        db.exec(QStringLiteral("DELETE") + owned, params);
    }
}

void AttachmentCascade::removeFiles()
{
    // Call this only after the commit. It tests the folder without a message, so a bad folder does
    // not prompt once for each file.
    for (const QString& path : std::as_const(files_))
        if (folderSound(path))
            QFile::remove(path); // a missing file is no error; a server's rows went with the owner's
    // Emptied so that a second call does not delete again.
    files_.clear();
}

bool DeleteOwnerAttachments(const std::vector<AttachmentKind>& kinds, const QString& ownerId)
{
    Database& db = Database::get(DbName());
    // One cascade for each kind, so that an error can be traced to the kind being deleted.
    std::vector<AttachmentCascade> cascades;
    const AttachmentKind* failing = nullptr;
    try {
        Transaction tx(db);
        for (const AttachmentKind& kind : kinds) {
            // Noted before the work starts, so the handler can show this kind's own message if
            // deleteRows throws.
            failing = &kind;
            cascades.emplace_back(std::vector<AttachmentKind>{kind});
            cascades.back().deleteRows(db, ownerId);
        }
        // From here on no single kind is to blame: a failing commit gets the general message.
        failing = nullptr;
        tx.commit();
    } catch (const std::exception&) {
        // Rolled back: every row and file stays.
        ShowPrompt(failing && !failing->ownerDeleteError.isEmpty() ? failing->ownerDeleteError
                                                                   : QStringLiteral("附件记录删除过程发生错误"));
        return false;
    }
    // Reached only after a successful commit, when the rows are gone for good.
    for (AttachmentCascade& c : cascades)
        c.removeFiles();
    return true;
}

// A variable rather than a function, so another opener can be assigned. The result tells whether
// the desktop accepted the request, not whether the program could show the file.
std::function<bool(const QString& path)> OpenWithAssociatedProgram = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

} // namespace qz
