#pragma once
// The order-line queries: single sales-order lines with their order and
// client, narrowed by the client-region tree (the region stored on the order)
// or by the product-type tree (the line's type), by a find and a sort; cost
// and gross profit per line for holders of the currency right; the status
// tint; the order's documents, the client and product cards; print and Excel.
// One window, configured twice.
#include "QZFieldDefinitions.h"
#include "OrderStatColumns.h"
#include "StatColumns.h"
#include "StatSummary.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductTypeForm;

namespace qz::stats {

// What tells the two windows apart.
struct OrderLineQueryKind {
    QString className, caption, program, layoutForm, printIndex;
    bool byType = false; // the product-type tree; otherwise the client regions
};
const OrderLineQueryKind& orderLinesByRegion();
const OrderLineQueryKind& orderLinesByType();

// The cost and gross profit of a line: cost = quantity × cost price, profit =
// the amount due with tax − cost, each rounded to the bill decimals by the
// bill's mode; empty or unreadable text counts as 0.
struct LineGain {
    QString cost, gain;
};
LineGain orderLineGain(const QString& quantity, const QString& costPrice, const QString& taxedDue, int decimals,
                       const QString& mode);

// Gives the lines' ORDER_COST_MONEY and ORDER_GAIN_MONEY their values, each
// line's by orderLineGain in the bill decimals and mode.
void attachOrderLineGains(DataSet& lines, int decimals, const QString& mode);

// The column set, print list and sort choices: the order's status, number and
// date, the client's number and name, the line rows, and (with `currency` and
// a DETAIL_ORDER_MONEY row) cost price, cost and profit; then the audit columns.
StatColumns orderLineColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows,
                             const fielddefs::FieldDefinitions& clientRows, bool byType, bool financial, bool currency);

// The lines joined to their order (B) and client (C), with the type name and,
// for the type window, the region name; up to the join, no find, no ORDER BY.
// With `everyClient` the lines of an order whose client row is gone stay in
// (no client columns), as the summaries over lines and orders count them.
QString orderLineSelect(bool byType, bool everyClient = false);

// The result fields in the order the definitions give: status and client
// number first, the header rows, the line rows, cost after the taxed amount.
QStringList orderLineFieldOrder(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows);

} // namespace qz::stats

class TSellOrderLineQueryForm : public TQZDForm {
    Q_OBJECT
public:
    TSellOrderLineQueryForm(QWidget* owner, const qz::stats::OrderLineQueryKind& kind);
    ~TSellOrderLineQueryForm() override;

    const qz::stats::OrderLineQueryKind& Kind;
    qz::stats::TStatSummary Lines;
    TQZTreeList& TreeList = Lines.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // "相关订单资料"
    QPushButton* SpeedButton4; // "相关电子文档资料"
    QPushButton* SpeedButton1; // "相关客户资料"
    QPushButton* SpeedButton5; // "产品详细资料"

    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    bool ProductDefinitionsAsked = false;
    int BillDecimals = 2;
    QString BillRoundMode;
    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& NodeId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;
    qz::stats::OrderLinePickers Pickers;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void BuildOrderLineQuery() { Lines.Open(); }
    void button_findClick();
    void button_printClick();
    // The order of the current line, read-only.
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
};

// "产品销售订单分区查询管理窗口": lines by the region stored on their order.
class TSellOrderClientRegionQueryForm : public TSellOrderLineQueryForm {
    Q_OBJECT
public:
    explicit TSellOrderClientRegionQueryForm(QWidget* owner = nullptr);
};

// "产品销售订单分类查询管理窗口": lines by their product type.
class TSellOrderEndproductTypeQueryForm : public TSellOrderLineQueryForm {
    Q_OBJECT
public:
    explicit TSellOrderEndproductTypeQueryForm(QWidget* owner = nullptr);
};
