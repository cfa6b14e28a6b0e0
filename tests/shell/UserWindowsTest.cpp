// The password change, the numbering dialog and the users and rights window
// driven through their keys, boxes and lists, and the way from the first
// enrolment to a second user who is refused a window he may not browse.
#include "../component/FormsFixture.h"
#include "TDefaultTemplates.h"
#include "QZNamedParams.h"
#include "QZRightsCatalogue.h"
#include "QZUsers.h"
#include "ShellFixture.h"
#include "ChildWindows.h"
#include "TEnrolForm.h"
#include "TLogonForm.h"
#include "TPasswordChangeForm.h"
#include "TPrevForm.h"
#include "TQZListReport.h"
#include "TQZChild.h"
#include "TQZComboBox.h"
#include "TQZDBComboBox.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZFindForm.h"
#include "TQZMain.h"
#include "TQZPageControl.h"
#include "TSetAutoIDForm.h"
#include "TUserForm.h"
#include "TestSupport.h"
#include "WindowFit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Types into an edit (Chinese text as one key event: QTest types Latin-1 only).
void type(QLineEdit* edit, const QString& text)
{
    // Focus comes first so that the edit takes the text as the clerk's field in use, and later
    // calls of key() on the same window find it as the focused widget.
    edit->setFocus();
    // With all of the old text selected, the typed text replaces it instead of being added to it.
    edit->selectAll();
    // The key code is unknown on purpose: a line edit inserts the text an event carries, so a
    // whole name such as 李四 arrives in one press.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
}

// The key goes to the child that has the window's focus, and to the window itself where no child
// has it. A window's key therefore has to work from inside a field, as it does for a clerk in the
// middle of typing.
void key(QWidget* w, int k) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key(k)); }

// Picks a list row with a real mouse click. Exactly one row must bear the text, so a missing or
// doubled name fails here. A failing ASSERT leaves this helper alone; the calling test runs on.
void clickItem(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // The row's rectangle depends on how far the list is scrolled, so scrolling has to come before
    // it is asked for. A click on a row outside the viewport would miss it.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// Selects a group by name as a user would. A name that is not in the box fails with the name
// shown, before any index is set.
void chooseGroup(QComboBox* box, const QString& name)
{
    const int i = box->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    box->setCurrentIndex(i);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so a window that listens
    // for it hears nothing unless the signal is sent by hand. It is sent even if the group was
    // already the current one.
    emit box->activated(i);
}

// Reads one right of a user straight from the tables, past the window's boxes. Rights rows hold
// program numbers while the tests know names, hence the join. A right that was never written comes
// back as an empty string, which the tests tell apart from 是 and 否.
QString right(qz::Database& db, const QString& user, const QString& column, const QString& program)
{
    // A column name cannot be bound as a parameter, so it is joined into the text; the user and
    // the program are bound.
    return db.scalar(QStringLiteral("SELECT r.") + column
                         + QStringLiteral(" FROM SYS_RIGHT_TABLE r JOIN SYS_PROGRAM_TABLE p ON p.COMPOSE_ID = r.COMPOSE_ID "
                                          "AND p.PROGRAM_ID = r.PROGRAM_ID WHERE r.USE_ID = :U AND p.PROGRAM_NAME = :P"),
                     {{QStringLiteral("U"), user}, {QStringLiteral("P"), program}})
        .toString();
}

// Every statement any connection runs while it lives.
struct StatementLog {
    // The statements in the order they ran, gathered while the switch below is on.
    QStringList statements;
    bool on = true; // off while the test reads the table itself
    StatementLog()
    {
        // The hook is static and holds this object's address, so the log must not be copied or
        // moved while it is in place.
        qz::Database::setStatementHook([this](const QString& sql) {
            if (on)
                statements << sql;
        });
    }
    // An empty hook is set so that no later statement reaches a dead object. An earlier hook is
    // not put back, so two logs must not overlap.
    ~StatementLog() { qz::Database::setStatementHook({}); }
};

// Gives each test a fresh database with the rights catalogue in it and one administrator, A01 张三
// with the password "old", who counts as logged on. Messages and modal dialogs go through the
// scripted seam, where a test reads them or queues its answers.
class UserWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteRightsCatalogue(db());
        shelltest::addUser(db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("old"), true);
        // The three globals stand in for a log-on, so they have to agree with the user just added.
        // A test that wants an ordinary user changes gIsAdministrator afterwards.
        gCurrentUserId = QStringLiteral("A01");
        gCurrentUserName = QStringLiteral("张三");
        gIsAdministrator = true;
    }
    qz::Database& db() { return tmp.db(); }
    template <class W> W* open()
    {
        auto* w = TQZForm::Create<W>();
        w->show();
        // The fixture owns the window until the test ends. A test may therefore still read the
        // fields of a window that has closed itself, as the password test does.
        windows.emplace_back(w);
        return w;
    }
    // A new user through the list page's add and save keys.
    void addUser(TUserForm* w, const QString& id, const QString& name)
    {
        // The keys act on the page in front, so the list page is brought forward first. The helper
        // does not check that the save succeeded: it also serves for users that are refused, and
        // then the row stays in editing.
        w->PageControl1->setCurrentWidget(w->SheetUser);
        key(w, Qt::Key_F5);
        ASSERT_EQ(w->Query->state(), qz::DataSetState::Insert);
        type(w->QZDBEdit1, id);
        type(w->QZDBEdit2, name);
        key(w, Qt::Key_F8);
    }
    // The rights page on the user, group and program.
    void choose(TUserForm* w, const QString& user, const QString& group, const QString& program)
    {
        // The order matters: the program list shows the programs of the chosen group, so a program
        // can be clicked only after its group.
        w->PageControl1->setCurrentWidget(w->SheetUserRight);
        clickItem(w->QZDBListBoxUser, user);
        chooseGroup(w->QZDBComboBoxCompose, group);
        clickItem(w->QZDBListBoxProgram, program);
    }

    // Members are destroyed in reverse order, so the windows go first, while the database, the
    // session and the seam they may still use exist. Keep the windows last.
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    std::vector<std::unique_ptr<QWidget>> windows;
};

} // namespace

