// Program entry: opens the database on the alias (creating it on first run)
// and shows the main window frame.
#include "QZApplication.h"
#include "QZErrorHandler.h"
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv)
{
    qz::Application app(argc, argv);
    qz::installChineseTranslation();
    QApplication::setApplicationName(QStringLiteral("晨帆dododazu"));
    InstallAppExceptionHandler();
    qz::Alias::useCommandLine(QApplication::arguments());
    qz::Alias::ensureDefault();
    qz::declareSchemas();
    try {
        qz::Database::openAlias();
    } catch (const qz::Error& e) {
        qz::ui::message({QStringLiteral("错误信息"), QStringLiteral("数据库打开过程发生错误\n") + e.message(),
                         qz::ui::Icon::Error});
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.setCentralWidget(new QLabel(qz::Alias::databaseFile()));
    window.statusBar()->showMessage(qz::Alias::databaseFile());
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
