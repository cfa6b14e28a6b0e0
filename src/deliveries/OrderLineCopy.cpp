// The order copy into a bill and the single order-line pick.
#include "OrderLineCopy.h"

#include "BillLineRules.h"
#include "OrderLineAmounts.h"
#include "OrderStatusPosting.h"
#include "QZDatabase.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZTreeConditions.h"
#include "TQZQuery.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qz::deliveries {

namespace {

// A stored null is no text, whichever database read it.
QString text(const QVariantMap& row, const char* column)
{
    // A column missing from the row gives an invalid variant and so reads as empty text too. Keys
    // are matched by case, which is why readOrderLines puts the names in upper case.
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
double number(const QVariantMap& row, const char* column) { return MoneyToFloat(text(row, column)); }

// Keeps an empty amount apart from 0: empty becomes an invalid variant, 0 stays a number.
QVariant orNull(std::optional<double> x) { return x ? QVariant(*x) : QVariant(); }
// Blank text, spaces included, gives an invalid variant, while "0" gives the number 0.
QVariant numberOrNull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(MoneyToFloat(t)); }

// The header columns the picked order fills.
const char* const kOrderColumns[] = {"ORDER_ID",   "ORDER_RECORD_ID",      "CLIENT_RECORD_ID", "CLIENT_ID",       "CLIENT_NAME",
                                     "CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD",       "CLIENT_REGION_ID", "BILL_TYPE"};

// The placeholders from :N to :Y use the letters noted at LineValue, and each name must also stand
// in the list CopyOrderLines binds. DETAIL_RECORD_ID takes the id of the order line, which ties
// the bill line to it and is what the duplicate check counts.
const QString kInsertLine = QStringLiteral(
    "INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
    "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_SELL_COST_PRICE, DETAIL_SELL_PRICE, DETAIL_SELL_NUMBER, DETAIL_SELL_NUMBER_NEW, "
    "DETAIL_SELL_MONEY, DETAIL_SEKICKBACK_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_SELL_TAX_RATE, DETAIL_SELL_TAX_MONEY, "
    "DETAIL_STAX_SHOULD_MONEY, CREATE_NAME, CREATE_DATE) VALUES (:BILL, :LINE, :TYPE, :ID, :NAME, :STANDARD, :UNIT, :COST, :PRICE, "
    ":N, :N2, :M, :K, :S, :T, :X, :Y, :USER, :TODAY)");

// Inside the copy's transaction: why the picked order cannot be copied now
// (another desk set it back or deleted it since it was listed), its row held
// until the copy ends; empty when it can.
QString orderRefusal(Database& db, const QString& orderRecordId)
{
    // Must be called inside the transaction, since the row lock lasts no longer than that. A null
    // status is taken as the order being gone.
    const QVariant status = orders::LockedOrderStatus(db, orderRecordId);
    if (status.isNull())
        return kRecordGone;
    // An order already marked shipped passes as well as a verified one; any other status is quoted
    // back to the user.
    if (status.toString() == orders::kVerified || status.toString() == orders::kShipped)
        return {};
    return QStringLiteral("该订单的状态已经被其他用户审核成 ") + status.toString() + QStringLiteral("，请重新选择订单");
}

// A step of the copy failed: what became of the data first, where the error
// tells it (a full disk, a lost connection), then the copy's own message.
void failedWith(QStringList& failures, const std::exception& error, const QString& message)
{
    // The messages are shown in list order, so the cause goes in ahead of the copy's own message.
    if (const QString cause = CauseOf(error); !cause.isEmpty())
        failures << cause;
    failures << message;
}

} // namespace

// The values are matched to the members by position and all of them are text, so the compiler
// would not notice two being swapped. Keep this list in the order in which PickedOrder declares
// its members.
PickedOrder PickedOrder::fromRow(const QVariantMap& row)
{
    return {text(row, "ORDER_ID"),   text(row, "ORDER_RECORD_ID"),      text(row, "CLIENT_RECORD_ID"),
            text(row, "CLIENT_ID"),  text(row, "CLIENT_NAME"),          text(row, "CLIENT_RELATION_NAME"),
            text(row, "CLIENT_PHONE"), text(row, "CLIENT_ADD"),         text(row, "CLIENT_REGION_ID")};
}