// Walks the dialog through its refusals in the order it checks them, then through a change that
// succeeds. The old password must keep working up to that success and stop working with it.
TEST_F(UserWindows, PasswordChangeInOrderAndStoredHashed)
{
    auto* w = open<TPasswordChangeForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("用户口令修改窗口"));
    EXPECT_EQ(w->focusWidget(), w->QZEdit3);
    // One press of F3: the edit to fill before it, or null to leave all as it is, and then the
    // prompt and the focused edit expected after it.
    struct Step {
        TQZEdit* edit;
        QString text, prompt;
        TQZEdit* focused;
    };
    // The texts pile up from step to step, so each step passes the check the one before it failed.
    // " old " is accepted as "old", which shows that spaces around it are dropped. After " new1 "
    // the repeat is still empty, so the focus goes to QZEdit2; "new2" there differs, and the focus
    // returns to QZEdit1.
    const Step steps[] = {
        {nullptr, {}, QStringLiteral("必须输入老口令"), w->QZEdit3},
        {w->QZEdit3, QStringLiteral("bad"), QStringLiteral("错误的老口令"), w->QZEdit3},
        {w->QZEdit3, QStringLiteral(" old "), QStringLiteral("必须输入新口令"), w->QZEdit1},
        {w->QZEdit1, QStringLiteral(" new1 "), QStringLiteral("必须输入新口令"), w->QZEdit2},
        {w->QZEdit2, QStringLiteral("new2"), QStringLiteral("新口令与确认的新口令不一致"), w->QZEdit1},
    };
    for (const Step& s : steps) {
        if (s.edit)
            s.edit->setText(s.text);
        seam.clear();
        key(w, Qt::Key_F3);
        // The whole list is compared, so a second message after the expected one fails too.
        EXPECT_EQ(seam.texts(), QStringList{s.prompt});
        EXPECT_EQ(w->focusWidget(), s.focused) << s.prompt.toStdString();
        EXPECT_TRUE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("old"))); // kept on every failure
    }
    // The first new password still stands as " new1 " with its spaces. The repeat without them
    // matches, and the log-on below takes "new1", so the trimmed text is what counts.
    w->QZEdit2->setText(QStringLiteral("new1"));
    seam.clear();
    key(w, Qt::Key_F3);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("口令改变成功")});
    EXPECT_EQ(seam.messages.front().icon, qz::ui::Icon::Information); // a success, not a warning
    EXPECT_FALSE(w->isVisible());
    // The passwords must not stay in the edits of a closed window.
    EXPECT_TRUE(w->QZEdit1->text().isEmpty());
    EXPECT_FALSE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("old")));
    EXPECT_TRUE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("new1")));
    // The pattern finds the text anywhere in the stored value, so a plain password with something
    // put around it would be found as well.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_PASSWORD LIKE '%new1%'")).toInt(), 0);

    // The same text again is a change that succeeds.
    auto* again = open<TPasswordChangeForm>();
    for (TQZEdit* e : {again->QZEdit3, again->QZEdit1, again->QZEdit2})
        e->setText(QStringLiteral("new1"));
    seam.clear();
    again->Button_ok->setFocus();
    // Return on the focused button has to do the same as F3 did above.
    QTest::keyClick(again->Button_ok, Qt::Key_Return);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("口令改变成功")});
    EXPECT_TRUE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("new1")));
}

