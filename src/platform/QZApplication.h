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

// Qt's own texts (context menus, file dialogs, standard buttons) in Chinese,
// whatever the machine's locale: installs the qtbase zh_CN translation once,
// after the application object exists. False when the translation files are
// missing or there is no application yet.
bool installChineseTranslation();

} // namespace qz
