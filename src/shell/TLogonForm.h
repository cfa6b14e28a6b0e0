#pragma once
// The logon window: the user's number or name and password, checked against
// the salted hashes of the user table; fills the logon state.
#include "TQZKeyDialog.h"

class QLabel;
class QPushButton;
class TQZComboBox;
class TQZEdit;

class TLogonForm : public TQZKeyDialog {
    Q_OBJECT
public:
    explicit TLogonForm(QWidget* owner = nullptr);

    TQZComboBox* UserIDBox;
    TQZEdit* PasswordEdit;
    QLabel* LongNameLabel;
    QLabel* LongPasswordLabel;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

    void FormCreate() override;
    void FormShow() override;
    void ButtonOKClick();
    void ButtonCancelClick();

    int Failures() const { return failures_; }
    // The fourth wrong password closed the window: the start is refused.
    bool Refused() const { return refused_; }

private:
    int failures_ = 0;
    bool refused_ = false;
};
