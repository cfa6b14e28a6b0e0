#pragma once
// The list of all quotations: the client-region tree selects the quotations
// of a region's clients; columns, find fields, sorts and prints come from the
// quotation field definitions; quotations are added and edited in the
// quotation editor and deleted with their documents and pictures.
#include "QZFieldDefinitions.h"
#include "QZTreeList.h"
#include "QuotationRecord.h"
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
class TSelectEndproductTypeForm;

class TClientEndproductForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TClientEndproductForm(QWidget* owner = nullptr);
    ~TClientEndproductForm() override;

    // The region tree, caption, grid, side buttons and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption; // the find condition
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    QPushButton *SpeedButton1, *SpeedButton4, *SpeedButton2; // client card, documents, pictures
    TFindFormDialog* FindFormDialog = TreeList.Find;
    TQZQuery* QyFieldName; // the quotation definitions, in slot order

    QString& RegionId = TreeList.NodeId; // "G001" for the root and when nothing is selected
    QString& RegionName = TreeList.NodeName;
    QString& FindCondition = TreeList.FindCondition;
    QString& SortSql = TreeList.SortSql;
    qz::quotations::QuotationColumns Columns;
    QStringList Fields; // the list query's fields in their order
    qz::fielddefs::FieldDefinitions ClientDefinitions;
    TCheckDataArray CheckRules;
    bool NoRows = false; // the first find was cancelled: nothing is listed until a find

    std::unique_ptr<TSelectClientRegionForm> RegionPicker;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;
    std::unique_ptr<TSelectEndproductTypeForm> TypePicker;

    void FormCreate() override;
    void FormShow() override;
    void OpenQuotationListQuery();
    void ApplyFieldDefinitions();
    void ApplyFieldSettings();
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_findClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick();
    void button_printClick();
    void Button_OtherClick();
    void SpeedButton1Click();
    void OpenAttachments(bool pictures); // the documents or pictures of the current quotation
    void QueryBeforeDelete();

    // The quotation editor on the list (a new quotation when `add`).
    void OpenEditor(bool add);
    TSelectEndproductTypeForm& typePicker();

private:
    void listQuotations();
};
