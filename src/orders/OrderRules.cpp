// The order header and line rule sets and their writers.
#include "OrderRules.h"

#include "BillRuleParts.h"
#include "OrderDelete.h"
#include "OrderHeaderMoney.h"
#include "OrderLineAmounts.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"

namespace qz::orders {

namespace {

using bills::chain;
using bills::check;
using bills::checkNumber;
using bills::writer;

// Builds the rules that order and order-line queries work under: values for new rows, duplicate
// checks, and the writers that decide which columns a save touches. The two install methods attach
// them to a query and chain handlers that run before its own operations. Those handlers capture
// the rule object, and the line query also holds pointers to its members, so the object must stay
// in place for as long as the query is used.
void requireUnopened(const TQZQuery& q) { bills::requireUnopened(q, "order rules"); }

const bills::HeaderColumns kHeader{kOrderTable, QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_ID"),
                                   QStringLiteral("ORDER_DATE"), {}};

// The caption a refusal names the number by.
QString orderNumberCaption() { return gOrderCaptions.value(QStringLiteral("ORDER_ID"), QStringLiteral("订单编号")); }

} // namespace

// ---------------------------------------------------------------- header

TInsertDataArray orderInsertRules(bool autoNumber)
{
    // A caption that is defined but empty also falls back to the fixed text; a default argument to
    // value would cover only a missing one.
    const QString caption = gOrderCaptions.value(QStringLiteral("ORDER_ID"));
    return bills::headerInsertRules(kHeader, caption.isEmpty() ? QStringLiteral("订单编号") : caption, autoNumber);
}

TCheckDataArray orderChecks() { return bills::headerChecks(kHeader); }

UpdateSql orderUpdate() { return tableUpdateSql(kOrderTable); }

UpdateSql orderStatusUpdate()
{
    // Names only the ids, the region, the status and the verification columns, so that a status
    // change does not write back amounts the list read earlier.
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
    settings = given;
    whole = orderUpdate();
    status = orderStatusUpdate();
    money = orderMoneyUpdate();
    checks = orderChecks();
    bills::installHeaderRules(orders, *this, {"order rules", kHeader, orderInsertRules}, given.autoNumber);
    // The settings are read from the member at each post, whereas the auto-number choice above was
    // handed over once, at install.
    chain(orders.BeforePost, [this](DataSet& d) { prepareOrderHeaderForPost(d, settings); });
    // Inside the delete's transaction: the refusals, then what goes with the order.
    chain(orders.BeforeDelete, [&orders](DataSet& d) {
        DeleteOrderDependents(orders.database(), d.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString());
    });
}

// ---------------------------------------------------------------- lines

bills::Refusal orderSaveRefusal(const DataSet& order, const DataSet& line, const OrderSettings& settings)
{
    // The header is checked only while it is being edited; a stored header at rest goes straight
    // on to the line's product, unit and amounts. The first refusal found is returned.
    if (order.editing())
        if (bills::Refusal r = bills::headerRefusal(order, kHeader.number, orderNumberCaption()))
            return r;
    if (bills::Refusal r = bills::productRefusal(line, {QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME")},
                                                         QStringLiteral("销售的产品")))
        return r;
    if (bills::Refusal r = bills::unitRefusal(line))
        return r;
    return {{}, orderLineRefusal(line, settings)};
}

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
    // Must stay second in the returned array, because the insert and edit handlers reach it as
    // checks[1].
    TCheckData number = check({{"DETAIL_RECORD_ID", "N"}, {"ORDER_RECORD_ID", "C"}}, kOrderLineTable, "序号重复", true);
    return {product, number};
}

UpdateSql orderLineUpdate()
{
    QStringList columns;
    for (const ColumnDef& c : SchemaRegistry::instance().table(kOrderLineTable)->columns)
        columns << c.name;
    QStringList changed = columns;
    // Delivery approval owns these two quantities. Writing them back with an edited line could
    // replace a newly approved quantity with the older one read when the line was loaded. They
    // leave only the changed list; the full list still goes along as the last argument.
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
        // The query was given the address of inserts, so it sees the member assigned in place. The
        // order's id is bound afresh for each insert because the current order may have changed
        // since install.
        inserts = orderLineInsertRules(orders);
        inserts.back().WhereParams = {{QStringLiteral("ORDER"), orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()}};
        checkNumber(checks[1], {}, true);
    });
    chain(lines.BeforeEdit, [this](DataSet&) {
        edits = EditStamps();
        checkNumber(checks[1], {}, false);
    });
    chain(lines.BeforePost, [this](DataSet& d) { prepareOrderLineForPost(d, placed, settings); });
    // Inside the delete's transaction: a line that a delivery or return line
    // names stays, whatever that bill's status.
    chain(lines.BeforeDelete, [&lines](DataSet& d) {
        Database& db = lines.database();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_DETAIL_TABLE WHERE DETAIL_RECORD_ID = :LINE AND BILL_RECORD_ID IN "
                                     "(SELECT BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE WHERE ORDER_RECORD_ID = :ORDER)"),
                      {{QStringLiteral("LINE"), d.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->value()},
                       {QStringLiteral("ORDER"), d.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()}})
                .toInt()
            > 0) {
            // The message waits until the transaction has ended, so that an open dialog does not
            // keep its locks until the user answers; Abort then stops the delete.
            db.afterTransaction([] { ShowPrompt(QStringLiteral("有该的产品的发货记录,不能删除该产品")); });
            qz::Abort();
        }
    });
    // Inside the save's or the delete's transaction, after the line's write.
    totals.keep(lines, orderTotalsShape(),
                [this, &orders](const DataSet* savedLine) { updateOrderTotals(orders, settings, &totals, savedLine); });
}

} // namespace qz::orders
