// The dialogs whose titles are long for their width, as a window manager
// draws them: a throw-away X server (Xvfb) with openbox runs the probe, which
// reads each title bar back from the screen. Skipped where either is not
// installed; every other window's title is held to its width by the sweep of
// AllWindowsFitTest, by the room measured here.
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(TitleBars, AWindowManagerDrawsTheDialogsTitlesWhole)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "no Xvfb or no openbox on this machine";
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd: the server picks a free display and writes its number.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(10000))
        display += server.readAllStandardOutput();
    ASSERT_FALSE(display.trimmed().isEmpty()) << "Xvfb named no display";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.setStandardErrorFile(QProcess::nullDevice());
    manager.start(openbox, {});
    ASSERT_TRUE(manager.waitForStarted(10000));
    QProcess probe;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QZ_TITLE_BAR_PROBE), {});
    const bool finished = probe.waitForFinished(60000);
    manager.terminate();
    manager.waitForFinished(10000);
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(finished);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // "CLASS whole|cut DIFFERENCE" a line.
    QStringList verdicts;
    for (const QString& line : QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        verdicts << line.section(QLatin1Char(' '), 0, 1);
    EXPECT_EQ(verdicts.join(QLatin1Char('|')).toStdString(), "TSetAutoIDForm whole|TSetPrintPaperForm whole");
}
