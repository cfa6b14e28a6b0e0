#pragma once
// The delivery summary in two views beside a code tree: per product type (one
// grouped statement for the node's own type, then one per child subtree, or
// per top-level type within a region) and per product. The rows per type are
// held in memory; nothing is written. The windows by product type and by
// client region are this one configured.
#include "QZCodeTrees.h"
#include "QZFieldDefinitions.h"
#include "StatColumns.h"
#include "StatDeliveryFind.h"
#include "StatSummary.h"
#include "StatTypeSummary.h"
#include "TQZDForm.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;

namespace qz::stats {

// The stored sums of a delivery summary row, in the order of the statement.
const QStringList& deliverySumColumns();

struct DeliverySumOptions {
    bool byRegion = false; // the region tree: no region entry, the type found by its picker
    bool standard = false; // "产品规格字段": products told apart by their standard
    bool financial = false;
};

// The columns, print fields and sort choices of both views: `product` also
// feeds the find dialog.
struct DeliverySumColumnSets {
    StatColumns product;
    StatColumns type;
};
DeliverySumColumnSets deliverySumColumnSets(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                            const fielddefs::FieldDefinitions& clients, const DeliverySumOptions& options);

// "SELECT A.ENDPRODUCT_TYPE_ID, <type name>, <sums> FROM lines, bills, clients WHERE <join>".
QString deliveryTypeSumSelect();
// " GROUP BY A.ENDPRODUCT_TYPE_ID ORDER BY A.ENDPRODUCT_TYPE_ID".
QString deliveryTypeSumGroupBy();
// The fields of the rows per type: type id and name, the sums, their shown copies.
std::vector<TStatTypeRows::Column> deliveryTypeSumFields();
// The per-product statement and its grouping keys (the standard with `standard`).
TStatSummary::Statement deliveryProductSumStatement(bool standard);

} // namespace qz::stats

class TSellDeliverySumForm : public TQZDForm {
    Q_OBJECT
public:
    struct Config {
        qz::codetree::Table tree;
        QString nodeColumn, nodeAlias; // the code the node narrows
        QString rootCaption;
        QString formName, caption, programName;
        QString printIndexType, printIndexProduct;
        bool byRegion = false;
    };

    TSellDeliverySumForm(const Config& config, QWidget* owner);
    ~TSellDeliverySumForm() override;

    // "产品规格字段": products told apart by their standard (read as the window is made).
    bool StandardInSummaries;
    qz::stats::TStatSummary Summary; // the per-product result in Query, grid DBGrid2
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid2 = TreeList.Grid;
    TQZNDBGrid* DBGrid1;              // per type
    qz::stats::TStatTypeRows* QyTypeSum;
    TQZDataSource* DSTypeSum;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton4; // "产品销售发货明细"
    QPushButton* SpeedButton5; // "产品详细资料"
    QRadioButton* RadioButton3; // "按产品类别汇总"
    QRadioButton* RadioButton4; // "按产品名称汇总"

    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    qz::stats::DeliveryFindPickers Pickers;
    bool ProductDefinitionsAsked = false;
    TFieldsDataArray ProductColumns, TypeColumns;
    TPrintFieldsArray ProductPrintFields, TypePrintFields;
    QString& FindCondition = TreeList.FindCondition;
    QString& SelectedNodeId = TreeList.NodeId;
    QString TypeSummaryNodeId, ProductSummaryNodeId; // what each view was built for; empty: nothing

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void FillTypeSummary();
    void BuildProductSummaryQuery();
    void button_findClick();
    void button_printClick();
    void RadioButton3Click();
    void RadioButton4Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

    // The conditions of the per-type view's grouped statements for the
    // selected node, in the order they run.
    std::vector<qz::stats::Condition> TypeSteps() const;

private:
    void placeButtons();
    void showView(bool perType);
    qz::stats::Condition nodeCondition() const;
    Config config_;
    QStackedWidget* grids_;
    std::function<void()> productRun_;
};
