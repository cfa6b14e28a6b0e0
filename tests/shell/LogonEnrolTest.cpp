// Logon against salted hashes and the first-run enrolment, driven through
// their windows' keys and buttons.
#include "ChildWindows.h"
#include "QZOptions.h"
#include "QZRightsCatalogue.h"
#include "QZUsers.h"
#include "ShellFixture.h"
#include "TEnrolForm.h"
#include "TLogonForm.h"
#include "TDefaultTemplates.h"
#include "TReportTemplateStore.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Shows the form as soon as it is made, so the visibility checks start from an open window. The
// unique_ptr deletes the form at the end of the scope, so a second LogonWindow is a fresh form.
struct LogonWindow {
    std::unique_ptr<TLogonForm> form{TQZForm::Create<TLogonForm>()};
    LogonWindow() { form->show(); }
    // Types the two texts and presses F3.
    void logon(const QString& user, const QString& password)
    {
        // setEditText puts in free text without picking a list entry, so a number such as A01 can
        // be tried although the list holds names.
        form->UserIDBox->setEditText(user);
        form->PasswordEdit->setText(password);
        // The key goes to the password box, so F3 has to work while a field has the focus.
        // keyClick returns after the key is handled, and callers can check the result at once.
        QTest::keyClick(form->PasswordEdit, Qt::Key_F3);
    }
};

} // namespace

// Three users cover the cases: A01 an administrator, B02 an ordinary user, C03 a stopped one. B02
// and C03 share the password 862, so only the state can explain why one gets in and the other does
// not.
TEST(Logon, ByNumberOrNameAgainstTheHash)
{
    TempDatabase tmp;
    shelltest::Session session;
    shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("secret"), true);
    shelltest::addUser(tmp.db(), QStringLiteral("B02"), QStringLiteral("李四"), QStringLiteral("862"), false);
    shelltest::addUser(tmp.db(), QStringLiteral("C03"), QStringLiteral("王五"), QStringLiteral("862"), false,
                       QStringLiteral("停用"));
    // The passwords are not stored as typed.
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_PASSWORD IN ('secret', '862')")).toInt(), 0);

    struct Case {
        QString user, password;
        bool ok;
        QString id;
    };
    // Blanks around both texts are dropped and the number ignores case, but the password does not:
    // "Secret" fails where "secret" passes. The quoted SQL must be looked up as a plain name. The
    // last row gives a password that B02 really has, so a match on the password alone would show
    // up here.
    const Case cases[] = {
        {QStringLiteral("A01"), QStringLiteral("secret"), true, QStringLiteral("A01")},
        {QStringLiteral("  张三 "), QStringLiteral(" secret  "), true, QStringLiteral("A01")},
        {QStringLiteral("a01"), QStringLiteral("secret"), true, QStringLiteral("A01")}, // as the enrolment showed it
        {QStringLiteral("李四"), QStringLiteral("862"), true, QStringLiteral("B02")},
        {QStringLiteral("A01"), QStringLiteral("Secret"), false, {}},
        {QStringLiteral("王五"), QStringLiteral("862"), false, {}}, // stopped
        {QStringLiteral("' OR 1=1 --"), QStringLiteral("x"), false, {}},
        {QString(), QStringLiteral("862"), false, {}},
    };
    for (const Case& c : cases) {
        // The result tests false when nobody matches. The id is compared only for a found user, so
        // a wrong refusal fails the check on ok and is not dereferenced.
        const auto user = FindLogonUser(c.user, c.password);
        EXPECT_EQ(bool(user), c.ok) << c.user.toStdString();
        if (user) {
            EXPECT_EQ(user->id, c.id);
        }
    }
    // The comparison covers the order as well as the names; the stopped 王五 must be absent.
    EXPECT_EQ(LogonUserNames(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

    // Through the window: the list offers the valid users; a good logon sets the state.
    ScriptedSeam seam;
    // Made after the users are in the table, since its list is expected to hold the two valid
    // ones.
    LogonWindow w;
    EXPECT_EQ(w.form->UserIDBox->count(), 2);
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("用户登陆窗口"));
    w.logon(QStringLiteral("张三"), QStringLiteral("secret"));
    EXPECT_EQ(w.form->ModalResultValue(), TQZForm::mrOk);
    // The name was typed, yet the state must hold the number found for it.
    EXPECT_EQ(gCurrentUserId, QStringLiteral("A01"));
    EXPECT_EQ(gCurrentUserName, QStringLiteral("张三"));
    EXPECT_TRUE(gIsAdministrator);
    EXPECT_TRUE(seam.messages.empty());
}