// Prices, amount and tax rate stay as text so that a blank can still be told from 0, which
// chargedUnitPrice and numberOrNull depend on. Quantities become numbers at once. The record id
// keeps the variant the database gave, so it is bound back with the same type.
OrderLine OrderLine::fromRow(const QVariantMap& row)
{
    OrderLine l;
    l.recordId = row.value(QStringLiteral("DETAIL_RECORD_ID"));
    l.typeId = text(row, "ENDPRODUCT_TYPE_ID");
    l.productId = text(row, "ENDPRODUCT_ID");
    l.name = text(row, "ENDPRODUCT_NAME");
    l.standard = text(row, "ENDPRODUCT_STANDARD");
    l.unit = text(row, "ENDPRODUCT_UNIT");
    l.costPrice = text(row, "DETAIL_ORDER_COST_PRICE");
    l.price = text(row, "DETAIL_ORDER_PRICE");
    l.realPrice = text(row, "DETAIL_REAL_ORDER_PRICE");
    l.should = text(row, "DETAIL_ORDER_SHOULD_MONEY");
    l.taxRate = text(row, "DETAIL_ORDER_TAX_RATE");
    l.ordered = number(row, "DETAIL_ORDER_NUMBER");
    l.orderedSecond = number(row, "DETAIL_ORDER_NUMBER_NEW");
    l.delivered = number(row, "DETAIL_OUT_NUMBER");
    l.deliveredSecond = number(row, "DETAIL_OUT_NUMBER_NEW");
    return l;
}

namespace {

// What the client pays for one unit: the amount after discount over the
// quantity, unrounded, so that the ordered quantity comes back to the order
// line's amount; the stored real price of a line without an amount; nothing
// (the price) without either.
std::optional<double> chargedUnitPrice(const OrderLine& o)
{
    // The test for 0 guards the division. An amount of 100 for 3 units gives 33.333…, which times
    // 3 is 100 again, where a price rounded to 33.33 would bring back 99.99. An amount of "0"
    // counts as an amount and gives a unit price of 0, so a free line stays free.
    if (o.ordered != 0 && !o.should.trimmed().isEmpty())
        return MoneyToFloat(o.should) / o.ordered;
    if (!o.realPrice.trimmed().isEmpty())
        return MoneyToFloat(o.realPrice);
    return std::nullopt;
}

} // namespace

// Takes quantities as shown, so positive for an ordinary return; the caller turns the sign. `load`
// runs no rule, so the price and the tax rate are put in first and are there when writing the
// quantities sets the rules going. With 10 ordered for 95 and 4 to copy, 9.5 is then entered as
// the real price, which means 38 after discount for the 4. Without a charged price that last step
// is left out and the line stays at its plain price.
void priceAsOrdered(DeliveryLineModel& line, const OrderLine& order, double quantity, double second)
{
    line.load(LineValue::Price, order.price);
    line.load(LineValue::TaxRate, order.taxRate);
    line.load(LineValue::RealPrice, {});
    line.load(LineValue::DiscountRate, {});
    line.write(LineValue::Quantity, quantityText(quantity));
    line.write(LineValue::Second, quantityText(second));
    // As if typed into the real-price editor: the amount after discount, the
    // discount, the tax, the total and the rate follow it.
    if (const std::optional<double> real = chargedUnitPrice(order))
        line.edit(LineValue::RealPrice, *real);
}

// The result is signed as stored. A line ordered 10 with 4 delivered gives 6 on a delivery and -4
// on a return, since a return takes back what went out, whatever was ordered. With 12 delivered of
// 10 a delivery copy gets -2.
std::optional<CopiedQuantities> copiedQuantities(const OrderLine& line, bool isReturn)
{
    // Only a main quantity of 0 skips a line: an over-delivered line gives
    // a delivery copy its excess in negative, a line delivered in negative
    // gives a return copy a positive line. What remains is taken as
    // quantities are kept (6 decimals), whatever noise a stored sum carries.
    const CopiedQuantities q =
        isReturn ? CopiedQuantities{-RoundQuantity(line.delivered), -RoundQuantity(line.deliveredSecond)}
                 : CopiedQuantities{RoundQuantity(line.ordered - line.delivered), RoundQuantity(line.orderedSecond - line.deliveredSecond)};
    // A line with nothing left of the main quantity is dropped even if its second quantity is
    // still open. The negated 0 of an undelivered line on a return also compares equal to 0.
    if (q.main == 0)
        return std::nullopt;
    return q;
}

// The lines come in the order of their record ids, and the copy asks its questions and inserts in
// that order. An order without lines gives an empty vector.
std::vector<OrderLine> readOrderLines(Database& db, const QString& orderRecordId)
{
    std::vector<OrderLine> lines;
    QSqlQuery q = db.select(QStringLiteral("SELECT * FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER ORDER BY DETAIL_RECORD_ID"),
                            {{QStringLiteral("ORDER"), orderRecordId}});
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        // fromRow looks the columns up by upper-case names, whereas the case a driver reports
        // depends on the database.
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toUpper(), q.value(i));
        lines.push_back(OrderLine::fromRow(row));
    }
    return lines;
}

