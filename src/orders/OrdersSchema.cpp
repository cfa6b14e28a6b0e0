// Tables of the orders folder: order headers and lines, the salespeople credited
// on an order, order documents and the pick lists of the order text fields.
#include "LineSchemaParts.h"
#include "QZAttachments.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

namespace {

using namespace columntypes;

TableDef orderMaster()
{
    TableDef t(QStringLiteral("QZ_ORDER_MASTER_TABLE"));
    t.columns = {{"ORDER_RECORD_ID", kText16},
                 {"ORDER_ID", "VARCHAR(20)"},
                 {"CLIENT_REGION_ID", kText16},
                 {"STATUS", "VARCHAR(10)"},
                 {"ORDER_DATE", kDate},
                 {"ORDER_OUT_DATE", kDate},
                 {"ORDER_OUT_TIME", "VARCHAR(10)"},
                 {"CLIENT_RECORD_ID", kText16},
                 {"BILL_ORDER_COST_MONEY", kNumber},
                 {"BILL_ORDER_MONEY", kNumber},
                 {"BILL_ORDER_KICKBACK_MONEY", kNumber},
                 {"BILL_ORDER_SHOULD_MONEY", kNumber},
                 {"BILL_ORDER_TAX_MONEY", kNumber},
                 {"BILL_OTAX_SHOULD_MONEY", kNumber},
                 {"BILL_ORDER_ADVANCE_MONEY", kNumber},
                 {"BILL_ORDER_OUT_MONEY", kNumber},
                 {"BILL_ORDER_PAY_MONEY", kNumber},
                 {"BILL_ORDER_OWE_MONEY", kNumber},
                 {"BILL_ORDER_EMPLOYEE_NAME", "VARCHAR(20)", kSorted},
                 {"BILL_ORDER_TEXT_FIELD1", "VARCHAR(50)", kSorted},
                 {"BILL_ORDER_TEXT_FIELD2", "VARCHAR(50)", kSorted},
                 {"BILL_ORDER_TEXT_FIELD3", "VARCHAR(50)", kSorted},
                 {"BILL_ORDER_TEXT_FIELD4", "VARCHAR(160)", kSorted},
                 {"BILL_ORDER_TEXT_NOTE", "VARCHAR(160)"},
                 {"BILL_ORDER_DATE_FIELD1", kDate},
                 {"BILL_ORDER_DATE_FIELD2", kDate},
                 {"BILL_ORDER_NUMBER_FIELD1", kNumber},
                 {"BILL_ORDER_NUMBER_FIELD2", kNumber},
                 {"VERIFY_NAME", "VARCHAR(20)"},
                 {"VERIFY_DATE", kDate}};
    t.audit();
    // With numbering off a new order keeps two blanks until its number is
    // typed, so only numbers that are not blank must differ.
    t.key({QStringLiteral("ORDER_RECORD_ID")})
        .uniqueWhere({QStringLiteral("ORDER_ID")}, QStringLiteral("TRIM(ORDER_ID) <> ''"))
        .index({QStringLiteral("ORDER_ID"), QStringLiteral("ORDER_DATE")}) // the lists' default order
        .index({QStringLiteral("CLIENT_RECORD_ID")})
        .index({QStringLiteral("CLIENT_REGION_ID")})
        .index({QStringLiteral("ORDER_DATE"), QStringLiteral("ORDER_ID")}); // dates, and the pickers' and queries' order
    return t;
}

TableDef orderDetail()
{
    TableDef t(QStringLiteral("QZ_ORDER_DETAIL_TABLE"));
    t.columns = {{"ORDER_RECORD_ID", kText16},
                 {"DETAIL_RECORD_ID", kNumber},
                 {"ENDPRODUCT_TYPE_ID", kText16},
                 {"ENDPRODUCT_ID", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_NAME", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_STANDARD", "VARCHAR(50)", kSorted},
                 {"ENDPRODUCT_UNIT", "VARCHAR(10)"},
                 {"DETAIL_ORDER_COST_PRICE", kNumber},
                 {"DETAIL_ORDER_NUMBER", kNumber},
                 {"DETAIL_ORDER_NUMBER_NEW", kNumber},
                 {"DETAIL_OUT_NUMBER", kNumber},
                 {"DETAIL_OUT_NUMBER_NEW", kNumber},
                 {"DETAIL_ORDER_PRICE", kNumber},
                 {"DETAIL_ORDER_MONEY", kNumber},
                 {"DETAIL_OKICKBACK_RATE", kNumber},
                 {"DETAIL_OKICKBACK_MONEY", kNumber},
                 {"DETAIL_REAL_ORDER_PRICE", kNumber},
                 {"DETAIL_ORDER_SHOULD_MONEY", kNumber},
                 {"DETAIL_ORDER_TAX_RATE", kNumber},
                 {"DETAIL_ORDER_TAX_MONEY", kNumber},
                 {"DETAIL_OTAX_SHOULD_MONEY", kNumber},
                 {"ORDER_TEXT_FIELD1", "VARCHAR(50)", kSorted},
                 {"ORDER_TEXT_FIELD2", "VARCHAR(50)", kSorted},
                 {"ORDER_NOTE", "VARCHAR(160)"},
                 {"ORDER_DATE_FIELD1", kDate},
                 {"ORDER_NUMBER_FIELD1", kNumber},
                 {"ORDER_NUMBER_FIELD2", kNumber}};
    t.audit();
    // The key leads with the order: it serves the join from the header too.
    t.key({QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("DETAIL_RECORD_ID")})
        .index({QStringLiteral("ENDPRODUCT_TYPE_ID")})
        .index(productSummaryIndex(QStringLiteral("ORDER_RECORD_ID"),
                                   {QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("DETAIL_ORDER_NUMBER_NEW"),
                                    QStringLiteral("DETAIL_ORDER_MONEY"), QStringLiteral("DETAIL_OKICKBACK_MONEY"),
                                    QStringLiteral("DETAIL_ORDER_SHOULD_MONEY"), QStringLiteral("DETAIL_ORDER_TAX_MONEY"),
                                    QStringLiteral("DETAIL_OTAX_SHOULD_MONEY"), QStringLiteral("DETAIL_OUT_NUMBER"),
                                    QStringLiteral("DETAIL_OUT_NUMBER_NEW"), QStringLiteral("DETAIL_ORDER_COST_PRICE")}));
    return t;
}

// The salespeople credited on an order; a salesperson stands once per order.
// EMPLOYEE_ID copies the employee number, which is 20 wide.
TableDef orderEmployee()
{
    TableDef t(QStringLiteral("QZ_ORDER_EMPLOYEE_TABLE"));
    t.columns = {{"ORDER_RECORD_ID", kText16},
                 {"COMPANY_ID", kText16},
                 {"STATUS", "VARCHAR(10)"},
                 {"EMPLOYEE_ID", "VARCHAR(20)"},
                 {"EMPLOYEE_NAME", "VARCHAR(20)", kSorted},
                 {"ORDER_MONEY", kNumber},
                 {"ORDER_COMMISSION_RATE", kNumber},
                 {"ORDER_COMMISSION_MONEY", kNumber},
                 {"NOTE", "VARCHAR(160)"},
                 {"VERIFY_NAME", "VARCHAR(20)"},
                 {"VERIFY_DATE", kDate}};
    t.audit();
    t.key({QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("EMPLOYEE_ID")}).index({QStringLiteral("EMPLOYEE_ID")});
    return t;
}

} // namespace

void declareOrdersSchema(SchemaRegistry& registry)
{
    const TableDef orders = orderMaster();
    registry.addTable(orders);
    // Books whose date index had the date alone: the pickers sorted every order themselves.
    registry.addMigration(rebuildIndex(orders, 1, 4));
    addLineTable(registry, orderDetail());
    registry.addTable(orderEmployee());
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_ORDER_MASTER_FILE_TABLE"))));

    // Pick lists of the order header text fields (1-3 serve 50 bytes, 4 serves 160)
    // and of the two order-line text fields.
    for (int n = 1; n <= 4; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_BILL_ORDER_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("BILL_ORDER_TEXT_FIELD%1").arg(n), n <= 3 ? 50 : 160));
    for (int n = 1; n <= 2; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_ORDER_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("ORDER_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
