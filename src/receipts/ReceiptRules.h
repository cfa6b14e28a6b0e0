#pragma once
// The rules every receipt data set carries, in one place so that no receipt
// window copies them: insert rules, edit values, the "未审核" lock, the two
// writers (the whole row, the status alone) and the save checks.
#include "QZDataSet.h"
#include "QZMoney.h"
#include "QZRules.h"

#include <QHash>
#include <QString>

class TQZQuery;

// The receipt captions by column (FIELD_DISPLAY_NAME of the receipt
// definitions), read program-wide.
extern QHash<QString, QString> gReceiptCaptions;

namespace qz::receipts {

inline const QString kReceiptTable = QStringLiteral("QZ_SELL_PAY_MONEY_TABLE");
inline const QString kUnverified = QStringLiteral("未审核");
inline const QString kVerified = QStringLiteral("已审核");
// An amount not typed, or typed as no number.
inline const QString kAmountNeeded = QStringLiteral("付款金额字段必须输入");
// The named setting of automatic receipt numbering.
inline const QString kReceiptNumbering = QStringLiteral("销售收款编号");

// A receipt's amount is stored with the money decimals and mode of
// "产品销售单据", so that its approval moves exactly what was stored.
NumberRounding receiptAmountRounding();
double roundedReceiptAmount(double amount, const NumberRounding& rounding);

// The captions of `definitions` into gReceiptCaptions.
void publishReceiptCaptions(DataSet& definitions);

// New receipts, in this order: SELL_PAY_RECORD_ID the time stamp
// "yymmddhhnnss", creator and work date, SELL_PAY_DATE the work date, STATUS
// "未审核", and SELL_PAY_ID the counter of width 10 when `autoNumber`.
TInsertDataArray receiptInsertRules(bool autoNumber);
// The caption a duplicate receipt number is told under when the definitions
// give none: the receipt list's and the entry windows'.
inline const QString kListNumberCaption = QStringLiteral("收款编号");
inline const QString kEntryNumberCaption = QStringLiteral("付款编号");

// The entry window's checks, in this order: the client must exist; with
// `autoNumber` the receipt number must be new (its caption, else
// `fallbackCaption`, + "重复"); the record id must be new ("纪录编号重复").
// A typed number is never checked: without numbering receipts may share one.
TCheckDataArray receiptChecks(bool autoNumber, const QString& fallbackCaption = kEntryNumberCaption);
// All columns of the row found by its old CLIENT_RECORD_ID and
// SELL_PAY_RECORD_ID; the status columns alone, the row found the same way.
UpdateSql receiptUpdate();
UpdateSql receiptStatusUpdate();

class ReceiptRules {
public:
    // The query's table, cached writes through `whole`, the "未审核" lock and
    // the rules; each add and edit takes the work date and user anew, and a
    // generated number or id found taken is drawn again inside the save, which
    // holds the receipt's order row and is refused when the order is gone. A
    // changed amount is stored rounded (receiptAmountRounding). A delete
    // takes the receipt's documents with it (DeleteReceiptDependents).
    void install(TQZQuery& receipts, bool autoNumber, const QString& fallbackCaption = kEntryNumberCaption);

    bool autoNumber = false;
    TInsertDataArray inserts;
    TEditDataArray edits;
    TCheckDataArray checks;
    UpdateSql whole, status;
};

} // namespace qz::receipts
