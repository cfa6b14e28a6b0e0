// The per-window controller: rights from the catalogue, focus moving, the
// close refusal, the show-once rule, placement and the posted notifications.
#include "FormsFixture.h"
#include "QZShellState.h"
#include "QZWindowOwner.h"
#include "TQZBaseForm.h"
#include "TQZComboEdit.h"
#include "TQZEdit.h"
#include "TQZQuery.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace formstest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

const QString kGroup = QStringLiteral("基本数据录入编辑");
const QString kProgram = QStringLiteral("产品类别资料录入编辑");

// A window of the list family that counts its show handler.
class CountingForm : public TQZBaseForm {
public:
    explicit CountingForm(QWidget* owner = nullptr) : TQZBaseForm(owner) {}
    int shows = 0;
    void FormShow() override
    {
        TQZBaseForm::FormShow();
        ++shows;
    }
};

} // namespace

TEST(TQZChildRights, ReadRightsFromCatalogueRows)
{
    TempDatabase tmp;
    catalogue(tmp.db(), kGroup, kProgram);
    rightsRow(tmp.db(), QStringLiteral("U1"), 1, 1, QStringLiteral("0001000"));
    rightsRow(tmp.db(), QStringLiteral("U2"), 1, 1, QStringLiteral("1110101"));
    struct Case {
        const char* user;
        QString group, program;
        bool add, edit, del, browse, print, verify, currency, found;
    } cases[] = {
        {"NOBODY", kGroup, kProgram, false, false, false, false, false, false, false, false},
        {"U1", kGroup, kProgram, false, false, false, true, false, false, false, true},
        {"U2", kGroup, kProgram, true, true, true, false, true, false, true, true},
        {"U2", QStringLiteral("没有的组"), kProgram, false, false, false, false, false, false, false, false},
        {"U2", kGroup, QStringLiteral("没有的程序"), false, false, false, false, false, false, false, false},
    };
    QWidget w;
    TQZChild child(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        const TRightFlags r = child.ReadRights(c.group, c.program, QString::fromLatin1(c.user));
        EXPECT_EQ(r.Add, c.add);
        EXPECT_EQ(r.Edit, c.edit);
        EXPECT_EQ(r.Delete, c.del);
        EXPECT_EQ(r.Browse, c.browse);
        EXPECT_EQ(r.Print, c.print);
        EXPECT_EQ(r.Verify, c.verify);
        EXPECT_EQ(r.Currency, c.currency);
        EXPECT_EQ(r.Found, c.found);
    }
}

TEST(TQZChildRights, ReadRightAndWriteRightKeepOneRow)
{
    TempDatabase tmp;
    QWidget w;
    TQZChild child(&w);
    EXPECT_EQ(child.ReadRight(QStringLiteral("U1"), 1, 2, rkDelete), QStringLiteral("否"));
    child.WriteRight(QStringLiteral("U1"), 1, 2, rkDelete, QStringLiteral("是"));
    child.WriteRight(QStringLiteral("U1"), 1, 2, rkDelete, QStringLiteral("否"));
    child.WriteRight(QStringLiteral("U1"), 1, 2, rkPrint, QStringLiteral("是"));
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE")).toInt(), 1);
    EXPECT_EQ(child.ReadRight(QStringLiteral("U1"), 1, 2, rkDelete), QStringLiteral("否"));
    EXPECT_EQ(child.ReadRight(QStringLiteral("U1"), 1, 2, rkPrint), QStringLiteral("是"));
    // A user id with a quote is a value, not statement text.
    child.WriteRight(QStringLiteral("O'K"), 1, 2, rkAdd, QStringLiteral("是"));
    EXPECT_EQ(child.ReadRight(QStringLiteral("O'K"), 1, 2, rkAdd), QStringLiteral("是"));
}

TEST(TQZChild, OnlyOnePerWindow)
{
    QWidget w;
    new TQZChild(&w);
    EXPECT_THROW(TQZChild second(&w), qz::Error);
}

