// The margin dialog.
#include "TSetPrintForm.h"

#include "QZDialect.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "TQZEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// A margin as the dialog counts it: the text read as money, to a whole number
// (halves to even).
int wholeMargin(const QString& text) { return int(std::nearbyint(MoneyToFloat(text))); }

} // namespace

// Builds the dialog through BuildPopLayout, which supplies the two panels: the edits go into a
// grid on the first and the buttons on the second. The signals are connected last, once the
// followers that the handlers write to exist.
TSetPrintForm::TSetPrintForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("SetPrintForm"));
    setWindowTitle(QStringLiteral("报表边距设置窗口"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(328, 217);

    QFrame* panel1 = nullptr;
    QFrame* panel2 = nullptr;
    BuildPopLayout(panel1, panel2);
    auto* grid = new QGridLayout;
    panel1->layout()->addItem(grid);
    auto edit = [this, grid](const char* name, const char* caption, int row, int column, bool typed) {
        auto* e = new TQZEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(e);
        // Each pair takes two grid columns. The left margin, in column 1, has its label in grid
        // column 2 and its edit in 3.
        grid->addWidget(label, row, column * 2);
        grid->addWidget(e, row, column * 2 + 1);
        e->SetColor(gEditColor);
        e->SetOwnColor(gEditColor);
        e->SetFocusColor(gFocusColor);
        if (typed) {
            e->SetEditType(TEditTypes::etInteger);
            e->SetMaxLength(2);
        } else {
            // A follower takes neither typing nor focus, because follow() computes its text. Blue
            // sets it apart from the typed edits.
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
    Button_ok = AddPanelButton(panel2, QStringLiteral("Button_ok"), QStringLiteral("确定"));
    Button_Close = AddPanelButton(panel2, QStringLiteral("Button_Close"), QStringLiteral("关闭"));
    setTabOrder(QZEdit1, QZEdit3);
    setTabOrder(QZEdit3, Button_ok);

    // textChanged also fires on setText(), so filling the edits in FormShow() runs these handlers
    // as typing does.
    connect(QZEdit1, &QLineEdit::textChanged, this, [this] { QZEdit1Change(); });
    connect(QZEdit3, &QLineEdit::textChanged, this, [this] { QZEdit3Change(); });
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
}

// Order matters here. Setting a typed edit makes follow() fill its follower, and the stored margin
// is then written over that. With a total of 40, top 15 and bottom 20, the bottom edit first gets
// 25 and ends at 20.
void TSetPrintForm::FormShow()
{
    QZEdit1->setText(qz::floatText(MarginTop));
    QZEdit2->setText(qz::floatText(MarginBottom));
    QZEdit3->setText(qz::floatText(MarginLeft));
    QZEdit4->setText(qz::floatText(MarginRight));
    QZEdit1->setFocus();
}

// Enter moves along the tab order from an edit, and key is zeroed so that it does not act further.
// On a button it is left alone.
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

void TSetPrintForm::QZEdit1Change() { follow(QZEdit1, QZEdit2, VerticalTotal); }

void TSetPrintForm::QZEdit3Change() { follow(QZEdit3, QZEdit4, HorizontalTotal); }

// With a total of 40, typing 15 shows 25. Typing 45 shows -5, which stays visible until
// Button_okClick() refuses it.
void TSetPrintForm::follow(TQZEdit* typed, TQZEdit* follower, int total)
{
    follower->setText(QString::number(int(std::nearbyint(total - MoneyToFloat(typed->text())))));
}

// The checks stop at the first refusal, and the margin fields are written only after both sides
// pass, so a refused OK leaves them unchanged.
void TSetPrintForm::Button_okClick()
{
    // Each typed side, then the side that follows it; the focus goes back to
    // the typed edit.
    struct Side {
        TQZEdit* typed;
        TQZEdit* follower;
        QString typedName, followerName;
    };
    // The follower is checked too, since a typed value can use up the total: top 40 of 40 leaves
    // bottom 0, and the message then names the bottom.
    for (const Side& side : {Side{QZEdit1, QZEdit2, QStringLiteral("上"), QStringLiteral("下")},
                             Side{QZEdit3, QZEdit4, QStringLiteral("左"), QStringLiteral("右")}}) {
        QString refusal;
        if (side.typed->text().trimmed().isEmpty())
            refusal = QStringLiteral("必须输入") + side.typedName + QStringLiteral("边距");
        else if (wholeMargin(side.typed->text()) <= 0)
            refusal = side.typedName + QStringLiteral("边距不能小于等于零");
        else if (wholeMargin(side.follower->text()) <= 0)
            refusal = side.followerName + QStringLiteral("边距不能小于等于零");
        if (!refusal.isEmpty()) {
            ShowPrompt(refusal);
            side.typed->setFocus();
            return;
        }
    }
    // The fields are doubles but receive whole numbers here. A follower text of 12.5 is stored as
    // 12.
    MarginTop = wholeMargin(QZEdit1->text());
    MarginBottom = wholeMargin(QZEdit2->text());
    MarginLeft = wholeMargin(QZEdit3->text());
    MarginRight = wholeMargin(QZEdit4->text());
    CloseWith(mrOk);
}
