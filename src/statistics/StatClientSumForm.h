#pragma once
// The summary per client: the window shape the order, delivery and receipt
// summaries per client share (the region tree, the summary of their records
// per client under the region stored on the record and a find, sort, print
// and Excel, the client card and one drill-down). A window states its
// description, its definitions, its columns, its find pickers and its
// drill-down.
#include "QZFieldDefinitions.h"
#include "StatColumns.h"
#include "StatSummary.h"
#include "TQZDForm.h"

#include <functional>

class QLabel;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;

namespace qz {
class Database;
} // namespace qz

namespace qz::stats {

// Everything but the columns and the drill-down window.
struct ClientSumShape {
    QString form{};             // object name, grid layouts and print index: "SellOrderClientSumForm"
    QString layoutTable{};      // "SYS_SELL_CLIENT_SUM_TABLE"
    QString findCaption{}, findTable{};
    QString title{}, program{}; // the window's caption and its program of "数据统计报表"
    TStatSummary::Statement statement{};
    QString drillCaption{};     // "SpeedButton2", the drill-down's strip button
    QString printCaption{};     // "设置…统计报表(报表模版)"; the sheet is the program's name
    ExcelTotals footed{};       // the columns its Excel export totals
    QString noClient{};         // the client card on a row without a client
    QString drillProgram{};     // of "产品销售管理", checked before the drill-down (none: no check)
    bool seedProducts = false;  // the product definitions seeded before the drill-down
};

// The statement of a summary per client over `table` (alias A) joined to its
// client (B): grouped by the client's number and name, `extraKey` (a column
// of A, none when empty) and the client's record id; `count` names the record
// count (none when empty) before the sums of `summed`.
TStatSummary::Statement clientSumStatement(const QString& table, const QString& extraKey, const QString& count,
                                           const QStringList& summed);

} // namespace qz::stats

class TStatClientSumForm : public TQZDForm {
    Q_OBJECT
public:
    TStatClientSumForm(QWidget* owner, qz::stats::ClientSumShape shape);
    ~TStatClientSumForm() override;

    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QPushButton* SpeedButton2; // the drill-down
    QPushButton* SpeedButton1; // "相关客户资料"

    qz::fielddefs::FieldDefinitions ClientDefinitions; // seeded when empty at creation
    bool ProductDefinitionsAsked = false;               // the product table, seeded before the drill-down

    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    QString& RegionId = TreeList.NodeId;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void button_findClick();
    void button_printClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    virtual void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) = 0;

protected:
    // The window's own definitions (and settings) read at creation, after the seeding.
    virtual void ReadDefinitions(qz::Database& db) = 0;
    // Its columns, print list and sort choices from the definitions.
    virtual qz::stats::StatColumns BuildColumns() const = 0;
    // The result fields in their order (none: as the statement gives them).
    virtual QStringList FieldOrder() const { return {}; }
    // The drill-down of the current row, with its button off meanwhile.
    virtual void ShowDrillDown() = 0;

private:
    qz::stats::ClientSumShape shape_;
};
