// A desk approving and withdrawing the book's receipts, over and over, until
// the test kills it. It says "ready" once it is about to post.
#include "../../common/DeskProgram.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "ReceiptApproval.h"
#include "ReceiptRules.h"
#include "TQZQuery.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qz::declareSchemas();
    return qz::test::runDesk(argc, argv, [](qz::Database&, const QString& desk, int count) {
        gCurrentUserName = desk;
        TQZQuery receipts;
        qz::receipts::ReceiptRules rules;
        rules.install(receipts, false);
        receipts.setSql(QStringLiteral("SELECT * FROM QZ_SELL_PAY_MONEY_TABLE ORDER BY SELL_PAY_RECORD_ID"));
        receipts.OpenData();
        receipts.setUpdateObject(&rules.status);
        std::puts("ready");
        std::fflush(stdout);
        for (int i = 0; i < count; ++i)
            for (receipts.first(); !receipts.eof(); receipts.next()) {
                const bool approved = receipts.fieldByName(QStringLiteral("STATUS"))->asString() == qz::receipts::kVerified;
                qz::receipts::PostReceiptStatus(receipts, approved ? qz::receipts::kUnverified : qz::receipts::kVerified);
            }
    });
}
