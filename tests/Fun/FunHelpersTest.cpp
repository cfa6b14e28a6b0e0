// The common unit: boxes, one-shot SQL, text, date, file and menu helpers.
#include "QZFun.h"
#include "TDateForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Runs the common helpers against real temporary files, a temporary database and live Qt menus,
// and compares what they return, store and show. ScriptedSeam stands where message boxes and modal
// dialogs would open: a test queues answers or handlers first, calls the helper, then reads the
// recorded messages and titles. The database tests create their TempDatabase before they use
// DbName(), and it has to live until the last statement has run.
TEST(MessageBoxes, CaptionsIconsAndQuestionMark)
{
    ScriptedSeam seam;
    ShowPrompt(QStringLiteral("a"));
    ShowError(QStringLiteral("b"));
    seam.answers.push_back(qz::ui::No);
    EXPECT_FALSE(AskYesNo(QStringLiteral("请确认是否删除")));
    // The queued No was used up by the first question, so this one gets the seam's unscripted
    // answer, which counts as yes.
    EXPECT_TRUE(AskYesNo(QStringLiteral("c")));
    ASSERT_EQ(seam.messages.size(), 4u);
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(seam.messages[0].icon, qz::ui::Icon::Warning);
    EXPECT_EQ(seam.messages[1].caption, QStringLiteral("错误信息"));
    EXPECT_EQ(seam.messages[1].icon, qz::ui::Icon::Error);
    // AskYesNo adds the space and question mark itself, so callers pass the bare sentence.
    EXPECT_EQ(seam.messages[2].text, QStringLiteral("请确认是否删除 ?"));
    EXPECT_EQ(seam.messages[2].icon, qz::ui::Icon::Question);
    EXPECT_EQ(seam.messages[2].buttons, qz::ui::YesNo);
}

