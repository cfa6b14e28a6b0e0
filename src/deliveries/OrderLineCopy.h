#pragma once
// Bringing an approved order into a delivery or return bill: the order's
// number and client into the bill's header, and its lines with what is left
// to deliver (or what was delivered, for a return) as the bill's lines, each
// priced as the order line charged the client. Also the single pick of one
// order line into the line being entered. The pickers are not used here:
// callers hand in the picked order and order line as values.
#include "BillRules.h"
#include "DeliveryLineModel.h"

#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class TQZQuery;

namespace qz {
class Database;
class DataSet;
} // namespace qz

namespace qz::deliveries {

inline const QString kCopyHeaderFailed = QStringLiteral("产品销售订单复制过程发生错误");
inline const QString kCopyLineFailed = QStringLiteral("产品销售订单发货产品复制过程发生错误");
inline const QString kCopyDone = QStringLiteral("产品销售订单发货产品复制完成");

// The picked order: a row of QZ_ORDER_MASTER_TABLE joined with its client.
struct PickedOrder {
    QString orderId, orderRecordId, clientRecordId, clientId, clientName, relationName, phone, address, regionId;
    static PickedOrder fromRow(const QVariantMap& row);
};

// One line of an order (QZ_ORDER_DETAIL_TABLE).
struct OrderLine {
    QVariant recordId; // DETAIL_RECORD_ID: the bill line's link to it
    QString typeId, productId, name, standard, unit, costPrice, price;
    // What the client is charged: the real unit price after the discount,
    // the amount after it (without tax) and the tax rate, as stored.
    QString realPrice, should, taxRate;
    double ordered = 0, orderedSecond = 0, delivered = 0, deliveredSecond = 0;
    static OrderLine fromRow(const QVariantMap& row);
};

// The line priced as the order line charged the client: its price and tax
// rate, the quantities as shown (positive on a return) as their editors get
// them, then the real unit price the client paid, so that the amounts follow
// it. The order's own quantity thus costs the order line's amounts, with and
// without tax, and any other quantity its share at the price paid.
void priceAsOrdered(DeliveryLineModel& line, const OrderLine& order, double quantity, double second);

// The quantities a copy stores (signed: negative on a return), or nothing
// when the line is not copied: a delivery copies ordered − delivered, a
// return −delivered, whenever that main quantity is not 0.
struct CopiedQuantities {
    double main = 0, second = 0;
};
std::optional<CopiedQuantities> copiedQuantities(const OrderLine& line, bool isReturn);

// The lines of an order in line-number order.
std::vector<OrderLine> readOrderLines(Database& db, const QString& orderRecordId);

// The stock question of a delivery line: true when the product's stock
// covers `quantity` or the clerk answers Yes. The product is found by its
// number, name and standard, bound.
bool stockAllows(Database& db, const QString& productId, const QString& name, const QString& standard, double quantity,
                 const QString& quantityText);

struct CopyRequest {
    PickedOrder order;
    QString billType;    // "销售发货" or "销售退货"
    bool stockWarning = false;
    BillSettings settings;
    std::function<void(int done, int count)> step;
};

// The copy into the bill `bills` is adding or editing (on a bill without
// lines): first the stock questions of a delivery, then in one transaction
// the order's row held and refused unless still "已审核" or "已发货" (another
// desk may have set it back or deleted it since it was picked), the header
// with the order (saved with the bill's checks), every copied line with its
// amounts, and the bill's totals. True when copied, the header saved; false
// when a question was answered No, the order was refused or a write failed
// (the message shown once the transaction has ended), with the rows, the
// header's editors and the lines as before.
bool CopyOrderLines(TQZQuery& bills, const CopyRequest& request);

// The single pick: the chosen order line's product, prices and number into
// the line being entered (`line`, of the bill `billRecordId`); its amounts
// then come from priceAsOrdered with the outstanding quantities.
void fillFromOrderLine(DataSet& line, const OrderLine& orderLine, const QString& billRecordId);

} // namespace qz::deliveries
