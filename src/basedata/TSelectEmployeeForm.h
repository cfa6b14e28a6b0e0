#pragma once
// The modal employee picker: the department tree on the left, the employees
// of the selected department (and its sub-departments) on the right.
#include "QZRules.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QTreeWidgetItem;
class TQZDataSource;
class TQZNDBGrid;
class TQZQuery;
class TQZTreeView;

class TSelectEmployeeForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectEmployeeForm(QWidget* parent = nullptr);
    ~TSelectEmployeeForm() override;

    TQZTreeView* QZTreeView;
    TQZQuery* Query_Select; // COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME of the chosen row after OK
    TQZDataSource* DataSource1;
    TQZNDBGrid* DBGrid;
    QCheckBox* CheckBox1;
    QPushButton *Button_OK, *Button_Cancel;

    // When set, OK needs only a selected node and may close on an empty list.
    bool TreeNodeRequired = false;

    QString CurrentDeptId = QStringLiteral("G001");
    QString CurrentDeptName;
    QString LoadedDeptId;
    QTreeWidgetItem* CurrentNode = nullptr;

    void FormShow();
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);
    void CheckBox1Click();
    void Button_OKClick();
    void Button_CancelClick() { done(2); }
    void LoadEmployees();
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFieldsDataArray fields_;
    bool activated_ = false;
};

// The employee condition of the multi-condition find dialogs: shows the
// picker; after OK value := the chosen name and condition compares name and
// number with the chosen ones; after cancel value stays and condition is empty.
// Always true: callers tell a pick from a cancel by the condition.
bool PickEmployeeFilter(TSelectEmployeeForm* picker, QString& value, QString& condition);

// The employee value of the find dialogs' picked find kinds. True after OK:
// value := the chosen name and picked := that name (the dialog keeps a picked
// value by a non-empty id and compares the value through the quoting helper,
// so a name with a quote in it is still one value). False after cancel, both
// unchanged.
bool PickEmployeeNameForFind(TSelectEmployeeForm& picker, QString& value, QString& picked);
inline void PickEmployeeFindValue(TSelectEmployeeForm& picker, QString& value, QString& id)
{
    PickEmployeeNameForFind(picker, value, id);
}
