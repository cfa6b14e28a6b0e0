#pragma once
// The delivery summary per client ("产品销售发货单据统计报表窗口"): for every
// client and bill type the number of delivery or return bills and the sums of
// their stored (signed) amounts, under the region stored on the bill and a
// find condition; sorted, printed and exported, with the client card and the
// client's bills of the current row.
#include "StatClientSumForm.h"
#include "StatDeliveryFind.h"

namespace qz::stats {

// The column set, print list and sort choices of the summary: status, bill
// type and count, the bill-header rows with the client's number and name,
// the client kind and the amounts captioned by their line rows after the
// bill date, and the audit columns.
StatColumns sellClientSumColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows,
                                 const fielddefs::FieldDefinitions& clientRows, bool financial);

// The summary statement: one row per client and bill type with the bill count and the sums.
TStatSummary::Statement sellClientSumStatement();

// The summary's fields in their default order.
const QStringList& sellClientSumFields();

} // namespace qz::stats

class TSellClientSumForm : public TStatClientSumForm {
    Q_OBJECT
public:
    explicit TSellClientSumForm(QWidget* owner = nullptr);
    ~TSellClientSumForm() override;

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions;
    qz::stats::DeliveryFindPickers Pickers;
    int BillDecimals = 2, PriceDecimals = 2;
    QString BillRoundMode, PriceRoundMode;

    void BuildDeliverySummaryQuery() { Summary.Open(); }
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;

protected:
    void ReadDefinitions(qz::Database& db) override;
    qz::stats::StatColumns BuildColumns() const override;
    QStringList FieldOrder() const override;
    void ShowDrillDown() override;
};
