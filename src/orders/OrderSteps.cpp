#include "OrderSteps.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZLogonState.h"

namespace qz::orders {

QString orderHeading(const DataSet& orders, const QString& clientCaption)
{
    auto field = [&orders](const char* name) {
        const Field* f = orders.active() ? orders.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    const QString client = clientCaption + QLatin1Char(':') + field("CLIENT_NAME");
    const QString number = gOrderCaptions.value(QStringLiteral("ORDER_ID"));
    return number.isEmpty() ? client : number + QLatin1Char(':') + field("ORDER_ID") + QStringLiteral("  ") + client;
}

void stepThroughOrders(DataSet* orders, TQZForm::NavStep step, const std::function<void()>& reload)
{
    if (!orders || !orders->active() || orders->isEmpty())
        return;
    bool past = false;
    switch (step) {
    case TQZForm::navFirst: orders->first(); break;
    case TQZForm::navLast: orders->last(); break;
    case TQZForm::navPrior:
        orders->prior();
        past = orders->bof();
        break;
    case TQZForm::navNext:
        orders->next();
        past = orders->eof();
        break;
    }
    reload();
    if (past)
        ShowPrompt(step == TQZForm::navPrior ? QStringLiteral("已到第一个纪录") : QStringLiteral("已到最后一个纪录"));
}

} // namespace qz::orders
