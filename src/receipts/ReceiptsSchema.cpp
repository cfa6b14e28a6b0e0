// Tables of the receipts folder: the receipts, their documents and the pick
// lists of the receipt text fields.
#include "QZAttachments.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

namespace {

using namespace columntypes;

TableDef receipts()
{
    TableDef t(QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"));
    t.columns = {{"CLIENT_RECORD_ID", kText16},
                 {"SELL_PAY_RECORD_ID", kText16},
                 {"SELL_PAY_ID", "VARCHAR(20)"},
                 {"ORDER_RECORD_ID", kText16},
                 {"CLIENT_REGION_ID", kText16},
                 {"SELL_PAY_DATE", kDate},
                 {"SELL_PAY_MONEY", kNumber},
                 {"SELL_PAY_EMPLOYEE_NAME", "VARCHAR(20)", kSorted},
                 {"SELL_PAY_DATE_FIELD1", kDate},
                 {"SELL_PAY_DATE_FIELD2", kDate},
                 {"SELL_PAY_TEXT_FIELD1", "VARCHAR(50)", kSorted},
                 {"SELL_PAY_TEXT_FIELD2", "VARCHAR(50)", kSorted},
                 {"SELL_PAY_TEXT_FIELD3", "VARCHAR(50)", kSorted},
                 {"SELL_PAY_TEXT_FIELD4", "VARCHAR(50)", kSorted},
                 {"SELL_PAY_TEXT_NOTE", "VARCHAR(160)"},
                 {"SELL_PAY_NUMBER_FIELD1", kNumber},
                 {"SELL_PAY_NUMBER_FIELD2", kNumber},
                 {"SELL_PAY_NUMBER_FIELD3", kNumber},
                 {"STATUS", "VARCHAR(10)"},
                 {"VERIFY_NAME", "VARCHAR(20)"},
                 {"VERIFY_DATE", kDate}};
    t.audit();
    // A typed receipt number may be another receipt's; generated ones are
    // made sure by the numbering's check inside the save, which this serves.
    t.key({QStringLiteral("SELL_PAY_RECORD_ID")})
        .index({QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("STATUS")}) // an order's paid money
        .index({QStringLiteral("CLIENT_RECORD_ID")})
        .index({QStringLiteral("CLIENT_REGION_ID")})
        .index({QStringLiteral("SELL_PAY_DATE"), QStringLiteral("SELL_PAY_ID")}) // dates, and the list's order
        .index({QStringLiteral("SELL_PAY_ID")});
    return t;
}

} // namespace

void declareReceiptsSchema(SchemaRegistry& registry)
{
    const TableDef list = receipts();
    registry.addTable(list);
    // Books whose date index had the date alone: the list sorted every receipt itself.
    registry.addMigration(rebuildIndex(list, 1, 4));
    // Books that refused a typed number another receipt had: the unique index
    // on the number gives way to a plain one.
    Migration plainNumbers = rebuildIndex(list, 2, 5);
    plainNumbers.statements.prepend(QStringLiteral("DROP INDEX IF EXISTS UX_QZ_SELL_PAY_MONEY_TABLE_1"));
    registry.addMigration(plainNumbers);
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_SELL_MONEY_MASTER_FILE_TABLE"))));
    // Pick lists of the receipt text fields.
    for (int n = 1; n <= 4; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_PAY_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("SELL_PAY_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
