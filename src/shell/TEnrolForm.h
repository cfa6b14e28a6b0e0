#pragma once
// The first-run enrolment: the company record and the first administrator,
// who receives every right of the catalogue; the password is stored hashed.
#include "TQZKeyDialog.h"

#include <vector>

class QLabel;
class QPushButton;
class TQZEdit;

class TEnrolForm : public TQZKeyDialog {
    Q_OBJECT
public:
    explicit TEnrolForm(QWidget* owner = nullptr);

    TQZEdit* QZEdit1; // company name
    TQZEdit* QZEdit6; // post code
    TQZEdit* QZEdit7; // fax
    TQZEdit* QZEdit8; // telephone
    TQZEdit* QZEdit9; // address
    TQZEdit* QZEdit4; // user number
    TQZEdit* QZEdit5; // user name
    TQZEdit* QZEdit2; // password
    TQZEdit* QZEdit3; // password again
    QPushButton* Button_Ok;
    QPushButton* Button_Close;

    void FormCreate() override;
    void FormShow() override;
    void Button_OkClick();
    void Button_CloseClick();

private:
    // In the order of EnrolCheck::field.
    std::vector<TQZEdit*> fields_;
};
