#pragma once
// The application object: no exception crosses the event loop; every one goes
// to the program's exception handler. It closes the database connections
// before Qt's own state goes, and ends cleanly on SIGTERM, SIGINT and SIGHUP.
#include <QApplication>

class QSocketNotifier;

namespace qz {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    // Closes every database connection while Qt SQL still stands, so the
    // journal is checkpointed and no -wal file is left behind.
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // Whether the window system named by the arguments (-platform) or the
    // environment can be reached; false when none is named and there is no
    // X11 or Wayland display. Call before constructing the application.
    static bool displayAvailable(int argc, char** argv);
    // A termination signal arrived: loops of the program's own stop too.
    static bool terminationRequested();

private:
    void onTerminationSignal();
    QSocketNotifier* signals_ = nullptr;
};

// The program's locale is Chinese (zh_CN), whatever the machine's: Qt's own
// texts (context menus, file dialogs, standard buttons) from the qtbase zh_CN
// translation, installed once after the application object exists, and what
// Qt writes by the default locale (file types, calendars). The numbers and
// dates the program stores or reads never go through the locale. False when
// the translation files are missing or there is no application yet.
bool installChineseLocale();

// Freed memory stays at the heap's top for the next allocation instead of going
// back to the system at each free: a save's short-lived allocations otherwise
// grow and shrink the heap a few times a record, each a system call and fresh
// zeroed pages. The application object calls it; a harness without one can too.
void settleHeap();

} // namespace qz
