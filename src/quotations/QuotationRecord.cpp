// The quotation record: rules, defaults, columns, statements and the delete.
#include "QuotationRecord.h"

#include "QZBasedataParts.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "QZTreeConditions.h"
#include "TQZQuery.h"

#include <memory>
#include <vector>

// CaptureFieldCaption enters the captions of the three free text fields while columns are built;
// ConnectQuotationEditors copies them for the value lists.
QHash<QString, QString> gQuoteCaptions;

namespace qz::quotations {

namespace {

const QString kQuoteDate = QStringLiteral("ENDPRODUCT_QUOTE_DATE");
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kProductName = QStringLiteral("ENDPRODUCT_NAME");
const QString kUnit = QStringLiteral("ENDPRODUCT_UNIT");

// The client columns the list joins, in the order it shows them.
const QStringList kClientColumns = {QStringLiteral("CLIENT_REGION_ID"),     QStringLiteral("CLIENT_ID"),
                                    QStringLiteral("CLIENT_NAME"),          QStringLiteral("CLIENT_RELATION_NAME"),
                                    QStringLiteral("CLIENT_PHONE"),         QStringLiteral("CLIENT_ADD")};

// The quotation columns in the order every window reads them.
const QStringList& quoteColumns()
{
    // The quote date is missing from this list on purpose of order: QuotationFields puts it in at
    // a different place for each window. That method also relies on the key and the client's
    // record number standing first.
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("CLIENT_QUOTE_ID"),       QStringLiteral("CLIENT_RECORD_ID"),
                         kTypeName,                               QStringLiteral("ENDPRODUCT_TYPE_ID"),
                         kProductName,                            QStringLiteral("ENDPRODUCT_STANDARD"),
                         kUnit,                                   QStringLiteral("ENDPRODUCT_QUOTE_PRICE"),
                         QStringLiteral("ENDPRODUCT_QUOTE_NUMBER"), QStringLiteral("ENDPRODUCT_NUMBER_NEW"),
                         QStringLiteral("ENDPRODUCT_DATE_FIELD1"), QStringLiteral("ENDPRODUCT_TEXT_FIELD1"),
                         QStringLiteral("ENDPRODUCT_TEXT_FIELD2"), QStringLiteral("ENDPRODUCT_TEXT_FIELD3"),
                         QStringLiteral("ENDPRODUCT_TEXT_NOTE"),   QStringLiteral("ENDPRODUCT_NUMBER_FIELD1"),
                         QStringLiteral("ENDPRODUCT_NUMBER_FIELD2"), QStringLiteral("EDIT_NAME"),
                         QStringLiteral("EDIT_DATE"),              QStringLiteral("CREATE_NAME"),
                         QStringLiteral("CREATE_DATE")};
        return c;
    }();
    return columns;
}

// Describes a column that has no definition row: the joined client columns and the audit columns.
// An empty `find` leaves the find type empty.
TFieldsData column(const QString& name, const QString& caption, const char* letter, const char* find, const QString& alias,
                   bool visible, int width = 0)
{
    TFieldsData f;
    f.FieldName = name;
    f.Caption = caption;
    f.TypeLetter = QString::fromLatin1(letter);
    f.FindType = QString::fromLatin1(find);
    f.TableAlias = alias;
    f.Visible = visible;
    f.DisplayWidth = width;
    return f;
}

