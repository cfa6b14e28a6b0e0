/*
 * Describes the base-data tables to a SchemaRegistry. Each table is built as a TableDef through
 * chained col, key, unique and index calls, completed, and then passed to addTable. Local helpers
 * supply the column runs that several tables share, while attachment and pick-list tables come
 * from builders used with the employee kinds and field numbers. Column names and widths here have
 * to agree with the editors and field definitions that use them.
 */
#include "EmployeeAttachmentForms.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

namespace {

// The two code trees of this folder share one layout: id, parent id, name,
// sibling order, note, audit columns.
TableDef codeTreeTable(const QString& table, const QString& idColumn, const QString& nameColumn, int noteWidth)
{
    // Only the table name, two column names and the note width vary. The unique pair lets order
    // numbers repeat under different parents: (A, 1) and (B, 1) can both exist, but a second (A,
    // 1) cannot.
    TableDef t(table);
    t.col(idColumn, columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PRIOR_ID"), columntypes::kText16)
        .col(nameColumn, columntypes::text(20), columntypes::kSorted)
        .col(QStringLiteral("ORDER_ID"), columntypes::kInteger)
        .col(QStringLiteral("NOTE"), columntypes::text(noteWidth))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({idColumn})
        .unique({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")})
        .index({QStringLiteral("PRIOR_ID")});
    return t;
}

// Extends the given table in place and returns the result of the last col call, so the caller can
// continue the chain. The four audit columns land wherever the call stands among the other
// columns.
TableDef& withAudit(TableDef& t)
{
    return t.col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate);
}

} // namespace

// Tables of this folder.
void declareBasedataSchema(SchemaRegistry& registry)
{
    // Audit name columns hold user names of up to 20 bytes.
    registry.addTable(codeTreeTable(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"),
                                    QStringLiteral("ENDPRODUCT_TYPE_NAME"), 40));
    // Same layout as the product types, but with room for a note of 120 instead of 40.
    registry.addTable(codeTreeTable(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"),
                                    QStringLiteral("CLIENT_REGION_NAME"), 120));

    // The seed row is matched to the columns by position: COMPANY_ID G001, PRIOR_ID G002, eight
    // nulls from COMPANY_NAME to COMPANY_BANK, then 1 for ORDER_ID, the eleventh column. A column
    // inserted before ORDER_ID would need a matching value in the seed.
    TableDef company(QStringLiteral("SYS_COMPANY_TABLE"));
    // Also a tree through PRIOR_ID, with the same rule as the code trees: an order number is
    // unique among the children of one parent. It is spelled out here because address, bank and
    // contact columns stand between the name and the order.
    company.col(QStringLiteral("COMPANY_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PRIOR_ID"), columntypes::kText16)
        .col(QStringLiteral("COMPANY_NAME"), columntypes::text(40), columntypes::kSorted)
        .col(QStringLiteral("COMPANY_ADDRESS"), columntypes::text(50))
        .col(QStringLiteral("COMPANY_POSTCODE"), columntypes::text(10))
        .col(QStringLiteral("COMPANY_PHONE"), columntypes::text(40))
        .col(QStringLiteral("COMPANY_FAX"), columntypes::text(20))
        .col(QStringLiteral("COMPANY_EMAIL"), columntypes::text(30))
        .col(QStringLiteral("ACCOUNT_NUMBER"), columntypes::text(20))
        .col(QStringLiteral("COMPANY_BANK"), columntypes::text(30))
        .col(QStringLiteral("ORDER_ID"), columntypes::kInteger)
        .col(QStringLiteral("NOTE"), columntypes::text(20))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("COMPANY_ID")})
        .unique({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")})
        .index({QStringLiteral("PRIOR_ID")})
        // The company itself; the enrolment fills in its name and address.
        .seed({QStringLiteral("G001"), QStringLiteral("G002"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
               QVariant(), QVariant(), QVariant(), 1});
    registry.addTable(company);

    TableDef kind(QStringLiteral("QZ_CLIENT_KIND_TABLE"));
    // A flat list with no parent column. Names must differ, while CLIENT_KIND_ORDER has no such
    // rule, so two kinds may carry the same order number.
    kind.col(QStringLiteral("CLIENT_KIND_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_KIND_NAME"), columntypes::text(20), columntypes::kSorted)
        .col(QStringLiteral("CLIENT_KICKBACK_RATE"), columntypes::kFloat)
        .col(QStringLiteral("CLIENT_KIND_ORDER"), columntypes::kInteger)
        .col(QStringLiteral("NOTE"), columntypes::text(80))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("CLIENT_KIND_ID")})
        .unique({QStringLiteral("CLIENT_KIND_NAME")});
    registry.addTable(kind);

    // Documents and pictures of employees.
    registry.addTable(attachmentTable(EmployeeFileKind()));
    // Both attachment tables use the kind objects that the employee windows are built with, so a
    // change to a kind reaches the table definition and the windows together.
    registry.addTable(attachmentTable(EmployeePictureKind()));

    // Product units: the decimals a quantity in the unit may carry.
    registry.addTable(TableDef(QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"))
                          .col(QStringLiteral("ENDPRODUCT_UNIT"), columntypes::text(10),
                               QStringLiteral("NOT NULL COLLATE GB"))
                          .col(QStringLiteral("DECIMAL_NUMBER"), columntypes::kInteger)
                          .col(QStringLiteral("NOTE"), columntypes::text(60))
                          .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
                          .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
                          .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
                          .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
                          .key({QStringLiteral("ENDPRODUCT_UNIT")}));

    // Pick lists of the employee text fields (1-10 serve 50 bytes, 11-12 serve 160).
    for (int n = 1; n <= 12; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_EMPLOYEE_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n), n <= 10 ? 50 : 160));
    // Employees; each belongs to a department of SYS_COMPANY_TABLE.
    TableDef employee(QStringLiteral("QZ_EMPLOYEE_TABLE"));
    // Rows are keyed by EMPLOYEE_RECORD_ID. EMPLOYEE_ID is a separate value, held unique further
    // down but without NOT NULL.
    employee.col(QStringLiteral("COMPANY_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("EMPLOYEE_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("EMPLOYEE_ID"), columntypes::text(20))
        .col(QStringLiteral("EMPLOYEE_NAME"), columntypes::text(20), columntypes::kSorted)
        .col(QStringLiteral("EMPLOYEE_ORDER_ID"), columntypes::kInteger);
    // The counts of 4 dates, 12 texts and 6 numbers are repeated by the loops in
    // EmployeeEditorLayout. Raise one here and the editor needs the same change before it can show
    // the new column.
    for (int n = 1; n <= 4; ++n)
        employee.col(QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n), columntypes::kDate);
    // The widths follow the pick-list tables: field 10 still has 50 and field 11 has 160. Keeping
    // the two conditions equal ensures that a picked value fits its employee column.
    for (int n = 1; n <= 12; ++n)
        employee.col(QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n), columntypes::text(n <= 10 ? 50 : 160));
    employee.col(QStringLiteral("EMPLOYEE_TEXT_NOTE"), columntypes::text(160));
    for (int n = 1; n <= 6; ++n)
        employee.col(QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(n), columntypes::kFloat);
    // The chain continues on the same table, so EMPLOYEE_POST comes after the audit columns.
    withAudit(employee)
        .col(QStringLiteral("EMPLOYEE_POST"), columntypes::text(40))
        .key({QStringLiteral("EMPLOYEE_RECORD_ID")})
        .unique({QStringLiteral("EMPLOYEE_ID")})
        .index({QStringLiteral("COMPANY_ID")});
    registry.addTable(employee);

    // Tax rate and client-kind discounts of top-level product types.
    TableDef tax(QStringLiteral("QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE"));
    // The type alone is the key, so a product type has at most one tax row.
    tax.col(QStringLiteral("ENDPRODUCT_TYPE_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("ENDPRODUCT_TAX_RATE"), columntypes::kFloat)
        .col(QStringLiteral("NOTE"), columntypes::text(80));
    // The returned reference can be dropped, because the audit columns and the key were added to
    // tax itself.
    withAudit(tax).key({QStringLiteral("ENDPRODUCT_TYPE_ID")});
    registry.addTable(tax);
    TableDef kickback(QStringLiteral("QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE"));
    // One row holds the rate for one pairing of client kind and product type; both halves are NOT
    // NULL because together they form the key.
    kickback.col(QStringLiteral("CLIENT_KIND_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("ENDPRODUCT_TYPE_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_KICKBACK_RATE"), columntypes::kFloat)
        .col(QStringLiteral("NOTE"), columntypes::text(80));
    // The key leads with CLIENT_KIND_ID and so helps little when searching by product type alone;
    // the extra index covers that search.
    withAudit(kickback)
        .key({QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID")})
        .index({QStringLiteral("ENDPRODUCT_TYPE_ID")});
    registry.addTable(kickback);

    // Stock, ledger, cost and POS tables that only the product-type move and
    // delete read or write here; what else they hold is not this folder's.
    // The cost-month list names one cost table per month, "yyyy年mm月".
    registry.addTable(TableDef(QStringLiteral("QZ_ENDPRODUCT_COST_MONTH_TABLE"))
                          .col(QStringLiteral("ENDPRODUCT_COST_MONTH"), columntypes::text(10), QStringLiteral("NOT NULL"))
                          .key({QStringLiteral("ENDPRODUCT_COST_MONTH")}));
    // Each of these tables is declared with just the type column. It gets an index and no key,
    // since many rows may share one product type. The names come from a loop variable, which
    // QStringLiteral cannot take, hence fromLatin1; they must stay plain Latin-1 text.
    for (const char* name : {"QZ_ENDPRODUCT_DETAIL_TABLE", "QZ_ENDPRODUCT_MONTH_TABLE", "QZ_POS_SELL_DETAIL_TABLE",
                             "QZ_SUM_POS_DETAIL_TABLE", "QZ_SUM_POS_SELL_DETAIL_TABLE"})
        registry.addTable(TableDef(QString::fromLatin1(name))
                              .col(QStringLiteral("ENDPRODUCT_TYPE_ID"), columntypes::kText16)
                              .index({QStringLiteral("ENDPRODUCT_TYPE_ID")}));
}

} // namespace qz
