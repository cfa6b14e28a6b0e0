#pragma once
// The one posting of a delivery or return bill's approval and its
// withdrawal: the bill's quantities reach the delivered quantities of its
// order's lines, and leave them again. Every approve button of the delivery
// windows calls ChangeDeliveryStatus; nothing else writes these quantities.
#include "QZDataSet.h"

#include <QString>

class QWidget;
class TQZQuery;

namespace qz::deliveries {

inline const QString kQuantityError = QStringLiteral("修改产品销售订单里的发货数量发生错误");

// Writes `status` on the current bill of `bills` (a bill list's query over
// QZ_SELL_MASTER_TABLE, its current writer the status writer), in one
// transaction (a caller's savepoint when one is open):
// - the bill's STATUS, read with its row held (PostHeldStatus), must still
//   be the one `bills` shows, else the bill is refused as gone or changed;
// - each line's DETAIL_SELL_NUMBER and DETAIL_SELL_NUMBER_NEW are added to
//   (for "已审核") or taken from (otherwise) DETAIL_OUT_NUMBER and
//   DETAIL_OUT_NUMBER_NEW of its order line, as X = X + delta; each
//   statement must change exactly one line of the bill's order, the one of
//   the line's number and product, else kQuantityError (so does a bill
//   with lines and without an order; one without lines changes its status
//   only);
// - then STATUS, VERIFY_NAME and VERIFY_DATE through `bills`.
// A refusal or a failed write rolls everything back, is told once the
// transaction has ended and ends the command (qz::Abort). The verify right
// of `bills` is checked first. Nothing happens on a closed or empty list, nor
// when `status` is the one `bills` shows.
void PostDeliveryStatus(TQZQuery& bills, const QString& status);

// The approve button of every delivery window: the status dialog over
// "未审核" and "已审核" on the current bill; a new choice is posted above
// through `statusWriter`; `normalWriter` is the list's writer again however
// it ends. True when a status was written.
bool ChangeDeliveryStatus(TQZQuery& bills, UpdateSql& statusWriter, UpdateSql& normalWriter, QWidget* parent);

} // namespace qz::deliveries
