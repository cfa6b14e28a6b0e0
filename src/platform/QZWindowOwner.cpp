#include "QZWindowOwner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace qz::ui {

void KeepInFrontOfOwner(QWidget* window, QWidget* owner)
{
    if (!window || !owner || !qGuiApp)
        return;
    QWidget* top = owner->window();
    if (top == window || !window->windowHandle() || !top->windowHandle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // Qt writes the property anew at every show; so does the caller.
    const auto ownerId = xcb_window_t(top->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(x11->connection());
}

} // namespace qz::ui