TEST(Logon, ThreeFailuresKeepTheWindowTheFourthEndsIt)
{
    TempDatabase tmp;
    shelltest::Session session;
    shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("secret"), false);
    ScriptedSeam seam;
    LogonWindow w;
    // Three presses, i from 0 to 2; the fourth comes after the loop because its outcome differs.
    for (int i = 0; i < 3; ++i) {
        w.logon(QStringLiteral("A01"), QStringLiteral("wrong"));
        EXPECT_TRUE(w.form->isVisible()) << i;
        // The application has no focus widget when none of its windows is active, so the form's
        // own record is the fallback. An editable combo box may hand the focus to its inner line
        // edit, hence the ancestor test.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.form->focusWidget();
        EXPECT_TRUE(focus == w.form->UserIDBox || w.form->UserIDBox->isAncestorOf(focus)) << i;
    }
    w.logon(QStringLiteral("A01"), QStringLiteral("wrong"));
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_NE(w.form->ModalResultValue(), TQZForm::mrOk);
    // Comparing the whole list also proves that the fourth failure shows its own message instead
    // of the usual one, not after it.
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("错误的用户编号或错误的口令"), QStringLiteral("错误的用户编号或错误的口令"),
                                         QStringLiteral("错误的用户编号或错误的口令"), QStringLiteral("您可能是非法的用户,不能登陆系统")}));
    // F4 cancels a fresh window; Enter moves from the user to the password.
    LogonWindow again;
    again.form->UserIDBox->setFocus();
    QTest::keyClick(again.form->UserIDBox, Qt::Key_Return);
    EXPECT_EQ(again.form->focusWidget(), again.form->PasswordEdit);
    QTest::keyClick(again.form->PasswordEdit, Qt::Key_F4);
    EXPECT_FALSE(again.form->isVisible());
    EXPECT_EQ(again.form->ModalResultValue(), TQZForm::mrCancel);
}

