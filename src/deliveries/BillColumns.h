#pragma once
// What the bill lists build from the delivery field definitions: the column
// entries shared by query, grid and find dialog, the list's and the bill's
// print fields, the sort choices, the program-wide captions and the order of
// the list query's fields. Pure: definition rows in, columns out. The
// delivery list takes the defaults; the bills of one client or of one order
// differ only in the options.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QStringList>

#include <map>

namespace qz::deliveries {

struct BillColumnOptions {
    // gFinancialFormat: the money columns are drawn in 11 ledger cells, 21 wide.
    bool financial = false;
    // Client columns the header defines: searched through the join (alias
    // "B"), or, with this, without a find kind of their own and each followed
    // by a hidden search-only entry over the client table.
    bool clientSearchEntries = false;
    // The client-kind find entry behind a defined CLIENT_NAME.
    bool clientKindFind = true;
    // BILL_ID's footer counts the bills.
    bool countBillIds = true;
    // BILL_TYPE's footer counts them (the lists of one owner).
    bool countBillTypes = false;
    // The client columns added (hidden) when the header does not define them,
    // in this order, behind the column `clientsBehind`, this wide.
    QStringList insertedClients{QStringLiteral("CLIENT_ID"),           QStringLiteral("CLIENT_NAME"),
                                QStringLiteral("CLIENT_REGION_NAME"),  QStringLiteral("CLIENT_RELATION_NAME"),
                                QStringLiteral("CLIENT_PHONE"),        QStringLiteral("CLIENT_ADD")};
    QString clientsBehind = QStringLiteral("BILL_ID");
    int insertedClientWidth = 20;
    // The inserted CLIENT_ID's caption becomes the program-wide one.
    bool publishClientIdCaption = true;
};

struct BillColumns {
    TFieldsDataArray columns;        // query, grid and find dialog
    TPrintFieldsArray listPrints;    // the list print: "D", master and detail
    TPrintFieldsArray billPrints;    // one bill's header: "M", master only; money shown positive (NBILL_)
    QStringList sortCaptions, sortFields; // plain column names
    std::map<QString, QString> billCaptions;   // what goes into gBillCaptions
    std::map<QString, QString> clientCaptions; // what goes into gClientCaptions
    QStringList fieldOrder;          // the list query's fields, in the grid's default order
};

// `header`, `lines` and `clients` are the rows of SYS_SELL_MASTER_FIELD_TABLE,
// SYS_SELL_DETAIL_FIELD_TABLE and SYS_CLIENT_FIELD_TABLE in any order; the
// lines and clients give only captions (a money column needs its line row,
// an inserted client column its client row).
BillColumns buildBillColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                             const fielddefs::FieldDefinitions& clients, const BillColumnOptions& options = {});

// The fields of a bill list in their declared order: the bill, its client's
// join columns, the region name and the signed totals; every column of the
// bill table stands here once.
const QStringList& billListFields();
// The bill list's statement without conditions and order: the bill (A) with
// its client (B), the region name looked up by the bill's own region and the
// signed totals as placeholders (attachSignedTotals fills them), in `order`.
// A bill without a client is listed too.
// Puts the built bill and client captions into gBillCaptions and gClientCaptions.
void publishCaptions(const BillColumns& built);

QString billListSelect(const QStringList& order);

} // namespace qz::deliveries
