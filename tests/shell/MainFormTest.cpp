// Start-up decisions through the real sequence, the folder rule, the status
// date, and the main window's menu: every entry's right, refusal, bring-back
// and disabled state, the maintenance rule, the pages and the help command.
#include "ChildWindows.h"
#include "QZRightsCatalogue.h"
#include "QZSettings.h"
#include "QZStartup.h"
#include "QZUsers.h"
#include "ShellFixture.h"
#include "TDM.h"
#include "TLogonForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TQZAppPopBillForm.h"
#include "TQZBaseForm.h"
#include "TQZAppForm.h"
#include "TQZMain.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include "TQZButton.h"
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

class TestChildForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TestChildForm(QWidget* owner) : TQZBaseForm(owner) {}
};

// The start-up sequence on the alias's file; the modal windows it reaches.
struct StartupRun {
    ScriptedSeam seam;
    int status = -1;
    explicit StartupRun(const QString& file = {})
    {
        // The program names the application; later tests' temporary folders
        // must not take that name.
        const QString name = QCoreApplication::applicationName();
        StartupOptions o;
        o.database = file;
        o.splashMilliseconds = 0;
        status = RunProgram(o);
        qz::Alias::setOverride({});
        QCoreApplication::setApplicationName(name);
    }
};

} // namespace

TEST(StartupSequence, TheDatabaseDecidesBetweenRefusalEnrolmentAndLogon)
{
    shelltest::Session session;
    QTemporaryDir dir;
    {
        // No file: the message and a non-zero status, no window.
        StartupRun run(dir.filePath(QStringLiteral("none.db")));
        EXPECT_EQ(run.status, kExitNoDatabase);
        EXPECT_TRUE(run.seam.texts().join(' ').contains(QStringLiteral("找不到数据库")));
        EXPECT_TRUE(run.seam.modalTitles.empty());
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    }
    {
        const QString text = dir.filePath(QStringLiteral("text.db"));
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database at all, just some text that is long enough");
        f.close();
        StartupRun run(text);
        EXPECT_EQ(run.status, kExitNoDatabase);
        EXPECT_TRUE(run.seam.texts().join(' ').contains(QStringLiteral("不是数据库文件")));
        EXPECT_TRUE(run.seam.modalTitles.empty());
    }
    TempDatabase tmp;
    {
        StartupRun run(tmp.file());
        EXPECT_EQ(run.status, 0); // the enrolment was cancelled: the program ends
        EXPECT_EQ(run.seam.modalTitles, std::vector<QString>{QStringLiteral("注册窗口")});
    }
    // Users but no administrator: never an enrolment over them (D7), no
    // logon either; a message, a clean end and nothing written.
    shelltest::addUser(tmp.db(), QStringLiteral("B02"), QStringLiteral("李四"), QStringLiteral("862"), false);
    {
        StartupRun run(tmp.file());
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.seam.modalTitles.empty());
        EXPECT_TRUE(run.seam.texts().contains(kNoAdministratorPrompt));
        EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE")).toInt(), 1);
        EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE")).toInt(), 0);
    }
    shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
    {
        StartupRun run(tmp.file());
        EXPECT_EQ(run.seam.modalTitles, std::vector<QString>{QStringLiteral("用户登陆窗口")});
    }
}

// The logon through the real sequence: four wrong passwords refuse the start
// with a status of its own; a cancelled logon ends it cleanly.
TEST(StartupSequence, FourWrongPasswordsEndWithARefusedStatus)
{
    shelltest::Session session;
    TempDatabase tmp;
    shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
    auto wrongFourTimes = [](QDialog& d) {
        auto& logon = dynamic_cast<TLogonForm&>(d);
        logon.show();
        for (int i = 0; i < 4 && logon.isVisible(); ++i) {
            logon.UserIDBox->setEditText(QStringLiteral("A01"));
            logon.PasswordEdit->setText(QStringLiteral("wrong"));
            QTest::keyClick(logon.PasswordEdit, Qt::Key_F3);
        }
        return d.result();
    };
    struct Case {
        std::function<int(QDialog&)> answer;
        int status;
    };
    for (const Case& c : {Case{wrongFourTimes, kExitLogonRefused}, Case{{}, 0}}) {
        ScriptedSeam seam;
        if (c.answer)
            seam.modalHandlers.push_back(c.answer);
        const QString name = QCoreApplication::applicationName();
        StartupOptions o;
        o.database = tmp.file();
        o.splashMilliseconds = 0;
        EXPECT_EQ(RunProgram(o), c.status);
        qz::Alias::setOverride({});
        QCoreApplication::setApplicationName(name);
        EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("用户登陆窗口")});
    }
    EXPECT_NE(kExitLogonRefused, 0);
}

