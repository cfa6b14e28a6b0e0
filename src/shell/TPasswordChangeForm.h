#pragma once
// The logged-on user's own password change: the old password must verify,
// the new one is typed twice and stored as a salted hash.
#include "TQZBaseForm.h"

class QPushButton;
class TQZEdit;

class TPasswordChangeForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TPasswordChangeForm(QWidget* owner = nullptr);

    TQZEdit* QZEdit3; // old password
    TQZEdit* QZEdit1; // new password
    TQZEdit* QZEdit2; // confirmation
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void Button_okClick();
    void Button_CloseClick();
};
