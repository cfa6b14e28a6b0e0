// Windows fit a 1024 x 768 screen: the pop-up bases at their design widths
// keep every button inside, at the buttons' own size.
#include "TQZAppPopBillForm.h"
#include "TQZAppPopForm.h"
#include "TQZBasePopEditShowForm.h"
#include "TQZBasePopForm.h"
#include "TQZDForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FitCase {
    const char* name;
    std::function<TQZForm*()> make;
    int width;  // the narrowest window of this kind in the designs
    int height;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
};

TEST_P(WindowFit, EveryButtonLiesInsideTheDesignWidth)
{
    const FitCase& c = GetParam();
    std::unique_ptr<TQZForm> form(c.make());
    EXPECT_LE(form->minimumSizeHint().width(), c.width);
    form->resize(c.width, c.height);
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->width(), c.width);
    EXPECT_LE(form->frameGeometry().width(), 1024);
    auto* panel = form->findChild<QFrame*>(QStringLiteral("Panel2"));
    ASSERT_TRUE(panel);
    int shown = 0;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(form.get()))
            continue;
        ++shown;
        EXPECT_EQ(b->size(), QSize(76, 27)) << b->objectName().toStdString();
        const QRect inWindow(b->mapTo(form.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(form->rect().contains(inWindow)) << b->objectName().toStdString();
    }
    EXPECT_GE(shown, 9);
    auto* close = form->findChild<QPushButton*>(QStringLiteral("button_close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), QStringLiteral("关闭[F12]"));
}

INSTANTIATE_TEST_SUITE_P(
    Bases, WindowFit,
    ::testing::Values(FitCase{"RecordEditor", [] { return TQZForm::Create<TQZBasePopEditShowForm>(); }, 807, 250},
                      FitCase{"BillWindow", [] { return TQZForm::Create<TQZAppPopBillForm>(); }, 818, 560},
                      FitCase{"ListPopup", [] { return TQZForm::Create<TQZAppPopForm>(); }, 790, 450},
                      FitCase{"OwnQueryEditor", [] { return TQZForm::Create<TQZBasePopForm>(); }, 759, 409}),
    [](const auto& info) { return std::string(info.param.name); });

// The record steps and the close button form the second row, under the
// record buttons, as the editors' designs place them.
TEST(WindowFitRows, EditorStepsSitUnderTheRecordButtons)
{
    qz::test::TempDatabase tdb;
    std::unique_ptr<TQZBasePopEditShowForm> form(TQZForm::Create<TQZBasePopEditShowForm>());
    form->resize(807, 250);
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->button1_first->y(), form->button_close->y());
    EXPECT_GT(form->button1_first->y(), form->Button_add->y());
    EXPECT_EQ(form->button_edit->x() - form->Button_add->x(), 76); // side by side, as in the designs
}

} // namespace