TEST(StartupSequence, FoldersAndStatusDate)
{
    struct Case {
        QString alias, database, program;
    };
    const Case cases[] = {
        {QStringLiteral("/data/db"), QStringLiteral("/data/db"), QStringLiteral("/data")},
        {QStringLiteral("/data/db/"), QStringLiteral("/data/db"), QStringLiteral("/data")},
        {QStringLiteral("/home/张三/账本/data"), QStringLiteral("/home/张三/账本/data"), QStringLiteral("/home/张三/账本")},
        {QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        const ProgramFolders f = DeriveFolders(c.alias);
        EXPECT_EQ(f.database, c.database) << c.alias.toStdString();
        EXPECT_EQ(f.program, c.program) << c.alias.toStdString();
    }
    EXPECT_EQ(StatusDateText(QDate(2014, 5, 1)), QStringLiteral("2014年05月01日"));
    EXPECT_EQ(StatusDateText(QDate(2024, 12, 31)), QStringLiteral("2024年12月31日"));
}

TEST(MainForm, CreationLoadsTheBookAndShowsThePage)
{
    TempDatabase tmp;
    shelltest::Session session;
    const QString own = QDir(tmp.dataFolder()).filePath(QStringLiteral("report.tpl"));
    qz::test::writeFile(own, "template");
    tmp.db().exec(QStringLiteral("UPDATE SYS_COMPANY_TABLE SET COMPANY_NAME = '晨帆公司', COMPANY_PHONE = '0571', "
                                 "COMPANY_FAX = '0572', COMPANY_ADDRESS = '杭州' WHERE COMPANY_ID = 'G001'"));
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_ID_TABLE (NAME_ID, AUTO_ID) VALUES ('税率按产品类别', '是'), "
                                 "('非财务格式', '是'), ('客户生日提醒字段', 'CLIENT_DATE_FIELD1'), ('启动出库大于库存提醒', '是')"));
    ScriptedSeam seam;
    for (bool admin : {true, false}) {
        gIsAdministrator = admin;
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        EXPECT_EQ(gCompanyName, QStringLiteral("晨帆公司"));
        EXPECT_EQ(gCompanyAddress, QStringLiteral("杭州"));
        EXPECT_TRUE(gTaxByProductType);
        EXPECT_FALSE(gKickbackByProductType);
        EXPECT_TRUE(gStockWarning);
        EXPECT_FALSE(gFinancialFormat);
        EXPECT_EQ(gBirthdayField, QStringLiteral("CLIENT_DATE_FIELD1"));
        EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_NAME")), QStringLiteral("产品名称"));
        EXPECT_EQ(gDatabaseFolder, tmp.dataFolder());
        EXPECT_EQ(gProgramFolder, tmp.folder());
        main.show();
        EXPECT_EQ(main.windowTitle(), QStringLiteral("晨帆公司dododazu"));
        EXPECT_EQ(main.CurrentPage(), admin ? 3 : 1);
        EXPECT_TRUE(main.Timer->isActive());
        EXPECT_EQ(main.Timer->interval(), 100000);
        main.StatusPanel1->clear();
        main.TimerTimer();
        EXPECT_EQ(main.StatusPanel1->text(), StatusDateText(QDate::currentDate()));
        QTest::mouseClick(main.QZButton2, Qt::LeftButton);
        EXPECT_EQ(main.CurrentPage(), 2);
        EXPECT_TRUE(main.PanelReport->isVisible());
        EXPECT_FALSE(main.PanelSell->isVisible());
        // The pages fit a 1024 x 768 screen.
        EXPECT_LE(main.Panel5->width() + main.PanelSell->width(), 1024);
    }
    // Nothing was deleted from the data folder.
    EXPECT_TRUE(QFile::exists(own));
    if (!qz::test::onServer()) {
        EXPECT_TRUE(QFile::exists(tmp.file()));
    }
}

