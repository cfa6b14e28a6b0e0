// The list and statistics bases: the rights on their buttons, the function
// keys, navigation, and the page control's refusals.
#include "FormsFixture.h"
#include "TQZAnalyzeForm.h"
#include "TQZDForm.h"
#include "TQZPageControl.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace formstest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Drives list windows, statistics windows and a page control against a temporary database, mostly
// by function keys and direct calls of their click handlers. The fixture enters one program in the
// catalogue and makes the table T_UNIT; listWindow() then prepares a window, which a test shows
// before it opens the window's query. Three things are shared: tmp holds the data and the rights
// rows, seam collects the messages, and the global gCurrentUserId picks whose rights apply.
// Results are read from button states, from the data set's state and from the collected texts.
const QString kGroup = QStringLiteral("基本数据录入编辑");
const QString kProgram = QStringLiteral("产品单位资料录入编辑");

class BaseFormsTest : public ::testing::Test {
protected:
    // The current user is a global that outlives the fixture, so it is kept here and put back in
    // TearDown; otherwise a user set by one test would decide the rights in the next.
    void SetUp() override
    {
        catalogue(tmp.db(), kGroup, kProgram);
        tmp.db().exec(QStringLiteral("CREATE TABLE T_UNIT (UNIT_ID INTEGER PRIMARY KEY, UNIT_NAME VARCHAR(10))"));
        savedUser = gCurrentUserId;
    }
    void TearDown() override { gCurrentUserId = savedUser; }
    void rows(int n)
    {
        // Keys run from 1 to n and the name is the key as text, so a second call in the same test
        // would break the primary key. Zero adds nothing.
        for (int i = 1; i <= n; ++i)
            tmp.db().exec(QStringLiteral("INSERT INTO T_UNIT VALUES (:I, :N)"), {{"I", i}, {"N", QString::number(i)}});
    }
    // A list window on T_UNIT, as a derived window sets itself up.
    TQZDForm* listWindow(bool named)
    {
        // Without names the window belongs to no program, so its buttons do not depend on a rights
        // row. The UPDATE sets UNIT_NAME alone: a changed UNIT_ID would not be stored by it.
        auto* f = TQZForm::Create<TQZDForm>();
        if (named) {
            f->ProgramGroupName = kGroup;
            f->ProgramName = kProgram;
        }
        f->Query->SetTableName(QStringLiteral("T_UNIT"));
        f->UpdateSQL1.modifySql = {QStringLiteral("UPDATE T_UNIT SET UNIT_NAME = :UNIT_NAME WHERE UNIT_ID = :OLD_UNIT_ID")};
        f->UpdateSQL1.insertSql = {QStringLiteral("INSERT INTO T_UNIT (UNIT_ID, UNIT_NAME) VALUES (:UNIT_ID, :UNIT_NAME)")};
        f->UpdateSQL1.deleteSql = {QStringLiteral("DELETE FROM T_UNIT WHERE UNIT_ID = :OLD_UNIT_ID")};
        return f;
    }
    // The key goes to the focused control first, as from a keyboard, and reaches the form through
    // its parents if the control leaves it unhandled. A form with no focused control gets it
    // directly.
    void press(QWidget* form, int key) { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(key)); }

    TempDatabase tmp;
    ScriptedSeam seam;
    QString savedUser;
};

} // namespace

TEST_F(BaseFormsTest, ListWindowButtonsFollowTheRights)
{
    // NOBODY gets no rights row at all, which has to give the same result as a row that refuses
    // everything: all five buttons off.
    rightsRow(tmp.db(), QStringLiteral("PRN"), 1, 1, QStringLiteral("0001100"));
    rightsRow(tmp.db(), QStringLiteral("ADDED"), 1, 1, QStringLiteral("1101010"));
    struct Case {
        const char* user;
        bool named;
        bool add, edit, del, print, check;
    } cases[] = {
        {"ANY", false, true, true, true, false, false},   // no program: maintain, not print or check
        {"NOBODY", true, false, false, false, false, false},
        {"PRN", true, false, false, false, true, false},  // print only
        {"ADDED", true, true, true, false, false, true},  // D8: no delete right, no delete
    };
    // With one record present, a disabled edit or delete button cannot be put down to an empty
    // list.
    rows(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // Set before the window is made and shown, so the rights are worked out for this user.
        gCurrentUserId = QString::fromLatin1(c.user);
        TQZDForm* f = listWindow(c.named);
        f->show();
        f->Query->OpenData();
        EXPECT_EQ(f->button_add->isEnabled(), c.add);
        EXPECT_EQ(f->button_edit->isEnabled(), c.edit);
        EXPECT_EQ(f->button_delete->isEnabled(), c.del);
        EXPECT_EQ(f->button_print->isEnabled(), c.print);
        EXPECT_EQ(f->button_check->isEnabled(), c.check);
        // The data source keeps a refused button off through the state changes.
        if (c.add) {
            press(f, Qt::Key_F5);
            EXPECT_TRUE(f->Query->editing());
            // F9 cancels the insert. Without it the window would still be editing and would refuse
            // to close at the end of the round.
            press(f, Qt::Key_F9);
        } else {
            // The key must obey the same right as the button, or F5 would be a way round a
            // disabled button.
            press(f, Qt::Key_F5);
            EXPECT_FALSE(f->Query->editing());
        }
        EXPECT_FALSE(f->Query->editing());
        // Checked again after the state changes. For ADDED the query has gone from browsing to
        // insert and back, and the delete button must not have come on along the way.
        EXPECT_EQ(f->button_add->isEnabled(), c.add);
        EXPECT_EQ(f->button_delete->isEnabled(), c.del);
        f->close();
    }
}

