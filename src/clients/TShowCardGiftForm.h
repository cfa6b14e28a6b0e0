#pragma once
// The gifts of one client: its own list of the client's gift rows, edited in
// place under the same edit panel and money rules as the gift entry editor.
#include "TQZAppPopForm.h"

#include <QPointer>

class GiftEditPanel;
class TSelectEmployeeForm;

class TShowCardGiftForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowCardGiftForm(QWidget* owner = nullptr);

    GiftEditPanel* Panel;

    // Set by the client list: its current row is the client.
    QPointer<qz::DataSet> ClientQuery;
    TSelectEmployeeForm* EmployeePicker = nullptr; // accepted, not used
    bool AutoGiftId = false;

    void FormCreate() override;
    void FormShow() override;
    void button_OkClick() override; // the status
    void button_saveClick() override;
    QString ClientRecordId() const { return clientRecordId_; }

private:
    QString clientRecordId_;
};
