// The two find dialogs driven through their real widgets.
#include "FormsFixture.h"
#include "TFindFormDialog.h"
#include "TFindSimpleFormDialog.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using formstest::findField;

// Plays the user in both find dialogs. A test queues a handler in seam.modalHandlers, and Execute
// then runs it with the open form; the handler works the widgets, checks them and ends with the
// form's result. Messages the dialogs show are collected in seam.texts(), in order, so tests read
// them by index or clear them first. After Execute the test reads the conditions from the dialog
// object and runs them on T_FIND through rows(). A handler must therefore be queued before the
// Execute it belongs to.
class FindDialog : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
    // The order counts, because FieldIndex in the single dialog refers to it: index 1 is 数量.
    // HIDDEN has an empty caption, which keeps it out of the combo box.
    TFieldsDataArray fields{findField("NAME", "名称", "C", "T"), findField("AMOUNT", "数量", "N", "T"), findField("DAY", "日期", "D", "D"),
                            findField("PHONE", "电话", "C", "BS"), findField("HIDDEN", "", "C", "T")};

    void SetUp() override
    {
        tdb.db().exec(QStringLiteral("CREATE TABLE T_FIND (ID INTEGER, NAME VARCHAR(20), AMOUNT NUMERIC, DAY DATE, PHONE VARCHAR(20), HIDDEN VARCHAR(20))"));
        // "pear or plum" is there for the search for " or ", a value that looks like a connector.
        tdb.db().exec(QStringLiteral("INSERT INTO T_FIND VALUES (1, 'apple', 10, '2008-12-15', '111', ''), (2, 'O''Brien', 20, "
                                     "'2009-01-10', '222', ''), (3, 'pear or plum', 30, '2000-08-08', '333', '')"));
    }

    QString rows(const QString& where)
    {
        QSqlQuery q = tdb.db().select(QStringLiteral("SELECT ID FROM T_FIND WHERE (%1) ORDER BY ID").arg(where));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids.join(QLatin1Char(','));
    }

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand to make the form react as it would to a click. The ASSERT leaves just this
    // helper on failure; the calling handler goes on.
    static void chooseField(TQZFindForm& f, const QString& caption)
    {
        const int i = f.FieldComboBox->findText(caption);
        ASSERT_GE(i, 0) << caption.toStdString();
        f.FieldComboBox->setCurrentIndex(i);
        emit f.FieldComboBox->activated(i);
    }
    // A caption that is not offered gives index -1, which clears the selection without failing
    // here. The test then fails later, at the message or the rows.
    static void chooseRelation(TQZFindForm& f, const QString& caption)
    {
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(caption));
    }
    // Sends single key presses, so the edit's key filter applies. Use setText to get a text past
    // that filter.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(FindDialog, MultiConditionsJoinFixConnectorsAndSelectRows)
{
    TFindFormDialog dialog;
    dialog.Caption = QStringLiteral("客户");
    dialog.SetFieldsData(fields);
    // The cast relies on Execute opening a TQZFindForm. The returned result decides whether
    // Execute reports true or false.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("客户查找窗口"));
        EXPECT_FALSE(f.Button_AllData->isVisibleTo(&f));
        EXPECT_EQ(f.FieldComboBox->count(), 4); // the field without a caption is not offered
        EXPECT_FALSE(f.Button_Ok->isEnabled());

        chooseField(f, QStringLiteral("名称"));
        chooseRelation(f, QStringLiteral("相似"));
        // A value that reads like a connector must stay a value, blanks included. As the first
        // condition it needs neither And nor Or.
        type(f.TextEdit, QStringLiteral(" or "));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_TRUE(f.Button_Ok->isEnabled());

        chooseField(f, QStringLiteral("数量"));
        EXPECT_EQ(f.ConnectionComboBox->findText(QStringLiteral("相似")), -1); // numbers are not "similar"
        chooseRelation(f, QStringLiteral("小于等于"));
        // The key filter of a number field swallows the "x", so 20 is left.
        type(f.TextEdit, QStringLiteral("2x0"));
        EXPECT_EQ(f.TextEdit->text(), QStringLiteral("20"));
        // The second condition has no And or Or chosen yet, so this click adds nothing and brings
        // the first message. It succeeds below once Or is checked.
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_EQ(seam.texts().value(0), QStringLiteral("必须有一个查找逻辑"));
        f.Radio_Or->setChecked(true);
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);

        chooseField(f, QStringLiteral("日期"));
        EXPECT_TRUE(f.ButtonEdit->isVisibleTo(&f));
        chooseRelation(f, QStringLiteral("等于"));
        // setText puts in a date of the wrong shape. The refusal is the second message, hence
        // index 1, and the list stays at two entries.
        f.ButtonEdit->setText(QStringLiteral("2000-8-8"));
        f.Radio_And->setChecked(true);
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_EQ(seam.texts().value(1), QStringLiteral("错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"));
        EXPECT_EQ(f.ConditionList->count(), 2);

        // Remove the first condition: the second becomes first without its connector.
        f.ConditionList->item(0)->setSelected(true);
        EXPECT_TRUE(f.Button_Clear->isEnabled());
        QTest::mouseClick(f.Button_Clear, Qt::LeftButton);
        EXPECT_FALSE(f.Button_Clear->isEnabled());
        // The Or chosen for this condition is gone from its text, since nothing stands before it
        // any more. A leftover connector would break the WHERE clause.
        EXPECT_EQ(f.ConditionList->item(0)->text(), QStringLiteral(" 数量 小于等于 20"));
        // F3 confirms like the OK button; F12, used further down, cancels.
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(dialog.AllData());
    ASSERT_EQ(dialog.Conditions().size(), 1);
    // What remains is AMOUNT <= 20, which holds for 10 and 20. Row 3 would appear if the removed
    // condition were still joined in.
    EXPECT_EQ(rows(dialog.Conditions().join(QString())), QStringLiteral("1,2"));
    EXPECT_EQ(dialog.ConditionText(), QStringLiteral(" 数量 小于等于 20"));

    // The conditions survive to the next Execute; "清除" of all leaves nothing to confirm.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_EQ(f.ConditionList->count(), 1);
        f.ConditionList->item(0)->setSelected(true);
        QTest::mouseClick(f.Button_Clear, Qt::LeftButton);
        EXPECT_FALSE(f.Button_Ok->isEnabled());
        // Called directly because the button is disabled and a mouse click would not get through.
        // The handler checks for an empty list itself.
        f.Button_OkClick();
        EXPECT_EQ(seam.texts().last(), QStringLiteral("没有查找表达式"));
        QTest::keyClick(&f, Qt::Key_F12);
        return f.result();
    });
    EXPECT_FALSE(dialog.Execute());
}

