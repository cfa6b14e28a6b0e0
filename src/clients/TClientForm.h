#pragma once
// The client list: the client-region tree on the left selects the clients of
// a region's subtree; columns, find fields, sorts and prints come from the
// client field definitions; clients are added and edited in the client editor
// and approved through the status dialog.
#include "ClientColumns.h"
#include "QZTreeList.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QToolButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
namespace qz::clients {
class ClientRegionMenu;
}

class TClientForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TClientForm(QWidget* owner = nullptr);
    ~TClientForm() override;

    // The region tree, caption, grid, module strip and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption; // the find condition
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    QWidget* Panel3 = TreeList.Strip;      // the per-client module buttons
    QToolButton *SpeedButton5, *SpeedButton7; // contacts and affairs
    TFindFormDialog* FindFormDialog = TreeList.Find;
    qz::UpdateSql UpStatus; // STATUS, VERIFY_NAME, VERIFY_DATE only
    qz::UpdateSql UpMoney;  // CLIENT_OWE_MONEY only, for the money windows

    // The client definition rows in slot order (what the editor lays out).
    qz::fielddefs::FieldDefinitions FieldDefinitions;

    QString& RegionId = TreeList.NodeId; // "G001" for the root and when nothing is selected
    QString& RegionName = TreeList.NodeName;
    QTreeWidgetItem*& CurrentNode = TreeList.Node;
    QString& FindCondition = TreeList.FindCondition;
    QString& FindCaption = TreeList.CaptionText; // initially "查找条件："
    QString& SortSql = TreeList.SortSql;
    QStringList SortCaptions, SortFields;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields, MasterPrintFields;
    bool AutoClientId = false;
    TCheckDataArray CheckRules;

    std::unique_ptr<TSelectClientRegionForm> RegionPicker;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;
    std::unique_ptr<qz::clients::ClientRegionMenu> RegionMenu; // the tree's region commands

    void FormCreate() override;
    void FormShow() override;
    void OpenList();
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_findClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick();
    void button_checkClick() override;
    void button_printClick();
    void button_saveClick() override; // the settings
    void button_cancelClick() override; // the move to another region
    // The refusals and the cascade of a client delete, inside its transaction.
    void QueryBeforeDelete();
    void ArrangeFields();
    void InitFieldsData();
    void SetBirthdayFindKind(const QString& column, bool on);
    // Rebuilds the columns after the definitions changed.
    void ReloadDefinitions();
    // Settings choice 2: the birthday column.
    void SetBirthdayField();

    // Opens the client editor on the list (a new client when `add`).
    void OpenEditor(bool add);

private:
    bool hasRegions() const;
    // False, after telling the user, without regions or a selected node (or
    // with the root selected when `belowRoot`).
    bool RegionReady(const QString& noRegions, bool belowRoot);
    // The clients of the selected region under the find condition, sorted.
    void listClients();
    qz::clients::ClientColumns built_;
};
