// The order header and line rule sets and their writers.
#include "OrderRules.h"

#include "OrderHeaderMoney.h"
#include "OrderLineAmounts.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"

namespace qz::orders {

namespace {

struct Compared {
    const char* field;
    const char* type; // "C" quoted, "N" a number
};

TCheckData check(std::initializer_list<Compared> fields, const QString& table, const char* message, bool failWhenFound)
{
    TCheckData c;
    size_t i = 0;
    for (const Compared& f : fields)
        c.Fields[i++] = {QString::fromLatin1(f.field), QString::fromLatin1(f.field), {}, {}, QString::fromLatin1(f.type)};
    c.TriggerField = c.Fields[0].FieldName;
    c.SqlPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(c.Fields[0].ColumnName, table);
    c.Message = QString::fromUtf8(message);
    c.FailWhenFound = failWhenFound;
    return c;
}

TInsertData constant(const char* field, const QString& value)
{
    return {QString::fromLatin1(field), {}, {}, 0, value, {}, QStringLiteral("A"), {}};
}

// Writes `columns` of `table`, finding the row by the old `keys`; inserts
// `inserted` columns when given.
UpdateSql writer(const QString& table, const QStringList& columns, const QStringList& keys, const QStringList& inserted = {})
{
    QStringList sets, where, values;
    for (const QString& c : columns)
        sets << QStringLiteral("  ") + c + QStringLiteral(" = :") + c;
    for (const QString& k : keys)
        where << k + QStringLiteral(" = :OLD_") + k;
    for (const QString& c : inserted)
        values << QLatin1Char(':') + c;
    const QString condition = QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    UpdateSql u;
    u.modifySql = {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET"), sets.join(QStringLiteral(",\n")), condition};
    if (!inserted.isEmpty()) {
        u.insertSql = {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + inserted.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
        u.deleteSql = {QStringLiteral("DELETE FROM ") + table, condition};
    }
    return u;
}

// A handler that runs `mine` after what the window had set, if anything.
void chain(DataSet::Event& event, std::function<void(DataSet&)> mine)
{
    event = [before = std::move(event), mine = std::move(mine)](DataSet& d) {
        if (before)
            before(d);
        mine(d);
    };
}

void requireUnopened(const TQZQuery& q)
{
    // Once open, the component has taken the query's handlers over.
    if (q.HandlersHooked())
        throw Error(QStringLiteral("%1: order rules are installed before the query opens").arg(q.objectName()));
}

// A number its rule generated for a new record is made sure by the save
// itself, inside its transaction and backed by the table's keys (another
// desk's is drawn again there); a look beforehand could only refuse one that
// another desk took a moment ago. A number typed is refused at once.
void checkNumber(TCheckData& c, const QString& extraCondition, bool generated)
{
    c.KeepOnDuplicate = !generated;
    c.ExtraCondition = generated ? extraCondition + QStringLiteral(" AND 1 = 0") : extraCondition;
}

const QString kNotBlank = QStringLiteral(" AND TRIM(ORDER_ID) <> ''");

QString yearMonthOf(const QString& workDate) { return workDate.left(4) + workDate.mid(5, 2); }

} // namespace

// ---------------------------------------------------------------- header

TInsertDataArray orderInsertRules(bool autoNumber)
{
    TInsertDataArray rules{{QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"),
                            QStringLiteral("B")},
                           constant("STATUS", kUnverified),
                           constant("CREATE_NAME", gCurrentUserName),
                           constant("CREATE_DATE", gWorkDate),
                           constant("ORDER_DATE", gWorkDate)};
    if (autoNumber) {
        const QString caption = gOrderCaptions.value(QStringLiteral("ORDER_ID"));
        rules.push_back({QStringLiteral("ORDER_ID"), caption.isEmpty() ? QStringLiteral("订单编号") : caption, {}, 11, {}, {},
                         QStringLiteral("Y"), {}});
    } else {
        rules.push_back(constant("ORDER_ID", QStringLiteral("  ")));
    }
    return rules;
}

TCheckDataArray orderChecks()
{
    TCheckData number = check({{"ORDER_ID", "C"}}, kOrderTable, "单据编号重复", true);
    number.ExtraCondition = kNotBlank;
    TCheckData client = check({{"CLIENT_ID", "C"}, {"CLIENT_NAME", "C"}}, QStringLiteral("QZ_CLIENT_TABLE"),
                              "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称", false);
    client.SqlPrefix = QStringLiteral("SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE ");
    client.SkipWhenEmpty = true;
    client.FillFields = QStringLiteral("CLIENT_RECORD_ID");
    TCheckData id = check({{"ORDER_RECORD_ID", "C"}}, kOrderTable, "纪录编号重复", true);
    id.CheckAlways = true;
    return {number, client, id};
}

UpdateSql orderUpdate() { return tableUpdateSql(kOrderTable); }

UpdateSql orderStatusUpdate()
{
    return writer(kOrderTable,
                  {QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_ID"), QStringLiteral("CLIENT_REGION_ID"),
                        QStringLiteral("STATUS"), QStringLiteral("VERIFY_NAME"), QStringLiteral("VERIFY_DATE")},
                       {QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_ID"), QStringLiteral("CLIENT_REGION_ID")});
}

UpdateSql orderMoneyUpdate()
{
    return writer(kOrderTable,
                  {QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_ID"), QStringLiteral("BILL_ORDER_PAY_MONEY"),
                        QStringLiteral("BILL_ORDER_OWE_MONEY")},
                       {QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_ID")});
}

void OrderHeaderRules::install(TQZQuery& orders, const OrderSettings& given)
{
    requireUnopened(orders);
    settings = given;
    whole = orderUpdate();
    status = orderStatusUpdate();
    money = orderMoneyUpdate();
    inserts = orderInsertRules(given.autoNumber);
    edits = EditStamps();
    checks = orderChecks();
    orders.SetTableName(kOrderTable);
    orders.setCachedUpdates(true);
    orders.setUpdateObject(&whole);
    orders.ActiveStatus = true;
    if (!orders.StatusEditValues() || !orders.StatusEditValues()->contains(kUnverified))
        orders.SetStatusEditValue(kUnverified);
    orders.SetInsertData(&inserts);
    orders.SetEditData(&edits);
    orders.SetCheckData(&checks);
    chain(orders.BeforeInsert, [this, &orders](DataSet&) {
        RefreshWorkDate();
        inserts = orderInsertRules(settings.autoNumber);
        orders.YearMonth = yearMonthOf(gWorkDate);
        checkNumber(checks[0], kNotBlank, settings.autoNumber);
        checkNumber(checks[2], {}, true);
    });
    chain(orders.BeforeEdit, [this](DataSet&) {
        RefreshWorkDate();
        edits = EditStamps();
        checkNumber(checks[0], kNotBlank, false);
        checkNumber(checks[2], {}, false);
    });
    chain(orders.BeforePost, [this](DataSet& d) { prepareOrderHeaderForPost(d, settings); });
}

// ---------------------------------------------------------------- lines

TInsertDataArray orderLineInsertRules(TQZQuery& orders)
{
    TInsertDataArray rules = CreateStamps();
    rules.insert(rules.begin(), {QStringLiteral("ORDER_RECORD_ID"), {}, {}, 0, QStringLiteral("ORDER_RECORD_ID"), &orders,
                                 QStringLiteral("B"), {}});
    rules.push_back({QStringLiteral("DETAIL_RECORD_ID"), QStringLiteral("序号"), QStringLiteral("ORDER_RECORD_ID = :ORDER"), 0, {},
                     {}, QStringLiteral("C"), {}});
    return rules;
}

TCheckDataArray orderLineChecks()
{
    TCheckData product = check({{"ORDER_RECORD_ID", "C"}, {"ENDPRODUCT_ID", "C"}, {"ENDPRODUCT_NAME", "C"}, {"ENDPRODUCT_STANDARD", "C"}},
                               kOrderLineTable, "已有此产品编号的产品记录，记录重复是否保存", true);
    product.TriggerField = QStringLiteral("ENDPRODUCT_ID");
    product.AskInstead = true;
    TCheckData number = check({{"DETAIL_RECORD_ID", "N"}, {"ORDER_RECORD_ID", "C"}}, kOrderLineTable, "序号重复", true);
    return {product, number};
}

UpdateSql orderLineUpdate()
{
    QStringList columns;
    for (const ColumnDef& c : SchemaRegistry::instance().table(kOrderLineTable)->columns)
        columns << c.name;
    QStringList changed = columns;
    changed.removeAll(QStringLiteral("DETAIL_OUT_NUMBER"));
    changed.removeAll(QStringLiteral("DETAIL_OUT_NUMBER_NEW"));
    return writer(kOrderLineTable, changed, {QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("DETAIL_RECORD_ID")}, columns);
}

void OrderLineRules::install(TQZQuery& lines, TQZQuery& orders, const OrderSettings& given)
{
    requireUnopened(lines);
    settings = given;
    update = orderLineUpdate();
    inserts = orderLineInsertRules(orders);
    edits = EditStamps();
    checks = orderLineChecks();
    lines.SetTableName(kOrderLineTable);
    lines.setCachedUpdates(true);
    lines.setUpdateObject(&update);
    lines.QyMaster = &orders;
    lines.SetInsertData(&inserts);
    lines.SetEditData(&edits);
    lines.SetCheckData(&checks);
    chain(lines.BeforeInsert, [this, &orders](DataSet&) {
        inserts = orderLineInsertRules(orders);
        inserts.back().WhereParams = {{QStringLiteral("ORDER"), orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()}};
        checkNumber(checks[1], {}, true);
    });
    chain(lines.BeforeEdit, [this](DataSet&) {
        edits = EditStamps();
        checkNumber(checks[1], {}, false);
    });
    chain(lines.BeforePost, [this](DataSet& d) { prepareOrderLineForPost(d, placed, settings); });
    // Inside the save's or the delete's transaction, after the line's write.
    const auto totals = [this, &lines, &orders](DataSet&) {
        if (lines.database().transactionDepth() > 0)
            updateOrderTotals(orders, settings);
    };
    chain(lines.AfterPost, totals);
    chain(lines.AfterDelete, totals);
}

} // namespace qz::orders
