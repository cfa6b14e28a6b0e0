#pragma once
// The order summary per client ("产品销售订单统计报表窗口"): for every client
// with orders, the number of orders and the sums of their money columns,
// under the region stored on the order and a find condition; sorted, printed
// and exported, with the client card of the current row.
#include "StatClientSumForm.h"

#include <memory>

class TSelectEmployeeForm;

namespace qz::stats {

// The column set, print list and sort choices of the summary: the status and
// the order count, the order-header rows with the client's number and name
// after the order date, and the audit columns.
StatColumns orderClientSumColumns(const fielddefs::FieldDefinitions& headerRows,
                                  const fielddefs::FieldDefinitions& clientRows, bool financial);

// The summary statement: one row per client with its order count and twelve sums.
TStatSummary::Statement orderClientSumStatement();

} // namespace qz::stats

class TSellOrderClientSumForm : public TStatClientSumForm {
    Q_OBJECT
public:
    explicit TSellOrderClientSumForm(QWidget* owner = nullptr);
    ~TSellOrderClientSumForm() override;

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void BuildSummaryQuery() { Summary.Open(); }
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;

protected:
    void ReadDefinitions(qz::Database& db) override;
    qz::stats::StatColumns BuildColumns() const override;
    void ShowDrillDown() override;
};
