// The client list's columns from the definition rows, with the fixed entries
// that every client list has (status, region, money and audit columns).
#include "ClientColumns.h"

#include "QZBasedataParts.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZFieldReader.h"
#include "QZSchema.h"

#include <algorithm>

namespace qz::clients {

namespace {

const QString kClientTable = QStringLiteral("QZ_CLIENT_TABLE");

// Makes one column entry. The width counts only for a visible column: a hidden one gets -2
// whatever is passed, so CLIENT_RECORD_ID, passed with 0, ends at -2, while the visible
// CREATE_NAME keeps its 0. Names and letters are read as Latin-1, so Chinese text belongs in the
// caption only.
TFieldsData entry(const char* name, const QString& caption, int width, const char* letter, const char* findType,
                  bool visible, bool required)
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(name);
    f.Caption = caption;
    f.DisplayWidth = visible ? width : -2;
    f.TypeLetter = QString::fromLatin1(letter);
    f.FindType = QString::fromLatin1(findType);
    f.Visible = visible;
    f.Required = required;
    return f;
}

// Puts the field into both print lists. The two entries differ only in their last flag, true for
// the client's own print and false where the client is the master of another print.
void addPrint(ClientColumns& c, const QString& field, const QString& caption)
{
    c.prints.push_back({field, caption, QStringLiteral("M"), true, true});
    c.masterPrints.push_back({field, caption, QStringLiteral("M"), true, false});
}

// The columns that follow the defined ones: money, verifier and audit
// columns shown, then the hidden keys.
void addTrailingColumns(ClientColumns& c, bool financial, bool withMoney)
{
    struct Tail {
        const char* name;
        const char* caption;
        const char* letter;
        const char* find;
    };
    static const Tail shown[] = {{"CLIENT_OWE_MONEY", "未付金额", "N", "T"}, {"VERIFY_NAME", "审核人员", "C", "T"},
                                 {"VERIFY_DATE", "审核日期", "D", "D"},      {"CREATE_NAME", "建档人员", "C", "T"},
                                 {"CREATE_DATE", "建档日期", "D", "D"},      {"EDIT_NAME", "修改人员", "C", "T"},
                                 {"EDIT_DATE", "修改日期", "D", "D"}};
    for (const Tail& t : shown) {
        // The fallback columns carry no outstanding money; only the defined set asks for it.
        if (!withMoney && QLatin1String(t.name) == QLatin1String("CLIENT_OWE_MONEY"))
            continue;
        TFieldsData f = entry(t.name, QString::fromUtf8(t.caption), 0, t.letter, t.find, true, false);
        // Only here do money cells come in: 11 cells and width 21 in place of the 0 given above.
        // Without financial the column stays a plain number column.
        if (financial && f.FieldName == QLatin1String("CLIENT_OWE_MONEY")) {
            f.MoneyCells = true;
            f.MoneyCellCount = 11;
            f.DisplayWidth = 21;
        }
        c.columns.push_back(f);
        // The flag also decides about printing. In the fallback set the verifier and audit columns
        // are shown but enter neither print list.
        if (withMoney)
            addPrint(c, f.FieldName, f.Caption);
    }
    // The hidden keys have to travel with each row: the update statements find a client by its old
    // CLIENT_RECORD_ID, and moneyUpdate compares the old CLIENT_REGION_ID as well.
    c.columns.push_back(entry("CLIENT_RECORD_ID", QStringLiteral("纪录编号"), 0, "C", "", false, true));
    c.columns.push_back(entry("CLIENT_REGION_ID", QStringLiteral("CLIENT_REGION_ID"), 0, "C", "", false, true));
    c.columns.push_back(entry("CLIENT_PHONE_NEW", QStringLiteral("CLIENT_PHONE_NEW"), 0, "C", "", false, false));
}

// Tells which captions go into the caption map. The prefix takes in every numbered text field,
// such as CLIENT_TEXT_FIELD3, but not CLIENT_TEXT_NOTE.
bool isCaptured(const QString& field)
{
    return field == QLatin1String("CLIENT_ID") || field == QLatin1String("CLIENT_NAME")
        || field.startsWith(QLatin1String("CLIENT_TEXT_FIELD"));
}

// Without definition rows: a fixed set of columns.
ClientColumns fallbackColumns()
{
    ClientColumns c;
    // This order is separate from the columns below: CLIENT_PHONE, for one, is a column but not
    // listed here. clientListFields appends the table's other fields, so a short order loses
    // nothing in the SELECT.
    c.order = QStringList{"CLIENT_ID",          "CLIENT_NAME", "CLIENT_DATE_FIELD1", "CLIENT_TEXT_FIELD1",
                          "CLIENT_TEXT_FIELD2", "CLIENT_TEXT_NOTE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};
    struct Fixed {
        const char* name;
        const char* caption;
        int width;
        const char* letter;
        const char* find;
        bool required;
        const char* footer;
    };
    static const Fixed fixed[] = {
        {"CLIENT_ID", "客户编号", 6, "C", "T", false, "合计:"},
        {"CLIENT_NAME", "客户名称", 20, "C", "T", false, "@Count"},
        {"CLIENT_REGION_NAME", "客户区域", 20, "C", "", true, ""},
        {"CLIENT_TEXT_FIELD1", "客户类别", 6, "C", "DT", false, ""},
        {"CLIENT_DATE_FIELD1", "往来日期", 20, "D", "D", true, ""},
        {"CLIENT_PHONE", "联系电话", 10, "C", "DT", false, ""},
        {"CLIENT_TEXT_FIELD3", "联系人员", 10, "C", "DT", false, ""},
        {"CLIENT_TEXT_FIELD4", "邮编", 10, "C", "T", true, ""},
        {"CLIENT_ADD", "客户地址", 80, "C", "T", false, ""},
        {"CLIENT_TEXT_NOTE", "备注", 120, "C", "T", false, ""},
    };
    for (const Fixed& f : fixed) {
        TFieldsData d = entry(f.name, QString::fromUtf8(f.caption), f.width, f.letter, f.find, true, f.required);
        d.Footer = QString::fromUtf8(f.footer);
        c.columns.push_back(d);
        addPrint(c, d.FieldName, d.Caption);
        if (isCaptured(d.FieldName))
            c.captions[d.FieldName] = d.Caption;
    }
    // No money cells and no money column here. The sort captions and sort fields also stay empty
    // in the fallback.
    addTrailingColumns(c, false, false);
    return c;
}

} // namespace

// Puts the status and region columns first, then the defined columns in the order the reader gives
// them, then an empty entry and the fixed tail. The print lists, the captions and the field order
// are gathered in the same pass. Without any rows the fixed fallback set is returned instead.
ClientColumns buildClientColumns(const fielddefs::FieldDefinitions& rows, bool financial)
{
    if (rows.empty())
        return fallbackColumns();
    ClientColumns c;
    TFieldsData status = entry("STATUS", QStringLiteral("状态"), 8, "C", "B", true, true);
    // The choices must match the stored texts; clientInsertRules gives a new client the first of
    // them.
    status.FindValues = QStringLiteral("未审核;已审核");
    status.Footer = QStringLiteral("合计");
    c.columns.push_back(status);
    addPrint(c, status.FieldName, status.Caption);
    c.columns.push_back(entry("CLIENT_REGION_NAME", QStringLiteral("客户区域"), 8, "C", "", true, false));
    addPrint(c, QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"));

    fielddefs::ReadOptions options;
    options.kind = &fielddefs::ClientKind();
    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(rows, options);
    // Called with an empty order this gives every field the list can select, and serves below as
    // the test for what may enter the order.
    const QStringList listFields = clientListFields({});
    // Each entry is a copy, so the changes below do not touch what the reader returned.
    for (TFieldsData f : read.fields) {
        if (f.FieldName == QLatin1String("CLIENT_ID"))
            f.Footer = QStringLiteral("@Count");
        else if (f.FieldName == QLatin1String("CLIENT_REGION_NAME"))
            f.FindType.clear(); // the region is chosen in the tree
        else if (f.FieldName == QLatin1String("CLIENT_PHONE"))
            f.FindType = QStringLiteral("BS"); // asked through the phone condition
        c.columns.push_back(f);
        addPrint(c, f.FieldName, f.Caption);
        if (isCaptured(f.FieldName))
            c.captions[f.FieldName] = f.Caption;
        // STATUS is left out because clientListFields puts it first itself. Repeated fields and
        // fields the list cannot select are skipped too, though their columns have already been
        // added above.
        if (f.FieldName != QLatin1String("STATUS") && !c.order.contains(f.FieldName)
            && listFields.contains(f.FieldName))
            c.order.append(f.FieldName);
    }
    c.sortCaptions = read.sortCaptions;
    // The kind name is a look-up made in the SELECT, so sorting goes by the stored CLIENT_KIND_ID.
    // One field is appended for each one read, which keeps the positions as the reader gave them.
    for (QString field : read.sortFields)
        c.sortFields.append(field == QLatin1String("CLIENT_KIND_NAME") ? QStringLiteral("CLIENT_KIND_ID") : field);
    // The outstanding money stands before the column that precedes the note.
    if (const qsizetype note = c.order.indexOf(QStringLiteral("CLIENT_TEXT_NOTE")); note >= 0) {
        // An earlier place of the money field is removed first, and the note is then looked up
        // again, since the removal may have moved it. With A, B, CLIENT_TEXT_NOTE the note is at
        // 2, the money goes in at 1, and the result is A, CLIENT_OWE_MONEY, B, CLIENT_TEXT_NOTE. A
        // note in first place would give -1, which is raised to 0.
        c.order.removeAll(QStringLiteral("CLIENT_OWE_MONEY"));
        c.order.insert(std::max<qsizetype>(0, c.order.indexOf(QStringLiteral("CLIENT_TEXT_NOTE")) - 1),
                       QStringLiteral("CLIENT_OWE_MONEY"));
    }
    c.columns.push_back(TFieldsData{}); // one empty entry between the defined and the fixed ones
    addTrailingColumns(c, financial, true);
    return c;
}

// Collects the table's columns and the two look-ups, then lists STATUS, the wanted order and the
// rest. Unknown names in the order are dropped and repeated ones are taken once. An order of
// CLIENT_NAME, X, CLIENT_NAME gives STATUS, CLIENT_NAME and then the remaining fields, if X is no
// column.
QStringList clientListFields(const QStringList& order)
{
    static const QStringList lookups{QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("CLIENT_KIND_NAME")};
    const TableDef* table = SchemaRegistry::instance().table(kClientTable);
    QStringList all;
    // If the schema does not know the table, only STATUS and the two look-ups remain, whatever the
    // order says.
    if (table)
        for (const ColumnDef& col : table->columns)
            all.append(col.name);
    all.append(lookups);
    QStringList list{QStringLiteral("STATUS")};
    for (const QString& f : order)
        if (all.contains(f) && !list.contains(f))
            list.append(f);
    for (const QString& f : all)
        if (!list.contains(f))
            list.append(f);
    return list;
}

// The look-ups are subselects rather than joins, so a client whose region or kind has no row still
// appears, with a null name. The text ends in a blank, ready for a WHERE or ORDER BY.
QString clientSelectSql(const QStringList& order)
{
    QStringList items;
    for (const QString& f : clientListFields(order)) {
        if (f == QLatin1String("CLIENT_REGION_NAME"))
            items.append(QStringLiteral("(SELECT R.CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE R WHERE "
                                        "R.CLIENT_REGION_ID = QZ_CLIENT_TABLE.CLIENT_REGION_ID) AS CLIENT_REGION_NAME"));
        else if (f == QLatin1String("CLIENT_KIND_NAME"))
            items.append(QStringLiteral("(SELECT K.CLIENT_KIND_NAME FROM QZ_CLIENT_KIND_TABLE K WHERE "
                                        "K.CLIENT_KIND_ID = QZ_CLIENT_TABLE.CLIENT_KIND_ID) AS CLIENT_KIND_NAME"));
        else
            items.append(f);
    }
    return QStringLiteral("SELECT ") + items.join(QLatin1Char(',')) + QStringLiteral(" FROM QZ_CLIENT_TABLE ");
}

bool setBirthdayFindKind(TFieldsDataArray& columns, const QString& column, bool on)
{
    bool found = false;
    for (TFieldsData& f : columns)
        if (!column.isEmpty() && f.FieldName == column) {
            f.FindType = on ? QStringLiteral("BS") : QStringLiteral("D");
            found = true;
        }
    return found;
}

namespace {

// Builds the statements for the given columns, each bound to a parameter of its own name: STATUS
// becomes STATUS = :STATUS. Unless inserts is set, the insert and delete statements stay empty, so
// the writer can only modify rows.
UpdateSql writerOf(const QStringList& columns, bool inserts)
{
    QStringList sets, values;
    for (const QString& c : columns) {
        sets << QStringLiteral("  ") + c + QStringLiteral(" = :") + c;
        values << QLatin1Char(':') + c;
    }
    // The row is found by the old key value, because clientUpdate also has CLIENT_RECORD_ID among
    // the columns it sets.
    const QString where = QStringLiteral("WHERE CLIENT_RECORD_ID = :OLD_CLIENT_RECORD_ID");
    UpdateSql u;
    u.modifySql = {QStringLiteral("UPDATE ") + kClientTable + QStringLiteral(" SET"), sets.join(QStringLiteral(",\n")), where};
    if (inserts) {
        u.insertSql = {QStringLiteral("INSERT INTO ") + kClientTable + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                           + QLatin1Char(')'),
                       QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
        u.deleteSql = {QStringLiteral("DELETE FROM ") + kClientTable, where};
    }
    return u;
}

} // namespace

TCheckDataArray clientChecks()
{
    const auto check = [](const char* column, const char* message) {
        const QString c = QString::fromLatin1(column);
        return uniqueCheck({c}, c, kClientTable, QString::fromUtf8(message), nullptr);
    };
    TCheckDataArray checks = {check("CLIENT_ID", "客户编号重复"), check("CLIENT_NAME", "客户名称重复,是否保存"),
                              check("CLIENT_RECORD_ID", "纪录编号重复")};
    // The flags go by position, so they must follow any change in the order of the checks above.
    // Only the repeated name asks the user instead of refusing.
    checks[1].AskInstead = true;
    checks[2].CheckAlways = true;
    checks[0].CheckAlways = false; // set with the automatic number
    return checks;
}

TInsertDataArray clientInsertRules(bool autoClientId)
{
    TInsertDataArray rules = {{QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), {}},
                              {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
                              {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}},
                              {QStringLiteral("STATUS"), {}, {}, 0, QStringLiteral("未审核"), {}, QStringLiteral("A"), {}}};
    // Without the automatic number there is no rule for CLIENT_ID, and the number has to be
    // entered.
    if (autoClientId)
        rules.push_back({QStringLiteral("CLIENT_ID"), gClientCaptions.value(QStringLiteral("CLIENT_ID")), {}, 10, {}, {},
                         QStringLiteral("Y"), {}});
    return rules;
}

UpdateSql clientUpdate()
{
    QStringList columns = clientListFields({});
    // The ordinary save must not write back a balance read earlier, so the money is left to
    // moneyUpdate. The two names removed next are look-ups, not columns of the client table, and
    // could not be written.
    columns.removeAll(QStringLiteral("CLIENT_OWE_MONEY"));
    columns.removeAll(QStringLiteral("CLIENT_REGION_NAME"));
    columns.removeAll(QStringLiteral("CLIENT_KIND_NAME"));
    return writerOf(columns, true);
}

UpdateSql statusUpdate()
{
    // Approval touches these three columns only, so other changes to the client made meanwhile are
    // not overwritten.
    return writerOf({QStringLiteral("STATUS"), QStringLiteral("VERIFY_NAME"), QStringLiteral("VERIFY_DATE")}, false);
}

UpdateSql moneyUpdate()
{
    UpdateSql u = writerOf({QStringLiteral("CLIENT_OWE_MONEY")}, false);
    // The last line of the modify statement is the WHERE clause, as writerOf lays it out, and the
    // text is appended there. A client moved to another region since it was read is then not
    // matched.
    u.modifySql.last() += QStringLiteral(" AND CLIENT_REGION_ID = :OLD_CLIENT_REGION_ID");
    return u;
}

} // namespace qz::clients
