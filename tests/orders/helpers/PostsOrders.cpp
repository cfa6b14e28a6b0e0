// A desk approving and setting back the book's two large orders and copying
// the first of them, over and over, until the test kills it. It says "ready"
// once it is about to post.
#include "../../common/DeskProgram.h"
#include "OrderCopy.h"
#include "OrderRules.h"
#include "OrderStatusPosting.h"
#include "QZLogonState.h"
#include "QZSchema.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qz::declareSchemas();
    return qz::test::runDesk(argc, argv, [](qz::Database&, const QString& desk, int count) {
        gCurrentUserName = desk;
        TQZQuery orders;
        qz::orders::OrderHeaderRules rules;
        qz::orders::OrderSettings settings;
        settings.autoNumber = true;
        settings.moneyDecimals = 2;
        rules.install(orders, settings);
        orders.setSql(QStringLiteral("SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME FROM QZ_ORDER_MASTER_TABLE A "
                                     "LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
                                     "WHERE A.ORDER_RECORD_ID IN ('S1', 'S2') ORDER BY A.ORDER_RECORD_ID"));
        orders.OpenData();
        std::puts("ready");
        std::fflush(stdout);
        for (int i = 0; i < count; ++i) {
            for (const char* id : {"S1", "S2"}) {
                orders.locate(QStringLiteral("ORDER_RECORD_ID"), {QString::fromLatin1(id)});
                const bool approved = orders.fieldByName(QStringLiteral("STATUS"))->asString() != qz::orders::kUnverified;
                qz::orders::PostOrderStatus(orders, approved ? qz::orders::kUnverified : qz::orders::kVerified, settings,
                                            &rules.status);
            }
            orders.locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("S1")});
            qz::orders::CopyOrder(orders, {}, settings);
        }
    });
}
