// Tables of the quotations folder: the quotations, their documents and
// pictures, and the pick lists of their text fields.
#include "QZAttachments.h"
#include "QZColumnTypes.h"
#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareQuotationsSchema(SchemaRegistry& registry)
{
    // One price quoted to one client; the product is kept as text, not referenced.
    TableDef quote(QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE"));
    auto text = [&](const char* name, int width, const char* extra = "") {
        quote.col(QString::fromLatin1(name), QStringLiteral("VARCHAR(%1)").arg(width), QString::fromLatin1(extra));
    };
    auto number = [&](const char* name) { quote.col(QString::fromLatin1(name), columntypes::kFloat); };
    text("CLIENT_QUOTE_ID", 16, "NOT NULL");
    text("CLIENT_RECORD_ID", 16);
    text("ENDPRODUCT_TYPE_ID", 16);
    quote.col(QStringLiteral("ENDPRODUCT_QUOTE_DATE"), columntypes::kDate);
    text("ENDPRODUCT_NAME", 50, "COLLATE GB");
    text("ENDPRODUCT_STANDARD", 50, "COLLATE GB");
    text("ENDPRODUCT_UNIT", 10, "COLLATE GB");
    number("ENDPRODUCT_QUOTE_PRICE");
    number("ENDPRODUCT_QUOTE_NUMBER");
    number("ENDPRODUCT_NUMBER_NEW");
    quote.col(QStringLiteral("ENDPRODUCT_DATE_FIELD1"), columntypes::kDate);
    for (const char* field : {"ENDPRODUCT_TEXT_FIELD1", "ENDPRODUCT_TEXT_FIELD2", "ENDPRODUCT_TEXT_FIELD3"})
        text(field, 50, "COLLATE GB");
    text("ENDPRODUCT_TEXT_NOTE", 180);
    number("ENDPRODUCT_NUMBER_FIELD1");
    number("ENDPRODUCT_NUMBER_FIELD2");
    text("EDIT_NAME", 20, "COLLATE GB");
    quote.col(QStringLiteral("EDIT_DATE"), columntypes::kDate);
    text("CREATE_NAME", 20, "COLLATE GB");
    quote.col(QStringLiteral("CREATE_DATE"), columntypes::kDate);
    quote.key({QStringLiteral("CLIENT_QUOTE_ID")})
        .index({QStringLiteral("CLIENT_RECORD_ID")})
        // The lists' default order, read in index order instead of sorted.
        .index({QStringLiteral("ENDPRODUCT_QUOTE_DATE"), QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")});
    registry.addTable(quote);

    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_CPQUOTE_MASTER_FILE_TABLE"))));
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_CPQUOTE_MASTER_PICTURE_TABLE"))));

    // Pick lists of the quotation text fields; the value columns carry the
    // product column names.
    for (int n = 1; n <= 3; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_PENDPRODUCT_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), 50));
}

} // namespace qz
