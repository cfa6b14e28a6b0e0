// The keys and colours of the start-up dialogs.
#include "TQZKeyDialog.h"

#include "QZFrameworkLinks.h"
#include "QZFun.h"

#include <QBoxLayout>
#include <QPushButton>

// The new buttons are handed back through the caller's two pointer references and also kept in ok_
// and cancel_, where FormKeyDown finds them for F3 and F4.
void TQZKeyDialog::AddKeyButtons(QBoxLayout* layout, QPushButton*& ok, const QString& okName, const QString& okCaption,
                                 QPushButton*& cancel, const QString& cancelName, const QString& cancelCaption)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton(okCaption, this);
    ok->setObjectName(okName);
    cancel = new QPushButton(cancelCaption, this);
    cancel->setObjectName(cancelName);
    for (QPushButton* b : {ok, cancel}) {
        // With auto-default left on, Enter in an input could press a button; off, FormKeyDown
        // alone decides what Enter does.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    ok_ = ok;
    cancel_ = cancel;
}

void TQZKeyDialog::ColourInputs(std::initializer_list<IQZControl*> inputs)
{
    for (IQZControl* c : inputs) {
        c->SetColor(gEditColor);
        c->SetOwnColor(gEditColor);
        c->SetFocusColor(gFocusColor);
    }
}

void TQZKeyDialog::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (PressForKey(key, {{Qt::Key_F3, ok_}, {Qt::Key_F4, cancel_}}))
        return;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    } else {
        focusNextChild();
    }
    // Reached after a click or a focus move; zeroing the key marks Enter as used up. Other keys
    // returned earlier with their value intact.
    key = 0;
}