TEST_F(BaseFormsTest, ListWindowAddSaveByKeysAndNavigation)
{
    rows(2);
    TQZDForm* f = listWindow(false);
    f->show();
    f->Query->OpenData();
    press(f, Qt::Key_F5);
    ASSERT_EQ(f->Query->state(), qz::DataSetState::Insert);
    EXPECT_TRUE(f->Adding);
    EXPECT_FALSE(f->button_add->isEnabled());
    EXPECT_TRUE(f->button_save->isEnabled());
    f->Query->fieldByName(QStringLiteral("UNIT_ID"))->setAsInteger(3);
    f->Query->fieldByName(QStringLiteral("UNIT_NAME"))->setAsString(QStringLiteral("箱"));
    press(f, Qt::Key_F8);
    EXPECT_FALSE(f->Query->editing());
    // Read from the table and not from the window's query, which proves that F8 ran the insert
    // statement and did not just end the editing state.
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT UNIT_NAME FROM T_UNIT WHERE UNIT_ID = 3")).toString(),
              QStringLiteral("箱"));

    // F10 has no handler in the base: nothing happens.
    press(f, Qt::Key_F10);
    // Three rows now exist. First moves to record 0, since recNo() counts from zero, and Prior has
    // nowhere to go, so it gives the first message. The texts were not cleared before, so a
    // message from F10 would have taken place 0 and failed the test.
    f->button_FirstClick();
    f->Button_PriorClick();
    EXPECT_EQ(seam.texts().value(0), QStringLiteral("已到第一个纪录"));
    EXPECT_EQ(f->Query->recNo(), 0);
    f->button_LastClick();
    f->Button_NextClick();
    EXPECT_EQ(seam.texts().value(1), QStringLiteral("已到最后一个纪录"));
    f->close();

    // Navigation on an empty list says so.
    tmp.db().exec(QStringLiteral("DELETE FROM T_UNIT"));
    seam.clear();
    // A new window is used so that its query reads the emptied table.
    TQZDForm* empty = listWindow(false);
    empty->show();
    empty->Query->OpenData();
    empty->button_FirstClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有数据记录")});
    // Closing with an unsaved insert is refused by the controller.
    press(empty, Qt::Key_F5);
    seam.clear();
    // close() returns false when the window refuses. F9 then drops the insert, and the same call
    // succeeds.
    EXPECT_FALSE(empty->close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先保存或取消新增的数据或修改后的数据")});
    press(empty, Qt::Key_F9);
    EXPECT_TRUE(empty->close());
}

TEST_F(BaseFormsTest, WindowBeingDestroyedTellsNoHandlerOfItsClosingDataSets)
{
    // A derived window's handler on its data source reaches the derived part;
    // the base destructor closes the data sets after that part is gone.
    struct Watch {
        bool derivedGone = false;
        int callsAfter = 0;
    } watch;
    // C++ runs this destructor before the one of TQZDForm, so derivedGone is already set when the
    // base closes its data sets. Watch lives in the test and outlasts the window, so the handler
    // can still count at that point.
    struct Derived : TQZDForm {
        Watch* w = nullptr;
        ~Derived() override { w->derivedGone = true; }
    };
    rows(1);
    auto* f = TQZForm::Create<Derived>();
    f->w = &watch;
    f->Query->SetTableName(QStringLiteral("T_UNIT"));
    f->show();
    // The query has to be open when the window is deleted, or there would be no closing to hear
    // about.
    f->Query->OpenData();
    f->DS->OnStateChange = [&watch](qz::DataSource&) {
        if (watch.derivedGone)
            ++watch.callsAfter;
    };
    delete f;
    EXPECT_TRUE(watch.derivedGone);
    EXPECT_EQ(watch.callsAfter, 0);
}

