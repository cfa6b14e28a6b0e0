// The main window and its child windows on a real X desktop with a window
// manager (run by DesktopWindowsTest on a throw-away Xvfb with openbox): what
// the window manager does with them when the clerk minimises, moves, closes
// and types. Each test reads back what the window system was told and did.
#include "ChildWindows.h"
#include "ShellFixture.h"
#include "TMainForm.h"
#include "TQZAppForm.h"
#include "TQZFindForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSellOrderEndproductForm.h"
#include "TestSupport.h"
#include "XWindows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace x = qz::test::x;

namespace {

// Every list's find answered "全部数据"; a window a test names is run
// modally for real, everything else is turned down.
class DesktopSeam : public qz::test::ScriptedSeam {
public:
    std::function<int(QDialog&)> modal;
    int execModal(QDialog& dialog) override
    {
        if (auto* find = qobject_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick();
            return find->result();
        }
        if (modal) {
            auto run = std::exchange(modal, {});
            return run(dialog);
        }
        return QDialog::Rejected;
    }
};

std::string describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// QZ_WINDOW_SCREENSHOTS=folder keeps the desktop as the test sees it.
void keepDesktop(const char* name)
{
    const QString folder = qEnvironmentVariable("QZ_WINDOW_SCREENSHOTS");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(QString::fromLatin1(name)));
}

class Desktop : public ::testing::Test {
protected:
    qz::test::TempDatabase tmp;
    shelltest::Session session;
    DesktopSeam seam;
    std::unique_ptr<TMainForm> main;

    void SetUp() override
    {
        ASSERT_TRUE(x::connection()) << "not on an X server";
        ASSERT_TRUE(x::waitFor(x::windowManagerRuns, 10000)) << "no window manager came";
        ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(tmp.db()));
        RegisterChildWindows();
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->CreatedOk());
        main->show();
        ASSERT_TRUE(x::waitFor([&] { return x::state(*main) == x::Normal && x::frameOnScreen(*main) == QRect(0, 0, 1024, 768); }))
            << "the main window is not maximised: " << describe(x::frameOnScreen(*main));
        x::settle();
    }
    void TearDown() override
    {
        if (!main)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible() && w->parentWidget() == main.get())
                w->close();
        QCoreApplication::sendPostedEvents();
        main.reset();
    }

    // A child window opened as the clerk opens it, from the main window's
    // menu, managed and framed.
    QWidget* open(const TMainMenuEntry& e)
    {
        x::activate(*main);
        x::waitFor([&] { return x::typesInto(*main); });
        main->RunEntry(e, main->Item(e.item));
        QWidget* w = main->KeptWindow(e.className);
        if (!w || !x::waitFor([w] { return x::state(*w) == x::Normal && x::framed(*w); }))
            return nullptr;
        x::settle();
        return w;
    }
    QWidget* open(const char* cls)
    {
        for (const TMainMenuEntry& e : TMainForm::MenuEntries())
            if (e.className == QLatin1String(cls))
                return open(e);
        return nullptr;
    }
    // The main window's client area below its menu and tool bar, on the screen.
    QRect clientArea() const { return x::onScreen(*main->centralWidget()); }
};

// Minimising a child window through its title bar leaves the main window and
// the other children shown; the children stay in front of the main window
// when it is activated. Minimising the main window takes its children with it
// and brings them back with it.
TEST_F(Desktop, AChildWindowIsMinimisedAlone)
{
    QWidget* orders = open("TSellOrderEndproductForm");
    QWidget* clients = open("TClientForm");
    ASSERT_TRUE(orders && clients);
    x::minimise(*orders);
    ASSERT_TRUE(x::waitFor([&] { return x::state(*orders) == x::Iconic; }));
    x::settle();
    EXPECT_EQ(x::state(*main), x::Normal) << "the main window went down with the order list";
    EXPECT_EQ(x::state(*clients), x::Normal) << "the client list went down with the order list";
    x::activate(*main);
    ASSERT_TRUE(x::waitFor([&] { return x::typesInto(*main); }));
    x::settle();
    EXPECT_TRUE(x::stackedAbove(*clients, *main)) << "the client list went behind the main window";

    // The main window down and up again: the client list with it, the order
    // list minimised on its own stays so.
    x::minimise(*main);
    ASSERT_TRUE(x::waitFor([&] { return x::state(*main) == x::Iconic; }));
    EXPECT_TRUE(x::waitFor([&] { return x::state(*clients) == x::Iconic; })) << "the client list stayed without its main window";
    x::activate(*main);
    ASSERT_TRUE(x::waitFor([&] { return x::state(*main) == x::Normal; }));
    EXPECT_TRUE(x::waitFor([&] { return x::state(*clients) == x::Normal; })) << "the client list did not come back";
    x::settle();
    EXPECT_TRUE(x::stackedAbove(*clients, *main));
}

// Every window the menu opens stands with its whole frame, title bar
// included, inside the main window's client area, below the menu and the
// tool bar.
TEST_F(Desktop, ChildWindowsStandInTheClientArea)
{
    const QRect area = clientArea();
    ASSERT_GE(area.top(), x::onScreen(*main->ToolBar1).bottom()) << describe(area);
    int opened = 0;
    for (const TMainMenuEntry& e : TMainForm::MenuEntries()) {
        if (e.kind != TMenuKind::Child || !main->Built(e))
            continue;
        SCOPED_TRACE(e.className.toStdString());
        QWidget* w = open(e);
        ASSERT_TRUE(w) << "not shown";
        ++opened;
        const QRect frame = x::frameOnScreen(*w);
        EXPECT_TRUE(area.contains(frame)) << "frame " << describe(frame) << " outside the client area "
                                          << describe(area);
        if (e.className == QLatin1String("TSellOrderEndproductForm")) {
            // A list fills the client area.
            EXPECT_GE(frame.width(), area.width() - 12);
            EXPECT_GE(frame.height(), area.height() - 40);
            keepDesktop("desktop-order-list.png");
        }
        w->close();
        QCoreApplication::sendPostedEvents();
        x::settle(50);
    }
    EXPECT_GE(opened, 20);
}

