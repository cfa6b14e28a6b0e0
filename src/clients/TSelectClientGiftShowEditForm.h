#pragma once
// The gift entry editor: enters, changes, deletes, pages and gives their
// status to the gift rows of its opener's list (gifts joined to clients).
#include "QZFieldDefinitions.h"
#include "TQZBasePopEditShowForm.h"

class GiftEditPanel;
class QLabel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TSelectClientGiftShowEditForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TSelectClientGiftShowEditForm(QWidget* owner = nullptr);

    GiftEditPanel* Panel;
    QLabel* Panel3; // the status strip
    QPushButton* Button_Client;

    // Set by the gift list before the window is shown.
    qz::UpdateSql* GiftUpdate = nullptr;
    qz::UpdateSql* StatusUpdate = nullptr;
    bool AutoGiftId = false;
    qz::fielddefs::FieldDefinitions ClientFieldDefinitions;
    // The list's pickers, for the client picker to hand on to the client editor.
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    bool AddOnShow = false;

    void FormShow() override;
    void Button_addClick() override;
    void button_saveClick() override;
    void button_deleteClick() override;
    void button_cancelClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;
    void button_OkClick() override; // the status
    void Button_ClientClick();
    void DSStateChange();
    void ShowGiftStatus();
    void ShowClient();

private:
    bool hasRow() const;
    void afterMove();
};