TEST_F(FindDialog, HostileValuesNeverReachTheStatement)
{
    TFindFormDialog dialog;
    dialog.SetFieldsData(fields);
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        chooseField(f, QStringLiteral("数量"));
        chooseRelation(f, QStringLiteral("等于"));
        f.TextEdit->setText(QStringLiteral("1;DROP TABLE T_FIND")); // bypasses the key filter
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_EQ(seam.texts().value(0), QStringLiteral("查找的值必须是一个数字"));
        EXPECT_EQ(f.ConditionList->count(), 0);

        // These go in through setText as ordinary values for "=". They are accepted, not refused,
        // because as quoted literals they are harmless text.
        for (const char* hostile : {"' OR 1=1 --", "'", "%"}) {
            chooseField(f, QStringLiteral("名称"));
            chooseRelation(f, QStringLiteral("等于"));
            f.TextEdit->setText(QString::fromUtf8(hostile));
            // The first condition takes no connector, later ones must have one. Or is the stricter
            // choice here: a single fragment that matched too much would add its rows to the
            // result.
            if (!f.Fragments.isEmpty())
                f.Radio_Or->setChecked(true);
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        }
        EXPECT_EQ(f.ConditionList->count(), 3);
        f.Button_OkClick();
        return f.result();
    });
    ASSERT_TRUE(dialog.Execute());
    // No name equals any of the three texts, so the joined conditions select nothing. A "%" acting
    // as a wildcard would have found all rows.
    EXPECT_EQ(rows(dialog.Conditions().join(QString())), QString());
    EXPECT_TRUE(tdb.db().tableExists(QStringLiteral("T_FIND")));
}

