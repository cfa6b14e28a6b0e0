// Windows that belong to another stay in front of it under X11: a throw-away
// X server (Xvfb) runs the probe, which reads back what the window system is
// told. Skipped where no Xvfb is installed.
#include "../common/XDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(OwnedWindows, TheWindowSystemKnowsWhoseWindowEachIs)
{
    if (const QString missing = qz::test::XDisplay::missing(false); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    qz::test::XDisplay x;
    ASSERT_TRUE(x.start(false)) << x.error().toStdString();
    QProcess probe;
    probe.setProcessEnvironment(x.environment());
    probe.start(QStringLiteral(QZ_OWNED_WINDOW_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("child owned"), QStringLiteral("child owned"), QStringLiteral("modal owned")}));
}