// The form is kept through all the steps, so the values pile up: each press of F3 gets one field
// further than the last. Only when all eight refusals have been seen is the enrolment completed.
TEST(Enrol, ChecksInOrderThenOneTransaction)
{
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    std::unique_ptr<TEnrolForm> form(TQZForm::Create<TEnrolForm>());
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("注册窗口"));
    // Each missing field in turn, then the mismatched confirmation.
    struct Step {
        // Null in the first step, which presses F3 on the untouched form.
        TQZEdit* fill;
        QString value;
        QString prompt;
        TQZEdit* focused;
    };
    // The required fields are asked for in this order, which is not the order of the edit numbers.
    // In the last step pw1 meets pw2, and the focus goes back to the password, not to the
    // confirmation.
    const Step steps[] = {
        {nullptr, {}, QStringLiteral("必须输入公司名称"), form->QZEdit1},
        {form->QZEdit1, QStringLiteral("晨帆公司"), QStringLiteral("必须输入电话"), form->QZEdit8},
        {form->QZEdit8, QStringLiteral("0571-1234"), QStringLiteral("必须输入地址"), form->QZEdit9},
        {form->QZEdit9, QStringLiteral("杭州"), QStringLiteral("必须输入用户编号"), form->QZEdit4},
        {form->QZEdit4, QStringLiteral("a01"), QStringLiteral("必须输入用户姓名"), form->QZEdit5},
        {form->QZEdit5, QStringLiteral("张三"), QStringLiteral("必须输入用户口令"), form->QZEdit2},
        {form->QZEdit2, QStringLiteral("pw1"), QStringLiteral("必须确认用户口令"), form->QZEdit3},
        {form->QZEdit3, QStringLiteral("pw2"), QStringLiteral("口令确认错误"), form->QZEdit2},
    };
    for (const Step& s : steps) {
        if (s.fill)
            s.fill->setText(s.value);
        // Drops the previous prompt, so the list compared below holds this press alone.
        seam.clear();
        QTest::keyClick(form.get(), Qt::Key_F3);
        EXPECT_EQ(seam.texts(), QStringList{s.prompt});
        EXPECT_EQ(form->focusWidget(), s.focused) << s.prompt.toStdString();
    }
    // None of the refused presses may have left a user behind.
    EXPECT_EQ(UserCount(), 0);
    form->QZEdit3->setText(QStringLiteral("pw1"));
    // Typed in small letters and read back below as ABC123.
    form->QZEdit6->setText(QStringLiteral("abc123"));
    RegisterChildWindows(); // with the program's template writer
    seam.clear();
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(form->ModalResultValue(), TQZForm::mrOk);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("编号方式及系统设置窗口")});
    // Named, never the password.
    ASSERT_EQ(seam.messages.size(), 1u) << seam.texts().join(QLatin1Char('|')).toStdString();
    // The message repeats the number as typed, a01, while the row is stored under A01. The logon
    // must therefore accept either case.
    EXPECT_EQ(seam.texts().front(), QStringLiteral("您的用户名称是：张三\n\r您的用户编号是：a01"));
    EXPECT_FALSE(seam.texts().front().contains(QStringLiteral("pw1")));

    qz::Database& db = tmp.db();
    // Joining with || gives null as soon as one column is null, so a single query checks that all
    // three were written.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COMPANY_NAME || '|' || COMPANY_POSTCODE || '|' || COMPANY_PHONE FROM SYS_COMPANY_TABLE "
                                       "WHERE COMPANY_ID = 'G001'"))
                  .toString(),
              QStringLiteral("晨帆公司|ABC123|0571-1234"));
    // 是 comes from SYS_USER and 有效 from STOP_RIGHT: an administrator whose account is valid.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SYS_USER || STOP_RIGHT FROM SYS_USER_TABLE WHERE USE_ID = 'A01'")).toString(),
              QStringLiteral("是有效"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE USE_PASSWORD = 'pw1'")).toInt(), 0);
    EXPECT_TRUE(FindLogonUser(QStringLiteral("A01"), QStringLiteral("pw1")));
    // Every program of the catalogue, all seven rights.
    int programs = 0;
    // The expected count is summed from the catalogue, so it follows when programs are added. A
    // row lacking even one right drops out of the query's count and the two differ.
    for (const CatalogueGroup& g : RightsCatalogue())
        programs += int(g.programs.size());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'A01' AND ADD_RIGHT = '是' AND "
                                       "EDIT_RIGHT = '是' AND DElETE_RIGHT = '是' AND BROWSE_RIGHT = '是' AND PRINT_RIGHT = '是' "
                                       "AND VERIFY_RIGHT = '是' AND CURRENCY_RIGHT = '是'"))
                  .toInt(),
              programs);
    // The template catalogue came in the same transaction.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM SYS_PRINT_NAME_TABLE")).toInt(), int(DefaultPrintTemplates().size()));
    // The enrolment itself signs the new administrator on; no logon window was used here.
    EXPECT_EQ(gCurrentUserId, QStringLiteral("A01"));
    EXPECT_TRUE(gIsAdministrator);
    EXPECT_TRUE(gFirstRun);
    EXPECT_EQ(gCompanyName, QStringLiteral("晨帆公司"));

    // A book that has users never gets a second enrolment.
    const EnrolData again{QStringLiteral("别的公司"), {}, {}, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Z9"),
                          QStringLiteral("赵六"), QStringLiteral("x"), QStringLiteral("x")};
    // The two passwords agree and the required fields are filled, so the refusal comes from the
    // existing user and not from a field check.
    EXPECT_EQ(EnrolAdministrator(again, QStringLiteral("2024-01-01")).failure, QStringLiteral("用户注册错误"));
    EXPECT_EQ(UserCount(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")).toString(),
              QStringLiteral("晨帆公司"));
    // The flag is a global that outlives this test, so it is put back for the tests that run after
    // it in the same process.
    gFirstRun = false;
}