TEST(OneShotSql, EmptyResultsAndMoneyNumbers)
{
    TempDatabase tdb;
    ASSERT_TRUE(ExecSql(DbName(), QStringLiteral("CREATE TABLE T (A VARCHAR(20), B VARCHAR(20))")));
    EXPECT_EQ(SqlValue(DbName(), QStringLiteral("SELECT A FROM T")), QString());
    EXPECT_EQ(SqlNumber(DbName(), QStringLiteral("SELECT A FROM T")), 0);
    // With no row the result is a null variant, not an empty list, so a caller can test isNull()
    // before reading columns.
    EXPECT_TRUE(SqlArray(DbName(), QStringLiteral("SELECT A, B FROM T")).isNull());

    ASSERT_TRUE(ExecSql(DbName(), QStringLiteral("INSERT INTO T VALUES (:A, :B)"),
                        {{QStringLiteral("A"), QStringLiteral("1,234.50")}, {QStringLiteral("B"), QStringLiteral("x'y")}}));
    // The column holds text; its thousands comma is dropped before conversion, so "1,234.50" gives
    // 1234.5.
    EXPECT_DOUBLE_EQ(SqlNumber(DbName(), QStringLiteral("SELECT A FROM T")), 1234.5);
    // One selected column comes back as a plain value, two come back as a list in select order.
    EXPECT_EQ(SqlArray(DbName(), QStringLiteral("SELECT B FROM T")).toString(), QStringLiteral("x'y"));
    const QVariantList row = SqlArray(DbName(), QStringLiteral("SELECT A, B FROM T")).toList();
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row[1].toString(), QStringLiteral("x'y"));

    // A failing statement reports false and changes nothing; readers raise.
    EXPECT_FALSE(ExecSql(DbName(), QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")));
    // Empty text already stands for "no row", so a failed read has to raise to be told apart from
    // it.
    EXPECT_THROW(SqlValue(DbName(), QStringLiteral("SELECT X FROM NO_SUCH_TABLE")), qz::Error);
}

TEST(TextHelpers, SplitFieldZeroPadAndDoubleByteWrapping)
{
    // Parts count from 0 and -1 asks for the last one. An index past the end gives empty text, as
    // does the gap in "a||c"; text without the separator is a single part, so "abc" answers to -1
    // but not to 1.
    struct SplitCase {
        const char* text;
        int n;
        const char* part;
    } splits[] = {{"a|b|c", 2, "c"}, {"a|b|c", -1, "c"}, {"a|b|c", 3, ""}, {"abc", -1, "abc"},
                  {"a|b|c", 1, "b"}, {"a||c", 1, ""},    {"abc", 1, ""},   {"a|b", 0, "a"}};
    for (const auto& c : splits)
        EXPECT_EQ(SplitField(QString::fromUtf8(c.text), QStringLiteral("|"), c.n), QString::fromUtf8(c.part))
            << c.text << " " << c.n;

    EXPECT_EQ(ZeroPad(QStringLiteral("12"), 5), QStringLiteral("00012"));
    // Longer text is cut to its last n characters, so the leading digits are lost: "98765" at
    // width 3 gives "765".
    EXPECT_EQ(ZeroPad(QStringLiteral("98765"), 3), QStringLiteral("765"));
    EXPECT_EQ(ZeroPad(QStringLiteral("7"), 0), QString());

    // "a" then two Chinese characters: bytes 2..5 are the double-byte halves.
    EXPECT_FALSE(OddHighBytes(QStringLiteral("a中文"), 1));
    // True marks a position where a cut would halve a character: byte 2 is the first half of the
    // first Chinese character, byte 3 completes it, byte 4 opens the next.
    EXPECT_TRUE(OddHighBytes(QStringLiteral("a中文"), 2));
    EXPECT_FALSE(OddHighBytes(QStringLiteral("a中文"), 3));
    EXPECT_TRUE(OddHighBytes(QStringLiteral("a中文"), 4));

    // No line break ever splits a Chinese character.
    const QString wrapped = WrapText(QStringLiteral("ab中文字cdef中文"), 3);
    EXPECT_EQ(QString(wrapped).remove(QStringLiteral("\r\n")), QStringLiteral("ab中文字cdef中文"));
    // Without this check, text returned with no break at all would pass the comparison above.
    EXPECT_TRUE(wrapped.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(wrapped.contains(QChar(0xFFFD)));
    // A width of 0 means no wrapping; the text comes back as it was.
    EXPECT_EQ(WrapText(QStringLiteral("abc"), 0), QStringLiteral("abc"));
}

TEST(DateHelpers, CheckDateTextTellsOnlyAboutWrongDates)
{
    ScriptedSeam seam;
    // Empty text is false but silent, so the return value alone does not tell a caller whether the
    // user has been told something.
    EXPECT_FALSE(CheckDateText(QString(), QStringLiteral("订单日期")));
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(CheckDateText(QStringLiteral("2003-01-05"), QStringLiteral("订单日期")));
    EXPECT_TRUE(seam.messages.empty());
    // The first is a real date without its zero padding, the second has the right shape but no
    // such month or day, the third has only the right length.
    for (const char* bad : {"2003-1-5", "2003-13-45", "abcdefghij"}) {
        seam.clear();
        EXPECT_FALSE(CheckDateText(QString::fromUtf8(bad), QStringLiteral("订单日期"))) << bad;
        ASSERT_EQ(seam.messages.size(), 1u) << bad;
        EXPECT_EQ(seam.messages[0].text, QStringLiteral("错误的订单日期,正确的订单日期格式是:\"2000-09-18\" "));
    }
}

TEST(DateHelpers, PickDateAndMonthDayCondition)
{
    ScriptedSeam seam;
    QDate shown;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& form = dynamic_cast<TDateForm&>(d);
        // Read before stepping, so it shows the date the form opened with.
        shown = form.CalendarDate();
        form.NextMonthBtnClick();
        return int(qz::ui::Ok);
    });
    // The time part is ignored, and a month step stops at the last day of a shorter month: January
    // 31 becomes February 29 in the leap year 2004.
    EXPECT_EQ(PickDate(QStringLiteral("2004-01-31 12:30:00"), QString()), QStringLiteral("2004-02-29"));
    EXPECT_EQ(shown, QDate(2004, 1, 31));
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("日期选择窗口"));

    // Cancel gives empty text; a default that is not a date is a conversion error.
    EXPECT_EQ(PickDate(QString(), QStringLiteral("2004-05-06")), QString());
    EXPECT_THROW(PickDate(QString(), QStringLiteral("bad")), qz::EConvertError);

    seam.modalHandlers.push_back([](QDialog& d) {
        auto& form = dynamic_cast<TDateForm&>(d);
        form.SetCalendarDate(QDate(2000, 3, 7));
        // Clicking the form's own button and returning d.result() also tests that the button
        // closes the dialog as accepted; the handler above returns Ok directly.
        form.button_ok->click();
        return d.result();
    });
    TempDatabase tdb;
    const qz::test::DeclaredTable clients(qz::TableDef(QStringLiteral("C")).col("CLIENT_BIRTHDAY", "DATE"), &tdb.db());
    QString text = QStringLiteral("old"), condition = QStringLiteral("old");
    EXPECT_TRUE(PickMonthDayCondition(text, condition, QStringLiteral("CLIENT_BIRTHDAY"), gSqlType));
    EXPECT_EQ(text, QStringLiteral("2000-03-07"));
    EXPECT_TRUE(condition.contains(QStringLiteral("=03 AND")));
    EXPECT_TRUE(condition.endsWith(QStringLiteral("= 07) ")));

    // The condition works on stored ISO dates.
    ExecSql(DbName(), QStringLiteral("INSERT INTO C VALUES ('1980-03-07'), ('1980-07-03')"));
    // The picked year 2000 plays no part: 1980-03-07 matches and 1980-07-03 does not. The
    // condition is joined straight onto WHERE, so it must bring its own separator in front.
    EXPECT_EQ(SqlNumber(DbName(), QStringLiteral("SELECT COUNT(*) FROM C WHERE") + condition), 1);

    // Cancel, and a name that is no column (refused with a message before the
    // picker opens), leave both unchanged.
    text = condition = QStringLiteral("keep");
    // No handler is queued any more, so the picker ends as cancelled.
    EXPECT_FALSE(PickMonthDayCondition(text, condition, QStringLiteral("CLIENT_BIRTHDAY"), gSqlType));
    // Counted after the cancelled picker; the titles outlast seam.clear(), so an equal count after
    // the loop proves that no further dialog opened.
    const size_t modals = seam.modalTitles.size();
    for (const char* bad : {"1) OR (1", "SELECT", "NO_SUCH"}) {
        seam.clear();
        EXPECT_FALSE(PickMonthDayCondition(text, condition, QString::fromLatin1(bad), gSqlType)) << bad;
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("“%1”不是数据表中的字段").arg(QLatin1String(bad))}) << bad;
    }
    EXPECT_EQ(seam.modalTitles.size(), modals);
    EXPECT_EQ(text, QStringLiteral("keep"));
    EXPECT_EQ(condition, QStringLiteral("keep"));
}

