#pragma once
// Driving the base-data windows as a user does: function keys on the focused
// control and text typed into an edit.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace basedatatest {

inline void key(QWidget* w, int k) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key(k)); }

// Types into an edit (Chinese text as one key event: QTest types Latin-1 only).
inline void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
}

} // namespace basedatatest
