// The dialogs whose titles are long for their width, as a window manager
// draws them: a throw-away X server (Xvfb) with openbox runs the probe, which
// reads each title bar back from the screen. Skipped where either is not
// installed; every other window's title is held to its width by the sweep of
// AllWindowsFitTest, by the room measured here.
#include "XDesktop.h"

#include <gtest/gtest.h>

TEST(TitleBars, AWindowManagerDrawsTheDialogsTitlesWhole)
{
    qz::test::XDesktop desktop(true);
    if (!desktop.missing().isEmpty())
        GTEST_SKIP() << desktop.missing().toStdString();
    const auto run = desktop.run(QStringLiteral(QZ_TITLE_BAR_PROBE), {}, 60000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // "CLASS whole|cut DIFFERENCE" a line.
    const QString told = run.out;
    QStringList verdicts;
    for (const QString& line : told.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        verdicts << line.section(QLatin1Char(' '), 0, 1);
    EXPECT_EQ(verdicts.join(QLatin1Char('|')).toStdString(), "TSetAutoIDForm whole|TSetPrintPaperForm whole")
        << told.toStdString();
}
