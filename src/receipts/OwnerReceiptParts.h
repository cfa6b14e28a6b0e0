#pragma once
// What the receipt windows of one owner (an order, a client) and the
// read-only receipt list share: their columns, find fields, sort choices and
// print list (the status first, the defined receipt columns in their order,
// the client columns the window prints, the six audit columns), the tint of
// unapproved rows, the print with its Excel export, and the order view of
// the current receipt.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"
#include "TQZChild.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;
class TQZNDBGrid;
class TQZQuery;
class TSelectEmployeeForm;

namespace qz::receipts {

struct OwnerReceiptColumnOptions {
    bool financial = false;        // SELL_PAY_MONEY in 11 ledger cells, 21 wide
    bool countRecordIds = false;   // "@Count" under SELL_PAY_RECORD_ID
    // The read-only list: the client's number and name printed after the
    // status (program-wide captions), never shown.
    bool clientPrintsFirst = false;
    // The owner windows: after the amount, the client's number and name as
    // hidden columns (captions of the client definitions, stored
    // program-wide) and the region; each only when its caption is not empty.
    bool clientColumnsAfterMoney = false;
    bool refundPrint = false;      // the printed refund column SELL_RETURN_MONEY
};

struct OwnerReceiptColumns {
    TFieldsDataArray fields;
    TPrintFieldsArray prints;
    QStringList sortCaptions, sortFields; // plain column names
};

// The client definitions' caption of `field`; with no definition row at all
// the fixed caption of the column, else empty when no row names it.
QString clientFieldCaption(const fielddefs::FieldDefinitions& clients, const QString& field);

OwnerReceiptColumns buildOwnerReceiptColumns(const fielddefs::FieldDefinitions& receiptRows,
                                             const fielddefs::FieldDefinitions& clientRows,
                                             const OwnerReceiptColumnOptions& options);

// The handler of a receipt being added or edited: the employee picker in its
// employee mode (no department needed); on OK its employee's name into
// SELL_PAY_EMPLOYEE_NAME.
void PickReceiptEmployee(TSelectEmployeeForm* picker, DataSet& receipt);

// Unapproved receipts of `receipts` on `background`; a selected one only in
// that colour's text.
void tintUnapprovedReceipts(TQZNDBGrid& grid, TQZQuery& receipts, TColor background);

struct OwnerReceiptPrint {
    QString index = {};      // the print index
    QString choiceText = {}; // "设置…(报表模版)"
    QString sheet = {};      // the Excel report name
    QStringList leaveOut = {}; // print fields not exported
    std::function<bool(const QString&)> footed = {}; // export columns with the grid's footer under them
    bool rowNumbers = false;
};
// The print chooser over the receipts shown (nothing on an empty list), with
// the print right checked.
void PrintOwnerReceipts(const TRightFlags& rights, TQZQuery& receipts, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                      const OwnerReceiptPrint& print);

// "相关产品销售订单": the read-only view of the order the current receipt
// names, with the order program's print flag read for it, the price
// decimals of "产品销售单价", the caller's regions and product definitions;
// `button` off while it is open; nothing on an empty list.
void OpenOwnerReceiptOrder(QWidget* owner, QAbstractButton* button, TQZQuery& receipts, DataSet* regions, TQZQuery* productFields);

} // namespace qz::receipts
