// The password change window.
#include "TPasswordChangeForm.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUsers.h"
#include "TQZChild.h"
#include "TQZEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordChangeForm::TPasswordChangeForm(QWidget* owner) : TQZBaseForm(owner)
{
    setObjectName(QStringLiteral("PasswordChangeForm"));
    setWindowTitle(QStringLiteral("用户口令修改窗口"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    struct Field {
        TQZEdit** edit;
        const char *name, *label;
    };
    const Field fields[] = {{&QZEdit3, "QZEdit3", "老口令"}, {&QZEdit1, "QZEdit1", "新口令"}, {&QZEdit2, "QZEdit2", "确认新口令"}};
    int row = 0;
    for (const Field& f : fields) {
        auto* edit = new TQZEdit(this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->SetMaxLength(10);
        edit->setEchoMode(QLineEdit::Password);
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        grid->addWidget(edit, row++, 1);
        *f.edit = edit;
    }
    grid->setColumnMinimumWidth(1, 180);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button_ok = new QPushButton(QStringLiteral("确定[F3]"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭[F4]"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    for (QPushButton* b : {Button_ok, Button_Close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setTabOrder(QZEdit1, QZEdit2);
    setTabOrder(QZEdit2, QZEdit3);
    setTabOrder(QZEdit3, Button_ok);
    setTabOrder(Button_ok, Button_Close);
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { Button_CloseClick(); });
}

void TPasswordChangeForm::FormShow()
{
    TQZBaseForm::FormShow();
    // Enter is this window's own: it presses OK on OK, else moves on.
    QZChild->EnterMove = false;
    for (TQZEdit* e : {QZEdit1, QZEdit2, QZEdit3}) {
        e->SetColor(gEditColor);
        e->SetOwnColor(gEditColor);
        e->SetFocusColor(gFocusColor);
    }
    QZEdit3->setFocus();
}

void TPasswordChangeForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    if (PressForKey(key, {{Qt::Key_F3, Button_ok}, {Qt::Key_F4, Button_Close}}))
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (focusWidget() == Button_ok)
            Button_ok->click();
        else
            focusNextChild();
        key = 0;
        return;
    }
    TQZBaseForm::FormKeyDown(key, mods);
}

void TPasswordChangeForm::Button_CloseClick()
{
    QZEdit1->clear();
    QZEdit2->clear();
    close();
}

void TPasswordChangeForm::Button_okClick()
{
    const QString old = QZEdit3->text().trimmed();
    const QString fresh = QZEdit1->text().trimmed();
    const QString again = QZEdit2->text().trimmed();
    auto refuse = [](const QString& prompt, TQZEdit* focus) {
        ShowPrompt(prompt);
        focus->setFocus();
    };
    if (old.isEmpty())
        return refuse(QStringLiteral("必须输入老口令"), QZEdit3);
    if (!UserPasswordMatches(gCurrentUserId, old))
        return refuse(QStringLiteral("错误的老口令"), QZEdit3);
    if (fresh.isEmpty())
        return refuse(QStringLiteral("必须输入新口令"), QZEdit1);
    if (again.isEmpty())
        return refuse(QStringLiteral("必须输入新口令"), QZEdit2);
    if (fresh != again)
        return refuse(QStringLiteral("新口令与确认的新口令不一致"), QZEdit1);
    if (!SetUserPassword(gCurrentUserId, fresh))
        return refuse(QStringLiteral("口令改变过程发生错误"), QZEdit1);
    ShowDone(QStringLiteral("口令改变成功"));
    QZEdit1->clear();
    QZEdit2->clear();
    close();
}
