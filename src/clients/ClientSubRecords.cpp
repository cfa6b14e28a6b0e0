// The contact and affair modules: their description, tables, default rows,
// rules, columns and the writes around a record.
#include "ClientSubRecords.h"

#include "ClientSettings.h"
#include "ClientSubRecordFieldForms.h"
#include "QZBasedataParts.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "QZSchema.h"
#include "QZTreeConditions.h"
#include "RecordStatus.h"
#include "TQZQuery.h"

#include <memory>
#include <vector>

// Holds what differs between contacts and affairs and builds the shared behaviour from it. Each
// module is one static description of names, default definitions, pickers and texts, and the
// functions below turn it into tables, list columns, save rules, SELECT text and attachment
// settings. The forms keep a reference to their module and call these functions when creating,
// opening and saving. Titles and these caption maps are reached through pointers, so a change made
// in one window is seen by the others. The last functions write to the database around a deletion,
// a status change and a set-up change.
QHash<QString, QString> gContactCaptions, gAffairCaptions;

namespace qz::clients {

namespace {

// The names every module derives from its prefix.
SubRecordModule describe(const QString& prefix, const QString& word, const QString& titleKey, QString* title,
                         QHash<QString, QString>* captions)
{
    SubRecordModule m;
    m.prefix = prefix;
    m.word = word;
    m.titleKey = titleKey;
    // The address is kept, not the text, so a later renaming shows without rebuilding the module.
    m.title = title;
    m.captions = captions;
    // Turns a name such as XForm into XFileForm; it works on the temporary string that listForm()
    // returns. AffairModule replaces the result with a shared name.
    m.documentLayoutForm = m.listForm().replace(QStringLiteral("Form"), QStringLiteral("FileForm"));
    m.pictureListCaption = QStringLiteral("图片浏览保存窗口");
    return m;
}

// Fills in just these four members; the others keep their defaults, and the status column sets
// more of them itself.
TFieldsData entry(const QString& column, const QString& caption, const char* letter, const char* findType)
{
    TFieldsData f;
    f.FieldName = column;
    f.Caption = caption;
    f.TypeLetter = QString::fromLatin1(letter);
    f.FindType = QString::fromLatin1(findType);
    return f;
}

} // namespace

// Gives 32 names: 4 leading ones, 4 dates, 12 texts, the note, 4 numbers and 7 status and stamp
// columns. buildSubRecordColumns drops definitions whose column is not here, so this list must
// stay in step with the table in declareSubRecordSchema.
QStringList SubRecordModule::recordColumns() const
{
    QStringList c{QStringLiteral("CLIENT_RECORD_ID"), keyColumn(), numberColumn(), nameColumn()};
    for (int n = 1; n <= 4; ++n)
        c << dateColumn(n);
    for (int n = 1; n <= 12; ++n)
        c << textColumn(n);
    c << noteColumn();
    for (int n = 1; n <= 4; ++n)
        c << numberFieldColumn(n);
    c << QStringLiteral("STATUS") << QStringLiteral("VERIFY_NAME") << QStringLiteral("VERIFY_DATE") << QStringLiteral("EDIT_NAME")
      << QStringLiteral("EDIT_DATE") << QStringLiteral("CREATE_NAME") << QStringLiteral("CREATE_DATE");
    return c;
}

// The 15 columns whose captions go into the module's map. Captions of date and number fields are
// not carried there.
QStringList SubRecordModule::captionColumns() const
{
    QStringList c{numberColumn(), nameColumn()};
    for (int n = 1; n <= 12; ++n)
        c << textColumn(n);
    c << noteColumn();
    return c;
}

AttachmentKind SubRecordModule::attachmentKind(bool pictures) const
{
    // Read at each call, so windows and messages built from the result use the title as it is now.
    const QString t = currentTitle();
    AttachmentKind k = attachmentMember(pictures ? pictureTable() : documentTable());
    k.listCaption = t + (pictures ? pictureListCaption : QStringLiteral("电子文档保存浏览窗口"));
    k.editCaption = t + (pictures ? QStringLiteral("图片保存窗口") : QStringLiteral("电子文档保存窗口"));
    k.emptyListMessage = pictures ? QStringLiteral("没有图片资料") : QStringLiteral("没有") + t + QStringLiteral("电子文档资料");
    k.layoutTable = pictures ? QStringLiteral("SYS_SELECT_CLIENT_PICTURE_TABLE") : QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE");
    k.layoutForm = pictures ? QStringLiteral("SelectClient") + word + QStringLiteral("PictureForm") : documentLayoutForm;
    // Used by DeleteSubRecordAttachments when this kind's rows cannot be deleted.
    k.ownerDeleteError = QStringLiteral("该") + t + (pictures ? QStringLiteral("的图片资料") : QStringLiteral("的电子文档"))
                         + QStringLiteral("记录删除过程发生错误");
    // The list is 790 wide, its height the opener's.
    k.windows = {.list = {790, 0}, .fixedList = true, .editor = {807, 0}, .titleWidth = 740, .orderLength = pictures ? 4 : 5,
                 .browseTitle = BrowseTitleButton::Opens};
    return k;
}

const SubRecordModule& ContactModule()
{
    // Built once at the first call; the forms and the layout rely on the returned reference
    // staying valid.
    static const SubRecordModule m = [] {
        SubRecordModule c = describe(QStringLiteral("TRUCK"), QStringLiteral("Truck"), kContactsKey, &gContactsTitle,
                                     &gContactCaptions);
        // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
        c.defaults = {
            {"TRUCK_NAME", "姓名", "String", "T", "160", "15", "1", ""},
            {"TRUCK_TEXT_FIELD1", "性别", "String", "DT", "50", "4", "2", ""},
            {"TRUCK_DATE_FIELD1", "出生日期", "Date", "D", "0", "10", "3", ""},
            {"TRUCK_TEXT_FIELD2", "职务", "String", "DT", "50", "20", "4", ""},
            {"TRUCK_TEXT_FIELD3", "任职部门", "String", "DT", "50", "20", "5", ""},
            {"TRUCK_TEXT_FIELD4", "联系电话", "String", "T", "50", "20", "6", ""},
            {"TRUCK_TEXT_FIELD11", "办公地址", "String", "T", "160", "50", "7", ""},
            {"TRUCK_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
        };
        // Position matters: entry n-1 serves text column n, which is how the list's find dialog
        // picks one.
        c.pickers = {PickTruckText1, PickTruckText2, PickTruckText3, PickTruckText4,  PickTruckText5,  PickTruckText6,
                     PickTruckText7, PickTruckText8, PickTruckText9, PickTruckText10, PickTruckText11, PickTruckText12};
        // A function, so each set-up makes a new window with the title of that moment, and the
        // callback stores a new title under the contacts' key.
        c.designer = []() -> TQZSetFieldForm* {
            return new TSetClientTruckFieldForm({gContactsTitle, [](const QString& t) { RenameModuleTitle(kContactsKey, t); }});
        };
        c.printId = QStringLiteral("201400000001");
        c.printName = QStringLiteral("客户联系人员资料");
        return c;
    }();
    return m;
}

const SubRecordModule& AffairModule()
{
    static const SubRecordModule m = [] {
        SubRecordModule a = describe(QStringLiteral("DEMAND"), QStringLiteral("Demand"), kAffairsKey, &gAffairsTitle,
                                     &gAffairCaptions);
        a.defaults = {
            {"DEMAND_DATE_FIELD1", "事务日期", "Date", "D", "0", "10", "1", ""},
            {"DEMAND_NAME", "事务名称", "String", "T", "160", "80", "2", ""},
            {"DEMAND_TEXT_FIELD11", "处理结果", "String", "T", "160", "120", "5", ""},
            {"DEMAND_TEXT_NOTE", "备注", "String", "T", "160", "120", "21", ""},
        };
        a.pickers = {PickDemandText1, PickDemandText2, PickDemandText3, PickDemandText4,  PickDemandText5,  PickDemandText6,
                     PickDemandText7, PickDemandText8, PickDemandText9, PickDemandText10, PickDemandText11, PickDemandText12};
        a.designer = []() -> TQZSetFieldForm* {
            return new TSetClientDemandFieldForm({gAffairsTitle, [](const QString& t) { RenameModuleTitle(kAffairsKey, t); }});
        };
        // The editor uses this for the slot panel and measures its status strip from it.
        a.editorPanelHeight = 156;
        a.keepSetupPlace = true;
        // Makes openAttachments leave out the record's name for documents; pictures still receive
        // it.
        a.documentsNameOwner = false;
        a.documentsNumberFirst = true;
        // Shared on purpose with the client documents' window.
        a.documentLayoutForm = QStringLiteral("SelectClientFileForm");
        a.pictureListCaption = QStringLiteral("图片保存浏览窗口");
        a.printId = QStringLiteral("201400000002");
        a.printName = QStringLiteral("客户相关事物资料");
        return a;
    }();
    return m;
}

void declareSubRecordSchema(SchemaRegistry& registry)
{
    // Three tables come from each module, the records, the documents and the pictures; with the
    // marker table after the loop that makes seven.
    for (const SubRecordModule* m : {&ContactModule(), &AffairModule()}) {
        TableDef t(m->recordTable());
        auto text = [&](const QString& name, int width, const QString& extra = {}) {
            t.col(name, QStringLiteral("VARCHAR(%1)").arg(width), extra);
        };
        text(QStringLiteral("CLIENT_RECORD_ID"), 16, QStringLiteral("NOT NULL"));
        text(m->keyColumn(), 16, QStringLiteral("NOT NULL"));
        text(m->numberColumn(), 60);
        text(m->nameColumn(), 160, QStringLiteral("COLLATE GB"));
        for (int n = 1; n <= 4; ++n)
            t.col(m->dateColumn(n), QStringLiteral("DATE"));
        // Text columns 11 and 12 hold 160 characters and the first ten 50, which agrees with the
        // widths in the default definitions, such as 160 for TRUCK_TEXT_FIELD11.
        for (int n = 1; n <= 12; ++n)
            text(m->textColumn(n), n <= 10 ? 50 : 160);
        text(m->noteColumn(), 160);
        for (int n = 1; n <= 4; ++n)
            t.col(m->numberFieldColumn(n), QStringLiteral("NUMERIC"));
        text(QStringLiteral("STATUS"), 10);
        text(QStringLiteral("VERIFY_NAME"), 20);
        t.col(QStringLiteral("VERIFY_DATE"), QStringLiteral("DATE"));
        text(QStringLiteral("EDIT_NAME"), 20);
        t.col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"));
        text(QStringLiteral("CREATE_NAME"), 20);
        t.col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"));
        // The number check reads before the save writes: the index keeps two desks from one number.
        t.key({m->keyColumn()})
            .index({QStringLiteral("CLIENT_RECORD_ID")})
            .index({m->numberColumn()})
            .uniqueWhere({m->numberColumn()}, QStringLiteral("TRIM(%1) <> ''").arg(m->numberColumn()));
        registry.addTable(t);
        registry.addTable(attachmentTable(attachmentMember(m->documentTable())));
        registry.addTable(attachmentTable(attachmentMember(m->pictureTable())));
    }
    // Written after a definition change, one row per valid user; nothing reads it yet.
    TableDef markers(QStringLiteral("SYS_DBGRID_UPDATE_TABLE"));
    // User and grid name together form the key, so a user can have one marker per grid;
    // MarkLayoutsChanged skips the pairs already there.
    markers.col(QStringLiteral("USE_ID"), QStringLiteral("VARCHAR(6)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("DBGRID_NAME"), QStringLiteral("VARCHAR(30)"), QStringLiteral("NOT NULL"))
        .key({QStringLiteral("USE_ID"), QStringLiteral("DBGRID_NAME")});
    registry.addTable(markers);
}

bool SeedSubRecordDefinitions(Database& db, const SubRecordModule& m)
{
    return fielddefs::seedDefinitions(db, m.definitionTable(), m.defaults);
}

SubRecordColumns buildSubRecordColumns(const SubRecordModule& m, const fielddefs::FieldDefinitions& rows)
{
    const QStringList real = m.recordColumns();
    fielddefs::FieldDefinitions known;
    // Definitions naming no column of the record table are left out here, before they can become
    // grid fields, sort choices or query columns.
    for (const fielddefs::FieldDefinition& row : rows)
        if (real.contains(row.fieldName))
            known.push_back(row);
    const fielddefs::FieldDescriptors read =
        fielddefs::readFieldDefinitions(known, {.printAlias = QStringLiteral("D"), .printMaster = true, .printDetail = true});

    SubRecordColumns out;
    // Added by hand and put first, so the list has a column even when no definition could be read.
    TFieldsData status = entry(QStringLiteral("STATUS"), QStringLiteral("状态"), "C", "B");
    status.DisplayWidth = 8;
    status.Required = true;
    // The choices offered by the search, joined by a semicolon from the same constants the status
    // change uses, so the texts cannot drift apart.
    status.FindValues = kUnverified + QLatin1Char(';') + kVerified;
    status.Footer = QStringLiteral("合计");
    out.columns.push_back(status);
    out.prints.push_back({status.FieldName, status.Caption, QStringLiteral("D"), true, true});
    out.exports.push_back(out.prints.back());
    out.order << status.FieldName;
    // Leaves before the stamp columns too, so without definitions there are no sort choices and no
    // captions either.
    if (read.fields.empty())
        return out; // the status column alone

    // The export list is put together here field by field, while the print columns come ready from
    // readFieldDefinitions and are appended after the status.
    for (const TFieldsData& f : read.fields) {
        out.columns.push_back(f);
        out.order << f.FieldName;
        out.exports.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
    }
    out.prints.insert(out.prints.end(), read.prints.begin(), read.prints.end());
    out.sortCaptions = read.sortCaptions;
    out.sortFields = read.sortFields;
    // Only columns with a definition row are entered; the list merges this map, so the others keep
    // their earlier captions.
    for (const QString& c : m.captionColumns())
        if (read.defines(c))
            out.captions[c] = read.captionOf(c);

    const struct {
        const char *name, *caption, *letter, *find;
    } audit[] = {{"VERIFY_NAME", "审核人员", "C", "T"}, {"VERIFY_DATE", "审核日期", "D", "D"},
                 {"CREATE_NAME", "建档人员", "C", "T"}, {"CREATE_DATE", "建档日期", "D", "D"},
                 {"EDIT_NAME", "修改人员", "C", "T"},   {"EDIT_DATE", "修改日期", "D", "D"}};
    for (const auto& a : audit) {
        // The captions are not ASCII and need fromUtf8; the column names are, so fromLatin1 is
        // enough for them.
        const TFieldsData f = entry(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), a.letter, a.find);
        // Goes to the grid, print and export lists but not to order, which holds the status and
        // the defined fields.
        out.columns.push_back(f);
        out.prints.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
        out.exports.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
    }
    return out;
}

TCheckDataArray subRecordChecks(const SubRecordModule& m, const QString& numberCaption)
{
    TCheckData number = uniqueCheck({m.numberColumn()}, m.numberColumn(), m.recordTable(), numberCaption + QStringLiteral("重复"),
                                    nullptr);
    // Several records may go without a number. This matches the table's unique index, which leaves
    // out numbers that are blank after trimming.
    number.SkipWhenEmpty = true;
    TCheckData key = uniqueCheck({m.keyColumn()}, m.keyColumn(), m.recordTable(), QStringLiteral("纪录编号重复"), nullptr);
    // The key is checked at each save, without depending on the conditions that can skip the
    // number's check.
    key.CheckAlways = true;
    return {number, key};
}

TInsertDataArray subRecordInsertRules(const SubRecordModule& m)
{
    TInsertDataArray rules{{m.keyColumn(), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), QStringLiteral("A")}};
    // The stamps are taken as they are when this runs, which is why the list refreshes the work
    // date and rebuilds the rules before each insert.
    for (const TInsertData& stamp : CreateStamps())
        rules.push_back(stamp);
    // A new record starts unverified, so the list colours it until its status is changed.
    rules.push_back({QStringLiteral("STATUS"), QStringLiteral("状态"), {}, 0, kUnverified, {}, QStringLiteral("A"), {}});
    return rules;
}

QString clientHeading(const QString& clientId, const QString& clientName)
{
    // With the captions No and Name, id 17 and name Delta this gives "No:17  Name:Delta". A
    // caption not yet loaded comes out empty and leaves the colon.
    return gClientCaptions.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + clientId + QStringLiteral("  ")
           + gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') + clientName;
}

QString subRecordSelect(const SubRecordModule& m, const QString& findCondition)
{
    QString sql = QStringLiteral("SELECT * FROM ") + m.recordTable() + QStringLiteral(" WHERE CLIENT_RECORD_ID = :CLIENT");
    // Joined as it stands, so the caller must bracket a condition made of several parts. The sort
    // text is appended after this, so nothing may follow the condition here.
    if (!findCondition.isEmpty())
        sql += QStringLiteral(" AND ") + findCondition;
    return sql;
}

void DeleteSubRecordAttachments(QWidget* owner, Database& db, const SubRecordModule& m, const QString& key)
{
    // Shared because the callback below runs after this function has returned and still needs the
    // cascades that deleted the rows.
    auto cascades = std::make_shared<std::vector<AttachmentCascade>>();
    // One cascade for each kind, so that a failure can be reported with the message for documents
    // or for pictures.
    for (const AttachmentKind& kind : {m.documentKind(), m.pictureKind()}) {
        cascades->emplace_back(std::vector<AttachmentKind>{kind});
        try {
            cascades->back().deleteRows(db, key);
        } catch (const Error&) {
            const QString message = kind.ownerDeleteError;
            // The message waits until the transaction has ended, so no open dialog holds the
            // transaction while the user reads it.
            db.afterTransaction([owner, message] { ShowPromptFor(owner, message); });
            // Leaves the function before the file removal is registered and keeps the record's own
            // deletion from going on.
            Abort();
        }
    }
    const QString table = m.recordTable();
    const QString keyColumn = m.keyColumn();
    // Names and key are captured by value, as the parameters are gone when this runs; db is
    // captured by reference and must outlive the transaction. The count tells how it ended: 0
    // means the record is gone, 1 that it is still there.
    db.afterTransaction([&db, cascades, table, keyColumn, key] {
        // Rolled back: the record and its attachment rows are there still, and so stay the files.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :KEY").arg(table, keyColumn), {{QStringLiteral("KEY"), key}})
                .toInt()
            > 0)
            return;
        // Files come last because, unlike rows, they cannot be brought back by a rollback.
        for (AttachmentCascade& c : *cascades)
            c.removeFiles();
    });
}

bool ChangeSubRecordStatus(TQZQuery& records, QWidget* parent)
{
    // The status is changed on the stored record, so values typed but not saved are dropped first.
    if (records.editing())
        records.CancelRecord();
    // Must precede the assignment below, which copies gWorkDate into the query for this change.
    RefreshWorkDate();
    records.UserName = gCurrentUserName;
    records.WorkDate = gWorkDate;
    return ChangeRecordStatus(records, kUnverified, kVerified, nullptr, nullptr, parent);
}

void MarkLayoutsChanged(Database& db, const SubRecordModule& m)
{
    Transaction tx(db);
    // Adds a marker for each valid user who has none for this grid, so a second call before the
    // markers are cleared inserts nothing. GRID and MARKED carry the same name, once for the new
    // row and once for the test.
    db.exec(QStringLiteral("INSERT INTO SYS_DBGRID_UPDATE_TABLE (USE_ID, DBGRID_NAME) SELECT U.USE_ID, :GRID FROM SYS_USER_TABLE U "
                           "WHERE U.STOP_RIGHT = :VALID AND NOT EXISTS (SELECT 1 FROM SYS_DBGRID_UPDATE_TABLE M "
                           "WHERE M.USE_ID = U.USE_ID AND M.DBGRID_NAME = :MARKED)"),
            {{QStringLiteral("GRID"), m.markerName()},
             {QStringLiteral("MARKED"), m.markerName()},
             {QStringLiteral("VALID"), QStringLiteral("有效")}});
    // Not reached if the statement throws; the list catches qz::Error and goes on without the
    // markers.
    tx.commit();
}

} // namespace qz::clients
