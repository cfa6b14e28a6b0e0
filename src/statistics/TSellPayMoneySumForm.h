#pragma once
// The receipt summary per client ("产品销售收款统计报表窗口"): for every client
// with receipts, the sums of the received money and of the three number
// columns, under the region stored on the receipt and a find condition;
// sorted, printed and exported, with the client card and the client's receipts.
#include "StatClientSumForm.h"

#include <memory>

class TSelectEmployeeForm;

namespace qz::stats {

// The column set, print list and sort choices: the status, the client's
// number and name (and kind to find by), then one entry per receipt row;
// every receipt row's caption stored program-wide.
StatColumns receiptSumColumns(const fielddefs::FieldDefinitions& receiptRows,
                              const fielddefs::FieldDefinitions& clientRows, bool financial);
// The summary statement: one row per client with its four sums.
TStatSummary::Statement receiptSumStatement();
// The result fields in their order: the client, then the summed columns in
// the order of their receipt rows.
QStringList receiptSumFieldOrder(const fielddefs::FieldDefinitions& receiptRows);

} // namespace qz::stats

class TSellPayMoneySumForm : public TStatClientSumForm {
    Q_OBJECT
public:
    explicit TSellPayMoneySumForm(QWidget* owner = nullptr);
    ~TSellPayMoneySumForm() override;

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions ReceiptDefinitions;
    // What the receipts list reads, opened at its first showing.
    TQZQuery *ReceiptFieldQuery = nullptr, *ClientFieldQuery = nullptr, *ProductFieldQuery = nullptr,
             *ClientRegionQuery = nullptr;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void BuildReceiptSummaryQuery() { Summary.Open(); }
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;

protected:
    void ReadDefinitions(qz::Database& db) override;
    qz::stats::StatColumns BuildColumns() const override;
    QStringList FieldOrder() const override;
    void ShowDrillDown() override;
};
