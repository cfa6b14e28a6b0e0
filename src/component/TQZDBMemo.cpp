/*
 * Edits one memo field in place: binding_ shows the field's text, typing marks it modified, and
 * leaving the memo writes it. If the write fails, the focus comes back.
 */
#include "TQZDBMemo.h"

#include <QTimer>

TQZDBMemo::TQZDBMemo(QWidget* parent) : TQZControlBase<QPlainTextEdit>(parent)
{
    binding_.getText = [this] { return toPlainText(); };
    binding_.setText = [this](const QString& t) {
        // setPlainText raises textChanged just as typing does; the flag keeps a newly shown record
        // from counting as modified.
        showing_ = true;
        setPlainText(t);
        showing_ = false;
    };
    binding_.setReadOnly = [this](bool) { updateReadOnly(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            binding_.markModified();
    });
}

void TQZDBMemo::SetReadOnly(bool r)
{
    ownReadOnly_ = r;
    updateReadOnly();
}

void TQZDBMemo::keyPressEvent(QKeyEvent* e)
{
    if (!binding_.keyPress(e, ownReadOnly_)) {
        e->accept();
        return;
    }
    TQZControlBase<QPlainTextEdit>::keyPressEvent(e);
}

void TQZDBMemo::focusOutEvent(QFocusEvent* e)
{
    if (!binding_.updateRecord())
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    TQZControlBase<QPlainTextEdit>::focusOutEvent(e);
}
