#pragma once
// The receipt summary per client ("产品销售收款统计报表窗口"): for every client
// with receipts, the sums of the received money and of the three number
// columns, under the region stored on the receipt and a find condition;
// sorted, printed and exported, with the client card and the client's receipts.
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

class TSellPayMoneySumForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TSellPayMoneySumForm(QWidget* owner = nullptr);
    ~TSellPayMoneySumForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // "付款单据明细资料"
    QPushButton* SpeedButton1; // "相关客户资料"

    // The definitions the window reads (seeded when empty at creation).
    qz::fielddefs::FieldDefinitions ReceiptDefinitions, ClientDefinitions;
    bool ProductDefinitionsAsked = false; // the product table, seeded before the receipts list
    // What the receipts list reads, opened at its first showing.
    TQZQuery *ReceiptFieldQuery = nullptr, *ClientFieldQuery = nullptr, *ProductFieldQuery = nullptr,
             *ClientRegionQuery = nullptr;

    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& RegionId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void BuildReceiptSummaryQuery() { Summary.Open(); }
    void button_findClick();
    void button_printClick();
    void SpeedButton1Click();
    void SpeedButton2Click(); // the client's receipts
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
};
