#pragma once
// Driving the base-data windows as a user does: function keys on the focused
// control and text typed into an edit.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "TQZTreeView.h"

#include <gtest/gtest.h>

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

// Selects the node of `id` ("G001" the root), expanding its ancestors first.
inline void selectNode(TQZTreeView& tree, const QString& id)
{
    for (int n = 3; n < id.size(); n += 3)
        if (QTreeWidgetItem* node = tree.FindNode(id.left(n)))
            node->setExpanded(true);
    QTreeWidgetItem* node = id == QLatin1String("G001") ? tree.RootNode() : tree.FindNode(id);
    ASSERT_NE(node, nullptr) << id.toStdString();
    tree.setCurrentItem(node);
}

} // namespace basedatatest
