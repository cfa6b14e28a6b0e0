// Test entry: an offscreen application on a 1024 x 768 screen, in the
// program's locale, and settings in a temporary file.
#include "QZApplication.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir settingsDir;
    // The screen the windows are made for, with window frames.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = settingsDir.filePath(QStringLiteral("screen.json"));
        QFile screen(config);
        if (screen.open(QIODevice::WriteOnly))
            screen.write(R"({"windowFrameMargins": true, "screens": [{"name": "s", "x": 0, "y": 0, "width": 1024,
                             "height": 768, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    qputenv("QZSELL_SETTINGS", settingsDir.filePath(QStringLiteral("qzsell.ini")).toUtf8());
    qunsetenv("QZSELL_DATABASE");
    QApplication app(argc, argv);
    qz::installChineseLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
