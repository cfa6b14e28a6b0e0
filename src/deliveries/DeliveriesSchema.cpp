// Tables of the deliveries folder: delivery and return bills with their lines
// and documents, and the pick lists of the bill text fields.
#include "LineSchemaParts.h"
#include "QZAttachments.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

namespace {

using namespace columntypes;

// One row per delivery ("销售发货") or return ("销售退货") bill; a return
// stores its amounts negated.
TableDef sellMaster()
{
    TableDef t(QStringLiteral("QZ_SELL_MASTER_TABLE"));
    t.columns = {{"BILL_RECORD_ID", kText16},
                 {"BILL_ID", "VARCHAR(20)"},
                 {"BILL_TYPE", kText16},
                 {"CLIENT_REGION_ID", kText16},
                 {"STATUS", "VARCHAR(10)"},
                 {"BILL_DATE", kDate},
                 {"CLIENT_RECORD_ID", kText16},
                 {"ORDER_RECORD_ID", kText16},
                 {"ORDER_ID", "VARCHAR(20)"},
                 {"BILL_SELL_COST_MONEY", kFloat},
                 {"BILL_SELL_MONEY", kFloat},
                 {"BILL_SELL_KICKBACK_MONEY", kFloat},
                 {"BILL_SELL_SHOULD_MONEY", kFloat},
                 {"BILL_SELL_TAX_MONEY", kFloat},
                 {"BILL_SETAX_SHOULD_MONEY", kFloat},
                 {"BILL_EMPLOYEE_NAME", "VARCHAR(20)", kSorted},
                 {"BILL_TEXT_FIELD1", "VARCHAR(50)", kSorted},
                 {"BILL_TEXT_FIELD2", "VARCHAR(50)", kSorted},
                 {"BILL_TEXT_FIELD3", "VARCHAR(50)", kSorted},
                 {"BILL_TEXT_FIELD4", "VARCHAR(160)", kSorted},
                 {"BILL_TEXT_NOTE", "VARCHAR(160)"},
                 {"BILL_DATE_FIELD1", kDate},
                 {"BILL_DATE_FIELD2", kDate},
                 {"BILL_NUMBER_FIELD1", kFloat},
                 {"BILL_NUMBER_FIELD2", kFloat},
                 {"VERIFY_NAME", "VARCHAR(20)"},
                 {"VERIFY_DATE", kDate}};
    t.audit();
    // A bill number is typed after "  " with numbering off: only numbers
    // that are not blank must differ within a bill type.
    t.key({QStringLiteral("BILL_RECORD_ID")})
        .uniqueWhere({QStringLiteral("BILL_ID"), QStringLiteral("BILL_TYPE")}, QStringLiteral("TRIM(BILL_ID) <> ''"))
        .index({QStringLiteral("BILL_ID"), QStringLiteral("BILL_DATE")})
        .index({QStringLiteral("ORDER_RECORD_ID")})
        .index({QStringLiteral("CLIENT_RECORD_ID")})
        .index({QStringLiteral("CLIENT_REGION_ID")})
        .index({QStringLiteral("BILL_DATE"), QStringLiteral("BILL_ID")}); // dates, and the line queries' order
    return t;
}

// One row per line of a bill; DETAIL_RECORD_ID is the number of the order
// line it delivers or returns.
TableDef sellDetail()
{
    TableDef t(QStringLiteral("QZ_SELL_DETAIL_TABLE"));
    t.columns = {{"BILL_RECORD_ID", kText16},
                 {"DETAIL_RECORD_ID", kNumber},
                 {"ENDPRODUCT_TYPE_ID", kText16},
                 {"ENDPRODUCT_ID", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_NAME", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_STANDARD", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_UNIT", "VARCHAR(10)"},
                 {"DETAIL_SELL_COST_PRICE", kNumber},
                 {"DETAIL_SELL_NUMBER", kNumber},
                 {"DETAIL_SELL_PRICE", kNumber},
                 {"DETAIL_SELL_MONEY", kNumber},
                 {"DETAIL_SEKICKBACK_MONEY", kNumber},
                 {"DETAIL_SELL_SHOULD_MONEY", kNumber},
                 {"DETAIL_SELL_TAX_RATE", kNumber},
                 {"DETAIL_SELL_TAX_MONEY", kNumber},
                 {"DETAIL_STAX_SHOULD_MONEY", kNumber},
                 {"DETAIL_SELL_NUMBER_NEW", kNumber},
                 {"SELL_TEXT_FIELD1", "VARCHAR(50)", kSorted},
                 {"SELL_TEXT_FIELD2", "VARCHAR(50)", kSorted},
                 {"SELL_NOTE", "VARCHAR(160)"},
                 {"SELL_DATE_FIELD1", kDate},
                 {"SELL_NUMBER_FIELD1", kNumber},
                 {"SELL_NUMBER_FIELD2", kNumber}};
    t.audit();
    t.key({QStringLiteral("BILL_RECORD_ID"), QStringLiteral("DETAIL_RECORD_ID")})
        .index({QStringLiteral("ENDPRODUCT_TYPE_ID")})
        .index(productSummaryIndex(QStringLiteral("BILL_RECORD_ID"),
                                   {QStringLiteral("DETAIL_SELL_NUMBER"), QStringLiteral("DETAIL_SELL_NUMBER_NEW"),
                                    QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("DETAIL_SEKICKBACK_MONEY"),
                                    QStringLiteral("DETAIL_SELL_SHOULD_MONEY"), QStringLiteral("DETAIL_SELL_TAX_MONEY"),
                                    QStringLiteral("DETAIL_STAX_SHOULD_MONEY")}));
    return t;
}

} // namespace

// The definition tables of the bills are the field definitions folder's.
void declareDeliveriesSchema(SchemaRegistry& registry)
{
    const TableDef bills = sellMaster();
    registry.addTable(bills);
    // Books whose date index had the date alone: the line queries sorted every line themselves.
    registry.addMigration(rebuildIndex(bills, 1, 5));
    addLineTable(registry, sellDetail());
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_SELL_MASTER_FILE_TABLE"))));

    // Pick lists of the delivery header text fields (1-3 serve 50 bytes, 4 serves 160)
    // and of the two delivery-line text fields.
    for (int n = 1; n <= 4; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_BILL_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("BILL_TEXT_FIELD%1").arg(n), n <= 3 ? 50 : 160));
    for (int n = 1; n <= 2; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_SELL_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("SELL_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
