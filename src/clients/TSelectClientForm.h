#pragma once
// The client picker of bills and records: clients found by a condition,
// added, edited, approved and deleted in place; OK hands the current row to
// the opener, which reads its key columns from Query.
#include "ClientColumns.h"
#include "TQZAppPopForm.h"

#include <memory>

class TFindFormDialog;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TSelectClientForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientForm(QWidget* owner = nullptr);
    ~TSelectClientForm() override;

    QPushButton* Button_Check; // "审核"
    TFindFormDialog* FindFormDialog;
    qz::UpdateSql UpStatus;

    // The client definition rows; an opener may hand its own after creation.
    qz::fielddefs::FieldDefinitions FieldDefinitions;
    // The opener's kept pickers, handed on to the client editor; the picker
    // makes its own when the opener has none.
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;

    bool AutoClientId = false;
    QStringList SortCaptions, SortFields;
    QString FindCondition;
    QString SortSql;
    TCheckDataArray CheckRules;

    void FormCreate() override;
    void FormShow() override;
    void ArrangeFields();
    void InitFieldsData();
    void FindAndOpen();
    void OpenList();
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_cancelClick() override; // the status
    void button_findClick();
    void button_OkClick() override;
    void DBGridDblClick() override { button_OkClick(); }
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

private:
    void openEditor(bool add);
    QString condition() const;
    qz::clients::ClientColumns built_;
    std::unique_ptr<TSelectClientRegionForm> ownRegionPicker_;
    std::unique_ptr<TSelectEmployeeForm> ownEmployeePicker_;
};