// Each icon's caption as drawn under its picture: one line, or two of about
// even length when it is too long for one (never a character left alone),
// and nothing cut off below.
TEST(MainForm, IconCaptionsBreakIntoEvenLines)
{
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    int icons = 0;
    bool sawTwoLines = false;
    for (QWidget* page : {main.PanelSell, main.PanelReport, main.PanelBase})
        for (QLabel* icon : page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QPixmap pm = icon->pixmap();
            if (pm.isNull())
                continue;
            ++icons;
            SCOPED_TRACE(icon->toolTip().toStdString());
            const QImage image = pm.toImage();
            // The bands of rows under the picture that hold ink, with the ink's width.
            std::vector<int> widths;
            bool inked = false;
            for (int y = 72; y < image.height(); ++y) {
                int left = image.width(), right = -1;
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 128) {
                        left = std::min(left, x);
                        right = x;
                    }
                if (right >= 0 && !inked)
                    widths.push_back(0);
                inked = right >= 0;
                if (inked)
                    widths.back() = std::max(widths.back(), right - left + 1);
            }
            EXPECT_FALSE(inked) << "ink reaches the bottom edge";
            ASSERT_GE(widths.size(), 1u);
            ASSERT_LE(widths.size(), 2u);
            if (widths.size() == 2) {
                sawTwoLines = true;
                EXPECT_GE(std::min(widths[0], widths[1]) * 3, std::max(widths[0], widths[1]) * 2)
                    << widths[0] << " over " << widths[1];
            }
        }
    EXPECT_EQ(icons, 24);
    EXPECT_TRUE(sawTwoLines) << "the long captions of the page icons";
}

