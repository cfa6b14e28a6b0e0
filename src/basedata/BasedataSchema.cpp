#include "EmployeeAttachmentForms.h"
#include "QZSchema.h"

namespace qz {

namespace {

// The two code trees of this folder share one layout: id, parent id, name,
// sibling order, note, audit columns.
TableDef codeTreeTable(const QString& table, const QString& idColumn, const QString& nameColumn, int noteWidth)
{
    TableDef t(table);
    t.col(idColumn, QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PRIOR_ID"), QStringLiteral("VARCHAR(16)"))
        .col(nameColumn, QStringLiteral("VARCHAR(20)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("ORDER_ID"), QStringLiteral("INTEGER"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(%1)").arg(noteWidth))
        .col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"))
        .key({idColumn})
        .unique({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")})
        .index({QStringLiteral("PRIOR_ID")});
    return t;
}

TableDef& withAudit(TableDef& t)
{
    return t.col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"));
}

} // namespace

// Tables of this folder.
void declareBasedataSchema(SchemaRegistry& registry)
{
    // Audit name columns hold user names of up to 20 bytes.
    registry.addTable(codeTreeTable(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"),
                                    QStringLiteral("ENDPRODUCT_TYPE_NAME"), 40));
    registry.addTable(codeTreeTable(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"),
                                    QStringLiteral("CLIENT_REGION_NAME"), 120));

    TableDef company(QStringLiteral("SYS_COMPANY_TABLE"));
    company.col(QStringLiteral("COMPANY_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PRIOR_ID"), QStringLiteral("VARCHAR(16)"))
        .col(QStringLiteral("COMPANY_NAME"), QStringLiteral("VARCHAR(40)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("COMPANY_ADDRESS"), QStringLiteral("VARCHAR(50)"))
        .col(QStringLiteral("COMPANY_POSTCODE"), QStringLiteral("VARCHAR(10)"))
        .col(QStringLiteral("COMPANY_PHONE"), QStringLiteral("VARCHAR(40)"))
        .col(QStringLiteral("COMPANY_FAX"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("COMPANY_EMAIL"), QStringLiteral("VARCHAR(30)"))
        .col(QStringLiteral("ACCOUNT_NUMBER"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("COMPANY_BANK"), QStringLiteral("VARCHAR(30)"))
        .col(QStringLiteral("ORDER_ID"), QStringLiteral("INTEGER"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"))
        .key({QStringLiteral("COMPANY_ID")})
        .unique({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")})
        .index({QStringLiteral("PRIOR_ID")})
        // The company itself; the enrolment fills in its name and address.
        .seed({QStringLiteral("G001"), QStringLiteral("G002"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
               QVariant(), QVariant(), QVariant(), 1});
    registry.addTable(company);

    TableDef kind(QStringLiteral("QZ_CLIENT_KIND_TABLE"));
    kind.col(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_KIND_NAME"), QStringLiteral("VARCHAR(20)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("CLIENT_KICKBACK_RATE"), QStringLiteral("FLOAT"))
        .col(QStringLiteral("CLIENT_KIND_ORDER"), QStringLiteral("INTEGER"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(80)"))
        .col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"))
        .key({QStringLiteral("CLIENT_KIND_ID")})
        .unique({QStringLiteral("CLIENT_KIND_NAME")});
    registry.addTable(kind);

    // Documents and pictures of employees.
    registry.addTable(attachmentTable(EmployeeFileKind()));
    registry.addTable(attachmentTable(EmployeePictureKind()));

    // Product units: the decimals a quantity in the unit may carry.
    registry.addTable(TableDef(QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"))
                          .col(QStringLiteral("ENDPRODUCT_UNIT"), QStringLiteral("VARCHAR(10)"),
                               QStringLiteral("NOT NULL COLLATE GB"))
                          .col(QStringLiteral("DECIMAL_NUMBER"), QStringLiteral("INTEGER"))
                          .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(60)"))
                          .col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
                          .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
                          .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
                          .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"))
                          .key({QStringLiteral("ENDPRODUCT_UNIT")}));

    // Pick lists of the employee text fields (1-10 serve 50 bytes, 11-12 serve 160).
    for (int n = 1; n <= 12; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_EMPLOYEE_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n), n <= 10 ? 50 : 160));
    // Employees; each belongs to a department of SYS_COMPANY_TABLE.
    TableDef employee(QStringLiteral("QZ_EMPLOYEE_TABLE"));
    employee.col(QStringLiteral("COMPANY_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("EMPLOYEE_RECORD_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("EMPLOYEE_ID"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("VARCHAR(20)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("EMPLOYEE_ORDER_ID"), QStringLiteral("INTEGER"));
    for (int n = 1; n <= 4; ++n)
        employee.col(QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n), QStringLiteral("DATE"));
    for (int n = 1; n <= 12; ++n)
        employee.col(QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n), QStringLiteral("VARCHAR(%1)").arg(n <= 10 ? 50 : 160));
    employee.col(QStringLiteral("EMPLOYEE_TEXT_NOTE"), QStringLiteral("VARCHAR(160)"));
    for (int n = 1; n <= 6; ++n)
        employee.col(QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(n), QStringLiteral("FLOAT"));
    withAudit(employee)
        .col(QStringLiteral("EMPLOYEE_POST"), QStringLiteral("VARCHAR(40)"))
        .key({QStringLiteral("EMPLOYEE_RECORD_ID")})
        .unique({QStringLiteral("EMPLOYEE_ID")})
        .index({QStringLiteral("COMPANY_ID")});
    registry.addTable(employee);

    // Tax rate and client-kind discounts of top-level product types.
    TableDef tax(QStringLiteral("QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE"));
    tax.col(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("ENDPRODUCT_TAX_RATE"), QStringLiteral("FLOAT"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(80)"));
    withAudit(tax).key({QStringLiteral("ENDPRODUCT_TYPE_ID")});
    registry.addTable(tax);
    TableDef kickback(QStringLiteral("QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE"));
    kickback.col(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("VARCHAR(16)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_KICKBACK_RATE"), QStringLiteral("FLOAT"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(80)"));
    withAudit(kickback)
        .key({QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID")})
        .index({QStringLiteral("ENDPRODUCT_TYPE_ID")});
    registry.addTable(kickback);

    // Stock, ledger, cost and POS tables that only the product-type move and
    // delete read or write here; what else they hold is not this folder's.
    // The cost-month list names one cost table per month, "yyyy年mm月".
    registry.addTable(TableDef(QStringLiteral("QZ_ENDPRODUCT_COST_MONTH_TABLE"))
                          .col(QStringLiteral("ENDPRODUCT_COST_MONTH"), QStringLiteral("VARCHAR(10)"), QStringLiteral("NOT NULL"))
                          .key({QStringLiteral("ENDPRODUCT_COST_MONTH")}));
    for (const char* name : {"QZ_ENDPRODUCT_DETAIL_TABLE", "QZ_ENDPRODUCT_MONTH_TABLE", "QZ_POS_SELL_DETAIL_TABLE",
                             "QZ_SUM_POS_DETAIL_TABLE", "QZ_SUM_POS_SELL_DETAIL_TABLE"})
        registry.addTable(TableDef(QString::fromLatin1(name))
                              .col(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("VARCHAR(16)"))
                              .index({QStringLiteral("ENDPRODUCT_TYPE_ID")}));
}

} // namespace qz
