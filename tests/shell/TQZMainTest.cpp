// The main-window controller: the list of open child windows and its menu,
// the notifications, the close refusal, the browse right and the single
// instance across two processes.
#include "TQZBaseForm.h"
#include "QZSettings.h"
#include "TQZMain.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// A main window with the six top-level menus; index 5 lists the open windows.
struct MainWindow {
    // Declared first because menu and main are created with it as parent, so Qt's parent ownership
    // deletes both when this member is destroyed. They are plain pointers and need no delete of
    // their own.
    QWidget window;
    QMenuBar* menu = new QMenuBar(&window);
    TQZMain* main = new TQZMain(&window);
    MainWindow()
    {
        for (int i = 0; i < 6; ++i)
            menu->addMenu(QStringLiteral("菜单%1").arg(i));
        main->MainMenu = menu;
        TQZChild::SetMainReceiver(main, &window);
    }
    // Runs before the members are destroyed, so the static receiver is reset while the controller
    // and the window still exist and no pointer to them is left for the next test.
    ~MainWindow() { TQZChild::SetMainReceiver(nullptr, nullptr); }
    QAction* openWindows() const { return main->OpenWindowsItem(); }
    // Queues one notification and delivers it at once, so an expectation can follow directly. The
    // event must come from new, since postEvent takes ownership of it. Passing main to
    // sendPostedEvents limits delivery to events addressed to the controller.
    void post(const QString& message, qint64 id)
    {
        QCoreApplication::postEvent(main, new QZFormMessage(QZFormMessageType(message), id));
        QCoreApplication::sendPostedEvents(main);
    }
};

// Q_OBJECT in a .cpp file is why the .moc file is included at the end; without that include the
// meta-object code would be missing at link time.
class ClientForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit ClientForm(QWidget* owner = nullptr) : TQZBaseForm(owner) {}
};

} // namespace

TEST(TQZMain, ChildListMenuAndNotifications)
{
    MainWindow w;
    int reopened = 0;
    // The ids 7 and 8 are made up and have no real window behind them; this test drives the list
    // by registration and notifications alone.
    w.main->RegisterChild(QStringLiteral("ClientForm"), 7, [&] { ++reopened; }, QStringLiteral("客户资料"));
    w.main->RegisterChild(QStringLiteral("EndProductForm"), 8, nullptr, QStringLiteral("产品资料"));
    ASSERT_TRUE(w.openWindows());
    EXPECT_EQ(w.openWindows()->text(), QStringLiteral("打开的窗口"));
    EXPECT_TRUE(w.openWindows()->isVisible());
    ASSERT_EQ(w.openWindows()->menu()->actions().size(), 2);
    // The menu runs in the opposite order to the list: action 0 is ClientForm, registered first
    // and the only entry with a handler, while Children() starts with EndProductForm.
    w.openWindows()->menu()->actions().at(0)->trigger(); // runs the handler that opened it
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(w.main->Children().front().Name, QStringLiteral("EndProductForm")); // newest first

    w.post(kHideFormMessage(), 7);
    EXPECT_FALSE(w.main->FindChildById(7)->Visible);
    w.post(kShowFormMessage(), 7);
    EXPECT_TRUE(w.main->FindChildById(7)->Visible);

    // Notifications of unknown windows change nothing.
    w.main->MaintenanceWindowOpen = true;
    // The maintenance flag is raised beforehand to show that a close notification resets it only
    // when its id is in the list: 99 and -1 leave it set, 7 clears it even though 8 is still open.
    w.post(kShowFormMessage(), 99);
    w.post(kCloseFormMessage(), 99);
    w.post(kCloseFormMessage(), -1);
    EXPECT_TRUE(w.main->MaintenanceWindowOpen);
    EXPECT_EQ(w.main->Children().size(), 2u);

    w.post(kCloseFormMessage(), 7);
    EXPECT_FALSE(w.main->MaintenanceWindowOpen);
    EXPECT_EQ(w.main->FindChildById(7), nullptr);
    w.post(kCloseFormMessage(), 8);
    EXPECT_TRUE(w.main->ChildListEmpty());
    // Removing the last entry hides the menu item and empties its text, so the next registration
    // has to restore both.
    EXPECT_FALSE(w.openWindows()->isVisible());
    EXPECT_TRUE(w.openWindows()->text().isEmpty());
    w.main->RegisterChild(QStringLiteral("ClientForm"), 9, nullptr, QStringLiteral("客户资料"));
    EXPECT_TRUE(w.openWindows()->isVisible());
    EXPECT_EQ(w.openWindows()->text(), QStringLiteral("打开的窗口"));
}