// The first half saves the switches as an administrator and reads back what was stored. The second
// half tries the same as an ordinary user, once through the menu and once with the dialog opened
// directly.
TEST_F(UserWindows, NumberingDialogWritesItsKeysForAdministratorsOnly)
{
    auto* w = open<TSetAutoIDForm>();
    ASSERT_EQ(w->Switches.size(), 10u);
    // A fresh book: every box off but the backup.
    for (const TSetAutoIDForm::Switch& s : w->Switches)
        EXPECT_EQ(s.box->isChecked(), s.key == QStringLiteral("不自动数据备份")) << s.key.toStdString();
    // This key is stored the other way round from its box. The box starts ticked, the click clears
    // it, and the key 不自动数据备份 is then on, as the check after saving shows.
    w->BoxOf(QStringLiteral("不自动数据备份"))->click();
    w->BoxOf(QStringLiteral("员工编号"))->click();
    w->BoxOf(QStringLiteral("非财务格式"))->click();
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(w->ModalResultValue(), TQZForm::mrOk);
    // Ten switches give ten rows, so the ones left off are written too.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_ID_TABLE")).toInt(), 10);
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("不自动数据备份")));
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("员工编号")));
    EXPECT_FALSE(AutoIdEnabled(QStringLiteral("产品编号")));
    // Saving changes the running program's setting as well as the table: with 非财务格式 on, the
    // financial format is off.
    EXPECT_FALSE(gFinancialFormat);
    // The flag is global and outlives the fixture, so it is set back for the tests that follow.
    gFinancialFormat = true;

    // Not for an ordinary user: the menu refuses, and so does the dialog itself.
    gIsAdministrator = false;
    // With the class registered the menu item has a window it could open, so a refusal comes from
    // the missing right.
    TMainForm::RegisterWindowClass(QStringLiteral("TSetAutoIDForm"),
                                   [](QWidget* owner) -> TQZForm* { return TQZForm::Create<TSetAutoIDForm>(owner); });
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    seam.clear();
    main.Item(QStringLiteral("N27"))->trigger();
    EXPECT_EQ(seam.texts(), QStringList{TMainForm::RefusalPrompt(QStringLiteral("编号方式及系统设置"))});
    // The refusal must come instead of the dialog, not after it.
    EXPECT_TRUE(seam.modalTitles.empty());
    // Opened past the menu, the dialog has to refuse the saving by itself: one message, and the
    // clicked switch stays off in the table.
    auto* refused = open<TSetAutoIDForm>();
    refused->BoxOf(QStringLiteral("产品编号"))->click();
    seam.clear();
    QTest::keyClick(refused, Qt::Key_F3);
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_FALSE(AutoIdEnabled(QStringLiteral("产品编号")));
}

