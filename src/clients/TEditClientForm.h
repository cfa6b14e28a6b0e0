#pragma once
// The client editor: adds, edits, approves and pages the clients of its
// opener's list on the client slot layout; a save never writes the
// outstanding money.
#include "ClientFieldLayout.h"
#include "QZFieldDefinitions.h"
#include "TQZBasePopEditShowForm.h"

class QLabel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

namespace qz::clients {

// The status dialog on the current client: a different status is written
// through `status` alone (STATUS, VERIFY_NAME, VERIFY_DATE); the query's
// writer is `normal` again afterwards. True when a status was written.
bool ChangeClientStatus(TQZQuery& clients, UpdateSql& status, UpdateSql& normal, QWidget* parent);

// The telephone numbers of a phone text as the phone search reads them:
// each run of digits after a blank (" 0755 1234567"), at most 80 characters.
QString phoneSearchText(const QString& phone);
// Keeps CLIENT_PHONE_NEW in step with CLIENT_PHONE before a client is saved.
void fillPhoneSearch(DataSet& clients);

} // namespace qz::clients

class TEditClientForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientForm(QWidget* owner = nullptr);

    QWidget* Panel4;        // the region strip
    QLabel* Label24;        // the region's full name
    QWidget* FieldPanel;    // the slot layout
    QLabel* Panel3;         // the status bar
    QPushButton* button_Change;

    QString RegionId;
    qz::fielddefs::FieldDefinitions FieldDefinitions;
    bool AddOnShow = false;
    bool EditOnShow = false;
    TCheckDataArray* CheckRules = nullptr;
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    qz::UpdateSql* StatusUpdate = nullptr;
    qz::UpdateSql* ClientUpdate = nullptr;
    qz::UpdateSql* MoneyUpdate = nullptr;

    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void ApplyClientFieldLayout();
    void Button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button_cancelClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;
    void Button_PrintClick(); // the region pick
    void button_OkClick() override; // the status
    void button_ChangeClick(); // the outstanding-money change log
    void DSStateChange();
    void PickClientKind();
    void PickEmployee();

    QWidget* editor(const QString& name) const;

private:
    void showRegion(const QString& id);
    void refreshStatus();
    void afterMove();
    void useClientWriter();
    QString field(const char* name) const;
    qz::ClientPanel panel_;
};
