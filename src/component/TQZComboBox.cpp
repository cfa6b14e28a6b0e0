/*
 * Works through the inner line edit, which carries the validator and the read-only state that
 * typing and the popup depend on.
 */
#include "TQZComboBox.h"

#include <QLineEdit>

TQZComboBox::TQZComboBox(QWidget* parent) : TQZControlBase<QComboBox>(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TQZComboBox::SetEditType(TEditTypes t)
{
    editType_ = t;
    if (QLineEdit* le = lineEdit()) {
        if (QObject* old = const_cast<QValidator*>(le->validator()))
            old->deleteLater();
        le->setValidator(qz::isFilteredEditType(t) ? new qz::EditTypeValidator(t, le) : nullptr);
    }
    qz::applyInputHints(this, t);
}

void TQZComboBox::SetReadOnly(bool r)
{
    ownReadOnly_ = r;
    updateReadOnly();
}

void TQZComboBox::updateReadOnly()
{
    if (QLineEdit* le = lineEdit())
        le->setReadOnly(ownReadOnly_);
}

void TQZComboBox::showPopup()
{
    // A read-only line edit stops typing but not picking from the list, so the popup is refused as
    // well.
    if (lineEdit() && lineEdit()->isReadOnly())
        return;
    TQZControlBase<QComboBox>::showPopup();
}

void TQZComboBox::focusInEvent(QFocusEvent* e)
{
    if (QLineEdit* le = lineEdit()) {
        // 32767 is Qt's default limit, so a float box already limited to 10 characters keeps its
        // 10.
        if (editType_ == TEditTypes::etFloat && le->maxLength() == 32767)
            le->setMaxLength(16);
        else if (editType_ == TEditTypes::etDate)
            le->setMaxLength(10);
    }
    TQZControlBase<QComboBox>::focusInEvent(e);
}
