#pragma once
// What every window over order headers builds from the order header
// definitions: the column entries shared by query, grid and find dialog, the
// list's and the entry window's print fields, the sort choices and the
// program-wide captions. Pure: definition rows in, columns out. The order
// list takes the defaults; the orders of one client, the order picker and the
// unpaid-order pick differ only in the options.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QStringList>

#include <map>

namespace qz::orders {

struct OrderHeaderColumnOptions {
    // gFinancialFormat: the money columns are drawn in 11 ledger cells, 21 wide.
    bool financial = false;
    // ORDER_ID's footer counts the orders.
    bool countOrderIds = true;
    // The width of a CLIENT_ID added behind ORDER_ID.
    int insertedClientIdWidth = 30;
    // An added CLIENT_NAME is shown in the grid (the list always shows the
    // client's name); off, every added client column is for the find only.
    bool showInsertedClientName = true;
    // Sort keys name their column through the entry's alias ("B.CLIENT_ADD");
    // off, the plain column name.
    bool aliasedSortKeys = true;
    // Behind ORDER_ID only the client's number, name and region are added
    // (the order picks), and an added name brings the find-only client kind
    // as a defined one does.
    bool keyClientsOnly = false;
};

struct OrderHeaderColumns {
    TFieldsDataArray columns;       // query, grid and find dialog
    QStringList fieldOrder;         // the grid's first order: the columns' own
    TPrintFieldsArray listPrints;   // the list print: "D", master and detail
    TPrintFieldsArray masterPrints; // one order's header: "M", master only
    QStringList sortCaptions, sortFields;
    std::map<QString, QString> orderCaptions;  // what goes into gOrderCaptions
    std::map<QString, QString> clientCaptions; // what goes into gClientCaptions
};

// `header` and `clients` are the rows of SYS_ORDER_MASTER_FIELD_TABLE and
// SYS_CLIENT_FIELD_TABLE in any order; the clients give only captions (the
// built-in ones when the table has no row at all).
OrderHeaderColumns buildOrderHeaderColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& clients,
                                           const OrderHeaderColumnOptions& options = {});

// The captions into gOrderCaptions and gClientCaptions.
void publishCaptions(const OrderHeaderColumns& built);

// The caption of a client column as the order windows show it: the client
// definitions' caption, or without any client row the built-in ones
// ("客户编号", "客户名称", "联系电话", "联系人员", "客户地址").
QString orderClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field);

} // namespace qz::orders