// Controls pasted into the value are refused with the message, never dropped:
// "a<NUL>b" would find "ab", a lone NUL every row.
TEST_F(FindDialog, PastedControlCharactersAreRefused)
{
    // Provides the declared width of 20 that the edit's maxLength is checked against below. It
    // stays in scope for both dialogs.
    const qz::test::DeclaredTable declared(qz::TableDef(QStringLiteral("T_FIND_WIDTHS")).col("NAME", "VARCHAR(20)"));
    TFindFormDialog dialog;
    dialog.SetFieldsData(fields);
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        // Shown explicitly because the loop gives the edit the keyboard focus and pastes into it
        // by key.
        f.show();
        chooseField(f, QStringLiteral("名称"));
        chooseRelation(f, QStringLiteral("相似"));
        EXPECT_EQ(f.TextEdit->maxLength(), 20); // the column's width
        const QString control = QStringLiteral("查找的值不能含有控制字符(如空字符、制表符或换行)");
        for (const QString& pasted : {QStringLiteral("pp") + QChar(0) + QStringLiteral("le"), QString(QChar(0)), QStringLiteral("a\tb"),
                                       QStringLiteral("apple\n")}) {
            // Emptied on each round so that the whole list can be compared: exactly one message,
            // and the right one.
            seam.clear();
            f.TextEdit->clear();
            f.TextEdit->setFocus();
            QGuiApplication::clipboard()->setText(pasted);
            // Pasting is a different way in from typing and brings the whole text at once, control
            // characters included.
            QTest::keyClick(f.TextEdit, Qt::Key_V, Qt::ControlModifier);
            // The edit has to keep the text unchanged so that the refusal happens on Add. If the
            // NUL were dropped here, "pp" and "le" would join to "pple" and find apple.
            EXPECT_EQ(f.TextEdit->text(), pasted) << pasted.size();
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{control}) << pasted.size();
            EXPECT_EQ(f.ConditionList->count(), 0);
        }
        QTest::keyClick(&f, Qt::Key_F12);
        return f.result();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Conditions().isEmpty());

    // The single-condition dialog refuses the same way on F3.
    TFindSimpleFormDialog simple;
    simple.SetFieldsData(fields);
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        chooseField(f, QStringLiteral("名称"));
        chooseRelation(f, QStringLiteral("等于"));
        seam.clear();
        f.TextEdit->setText(QString(QChar(0)));
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_EQ(seam.texts().size(), 1);
        // The result is still 0, so F3 did not accept the form; the F12 that follows is what ends
        // it.
        EXPECT_EQ(f.result(), 0);
        QTest::keyClick(&f, Qt::Key_F12);
        return f.result();
    });
    EXPECT_FALSE(simple.Execute());
}

