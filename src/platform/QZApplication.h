#pragma once
// The application object: no exception crosses the event loop; every one goes
// to the program's exception handler.
#include <QApplication>

namespace qz {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qz
