#include "TQZEdit.h"

#include <QKeyEvent>

TQZEdit::TQZEdit(QWidget* parent) : TQZControlBase<QLineEdit>(parent) {}

void TQZEdit::SetEditType(TEditTypes t)
{
    editType_ = t;
    // The old validator goes with its parent only at destruction; drop it now.
    if (QObject* old = const_cast<QValidator*>(validator()))
        old->deleteLater();
    setValidator(qz::isFilteredEditType(t) ? new qz::EditTypeValidator(t, this) : nullptr);
    qz::applyInputHints(this, t);
}

void TQZEdit::SetMaxLength(int n)
{
    maxLength_ = std::max(0, n);
    setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

bool TQZEdit::RaiseSelect()
{
    bool value = false;
    if (OnSelect)
        OnSelect(value);
    return value;
}

void TQZEdit::SetReadOnly(bool r)
{
    ownReadOnly_ = r;
    updateReadOnly();
}

void TQZEdit::applyLengthOnEntry()
{
    if (editType_ == TEditTypes::etFloat && maxLength_ == 0)
        SetMaxLength(16);
    else if (editType_ == TEditTypes::etDate)
        SetMaxLength(10);
}

void TQZEdit::focusInEvent(QFocusEvent* e)
{
    applyLengthOnEntry();
    TQZControlBase<QLineEdit>::focusInEvent(e);
}

bool TQZEdit::acceptKey(QKeyEvent* e)
{
    // A minus sign makes room for a sign beside ten digits.
    if (editType_ == TEditTypes::etInteger && maxLength_ == 0
        && (text().contains(QLatin1Char('-')) || e->text() == QLatin1String("-")))
        SetMaxLength(11);
    return true;
}

void TQZEdit::keyPressEvent(QKeyEvent* e)
{
    if (!acceptKey(e)) {
        e->accept();
        return;
    }
    TQZControlBase<QLineEdit>::keyPressEvent(e);
}
