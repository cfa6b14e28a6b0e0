#pragma once
// The salesperson commission summary ("销售导购提成金额统计报表"): for every
// salesperson credited on orders, how many credits and their commission sum,
// under the region stored on the order and a find over the order and its
// client; sorted three ways, printed and exported, with the drill-down of one
// salesperson's credits.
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

// The caption of an employee column: the program-wide one, else the fixed one.
QString employeeCaption(const QString& field);

// Commission money in nine money cells, 16 wide, whatever the financial format says.
void commissionCells(TFieldsData& f);
// The summary's columns, print list and its three sort choices.
StatColumns commissionSumColumns();
// The find fields: the order's status, one per order-header row (client
// columns over B), the audit columns; the status alone without any row.
TFieldsDataArray commissionFindFields(const fielddefs::FieldDefinitions& headerRows);
// One row per employee id and the name stored on the credit row.
TStatSummary::Statement commissionSumStatement();

} // namespace qz::stats

class TSumClientOrderEmployeeForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TSumClientOrderEmployeeForm(QWidget* owner = nullptr);
    ~TSumClientOrderEmployeeForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // "相关导购提成明细"

    qz::fielddefs::FieldDefinitions HeaderDefinitions;
    bool ProductDefinitionsAsked = false; // seeded before the first drill-down

    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& RegionId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TFieldsDataArray FindFields;
    TPrintFieldsArray PrintFields;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void FormCreate() override;
    void FormShow() override;
    void BuildCommissionSummary() { Summary.Open(); }
    void button_findClick();
    void button_printClick();
    void SpeedButton2Click();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
};
