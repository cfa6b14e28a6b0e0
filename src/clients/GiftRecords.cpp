// The gift record's shared rules, writers, captions and statements.
#include "GiftRecords.h"

#include "ClientColumns.h"
#include "QZBasedataParts.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZSchema.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "RecordStatus.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TShowClientForm.h"

#include <QAbstractButton>

#include <map>

namespace qz::clients {

namespace {

// Both money rules turn their result into text here, so a value and a price are rounded alike and
// come back without surrounding blanks.
QString rounded(double x) { return RoundByMode(2, QString(), x).trimmed(); }

} // namespace

QString giftMoney(const QString& price, const QString& quantity)
{
    // A price of 12.5 and a quantity of 3 come to 37.5 before rounding. Unlike giftPrice, this has
    // no empty result: a text that counts as 0 makes the value zero.
    return rounded(MoneyToFloat(price) * MoneyToFloat(quantity));
}

QString giftPrice(const QString& money, const QString& quantity)
{
    // Read once, so the test and the division below work on the same number.
    const double n = MoneyToFloat(quantity);
    // The test keeps a zero or negative quantity out of the division. A value of 100 over 3 gives
    // 33.33, and giftMoney turns that back into 99.99, so the two rules do not always undo each
    // other.
    return n > 0 ? rounded(MoneyToFloat(money) / n) : QString();
}

// GIFT_ID is the one column compared, so a number may occur once in the whole table, not once per
// client.
TCheckData giftIdCheck()
{
    TCheckData check = uniqueCheck({QStringLiteral("GIFT_ID")}, QStringLiteral("GIFT_ID"), kGiftTable,
                                   QStringLiteral("赠送编号重复"), nullptr);
    check.CheckAlways = true; // internal saves too
    return check;
}

TInsertDataArray giftInsertRules(bool autoId)
{
    TInsertDataArray rules = CreateStamps();
    // Without automatic numbering no rule supplies a number, and GIFT_ID stays what the row
    // already holds.
    if (autoId)
        rules.push_back({QStringLiteral("GIFT_ID"), QStringLiteral("赠送编号"), {}, 12, {}, {}, QStringLiteral("Y"), {}});
    // The work date is read when the rules are built, not when a row is inserted.
    rules.push_back({QStringLiteral("GIFT_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}});
    // Every new gift starts as not given. This must be the same text that ChangeGiftStatus offers,
    // because statuses are compared as text.
    rules.push_back({QStringLiteral("STATUS"), {}, {}, 0, kGiftNotGiven, {}, QStringLiteral("A"), {}});
    return rules;
}

TEditDataArray giftEditRules()
{
    // The stamps alone: no rule changes the number, date or status of a gift when it is edited.
    return EditStamps();
}

UpdateSql giftUpdate() { return tableUpdateSql(kGiftTable); }

UpdateSql giftStatusUpdate()
{
    // Starts from the full writer and narrows it, so the rest of the modify statement stays that
    // of giftUpdate.
    UpdateSql u = tableUpdateSql(kGiftTable);
    QStringList sets;
    for (const char* c : {"GIFT_ID", "CLIENT_RECORD_ID", "STATUS", "VERIFY_NAME", "VERIFY_DATE"})
        sets << QStringLiteral("  %1 = :%1").arg(QLatin1String(c));
    // Element 1 holds the assignments, for example "  STATUS = :STATUS". Joining puts commas
    // between them and none after the last, which would break the SQL that follows.
    u.modifySql[1] = sets.join(QStringLiteral(",\n"));
    // With the insert and delete texts empty, this writer can carry nothing but a change to an
    // existing row.
    u.insertSql.clear();
    u.deleteSql.clear();
    return u;
}

TFieldsData giftField(const QString& column, int moneyWidth, int moneyCells)
{
    struct Entry {
        const char* caption;
        const char* type;
        const char* footer;
    };
    // Built at the first call and kept. The texts are plain char pointers, so they pass through
    // fromUtf8 below before they are shown.
    static const std::map<QString, Entry> entries = {
        {QStringLiteral("STATUS"), {"状态", "C", "合计"}},
        {QStringLiteral("GIFT_ID"), {"赠送编号", "C", "@Count"}},
        {QStringLiteral("GIFT_DATE"), {"赠送日期", "D", ""}},
        {QStringLiteral("GIFT_NAME"), {"礼品名称", "C", ""}},
        {QStringLiteral("GIFT_PRICE"), {"礼品单价", "N", ""}},
        {QStringLiteral("GIFT_NUMBER"), {"赠送数量", "N", "@Sum"}},
        {QStringLiteral("GIFT_MONEY"), {"礼品价值", "N", "@Sum"}},
        {QStringLiteral("GIFT_INTEGRAL"), {"消费积分", "N", "@Sum"}},
        {QStringLiteral("NOTE"), {"备注", "C", ""}},
        {QStringLiteral("VERIFY_NAME"), {"审核人员", "C", ""}},
        {QStringLiteral("VERIFY_DATE"), {"审核日期", "D", ""}},
        {QStringLiteral("CREATE_NAME"), {"建档人员", "C", ""}},
        {QStringLiteral("CREATE_DATE"), {"建档日期", "D", ""}},
        {QStringLiteral("EDIT_NAME"), {"修改人员", "C", ""}},
        {QStringLiteral("EDIT_DATE"), {"修改日期", "D", ""}},
    };
    const auto it = entries.find(column);
    // A column without an entry, such as CLIENT_RECORD_ID, still gets a definition, with its own
    // name as caption and the flag off that listed columns have on.
    if (it == entries.end())
        return fieldOf(column, column, "C", false, false);
    TFieldsData f = fieldOf(column, QString::fromUtf8(it->second.caption), it->second.type, true, false);
    f.Footer = QString::fromUtf8(it->second.footer);
    if (column == QLatin1String("GIFT_MONEY")) {
        f.DisplayWidth = moneyWidth;
        f.MoneyCells = true;
        f.MoneyCellCount = moneyCells;
    }
    return f;
}

void colourGiftRows(TQZNDBGrid& grid, TQZQuery& gifts, std::function<bool(const QString&)> marked, TColor background,
                    TColor selectedText)
{
    // The handler keeps a reference to the query, which must therefore outlive the grid's use of
    // it. The predicate is moved in and belongs to the handler.
    grid.OnApplyCellAttr = [&gifts, marked = std::move(marked), background, selectedText](QObject*, Field*, TQZCellAttr& cell,
                                                                                          QStyle::State state) {
        // Looked up at each call, because the query may have been closed or reopened with other
        // columns since the last one.
        const Field* status = gifts.active() ? gifts.findField(QStringLiteral("STATUS")) : nullptr;
        // The order of the tests matters: the field must exist and the row must lie within the
        // loaded records before textAt reads it and the predicate sees the status.
        if (!status || cell.row < 0 || cell.row >= gifts.recordCount() || !marked(gifts.textAt(cell.row, status->index())))
            return;
        // A selected cell keeps its selection background and changes its font colour alone, so the
        // selection stays visible.
        if (state & QStyle::State_Selected) {
            cell.textColor = toQColor(selectedText);
        } else {
            cell.brushColor = toQColor(background);
            cell.textColor = Qt::black;
        }
    };
}

QString giftSelectList(const TFieldsDataArray& fields, const std::function<QString(const QString&)>& qualify,
                       const QStringList& extra)
{
    // The first occurrence of a name fixes its place, and later duplicates are dropped.
    QStringList names;
    for (const TFieldsData& f : fields)
        if (!names.contains(f.FieldName))
            names << f.FieldName;
    // The table's remaining columns are fetched although no entry shows them, so that code working
    // on the row, such as the status change, finds its fields.
    for (const ColumnDef& c : SchemaRegistry::instance().table(kGiftTable)->columns)
        if (!names.contains(c.name))
            names << c.name;
    QStringList items;
    // With a qualifier that puts "A." in front, GIFT_ID and GIFT_DATE become
    // "A.GIFT_ID,A.GIFT_DATE". Columns of other tables pass through it too, so it must know where
    // each one belongs.
    for (const QString& n : names)
        items << qualify(n);
    // The extra items are added as written, neither qualified nor compared with the names above.
    return (items + extra).join(QLatin1Char(','));
}

bool ChangeGiftStatus(TQZQuery& gifts, UpdateSql* status, UpdateSql* normal, QWidget* parent)
{
    // One statement in one transaction: a failure leaves the row and the list
    // as they were, so there is nothing to write back.
    return ChangeRecordStatus(gifts, kGiftNotGiven, kGiftGiven, status, normal, parent);
}

void ShowGiftClientCard(QWidget* owner, QAbstractButton* button, DataSet& gifts,
                        const fielddefs::FieldDefinitions& definitions, const QString& emptyMessage)
{
    // Without a current row there is no client to read below.
    if (!gifts.active() || gifts.isEmpty()) {
        ShowPromptFor(owner, emptyMessage);
        return;
    }
    ShowClientCard(owner, button, gifts.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString(), definitions);
}

const QStringList& giftSortCaptions()
{
    // Paired by position with giftSortClauses: the fourth caption, by quantity, belongs to the
    // fourth clause. Change both lists together.
    static const QStringList captions = {QStringLiteral("按赠送日期排序"), QStringLiteral("按赠送编号排序"),
                                         QStringLiteral("按礼品名称排序"), QStringLiteral("按赠送数量排序"),
                                         QStringLiteral("按礼品价值排序"), QStringLiteral("按消费积分排序")};
    return captions;
}

const QStringList& giftSortClauses()
{
    // The alias A must stand for the gift table in the statement these are added to. The further
    // columns settle ties, so gifts of equal quantity follow each other by date, then number.
    static const QStringList clauses = {QStringLiteral(" ORDER BY A.GIFT_DATE,A.GIFT_ID"),
                                        QStringLiteral(" ORDER BY A.GIFT_ID,A.GIFT_DATE,A.GIFT_NAME"),
                                        QStringLiteral(" ORDER BY A.GIFT_NAME,A.GIFT_DATE,A.GIFT_ID"),
                                        QStringLiteral(" ORDER BY A.GIFT_NUMBER,A.GIFT_DATE,A.GIFT_ID"),
                                        QStringLiteral(" ORDER BY A.GIFT_MONEY,A.GIFT_DATE,A.GIFT_ID"),
                                        QStringLiteral(" ORDER BY A.GIFT_INTEGRAL,A.GIFT_DATE,A.GIFT_ID")};
    return clauses;
}

QString BuiltInClientCaption(const QString& column)
{
    static const std::map<QString, QString> defaults = {
        {QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")},
        {QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域")},
        {QStringLiteral("TEXT_FIELD1"), QStringLiteral("客户类别")},
        {QStringLiteral("DATE_FIELD1"), QStringLiteral("投诉日期")},
        {QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话")},
        {QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("联系人员")},
        {QStringLiteral("TEXT_FIELD4"), QStringLiteral("邮编")},
        {QStringLiteral("CLIENT_ADD"), QStringLiteral("客户地址")},
        {QStringLiteral("TEXT_NOTE"), QStringLiteral("备注")},
    };
    const auto it = defaults.find(column);
    return it == defaults.end() ? QString() : it->second;
}

QString ClientColumnCaption(Database& db, const QString& column)
{
    // Separates "nothing defined at all" from "this column is not defined": once any definition
    // row exists, the built-in captions are no longer used.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE")).toInt() == 0)
        return BuiltInClientCaption(column);
    // If a column is defined more than once, the row with the lowest FIELD_ORDER supplies the
    // caption.
    return db.scalar(QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = :F "
                                    "ORDER BY FIELD_ORDER LIMIT 1"),
                     {{QStringLiteral("F"), column}})
        .toString();
}

namespace {

// The condition is placed in the text as SQL and must use the aliases A for the gift and B for the
// client.
GiftDrillDown drillDown(const QString& header, const QString& condition, const Params& conditionParams,
                        const QString& rowCondition, const Params& rowParams)
{
    GiftDrillDown d;
    d.header = header;
    // The gift columns with the client's number and name, in the view's order.
    d.sql = QStringLiteral("SELECT A.STATUS,A.GIFT_ID,A.GIFT_DATE,B.CLIENT_ID,B.CLIENT_NAME,A.GIFT_NAME,A.GIFT_PRICE,"
                           "A.GIFT_NUMBER,A.GIFT_MONEY,A.GIFT_INTEGRAL,A.NOTE,A.VERIFY_NAME,A.VERIFY_DATE,A.EDIT_NAME,"
                           "A.EDIT_DATE,A.CREATE_NAME,A.CREATE_DATE,A.CLIENT_RECORD_ID FROM QZ_CLIENT_GIFT_TABLE A,"
                           "QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID AND ");
    // The brackets keep an OR inside the condition from escaping the join, since AND binds
    // tighter. A blank condition is left out, as "()" is not valid SQL.
    if (!condition.trimmed().isEmpty())
        d.sql += QStringLiteral("(") + condition + QStringLiteral(") AND ");
    // This follows an AND, so the row condition must never be empty.
    d.sql += rowCondition + QStringLiteral(" ORDER BY A.GIFT_DATE,A.GIFT_ID");
    d.params = conditionParams;
    for (auto it = rowParams.begin(); it != rowParams.end(); ++it)
        d.params.insert(it.key(), it.value());
    return d;
}

} // namespace

GiftDrillDown giftsOfName(const QString& condition, const Params& conditionParams, const QString& giftName)
{
    // The QZ prefix keeps this parameter apart from one the statistics' condition may have named
    // after the column; under a shared name one value would have to serve both.
    return drillDown(QStringLiteral("礼品名称:") + giftName, condition, conditionParams,
                     QStringLiteral("A.GIFT_NAME = :QZGIFT_NAME"), {{QStringLiteral("QZGIFT_NAME"), giftName}});
}

GiftDrillDown giftsOfClient(const QString& condition, const Params& conditionParams, const QString& clientId,
                            const QString& clientName)
{
    // Number and name must both match, so clients that share one of them are not mixed.
    return drillDown(QStringLiteral("客户编号:") + clientId + QStringLiteral("  ") + QStringLiteral("客户名称:") + clientName,
                     condition, conditionParams, QStringLiteral("B.CLIENT_ID = :QZCLIENT_ID AND B.CLIENT_NAME = :QZCLIENT_NAME"),
                     {{QStringLiteral("QZCLIENT_ID"), clientId}, {QStringLiteral("QZCLIENT_NAME"), clientName}});
}

} // namespace qz::clients