TEST_F(BaseFormsTest, MenuLockHeldUntilTheLastWindowOfItsGroupCloses)
{
    QMenuBar menu;
    QAction* orders = menu.addMenu(QStringLiteral("销售"))->addAction(QStringLiteral("订单"));
    qz::setTag(orders, 200);
    // The counter is global, so the end is compared with this starting value and not with zero.
    const int before = gMenuLockCount2;
    auto open = [&] {
        TQZDForm* f = listWindow(false);
        f->MainMenu = &menu;
        f->SecondMenuGroup = true;
        return f;
    };
    TQZDForm* first = open();
    TQZDForm* second = open();
    delete open(); // never shown: takes no lock, releases none
    first->show();
    second->show();
    EXPECT_FALSE(orders->isEnabled());
    first->close();
    // Two shown windows share the lock. Closing the first leaves one holder, so the menu item
    // stays off until the second closes.
    EXPECT_FALSE(orders->isEnabled());
    second->close();
    EXPECT_TRUE(orders->isEnabled());
    EXPECT_EQ(gMenuLockCount2, before);
}

TEST_F(BaseFormsTest, StatisticsWindowRightsAndKeys)
{
    rightsRow(tmp.db(), QStringLiteral("STAT"), 1, 1, QStringLiteral("1000100"));
    // This user has a rights row, so the refusal that follows comes from the missing program
    // names. A list window without names behaves differently: it allows add, edit and delete.
    gCurrentUserId = QStringLiteral("STAT");
    // Without program names: nothing.
    auto* none = TQZForm::Create<TQZAnalyzeForm>();
    none->show();
    EXPECT_FALSE(none->button_print->isEnabled());
    EXPECT_FALSE(none->button_analyze->isEnabled());
    none->close();

    auto* f = TQZForm::Create<TQZAnalyzeForm>();
    f->ProgramGroupName = kGroup;
    f->ProgramName = kProgram;
    int runs = 0;
    f->OnClick(f->button_analyze, [&] { ++runs; });
    f->show();
    EXPECT_TRUE(f->button_print->isEnabled());
    EXPECT_TRUE(f->button_analyze->isEnabled());
    EXPECT_TRUE(f->DS->RightPrint);
    press(f, Qt::Key_F5);
    f->button_analyze->setVisible(false); // F5 still runs a hidden button here
    press(f, Qt::Key_F5);
    // Two runs are expected: F5 with the button visible and F5 with it hidden. The third press,
    // with the button disabled, must leave the count at 2.
    EXPECT_EQ(runs, 2);
    f->button_analyze->setEnabled(false);
    press(f, Qt::Key_F5);
    EXPECT_EQ(runs, 2);
    // Navigation on a closed or empty query says nothing.
    f->button_FirstClick();
    f->button_nextClick();
    EXPECT_TRUE(seam.texts().isEmpty());
    press(f, Qt::Key_F12);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(BaseFormsTest, PageControlRefusesWhileEditingOrWithoutMaster)
{
    rows(1);
    TQZQuery q;
    q.setDatabaseName(DbName());
    q.setRequestLive(true);
    q.setSql(QStringLiteral("SELECT * FROM T_UNIT"));
    q.OpenData();
    qz::DataSource ds;
    ds.setDataSet(&q);
    TQZPageControl pages;
    for (int i = 0; i < 3; ++i)
        pages.addTab(new QWidget, QString::number(i));
    int asked = 0;
    // Counts how often the window's own test is reached. After one refused and one allowed request
    // it stands at 1, so the refusal while editing comes before this handler is asked.
    pages.OnChanging = [&](bool& allow) {
        ++asked;
        allow = true;
    };
    pages.HookChanging();
    pages.DataSources[0] = &ds;
    q.edit();
    EXPECT_FALSE(pages.RequestPage(1));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先保存或取消新增的数据或修改后的数据")});
    q.cancel();
    EXPECT_TRUE(pages.RequestPage(1));
    EXPECT_EQ(asked, 1); // the window's own test decides in the end

    TQZQuery master;
    master.setDatabaseName(DbName());
    // The condition is never true, which gives a master that is open but has no record.
    master.setSql(QStringLiteral("SELECT * FROM T_UNIT WHERE 1 = 0"));
    master.OpenData();
    pages.QyMaster = &master;
    EXPECT_TRUE(pages.RequestPage(2)); // away from another page: allowed
    // Goes back to page 0 directly, because the missing master record blocks leaving that page and
    // not the move from page 1 to page 2.
    pages.setCurrentIndex(0);
    seam.clear();
    EXPECT_FALSE(pages.RequestPage(1));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有主档数据记录，不能改变页面")});
    EXPECT_EQ(pages.currentIndex(), 0);
}
