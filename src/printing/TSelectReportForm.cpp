// The choice dialog.
#include "TSelectReportForm.h"

#include "QZFun.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectReportForm::TSelectReportForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("SelectReportForm"));
    setWindowTitle(QStringLiteral("打印选择窗口"));
    // A fixed dialog border without the system menu: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(371, 154);

    auto* layout = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* choices = new QVBoxLayout(Panel1);
    auto radio = [this, choices](const char* name) {
        auto* r = new QRadioButton(Panel1);
        r->setObjectName(QString::fromLatin1(name));
        choices->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1");
    RadioButton2 = radio("RadioButton2");
    RadioButton3 = radio("RadioButton3");
    RadioButton1->setChecked(true);
    RadioButton3->hide();
    layout->addWidget(Panel1, 1);
    auto* buttons = new QHBoxLayout;
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    buttons->addStretch();
    buttons->addWidget(Button_ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    OnClick(Button_ok, [this] { Button_okClick(); });
}

void TSelectReportForm::Button_okClick()
{
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked()) {
        ShowPrompt(QStringLiteral("必须选择一个选项"));
        return;
    }
    CloseWith(mrOk);
}

void TSelectReportForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        Button_okClick();
    }
}
