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
}

} // namespace qz
