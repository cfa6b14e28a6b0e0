/*
 * Lays out a caption label and the caller's input above two buttons and turns clicks and keys into
 * the virtual handlers Button_okClick and Button_CloseClick. The buttons and Esc all run their
 * handler through qz::guarded, so a derived dialog changes the outcome by overriding the handlers.
 * A handler that rejects the entry can call refuse, which shows a message without closing the
 * dialog.
 */
#include "TQZInputDialog.h"

#include "QZErrors.h"
#include "QZFun.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TQZInputDialog::TQZInputDialog(QWidget* parent, const QString& caption, const QString& label, QWidget* input,
                               bool escapeIsOk)
    : QDialog(parent), input_(input), escapeIsOk_(escapeIsOk)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(label, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    row->addWidget(Label1);
    // The dialog is the input's parent from here on and deletes it with its other children.
    input->setParent(this);
    row->addWidget(input, 1);
    layout->addLayout(row);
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
    connect(Button_ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_CloseClick(); }); });
}

void TQZInputDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        qz::guarded([this] { escapeIsOk_ ? Button_okClick() : Button_CloseClick(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the input moves on to the buttons.
        if (focusWidget() == input_ || (input_ && input_->isAncestorOf(focusWidget()))) {
            focusNextChild();
            return;
        }
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
        // Enter with the focus elsewhere is swallowed here, so QDialog does not get to press a
        // default button.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TQZInputDialog::refuse(const QString& message)
{
    ShowPrompt(message);
    if (input_)
        input_->setFocus();
}
