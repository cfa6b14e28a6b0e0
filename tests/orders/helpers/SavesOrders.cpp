// A desk saving new orders through the order rules with numbering on, each
// for the book's client. Run twice at once by the two-desk test.
#include "../../common/DeskProgram.h"
#include "OrderRules.h"
#include "QZLogonState.h"
#include "QZSchema.h"

int main(int argc, char** argv)
{
    qz::declareSchemas(); // the writers come from the tables' declarations
    return qz::test::runDesk(argc, argv, [](qz::Database&, const QString& desk, int count) {
        gCurrentUserName = desk;
        TQZQuery orders;
        qz::orders::OrderHeaderRules rules;
        qz::orders::OrderSettings settings;
        settings.autoNumber = true;
        rules.install(orders, settings);
        orders.setSql(QStringLiteral("SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME FROM QZ_ORDER_MASTER_TABLE A "
                                     "LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID WHERE 1 = 0"));
        orders.OpenData();
        for (int i = 0; i < count; ++i) {
            // The number is shown when the order is added, long before the save.
            orders.AddRecord();
            orders.fieldByName(QStringLiteral("CLIENT_ID"))->setAsString(QStringLiteral("K001"));
            orders.fieldByName(QStringLiteral("CLIENT_NAME"))->setAsString(QStringLiteral("华南贸易"));
            qz::test::saveWhileBusy([&] { orders.SaveRecord(); }, [&] { return orders.state() == qz::DataSetState::Insert; });
        }
    });
}
