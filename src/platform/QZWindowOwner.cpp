/*
 * Remembers one main window and watches the application's events to tie other windows to their
 * owners. The event filter picks up a top-level window's show, asks OwnerOf whose it is, then sets
 * Qt's transient parent for a dialog or writes the X11 property itself for a plain window.
 * Non-modal windows of the main window also go into a list that its minimising and restoring work
 * through. KeepWindowsWithTheirOwners has to run first: until then nothing is watched and OwnerOf
 * has no main window to fall back on.
 */
#include "QZWindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace qz::ui {

namespace {

QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// Null when Qt does not run on X11, which turns tellTransientFor into a no-op there.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// WM_TRANSIENT_FOR of a shown window: its owner, or the root window of its
// screen for the program's window group.
void tellTransientFor(QWidget* window, QWidget* owner)
{
    xcb_connection_t* c = x11Connection();
    // Tested before winId(), which would otherwise create a native window as a side effect.
    if (!c || !window->windowHandle() || (owner && !owner->windowHandle()))
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_window_t target = XCB_NONE;
    if (owner) {
        target = xcb_window_t(owner->winId());
    } else {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        target = tree ? tree->root : xcb_window_t(XCB_NONE);
        std::free(tree);
    }
    if (target == XCB_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &target);
    // xcb buffers requests; the flush sends the change now.
    xcb_flush(c);
}

// Watches every window's show; keeps the main window's child windows, which
// go down and come back with it.
class WindowOwners : public QObject {
public:
    // As a child of the main window it is destroyed with it, and parent() is that window
    // throughout.
    explicit WindowOwners(QWidget* main) : QObject(main)
    {
        setObjectName(QStringLiteral("qzWindowOwners"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched == parent())
            mainStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        else if ((event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) && !event->spontaneous()
                 && watched->isWidgetType())
            shown(static_cast<QWidget*>(watched), event->type() == QEvent::Show);
        return false;
    }

private:
    // Told twice a show: before the window is mapped (Show), where Qt takes a
    // dialog's transient parent from it, and after (ShowToParent), as Qt
    // clears a plain window's property while it maps it.
    void shown(QWidget* w, bool beforeMapping)
    {
        auto* main = static_cast<QWidget*>(parent());
        if (!w->isWindow() || w == main)
            return;
        const Qt::WindowType type = w->windowType();
        const bool dialog = type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
        // Lets one of the two calls through: a dialog passes at Show, a plain window at
        // ShowToParent. Popups and tool tips pass at neither.
        if ((type != Qt::Window && !dialog) || dialog != beforeMapping)
            return;
        QWidget* owner = OwnerOf(w);
        if (!owner || owner == w)
            return;
        if (dialog) {
            // One without a parent gets the window it is opened from.
            if (!w->parentWidget() && w->windowHandle() && owner->windowHandle())
                w->windowHandle()->setTransientParent(owner->windowHandle());
            return;
        }
        const bool beside = owner == main && !w->isModal();
        if (beside) {
            // Destroyed windows have become null pointers and are dropped here; the check below
            // keeps a window shown again from being listed twice.
            members_.removeAll(nullptr);
            if (!members_.contains(w))
                members_.append(w);
        }
        tellTransientFor(w, beside ? nullptr : owner);
    }

    void mainStateChanged(Qt::WindowStates oldState)
    {
        auto* main = static_cast<QWidget*>(parent());
        const bool wasDown = oldState & Qt::WindowMinimized;
        const bool down = main->windowState() & Qt::WindowMinimized;
        // Only a change of the minimised bit counts, so maximising does nothing.
        if (down && !wasDown) {
            taken_.clear();
            for (const QPointer<QWidget>& w : std::as_const(members_))
                if (w && w->isVisible() && !w->isMinimized()) {
                    // Just the windows taken down here are noted: of three members with one
                    // already minimised, two go down and two come back.
                    taken_.append(w);
                    w->setWindowState(w->windowState() | Qt::WindowMinimized);
                }
        } else if (wasDown && !down) {
            for (const QPointer<QWidget>& w : std::as_const(taken_))
                if (w && w->isVisible() && w->isMinimized())
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            taken_.clear();
        }
    }

    QList<QPointer<QWidget>> members_, taken_;
};

} // namespace

QWidget* OwnerOf(const QWidget* window)
{
    if (!window || window == mainWindow())
        return nullptr;
    // A parent wins over the active window, whichever is in front.
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return active;
    return mainWindow();
}

void KeepWindowsWithTheirOwners(QWidget* main)
{
    // The watcher's object name makes a repeated call for the same window do nothing.
    if (!main || !qApp || main->findChild<QObject*>(QStringLiteral("qzWindowOwners"), Qt::FindDirectChildrenOnly))
        return;
    mainWindow() = main;
    new WindowOwners(main);
}

} // namespace qz::ui
