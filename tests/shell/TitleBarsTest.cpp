// The dialogs whose titles are long for their width, as a window manager
// draws them: a throw-away X server (Xvfb) with openbox runs the probe, which
// reads each title bar back from the screen. Skipped where either is not
// installed; every other window's title is held to its width by the sweep of
// AllWindowsFitTest, by the room measured here.
#include "../common/XDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(TitleBars, AWindowManagerDrawsTheDialogsTitlesWhole)
{
    if (const QString missing = qz::test::XDisplay::missing(true); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    qz::test::XDisplay x;
    ASSERT_TRUE(x.start(true)) << x.error().toStdString();
    QProcess probe;
    probe.setProcessEnvironment(x.environment());
    probe.start(QStringLiteral(QZ_TITLE_BAR_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // "CLASS whole|cut DIFFERENCE" a line.
    const QString told = QString::fromLatin1(probe.readAllStandardOutput());
    QStringList verdicts;
    for (const QString& line : told.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        verdicts << line.section(QLatin1Char(' '), 0, 1);
    EXPECT_EQ(verdicts.join(QLatin1Char('|')).toStdString(), "TSetAutoIDForm whole|TSetPrintPaperForm whole")
        << told.toStdString();
}
