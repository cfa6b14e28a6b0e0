#pragma once
// The delivery summary per client ("产品销售发货单据统计报表窗口"): for every
// client and bill type the number of delivery or return bills and the sums of
// their stored (signed) amounts, under the region stored on the bill and a
// find condition; sorted, printed and exported, with the client card and the
// client's bills of the current row.
#include "QZFieldDefinitions.h"
#include "StatColumns.h"
#include "StatDeliveryFind.h"
#include "StatSummary.h"
#include "TQZDForm.h"

class QLabel;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;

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

class TSellClientSumForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TSellClientSumForm(QWidget* owner = nullptr);
    ~TSellClientSumForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // "发货单明细资料"
    QPushButton* SpeedButton1; // "相关客户资料"

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    qz::stats::DeliveryFindPickers Pickers;
    int BillDecimals = 2, PriceDecimals = 2;
    QString BillRoundMode, PriceRoundMode;

    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& RegionId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void BuildDeliverySummaryQuery() { Summary.Open(); }
    void button_findClick();
    void button_printClick();
    void SpeedButton1Click();
    void SpeedButton2Click(); // the client's bills
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
};
