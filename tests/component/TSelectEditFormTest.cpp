// The editable pick list on a real pick-list table: duplicates, renames by
// the old value, searching with a quote, choosing and the close rule.
#include "FormsFixture.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TSelectEditForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Each test drives a live TSelectEditForm with keystrokes over a freshly filled pick table, then
// checks the form's dataset, its labels and the stored rows. The fixture creates the table,
// inserts three values, configures the form, opens its query and shows it, in that order. Messages
// and answers to questions go through ScriptedSeam, so a test can read what was said and queue a
// reply beforehand. values() selects from the table itself, which tells a saved value from one
// that is still being edited.
const QString kColumn = QStringLiteral("PICK_TEXT_FIELD1");
const QString kTable = QStringLiteral("QZ_PICK_TEXT_FIELD1_TABLE");

class TSelectEditFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec(qz::pickListTable(kTable, kColumn, 20).createSql());
        // The third value holds an apostrophe, so the values are bound as :V; pasted into the
        // statement, it would end the string literal early.
        for (const char* v : {"红色", "蓝色", "O'Neil 色"})
            db().exec(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (") + kColumn
                          + QStringLiteral(", CREATE_NAME) VALUES (:V, 'x')"),
                      {{"V", QString::fromUtf8(v)}});
        form = new TSelectEditForm;
        // Callers pass the table name with a trailing blank.
        form->ConfigurePickList(kColumn, QStringLiteral("颜色"), kTable + QLatin1Char(' '));
        form->Query->OpenData();
        form->show();
    }
    // The form goes before the fixture's members are destroyed, so the database and the seam still
    // exist while it is torn down.
    void TearDown() override { delete form; }
    qz::Database& db() { return tmp.db(); }
    QStringList values()
    {
        QStringList out;
        auto q = db().select(QStringLiteral("SELECT ") + kColumn + QStringLiteral(" FROM ") + kTable
                             + QStringLiteral(" ORDER BY ") + kColumn);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The key goes to the control that holds the focus inside the form, or to the form itself when
    // none does, so the function keys are tried from where a user would press them.
    void key(int k) { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(k)); }
    void type(const QString& text)
    {
        form->QZDBEdit1->setFocus();
        // With everything selected, the typed text replaces the old value; otherwise 绿色 would be
        // added to the refused 红色 instead of taking its place.
        form->QZDBEdit1->selectAll();
        // Chinese text as one typed key (QTest types Latin-1 only).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(form->QZDBEdit1, &press);
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TSelectEditForm* form = nullptr;
};

} // namespace

TEST_F(TSelectEditFormTest, CaptionsAndStatements)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("颜色数据选择编辑窗口"));
    EXPECT_EQ(form->FullListSql(), QStringLiteral("SELECT *  FROM QZ_PICK_TEXT_FIELD1_TABLE ORDER BY PICK_TEXT_FIELD1"));
    // The row is found by the value it had before the edit, since the column being renamed is also
    // the one that identifies the row.
    EXPECT_EQ(form->UpdateSQL1.deleteSql.last(), QStringLiteral("  PICK_TEXT_FIELD1 = :OLD_PICK_TEXT_FIELD1"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("按回车键进行查找"));
    EXPECT_EQ(form->Query->recordCount(), 3);
    // A name that is not a plain name never reaches a statement.
    TSelectEditForm other;
    EXPECT_THROW(other.ConfigurePickList(kColumn, QStringLiteral("x"), QStringLiteral("T; DROP TABLE X")), qz::Error);
}