// The first run in the program's order: the main window, then the
// enrolment of the template rows. Their bodies are files in the data folder of
// an SQLite book, which the main window makes when it is missing; on a server
// they are rows every desk reads.
TEST(Enrol, AfterTheMainWindowTheTemplatesGoWhereEveryDeskOfTheBooksFindsThem)
{
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    // With the folder gone, a server run shows that the main window and the enrolment manage
    // without it.
    if (qz::test::onServer()) {
        ASSERT_TRUE(QDir(tmp.dataFolder()).removeRecursively());
    }
    RegisterChildWindows(); // with the program's template writer
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    const EnrolData d{QStringLiteral("晨帆公司"), {}, {}, QStringLiteral("0571"), QStringLiteral("杭州"), QStringLiteral("A01"),
                      QStringLiteral("张三"), QStringLiteral("pw"), QStringLiteral("pw")};
    const EnrolResult result = EnrolAdministrator(d, QStringLiteral("2024-01-01"));
    EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    // Reported apart from failure, so an empty failure text alone does not prove that the
    // templates were written.
    EXPECT_FALSE(result.templatesFailed);
    QStringList ids;
    for (QSqlQuery q = tmp.db().select(QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE")); q.next();)
        ids << q.value(0).toString();
    // The enrolment's 32 and the rows the program's windows registered.
    EXPECT_EQ(ids.size(), int(DefaultPrintTemplates().size()));
    // The equality above would still hold if the catalogue itself came up short; this lower bound
    // and the two ids below catch that.
    EXPECT_GE(ids.size(), 34);
    EXPECT_TRUE(ids.contains(QStringLiteral("200700000031")));
    EXPECT_TRUE(ids.contains(QStringLiteral("200700000032")));
    // A chooser's bodies, built when it first opens, go to the same place.
    TReportTemplateStore store(tmp.db(), ProgramTemplatePlace(tmp.db()));
    // The return value 1 is the number of bodies built for this chooser.
    EXPECT_EQ(EnsureDefaultTemplates(store, QStringLiteral("ClientFormMaster"), {}), 1);
    const QString id = QStringLiteral("200700000001");
    EXPECT_TRUE(store.LoadBody(id).has_value());
    // On SQLite the body must be a file named by its id; on a server there must be no such file,
    // although LoadBody has just found the body.
    EXPECT_EQ(QFileInfo(QDir(tmp.dataFolder()).filePath(id)).isFile(), !qz::test::onServer());
}

TEST(Enrol, CloseWritesNothing)
{
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    std::unique_ptr<TEnrolForm> form(TQZForm::Create<TEnrolForm>());
    form->show();
    // Something has to be typed, or finding nothing written would prove little.
    form->QZEdit1->setText(QStringLiteral("晨帆公司"));
    QTest::keyClick(form->QZEdit1, Qt::Key_Return);
    // Enter goes to the postcode, a field that F3 does not insist on: the walk by Enter and the
    // order of the checks are separate.
    EXPECT_EQ(form->focusWidget(), form->QZEdit6);
    QTest::keyClick(form.get(), Qt::Key_F4);
    EXPECT_EQ(form->ModalResultValue(), TQZForm::mrCancel);
    EXPECT_EQ(UserCount(), 0);
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE")).toInt(), 0);
    // The company typed above must not have reached the table either, so all three tables the
    // enrolment fills are covered.
    EXPECT_TRUE(tmp.db().scalar(QStringLiteral("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")).isNull());
}
