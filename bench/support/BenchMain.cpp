// The one entry of every benchmark: offscreen windows, a private settings file, Qt's application object.
#include "QZApplication.h"
#include "QZDatabase.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    if (qEnvironmentVariableIsEmpty("QZSELL_SETTINGS"))
        qputenv("QZSELL_SETTINGS", settings.filePath(QStringLiteral("qzsell.ini")).toUtf8());
    QApplication app(argc, argv);
    // As the program's own application object does.
    qz::settleHeap();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qz::Database::closeAll();
    return 0;
}