TEST_F(TSelectEditFormTest, AddRefusesADuplicateAndSavesANewValue)
{
    key(Qt::Key_F5);
    ASSERT_EQ(form->Query->state(), qz::DataSetState::Insert);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("颜色"));
    EXPECT_FALSE(form->button_Ok->isEnabled());
    key(Qt::Key_F3); // choosing is blocked while typing
    EXPECT_TRUE(form->isVisible());
    type(QStringLiteral("红色"));
    key(Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("颜色重复")});
    // A refused save leaves the insert open, so the next type() corrects the same new row without
    // another F5.
    EXPECT_EQ(form->Query->state(), qz::DataSetState::Insert);
    seam.clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须保存或取消新增、修改的数据")});
    type(QStringLiteral("绿色"));
    key(Qt::Key_F8);
    EXPECT_FALSE(form->Query->editing());
    EXPECT_TRUE(values().contains(QStringLiteral("绿色")));
    // The fixture's rows carry 'x' as CREATE_NAME, so the current user's name here can only come
    // from the form's own save.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CREATE_NAME FROM ") + kTable + QStringLiteral(" WHERE ") + kColumn
                              + QStringLiteral(" = '绿色'"))
                  .toString(),
              gCurrentUserName);
    // After the save, F3 chooses the saved value.
    EXPECT_EQ(form->Query->fieldByName(kColumn)->asString(), QStringLiteral("绿色"));
    // The same key was ignored during the insert above; now that the save has ended editing, it
    // closes the form with result 1.
    key(Qt::Key_F3);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 1);
}

TEST_F(TSelectEditFormTest, RenameFindsTheRowByItsOldValue)
{
    ASSERT_TRUE(form->Query->locate(kColumn, {QStringLiteral("蓝色")}));
    // The unchanged 蓝色 is already in the table, so a duplicate check that counted the edited row
    // itself would refuse this save.
    key(Qt::Key_F6);
    key(Qt::Key_F8); // unchanged: no duplicate error
    EXPECT_TRUE(seam.texts().isEmpty());
    key(Qt::Key_F6);
    type(QStringLiteral("深蓝"));
    key(Qt::Key_F8);
    QStringList now = values();
    // Both lists are sorted by Qt, because the database's ORDER BY may rank these characters
    // differently.
    now.sort();
    QStringList expected{QStringLiteral("O'Neil 色"), QStringLiteral("深蓝"), QStringLiteral("红色")};
    expected.sort();
    EXPECT_EQ(now, expected);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EDIT_NAME FROM ") + kTable + QStringLiteral(" WHERE ") + kColumn
                              + QStringLiteral(" = '深蓝'"))
                  .toString(),
              gCurrentUserName);
    // Delete asks first.
    seam.answers.push_back(qz::ui::Yes);
    // The answer is queued before the key, because the question is asked while F7 is being
    // handled.
    key(Qt::Key_F7);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("请确认是否删除 ?"));
    // The rename kept three rows, so one confirmed delete leaves two.
    EXPECT_EQ(values().size(), 2);
}

TEST_F(TSelectEditFormTest, SearchWithAQuoteAndShowAll)
{
    form->QZEdit1->setFocus();
    // The quote is the second character of O'Neil 色, so a hit shows both that it is searched as
    // text and that a match may start inside the value.
    form->QZEdit1->setText(QStringLiteral("'N"));
    QTest::keyClick(form->QZEdit1, Qt::Key_Return);
    ASSERT_EQ(form->Query->recordCount(), 1);
    EXPECT_EQ(form->Query->fieldByName(kColumn)->asString(), QStringLiteral("O'Neil 色"));
    EXPECT_EQ(form->focusWidget(), form->QZEdit1);
    form->QZEdit1->setText(QStringLiteral("%"));
    QTest::keyClick(form->QZEdit1, Qt::Key_Return);
    EXPECT_EQ(form->Query->recordCount(), 0); // a typed % is a character, not a wildcard
    form->button_All->click();
    EXPECT_EQ(form->Query->recordCount(), 3);
    EXPECT_TRUE(seam.texts().isEmpty());
    // Texts no find takes are refused with the find-text message; the list stays.
    for (const QString& hostile : {QStringLiteral("红") + QChar(0) + QStringLiteral("色"), QStringLiteral("红\t"),
                                   QStringLiteral("红") + QChar(0xD800)}) {
        seam.clear();
        form->QZEdit1->setText(hostile);
        QTest::keyClick(form->QZEdit1, Qt::Key_Return);
        // A search cut at the null character would look for 红 and leave one row; three rows show
        // that the list from button_All was not touched.
        EXPECT_EQ(form->Query->recordCount(), 3);
        ASSERT_EQ(seam.texts().size(), 1);
        EXPECT_TRUE(seam.texts()[0].startsWith(QStringLiteral("查找的值")));
    }
}