// The select item of a field: a joined client column, one of the two looked-up
// names, or a quotation column (qualified when the statement joins).
QString selectItem(const QString& field, bool joined)
{
    // A subselect and not a further join, so a client whose region code has no row still appears,
    // with a null name. It refers to B, so this field may be asked for only in the joined
    // statement.
    if (field == QLatin1String("CLIENT_REGION_NAME"))
        return QStringLiteral("(SELECT R.CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE R WHERE R.CLIENT_REGION_ID = "
                              "B.CLIENT_REGION_ID) AS CLIENT_REGION_NAME");
    // The outer type code must be qualified even without a join: the inner table has a column of
    // that name too, and a bare name would be compared with itself and match every type.
    if (field == kTypeName)
        return QStringLiteral("(SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE T.ENDPRODUCT_TYPE_ID = ")
               + (joined ? QStringLiteral("A") : kQuoteTable) + QStringLiteral(".ENDPRODUCT_TYPE_ID) AS ENDPRODUCT_TYPE_NAME");
    if (!joined)
        return field;
    // Whatever is not a listed client column is taken from the quotation. That settles
    // CLIENT_RECORD_ID, which both tables have and which would be ambiguous without a prefix.
    return (kClientColumns.contains(field) ? QStringLiteral("B.") : QStringLiteral("A.")) + field;
}

QString selectList(const QStringList& fields, bool joined)
{
    QStringList items;
    for (const QString& f : fields)
        items << selectItem(f, joined);
    return items.join(QLatin1Char(','));
}

// The statement must already have its WHERE, as the condition is joined on with AND; a condition
// containing OR needs its own brackets. The sort is appended as it stands, so it brings its own
// ORDER BY and leading blank.
void addSorted(Statement& s, const QString& findCondition, const QString& sort)
{
    if (!findCondition.trimmed().isEmpty())
        s.text += QStringLiteral(" AND ") + findCondition;
    s.text += sort;
}

} // namespace

// ---- definitions

const fielddefs::FieldDefinitions& QuotationDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"ENDPRODUCT_QUOTE_DATE", "报价日期", "Date", "D", "0", "10", "1", ""},
        {"ENDPRODUCT_TYPE_NAME", "产品类别", "String", "BS", "20", "20", "2", ""},
        {"ENDPRODUCT_NAME", "产品名称", "String", "T", "50", "20", "3", ""},
        {"ENDPRODUCT_STANDARD", "产品规格", "String", "T", "30", "20", "4", ""},
        {"ENDPRODUCT_UNIT", "单位", "String", "DT", "10", "4", "5", ""},
        {"ENDPRODUCT_QUOTE_PRICE", "销售价格", "Float", "T", "0", "10", "6", ""},
        {"ENDPRODUCT_QUOTE_NUMBER", "销售数量", "Float", "T", "0", "10", "7", ""},
        {"ENDPRODUCT_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

bool SeedQuotationDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, kDefinitionTable, QuotationDefaultDefinitions());
}

