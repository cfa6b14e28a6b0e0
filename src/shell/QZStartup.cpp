// The program's start-up sequence: screen check, splash, title, data module,
// main window and about box, then logon or the first-run enrolment.
#include "QZStartup.h"

#include "QZApplication.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZSettings.h"
#include "QZUsers.h"
#include "QZUi.h"
#include "TAboutForm.h"
#include "TDM.h"
#include "TEnrolForm.h"
#include "TLogonForm.h"
#include "TMainForm.h"
#include "TQZMain.h"
#include "TShowForm.h"

#include <QApplication>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcStartup, "qzsell.startup", QtWarningMsg)

namespace {

void showSplash(int milliseconds)
{
    std::unique_ptr<TShowForm> splash(TQZForm::Create<TShowForm>());
    splash->tmMainTimer->setInterval(milliseconds);
    splash->show();
    splash->repaint();
    qCInfo(lcStartup) << "splash shown";
    // Messages are processed until the timer has fired once.
    while (splash->tmMainTimer->isActive() && !qz::Application::terminationRequested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    qCInfo(lcStartup) << "splash ended";
}

} // namespace

int RunProgram(const StartupOptions& options)
{
    if (!options.database.isEmpty())
        qz::Alias::setOverride(options.database);
    InstallAppExceptionHandler();
    EnsureScreen1024();
    showSplash(options.splashMilliseconds);
    if (qz::Application::terminationRequested())
        return 0;

    gAliasMissing = false;
    QApplication::setApplicationName(QStringLiteral("晨帆dododazu"));
    qz::Alias::ensureDefault();
    TDM dm;
    if (gAliasMissing)
        return kExitNoDatabase;

    TMainForm main;
    if (!main.CreatedOk())
        return main.QZMain->Terminated() ? 0 : kExitNoDatabase;
    main.AboutForm = TQZForm::Create<TAboutForm>(&main);
    qCInfo(lcStartup) << "database" << qz::Alias::databaseFile();

    // The enrolment only on a book without users; otherwise logon.
    StartupDialog choice = StartupDialog::Enrol;
    if (!qz::guarded([&] { choice = ChooseStartupDialog(); }))
        return kExitNoDatabase;
    // Users without an administrator: no one may enrol over them.
    if (choice == StartupDialog::Refused) {
        ShowPrompt(kNoAdministratorPrompt);
        return 0;
    }
    std::unique_ptr<TQZForm> dialog;
    if (choice == StartupDialog::Logon)
        dialog.reset(TQZForm::Create<TLogonForm>());
    else
        dialog.reset(TQZForm::Create<TEnrolForm>());
    if (qz::ui::execModal(*dialog) != TQZForm::mrOk) {
        const auto* logon = qobject_cast<TLogonForm*>(dialog.get());
        return logon && logon->Refused() ? kExitLogonRefused : 0;
    }
    dialog.reset();
    if (qz::Application::terminationRequested())
        return 0;
    main.show();
    return QApplication::exec();
}
