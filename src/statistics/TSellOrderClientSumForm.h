#pragma once
// The order summary per client ("产品销售订单统计报表窗口"): for every client
// with orders, the number of orders and the sums of their money columns,
// under the region stored on the order and a find condition; sorted, printed
// and exported, with the client card of the current row.
#include "QZFieldDefinitions.h"
#include "StatColumns.h"
#include "StatSummary.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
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

class TSellOrderClientSumForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TSellOrderClientSumForm(QWidget* owner = nullptr);
    ~TSellOrderClientSumForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton1; // "相关客户资料"
    QPushButton* SpeedButton2; // "销售订单明细资料"

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    bool ProductDefinitionsAsked = false; // the product table, seeded before the drill-down

    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& RegionId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void BuildSummaryQuery() { Summary.Open(); }
    void button_findClick();
    void button_printClick();
    void SpeedButton1Click();
    void SpeedButton2Click(); // the client's orders
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
};
