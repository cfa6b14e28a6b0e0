#pragma once
// The program's command line: --database PATH, --help and --version, read
// before anything is opened; a wrong command line is refused with a message.
#include <QString>
#include <QStringList>

struct StartupOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString database; // the value of --database; empty when not given
    QString error;    // the Chinese message of Action::Error
    int splashMilliseconds = 3000; // how long the splash stays (not an option)
};

// arguments[0] is the program. With qtOptionsRemoved false (the raw command
// line, before Qt has taken its own -options) only --help and --version are
// recognised and nothing is refused.
StartupOptions ParseStartupOptions(const QStringList& arguments, bool qtOptionsRemoved = true);

QString StartupHelpText();
QString StartupVersionText();

// Exit statuses of a refused start.
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitNoDatabase = 1;
inline constexpr int kExitLogonRefused = 3; // four wrong passwords
