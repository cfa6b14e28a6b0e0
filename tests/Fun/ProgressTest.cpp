// The progress window driven from the user-interface thread.
#include "TQZThread.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts only the forms a user can see: topLevelWidgets() also lists hidden windows, and the cast
// gives null for widgets of another type.
int progressWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TThreadForm*>(w) && w->isVisible())
            ++n;
    return n;
}

TEST(Progress, StartShowsOneWindowWithTheRememberedBars)
{
    TQZThread t;
    t.Caption = QStringLiteral("正在备份");
    t.Kind = TOptionKind::crDelete;
    // The bar's switch and maximum are remembered until a window exists, but its position is not:
    // after Start, bar 2 has maximum 50 and value 0, not 7.
    t.SetProgressBar2(true);
    t.SetBar2Max(50);
    t.SetBar2Position(7); // before Start: nothing
    EXPECT_FALSE(t.ProgressBar2());
    t.Start();
    // A second Start while active must not open another window, hence the count of exactly 1
    // below.
    t.Start();
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(progressWindows(), 1);
    TThreadForm* f = t.Form();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在备份"));
    EXPECT_EQ(f->height(), 158);
    EXPECT_EQ(f->Button1->text(), QStringLiteral("停止"));
    EXPECT_TRUE(t.ProgressBar2());
    EXPECT_FALSE(t.ProgressBar1());
    EXPECT_EQ(f->ProgressBar2->maximum(), 50);
    EXPECT_EQ(f->ProgressBar2->value(), 0);
    // No maximum was set for bar 3. A QProgressBar whose minimum and maximum are both 0 shows a
    // busy indicator instead of a percentage.
    EXPECT_EQ(f->ProgressBar3->maximum(), 0);
    EXPECT_EQ(f->Animate1->Kind(), TOptionKind::crDelete);
    EXPECT_TRUE(f->Animate1->Playing());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);

    // Shown bars follow at once; positions move.
    t.SetProgressBar3(true);
    EXPECT_TRUE(t.ProgressBar3());
    t.SetBar1Max(10);
    t.SetBar1Position(4);
    EXPECT_EQ(f->ProgressBar1->value(), 4);

    // "停止" only raises the request; the operation reads it.
    EXPECT_FALSE(t.StopRequested);
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    EXPECT_TRUE(t.Active());
    // Progress is reported between the click and the check, as a running operation would do; the
    // window stays up until Stop.
    t.SetBar2Position(9);
    EXPECT_TRUE(t.StopRequested);

    t.Stop();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(progressWindows(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(t.ProgressBar2());

    // The next Start remembers the maxima set before it.
    t.Start();
    // The 10 was set while the first window was open, so it outlives that window. The stop request
    // does not: the new form starts with it cleared.
    EXPECT_EQ(t.Form()->ProgressBar1->maximum(), 10);
    EXPECT_TRUE(t.ProgressBar3());
    EXPECT_FALSE(t.Form()->StopRequested);
    t.Stop();
}

TEST(Progress, StopWithoutStartOnlyResetsTheCursor)
{
    // The override cursor belongs to the whole application, so one is set by hand to give Stop
    // something to remove.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TQZThread t;
    t.Stop();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(t.Active());
}

} // namespace