// Follows the user list through adding, finding, stopping and deleting, with one administrator and
// one ordinary user as the rows. The statements are logged meanwhile, and the end of the test
// checks which of them touch the password column.
TEST_F(UserWindows, NewUsersAdministratorsAndDeletion)
{
    // The log starts before the window is created, so the statements that open the window are in
    // it.
    StatementLog log;
    auto* w = open<TUserForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("用户管理"));
    key(w, Qt::Key_F5);
    EXPECT_EQ(w->QZChild->Options, int(TQZChild::moEnter)); // Enter only while a row is edited
    // The empty row is given up so that the F5 in addUser starts a new one from browsing.
    w->button_cancel->click();
    // The number is typed in small letters and looked up as B02 below: the window stores it in
    // capitals.
    addUser(w, QStringLiteral("b02"), QStringLiteral("李四"));
    EXPECT_FALSE(w->Query->editing());
    EXPECT_EQ(w->QZChild->Options, TQZChild::moEnter | TQZChild::moUpDn);
    EXPECT_FALSE(w->Query->findField(QStringLiteral("USE_PASSWORD"))); // not even after the row was read back
    // The test's own reads below name the password column and the initial password, and would
    // spoil the check at the end.
    log.on = false;
    // The administrator is told the password to hand the new user.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("新用户的初始口令是“862”,请通知该用户登录后立即修改口令")});
    // Three columns in one string: 否 for not an administrator, 有效 for not stopped, and 张三 as the
    // user who created the row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SYS_USER || STOP_RIGHT || CREATE_NAME FROM SYS_USER_TABLE WHERE USE_ID = 'B02'"))
                  .toString(),
              QStringLiteral("否有效张三"));
    EXPECT_TRUE(FindLogonUser(QStringLiteral("李四"), QStringLiteral("862")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_PASSWORD = '862'")).toInt(), 0);
    log.on = true;

    // Duplicates are refused by number and by name.
    for (const auto& [id, name, message] : {std::tuple{"B02", "王五", "用户编号重复"}, std::tuple{"C03", "李四", "用户姓名重复"}}) {
        // B02 with a new name clashes by number, and C03 with the name 李四 clashes by name, so each
        // pair breaks one rule alone.
        seam.clear();
        addUser(w, QString::fromUtf8(id), QString::fromUtf8(name));
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)});
        // A refused row stays open with what was typed, so the clerk can correct it. The cancel
        // below ends it before the next round.
        EXPECT_TRUE(w->Query->editing());
        w->button_cancel->click();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE")).toInt(), 2);

    // The administrator's row is coloured, the other user's is not.
    QStringList coloured;
    for (int row = 0; row < w->Query->recordCount(); ++row) {
        TQZCellAttr canvas;
        canvas.row = row;
        // The handler is called directly, without painting. The column is passed as null, so the
        // colour has to follow from the row alone.
        w->DBGrid1->OnApplyCellAttr(w->DBGrid1, nullptr, canvas, QStyle::State_None);
        if (canvas.brushColor == QColor(0xC8, 0xFF, 0xD6))
            coloured << w->Query->textAt(row, w->Query->fieldByName(QStringLiteral("USE_NAME"))->index());
    }
    EXPECT_EQ(coloured, QStringList{QStringLiteral("张三")});

    // The find: one condition on the list's own statement, then all users again.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        const int i = f.FieldComboBox->findText(QStringLiteral("用户姓名"));
        f.FieldComboBox->setCurrentIndex(i);
        // As in chooseGroup, the choice is announced by hand, here before the condition and the
        // text are filled in.
        emit f.FieldComboBox->activated(i);
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
        f.TextEdit->setText(QStringLiteral("李四"));
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    // The find dialog is modal, so what happens inside it has to be queued before the key that
    // opens it; the handler runs while F10 is still being handled.
    key(w, Qt::Key_F10);
    ASSERT_EQ(w->Query->recordCount(), 1);
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("USE_ID"))->asString(), QStringLiteral("B02"));
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        f.Button_AllData->click();
        return f.result();
    });
    key(w, Qt::Key_F10);
    EXPECT_EQ(w->Query->recordCount(), 2);

    // The administrator can be neither stopped nor deleted.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("USE_ID"), {QStringLiteral("A01")}));
    // The administrator's row has to be the current one before F6, since the key edits the row the
    // list stands on.
    key(w, Qt::Key_F6);
    ASSERT_EQ(w->Query->state(), qz::DataSetState::Edit);
    EXPECT_TRUE(w->QZDBEdit1->isReadOnly());
    w->QZDBComboBox1->setCurrentText(QStringLiteral("停用"));
    seam.clear();
    key(w, Qt::Key_F8);
    // value(0) gives an empty string where there was no message, so a silent save fails the check
    // instead of reading past the list's end.
    EXPECT_EQ(seam.texts().value(0), QStringLiteral("该用户是系统管理员,不能被停用"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STOP_RIGHT FROM SYS_USER_TABLE WHERE USE_ID = 'A01'")).toString(),
              QStringLiteral("有效"));
    seam.clear();
    w->button_delete->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("该用户是系统管理员，不能被删除")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_ID = 'A01'")).toInt(), 1);

    // Deleting a user takes his rights and grid layouts; declining keeps them all.
    formstest::rightsRow(db(), QStringLiteral("B02"), 3, 1, QStringLiteral("1111100"));
    // A01 gets the same rows as B02, so the counts after the deletion show that his are left
    // alone.
    formstest::rightsRow(db(), QStringLiteral("A01"), 3, 1, QStringLiteral("1111100"));
    db().exec(QStringLiteral("INSERT INTO SYS_CLIENT_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
                             "FIELD_ORDER) VALUES ('B02', 'F', 'G', 'X', 10, 1), ('A01', 'F', 'G', 'X', 10, 1)"));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("USE_ID"), {QStringLiteral("B02")}));
    // One refusal is queued for the first click. The second click finds no queued answer, and the
    // deletion goes ahead.
    seam.answers.push_back(qz::ui::No);
    w->button_delete->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'B02'")).toInt(), 1);
    w->button_delete->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_ID = 'B02'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'B02'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_CLIENT_DBGRID_TABLE WHERE USE_ID = 'B02'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'A01'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_CLIENT_DBGRID_TABLE WHERE USE_ID = 'A01'")).toInt(), 1);

    // Closing purges the layout rows of users that no longer exist.
    db().exec(QStringLiteral("INSERT INTO SYS_EMPLOYEE_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, "
                             "FIELD_WIDTH, FIELD_ORDER) VALUES ('ZZ9', 'F', 'G', 'X', 10, 1), ('A01', 'F', 'G', 'X', 10, 1)"));

    // No statement of the window reads the password column; the one that
    // names it writes the initial password's hash into a new row.
    w->close();
    // ZZ9 has no user row, so his layout goes when the window closes; the row of A01, who exists,
    // is the one left.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(USE_ID) FROM SYS_EMPLOYEE_DBGRID_TABLE")).toString(),
              QStringLiteral("A01"));
    log.on = false;
    QStringList naming;
    for (const QString& sql : log.statements)
        if (sql.contains(QStringLiteral("USE_PASSWORD"), Qt::CaseInsensitive))
            naming << sql;
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(naming.isEmpty());
    for (const QString& sql : naming) {
        EXPECT_TRUE(sql.trimmed().startsWith(QStringLiteral("INSERT INTO SYS_USER_TABLE"), Qt::CaseInsensitive)) << sql.toStdString();
        // "$argon2" begins the encoded form of an Argon2 hash. It is looked for in the statement's
        // text, so the logged text has to carry the value written.
        EXPECT_TRUE(sql.contains(QStringLiteral("$argon2"))) << sql.toStdString();
    }
    for (const QString& sql : log.statements) {
        EXPECT_FALSE(sql.contains(QStringLiteral("862"))) << sql.toStdString();
    }
}

