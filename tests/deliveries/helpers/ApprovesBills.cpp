// A desk approving and withdrawing one delivery bill through the delivery
// posting: arguments BOOK DESK COUNT BILL. COUNT 0 approves the bill once,
// after "ready" on stdout, when a line arrives on stdin (two desks start
// together); any other COUNT switches the status that many times, a "." on
// stdout after each, until done or killed.
#include "../../common/DeskProgram.h"
#include "BillColumns.h"
#include "BillRules.h"
#include "DeliveryApproval.h"
#include "QZLogonState.h"
#include "QZSchema.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    qz::declareSchemas();
    const QString bill = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    return qz::test::runDesk(argc, argv, [&bill](qz::Database&, const QString& desk, int count) {
        using namespace qz::deliveries;
        gCurrentUserName = desk;
        TQZQuery bills;
        BillRules rules;
        rules.install(bills, {});
        bills.setUpdateObject(&rules.status);
        bills.setSql(billListSelect(billListFields()) + QStringLiteral(" WHERE A.BILL_RECORD_ID = :B"));
        bills.setParam(QStringLiteral("B"), bill);
        bills.UserName = desk;
        bills.WorkDate = gWorkDate;
        bills.OpenData();
        const auto post = [&bills](const QString& status) {
            qz::test::saveWhileBusy([&] { PostDeliveryStatus(bills, status); }, [] { return true; });
        };
        if (count == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
            std::string go;
            std::getline(std::cin, go);
            post(kVerified);
            return;
        }
        for (int i = 0; i < count; ++i) {
            post(bills.fieldByName(QStringLiteral("STATUS"))->asString() == kVerified ? kUnverified : kVerified);
            std::printf(".");
            std::fflush(stdout);
        }
    });
}
