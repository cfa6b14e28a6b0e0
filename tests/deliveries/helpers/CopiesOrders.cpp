// A desk copying one approved order into new delivery bills, one bill after
// another: arguments BOOK DESK COUNT ORDER. Each round adds the bill "K" + n
// and copies the order's lines into it, a "." on stdout after each, until
// COUNT rounds are done or the desk is killed.
#include "../../common/DeskProgram.h"
#include "BillColumns.h"
#include "BillRules.h"
#include "OrderLineCopy.h"
#include "QZLogonState.h"
#include "QZSchema.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qz::declareSchemas();
    const QString order = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    return qz::test::runDesk(argc, argv, [&order](qz::Database& db, const QString& desk, int count) {
        using namespace qz::deliveries;
        gCurrentUserName = desk;
        for (int n = 1; n <= count; ++n) {
            const QString bill = QStringLiteral("K%1").arg(n);
            db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, STATUS) "
                                   "VALUES (:B, :B, '销售发货', '未审核')"),
                    {{QStringLiteral("B"), bill}});
            TQZQuery bills;
            BillRules rules;
            rules.install(bills, {});
            bills.setSql(billListSelect(billListFields()) + QStringLiteral(" WHERE A.BILL_RECORD_ID = :B"));
            bills.setParam(QStringLiteral("B"), bill);
            bills.UserName = desk;
            bills.WorkDate = gWorkDate;
            bills.OpenData();
            bills.EditRecord();
            CopyRequest r;
            r.order = {QStringLiteral("N-") + order, order, QStringLiteral("C1"), QStringLiteral("K001"), QStringLiteral("华南贸易"),
                       {}, {}, {}, QStringLiteral("001002")};
            r.billType = kDelivery;
            if (!CopyOrderLines(bills, r))
                return;
            std::printf(".");
            std::fflush(stdout);
        }
    });
}
