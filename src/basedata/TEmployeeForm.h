#pragma once
// The staff list: the department tree on the left, the employees of the
// selected department and those below it on the right, columns and editor
// slots from the employee field definitions.
#include "QZDatabase.h"
#include "QZAttachments.h"
#include "QZTreeList.h"
#include "TPrintFields.h"
#include "TQZDForm.h"

#include <QPointer>

class QPushButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQZ3DLabel;
class TQZNDBGrid;
class TQZTreeView;
class TSelectDeptForm;

class TEmployeeForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TEmployeeForm(QWidget* owner = nullptr);

    // The department tree, heading, grid, strip and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    TQZNDBGrid* DBGrid = TreeList.Grid;
    TQZ3DLabel* Label_Find = TreeList.RaisedCaption; // the heading: the find condition
    QPushButton *SpeedButton2, *SpeedButton3; // documents, pictures
    TQZQuery* FieldDefQuery;
    qz::UpdateSql FieldDefUpdate;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    TPrintFieldsArray PrintFields;
    QStringList SortCaptions, SortFields;

    QString& CurrentDeptId = TreeList.NodeId;
    QString& CurrentDeptName = TreeList.NodeName;
    QTreeWidgetItem*& CurrentNode = TreeList.Node;
    QString& OpenedDeptId = TreeList.OpenedId; // the department the list was last opened on
    QString& FindCondition = TreeList.FindCondition;
    QString& FindText = TreeList.FindText;
    QString& SortOrder = TreeList.SortSql;    // " ORDER BY ..." once chosen
    bool AutoEmployeeId = false; // "员工编号" numbering switch, read at creation

    void FormCreate() override;
    void FormShow() override;
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick();
    void QueryBeforeDelete();
    void button_checkClick() override; // "移动"
    void button_findClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    void Button_OtherClick();
    void button_printClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);

    void OpenEmployees();
    void ResetFieldDescriptions();
    // After the field designer stored new definitions: re-read them, drop
    // every user's saved layout of the grid and rebuild the columns.
    void ReloadFieldDefinitions();

private:
    // The defined columns first, in definition order, then the audit columns.
    void arrangeFields();
    // The employees of the selected department under the find condition, sorted.
    void listEmployees();
    void openEditor(bool adding, bool editing);
    template <class W> void openAttachments(QPushButton* button, const QString& emptyMessage);

    // The files of the attachment rows a delete removed, kept until its
    // outermost transaction ends: removed after a commit, kept after a rollback.
    struct PendingFiles : qz::TransactionObserver {
        std::vector<qz::AttachmentCascade> cascades;
        int level = 0; // the delete's transaction level
        void transactionEnded(int depth, qz::TxEnd how) override;
    };
    PendingFiles pendingFiles_;
    QStringList definedColumns_; // in definition order
    QPointer<TSelectDeptForm> deptPicker_;
};
