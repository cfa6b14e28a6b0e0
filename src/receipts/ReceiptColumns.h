#pragma once
// What every window over receipts builds from the receipt definitions: the
// column entries shared by query, grid and find dialog, the print fields,
// the sort choices, the program-wide captions and the order of the query's
// fields. Pure: definition rows in, columns out. The receipt list takes the
// defaults; the receipts of one order, of one client and the read-only list
// differ only in the options.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QStringList>

#include <map>

namespace qz::receipts {

// How a window shows the client of a receipt.
enum class ReceiptClients {
    // The receipt list: defined client columns searched through the join
    // (alias "B"), the client kind searchable behind CLIENT_NAME; behind
    // SELL_PAY_MONEY the client's number (hidden), name (shown) and, when not
    // defined, region name (hidden), each searchable but the region.
    Searched,
    // The receipts of one order or one client: behind SELL_PAY_MONEY the
    // client's number, name and region name, hidden and not searched.
    Hidden,
    // The read-only list: no client column; the client's number and name
    // are print fields behind STATUS.
    PrintedOnly,
};

struct ReceiptColumnOptions {
    // gFinancialFormat: SELL_PAY_MONEY drawn in 11 ledger cells, 21 wide.
    bool financial = false;
    ReceiptClients clients = ReceiptClients::Searched;
    // The refund column SELL_RETURN_MONEY "退款金额" printed behind SELL_PAY_MONEY.
    bool refund = true;
    // The defined column whose footer counts the receipts when it is not
    // numeric; empty: none.
    QString countedColumn = QStringLiteral("SELL_PAY_ID");
    // Sort keys name their column through the entry's alias ("A.SELL_PAY_ID");
    // off, the plain column name.
    bool aliasedSortKeys = true;
};

struct ReceiptColumns {
    TFieldsDataArray columns;     // query, grid and find dialog
    TPrintFieldsArray listPrints; // the list print: "D", master and detail
    QStringList sortCaptions, sortFields;
    std::map<QString, QString> receiptCaptions; // what goes into gReceiptCaptions
    std::map<QString, QString> clientCaptions;  // what goes into gClientCaptions
    QStringList fieldOrder;       // the query's fields, in the grid's default order
};

// `receipts` and `clients` are the rows of SYS_SELL_PAY_MONEY_FIELD_TABLE and
// SYS_CLIENT_FIELD_TABLE in any order; the clients give only captions (the
// built-in ones when the table has no row at all).
ReceiptColumns buildReceiptColumns(const fielddefs::FieldDefinitions& receipts, const fielddefs::FieldDefinitions& clients,
                                   const ReceiptColumnOptions& options = {});

// The captions into gReceiptCaptions and gClientCaptions.
void publishCaptions(const ReceiptColumns& built);

// The caption of a client column as the receipt windows show it: the client
// definitions' caption, or without any client row the built-in ones.
QString receiptClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field);

// The refund column of a list query: the amount when below 0, else 0.
inline const QString kRefundColumn = QStringLiteral("SELL_RETURN_MONEY");
// The list query's fields in their declared order: the receipt, the refund,
// the audit columns, the keys and the client's join columns; every column
// of the receipt table stands here once.
const QStringList& receiptListFields();
// The statement of a receipt list without conditions and order: the receipt
// (A) with its client (B), the region name looked up by the receipt's own
// region and the refund column, its fields in `order` first. A receipt whose
// client is gone is not listed.
QString receiptListSelect(const QStringList& order);
// Works the refund column out of SELL_PAY_MONEY whenever it is read (after
// every open of a list query).
void attachRefundColumn(DataSet& receipts);

} // namespace qz::receipts
