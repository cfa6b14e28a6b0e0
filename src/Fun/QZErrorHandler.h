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
// The prompt that stands in for an operation's own failure message: that of
// an error which tells the clerk what became of the data (the connection
// lost, the write not allowed, the disk full). Empty for any other error.
QString PromptInstead(const qz::EDBEngineError& error);
// What a write's refusal says in words, when it has its own (else the
// caller's message): PromptInstead, and waiting too long for another desk is
// told as busy wherever the wait falls.
QString RefusalPrompt(const qz::EDBEngineError& error);
// That prompt of any error (empty for one without it): for the commands that
// then tell their own failure message, first this.
QString CauseOf(const std::exception& error);
// Shows that prompt when `error` has one.
void ShowCauseOf(const std::exception& error);

void HandleAppException(QObject* sender, std::exception_ptr error);
// Installs HandleAppException as the handler of qz::handleException (program entry).
void InstallAppExceptionHandler();
