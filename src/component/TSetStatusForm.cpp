/*
 * Asks for a status, proposing an entry other than CurrentStatus. The entries and CurrentStatus
 * must be set before showing, since FormShow reads both.
 */
#include "TSetStatusForm.h"

#include "QZFun.h"
#include "TQZComboBox.h"

// Esc cancels: an approval moves money and quantities, and a clerk presses
// Esc to leave, never to approve.
TSetStatusForm::TSetStatusForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("状态选择窗口"), QStringLiteral("状态"), new TQZComboBox, false)
{
    QZComboBox1 = static_cast<TQZComboBox*>(input_);
    QZComboBox1->setObjectName(QStringLiteral("QZComboBox1"));
    QZComboBox1->setEditable(false);
    QZComboBox1->setCurrentIndex(-1);
    QZComboBox1->SetFocusColor(gFocusColor);
}

void TSetStatusForm::showEvent(QShowEvent* event)
{
    TQZInputDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSetStatusForm::FormShow()
{
    if (!CurrentStatus.isEmpty()) {
        // With two entries, a match at 0 selects 1 and a match at 1 selects 0. A single matching
        // entry gives -1, nothing selected, which Button_okClick then refuses.
        for (int i = 0; i < QZComboBox1->count(); ++i)
            if (QZComboBox1->itemText(i) == CurrentStatus)
                QZComboBox1->setCurrentIndex(i == 0 ? (QZComboBox1->count() > 1 ? 1 : -1) : 0);
    }
    QZComboBox1->setFocus();
}

void TSetStatusForm::Button_okClick()
{
    if (QZComboBox1->currentText().trimmed().isEmpty()) {
        refuse(QStringLiteral("必须选择状态"));
        return;
    }
    done(mrOk);
}
