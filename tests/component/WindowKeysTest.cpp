// Keys as the windows give them: Esc closes no framework window, the date
// picker takes the arrow keys at once, and a chosen find field shows its
// relation.
#include "FormsFixture.h"
#include "TDateForm.h"
#include "TFindFormDialog.h"
#include "TFindSimpleFormDialog.h"
#include "TQZAnalyzeForm.h"
#include "TQZAppPopBillForm.h"
#include "TQZAppPopForm.h"
#include "TQZBasePopEditShowForm.h"
#include "TQZDForm.h"
#include "TQZFindForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The focus is on this control or inside it.
bool hasFocus(const QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

class WindowKeys : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
};

TEST_F(WindowKeys, EscClosesNoFrameworkWindow)
{
    const std::pair<const char*, std::function<TQZForm*()>> windows[] = {
        {"list", [] { return TQZForm::Create<TQZDForm>(); }},
        {"statistics", [] { return TQZForm::Create<TQZAnalyzeForm>(); }},
        {"list pop-up", [] { return TQZForm::Create<TQZAppPopForm>(); }},
        {"record editor", [] { return TQZForm::Create<TQZBasePopEditShowForm>(); }},
        {"bill", [] { return TQZForm::Create<TQZAppPopBillForm>(); }},
    };
    for (const auto& [name, make] : windows) {
        TQZForm* f = make();
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible()) << name;
        // The close box still closes.
        EXPECT_TRUE(f->close()) << name;
        delete f;
    }
}

TEST_F(WindowKeys, DatePickerOpensWithTheArrowKeysOnTheCalendar)
{
    TDateForm form;
    form.SetCalendarDate(QDate(2024, 2, 28));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(hasFocus(form.Calendar));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(form.CalendarDate(), QDate(2024, 2, 29));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // into the next month
    EXPECT_EQ(form.CalendarDate(), QDate(2024, 3, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form.CalendarDate(), QDate(2024, 3, 8));
    EXPECT_EQ(form.TitleLabel->text(), QStringLiteral("2024-03-08"));
}

using formstest::findField;

TEST_F(WindowKeys, ChosenFindFieldShowsItsRelation)
{
    const TFieldsDataArray fields{findField("NAME", "名称", "C", "T"), findField("AMOUNT", "数量", "N", "T"),
                                  findField("PHONE", "电话", "C", "BS")};
    for (bool simple : {false, true}) {
        std::unique_ptr<TQZCustomFindDialog> dialog;
        if (simple)
            dialog = std::make_unique<TFindSimpleFormDialog>();
        else
            dialog = std::make_unique<TFindFormDialog>();
        dialog->SetFieldsData(fields);
        TQZFindForm& f = *dialog->Form();
        f.PrepareShow();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(hasFocus(f.FieldComboBox));
        EXPECT_TRUE(f.ConnectionComboBox->currentText().isEmpty()); // no field, no relation yet

        // The first field by key: the relation list shows "相似", Enter moves to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(f.FieldComboBox->currentText(), QStringLiteral("名称"));
        EXPECT_EQ(f.ConnectionComboBox->currentText(), QStringLiteral("相似")) << simple;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(hasFocus(f.ConnectionComboBox));

        // A number field has no "相似": the first relation it offers shows.
        f.FieldComboBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(f.FieldComboBox->currentText(), QStringLiteral("数量"));
        EXPECT_EQ(f.ConnectionComboBox->currentText(), QStringLiteral("等于"));

        // A relation the user chose stays when the next field offers it too.
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("小于等于")));
        f.FieldComboBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(f.FieldComboBox->currentText(), QStringLiteral("名称"));
        EXPECT_EQ(f.ConnectionComboBox->currentText(), QStringLiteral("小于等于"));
        f.hide();
    }
}

} // namespace