void OpenQuotationDefinitions(TQZQuery& query)
{
    // The database is named first because the seeding below goes through query.database(). Seeding
    // comes before the read so that the rows it enters are in the result.
    query.setDatabaseName(DbName());
    SeedQuotationDefinitions(query.database());
    query.CloseData();
    // The order of these rows carries on into the grid columns and into ArrangeQuotationFields.
    query.setSql(QStringLiteral("SELECT  *  FROM  SYS_CENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
    query.OpenData();
}

void CaptureFieldCaption(const QString& fieldName, const QString& displayName)
{
    static const QStringList texts = {QStringLiteral("ENDPRODUCT_TEXT_FIELD1"), QStringLiteral("ENDPRODUCT_TEXT_FIELD2"),
                                      QStringLiteral("ENDPRODUCT_TEXT_FIELD3")};
    // Other fields are ignored; a later call for the same field replaces its caption.
    if (texts.contains(fieldName))
        gQuoteCaptions[fieldName] = displayName;
}

// ---- rules

TInsertDataArray QuotationInsertRules()
{
    TInsertDataArray rules = {
        {QStringLiteral("CREATE_NAME"), {}, {}, 0, {}, {}, QStringLiteral("A"), {}},
        {QStringLiteral("CREATE_DATE"), {}, {}, 0, {}, {}, QStringLiteral("A"), {}},
        {QStringLiteral("CLIENT_QUOTE_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), {}},
        {kQuoteDate, {}, {}, 0, {}, {}, QStringLiteral("A"), {}},
    };
    // No edit rules are wanted here, and StampQuotationRules leaves an empty edit list empty.
    TEditDataArray none;
    StampQuotationRules(rules, none);
    return rules;
}

// Refreshes the values in rules that already exist, found by field name, so the rules can be made
// once and stamped before each insert or edit. The record key's rule is left alone.
void StampQuotationRules(TInsertDataArray& insert, TEditDataArray& edit)
{
    for (TInsertData& r : insert) {
        if (r.FieldName == QLatin1String("CREATE_NAME"))
            r.Value = gCurrentUserName;
        else if (r.FieldName == QLatin1String("CREATE_DATE") || r.FieldName == kQuoteDate)
            r.Value = gWorkDate;
    }
    // A list in use is replaced as a whole, so edit rules a caller added of its own would be lost
    // here.
    if (!edit.empty())
        edit = EditStamps();
}

void StampAsQuotationsChange(TQZQuery& quotes, TInsertDataArray& insert, TEditDataArray& edit)
{
    // Holds references to the caller's two lists, which therefore must live as long as the query
    // can start an insert or edit. The work date is refreshed first because the stamping reads it.
    auto stamp = [&insert, &edit](DataSet&) {
        RefreshWorkDate();
        StampQuotationRules(insert, edit);
    };
    // These assignments replace any handlers set before; a window that needs its own must add them
    // with this in mind.
    quotes.BeforeInsert = stamp;
    quotes.BeforeEdit = stamp;
}

TCheckDataArray QuotationChecks(bool withClient)
{
    TCheckDataArray checks;
    // For windows where the client is typed in. Number and name go into the check together, so a
    // valid number with another client's name finds nothing.
    if (withClient) {
        TCheckData client;
        client.Fields[0] = {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_ID"), {}, {}, QStringLiteral("C")};
        client.Fields[1] = {QStringLiteral("CLIENT_NAME"), QStringLiteral("CLIENT_NAME"), {}, {}, QStringLiteral("C")};
        client.SqlPrefix = QStringLiteral("SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE ");
        client.Message = QStringLiteral("没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称");
        client.TriggerField = QStringLiteral("CLIENT_ID");
        // The record number found by the check goes into the quotation; the list's join to the
        // client depends on it.
        client.FillFields = QStringLiteral("CLIENT_RECORD_ID");
        checks.push_back(client);
    }
    TCheckData unit;
    unit.Fields[0] = {kUnit, kUnit, {}, {}, QStringLiteral("C")};
    unit.SqlPrefix = QStringLiteral("SELECT ENDPRODUCT_UNIT FROM QZ_ENDPRODUCT_UNIT_TABLE WHERE ");
    unit.Message = QStringLiteral("产品单位数据库中没有该单位记录");
    unit.TriggerField = kUnit;
    // A quotation may be saved without a unit; only a unit that was entered has to exist.
    unit.SkipWhenEmpty = true;
    checks.push_back(unit);
    // A taken key is stamped again once; internal saves check it too.
    TCheckData key = uniqueCheck({QStringLiteral("CLIENT_QUOTE_ID")}, QStringLiteral("CLIENT_QUOTE_ID"), kQuoteTable,
                                 QStringLiteral("纪录编号重复"), nullptr);
    key.CheckAlways = true;
    checks.push_back(key);
    return checks;
}

// Searches by trigger field because the position varies: the unit check is at index 0 without the
// client check and at 1 with it. The pointer refers into the caller's list and is void once that
// list grows.
TCheckData* UnitCheck(TCheckDataArray& checks)
{
    for (TCheckData& c : checks)
        if (c.TriggerField == kUnit)
            return &c;
    return nullptr;
}

// ---- columns

bool IsQuotationColumn(const QString& fieldName)
{
    // The looked-up type name is a column of the statement too.
    if (fieldName == kTypeName)
        return true;
    // An unknown table or a name that is no plain identifier gives false, so such a name never
    // becomes a sort choice.
    const TableDef* table = SchemaRegistry::instance().table(kQuoteTable);
    return table && Dialect::isIdentifier(fieldName) && table->column(fieldName);
}

// Turns the definition rows into grid columns, print columns and sort choices. Each column is
// pushed to `fields` and `prints` together, so one index serves both lists; keep them in step when
// adding a column.
QuotationColumns BuildQuotationColumns(const fielddefs::FieldDefinitions& rows, QuoteWindow window,
                                       const std::function<QString(const QString&)>& clientCaption)
{
    QuotationColumns out;
    const bool list = window == QuoteWindow::List;
    // The list's statement joins two tables, so its columns need the alias A; the one-client
    // statement has no alias.
    const QString alias = list ? QStringLiteral("A") : QString();
    fielddefs::ReadOptions options;
    options.printAlias = QStringLiteral("D");
    options.printMaster = list;
    options.printDetail = true;
    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(rows, options);
    // Without definition rows the result stays wholly empty, audit columns included.
    if (read.fields.empty())
        return out;
    for (size_t i = 0; i < read.fields.size(); ++i) {
        TFieldsData f = read.fields[i];
        // A side effect other code counts on: building the columns is what fills gQuoteCaptions.
        CaptureFieldCaption(f.FieldName, f.Caption);
        f.TableAlias = alias;
        if (list) {
            if (f.FieldName == kQuoteDate)
                f.Footer = QStringLiteral("合计:");
            else if (f.FieldName == kTypeName)
                f.Footer = QStringLiteral("@Count");
            if (f.FieldName == kUnit)
                f.FindType = QStringLiteral("T"); // the list finds a unit by its text
        }
        out.fields.push_back(f);
        out.prints.push_back(read.prints[i]);
        // The client columns hang on the quote date's row and follow it directly, wherever the
        // definitions place it; without that row the list shows none of them.
        if (list && f.FieldName == kQuoteDate) {
            // The quotation's client comes next.
            const struct {
                const char* name;
                int width;
                const char* find;
                bool visible;
            } clients[] = {{"CLIENT_ID", 20, "T", true},           {"CLIENT_NAME", 30, "T", true},
                           {"CLIENT_REGION_NAME", 20, "", false},  {"CLIENT_RELATION_NAME", 20, "T", false},
                           {"CLIENT_PHONE", 20, "BS", false},      {"CLIENT_ADD", 20, "T", false}};
            for (const auto& c : clients) {
                const QString name = QString::fromLatin1(c.name);
                // The region name has a fixed caption, the others ask the caller's function;
                // without one their captions are empty.
                const QString caption = name == QLatin1String("CLIENT_REGION_NAME") ? QStringLiteral("客户区域")
                                        : clientCaption                             ? clientCaption(name)
                                                                                    : QString();
                // Kept for ClientTitle, which builds the title line from these two captions.
                if (name == QLatin1String("CLIENT_ID") || name == QLatin1String("CLIENT_NAME"))
                    gClientCaptions[name] = caption;
                // An empty find type also means no alias: the region name comes from a subselect
                // and is not a column of B.
                out.fields.push_back(column(name, caption, "C", c.find, *c.find ? QStringLiteral("B") : QString(), c.visible,
                                            c.width));
                out.prints.push_back({name, caption, QStringLiteral("D"), true, true});
            }
        }
    }
    // The sort choices: rows marked as sort keys whose column the statement yields.
    for (qsizetype i = 0; i < read.sortFields.size(); ++i)
        if (IsQuotationColumn(read.sortFields[i])) {
            // Caption and field are added as a pair, so the index chosen among the captions also
            // picks the field.
            out.sortCaptions << read.sortCaptions[i];
            out.sortFields << read.sortFields[i];
        }
    const struct {
        const char* name;
        const char* caption;
        const char* letter;
        const char* find;
    } audit[] = {{"CREATE_NAME", "建档人员", "C", "T"},
                 {"CREATE_DATE", "建档日期", "D", "D"},
                 {"EDIT_NAME", "修改人员", "C", "T"},
                 {"EDIT_DATE", "修改日期", "D", "D"}};
    // The audit columns always come last, after everything the definitions name, and are visible
    // in both windows.
    for (const auto& a : audit) {
        const QString name = QString::fromLatin1(a.name);
        out.fields.push_back(column(name, QString::fromUtf8(a.caption), a.letter, a.find, alias, true));
        out.prints.push_back({name, QString::fromUtf8(a.caption), QStringLiteral("D"), list, true});
    }
    return out;
}

QStringList QuotationFields(QuoteWindow window)
{
    if (window == QuoteWindow::OneClient) {
        QStringList f = quoteColumns();
        // The key, the client and the type code lead; the quote date comes before the type name.
        f.removeAll(kQuoteDate);
        // The type code moves from index 3 to 2, which pushes the type name to 3; the insert below
        // then gives key, client record, type code, quote date, type name, product name and so on.
        f.move(f.indexOf(QStringLiteral("ENDPRODUCT_TYPE_ID")), 2);
        f.insert(3, kQuoteDate);
        return f;
    }
    QStringList f = {kQuoteDate, QStringLiteral("CLIENT_REGION_NAME")};
    for (const QString& c : kClientColumns)
        if (c != QLatin1String("CLIENT_REGION_ID"))
            f << c;
    // The region code is held back from the loop above so that it follows the client columns meant
    // for display; it is still selected.
    f << QStringLiteral("CLIENT_REGION_ID") << quoteColumns();
    return f;
}

QStringList ArrangeQuotationFields(QStringList fields, const fielddefs::FieldDefinitions& rows)
{
    // Positions count from 1, so whatever leads the list, such as the key in the one-client
    // window, stays in front unless a row names it.
    int p = 1;
    auto moveTo = [&fields](const QString& name, int position) {
        const qsizetype at = fields.indexOf(name);
        if (at < 0)
            return false;
        // The target is held to the last index, since QList::move needs a valid one: with 5
        // fields, position 7 becomes 4.
        fields.move(at, std::min<qsizetype>(position, fields.size() - 1));
        return true;
    };
    for (const fielddefs::FieldDefinition& row : rows) {
        // A row whose field the statement doesn't yield uses up no position.
        if (!fields.contains(row.fieldName))
            continue;
        if (row.fieldName == kProductName) {
            ++p; // room for the type name, which goes directly before the name
            moveTo(row.fieldName, p);
            const qsizetype name = fields.indexOf(row.fieldName);
            const qsizetype type = fields.indexOf(kTypeName);
            // Taking out a type name that stands before the product name shifts the latter left by
            // one. With the type at 2 and the name at 4 the target is 3; with the type at 6 it is
            // 4, and the name moves to 5. Either way they end side by side.
            if (type >= 0)
                fields.move(type, type < name ? name - 1 : name);
            ++p;
            continue;
        }
        moveTo(row.fieldName, p++);
    }
    return fields;
}

Statement QuotationListSql(const QStringList& fields, const QString& findCondition, const QString& regionId, int level,
                           const QString& sort)
{
    Statement s;
    // The join leaves out a quotation whose client record doesn't exist.
    s.text = QStringLiteral("SELECT ") + selectList(fields, true)
             + QStringLiteral(" FROM QZ_CLIENT_ENDPRODUCT_TABLE A,QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
    // Written out here instead of calling addSorted, because the region test below still has to
    // come before the sort.
    if (!findCondition.trimmed().isEmpty())
        s.text += QStringLiteral(" AND ") + findCondition;
    // Level 0 means no region limit. Level 2 compares the first 6 characters, so a region with a
    // 6-character code brings its own clients and those of the 9-character codes beneath it;
    // regionId must have exactly that length to match.
    if (level > 0) {
        // The region's subtree: the first three characters per level, the code bound.
        s.text += QStringLiteral(" AND ") + Dialect::substring(QStringLiteral("B.CLIENT_REGION_ID"), 1, 3 * level)
                  + QStringLiteral(" = :REGION");
        s.params.insert(QStringLiteral("REGION"), regionId);
    }
    s.text += sort;
    return s;
}

Statement ClientQuotationsSql(const QStringList& fields, const QString& clientRecordId, const QString& findCondition,
                              const QString& sort)
{
    Statement s;
    s.text = QStringLiteral("SELECT ") + selectList(fields, false)
             + QStringLiteral(" FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_RECORD_ID = :CLIENT");
    s.params.insert(QStringLiteral("CLIENT"), clientRecordId);
    addSorted(s, findCondition, sort);
    return s;
}

// ---- attachments and the delete

const AttachmentKind& QuotationFileKind()
{
    // Built on first use and kept for the whole run, so DeleteQuotationDependents can work with
    // its address.
    static const AttachmentKind kind =
        attachmentKind("QZ_CPQUOTE_MASTER_FILE_TABLE", "报价产品电子文档保存浏览窗口", "报价产品电子文档保存窗口",
                       "没有产品电子文档资料", "SYS_SELECT_CLIENT_FILE_TABLE", "SelectClientEndproductFileForm",
                       "有该产品的电子文档记录删除过程发生错误",
                       {.list = {790, 450}, .fixedList = true, .doubleClickOpens = false, .editor = {807, 183},
                        .titleWidth = 740, .orderWidth = 158, .orderLength = 5, .browseTitle = BrowseTitleButton::Opens});
    return kind;
}

const AttachmentKind& QuotationPictureKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_CPQUOTE_MASTER_PICTURE_TABLE", "报价产品图片保存浏览窗口", "报价产品图片保存窗口", "没有图片资料",
                       "SYS_SELECT_CLIENT_PICTURE_TABLE", "SelectClientEndproductPictureForm",
                       "有该产品的图片资料删除过程发生错误",
                       {.list = {790, 450}, .fixedList = true, .doubleClickOpens = false, .editor = {807, 185},
                        .titleWidth = 740, .orderWidth = 102, .orderLength = 4, .browseTitle = BrowseTitleButton::Opens});
    return kind;
}

// Works in two stages: the attachment rows go at once, within the transaction of the quotation's
// delete, and the files only after it has ended, because a removed file can't be rolled back.
void DeleteQuotationDependents(QWidget* owner, Database& db, const QString& quoteId)
{
    // Shared with the callback below, which runs after this method has returned and still needs
    // the same cascade objects that deleted the rows.
    auto cascades = std::make_shared<std::vector<AttachmentCascade>>();
    for (const AttachmentKind* kind : {&QuotationFileKind(), &QuotationPictureKind()}) {
        cascades->emplace_back(std::vector<AttachmentKind>{*kind});
        try {
            cascades->back().deleteRows(db, quoteId);
        } catch (const Error&) {
            const QString message = kind->ownerDeleteError;
            // The prompt waits until the transaction is over, so no transaction stays open while
            // the user reads it. The text is copied because the callback runs later.
            db.afterTransaction([owner, message] { ShowPromptFor(owner, message); });
            Abort();
        }
    }
    db.afterTransaction([&db, cascades, quoteId] {
        // Rolled back: the quotation and its attachment rows are still there, and so stay the files.
        if (!db.scalar(QStringLiteral("SELECT CLIENT_QUOTE_ID FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = :ID"),
                       {{QStringLiteral("ID"), quoteId}})
                 .isNull())
            return;
        // Reached only when the quotation's key is no longer found, which shows that the delete
        // was committed; then the files of both kinds go.
        for (AttachmentCascade& c : *cascades)
            c.removeFiles();
    });
}

void DropQuotationLayouts(bool alsoList)
{
    QStringList tables{kClientLayoutTable};
    if (alsoList)
        tables.prepend(kListLayoutTable);
    // The statement has no condition, so it empties the table for all users, not just the current
    // one. The one-client layouts always go, the list's only on request.
    for (const QString& table : tables)
        ExecSql(DbName(), QStringLiteral("DELETE FROM ") + table); // a failure leaves layouts the user can reset
}

} // namespace qz::quotations
