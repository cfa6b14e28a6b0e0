#pragma once
// The one posting of a receipt's approval and its withdrawal: the status, the
// paid and outstanding money of the receipt's order and the client's
// outstanding money move together. Every approve button of the receipt
// windows calls ChangeReceiptStatus; nothing else writes these amounts for a
// receipt.
#include "QZDataSet.h"

#include <QString>

class QWidget;
class TQZQuery;

namespace qz::receipts {

inline const QString kClientFailed = QStringLiteral("修改客户资料里的未付金额发生错误");
inline const QString kOrderFailed = QStringLiteral("修改产品销售订单里的已收金额发生错误");

// Writes `status` on the current receipt of `receipts` (its current writer
// the status writer), in one transaction (a caller's savepoint when one is
// open), from the stored receipt:
// - its STATUS, read with its row held (PostHeldStatus), must still be the
//   one `receipts` shows, else the receipt is refused as gone or changed;
// - the client's CLIENT_OWE_MONEY moves by − SELL_PAY_MONEY when approving,
//   + when withdrawing (exactly one client row, else kClientFailed);
// - the order's BILL_ORDER_PAY_MONEY becomes the sum of its approved
//   receipts and BILL_ORDER_OWE_MONEY BILL_OTAX_SHOULD_MONEY − that sum, in
//   one statement, both rounded to the money decimals (exactly one order
//   row, else kOrderFailed);
// - then STATUS, VERIFY_NAME and VERIFY_DATE through `receipts`.
// A refusal or a failed write rolls everything back, is told once the
// transaction has ended and ends the command (qz::Abort). The verify right
// of `receipts` is checked first. Nothing happens on a closed or empty query.
// `orders` and `clients`, when given, are the opener's data sets: a row of
// the receipt's order or client then shows what was stored.
void PostReceiptStatus(TQZQuery& receipts, const QString& status, DataSet* orders = nullptr, DataSet* clients = nullptr);

// The approve button of every receipt window: the status dialog over
// "未审核" and "已审核" on the current receipt; a new choice is posted above
// through `statusWriter`; `normalWriter` is the query's writer again however
// it ends. True when a status was written.
bool ChangeReceiptStatus(TQZQuery& receipts, UpdateSql& statusWriter, UpdateSql& normalWriter, QWidget* parent,
                         DataSet* orders = nullptr, DataSet* clients = nullptr);

} // namespace qz::receipts