TEST(TQZMain, RealChildWindowRegistersActivatesAndLeaves)
{
    MainWindow w;
    auto* child = TQZForm::Create<ClientForm>(&w.window);
    child->QZChild->NotTopShow = true;
    // The id returned here is the key under which the window is registered, so the child's later
    // notifications can be matched to its entry.
    const qint64 id = child->QZChild->ShowInMainWindow(90);
    w.main->RegisterChild(QStringLiteral("ClientForm"), id, nullptr, QStringLiteral("客户资料"));
    // Delivers whatever is queued for the controller only after the id is registered, because a
    // notification for an unknown id has no effect.
    QCoreApplication::sendPostedEvents(w.main);
    EXPECT_TRUE(w.main->ActivateChild(QStringLiteral("ClientForm")));
    EXPECT_FALSE(w.main->ActivateChild(QStringLiteral("OrderForm")));

    // While it is open the main window stays.
    ScriptedSeam seam;
    w.window.show();
    // close() returns false when the close event is refused. The seam records the text shown to
    // the user, and the list comparison requires exactly one.
    EXPECT_FALSE(w.window.close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先关闭打开的全部子程序后,才能退出系统")});
    child->close();
    QCoreApplication::sendPostedEvents(w.main);
    EXPECT_TRUE(w.main->ChildListEmpty());
    EXPECT_TRUE(w.window.close());
}

TEST(TQZMain, StaleEntriesArePrunedNotObeyed)
{
    MainWindow w;
    ScriptedSeam seam;
    // Windows gone without their close notification.
    auto* gone = TQZForm::Create<ClientForm>();
    // The handle is taken while the form exists and registered after its deletion, so the entry is
    // stale from the start. Activating it by name returns false and also removes it, which empties
    // the list and hides the menu item.
    const qint64 goneId = TQZChild::HandleOf(gone);
    delete gone;
    w.main->RegisterChild(QStringLiteral("ClientForm"), goneId, nullptr, QStringLiteral("客户资料"));
    EXPECT_FALSE(w.main->ActivateChild(QStringLiteral("ClientForm")));
    EXPECT_TRUE(w.main->ChildListEmpty());
    EXPECT_FALSE(w.openWindows()->isVisible());

    // An older live window behind a stale newest entry still keeps the main window.
    auto* live = TQZForm::Create<ClientForm>();
    live->QZChild->NotTopShow = true;
    w.main->RegisterChild(QStringLiteral("ClientForm"), live->QZChild->ShowInMainWindow(90), nullptr, QStringLiteral("a"));
    // This stale entry is the newest and so stands before the live one. The close attempt must
    // drop it and go on to the older entry: one entry remains and the window stays open.
    w.main->RegisterChild(QStringLiteral("OrderForm"), 424242, nullptr, QStringLiteral("b"));
    w.window.show();
    EXPECT_FALSE(w.window.close());
    EXPECT_EQ(w.main->Children().size(), 1u);
    live->close();
    QCoreApplication::sendPostedEvents(w.main);
    EXPECT_TRUE(w.window.close());
}

TEST(TQZMain, BrowseRightAndSecondController)
{
    TempDatabase tmp;
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_COMPOSE_TABLE VALUES (1, '产品销售管理')"));
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME) VALUES (1, 6, '客户礼品赠送管理')"));
    // Only the value 是 grants the right. U1 has it for group 1, program 6; U2 has a row with 否,
    // and NOROW has no row at all. Both of these are denied, as are an unknown program and an
    // unknown group.
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, BROWSE_RIGHT) VALUES ('U1', 1, 6, '是')"));
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, BROWSE_RIGHT) VALUES ('U2', 1, 6, '否')"));
    MainWindow w;
    const QString group = QStringLiteral("产品销售管理"), program = QStringLiteral("客户礼品赠送管理");
    EXPECT_TRUE(w.main->HasProgramRight(group, program, QStringLiteral("U1")));
    EXPECT_FALSE(w.main->HasProgramRight(group, program, QStringLiteral("U2")));
    EXPECT_FALSE(w.main->HasProgramRight(group, program, QStringLiteral("NOROW")));
    EXPECT_FALSE(w.main->HasProgramRight(group, QStringLiteral("产品销售收款管理"), QStringLiteral("U1")));
    EXPECT_FALSE(w.main->HasProgramRight(QStringLiteral("没有"), program, QStringLiteral("U1")));
    // A second controller in the same process is rejected by its constructor while the first
    // exists.
    EXPECT_THROW(TQZMain second(&w.window), qz::Error);
}

