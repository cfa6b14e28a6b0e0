/*
 * Joins an editable combo box to one field through binding_, which reads and writes the edit text
 * by the callbacks set in the constructor. Typing marks the text modified, a choice from the list
 * asks for edit mode first, and leaving the control writes the record.
 */
#include "TQZDBComboBox.h"

#include <QLineEdit>
#include <QTimer>

TQZDBComboBox::TQZDBComboBox(QWidget* parent) : TQZComboBox(parent)
{
    binding_.getText = [this] { return currentText(); };
    binding_.setText = [this](const QString& t) { setEditText(t); };
    binding_.setReadOnly = [this](bool) { updateReadOnly(); };
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { binding_.markModified(); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (binding_.beginEdit()) {
            // Set again after beginEdit, so the chosen text stands even if entering edit mode put
            // the field's value back.
            setEditText(itemText(index));
            binding_.markModified();
        }
    });
}

void TQZDBComboBox::updateReadOnly()
{
    lineEdit()->setReadOnly(ownReadOnly_ || !binding_.editing());
}

void TQZDBComboBox::showPopup()
{
    // Choosing from the list edits the record, so the list opens while the
    // data set can edit even in browse mode.
    if (ownReadOnly_ || !binding_.field() || binding_.field()->readOnly())
        return;
    QComboBox::showPopup();
}

void TQZDBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (!binding_.keyPress(e, ownReadOnly_)) {
        if (e->key() == Qt::Key_Escape)
            lineEdit()->selectAll();
        e->accept();
        return;
    }
    TQZComboBox::keyPressEvent(e);
}

void TQZDBComboBox::focusOutEvent(QFocusEvent* e)
{
    if (!binding_.updateRecord()) {
        lineEdit()->selectAll();
        // Focus is taken back by a zero timer, because the focus change is still under way here.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
    TQZComboBox::focusOutEvent(e);
}
