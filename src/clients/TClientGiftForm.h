#pragma once
// The list of the gifts given to clients: the client-region tree selects the
// gifts of a region's clients, the find dialog and a chosen order the rows;
// gifts are entered in the gift entry editor and their status switched
// between "未赠送" and "已赠送" (a given gift is locked).
#include "QZFieldDefinitions.h"
#include "QZTreeList.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TClientGiftForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TClientGiftForm(QWidget* owner = nullptr);
    ~TClientGiftForm() override;

    // The region tree, caption, grid, strip and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption; // the find condition
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    QPushButton* SpeedButton1; // "相关客户资料"
    TFindFormDialog* FindFormDialog = TreeList.Find;
    qz::UpdateSql UpStatus;

    QString& RegionId = TreeList.NodeId;
    QString& RegionName = TreeList.NodeName;
    QString& FindCondition = TreeList.FindCondition;
    QString& LabelText = TreeList.CaptionText;
    QString& SortSql = TreeList.SortSql;
    bool AutoGiftId = false;
    TFieldsDataArray Columns;
    qz::fielddefs::FieldDefinitions ClientFieldDefinitions;
    std::unique_ptr<TSelectClientRegionForm> RegionPicker;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void FormCreate() override;
    void FormShow() override;
    void LoadGifts();
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_findClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick();
    void button_checkClick() override;
    void button_printClick();
    void SpeedButton1Click();
    // The gift entry editor on this list (a new gift at once when `add`).
    void OpenEditor(bool add);

private:
    void InitFieldsData();
    // The gifts of the selected region under the find condition, in the chosen order.
    void listGifts();
    QString selectSql_;
};