TEST(TQZChild, CloseRefusedWhileTagZeroDataSetEdits)
{
    TempDatabase tmp;
    ScriptedSeam seam;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_A (ID INTEGER PRIMARY KEY, NAME VARCHAR(10))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_A VALUES (1, 'a')"));
    auto* form = TQZForm::Create<CountingForm>();
    QPointer<CountingForm> alive(form);
    auto* q = new TQZQuery(form);
    q->setDatabaseName(DbName());
    q->setRequestLive(true);
    q->setSql(QStringLiteral("SELECT * FROM T_A"));
    q->open();
    form->show();
    q->edit();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先保存或取消新增的数据或修改后的数据")});

    // The same unsaved edit in a data set with tag 1 does not block.
    q->setTag(1);
    EXPECT_TRUE(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()); // a list window frees itself
}

TEST(TQZChild, OnShowOnceAndNotificationsInPostingOrder)
{
    Recorder recorder;
    QWidget main;
    main.resize(900, 600);
    TQZChild::SetMainReceiver(&recorder, &main);
    auto* form = TQZForm::Create<CountingForm>();
    form->resize(300, 300);
    form->QZChild->NotTopShow = true;
    const qint64 handle = form->QZChild->ShowInMainWindow(90);
    EXPECT_EQ(handle, form->QZChild->FormHandle);
    form->hide();
    form->QZChild->ShowInMainWindow(90);
    EXPECT_EQ(form->shows, 1);
    form->setWindowState(Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    form->close();
    EXPECT_EQ(recorder.names(), (QStringList{"Show", "Show", "Hide", "Show", "Close"}));
    for (const auto& n : recorder.notes)
        EXPECT_EQ(n.handle, handle);
}

TEST(TQZChild, PlacementInTheMainWindow)
{
    Recorder recorder;
    struct Case {
        QSize main, window;
        int tag;
        QPoint expected;
    } cases[] = {
        {{500, 600}, {300, 300}, 0, {99, 90}},   // top 155 capped to 90
        {{500, 200}, {600, 100}, 0, {0, 55}},     // wider than the main window: left 2, moved in as far as it goes
        {{801, 201}, {300, 100}, 0, {250, 56}},  // 249.5 and 55.5 go to the even neighbour
        {{500, 600}, {300, 300}, 10, {0, 0}},     // (-4, -4), kept on the screen
    };
    for (const Case& c : cases) {
        QWidget main;
        main.resize(c.main);
        TQZChild::SetMainReceiver(&recorder, &main);
        auto* form = TQZForm::Create<CountingForm>();
        form->setFixedSize(c.window);
        qz::setTag(form, c.tag);
        form->QZChild->NotTopShow = true;
        form->QZChild->ShowInMainWindow(90);
        EXPECT_EQ(form->pos(), c.expected);
        EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        form->close();
    }
    // Without NotTopShow the window stays on top.
    QWidget main;
    TQZChild::SetMainReceiver(&recorder, &main);
    auto* form = TQZForm::Create<CountingForm>();
    form->QZChild->ShowInMainWindow(90);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    form->close();
}

// A child window of the main window stands with its frame in the main
// window's client area, below the menu and the tool bar (one as tall as the
// screen shrinks to fit); brought to the front again it stays where it was
// moved. The children go down with the main window and come back with it,
// but one minimised on its own stays so.
TEST(TQZChild, ChildWindowsStandInTheMainClientArea)
{
    Recorder recorder;
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("文件"));
    main.addToolBar(QStringLiteral("工具"))->addAction(QStringLiteral("新增"));
    main.setCentralWidget(new QWidget);
    main.statusBar()->showMessage(QStringLiteral("日期"));
    main.setGeometry(10, 10, 900, 650);
    qz::ui::KeepWindowsWithTheirOwners(&main);
    main.show();
    TQZChild::SetMainReceiver(&recorder, &main);
    const QRect area = TQZChild::MainClientArea();
    EXPECT_EQ(area, QRect(main.centralWidget()->mapToGlobal(QPoint(0, 0)), main.centralWidget()->size()));
    EXPECT_GT(area.top(), main.findChild<QToolBar*>()->mapToGlobal(QPoint(0, 0)).y());

    // A list as the main window sizes it: its client area less 35 by 10.
    const auto restore = qScopeGuard([w = gMainClientWidth, h = gMainClientHeight] {
        gMainClientWidth = w;
        gMainClientHeight = h;
    });
    gMainClientWidth = area.width();
    gMainClientHeight = area.height();
    auto* list = TQZForm::Create<CountingForm>(&main);
    list->FillMainClientArea();
    list->QZChild->NotTopShow = true;
    list->QZChild->ShowInMainWindow(90);
    const QRect frame = list->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " in " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    list->move(list->pos() + QPoint(-2, 5));
    const QPoint moved = list->pos();
    list->QZChild->ShowInMainWindow(90);
    EXPECT_EQ(list->pos(), moved);

    auto* alone = TQZForm::Create<CountingForm>(&main);
    alone->QZChild->NotTopShow = true;
    alone->QZChild->ShowInMainWindow(90);
    alone->setWindowState(Qt::WindowMinimized);
    main.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(list->isMinimized());
    main.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(list->isMinimized());
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(alone->isMinimized());
}