// Here CB1 stands for adding, CB2 for browsing and CB4 for verifying. A click is read back from
// the table with no save key between, so each click has to write at once.
TEST_F(UserWindows, RightsBoxesFollowTheCatalogueAndTheBrowseRule)
{
    shelltest::addUser(db(), QStringLiteral("B02"), QStringLiteral("李四"), QStringLiteral("862"), false);
    auto* w = open<TUserForm>();
    const QString units = QStringLiteral("产品单位资料录入编辑");
    choose(w, QStringLiteral("李四"), QStringLiteral("基本数据录入编辑"), units);
    EXPECT_TRUE(w->Panel6->isEnabled());
    // The unit list offers no verify and no currency right.
    EXPECT_FALSE(w->CB4->isEnabled());
    EXPECT_FALSE(w->CB5->isEnabled());
    for (QCheckBox* cb : {w->CB1, w->CB2, w->CB3, w->CB6, w->CB7})
        EXPECT_TRUE(cb->isEnabled() && !cb->isChecked()) << cb->objectName().toStdString();
    EXPECT_TRUE(seam.messages.empty());

    // Adding grants browsing with it; browsing cannot be taken while it stays.
    w->CB1->click();
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("ADD_RIGHT"), units), QStringLiteral("是"));
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("BROWSE_RIGHT"), units), QStringLiteral("是"));
    EXPECT_TRUE(w->CB2->isChecked());
    w->CB2->click();
    // The refused click must leave the box ticked as well as the table unchanged, or the two would
    // disagree.
    EXPECT_TRUE(w->CB2->isChecked());
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("BROWSE_RIGHT"), units), QStringLiteral("是"));
    // The add right goes first; with nothing left that needs browsing, the next click can take it
    // away.
    w->CB1->click();
    w->CB2->click();
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("BROWSE_RIGHT"), units), QStringLiteral("否"));

    // "全选" sets every offered box; boxes not offered are never written.
    w->SpeedButton3->click();
    // DElETE_RIGHT finds its column in spite of the small letter, since SQL matches unquoted names
    // whatever their case.
    for (const char* column : {"ADD_RIGHT", "EDIT_RIGHT", "DElETE_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT"})
        EXPECT_EQ(right(db(), QStringLiteral("B02"), QString::fromLatin1(column), units), QStringLiteral("是")) << column;
    // Empty, not 否: a right the program does not offer has no value at all.
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("VERIFY_RIGHT"), units), QString());
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("CURRENCY_RIGHT"), units), QString());

    // Another group keeps the boxes of the remembered program until a program is chosen.
    chooseGroup(w->QZDBComboBoxCompose, QStringLiteral("产品销售管理"));
    // The tick still belongs to the unit list, where all rights were just set. The order program
    // has none for this user, so choosing it clears the box.
    EXPECT_TRUE(w->CB1->isChecked());
    clickItem(w->QZDBListBoxProgram, QStringLiteral("产品销售订单管理"));
    EXPECT_FALSE(w->CB1->isChecked());
    EXPECT_TRUE(w->CB4->isEnabled());
    w->CB4->click();
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("VERIFY_RIGHT"), QStringLiteral("产品销售订单管理")),
              QStringLiteral("是"));
    // Verifying brings browsing with it, as adding did.
    EXPECT_EQ(right(db(), QStringLiteral("B02"), QStringLiteral("BROWSE_RIGHT"), QStringLiteral("产品销售订单管理")),
              QStringLiteral("是"));
    EXPECT_TRUE(seam.messages.empty());
}

