#pragma once
// The two per-client record modules, contact persons ("TRUCK") and related
// affairs ("DEMAND"): one description of every name they use (the affair
// module is the contact one under its own prefix, with the few differences
// set apart), their tables, default definitions, rules and columns, and the
// writes around a record (its attachments, the layout markers).
#include "QZAttachments.h"
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <map>

class QWidget;
class TQZQuery;
class TQZSetFieldForm;

// Captions of the number, name, text and note columns of each module, set by
// its list from the definition rows; read by the find pickers, the duplicate
// number message and the editor.
extern QHash<QString, QString> gContactCaptions, gAffairCaptions;

namespace qz {

class Database;
class SchemaRegistry;

namespace clients {

using TextPicker = void (*)(QString& value, QString& id, const QString& caption);

struct SubRecordModule {
    QString prefix;      // "TRUCK": column and class names
    QString word;        // "Truck": window and layout keys
    QString titleKey;    // the named parameter of the title, and its default
    QString* title = nullptr;
    QHash<QString, QString>* captions = nullptr;
    fielddefs::FieldDefinitions defaults; // written into an empty definition table
    std::array<TextPicker, 12> pickers{}; // the find pickers of text columns 1-12
    // The module's field designer, captioned with the title now and renaming it.
    TQZSetFieldForm* (*designer)() = nullptr;

    // The Part's differences between the two modules.
    int editorPanelHeight = 160;
    bool keepSetupPlace = false;       // the second button row keeps the place of "设置"
    bool documentsNameOwner = true;    // the document list is told the record's name
    bool documentsNumberFirst = false; // document headings begin with the record's number
    QString documentLayoutForm;
    QString pictureListCaption;        // after the title
    QString printId, printName;        // the list's default template

    QString column(const QString& suffix) const { return prefix + QLatin1Char('_') + suffix; }
    QString keyColumn() const { return column(QStringLiteral("RECORD_ID")); }
    QString numberColumn() const { return column(QStringLiteral("ID")); }
    QString nameColumn() const { return column(QStringLiteral("NAME")); }
    QString noteColumn() const { return column(QStringLiteral("TEXT_NOTE")); }
    QString dateColumn(int n) const { return column(QStringLiteral("DATE_FIELD%1").arg(n)); }
    QString textColumn(int n) const { return column(QStringLiteral("TEXT_FIELD%1").arg(n)); }
    QString numberFieldColumn(int n) const { return column(QStringLiteral("NUMBER_FIELD%1").arg(n)); }
    QString recordTable() const { return QStringLiteral("QZ_CLIENT_") + prefix + QStringLiteral("_TABLE"); }
    QString definitionTable() const { return QStringLiteral("SYS_CLIENT_") + prefix + QStringLiteral("_FIELD_TABLE"); }
    QString pickListTable(int n) const { return QStringLiteral("QZ_C%1_TEXT_FIELD%2_TABLE").arg(prefix).arg(n); }
    QString documentTable() const { return QStringLiteral("QZ_C") + prefix + QStringLiteral("_MASTER_FILE_TABLE"); }
    QString pictureTable() const { return QStringLiteral("QZ_C") + prefix + QStringLiteral("_MASTER_PICTURE_TABLE"); }
    QString listForm() const { return QStringLiteral("SelectClient") + word + QStringLiteral("Form"); }
    QString editForm() const { return QStringLiteral("EditClient") + word + QStringLiteral("Form"); }
    QString layoutTable() const { return QStringLiteral("SYS_SELECT_CLIENT_") + prefix + QStringLiteral("_TABLE"); }
    QString markerName() const { return QLatin1Char('G') + prefix + QStringLiteral("_SHOW_NAME"); }
    QString defaultSort() const { return QStringLiteral(" ORDER BY ") + numberColumn(); }
    // Every column of the record table, in table order.
    QStringList recordColumns() const;
    // The columns whose captions the module keeps (number, name, texts, note).
    QStringList captionColumns() const;
    QString currentTitle() const { return *title; }

    // The attachment kinds of a record, captioned with the current title.
    AttachmentKind attachmentKind(bool pictures) const;
    AttachmentKind documentKind() const { return attachmentKind(false); }
    AttachmentKind pictureKind() const { return attachmentKind(true); }
};

const SubRecordModule& ContactModule();
const SubRecordModule& AffairModule();

inline const QString kUnverified = QStringLiteral("未审核");
inline const QString kVerified = QStringLiteral("已审核");

// The record tables of both modules, their attachment tables and the layout markers.
void declareSubRecordSchema(SchemaRegistry& registry);

// Writes the module's default rows into its empty definition table (one
// transaction); a table with rows is left alone. True when written.
bool SeedSubRecordDefinitions(Database& db, const SubRecordModule& m);

// What the list builds from the definition rows.
struct SubRecordColumns {
    TFieldsDataArray columns;       // STATUS, the defined columns, the six audit columns
    TPrintFieldsArray prints;       // the same as detail print fields
    TPrintFieldsArray exports;      // the same for the Excel export
    QStringList order;              // STATUS and the defined columns: the field order
    QStringList sortCaptions, sortFields;
    std::map<QString, QString> captions; // of the caption columns defined
};
// Rows naming no column of the record table are left out everywhere.
SubRecordColumns buildSubRecordColumns(const SubRecordModule& m, const fielddefs::FieldDefinitions& rows);

// Save checks: the number unique over the whole table when not empty (its
// caption + "重复"), then the key ("纪录编号重复", renewed by its insert rule).
TCheckDataArray subRecordChecks(const SubRecordModule& m, const QString& numberCaption);
// Insert rules of a new record, with the user and work date of now.
TInsertDataArray subRecordInsertRules(const SubRecordModule& m);

// The heading that names the client: "客户编号:C001  客户名称:..." in the
// captions of the client columns.
QString clientHeading(const QString& clientId, const QString& clientName);

// The list's statement: the client's records (bound as :CLIENT) under the
// find condition, without the order.
QString subRecordSelect(const SubRecordModule& m, const QString& findCondition);

// Inside a record's delete: removes its document and picture rows (refusing
// the delete with the module's message when a statement fails, the message
// shown after the rollback); their files go once the record's row is gone
// for good.
void DeleteSubRecordAttachments(QWidget* owner, Database& db, const SubRecordModule& m, const QString& key);

// The status dialog over the current record ("未审核", "已审核"): a changed
// choice writes STATUS, VERIFY_NAME and VERIFY_DATE (the user and work date
// of now) either way; the same choice writes nothing. True when written.
bool ChangeSubRecordStatus(TQZQuery& records, QWidget* parent);

// After a change of the module's definitions: one marker row per valid user
// in SYS_DBGRID_UPDATE_TABLE, in one transaction; a user marked already keeps
// the one row. Throws when it cannot be written (nothing is then written).
void MarkLayoutsChanged(Database& db, const SubRecordModule& m);

} // namespace clients
} // namespace qz
