#pragma once
// The rules every order data set carries, in one place so that no order window
// copies them: for the header its insert rules, edit values, save checks and
// three writers; for the lines theirs. A window keeps one OrderHeaderRules (or
// OrderLineRules) beside its query and installs it before the query first opens;
// handlers the window set before run first (its editors' texts into the fields).
#include "BillRuleParts.h"
#include "BillTotals.h"
#include "OrderAmounts.h"
#include "OrderSettings.h"
#include "TQZQuery.h"

namespace qz::orders {

inline const QString kOrderTable = QStringLiteral("QZ_ORDER_MASTER_TABLE");
inline const QString kOrderLineTable = QStringLiteral("QZ_ORDER_DETAIL_TABLE");
inline const QString kUnverified = QStringLiteral("未审核");

// ---- the header (an order query joined with its client: A.* plus CLIENT_ID,
// CLIENT_NAME, CLIENT_RELATION_NAME, CLIENT_PHONE, CLIENT_ADD)

// New orders: ORDER_RECORD_ID "B" + yymmddhhnnss, STATUS "未审核", creator and
// work date, ORDER_DATE the work date, ORDER_ID the year counter of width 11
// when `autoNumber`, else two blanks that the clerk types over.
TInsertDataArray orderInsertRules(bool autoNumber);
// "单据编号重复" (blank numbers never clash); the client number and name must
// name a client, whose CLIENT_RECORD_ID is copied; "纪录编号重复", also on
// internal saves.
TCheckDataArray orderChecks();
// Whole rows by the old record id; the status columns by the old record id,
// number and region; the paid and outstanding money by the old id and number.
UpdateSql orderUpdate();
UpdateSql orderStatusUpdate();
UpdateSql orderMoneyUpdate();

class OrderHeaderRules : public bills::HeaderRules {
public:
    // The query's table, writers (`whole` in use), status lock ("未审核" only),
    // rules and handlers. Each add and edit takes the work date and user anew;
    // a number found taken is drawn again when it was generated (a new order)
    // and refused when it was typed (an order being edited). Every post
    // stores the outstanding amount (prepareOrderHeaderForPost); every
    // delete takes the order's lines, documents and salespeople with it or
    // is refused (DeleteOrderDependents).
    void install(TQZQuery& orders, const OrderSettings& given);

    UpdateSql money;
    OrderSettings settings;
};

// ---- the lines

// ORDER_RECORD_ID copied from `orders`, creator and work date, and
// DETAIL_RECORD_ID the next line number within the order (the condition's
// :ORDER is the order's record id).
TInsertDataArray orderLineInsertRules(TQZQuery& orders);
// The same product twice in an order is asked about ("已有此产品编号的产品记录，
// 记录重复是否保存"); "序号重复" for a line number the order has.
TCheckDataArray orderLineChecks();
// Lines by their old (ORDER_RECORD_ID, DETAIL_RECORD_ID); a stored line's
// delivered quantities are delivery approval's to write, never a line save's.
UpdateSql orderLineUpdate();

// What a clerk's save of an order refuses, in this order: the header being
// edited without its number or client (bills::headerRefusal), the line
// without its product number or name or unit, then its amounts
// (orderLineRefusal). An order line data set stores a line without them, as
// it always has: these are the clerk's save's.
bills::Refusal orderSaveRefusal(const DataSet& order, const DataSet& line, const OrderSettings& settings);
bills::Refusal orderLineProductRefusal(const DataSet& line);

class OrderLineRules {
public:
    // The line query's table, writer, master (`orders`, whose status locks its
    // lines), rules and handlers; line numbers count within the current order.
    // Before each post prepareOrderLineForPost with `placed`; a delete of a
    // line that a delivery or return line names is refused ("有该的产品的发货
    // 记录,不能删除该产品"); after each save and delete, inside its
    // transaction, the order's totals (updateOrderTotals).
    void install(TQZQuery& lines, TQZQuery& orders, const OrderSettings& given);

    TInsertDataArray inserts;
    TEditDataArray edits;
    TCheckDataArray checks; // 0 product asked, 1 line number
    UpdateSql update;
    OrderSettings settings;
    PlacedEditors placed; // the amount editors the line layout placed
    bills::RunningTotals totals;
};

} // namespace qz::orders
