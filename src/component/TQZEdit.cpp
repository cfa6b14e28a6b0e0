#include "TQZEdit.h"

#include "QZText.h"

#include <QKeyEvent>
#include <QTimer>

TQZEdit::TQZEdit(QWidget* parent) : TQZControlBase<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { keepWithinBytes(); });
}

void TQZEdit::keepWithinBytes()
{
    if (maxLength_ <= 0 || qz::gbByteLength(text()) <= maxLength_)
        return;
    // What was just typed or pasted stands before the cursor: it gives way.
    QString t = text();
    int cursor = cursorPosition();
    while (qz::gbByteLength(t) > maxLength_ && !t.isEmpty()) {
        int at = cursor > 0 ? cursor - 1 : int(t.size()) - 1;
        const int n = at > 0 && t.at(at).isLowSurrogate() && t.at(at - 1).isHighSurrogate() ? 2 : 1;
        at -= n - 1;
        t.remove(at, n);
        if (at < cursor)
            cursor -= n;
    }
    setText(t);
    setCursorPosition(cursor);
}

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
    // A number still at zero is selected, so that what is typed replaces it;
    // again once a click that brought the focus has placed the cursor.
    if (editType_ == TEditTypes::etInteger || editType_ == TEditTypes::etFloat) {
        bool number = false;
        if (text().toDouble(&number) == 0 && number && !isReadOnly()) {
            selectAll();
            QTimer::singleShot(0, this, [this] {
                if (hasFocus() && !hasSelectedText() && text().toDouble() == 0)
                    selectAll();
            });
        }
    }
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