bool stockAllows(Database& db, const QString& productId, const QString& name, const QString& standard, double quantity,
                 const QString& quantityText)
{
    const QString stock = SqlValue(db.name(),
                                   QStringLiteral("SELECT ENDPRODUCT_NUMBER FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_ID = :ID "
                                                  "AND ENDPRODUCT_NAME = :NAME AND ENDPRODUCT_STANDARD = :STANDARD"),
                                   {{QStringLiteral("ID"), productId}, {QStringLiteral("NAME"), name}, {QStringLiteral("STANDARD"), standard}});
    // Stock equal to the quantity is enough: 5 in stock for 5 passes without a question, 5 for 6
    // asks. The user's answer is then the result, so a shortage can be accepted.
    if (MoneyToFloat(stock) >= quantity)
        return true;
    return AskYesNo(QStringLiteral("该产品库存数量:") + stock + QStringLiteral("\r\n") + QStringLiteral("本次出库数量:") + quantityText
                    + QStringLiteral("\r\n") + QStringLiteral("出库数量大于库存数量,是否保存数据"));
}

// Works in three stages: the amounts of all lines are computed in memory and the stock questions
// asked; then one transaction saves the header, inserts the lines and updates the totals; on
// failure the header's editors are restored and the messages queued. True means the copy was
// committed, which also holds when no line had anything left to copy and only the header was
// saved.
bool CopyOrderLines(TQZQuery& bills, const CopyRequest& r)
{
    // The bill row must already be in edit, because the copy fills its fields and saves it.
    // Otherwise it returns false without a message.
    if (!bills.active() || bills.isEmpty() || !bills.editing())
        return false;
    Database& db = bills.database();
    const bool ret = isReturn(r.billType);
    const LineRounding rounding = orders::chainRounding(r.settings);

    struct Copied {
        OrderLine line;
        DeliveryLineModel amounts;
    };
    std::vector<Copied> copies;
    for (const OrderLine& line : readOrderLines(db, r.order.orderRecordId)) {
        const std::optional<CopiedQuantities> q = copiedQuantities(line, ret);
        if (!q)
            continue;
        DeliveryLineModel m(rounding, ret);
        // copiedQuantities gives the sign as stored, the model wants the values as shown. On a
        // return -4 goes in as 4, and stored() turns it back to -4 for the insert.
        priceAsOrdered(m, line, ret ? -q->main : q->main, ret ? -q->second : q->second);
        copies.push_back({line, m});
    }
    // The questions come before the write.
    if (r.stockWarning && !ret)
        for (const Copied& c : copies)
            if (!stockAllows(db, c.line.productId, c.line.name, c.line.standard, c.amounts.number(LineValue::Quantity),
                             c.amounts.text(LineValue::Quantity))) {
                // One refused line gives up the whole copy. Nothing has been written and no header
                // field changed yet, so there is nothing to restore.
                ShowError(kCopyLineFailed);
                return false;
            }

    // What the header's editors showed, put back when the copy fails.
    QHash<QString, QVariant> before;
    // Columns the bill query does not have are skipped here and again when the fields are filled,
    // so both loops deal with the same fields.
    for (const char* column : kOrderColumns)
        if (const Field* f = bills.findField(QString::fromLatin1(column)))
            before.insert(f->fieldName(), f->value());
    // Runs parallel to kOrderColumns and is read by the same index: a column added, removed or
    // moved there needs the same change here.
    const QString values[] = {r.order.orderId,   r.order.orderRecordId, r.order.clientRecordId, r.order.clientId,
                              r.order.clientName, r.order.relationName, r.order.phone,          r.order.address,
                              r.order.regionId,  r.billType};
    QStringList failures;
    {
        // The enclosing braces set the life of `tx`: it ends before `failures` is examined, so
        // uncommitted work is undone before the editors are restored. `failures` is declared
        // outside for that reason.
        Transaction tx(db);
        try {
            // Asked again here because the order may have changed since it was picked; from now on
            // its row is held. The reason is recorded before Abort, so it stands ahead of anything
            // the catch adds.
            if (const QString refusal = orderRefusal(db, r.order.orderRecordId); !refusal.isEmpty()) {
                failures << refusal;
                Abort();
            }
            for (size_t i = 0; i < std::size(kOrderColumns); ++i)
                if (Field* f = bills.findField(QString::fromLatin1(kOrderColumns[i])))
                    f->setAsString(values[i]);
            // The header is saved before any line, inside the same transaction, so a line that
            // fails later takes the header's change back too.
            bills.SaveRecord();
        } catch (const std::exception& e) {
            failedWith(failures, e, kCopyHeaderFailed);
        }
        // Lines are tried only after the header was saved. The separate try block lets the message
        // say which of the two steps failed.
        if (failures.isEmpty()) {
            try {
                // Comes before the inserts because gWorkDate is bound there as CREATE_DATE.
                RefreshWorkDate();
                const QString bill = bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString();
                int done = 0;
                // The check covers lines the bill held before this copy as well as those inserted
                // earlier in this loop. A single duplicate ends the whole copy; it is not skipped.
                for (const Copied& c : copies) {
                    // A bill holds each order line once.
                    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :BILL "
                                                 "AND DETAIL_RECORD_ID = :LINE"),
                                  {{QStringLiteral("BILL"), bill}, {QStringLiteral("LINE"), c.line.recordId}})
                            .toInt()
                        > 0) {
                        failures << QStringLiteral("已有该订单产品的发货记录,记录重复");
                        Abort();
                    }
                    const DeliveryLineModel& m = c.amounts;
                    // Cost and price are taken from the order's text, since they carry no sign and
                    // a blank must stay null. Quantities, money and tax come from stored(), which
                    // applies the sign of a return.
                    db.exec(kInsertLine, {{QStringLiteral("BILL"), bill},
                                          {QStringLiteral("LINE"), c.line.recordId},
                                          {QStringLiteral("TYPE"), c.line.typeId},
                                          {QStringLiteral("ID"), c.line.productId},
                                          {QStringLiteral("NAME"), c.line.name},
                                          {QStringLiteral("STANDARD"), c.line.standard},
                                          {QStringLiteral("UNIT"), c.line.unit},
                                          {QStringLiteral("COST"), numberOrNull(c.line.costPrice)},
                                          {QStringLiteral("PRICE"), numberOrNull(c.line.price)},
                                          {QStringLiteral("N"), orNull(m.stored(LineValue::Quantity))},
                                          {QStringLiteral("N2"), orNull(m.stored(LineValue::Second))},
                                          {QStringLiteral("M"), orNull(m.stored(LineValue::Money))},
                                          {QStringLiteral("K"), orNull(m.stored(LineValue::Discount))},
                                          {QStringLiteral("S"), orNull(m.stored(LineValue::Should))},
                                          {QStringLiteral("T"), orNull(m.stored(LineValue::TaxRate))},
                                          {QStringLiteral("X"), orNull(m.stored(LineValue::Tax))},
                                          {QStringLiteral("Y"), orNull(m.stored(LineValue::TaxTotal))},
                                          {QStringLiteral("USER"), gCurrentUserName},
                                          {QStringLiteral("TODAY"), gWorkDate}});
                    // Called after each insert with 1 up to the number of copies, still before the
                    // commit, so a full count does not yet mean the copy is kept. An exception
                    // thrown by the callback is handled like a failed line.
                    if (r.step)
                        r.step(++done, int(copies.size()));
                }
                // Runs once all lines are in and before the commit, so the lines and the bill's
                // totals are kept or lost together.
                updateDeliveryBillTotals(bills, r.settings);
                tx.commit();
            } catch (const std::exception& e) {
                failedWith(failures, e, kCopyLineFailed);
            }
        }
    }
    if (failures.isEmpty())
        return true;
    // The rollback took the rows back and put the header back into its
    // edit; its editors show what they showed before the pick.
    if (bills.editing())
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (Field* f = bills.findField(it.key()); f && f->value() != it.value())
                f->setValue(it.value());
    // The list is captured by copy, as the callback may run after this function has returned. The
    // two messages of the copy itself are shown as errors; a refusal, a duplicate or a cause is
    // shown as a prompt.
    db.afterTransaction([failures] {
        for (const QString& f : failures)
            f == kCopyHeaderFailed || f == kCopyLineFailed ? ShowError(f) : ShowPrompt(f);
    });
    return false;
}

// Fills only what identifies the product and the order line, plus the two prices; quantities and
// amounts are left for the caller to set.
void fillFromOrderLine(DataSet& line, const OrderLine& o, const QString& billRecordId)
{
    const std::pair<const char*, const QString*> texts[] = {{"ENDPRODUCT_TYPE_ID", &o.typeId},   {"ENDPRODUCT_ID", &o.productId},
                                                            {"ENDPRODUCT_NAME", &o.name},        {"ENDPRODUCT_STANDARD", &o.standard},
                                                            {"ENDPRODUCT_UNIT", &o.unit},        {"BILL_RECORD_ID", &billRecordId}};
    for (const auto& [column, value] : texts)
        line.fieldByName(QString::fromLatin1(column))->setAsString(*value);
    line.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->setValue(o.recordId);
    // A blank cost or price is written as null, so the bill line still tells a missing price from
    // a price of 0.
    line.fieldByName(QStringLiteral("DETAIL_SELL_COST_PRICE"))->setValue(numberOrNull(o.costPrice));
    line.fieldByName(QStringLiteral("DETAIL_SELL_PRICE"))->setValue(numberOrNull(o.price));
}

} // namespace qz::deliveries