TEST_F(FindDialog, PickedConditionsAndAllData)
{
    TFindFormDialog dialog;
    dialog.SetFieldsData(fields);
    // Setting this is what makes the all-data button visible; the first test leaves it empty and
    // expects the button hidden.
    dialog.AllDataSql = QStringLiteral("SELECT * FROM T_FIND");
    int pops = 0;
    // The popup answers through its reference parameters: value is the text to show, id the
    // condition to use. It is handed the field's name and, before a first pick, an empty id.
    dialog.PopupWindow = [&](QString& value, QString& id, QString& fieldName) {
        ++pops;
        EXPECT_EQ(fieldName, QStringLiteral("PHONE"));
        EXPECT_TRUE(id.isEmpty());
        value = QStringLiteral("222");
        id = QStringLiteral("PHONE LIKE '%2%'");
    };
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_TRUE(f.Button_AllData->isVisibleTo(&f));
        chooseField(f, QStringLiteral("电话"));
        // A BS field is fixed to 等于 and its edit is read-only, so a value can come only from the
        // popup.
        EXPECT_FALSE(f.ConnectionComboBox->isEnabled());
        EXPECT_EQ(f.ConnectionComboBox->currentText(), QStringLiteral("等于"));
        EXPECT_TRUE(f.ButtonEdit->isReadOnly());
        // Adding before a pick is refused, and it does not open the popup by itself.
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_EQ(seam.texts().value(0), QStringLiteral("必须有一个查找的值"));
        QTest::mouseClick(f.ButtonEditButton, Qt::LeftButton);
        EXPECT_EQ(f.ButtonEdit->text(), QStringLiteral("222"));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        EXPECT_EQ(f.ConditionList->item(0)->text(), QStringLiteral(" 电话 等于 222"));
        f.Button_OkClick();
        return f.result();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(pops, 1);
    // The rows come from the picked id: PHONE LIKE '%2%' matches 222 and neither 111 nor 333.
    EXPECT_EQ(rows(dialog.Conditions().join(QString())), QStringLiteral("2"));

    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        // The condition from the previous Execute is still in the list here. Choosing all data
        // closes the form as confirmed and discards it, so a caller should look at AllData before
        // reading Conditions.
        QTest::mouseClick(f.Button_AllData, Qt::LeftButton);
        return f.result();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.AllData());
    EXPECT_TRUE(dialog.Conditions().isEmpty());

    // New fields clear the conditions.
    dialog.SetFieldsData(fields);
    EXPECT_TRUE(dialog.ConditionText().isEmpty());
}

TEST_F(FindDialog, SingleConditionConfirmsOneFragment)
{
    TFindSimpleFormDialog dialog;
    dialog.SetFieldsData(fields);
    // Both indexes count from zero: field 1 is 数量 and relation 1 is 等于, as checked in the handler.
    dialog.FieldIndex = 1;
    dialog.ConnectionIndex = 1;
    // The language decides the form's font, here PMingLiU at 11 points.
    dialog.Language = TLanguage::BIG5;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_EQ(f.font().family(), QStringLiteral("PMingLiU"));
        EXPECT_EQ(f.font().pointSize(), 11);
        EXPECT_EQ(f.FieldComboBox->currentText(), QStringLiteral("数量"));
        EXPECT_EQ(f.ConnectionComboBox->currentText(), QStringLiteral("等于"));
        // This dialog has no Add button and the pointer is null, so code shared by both forms must
        // test it before use.
        EXPECT_EQ(f.Button_Add, nullptr);
        // setText gets letters into a number field past the key filter, so the value check on F3
        // has to catch them. The form stays open with result 0 and the user can correct the entry.
        f.TextEdit->setText(QStringLiteral("abc"));
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_EQ(seam.texts().value(0), QStringLiteral("查找的值必须是一个数字"));
        EXPECT_EQ(f.result(), 0);
        chooseField(f, QStringLiteral("日期"));
        chooseRelation(f, QStringLiteral("小于等于"));
        f.ButtonEdit->setText(QStringLiteral("2008-12-31"));
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(dialog.AllData());
    // The caller places this fragment straight after WHERE, so it must not begin with a connector.
    EXPECT_FALSE(dialog.Condition().startsWith(QLatin1String(" and")));
    // Up to 2008-12-31 come 2008-12-15 and 2000-08-08, rows 1 and 3; 2009-01-10 is later.
    EXPECT_EQ(rows(dialog.Condition()), QStringLiteral("1,3"));

    // A second Execute keeps the user's field and does not re-apply FieldIndex.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_EQ(f.FieldComboBox->currentText(), QStringLiteral("日期"));
        QTest::keyClick(&f, Qt::Key_F12);
        return f.result();
    });
    EXPECT_FALSE(dialog.Execute());
}

} // namespace
