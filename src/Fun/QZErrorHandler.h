#pragma once
// The application's exception handler: database-engine errors and wrong dates
// become Chinese prompts, anything else an error box with its technical text,
// the silent abort nothing.
#include <QString>

#include <exception>

class QObject;

namespace qz {
class EDBEngineError;
}

// The Chinese prompt of an engine error users meet often; empty when the
// error has none (it is then shown with its technical text).
QString FriendlyPrompt(const qz::EDBEngineError& error);

void HandleAppException(QObject* sender, std::exception_ptr error);
// Installs HandleAppException as the handler of qz::handleException (program entry).
void InstallAppExceptionHandler();
