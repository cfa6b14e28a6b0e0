/*
 * Asks for a phone number of at most 28 characters; the OK handler refuses blank text and
 * otherwise ends with mrOk.
 */
#include "TSelectPhoneForm.h"

#include "QZFun.h"
#include "TQZEdit.h"

TSelectPhoneForm::TSelectPhoneForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("电话号码输入窗口"), QStringLiteral("电话号码"), new TQZEdit, true)
{
    PhoneEdit = static_cast<TQZEdit*>(input_);
    PhoneEdit->setObjectName(QStringLiteral("PhoneEdit"));
    PhoneEdit->SetEditType(TEditTypes::etPhone);
    PhoneEdit->SetMaxLength(28);
}

void TSelectPhoneForm::showEvent(QShowEvent* event)
{
    TQZInputDialog::showEvent(event);
    raise();
    activateWindow();
    // The global colours are read at each show, so a dialog that is kept and shown again picks up
    // changed values.
    PhoneEdit->SetColor(gEditColor);
    PhoneEdit->SetFocusColor(gFocusColor);
    PhoneEdit->setFocus();
}

void TSelectPhoneForm::Button_okClick()
{
    if (PhoneEdit->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("必须输入要查找的电话号码"));
        return;
    }
    done(mrOk);
}