TEST(MainForm, EveryMenuEntryChecksItsRightAndBringsItsWindowBack)
{
    TempDatabase tmp;
    shelltest::Session session;
    WriteRightsCatalogue(tmp.db());
    std::map<QString, int> created;
    // Every child window is built except one, whose entry stays disabled.
    const QString unbuilt = QStringLiteral("TEmployeeForm");
    for (const TMainMenuEntry& e : TMainForm::MenuEntries())
        if (e.kind == TMenuKind::Child && e.className != unbuilt)
            TMainForm::RegisterWindowClass(e.className, [&created, cls = e.className](QWidget* owner) -> TQZForm* {
                ++created[cls];
                return TQZForm::Create<TestChildForm>(owner);
            });
    ScriptedSeam seam;
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    int children = 0;
    for (const TMainMenuEntry& e : TMainForm::MenuEntries()) {
        if (e.kind != TMenuKind::Child)
            continue;
        ++children;
        QAction* item = main.Item(e.item);
        ASSERT_TRUE(item) << e.item.toStdString();
        EXPECT_EQ(item->text(), e.caption);
        if (e.className == unbuilt) {
            EXPECT_FALSE(item->isEnabled());
            item->trigger();
            EXPECT_EQ(created[e.className], 0);
            continue;
        }
        ASSERT_TRUE(item->isEnabled()) << e.item.toStdString();
        // Without the browse right of the entry's own program: the refusal.
        shelltest::grantBrowse(tmp.db(), QStringLiteral("U1"), e.group, e.program);
        gCurrentUserId = QStringLiteral("U2");
        seam.clear();
        item->trigger();
        EXPECT_EQ(seam.texts(), QStringList{TMainForm::RefusalPrompt(e.program)}) << e.item.toStdString();
        EXPECT_EQ(created[e.className], 0);
        // With it: one window, registered under the class name without "T".
        gCurrentUserId = QStringLiteral("U1");
        seam.clear();
        item->trigger();
        ASSERT_EQ(created[e.className], 1) << e.item.toStdString() << " " << e.program.toStdString();
        EXPECT_TRUE(seam.messages.empty());
        QWidget* window = main.KeptWindow(e.className);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(main.QZMain->FindChildByName(TMainForm::ChildKey(e.className)));
        EXPECT_EQ(main.QZMain->OpenWindowsItem()->text(), QStringLiteral("打开的窗口"));
        // A second choice brings the same window back.
        item->trigger();
        EXPECT_EQ(created[e.className], 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(main.QZMain->Children().size(), 1u);
        window->close();
        QCoreApplication::sendPostedEvents(main.QZMain);
        EXPECT_TRUE(main.QZMain->ChildListEmpty());
        tmp.db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
    }
    EXPECT_EQ(children, 27);
    // Entries whose windows belong to subsystems not built yet are disabled.
    for (const char* item : {"USERMENU", "CHANGEPASSWORDMENU", "N3", "N54", "N6", "N85", "N27"})
        EXPECT_FALSE(main.Item(QString::fromLatin1(item))->isEnabled()) << item;
    for (const char* item : {"EXITMENU", "F11", "N2"})
        EXPECT_TRUE(main.Item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_FALSE(main.findChild<QWidget*>(QStringLiteral("Image30"))->isEnabled()); // the employee list's icon
    EXPECT_TRUE(main.findChild<QWidget*>(QStringLiteral("Image6"))->isEnabled());
}

// The real windows from the menu: each is a top-level window owned by the
// main window (so the window system keeps it in front of it); choosing an open
// one brings it to the front. The client, order, delivery and receipt lists
// lock no entry of the main window; the gift list locks the sales lists'
// entries, and a locked icon brings it to the front.
TEST(MainForm, ChildWindowsAreOwnedAndComeToTheFront)
{
    TempDatabase tmp;
    shelltest::Session session;
    ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(tmp.db()));
    RegisterChildWindows();
    ScriptedSeam seam; // every find dialog closed: nothing listed
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    auto open = [&](const char* item, const char* cls) -> QWidget* {
        main.Item(QString::fromLatin1(item))->trigger();
        QWidget* w = main.KeptWindow(QString::fromLatin1(cls));
        EXPECT_TRUE(w && w->isVisible()) << cls;
        return w;
    };
    auto inFront = [](QWidget* w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000); };
    const char* sales[] = {"N99", "N52", "N104", "N28"};
    const char* buttons[] = {"ToolButton8", "ToolButton10", "ToolButton4", "ToolButton6"};
    auto salesEnabled = [&](bool enabled) {
        for (const char* item : sales)
            EXPECT_EQ(main.Item(QString::fromLatin1(item))->isEnabled(), enabled) << item;
        for (const char* name : buttons)
            EXPECT_EQ(main.ToolBar1->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), enabled) << name;
    };
    QWidget* orders = open("N52", "TSellOrderEndproductForm");
    ASSERT_TRUE(orders);
    EXPECT_TRUE(orders->isWindow());
    EXPECT_EQ(orders->parentWidget(), &main);
    ASSERT_TRUE(orders->windowHandle());
    EXPECT_EQ(orders->windowHandle()->transientParent(), main.windowHandle());
    // It fills the client area below the menu and tool bar, frame and all.
    const QRect area = TQZChild::ClientAreaOf(&main);
    EXPECT_GT(area.top(), main.ToolBar1->mapToGlobal(QPoint(0, main.ToolBar1->height() - 1)).y());
    EXPECT_TRUE(area.contains(orders->frameGeometry()));
    EXPECT_GE(orders->frameGeometry().height(), area.height() - 35);
    // Moved by the clerk, it stays there when its entry brings it back.
    orders->move(orders->pos() + QPoint(-2, 6));
    const QPoint moved = orders->pos();
    salesEnabled(true);
    QWidget* clients = open("N99", "TClientForm");
    ASSERT_TRUE(clients);
    EXPECT_EQ(clients->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(inFront(clients));
    open("N104", "TSellEndproductForm");
    open("N28", "TSellPayMoneyForm");
    salesEnabled(true);
    // The order list's entry again: the same window, in front, where it was moved.
    main.Item(QStringLiteral("N52"))->trigger();
    EXPECT_EQ(main.KeptWindow(QStringLiteral("TSellOrderEndproductForm")), orders);
    EXPECT_TRUE(inFront(orders));
    EXPECT_EQ(orders->pos(), moved);
    for (const char* cls : {"TSellOrderEndproductForm", "TClientForm", "TSellEndproductForm", "TSellPayMoneyForm"})
        main.KeptWindow(QString::fromLatin1(cls))->close();
    QCoreApplication::sendPostedEvents(main.QZMain);

    // The gift list locks the sales lists' entries while it is open; their
    // icon says so and brings the gift list to the front.
    QWidget* gifts = open("N56", "TClientGiftForm");
    ASSERT_TRUE(gifts);
    salesEnabled(false);
    main.activateWindow();
    ASSERT_TRUE(inFront(&main));
    seam.clear();
    QTest::mouseDClick(main.findChild<QWidget*>(QStringLiteral("Image6")), Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先关闭打开的其它窗口")});
    EXPECT_EQ(main.KeptWindow(QStringLiteral("TClientForm")), nullptr);
    EXPECT_TRUE(inFront(gifts));
    gifts->close();
    QCoreApplication::sendPostedEvents(main.QZMain);
    salesEnabled(true);
}

// Keys typed go to the window in front: when it closes, the child window
// behind it takes them (not the main window); F1 opens the manual from a list
// and from a modal entry window, in front of it and usable there.
TEST(MainForm, TheWindowInFrontTakesTheKeys)
{
    TempDatabase tmp;
    shelltest::Session session;
    ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(tmp.db()));
    RegisterChildWindows();
    ScriptedSeam seam;
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    // A key typed on the keyboard: into the window that has the focus.
    auto type = [](Qt::Key key) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 2000)) << "no window takes keys";
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    };
    // Opened from the main window's menu, as the clerk does.
    auto open = [&](const char* item, const char* cls) -> QWidget* {
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000));
        main.Item(QString::fromLatin1(item))->trigger();
        QWidget* w = main.KeptWindow(QString::fromLatin1(cls));
        EXPECT_TRUE(w && QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000)) << cls;
        return w;
    };
    QWidget* orders = open("N52", "TSellOrderEndproductForm");
    QWidget* clients = open("N99", "TClientForm");
    ASSERT_TRUE(orders && clients);
    type(Qt::Key_F12);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(main.KeptWindow(QStringLiteral("TClientForm")), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == orders; }, 2000))
        << "keys go to " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "nothing");

    auto manual = [&]() -> QDialog* { return main.HelpWindow && main.HelpWindow->isVisible() ? main.HelpWindow : nullptr; };
    type(Qt::Key_F1);
    ASSERT_TRUE(manual()) << "F1 in the order list";
    EXPECT_EQ(manual()->windowHandle()->transientParent(), orders->windowHandle());
    manual()->close();
    bool entry = false, shown = false, usable = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        QTimer::singleShot(0, &d, [&] {
            entry = qobject_cast<TQZAppPopBillForm*>(&d) != nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }, 2000));
            QTest::keyClick(d.windowHandle(), Qt::Key_F1);
            shown = manual() && manual()->windowHandle()->transientParent() == d.windowHandle();
            if (manual()) {
                // Not blocked by the entry window: Esc reaches it and closes it.
                QWindow* help = manual()->windowHandle();
                QTest::keyClick(help, Qt::Key_Escape);
                usable = !manual();
                main.HelpWindow->close();
            }
            d.reject();
        });
        return d.exec();
    });
    QTest::mouseClick(qobject_cast<TQZAppForm*>(orders)->button_add, Qt::LeftButton);
    ASSERT_TRUE(entry) << "no entry window opened";
    EXPECT_TRUE(shown) << "F1 in the entry window";
    EXPECT_TRUE(usable) << "the manual is blocked by the entry window";
    orders->close();
    QCoreApplication::sendPostedEvents();
}

