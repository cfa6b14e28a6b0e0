/*
 * Builds the heading from the opener's current order and passes its steps on to the shared record
 * stepping.
 */
#include "OrderSteps.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZRecordSteps.h"

namespace qz::orders {

QString orderHeading(const DataSet& orders, const QString& clientCaption)
{
    // A closed set or a missing column gives an empty text, so the caption then stands without a
    // value.
    auto field = [&orders](const char* name) {
        const Field* f = orders.active() ? orders.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    const QString client = clientCaption + QLatin1Char(':') + field("CLIENT_NAME");
    const QString number = gOrderCaptions.value(QStringLiteral("ORDER_ID"));
    // With the captions No and Client, order B7 of client X reads "No:B7  Client:X"; an empty
    // number caption leaves "Client:X".
    return number.isEmpty() ? client : number + QLatin1Char(':') + field("ORDER_ID") + QStringLiteral("  ") + client;
}

void stepThroughOrders(DataSet* orders, TQZForm::NavStep step, const std::function<void()>& reload)
{
    StepThroughRecords(orders, step, reload);
}

} // namespace qz::orders
