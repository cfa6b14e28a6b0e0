// The logon window.
#include "TLogonForm.h"

#include "QZFun.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZStartup.h"
#include "QZUsers.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a user and password and opens the program to a match. FormCreate fills the list of
// names, ButtonOKClick looks the pair up and either fills the global logon state and closes with
// mrOk, or counts a failure. After too many failures it closes with mrCancel and sets refused_,
// which lets the caller tell a refusal from a plain cancel.
TLogonForm::TLogonForm(QWidget* owner) : TQZKeyDialog(owner)
{
    setObjectName(QStringLiteral("LogonForm"));
    setWindowTitle(QStringLiteral("用户登陆窗口"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    LongNameLabel = new QLabel(this);
    LongNameLabel->setObjectName(QStringLiteral("LongNameLabel"));
    LongPasswordLabel = new QLabel(this);
    LongPasswordLabel->setObjectName(QStringLiteral("LongPasswordLabel"));
    UserIDBox = new TQZComboBox(this);
    UserIDBox->setObjectName(QStringLiteral("UserIDBox"));
    UserIDBox->setEditable(true);
    // Typed text is used for the lookup but does not become a new entry of the list.
    UserIDBox->setInsertPolicy(QComboBox::NoInsert);
    PasswordEdit = new TQZEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->SetMaxLength(10);
    grid->addWidget(LongNameLabel, 0, 0);
    grid->addWidget(UserIDBox, 0, 1);
    grid->addWidget(LongPasswordLabel, 1, 0);
    grid->addWidget(PasswordEdit, 1, 1);
    grid->setColumnMinimumWidth(1, 180);
    layout->addLayout(grid);
    AddKeyButtons(layout, ButtonOK, QStringLiteral("ButtonOK"), QStringLiteral("确定[F3]"), ButtonCancel,
                  QStringLiteral("ButtonCancel"), QStringLiteral("取消[F4]"));
    OnClick(ButtonOK, [this] { ButtonOKClick(); });
    OnClick(ButtonCancel, [this] { ButtonCancelClick(); });
}

void TLogonForm::FormCreate()
{
    ColourInputs({UserIDBox, PasswordEdit});
    LongNameLabel->setText(QStringLiteral("用户名称"));
    LongPasswordLabel->setText(QStringLiteral("用户口令"));
    UserIDBox->addItems(LogonUserNames());
    // Qt selects the first item when an empty box is filled. Clearing index and text keeps a user
    // name from being suggested.
    UserIDBox->setCurrentIndex(-1);
    UserIDBox->setEditText(QString());
}

void TLogonForm::FormShow()
{
    UserIDBox->setFocus();
    qCInfo(lcStartup) << "logon window shown";
}

void TLogonForm::ButtonOKClick()
{
    const std::optional<LogonUser> user = FindLogonUser(UserIDBox->currentText(), PasswordEdit->text());
    if (user) {
        gCurrentUserName = user->name;
        gCurrentUserId = user->id;
        gIsAdministrator = user->administrator;
        RegReadString(QStringLiteral("QZSellImes"), gImeName);
        CloseWith(mrOk);
        return;
    }
    // The first three wrong tries raise failures_ from 0 to 3 and leave the window open. The
    // fourth finds 3 here and falls through to the refusal.
    if (failures_ < 3) {
        ++failures_;
        ShowPrompt(QStringLiteral("错误的用户编号或错误的口令"));
        UserIDBox->setFocus();
        return;
    }
    ShowPrompt(QStringLiteral("您可能是非法的用户,不能登陆系统"));
    // Set before closing, since the caller sees the same mrCancel as from the cancel button.
    refused_ = true;
    CloseWith(mrCancel);
}

void TLogonForm::ButtonCancelClick() { CloseWith(mrCancel); }