// The boxes follow the user the list highlights and the program the clerk
// moves to, by the keys as by the mouse: the user highlighted when the page
// opens counts, and moving to another shows his rights at once.
TEST_F(UserWindows, TheBoxesFollowTheHighlightedUserAndProgramAtOnce)
{
    shelltest::addUser(db(), QStringLiteral("B02"), QStringLiteral("李四"), QStringLiteral("862"), false);
    const QString group = QStringLiteral("基本数据录入编辑");
    // The two users may browse different programs, 张三 the categories and 李四 the units. Each move
    // below to another user or program therefore has to change the browse box, and boxes left
    // stale would show.
    shelltest::grantBrowse(db(), QStringLiteral("A01"), group, QStringLiteral("产品类别资料录入编辑"));
    shelltest::grantBrowse(db(), QStringLiteral("B02"), group, QStringLiteral("产品单位资料录入编辑"));
    auto* w = open<TUserForm>();
    w->PageControl1->setCurrentWidget(w->SheetUserRight);
    // No user has been clicked yet: the page has to open with a row already current.
    ASSERT_TRUE(w->QZDBListBoxUser->currentItem());
    EXPECT_EQ(w->QZDBListBoxUser->currentItem()->text(), QStringLiteral("张三"));
    chooseGroup(w->QZDBComboBoxCompose, group);
    // Compares the panel and the browse box with what is expected. The traces around the calls
    // name the user and program, since a failure would otherwise point at these same lines each
    // time.
    auto shows = [&](bool enabled, bool browse) {
        EXPECT_EQ(w->Panel6->isEnabled(), enabled);
        EXPECT_EQ(w->CB2->isChecked(), browse);
    };
    // The first program by the keys: the highlighted user's rights.
    w->QZDBListBoxProgram->setFocus();
    // With no current row yet, the down key lands on the first program.
    QTest::keyClick(w->QZDBListBoxProgram, Qt::Key_Down);
    ASSERT_TRUE(w->QZDBListBoxProgram->currentItem());
    EXPECT_EQ(w->QZDBListBoxProgram->currentItem()->text(), QStringLiteral("产品类别资料录入编辑"));
    {
        SCOPED_TRACE("张三, 产品类别资料录入编辑");
        shows(true, true);
    }
    // The next user by the keys, the next program by the keys and by the mouse.
    w->QZDBListBoxUser->setFocus();
    // The program stays where it was and only the user moves, so the box has to be read again for
    // 李四, who may not browse the categories.
    QTest::keyClick(w->QZDBListBoxUser, Qt::Key_Down);
    {
        SCOPED_TRACE("李四, 产品类别资料录入编辑");
        shows(true, false);
    }
    QTest::keyClick(w->QZDBListBoxProgram, Qt::Key_Down);
    {
        SCOPED_TRACE("李四, 产品单位资料录入编辑");
        shows(true, true);
    }
    clickItem(w->QZDBListBoxUser, QStringLiteral("张三"));
    {
        SCOPED_TRACE("张三, 产品单位资料录入编辑");
        shows(true, false);
    }
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

// The rights page shows its boxes, its buttons and its help whole, the
// help's last line too, down to the smallest size the window takes.
TEST_F(UserWindows, TheRightsPageShowsWholeAtTheWindowsSmallestSize)
{
    auto* w = open<TUserForm>();
    w->PageControl1->setCurrentWidget(w->SheetUserRight);
    w->resize(w->minimumSize());
    // Pending layout and resize events are handled first, so that the controls are measured at
    // their final places.
    QApplication::processEvents();
    const QStringList faults = qz::test::windowFitFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Plays the first days of a new book in one run: enrolment, log-on, a second user with a single
// right, and that user's own session up to his new password. Each part builds on what the one
// before left in the database and in the globals.
TEST(UserWay, EnrolLogOnCreateAUserAndRefuseHimAWindow)
{
    TempDatabase tmp;
    shelltest::Session session;
    RegisterChildWindows(); // with the program's template writer
    ScriptedSeam seam;
    {
        std::unique_ptr<TEnrolForm> enrol(TQZForm::Create<TEnrolForm>());
        enrol->show();
        const std::pair<TQZEdit*, const char*> typed[] = {
            {enrol->QZEdit1, "晨帆公司"}, {enrol->QZEdit8, "0571"}, {enrol->QZEdit9, "杭州"}, {enrol->QZEdit4, "a01"},
            {enrol->QZEdit5, "张三"},     {enrol->QZEdit2, "pw"},   {enrol->QZEdit3, "pw"}};
        for (const auto& [edit, text] : typed)
            type(edit, QString::fromUtf8(text));
        QTest::keyClick(enrol.get(), Qt::Key_F3);
        ASSERT_EQ(enrol->ModalResultValue(), TQZForm::mrOk);
    }
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_PRINT_NAME_TABLE")).toInt(), int(DefaultPrintTemplates().size()));
    // Logs on through a fresh dialog and tells whether it closed with OK. The user may be given by
    // number or by name; a success also sets the current-user globals, which the checks below rely
    // on.
    auto logon = [&](const QString& user, const QString& password) {
        std::unique_ptr<TLogonForm> form(TQZForm::Create<TLogonForm>());
        form->show();
        form->UserIDBox->setEditText(user);
        form->PasswordEdit->setText(password);
        QTest::keyClick(form->PasswordEdit, Qt::Key_F3);
        return form->ModalResultValue() == TQZForm::mrOk;
    };
    ASSERT_TRUE(logon(QStringLiteral("A01"), QStringLiteral("pw")));
    ASSERT_TRUE(gIsAdministrator);

    RegisterChildWindows();
    auto itemOf = [](TMainForm& main, const char* className) {
        for (const TMainMenuEntry& e : TMainForm::MenuEntries())
            if (e.className == QLatin1String(className))
                return main.Item(e.item);
        // The cast gives this return the same type as the one in the loop, as a lambda without a
        // stated return type requires.
        return static_cast<QAction*>(nullptr);
    };
    {
        // This main window lives in a block of its own, so it is gone before the second user logs
        // on and gets a new one.
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        main.Item(QStringLiteral("USERMENU"))->trigger();
        auto* users = qobject_cast<TUserForm*>(main.KeptWindow(QStringLiteral("TUserForm")));
        ASSERT_TRUE(users);
        users->PageControl1->setCurrentWidget(users->SheetUser);
        key(users, Qt::Key_F5);
        type(users->QZDBEdit1, QStringLiteral("c03"));
        type(users->QZDBEdit2, QStringLiteral("王五"));
        key(users, Qt::Key_F8);
        ASSERT_FALSE(users->Query->editing());
        // The user list report: both users on one page, previewed beside the window.
        EXPECT_TRUE(users->button_print->isEnabled());
        seam.clear();
        key(users, Qt::Key_F11);
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
        // The preview is looked for among the children of the user window, which owns it and is
        // not blocked by it.
        auto* preview = users->findChild<TPrevForm*>();
        ASSERT_TRUE(preview);
        ASSERT_TRUE(preview->Report);
        EXPECT_EQ(preview->Report->Title, QStringLiteral("用户列表"));
        EXPECT_EQ(preview->Report->RowCount(), 2);
        EXPECT_EQ(preview->Report->PageCount(), 1);
        EXPECT_TRUE(preview->Button_Excel->isVisibleTo(preview));
        // The margin dialog keeps 20 for top and bottom, and for left and right.
        EXPECT_EQ(std::pair(preview->VerticalTotal, preview->HorizontalTotal), std::pair(20, 20));
        EXPECT_TRUE(preview->Button_Set->isVisibleTo(preview));
        preview->close();
        users->PageControl1->setCurrentWidget(users->SheetUserRight);
        clickItem(users->QZDBListBoxUser, QStringLiteral("王五"));
        chooseGroup(users->QZDBComboBoxCompose, QStringLiteral("基本数据录入编辑"));
        clickItem(users->QZDBListBoxProgram, QStringLiteral("产品单位资料录入编辑"));
        // One click on the browse box gives 王五 the unit list and nothing else; the refusals
        // further down depend on that.
        users->CB2->click();
        users->close();
        // No event loop runs here, so what closing the window posted to QZMain is delivered by
        // hand. Without it the child list could still hold the window.
        QCoreApplication::sendPostedEvents(main.QZMain);
        ASSERT_TRUE(main.QZMain->ChildListEmpty());
    }

    // This log-on is by name, with the initial password; the number C03 then shows up in the
    // globals.
    ASSERT_TRUE(logon(QStringLiteral("王五"), QStringLiteral("862")));
    EXPECT_FALSE(gIsAdministrator);
    EXPECT_EQ(gCurrentUserId, QStringLiteral("C03"));
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    seam.clear();
    itemOf(main, "TClientKindForm")->trigger();
    EXPECT_EQ(seam.texts(), QStringList{TMainForm::RefusalPrompt(QStringLiteral("客户类别资料录入编辑"))});
    // The message alone is not enough: no window may have been created behind it.
    EXPECT_FALSE(main.KeptWindow(QStringLiteral("TClientKindForm")));
    seam.clear();
    main.Item(QStringLiteral("USERMENU"))->trigger();
    EXPECT_FALSE(main.KeptWindow(QStringLiteral("TUserForm")));
    itemOf(main, "TEndproductUnitForm")->trigger();
    // The same menu path that refused the client kinds opens the unit list, the one program he was
    // granted.
    QWidget* units = main.KeptWindow(QStringLiteral("TEndproductUnitForm"));
    ASSERT_TRUE(units);
    EXPECT_TRUE(units->isVisible());
    units->close();
    QCoreApplication::sendPostedEvents(main.QZMain);

    // He replaces the initial password with his own.
    main.Item(QStringLiteral("CHANGEPASSWORDMENU"))->trigger();
    auto* change = qobject_cast<TPasswordChangeForm*>(main.KeptWindow(QStringLiteral("TPasswordChangeForm")));
    ASSERT_TRUE(change);
    change->QZEdit3->setText(QStringLiteral("862"));
    change->QZEdit1->setText(QStringLiteral("mine"));
    change->QZEdit2->setText(QStringLiteral("mine"));
    seam.clear();
    key(change, Qt::Key_F3);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("口令改变成功")});
    QCoreApplication::sendPostedEvents(main.QZMain);
    // The old password has to fail before the new one is tried, so the change is shown to replace
    // it and not to add a second.
    EXPECT_FALSE(logon(QStringLiteral("C03"), QStringLiteral("862")));
    EXPECT_TRUE(logon(QStringLiteral("C03"), QStringLiteral("mine")));
}

