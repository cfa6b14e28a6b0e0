#pragma once
// The order summaries per product type and per product, under the
// client-region tree (the region stored on the order) or the product-type
// tree (the line's type): two grids switched by "按产品类别汇总" and
// "按产品名称汇总", each read again only when its node or the find changed;
// cost and profit with the currency right; the order lines behind a row, the
// product of a row, print and Excel. One window, configured twice.
#include "QZFieldDefinitions.h"
#include "OrderStatColumns.h"
#include "StatColumns.h"
#include "StatSummary.h"
#include "StatTypeSummary.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZThread;
class TQZTreeView;
class TSelectEmployeeForm;
class TSelectEndproductTypeForm;

namespace qz::stats {

// What tells the two windows apart.
struct OrderProductSumKind {
    QString className, caption, program, typePrintIndex, productPrintIndex;
    bool byType = false; // the product-type tree; otherwise the client regions
};
const OrderProductSumKind& orderSumsByRegion();
const OrderProductSumKind& orderSumsByType();

// The columns of both grids: the product set (per-product grid and find
// dialog, with the fixed find entries first), the type set, their print
// lists and the per-product sort choices.
struct OrderProductSumColumns {
    StatColumns product;
    TFieldsDataArray type;
    TPrintFieldsArray typePrints;
};
struct OrderProductSumOptions {
    bool standard = false;  // gStandardInSummaries
    bool financial = false; // gFinancialFormat
    bool currency = false;  // the window's currency right
};
OrderProductSumColumns orderProductSumColumns(const fielddefs::FieldDefinitions& headerRows,
                                              const fielddefs::FieldDefinitions& lineRows,
                                              const fielddefs::FieldDefinitions& clientRows, const OrderProductSumOptions& options);

// One row per product (id, name, unit, and the standard with the switch on).
TStatSummary::Statement orderProductSumStatement(bool standard);
// The per-type statement up to its condition, and its grouping.
QString orderTypeSumSelect();
QString orderTypeSumGroupBy();
// The fields of the per-type result, in the order of the result.
std::vector<TStatTypeRows::Column> orderTypeSumFields();

// The result fields in the order of the line definitions, cost and profit
// after the taxed amount, the type name after the line number.
QStringList orderProductSumFieldOrder(const fielddefs::FieldDefinitions& lineRows);

} // namespace qz::stats

class TSellOrderProductSumForm : public TQZDForm {
    Q_OBJECT
public:
    TSellOrderProductSumForm(QWidget* owner, const qz::stats::OrderProductSumKind& kind);
    ~TSellOrderProductSumForm() override;

    const qz::stats::OrderProductSumKind& Kind;
    // The per-product result is the window's Query (grid DBGrid2).
    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid2 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    // The per-type result, held in memory (grid DBGrid1).
    qz::stats::TStatTypeRows* QyTypeSum;
    TQZDataSource* DSTypeSum;
    TQZNDBGrid* DBGrid1;
    TQZThread* QZThread;
    QRadioButton* RadioButton3; // "按产品类别汇总"
    QRadioButton* RadioButton4; // "按产品名称汇总"
    QPushButton* SpeedButton4;  // "产品销售订单明细"
    QPushButton* SpeedButton5;  // "产品详细资料"

    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    bool ProductDefinitionsAsked = false;
    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& NodeId = TreeList.NodeId;
    // The node each result was read for; empty: to be read.
    QString ProductBuiltFor, TypeBuiltFor;
    TFieldsDataArray Columns, TypeColumns;
    TPrintFieldsArray PrintFields, TypePrintFields;
    qz::stats::OrderLinePickers Pickers;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void FillTypeSummary();
    void BuildProductSummaryQuery();
    void RadioButton3Click();
    void RadioButton4Click();
    void button_findClick();
    void button_printClick();
    void SpeedButton4Click(); // the order lines behind the row
    void SpeedButton5Click(); // the product of the row
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    bool ByTypeGrid() const;
    // The conditions the per-type rows were read under.
    qz::stats::Condition TypeCondition;

private:
    void layoutButtons();
    bool shown_ = false;
};

// "产品销售订单分区统计报表窗口": the sums under the region stored on the order.
class TSellOrderClientRegionSumForm : public TSellOrderProductSumForm {
    Q_OBJECT
public:
    explicit TSellOrderClientRegionSumForm(QWidget* owner = nullptr);
};

// "产品销售订单分类统计报表窗口": the sums under the line's product type.
class TSellOrderEndproductTypeSumForm : public TSellOrderProductSumForm {
    Q_OBJECT
public:
    explicit TSellOrderEndproductTypeSumForm(QWidget* owner = nullptr);
};