TEST(TQZMain, BackgroundImageOnlyWhenTheFileExists)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("back.bmp"));
    MainWindow w;
    ASSERT_TRUE(qz::Settings::write(QStringLiteral("QZQSell"), picture));
    EXPECT_TRUE(w.main->ReadBackgroundImage().isEmpty());
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays at zero bytes, which is enough: the path is returned once the file exists,
    // whether or not it holds an image.
    f.close();
    EXPECT_EQ(w.main->ReadBackgroundImage(), picture);
    // With ImageFile empty the result is empty too, although the setting and the file are both
    // still there.
    w.main->ImageFile.clear();
    EXPECT_TRUE(w.main->ReadBackgroundImage().isEmpty());
}

// The second process of the single-instance test; skipped unless started by it.
TEST(TQZMainInstanceChild, RunsTheCheck)
{
    const QString title = qEnvironmentVariable("QZ_INSTANCE_TITLE");
    if (title.isEmpty())
        GTEST_SKIP() << "run by TQZMainInstance only";
    ScriptedSeam seam;
    QWidget window;
    window.setWindowTitle(title);
    TQZMain main(&window);
    EXPECT_FALSE(main.CheckSingleInstance(title));
    EXPECT_TRUE(main.Terminated());
    EXPECT_TRUE(window.windowTitle().isEmpty());
    // Standard output carries the recorded messages back to the parent process, joined by '|' and
    // ended by a newline.
    std::printf("MESSAGES:%s\n", seam.texts().join(QLatin1Char('|')).toUtf8().constData());
}

TEST(TQZMainInstance, SecondProcessIsTurnedAwayAndRaisesTheFirst)
{
    // The process id makes the title differ between test runs, so runs in parallel don't take each
    // other for a first instance.
    const QString title = QStringLiteral("晨帆dododazu-test-%1").arg(QCoreApplication::applicationPid());
    auto window = std::make_unique<QWidget>();
    // The window owns the controller, so this reference is valid only until window.reset() below.
    TQZMain& main = *new TQZMain(window.get());
    ASSERT_TRUE(main.CheckSingleInstance(title));
    // The spy must be connected before the second process starts, or an early signal would be
    // missed.
    QSignalSpy raised(&main, &TQZMain::raisedByOtherInstance);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZ_INSTANCE_TITLE"), title);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TQZMainInstanceChild.*")});
    ASSERT_TRUE(second.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    // The exit of the process and the signal can come in either order, so the loop waits for both,
    // for at most 30 seconds. Events must be processed here because this process has to react as
    // the first instance while the second is running; a single long waitForFinished would block
    // that.
    while ((second.state() != QProcess::NotRunning || raised.isEmpty()) && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        second.waitForFinished(20);
    }
    const QString out = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << out.toStdString();
    // The prefix and the newline enclose the whole text, so this also proves there was a single
    // message; a second one would add a '|'.
    EXPECT_TRUE(out.contains(QStringLiteral("MESSAGES:程序已经运行\n"))) << out.toStdString();
    EXPECT_EQ(raised.size(), 1);

    // Once the first instance ends, a new one may start.
    window.reset();
    QWidget next;
    TQZMain again(&next);
    EXPECT_TRUE(again.CheckSingleInstance(title));
}

#include "TQZMainTest.moc"