TEST(UserWay, AFailingTemplateRowLeavesNoPartOfTheCatalogue)
{
    TempDatabase tmp;
    shelltest::Session session;
    RegisterChildWindows(); // with the program's template writer
    ScriptedSeam seam;
    // A row that already holds this number makes the writing of the default templates fail on the
    // way. It also serves as the catalogue's former content, which has to survive.
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_ID, PRINT_INDEX, PRINT_NAME, PRINT_TYPE) "
                                 "VALUES ('200700000030', 'Own', '自己的', 'M')"));
    EnrolData d{QStringLiteral("晨帆公司"), {}, {}, QStringLiteral("0571"), QStringLiteral("杭州"), QStringLiteral("A01"),
                QStringLiteral("张三"), QStringLiteral("pw"), QStringLiteral("pw")};
    const EnrolResult result = EnrolAdministrator(d, QStringLiteral("2024-01-01"));
    // The two outcomes are told apart: the enrolment itself succeeds with no failure text, while
    // the templates are reported as failed.
    EXPECT_TRUE(result.failure.isEmpty());
    EXPECT_TRUE(result.templatesFailed);
    // Enrolled, with the catalogue as it was before.
    EXPECT_TRUE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("pw")));
    // The one row is the user's own. Templates written before the failing one must have been taken
    // back, and so must their data rows.
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_PRINT_NAME_TABLE")).toInt(), 1);
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_PRINT_DATA_TABLE")).toInt(), 0);
}

