// Tables of the products folder: products, their notes, documents, pictures, prices per client kind and pick lists.
#include "QZAttachments.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareProductsSchema(SchemaRegistry& registry)
{
    // Products under the product-type tree; the list sorts on number, name and standard.
    TableDef product(QStringLiteral("BOM_ENDPRODUCT_TABLE"));
    // ENDPRODUCT_RECORD_ID identifies the row and is what the note and price tables refer to.
    // ENDPRODUCT_ID is the number people read; it gets an index further down but is no part of the
    // key, so its uniqueness is a matter for the product list's checks.
    product.col(QStringLiteral("ENDPRODUCT_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("ENDPRODUCT_TYPE_ID"), columntypes::kText16)
        .col(QStringLiteral("ENDPRODUCT_ID"), columntypes::text(50), columntypes::kSorted)
        .col(QStringLiteral("ENDPRODUCT_NAME"), columntypes::text(50), columntypes::kSorted)
        .col(QStringLiteral("ENDPRODUCT_STANDARD"), columntypes::text(50), columntypes::kSorted)
        .col(QStringLiteral("ENDPRODUCT_UNIT"), columntypes::text(10), columntypes::kSorted);
    // Plain names in a list, because these columns follow no numbering; fromLatin1 is enough as
    // they are pure ASCII.
    for (const char* number : {"ENDPRODUCT_COST_PRICE", "ENDPRODUCT_SELL_PRICE", "ENDPRODUCT_NUMBER", "ENDPRODUCT_MIN_NUMBER",
                               "ENDPRODUCT_MAX_NUMBER", "ENDPRODUCT_NUMBER_NEW"})
        product.col(QString::fromLatin1(number), columntypes::kFloat);
    // Yields ENDPRODUCT_DATE_FIELD1 and ENDPRODUCT_DATE_FIELD2.
    for (int n = 1; n <= 2; ++n)
        product.col(QStringLiteral("ENDPRODUCT_DATE_FIELD%1").arg(n), columntypes::kDate);
    // The width depends on n: field 4 becomes VARCHAR(50), field 5 VARCHAR(160). The pick list
    // loop at the end of this function repeats the same split; change both together, or a list
    // could offer a value too long for its product column.
    for (int n = 1; n <= 6; ++n)
        product.col(QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), QStringLiteral("VARCHAR(%1)").arg(n <= 4 ? 50 : 160),
                    columntypes::kSorted);
    // A short remark kept in the product row itself, separate from the long ENDPRODUCT_NOTE that
    // has its own table below.
    product.col(QStringLiteral("ENDPRODUCT_TEXT_NOTE"), columntypes::text(160));
    for (int n = 1; n <= 2; ++n)
        product.col(QStringLiteral("ENDPRODUCT_NUMBER_FIELD%1").arg(n), columntypes::kFloat);
    // The product list fills the two CREATE columns through its insert data. The index on
    // ENDPRODUCT_TYPE_ID serves the list, which shows products by the node selected in the type
    // tree.
    product.col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("ENDPRODUCT_RECORD_ID")})
        .index({QStringLiteral("ENDPRODUCT_TYPE_ID")})
        .index({QStringLiteral("ENDPRODUCT_ID")});
    // The loops above add columns step by step, so the definition needs a variable and is
    // registered once it is complete; the tables below fit in one expression.
    registry.addTable(product);

    // One free text per product.
    registry.addTable(TableDef(QStringLiteral("QZ_ENDPRODUCT_NOTE_TABLE"))
                          .col(QStringLiteral("ENDPRODUCT_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("ENDPRODUCT_NOTE"), columntypes::kLongText)
                          .key({QStringLiteral("ENDPRODUCT_RECORD_ID")}));

    // Documents and pictures of products.
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_ENDPRODUCT_MASTER_FILE_TABLE"))));
    // Pictures get the same table shape as documents and differ in the table name, so a change in
    // attachmentTable reaches both.
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE"))));

    // Sale prices of a product for the clients of one kind; one price per kind and product.
    registry.addTable(TableDef(QStringLiteral("QZ_CLIENT_ENDPRODUCT_PRICE_TABLE"))
                          .col(QStringLiteral("CLIENT_KIND_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("ENDPRODUCT_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("CLIENT_ENDPRODUCT_PRICE"), columntypes::kFloat)
                          .col(QStringLiteral("NOTE"), columntypes::text(80))
                          .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
                          .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
                          .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
                          .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
                          .key({QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("ENDPRODUCT_RECORD_ID")})
                          .index({QStringLiteral("ENDPRODUCT_RECORD_ID")}));

    // Pick lists of the product text fields (1-4 serve 50 bytes, 5-6 serve 160).
    for (int n = 1; n <= 6; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_ENDPRODUCT_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), n <= 4 ? 50 : 160));
}

} // namespace qz
