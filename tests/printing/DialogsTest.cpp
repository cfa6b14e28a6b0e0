// The margin dialog and the choice dialog, driven through their controls.
#include "QZFun.h"
#include "TQZEdit.h"
#include "TSelectReportForm.h"
#include "TSetPrintForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;

namespace {

// Replaces the text of an edit by sending key events, so the edit's own key handling and length
// limit take part, which setText() would bypass.
void type(TQZEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Backspace deletes the selection as a step of its own, because an empty `text` sends no keys
    // and would otherwise leave the old value standing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A shown dialog whose margins add up to both totals (10 + 10 = 20). The fields are set before
// show(), so the edits already hold them when a test first reads them.
struct MarginDialog {
    TSetPrintForm form;
    MarginDialog()
    {
        form.VerticalTotal = 20;
        form.HorizontalTotal = 20;
        form.MarginTop = 10;
        form.MarginBottom = 10;
        form.MarginLeft = 10;
        form.MarginRight = 10;
        form.show();
    }
};

} // namespace

TEST(SetPrintForm, BottomAndRightFollowTheTypedMargins)
{
    // Declared before the dialog, so it is destroyed after it and is still there for any message
    // the dialog raises.
    ScriptedSeam seam;
    MarginDialog d;
    TSetPrintForm& f = d.form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("报表边距设置窗口"));
    EXPECT_EQ(f.size(), QSize(328, 217));
    EXPECT_EQ(f.QZEdit1->text(), QStringLiteral("10"));
    EXPECT_EQ(f.focusWidget(), f.QZEdit1);
    EXPECT_TRUE(f.QZEdit2->ReadOnly());
    EXPECT_TRUE(f.QZEdit4->ReadOnly());

    // The bottom margin is the vertical total less the top one: 20 - 15 = 5.
    type(f.QZEdit1, QStringLiteral("15"));
    EXPECT_EQ(f.QZEdit2->text(), QStringLiteral("5"));
    // Enter moves on to the left margin.
    QTest::keyClick(f.QZEdit1, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.QZEdit3);
    type(f.QZEdit3, QStringLiteral("8"));
    EXPECT_EQ(f.QZEdit4->text(), QStringLiteral("12"));
    // At most two digits.
    type(f.QZEdit3, QStringLiteral("123"));
    // The third key is dropped, so 123 leaves 12. Typing 8 again restores the right margin of 12
    // expected below.
    EXPECT_EQ(f.QZEdit3->text(), QStringLiteral("12"));
    type(f.QZEdit3, QStringLiteral("8"));

    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(f.result(), TQZForm::mrOk);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.MarginTop, 15);
    EXPECT_EQ(f.MarginBottom, 5);
    EXPECT_EQ(f.MarginLeft, 8);
    EXPECT_EQ(f.MarginRight, 12);
}

TEST(SetPrintForm, OkRefusesBadMarginsInOrder)
{
    struct Case {
        const char* top;
        const char* left;
        const char* message;
        bool focusTop;
    } cases[] = {
        {"", "5", "必须输入上边距", true},      {"0", "5", "上边距不能小于等于零", true},
        {"25", "5", "下边距不能小于等于零", true}, {"20", "5", "下边距不能小于等于零", true},
        {"5", "", "必须输入左边距", false},     {"5", "0", "左边距不能小于等于零", false},
        {"5", "25", "右边距不能小于等于零", false},
    };
    // Each case gets a fresh seam and dialog, so exactly one message is expected and no margin
    // carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedSeam seam;
        MarginDialog d;
        type(d.form.QZEdit1, QString::fromUtf8(c.top));
        type(d.form.QZEdit3, QString::fromUtf8(c.left));
        // The difference is shown unclamped while typing, 20 - 25 = -5; the refusal comes only
        // with OK. A top of 20 leaves 0, which is refused too.
        if (QString::fromUtf8(c.top) == QStringLiteral("25")) {
            EXPECT_EQ(d.form.QZEdit2->text(), QStringLiteral("-5"));
        }
        QTest::mouseClick(d.form.Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(d.form.isVisible());
        // The left edit was typed in last, so focus on the top edit means the refusal moved it
        // there.
        EXPECT_EQ(d.form.focusWidget(), c.focusTop ? d.form.QZEdit1 : d.form.QZEdit3);
        // Even where the typed top of 5 is valid and only the left margin is refused, the field
        // keeps its 10.
        EXPECT_EQ(d.form.MarginTop, 10);
    }
}

TEST(SetPrintForm, CloseLeavesTheMarginsAsTheyWere)
{
    ScriptedSeam seam;
    MarginDialog d;
    type(d.form.QZEdit1, QStringLiteral("3"));
    QTest::mouseClick(d.form.Button_Close, Qt::LeftButton);
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_NE(d.form.result(), TQZForm::mrOk);
    // The typed 3 stays in the edit; closing does not copy it to the field.
    EXPECT_EQ(d.form.MarginTop, 10);
}

TEST(SelectReportForm, StartsOnTheFirstChoiceAndNeedsOne)
{
    ScriptedSeam seam;
    TSelectReportForm f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("打印选择窗口"));
    f.setWindowTitle(QStringLiteral("操作选择窗口"));
    f.RadioButton1->setText(QStringLiteral("设置新的窗口背景图像"));
    f.RadioButton2->setText(QStringLiteral("清除窗口背景图像"));
    f.show();
    EXPECT_TRUE(f.RadioButton1->isChecked());
    // Checked after show(), since a child of a hidden window is never visible.
    EXPECT_FALSE(f.RadioButton3->isVisible());
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_EQ(f.result(), TQZForm::mrOk);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_TRUE(seam.messages.empty());

    // The second choice, and Esc, which presses "确定".
    f.show();
    f.RadioButton2->click();
    // A plain QDialog rejects on Esc; here the result is mrOk and the second choice stays checked.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), TQZForm::mrOk);
    EXPECT_TRUE(f.RadioButton2->isChecked());

    // With nothing checked OK refuses and the dialog stays.
    f.show();
    for (QRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the change and then restored.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个选项")});
    EXPECT_TRUE(f.isVisible());
    f.RadioButton3->show();
    // The refusal is not final: once a choice is made, the same open dialog accepts OK.
    f.RadioButton3->click();
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}
