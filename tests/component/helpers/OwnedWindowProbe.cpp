// On the X server of DISPLAY: a main window, a window it owns and a modal
// window without a parent opened from the owned one; prints for each whether
// the window system is told whose window it is ("child owned", "modal owned").
#include "TQZForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

xcb_window_t ownerOf(QWidget& w)
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        owner = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return owner;
}

void report(const char* name, QWidget& w, QWidget& owner)
{
    QApplication::processEvents();
    std::printf("%s %s\n", name, ownerOf(w) == xcb_window_t(owner.winId()) ? "owned" : "free");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return 2;
    TQZForm main;
    main.setWindowFlags(Qt::Window);
    main.show();
    main.activateWindow();
    // A child window as the main window opens them: top-level, owned.
    TQZForm child(&main);
    child.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    child.show();
    report("child", child, main);
    // Shown again after a hide, it says so again.
    child.hide();
    child.show();
    report("child", child, main);
    child.activateWindow();
    QApplication::setActiveWindow(&child);
    TQZForm modal;
    modal.setWindowFlags(Qt::Window | Qt::WindowTitleHint);
    QTimer::singleShot(0, [&] {
        report("modal", modal, child);
        modal.close();
    });
    modal.exec();
    return 0;
}
