/*
 * Lets the user pick one radio button and hands the choice back as ChosenIndex. The group numbers
 * its buttons by their position in items_, so the item list, the button ids and ItemIndex stay in
 * step. Items belong in the group before the dialog is shown, because FormShow sizes the group by
 * their count and preselects one. The derived form adds a close button and redirects Esc to it.
 */
#include "TSelectItemForm.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZUi.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QWidget(parent), box_(new QGroupBox(this)), layout_(new QVBoxLayout(box_)), group_(new QButtonGroup(this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box_);
    group_->setExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    // buttons() returns its list by value, so taking buttons out of the group does not disturb the
    // loop.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_.clear();
    for (const QString& item : items)
        AddItem(item);
}

void TRadioGroup::AddItem(const QString& item)
{
    auto* button = new QRadioButton(item, box_);
    // The id is the count before the append below, so the ids run 0, 1, 2 and equal the positions
    // in items_; appending first would shift them by one.
    group_->addButton(button, int(items_.size()));
    layout_->addWidget(button);
    items_.append(item);
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    QAbstractButton* b = group_->button(index);
    if (b) {
        b->setChecked(true);
        return;
    }
    // Clearing an exclusive group needs exclusivity off for a moment.
    group_->setExclusive(false);
    for (QAbstractButton* each : group_->buttons())
        each->setChecked(false);
    group_->setExclusive(true);
}

TSelectItemForm::TSelectItemForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectItemForm"));
    setWindowTitle(QStringLiteral("打印选择窗口"));
    // No close box: the choice is made with the buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(260, 160);
    RadioGroup = new TRadioGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(Button_ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_okClick(); }); });
}

void TSelectItemForm::FormShow()
{
    // Heights for two, three and four options: three options take heights[1] = 113. With another
    // count the height stays as it was.
    const int heights[] = {89, 113, 129};
    const int count = RadioGroup->Count();
    if (count >= 2 && count <= 4)
        RadioGroup->setFixedHeight(heights[count - 2]);
    // A choice set before showing is kept; otherwise the first option is selected.
    if (RadioGroup->ItemIndex() < 0 && count > 0)
        RadioGroup->SetItemIndex(0);
    RadioGroup->setFocus();
}

void TSelectItemForm::Button_okClick()
{
    const int index = RadioGroup->ItemIndex();
    if (index < 0) {
        ShowPrompt(QStringLiteral("必须选择一个选项"));
        return;
    }
    // Written only for an accepted choice: the second option has index 1 and gives 2, so 0 means
    // that nothing was chosen yet.
    ChosenIndex = index + 1;
    done(qz::ui::Ok);
}

void TSelectItemForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSelectItemForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Esc. Here it clicks the button escapeButton() names, so the base
    // form confirms the current option and TSelectItemQueryForm closes.
    if (event->key() == Qt::Key_Escape) {
        escapeButton()->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

TSelectItemQueryForm::TSelectItemQueryForm(QWidget* parent) : TSelectItemForm(parent)
{
    setObjectName(QStringLiteral("SelectItemQueryForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    // The base constructor's button row is the only horizontal layout in the dialog. It holds
    // stretch, OK, stretch, so count() - 1 = 2 puts the new button between OK and the last
    // stretch.
    if (auto* buttons = findChild<QHBoxLayout*>()) {
        buttons->insertWidget(buttons->count() - 1, Button_Close);
    }
    connect(Button_Close, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_CloseClick(); }); });
}

void TSelectItemQueryForm::Button_CloseClick() { done(qz::ui::Cancel); }
