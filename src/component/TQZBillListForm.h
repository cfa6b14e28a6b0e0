#pragma once
// The bill lists over the client-region tree (orders, deliveries, receipts):
// the tree-list shape built into a TQZDForm, the bill lists' tool bar with
// its "设置", a first find before any row is read, and the rows of the
// selected region listed under the find condition in the sort order asked
// once. A window states its names, its statement, its columns and its commands.
#include "QZTreeList.h" // the tree, grid and find dialog classes it names
#include "TQZDForm.h"

class TQZBillListForm : public TQZDForm {
    Q_OBJECT
public:
    struct ListShape {
        QString name;         // the window's object name, also the form of its grid layouts
        QString title;
        QString program;      // in the group "产品销售管理"
        QString layoutTable;  // of the grid layouts
        QString findCaption;
        QString table;        // the listed records: the find dialog's "全部数据"
        QString setupCaption; // of the field setup button
        QString noRows;       // the condition of a cancelled first find
        QString firstSort;    // the sort of a cancelled first find
        QString defaultSort;  // the sort of a cancelled sort question
    };

    // The region tree, find caption, grid, side buttons and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption; // "查找条件：" and the find
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    QWidget* Panel6 = TreeList.Strip;      // the side buttons
    TFindFormDialog* FindFormDialog = TreeList.Find;
    QToolButton* button_setup;             // field setup, administrators only

    QString& RegionName = TreeList.NodeName;
    QString& FindCondition = TreeList.FindCondition;

    // The main window's client area, the second menu group, the grid's user.
    // The window then reads its definitions and builds the tree.
    void FormCreate() override;
    // The first find, and the rows of the root under it.
    void FormShow() override;
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_findClick();
    virtual void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) = 0;
    virtual void DBGrid1DblClick() = 0;

protected:
    TQZBillListForm(QWidget* owner, const ListShape& shape);

    // Query, grid and find dialog over `columns`.
    void UseColumns(TFieldsDataArray& columns);
    // The rows of the selected region under the find condition, in the sort
    // order of `sortCaptions`, asked once.
    void ListRows(const QString& select, const QStringList& sortCaptions, const QStringList& sortFields);

private:
    ListShape shape_;
};
