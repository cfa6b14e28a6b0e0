// The margin dialog.
#include "TSetPrintForm.h"

#include "QZDialect.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "TQZEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A margin as the dialog counts it: the text read as money, to a whole number
// (halves to even).
int wholeMargin(const QString& text) { return int(std::nearbyint(MoneyToFloat(text))); }

} // namespace

TSetPrintForm::TSetPrintForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("SetPrintForm"));
    setWindowTitle(QStringLiteral("报表边距设置窗口"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(328, 217);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto edit = [this, grid](const char* name, const char* caption, int row, int column, bool typed) {
        auto* e = new TQZEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(e);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(e, row, column * 2 + 1);
        e->SetColor(gEditColor);
        e->SetOwnColor(gEditColor);
        e->SetFocusColor(gFocusColor);
        if (typed) {
            e->SetEditType(TEditTypes::etInteger);
            e->SetMaxLength(2);
        } else {
            e->SetReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            QPalette p = e->palette();
            p.setColor(QPalette::Text, Qt::blue);
            e->setPalette(p);
        }
        return e;
    };
    QZEdit1 = edit("QZEdit1", "上边距", 0, 0, true);
    QZEdit2 = edit("QZEdit2", "下边距", 1, 0, false);
    QZEdit3 = edit("QZEdit3", "左边距", 0, 1, true);
    QZEdit4 = edit("QZEdit4", "右边距", 1, 1, false);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setAutoDefault(false);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setAutoDefault(false);
    buttons->addWidget(Button_ok);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);
    setTabOrder(QZEdit1, QZEdit3);
    setTabOrder(QZEdit3, Button_ok);

    connect(QZEdit1, &QLineEdit::textChanged, this, [this] { QZEdit1Change(); });
    connect(QZEdit3, &QLineEdit::textChanged, this, [this] { QZEdit3Change(); });
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
}

void TSetPrintForm::FormShow()
{
    QZEdit1->setText(qz::floatText(MarginTop));
    QZEdit2->setText(qz::floatText(MarginBottom));
    QZEdit3->setText(qz::floatText(MarginLeft));
    QZEdit4->setText(qz::floatText(MarginRight));
    QZEdit1->setFocus();
}

void TSetPrintForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    for (QWidget* e : {static_cast<QWidget*>(QZEdit1), static_cast<QWidget*>(QZEdit2),
                       static_cast<QWidget*>(QZEdit3), static_cast<QWidget*>(QZEdit4)})
        if (focusWidget() == e) {
            focusNextChild();
            key = 0;
            return;
        }
}

void TSetPrintForm::QZEdit1Change()
{
    QZEdit2->setText(QString::number(int(std::nearbyint(VerticalTotal - MoneyToFloat(QZEdit1->text())))));
}

void TSetPrintForm::QZEdit3Change()
{
    QZEdit4->setText(QString::number(int(std::nearbyint(HorizontalTotal - MoneyToFloat(QZEdit3->text())))));
}

void TSetPrintForm::Button_okClick()
{
    auto refuse = [](const char* message, TQZEdit* focus) {
        ShowPrompt(QString::fromUtf8(message));
        focus->setFocus();
    };
    if (QZEdit1->text().trimmed().isEmpty())
        return refuse("必须输入上边距", QZEdit1);
    if (wholeMargin(QZEdit1->text()) <= 0)
        return refuse("上边距不能小于等于零", QZEdit1);
    if (wholeMargin(QZEdit2->text()) <= 0)
        return refuse("下边距不能小于等于零", QZEdit1);
    if (QZEdit3->text().trimmed().isEmpty())
        return refuse("必须输入左边距", QZEdit3);
    if (wholeMargin(QZEdit3->text()) <= 0)
        return refuse("左边距不能小于等于零", QZEdit3);
    if (wholeMargin(QZEdit4->text()) <= 0)
        return refuse("右边距不能小于等于零", QZEdit3);
    MarginTop = wholeMargin(QZEdit1->text());
    MarginBottom = wholeMargin(QZEdit2->text());
    MarginLeft = wholeMargin(QZEdit3->text());
    MarginRight = wholeMargin(QZEdit4->text());
    CloseWith(mrOk);
}