// A list moved by the clerk keeps its place when its entry brings it to the
// front again; a record editor opens over the list it belongs to.
TEST_F(Desktop, WindowsOpenOverTheirOwnAndKeepWhereTheyWereMoved)
{
    QWidget* clients = open("TClientForm");
    ASSERT_TRUE(clients);
    const QRect placed = x::frameOnScreen(*clients);
    clients->move(clients->pos() + QPoint(-3, 7)); // as a drag of its title bar ends
    ASSERT_TRUE(x::waitFor([&] { return x::frameOnScreen(*clients).topLeft() == placed.topLeft() + QPoint(-3, 7); }));
    open("TSellOrderEndproductForm");
    main->Item(QStringLiteral("N99"))->trigger();
    ASSERT_TRUE(x::waitFor([&] { return x::typesInto(*clients); }));
    x::settle();
    EXPECT_EQ(describe(x::frameOnScreen(*clients)), describe(placed.translated(-3, 7)));

    QRect editor;
    bool inFront = false;
    seam.modal = [&](QDialog& d) {
        QTimer::singleShot(0, &d, [&] {
            x::waitFor([&] { return x::state(d) == x::Normal && x::framed(d); });
            x::settle();
            editor = x::frameOnScreen(d);
            inFront = x::stackedAbove(d, *clients);
            keepDesktop("desktop-client-editor.png");
            d.reject();
        });
        return d.exec();
    };
    static_cast<TQZAppForm*>(clients)->button_edit->click();
    ASSERT_FALSE(editor.isNull()) << "no editor opened: " << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(inFront) << "the editor opened behind its list";
    // Centred across the list, 50 below the top of its client area.
    const QRect list = x::frameOnScreen(*clients);
    EXPECT_LE(std::abs(editor.center().x() - list.center().x()), 1) << describe(editor) << " over " << describe(list);
    EXPECT_EQ(editor.top(), x::clientOnScreen(*clients).top() + 50) << describe(editor) << " over " << describe(list);
}

// When the window in front closes, the one behind it takes the keys: F12
// typed on the keyboard closes the client list, then the order list.
TEST_F(Desktop, TheWindowInFrontTakesTheKeys)
{
    QWidget* orders = open("TSellOrderEndproductForm");
    QWidget* clients = open("TClientForm");
    ASSERT_TRUE(orders && clients);
    ASSERT_TRUE(x::waitFor([&] { return x::typesInto(*clients); }));
    x::typeKey(x::kF12);
    ASSERT_TRUE(x::waitFor([&] { return !main->KeptWindow(QStringLiteral("TClientForm")); })) << "F12 did not close the client list";
    EXPECT_TRUE(x::waitFor([&] { return x::typesInto(*orders) && QApplication::activeWindow() == orders; }))
        << "the keys went to the main window";
    x::settle();
    x::typeKey(x::kF12);
    EXPECT_TRUE(x::waitFor([&] { return !main->KeptWindow(QStringLiteral("TSellOrderEndproductForm")); }))
        << "F12 did not close the order list";
}

// F1 typed in a list and in an entry window opens the manual, in front of
// that window and usable there.
TEST_F(Desktop, F1OpensTheManualFromEveryWindow)
{
    auto* orders = qobject_cast<TSellOrderEndproductForm*>(open("TSellOrderEndproductForm"));
    ASSERT_TRUE(orders);
    auto manual = [&]() -> QWidget* {
        auto* browser = main->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        return browser && browser->isVisible() && !browser->toPlainText().isEmpty() ? browser->window() : nullptr;
    };
    ASSERT_TRUE(x::waitFor([&] { return x::typesInto(*orders); }));
    x::typeKey(x::kF1);
    ASSERT_TRUE(x::waitFor([&] { return manual() != nullptr; })) << "F1 in the order list";
    EXPECT_TRUE(x::waitFor([&] { return x::stackedAbove(*manual(), *orders); }));
    manual()->close();

    bool entryOpened = false, entryInFront = false, shown = false, usable = false;
    seam.modal = [&](QDialog& d) {
        QTimer::singleShot(0, &d, [&] {
            entryOpened = qobject_cast<TSelectOrderEndproductDetailForm*>(&d) != nullptr;
            x::waitFor([&] { return x::typesInto(d); });
            entryInFront = x::waitFor([&] { return x::stackedAbove(d, *orders); });
            x::typeKey(x::kF1);
            shown = x::waitFor([&] { return manual() != nullptr; });
            if (shown) {
                // In front of the entry window, taking the keys, not blocked by
                // it: Esc typed closes the manual.
                QWidget* help = manual();
                usable = x::waitFor([&] { return x::typesInto(*help) && x::stackedAbove(*help, d); });
                keepDesktop("desktop-order-entry-manual.png");
                x::typeKey(x::kEscape);
                usable = x::waitFor([&] { return !help->isVisible(); }) && usable;
                help->close();
            }
            d.reject();
        });
        return d.exec();
    };
    orders->button_add->click();
    ASSERT_TRUE(entryOpened) << "no entry window";
    EXPECT_TRUE(entryInFront) << "the entry window opened behind its list";
    EXPECT_TRUE(shown) << "F1 in the entry window";
    EXPECT_TRUE(usable) << "the manual is not usable over the entry window";
}

} // namespace