TEST(DateHelpers, DateFormStepsMonthsAndYears)
{
    TDateForm form;
    form.SetCalendarDate(QDate(2004, 2, 29));
    form.SpeedButton2Click();
    // February 29 has no counterpart in 2005, so the year step lands on the 28th. Later steps go
    // on from that 28 and do not return to the 29th.
    EXPECT_EQ(form.CalendarDate(), QDate(2005, 2, 28));
    form.PrevMonthBtnClick();
    EXPECT_EQ(form.CalendarDate(), QDate(2005, 1, 28));
    form.SpeedButton1Click();
    EXPECT_EQ(form.TitleLabel->text(), QStringLiteral("2004-01-28"));
}

TEST(FileHelpers, TableFilesAreListedNeverDeletedAndPatternsRefused)
{
    QTemporaryDir dir;
    for (const char* name : {"a.DB", "b.mb", "sys_back_table.db", "note.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList listed;
    // Only collects names, whatever the case of the extension; sys_back_table.db is left out
    // although its extension matches. The four files are still there afterwards.
    DeleteTableFiles(dir.path(), &listed);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.DB"), QStringLiteral("b.mb")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    // a.DB would match this pattern, so the check further down that it still exists shows the
    // pattern was not expanded.
    EXPECT_FALSE(ShellDelete(dir.filePath(QStringLiteral("*.DB"))));
    EXPECT_FALSE(ShellDelete(QString()));
    EXPECT_FALSE(ShellDelete(QStringLiteral("/")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.DB"))));

    // A copy into its own source folder would keep meeting the files it has just written.
    EXPECT_FALSE(ShellCopy(dir.path(), dir.filePath(QStringLiteral("copy/deeper")))); // into itself
    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("copy/deeper"));
    // The target's parent folder does not exist yet either; the copy creates the whole path.
    EXPECT_TRUE(ShellCopy(dir.path(), copy));
    EXPECT_TRUE(QFile::exists(copy + QStringLiteral("/note.txt")));
    EXPECT_TRUE(ShellCopy(dir.filePath(QStringLiteral("a.DB")), copy + QStringLiteral("/note.txt"))); // overwrites
    EXPECT_TRUE(ShellDelete(other.filePath(QStringLiteral("copy"))));
    EXPECT_FALSE(DirExists(other.filePath(QStringLiteral("copy"))));
    EXPECT_TRUE(ShellDelete(dir.filePath(QStringLiteral("note.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("note.txt"))));
}

TEST(MenuLocking, NestedWindowsReenableOnlyAfterTheLastCloseAndKeepDisabledEntries)
{
    QMenuBar menu;
    QMenu* top = menu.addMenu(QStringLiteral("数据"));
    QAction* locked = top->addAction(QStringLiteral("a"));
    // In this test tag 100 marks an entry locked by the first kind of window and 300 one locked by
    // either kind; untagged entries are left alone.
    qz::setTag(locked, 100);
    QAction* both = top->addAction(QStringLiteral("b"));
    qz::setTag(both, 300);
    QAction* free = top->addAction(QStringLiteral("c"));
    // An entry of a window not built; a tool button that follows an entry.
    QAction* unbuilt = top->addAction(QStringLiteral("e"));
    qz::setTag(unbuilt, 100);
    unbuilt->setEnabled(false);
    QToolBar bar;
    QAction* button = bar.addAction(QStringLiteral("d"));
    qz::setTag(button, 100);
    QAction* follower = bar.addAction(QStringLiteral("f"));
    qz::setTag(follower, 100);
    // When the menu entry is locked first, this signal has already switched the follower off by
    // the time its own turn comes. A state noted only then would be "disabled", and unlocking
    // would leave it off for good.
    QObject::connect(locked, &QAction::changed, follower, [=] { follower->setEnabled(locked->isEnabled()); });

    int c1 = 0, c2 = 0;
    // Three windows open. The caller keeps one counter for each kind, and the same pair must be
    // passed to every call, or opens and closes no longer balance.
    for (int i = 0; i < 3; ++i)
        UpdateMenusForWindow(&bar, &menu, false, c1, c2, false);
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_FALSE(both->isEnabled());
    EXPECT_TRUE(free->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    UpdateMenusForWindow(&bar, &menu, true, c1, c2, false);
    UpdateMenusForWindow(&bar, &menu, true, c1, c2, false);
    // Two of three windows are closed, so one still holds the lock.
    EXPECT_FALSE(locked->isEnabled());
    UpdateMenusForWindow(&bar, &menu, true, c1, c2, false);
    EXPECT_TRUE(locked->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // Unlocking gives each entry back its own state.
    EXPECT_FALSE(unbuilt->isEnabled());
    EXPECT_TRUE(follower->isEnabled());
    EXPECT_EQ(c1, 0);
    EXPECT_EQ(c2, 0);
    // The second kind does not touch items of the first.
    UpdateMenusForWindow(&bar, &menu, false, c1, c2, true);
    EXPECT_TRUE(locked->isEnabled());
    // Tag 300 answers to the second kind as well, which is counted in c2 while c1 stays at 0.
    EXPECT_FALSE(both->isEnabled());
    EXPECT_EQ(c2, 1);
}

TEST(Screen, NarrowScreenIsOnlyToldAbout)
{
    ScriptedSeam seam;
    const int width = EnsureScreen1024();
    // The width depends on the machine running the test, so the expected count is taken from the
    // returned width: 800 gives one message, 1024 none.
    EXPECT_EQ(seam.messages.size(), width < 1024 ? 1u : 0u);
}

} // namespace
