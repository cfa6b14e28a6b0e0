// Windows that belong to another stay in front of it under X11: a throw-away
// X server (Xvfb) runs the probe, which reads back what the window system is
// told. Skipped where no Xvfb is installed.
#include "XDesktop.h"

#include <gtest/gtest.h>

TEST(OwnedWindows, TheWindowSystemKnowsWhoseWindowEachIs)
{
    qz::test::XDesktop desktop(false);
    if (!desktop.missing().isEmpty())
        GTEST_SKIP() << desktop.missing().toStdString();
    const auto run = desktop.run(QStringLiteral(QZ_OWNED_WINDOW_PROBE), {}, 30000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The main window's child windows are the program's own beside it; what
    // they open, a modal window and a dialog, belong to the window they came from.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('|')).toStdString(),
              "child group|child group|sub owned|modal owned|dialog owned");
}
