// The program's start-up sequence.
#include "QZStartup.h"

#include "QZErrorHandler.h"
#include "QZSettings.h"
#include "TDM.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

Q_LOGGING_CATEGORY(lcStartup, "qzsell.startup", QtWarningMsg)

int RunProgram(const StartupOptions& options)
{
    if (!options.database.isEmpty())
        qz::Alias::setOverride(options.database);
    QApplication::setApplicationName(QStringLiteral("晨帆dododazu"));
    InstallAppExceptionHandler();
    qz::Alias::ensureDefault();
    TDM dm;
    if (gAliasMissing)
        return kExitNoDatabase;
    try {
        dm.ConnectMainDatabase();
    } catch (const qz::Error&) {
        qz::handleException(std::current_exception());
        return kExitNoDatabase;
    }
    qCInfo(lcStartup) << "database" << qz::Alias::databaseFile();
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.setCentralWidget(new QLabel(qz::Alias::databaseFile()));
    window.statusBar()->showMessage(qz::Alias::databaseFile());
    window.resize(1024, 720);
    window.show();
    qCInfo(lcStartup) << "main window shown";
    return QApplication::exec();
}