// Beside the open deletion window, table repair still opens; the numbering
// dialog, like every other system command, wants a free desk.
TEST(MainForm, BesideTheDeletionWindowOnlyTableRepairOpens)
{
    TempDatabase tmp;
    shelltest::Session session;
    WriteRightsCatalogue(tmp.db());
    gIsAdministrator = true;
    shelltest::grantBrowse(tmp.db(), gCurrentUserId, QStringLiteral("系统管理"), QStringLiteral("过时数据删除"));
    const auto titled = [](const char* title) {
        return [title](QWidget* owner) -> TQZForm* {
            TQZForm* w = TQZForm::Create<TestChildForm>(owner);
            w->setWindowTitle(QString::fromUtf8(title));
            return w;
        };
    };
    TMainForm::RegisterWindowClass(QStringLiteral("TDeleteDataForm"), titled("数据删除选择窗口"));
    TMainForm::RegisterWindowClass(QStringLiteral("TDataRebuildForm"), titled("数据修复管理窗口"));
    TMainForm::RegisterWindowClass(QStringLiteral("TSetAutoIDForm"), titled("编号方式及系统设置窗口"));
    ScriptedSeam seam;
    TMainForm main;
    main.show();
    main.Item(QStringLiteral("N6"))->trigger();
    ASSERT_TRUE(main.KeptWindow(QStringLiteral("TDeleteDataForm")));
    ASSERT_TRUE(main.QZMain->MaintenanceWindowOpen);
    seam.clear();
    main.Item(QStringLiteral("N85"))->trigger();
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("数据修复管理窗口")});
    EXPECT_TRUE(seam.messages.empty());
    seam.clear();
    seam.modalTitles.clear();
    main.Item(QStringLiteral("N27"))->trigger();
    EXPECT_TRUE(seam.modalTitles.empty());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先关闭其它的窗口")});
    main.KeptWindow(QStringLiteral("TDeleteDataForm"))->close();
    QCoreApplication::sendPostedEvents(main.QZMain);
    EXPECT_FALSE(main.QZMain->MaintenanceWindowOpen);
    // A free desk: the numbering dialog opens.
    seam.clear();
    seam.modalTitles.clear();
    main.Item(QStringLiteral("N27"))->trigger();
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("编号方式及系统设置窗口")});
    gIsAdministrator = false;
}

