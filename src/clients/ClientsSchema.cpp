/*
 * Builds the table definitions of the client folder and hands them one by one to the schema
 * registry. Each table is assembled in a local TableDef, given its key, unique columns and
 * indexes, and then added. Attachment tables and pick lists come from shared builders that are
 * given names, and widths for the pick lists. The contact-person and related-affair modules are
 * split: their pick lists are registered here, and the rest of their tables by
 * declareSubRecordSchema at the end. The table and column names are plain strings that other code
 * builds again by itself, so a rename has to be made on both sides.
 */
#include "ClientSubRecords.h"
#include "QZColumnTypes.h"
#include "QZAttachments.h"
#include "QZSchema.h"

namespace qz {

// Tables of this folder.
void declareClientsSchema(SchemaRegistry& registry)
{
    TableDef client(QStringLiteral("QZ_CLIENT_TABLE"));
    // Captures client by reference, so each call adds a column to that one table at the point of
    // the call. Without a third argument the column gets no extra clause.
    auto text = [&](const QString& name, int width, const QString& extra = {}) {
        client.col(name, columntypes::text(width), extra);
    };
    text(QStringLiteral("STATUS"), 10);
    text(QStringLiteral("CLIENT_REGION_ID"), 16);
    // The one column of this table declared NOT NULL, because it is the primary key; CLIENT_ID
    // below is unique but may be left out.
    text(QStringLiteral("CLIENT_RECORD_ID"), 16, QStringLiteral("NOT NULL"));
    text(QStringLiteral("CLIENT_ID"), 20);
    text(QStringLiteral("CLIENT_NAME"), 50, columntypes::kSorted);
    text(QStringLiteral("CLIENT_RELATION_NAME"), 20);
    text(QStringLiteral("CLIENT_PHONE"), 60);
    text(QStringLiteral("CLIENT_ADD"), 160);
    client.col(QStringLiteral("CLIENT_OWE_MONEY"), columntypes::kNumber);
    text(QStringLiteral("CLIENT_EMPLOYEE_NAME"), 20);
    for (int n = 1; n <= 3; ++n)
        client.col(QStringLiteral("CLIENT_DATE_FIELD%1").arg(n), columntypes::kDate);
    // Fields 1 to 5 get width 50 and field 6 gets 160. The pick list loop further down repeats
    // this split, so a picked value fits its column only while both agree.
    for (int n = 1; n <= 6; ++n)
        text(QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), n <= 5 ? 50 : 160);
    text(QStringLiteral("CLIENT_TEXT_NOTE"), 160);
    for (int n = 1; n <= 3; ++n)
        client.col(QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), columntypes::kNumber);
    text(QStringLiteral("VERIFY_NAME"), 20);
    client.col(QStringLiteral("VERIFY_DATE"), columntypes::kDate);
    text(QStringLiteral("CREATE_NAME"), 20);
    client.col(QStringLiteral("CREATE_DATE"), columntypes::kDate);
    text(QStringLiteral("EDIT_NAME"), 20);
    client.col(QStringLiteral("EDIT_DATE"), columntypes::kDate);
    text(QStringLiteral("CLIENT_PHONE_NEW"), 80);
    text(QStringLiteral("CLIENT_KIND_ID"), 16);
    client.col(QStringLiteral("CLIENT_DATE_FIELD4"), columntypes::kDate);
    // The numbered series are split: text fields 1 to 6 stand above the audit columns and 7 to 12
    // here. All six are 50 wide, and the client pick list loop stops at 6, so these get no pick
    // list table from it.
    for (int n = 7; n <= 12; ++n)
        text(QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), 50);
    for (int n = 4; n <= 6; ++n)
        client.col(QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), columntypes::kNumber);
    client.key({QStringLiteral("CLIENT_RECORD_ID")})
        .unique({QStringLiteral("CLIENT_ID")})
        .index({QStringLiteral("CLIENT_REGION_ID")})
        .index({QStringLiteral("CLIENT_NAME")}) // the list sorts by name
        .index({QStringLiteral("CLIENT_KIND_ID")});
    // The definition is handed over with its key and indexes complete; a further column or index
    // belongs above this call.
    registry.addTable(client);

    // The log of manual changes of a client's outstanding money; rows are only added.
    TableDef change(QStringLiteral("QZ_CLIENT_CHANGE_TABLE"));
    // The key is the pair of client and change, while the unique rule covers the change id alone.
    // Change 7 of one client therefore rules out a change 7 of another, which the pair by itself
    // would allow.
    change.col(QStringLiteral("CLIENT_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_CHANGE_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_CHANGE_DATE"), columntypes::kDate)
        .col(QStringLiteral("CLIENT_CHANGE_TIME"), columntypes::text(8))
        .col(QStringLiteral("CLIENT_INTEGRAL_BEFORE"), columntypes::kNumber)
        .col(QStringLiteral("CLIENT_INTEGRAL_AFTER"), columntypes::kNumber)
        .col(QStringLiteral("CLIENT_CHANGE_NOTE"), columntypes::text(160))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .key({QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_CHANGE_ID")})
        .unique({QStringLiteral("CLIENT_CHANGE_ID")});
    registry.addTable(change);
    // The document and picture tables are both derived from a name alone, so their columns follow
    // the shared attachment layout and are not set here.
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_CLIENT_MASTER_FILE_TABLE"))));
    registry.addTable(attachmentTable(attachmentMember(QStringLiteral("QZ_CLIENT_MASTER_PICTURE_TABLE"))));

    TableDef gift(QStringLiteral("QZ_GIFT_NAME_TABLE"));
    // The name itself is the key, so two gifts cannot share one. NOT NULL and the collation go
    // together in the single extra argument.
    gift.col(QStringLiteral("GIFT_NAME"), columntypes::text(50), QStringLiteral("NOT NULL COLLATE GB"))
        .col(QStringLiteral("GIFT_PRICE"), columntypes::kNumber)
        .col(QStringLiteral("NOTE"), columntypes::text(160))
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("GIFT_NAME")});
    registry.addTable(gift);

    // The gifts handed to clients; a gift number is unique over the whole table.
    TableDef given(QStringLiteral("QZ_CLIENT_GIFT_TABLE"));
    // A given gift carries its own name and price, and no link to the gift name table is declared
    // here. The key begins with GIFT_ID, so finding the rows of one client relies on the separate
    // index on CLIENT_RECORD_ID.
    given.col(QStringLiteral("GIFT_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("CLIENT_RECORD_ID"), columntypes::kText16, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("GIFT_DATE"), columntypes::kDate)
        .col(QStringLiteral("GIFT_NAME"), columntypes::text(50), columntypes::kSorted)
        .col(QStringLiteral("GIFT_PRICE"), columntypes::kNumber)
        .col(QStringLiteral("GIFT_NUMBER"), columntypes::kNumber)
        .col(QStringLiteral("GIFT_MONEY"), columntypes::kNumber)
        .col(QStringLiteral("GIFT_INTEGRAL"), columntypes::kNumber)
        .col(QStringLiteral("NOTE"), columntypes::text(160))
        .col(QStringLiteral("STATUS"), columntypes::text(10))
        .col(QStringLiteral("VERIFY_NAME"), columntypes::text(20))
        .col(QStringLiteral("VERIFY_DATE"), columntypes::kDate)
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("GIFT_ID"), QStringLiteral("CLIENT_RECORD_ID")})
        .unique({QStringLiteral("GIFT_ID")})
        .index({QStringLiteral("CLIENT_RECORD_ID")});
    registry.addTable(given);

    // Pick lists of the client text fields (1-5 serve 50 bytes, 6 serves 160) and
    // of the contact-person and related-affair text fields (1-10: 50, 11-12: 160).
    for (int n = 1; n <= 6; ++n)
        registry.addTable(pickListTable(QStringLiteral("QZ_CLIENT_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), n <= 5 ? 50 : 160));
    // The table name has a C before the module prefix and the column has none: for n = 3,
    // QZ_CTRUCK_TEXT_FIELD3_TABLE holds TRUCK_TEXT_FIELD3. SubRecordModule::pickListTable and
    // textColumn form the same names from the prefix and must stay in step with these.
    for (int n = 1; n <= 12; ++n) {
        registry.addTable(pickListTable(QStringLiteral("QZ_CTRUCK_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("TRUCK_TEXT_FIELD%1").arg(n), n <= 10 ? 50 : 160));
        registry.addTable(pickListTable(QStringLiteral("QZ_CDEMAND_TEXT_FIELD%1_TABLE").arg(n),
                                        QStringLiteral("DEMAND_TEXT_FIELD%1").arg(n), n <= 10 ? 50 : 160));
    }
    clients::declareSubRecordSchema(registry);
}

} // namespace qz
