#pragma once
// The delivery-line query: every delivery and return line with its bill and
// client, under a node of the product-type or client-region tree and a find
// condition; cost and profit with the currency right; the bill view, the
// bill's documents (read-only), the client card, the product card, print and
// Excel. The windows by type and by region are this one configured.
#include "StatDeliveryFind.h"
#include "StatDeliveryLines.h"
#include "QZCodeTrees.h"
#include "StatSummary.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;

class TSellLineQueryForm : public TQZDForm {
    Q_OBJECT
public:
    struct Config {
        qz::codetree::Table tree;
        QString nodeColumn, nodeAlias; // the code stored on the row
        QString rootCaption;
        QString formName, caption, programName;
        QString layoutTable;
        QString printIndex, printCaption, reportName;
        bool byRegion = false;
    };

    TSellLineQueryForm(const Config& config, QWidget* owner);
    ~TSellLineQueryForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // "相关发货单资料"
    QPushButton* SpeedButton4; // "相关电子文档资料"
    QPushButton* SpeedButton1; // "相关客户资料"
    QPushButton* SpeedButton5; // "产品详细资料"

    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    bool ProductDefinitionsAsked = false;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;
    qz::stats::LineDecimals Decimals;
    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& NodeId = TreeList.NodeId;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void button_findClick();
    void button_printClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

private:
    Config config_;
    qz::stats::DeliveryFindPickers Pickers;
    qz::stats::DeliveryViewQueries ViewQueries;
};
