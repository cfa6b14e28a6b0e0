#pragma once
// Whether the keys a window's captions name run the buttons they stand on:
// each visible button whose caption names a function key ("审核[F3]",
// "增加F5", "关闭[F12]") is, while enabled, the one button that key runs in
// its window, pressed as a clerk presses it; while disabled the key runs no
// other. The handlers of a framework window's buttons are stood in for while
// the keys are pressed (nothing a button does happens); a plain dialog's
// buttons are watched by their clicks.
#include "TQZForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace qz::test {

// The function key a caption names (Qt::Key_F1 ... Qt::Key_F12), or 0.
inline int keyNamedBy(const QString& caption)
{
    static const QRegularExpression named(QStringLiteral("(?:^|[^A-Za-z0-9])F(1[0-2]|[1-9])(?![0-9])"));
    const QRegularExpressionMatch m = named.match(caption);
    return m.hasMatch() ? Qt::Key_F1 + m.captured(1).toInt() - 1 : 0;
}

inline QStringList keyCaptionFaults(QWidget* window)
{
    QStringList faults;
    auto* form = qobject_cast<TQZForm*>(window);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window)
            buttons.emplace_back(b);
    std::vector<QAbstractButton*> ran;
    std::vector<std::pair<QPointer<QAbstractButton>, std::function<void()>>> stoodIn;
    std::vector<QAbstractButton*> idle; // a framework button without a handler does nothing, nor may its key
    std::vector<QMetaObject::Connection> watched;
    for (const QPointer<QAbstractButton>& b : buttons) {
        QAbstractButton* button = b.data();
        if (form && form->HasHandler(button)) {
            stoodIn.emplace_back(b, form->ClickHandler(button));
            form->OnClick(button, [&ran, button] { ran.push_back(button); });
        } else {
            if (form)
                idle.push_back(button);
            watched.push_back(QObject::connect(button, &QAbstractButton::clicked, [&ran, button] { ran.push_back(button); }));
        }
    }
    const QPointer<QWidget> alive(window);
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!alive || !b)
            break;
        const int key = keyNamedBy(b->text());
        if (!key || !b->isVisibleTo(window))
            continue;
        // A plain dialog's button that closed it: shown again for the next key.
        if (!window->isVisible())
            window->show();
        window->activateWindow();
        QApplication::processEvents();
        ran.clear();
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key(key));
        QApplication::processEvents();
        QStringList others;
        for (QAbstractButton* r : ran)
            if (r != b.data())
                others << (r->text().isEmpty() ? r->objectName() : r->text());
        const QString caption = b->text() + QStringLiteral(" (") + b->objectName() + QLatin1Char(')');
        if (!others.isEmpty())
            faults << caption + QStringLiteral(": the key runs ") + others.join(QStringLiteral(", "));
        else if (b->isEnabled() && ran.empty() && std::find(idle.begin(), idle.end(), b.data()) == idle.end())
            faults << caption + QStringLiteral(": the key runs nothing");
    }
    for (const QMetaObject::Connection& c : watched)
        QObject::disconnect(c);
    if (alive && form)
        for (auto& [b, handler] : stoodIn)
            if (b)
                form->OnClick(b, std::move(handler));
    return faults;
}

} // namespace qz::test
