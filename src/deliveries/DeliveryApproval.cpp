// The delivery approval posting.
#include "DeliveryApproval.h"

#include "BillRules.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZHeldStatus.h"
#include "QZMoney.h"
#include "RecordStatus.h"
#include "TQZQuery.h"

#include <vector>

namespace qz::deliveries {

namespace {

struct Line {
    QVariant number; // DETAIL_RECORD_ID: the number of the order line it came from
    QVariant product;
    double quantity = 0, second = 0;
};

std::vector<Line> linesOf(Database& db, const QString& bill)
{
    std::vector<Line> lines;
    QSqlQuery q = db.select(QStringLiteral("SELECT DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_SELL_NUMBER, DETAIL_SELL_NUMBER_NEW FROM ")
                                + kBillLineTable + QStringLiteral(" WHERE BILL_RECORD_ID = :B ORDER BY DETAIL_RECORD_ID"),
                            {{QStringLiteral("B"), bill}});
    // Quantities read as money text: an empty one counts as 0.
    while (q.next())
        lines.push_back({q.value(0), q.value(1), MoneyToFloat(q.value(2).toString()), MoneyToFloat(q.value(3).toString())});
    return lines;
}

// Inside the posting's transaction, the bill held: whether every order line
// took its delta.
bool moveDelivered(Database& db, const QString& bill, const QString& order, bool add)
{
    // A bill without lines moves nothing: only its status changes, order or none.
    const std::vector<Line> lines = linesOf(db, bill);
    if (!lines.empty()
        && (order.trimmed().isEmpty()
            || db.scalar(QStringLiteral("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O"), {{QStringLiteral("O"), order}})
                       .toInt()
                   != 1))
        return false;
    // The sums are rounded as quantities are kept, so that 0.7 + 0.2 is 0.9.
    const QString update = QStringLiteral("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = ROUND(COALESCE(DETAIL_OUT_NUMBER, 0) + :Q, %1), "
                                          "DETAIL_OUT_NUMBER_NEW = ROUND(COALESCE(DETAIL_OUT_NUMBER_NEW, 0) + :Q2, %1) "
                                          "WHERE ORDER_RECORD_ID = :O AND DETAIL_RECORD_ID = :D AND ")
                               .arg(kQuantityDecimals)
                           + Dialect::nullSafeEquals(QStringLiteral("ENDPRODUCT_ID"), QStringLiteral(":P"));
    const double sign = add ? 1 : -1;
    for (const Line& l : lines) {
        int changed = 0;
        try {
            changed = db.exec(update, {{QStringLiteral("Q"), sign * l.quantity},
                                       {QStringLiteral("Q2"), sign * l.second},
                                       {QStringLiteral("O"), order},
                                       {QStringLiteral("D"), l.number},
                                       {QStringLiteral("P"), l.product}});
        } catch (const EDBEngineError& e) {
            if (e.kind() == DbErrorKind::LostConnection || e.kind() == DbErrorKind::Busy || e.kind() == DbErrorKind::DiskFull)
                throw; // the database's own message, not the posting's
            return false;
        }
        if (changed != 1)
            return false;
    }
    return true;
}

} // namespace

void PostDeliveryStatus(TQZQuery& bills, const QString& status)
{
    if (!bills.active() || bills.isEmpty())
        return;
    bills.RequireRight(rkVerify);
    Database& db = bills.database();
    const QString bill = bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString();
    const QString shown = bills.fieldByName(QStringLiteral("STATUS"))->asString();
    if (status == shown)
        return; // its quantities are on the order already, or were never there
    const PostedRecord record{kBillTable, QStringLiteral("BILL_RECORD_ID")};
    const QString orderColumn = QStringLiteral("ORDER_RECORD_ID");
    const PostingRefusal refusal = PostHeldStatus(db, record, bill, shown, {orderColumn}, [&](const HeldStatus& stored) -> PostingRefusal {
        if (!moveDelivered(db, bill, stored.value(orderColumn).toString(), status == kVerified))
            return {kQuantityError, true};
        // A refused status write tells its own message after the rollback.
        bills.VerifyRecord(status);
        return {};
    });
    if (refusal.refused())
        Abort();
}

bool ChangeDeliveryStatus(TQZQuery& bills, UpdateSql& statusWriter, UpdateSql& normalWriter, QWidget* parent)
{
    return clients::ChangeRecordStatus(bills, kUnverified, kVerified, &statusWriter, &normalWriter, parent,
                                       [&bills](const QString& status) { PostDeliveryStatus(bills, status); });
}

} // namespace qz::deliveries
