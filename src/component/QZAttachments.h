#pragma once
// Documents and pictures of records: one row per attachment in the record
// kind's table and one byte-for-byte copy in DataFile named by the row's id.
// The kind (table, owner column, id prefix, captions, layout key) is data;
// every record kind's list and editor windows are these, configured.
#include "QZSchema.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace qz {

class Database;

// What the title's button of an attachment editor does while the row is only
// shown: nothing (`Inert`); nothing from the mouse, which finds it off, while
// the edit's click key (Alt+Down) browses or exports (`ClickKey`); or it stays
// on and browses or exports (`Opens`).
enum class BrowseTitleButton { Inert, ClickKey, Opens };

// The list and editor windows of a kind where record kinds differ. The
// defaults are those of the design's own members, the employees'.
struct AttachmentWindows {
    QSize list{640, 420};
    bool fixedList = false;       // a zero height is the opener's to fix
    bool doubleClickOpens = true; // a double click on the list browses or exports
    QSize editor;                 // the editor's client area; a zero side is its layout's
    int titleWidth = 0;           // the title and note editors; 0: the layout's
    int orderWidth = 0;           // the order editor; 0: the layout's
    int orderLength = 4;          // characters of the order
    BrowseTitleButton browseTitle = BrowseTitleButton::ClickKey;
};

struct AttachmentKind {
    QString table;        // QZ_..._MASTER_FILE_TABLE / _PICTURE_TABLE
    QString ownerColumn;  // the owning record's internal id
    QString prefix;       // of the record ids
    bool pictures = false;
    QString listCaption;  // "员工电子文档保存浏览窗口"
    QString editCaption;  // "员工电子文档保存窗口"
    QString emptyListMessage; // "没有员工电子文档资料"
    QString layoutTable;  // per-user grid layouts
    QString layoutForm;   // their form key
    QString ownerDeleteError; // the owner window's message when the cascade fails
    AttachmentWindows windows;

    QString idColumn() const { return pictures ? QStringLiteral("PICTURE_RECORD_ID") : QStringLiteral("FILE_RECORD_ID"); }
    QString titleColumn() const { return pictures ? QStringLiteral("PICTURE_TITLE_NAME") : QStringLiteral("FILE_TITLE_NAME"); }
    QString orderColumn() const { return pictures ? QStringLiteral("PICTURE_ORDER") : QStringLiteral("FILE_ORDER"); }
    // "电子文档" / "图片文件", the noun of the messages.
    QString noun() const;
};

// The record kinds that carry attachments: table, owner column, prefix and
// whether pictures, by table name; captions and layouts are the kind's own.
const std::vector<AttachmentKind>& attachmentMembers();
AttachmentKind attachmentMember(const QString& table); // throws for a table not listed
// A listed kind with a record kind's own captions, layout key and windows.
AttachmentKind attachmentKind(const char* table, const char* listCaption, const char* editCaption, const char* emptyListMessage,
                              const char* layoutTable, const char* layoutForm, const char* ownerDeleteError,
                              const AttachmentWindows& windows = {});

// The table of one attachment kind.
TableDef attachmentTable(const AttachmentKind& kind);

// The stored file of a row: DataFile/<id>; empty when the id is not of the
// kind's generated form (then no file operation may use it).
QString attachmentPath(const AttachmentKind& kind, const QString& recordId);

// The stored files themselves. Beside an SQLite file they are DataFile/<id>;
// on a server, whose books every desk shares, they are rows of
// QZ_DATA_FILE_TABLE and DataFile/<id> is only this desk's copy to read.
// Puts `source` in place as the stored file `path`; a failed copy leaves
// what was stored.
bool putAttachmentFile(const QString& source, const QString& path);
// The same inside the transaction open on `db`: the file that was stored
// stays until that transaction commits, and stays for good when it rolls
// back. Beside an SQLite file the new bytes wait in DataFile under a
// temporary name, renamed over `path` at the commit (`failed` is told if
// that rename fails) and removed at a rollback; on a server they are written
// into the book with the transaction. False, and nothing changes, when the
// bytes could not be staged (an unreadable source, a full disk).
bool putAttachmentFileAtCommit(Database& db, const QString& source, const QString& path, const QString& failed);
// The stored file `path` as a local file to read (on a server fetched
// afresh); empty when none is stored.
QString attachmentFileToRead(const QString& path);
// Removes a stored file; a missing one is no error.
void removeAttachmentFile(const QString& path);

// Deleting an owner: read its rows, delete them (inside the caller's
// transaction, with the owner row), and delete the files once committed.
class AttachmentCascade {
public:
    AttachmentCascade() = default;
    explicit AttachmentCascade(std::vector<AttachmentKind> kinds) : kinds_(std::move(kinds)) {}
    // Deletes the owner's rows of every kind; throws on a database error.
    void deleteRows(Database& db, const QString& ownerId);
    // Deletes the rows of `kinds` whose owner column meets `ownerCondition`
    // ("IN (SELECT …)", its values bound in `params`): many owners at once.
    void deleteRowsOwnedBy(Database& db, const std::vector<AttachmentKind>& kinds, const QString& ownerCondition,
                           const QVariantMap& params);
    // After the commit: the files of exactly the rows deleted.
    void removeFiles();

private:
    std::vector<AttachmentKind> kinds_;
    QStringList files_;
};

// Deletes the owner's attachment rows in one transaction, then their files.
// False (with the kind's message shown) when a statement failed; nothing is
// deleted then. Inside a caller's transaction use AttachmentCascade, and
// remove the files once the caller has committed.
bool DeleteOwnerAttachments(const std::vector<AttachmentKind>& kinds, const QString& ownerId);

// Opens a file with the desktop's program for it (tests replace it).
extern std::function<bool(const QString& path)> OpenWithAssociatedProgram;

} // namespace qz