// A frame stays in the screen's available area: a window too large for it
// shrinks to fit with its title bar, never below its minimum; then it moves in.
TEST(TQZChild, FramesStayOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768), belowPanel(0, 24, 1024, 744);
    const QMargins titleBar(4, 30, 4, 4);
    struct Case {
        QRect area;
        QPoint at;
        QSize client, minimum;
        QRect frame;
    } cases[] = {
        {screen, {5, 5}, {1014, 738}, {}, {2, 0, 1022, 768}},           // a list of the screen's size less 10 x 30
        {screen, {-4, -4}, {300, 200}, {}, {0, 0, 308, 234}},           // Tag 10
        {screen, {100, 90}, {300, 200}, {}, {100, 90, 308, 234}},       // fits: untouched
        {screen, {900, 700}, {300, 200}, {}, {716, 534, 308, 234}},     // moved in from the right and the bottom
        {screen, {5, 5}, {1200, 900}, {1100, 800}, {0, 0, 1108, 834}},  // cannot shrink enough: the title bar stays
        {belowPanel, {5, 5}, {1014, 738}, {}, {2, 24, 1022, 744}},      // a panel above the windows
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQZChild::FitFrame(c.area, titleBar, c.at, c.client, c.minimum), c.frame) << c.client.width();
}

TEST(TQZChild, EnterUpAndDownMoveTheFocus)
{
    auto* form = TQZForm::Create<CountingForm>();
    auto* layout = new QVBoxLayout(form);
    auto* picker = new TQZEdit(form);
    auto* plain = new TQZEdit(form);
    auto* last = new TQZEdit(form);
    auto* memo = new QPlainTextEdit(form);
    for (QWidget* w : std::initializer_list<QWidget*>{picker, plain, last, memo})
        layout->addWidget(w);
    bool handled = true;
    int selects = 0;
    picker->OnSelect = [&](bool& value) {
        ++selects;
        value = handled;
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto key = [&](int k) { QTest::keyClick(form->focusWidget(), Qt::Key(k)); };

    picker->setFocus();
    key(Qt::Key_Return); // the select handler took it
    EXPECT_EQ(form->focusWidget(), picker);
    EXPECT_EQ(selects, 1);
    handled = false;
    key(Qt::Key_Return); // not handled: on to the next control
    EXPECT_EQ(form->focusWidget(), plain);
    key(Qt::Key_Down);
    EXPECT_EQ(form->focusWidget(), last);
    key(Qt::Key_Up);
    EXPECT_EQ(form->focusWidget(), plain);
    memo->setFocus();
    key(Qt::Key_Down); // lines move inside a memo
    key(Qt::Key_Up);
    EXPECT_EQ(form->focusWidget(), memo);

    // Alt+Down is a button edit's click key: it presses the button and moves nothing.
    auto* combo = new TQZComboEdit(form);
    layout->insertWidget(1, combo);
    int clicks = 0;
    combo->OnButtonClick = [&] { ++clicks; };
    combo->show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->focusWidget(), combo);
    key(Qt::Key_Down);
    EXPECT_NE(form->focusWidget(), combo);
    EXPECT_EQ(clicks, 1);

    form->QZChild->EnterMove = false;
    plain->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), plain);
    form->close();
}