TEST(MainForm, MaintenanceRuleLocksPagesAndHelp)
{
    TempDatabase tmp;
    shelltest::Session session;
    WriteRightsCatalogue(tmp.db());
    int created = 0;
    TMainForm::RegisterWindowClass(QStringLiteral("TClientForm"), [&](QWidget* owner) -> TQZForm* {
        ++created;
        return TQZForm::Create<TestChildForm>(owner);
    });
    shelltest::grantBrowse(tmp.db(), QStringLiteral("U1"), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"));
    gCurrentUserId = QStringLiteral("U1");
    ScriptedSeam seam;
    TMainForm main;
    main.show();
    QWidget* icon = main.findChild<QWidget*>(QStringLiteral("Image6"));
    ASSERT_TRUE(icon);
    // While the old-data deletion window is open nothing else opens.
    main.QZMain->MaintenanceWindowOpen = true;
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("当数据备份与恢复窗口打开时,不能打开其它的窗口")});
    EXPECT_EQ(created, 0);
    main.QZMain->MaintenanceWindowOpen = false;
    // A locked item's icon says so; an enabled one opens the window.
    seam.clear();
    main.Item(QStringLiteral("N99"))->setEnabled(false);
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先关闭打开的其它窗口")});
    EXPECT_FALSE(main.ToolBar1->actions().at(0)->isEnabled()); // the tool button follows its item
    main.Item(QStringLiteral("N99"))->setEnabled(true);
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(created, 1);
    // The main window stays while a child window is open.
    seam.clear();
    main.Item(QStringLiteral("EXITMENU"))->trigger();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先关闭打开的全部子程序后,才能退出系统")});
    main.KeptWindow(QStringLiteral("TClientForm"))->close();
    QCoreApplication::sendPostedEvents(main.QZMain);

    // Help shows the manual in a window of the program's own (no browser
    // needed), the same window on a second F1; about is modal.
    seam.clear();
    main.Item(QStringLiteral("F11"))->trigger();
    auto* help = main.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->source().toLocalFile().endsWith(QStringLiteral("qzsell-help.html")));
    EXPECT_FALSE(help->toPlainText().isEmpty());
    EXPECT_TRUE(seam.messages.empty());
    help->window()->close();
    main.Item(QStringLiteral("F11"))->trigger();
    EXPECT_EQ(main.findChildren<QTextBrowser*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    help->window()->close();
    main.Item(QStringLiteral("N2"))->trigger();
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("关于")});
    main.Item(QStringLiteral("EXITMENU"))->trigger();
    EXPECT_FALSE(main.isVisible());
}

#include "MainFormTest.moc"
