// On the X server of DISPLAY: a main window, a child window of it, a window
// the child owns, a modal window without a parent opened from the child and
// a dialog without a parent opened from that;
// prints for each what the window system is told it belongs to: "group" (one
// of the program's windows, kept in front of the main window but minimised
// on its own), "owned" (the window it belongs to) or "free".
#include "QZWindowOwner.h"
#include "TQZForm.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

xcb_window_t transientFor(QWidget& w)
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t target = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        target = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return target;
}

void report(const char* name, QWidget& w, QWidget& owner)
{
    QApplication::processEvents();
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t target = transientFor(w);
    std::printf("%s %s\n", name, target == root ? "group" : target == xcb_window_t(owner.winId()) ? "owned" : "free");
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
    qz::ui::KeepWindowsWithTheirOwners(&main);
    main.show();
    main.activateWindow();
    // A child window as the main window opens them: top-level, beside it.
    TQZForm child(&main);
    child.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    child.show();
    report("child", child, main);
    // Shown again after a hide, it says so again.
    child.hide();
    child.show();
    report("child", child, main);
    // A window the child window opens belongs to it.
    TQZForm sub(&child);
    sub.setWindowFlags(Qt::Window | Qt::WindowTitleHint);
    sub.show();
    report("sub", sub, child);
    sub.hide();
    // So does a modal window without a parent opened from it, and a dialog
    // without a parent opened from that.
    child.activateWindow();
    QApplication::setActiveWindow(&child);
    TQZForm modal;
    modal.setWindowFlags(Qt::Window | Qt::WindowTitleHint);
    QTimer::singleShot(0, [&] {
        report("modal", modal, child);
        QApplication::setActiveWindow(&modal);
        QDialog dialog;
        dialog.show();
        report("dialog", dialog, modal);
        dialog.hide();
        modal.close();
    });
    modal.exec();
    return 0;
}
