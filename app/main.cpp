// Program entry: --help and --version, the display check, the application
// object, the command line, then the start-up sequence.
#include "ChildWindows.h"
#include "QZApplication.h"
#include "QZSchema.h"
#include "QZStartup.h"

#include <cstdio>

namespace {

int print(std::FILE* stream, const QString& text, int status)
{
    std::fputs(text.toUtf8().constData(), stream);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    // These need no display and open nothing.
    const StartupOptions early = ParseStartupOptions(raw, false);
    if (early.action == StartupOptions::Action::Help)
        return print(stdout, StartupHelpText(), 0);
    if (early.action == StartupOptions::Action::Version)
        return print(stdout, StartupVersionText(), 0);
    if (!qz::Application::displayAvailable(argc, argv))
        return print(stderr, QStringLiteral("qzsell: 找不到图形显示（DISPLAY 和 WAYLAND_DISPLAY 都没有设置），程序无法启动。\n"), 1);

    qz::Application app(argc, argv);
    qz::installChineseLocale();
    // Qt has taken its own options (-platform, -style, ...) out by now.
    const StartupOptions options = ParseStartupOptions(QApplication::arguments());
    if (options.action == StartupOptions::Action::Error)
        return print(stderr, QStringLiteral("qzsell: ") + options.error + QLatin1Char('\n'), kExitBadCommandLine);
    qz::declareSchemas();
    RegisterChildWindows();
    return RunProgram(options);
}
