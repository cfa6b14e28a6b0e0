#pragma once
// Template storage: the catalogue SYS_PRINT_NAME_TABLE and the bodies of its
// templates, as files named by PRINT_ID in a folder or as rows of a body table.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qz {
class Database;
}

// One catalogue row.
struct TPrintTemplateRow {
    QString PrintIndex; // the printing window's key
    QString PrintId;    // identity of the body
    QString PrintName;  // title shown in the chooser
    QString PrintType;  // "M" single values, "MD" a header and its lines
    bool operator==(const TPrintTemplateRow&) const = default;
};

// The tables that may hold bodies; a window's table name is taken only from here.
const QStringList& TemplateBodyTables();
// The list's spelling of a body table name (compared case-insensitively), or
// empty when the name is none of them.
QString TemplateBodyTable(const QString& name);
// Whether a PRINT_ID has a generated form, which alone may name a file: up to
// two capital letters ("BX", "A") and the 12 digits of a stamp or fixed id.
bool IsTemplateId(const QString& id);

// Where a window keeps the bodies of its templates.
struct TTemplatePlace {
    QString Folder;    // not empty: files named by PRINT_ID in this folder
    QString BodyTable; // otherwise: rows of this body table
};

// Where the program's windows keep their template bodies: files in the
// database folder beside an SQLite file; on a server, whose books every desk
// shares, rows of SYS_PRINT_DATA_TABLE (a desk's own folder is no one else's).
// A folder, when there is one, comes before the table.
TTemplatePlace ProgramTemplatePlace(const qz::Database& db);

// The catalogue and the bodies of one place. Every write of rows runs in one
// transaction (a savepoint inside a caller's); a body file is put in place or
// removed only once the rows are committed. Failures raise qz::Error.
class TReportTemplateStore {
public:
    // A body table outside the program's list raises qz::Error.
    TReportTemplateStore(qz::Database& db, TTemplatePlace place);

    // The templates of a print index, "M" rows before "MD" rows.
    std::vector<TPrintTemplateRow> Templates(const QString& printIndex) const;
    // The body of a template; none when its file or row is missing.
    std::optional<QByteArray> LoadBody(const QString& printId) const;
    bool HasBody(const QString& printId) const;
    // Whether the catalogue has a row of this id (under any print index).
    bool HasRow(const QString& printId) const;
    // The file of a body (empty for a table place or an id of no generated form).
    QString BodyFile(const QString& printId) const;

    // A new catalogue row with its body. An id that exists already is refused
    // with "报表模板记录编号重复".
    void Add(const TPrintTemplateRow& row, const QByteArray& body);
    // A catalogue row alone: its body comes later (SaveBody).
    void AddRow(const TPrintTemplateRow& row);
    // A new row of the designer's "BX" + "yymmddhhnnss" form, stamped with
    // `now` or, when that id is taken, the next free second; gives the id.
    QString AddStamped(const QString& printIndex, const QString& title, const QString& printType,
                       const QByteArray& body, const QDateTime& now);
    // Replaces the body of a template.
    void SaveBody(const QString& printId, const QByteArray& body);
    // A new title for one row; false when there is no such row.
    bool Rename(const QString& printIndex, const QString& printId, const QString& title);
    // The row and its body; false when there is no such row.
    bool Remove(const QString& printIndex, const QString& printId);

private:
    void checkFileId(const QString& printId) const;
    void putBodyRow(const QString& printId, const QByteArray& body);

    qz::Database& db_;
    TTemplatePlace place_;
};
