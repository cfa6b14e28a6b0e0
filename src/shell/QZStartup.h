#pragma once
// The program's start-up after the command line: screen check, splash, data
// module, main window, logon or enrolment, then the main window's event loop. Steps reached are written to the
// logging category "qzsell.startup" (off unless QT_LOGGING_RULES enables it).
#include "QZStartupOptions.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Runs the program on an application object that already exists, after the
// schema has been declared (qz::declareSchemas); the result is the process's
// exit status.
int RunProgram(const StartupOptions& options);
