#pragma once
// The application's exception handler: database-engine errors and wrong dates
// become Chinese prompts, anything else an error box with its technical text,
// the silent abort nothing.
#include <exception>

class QObject;

void HandleAppException(QObject* sender, std::exception_ptr error);
// Installs HandleAppException as the handler of qz::handleException (program entry).
void InstallAppExceptionHandler();