// Compares the programs that can be granted with those the menu and the windows ask for. A look-up
// that matches no group and program in the catalogue could not be granted on the rights page.
TEST(RightsCatalogue, EveryProgramLookedUpCanBeGranted)
{
    // Keyed by group and program together, because a look-up needs both to match. The insert below
    // reports a pair that occurs twice.
    std::set<std::pair<QString, QString>> offered;
    for (const CatalogueGroup& g : RightsCatalogue())
        for (const CatalogueProgram& p : g.programs) {
            EXPECT_TRUE(offered.insert({g.name, p.name}).second) << p.name.toStdString();
            EXPECT_EQ(p.offered.value(2), QStringLiteral("是")) << p.name.toStdString(); // every window can be opened
        }
    std::vector<std::pair<QString, QString>> looked;
    for (const TMainMenuEntry& e : TMainForm::MenuEntries())
        if (!e.program.isEmpty())
            looked.emplace_back(e.group, e.program);
    // The windows' own look-ups besides the menu's.
    for (const char* program : {"客户礼品赠送管理", "销售导购提成管理", "产品销售订单管理", "产品销售发货管理",
                                "产品销售收款管理", "产品销售报价管理", "客户资料录入编辑"})
        looked.emplace_back(QStringLiteral("产品销售管理"), QString::fromUtf8(program));
    looked.emplace_back(QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"));
    for (const auto& pair : looked)
        EXPECT_TRUE(offered.count(pair)) << pair.first.toStdString() << " / " << pair.second.toStdString();
    // The commission window approves its rows under its own program's verify right.
    const auto& sales = RightsCatalogue()[0].programs;
    const auto commission = std::find_if(sales.begin(), sales.end(),
                                         [](const CatalogueProgram& p) { return p.name == QStringLiteral("销售导购提成管理"); });
    // An ASSERT, since the next line reads through the iterator and must not do so at the end of
    // the list.
    ASSERT_NE(commission, sales.end());
    EXPECT_EQ(commission->offered.value(4), QStringLiteral("是"));
}
