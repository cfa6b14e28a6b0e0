#pragma once
// The phone number asked by the phone find condition.
#include "TQZInputDialog.h"

class TQZEdit;

class TSelectPhoneForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSelectPhoneForm(QWidget* parent = nullptr);
    TQZEdit* PhoneEdit;
    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
