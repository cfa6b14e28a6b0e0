/*
 * Gives database failures their engine codes and gives exceptions one place to end. guarded
 * catches whatever its function throws and passes it to handleException, which calls the installed
 * handler or else logs to stderr, staying silent for EAbort. The handler lives in one static slot
 * that setExceptionHandler fills.
 */
#include "QZErrors.h"

#include <cstdio>

namespace qz {

void Abort() { throw EAbort(); }

// The engine's own code survives only for Other; the remaining kinds report nativeCode 0.
// Conversion, for example, gives 39 * 256 + 2 = 9986.
DbErrorEntry EDBEngineError::entryFor(DbErrorKind kind, const QString& message, int nativeCode)
{
    DbErrorEntry e;
    e.message = message;
    e.nativeCode = 0;
    switch (kind) {
    case DbErrorKind::DuplicateKey: e.category = 38; e.subCode = 1; break;
    case DbErrorKind::ReferenceViolation: e.category = 38; e.subCode = 6; break;
    case DbErrorKind::CannotOpen: e.category = 42; e.subCode = 18; break;
    case DbErrorKind::RecordChanged: e.category = 42; e.subCode = 11; break;
    case DbErrorKind::TooLarge: e.category = 39; e.subCode = 45; break;
    case DbErrorKind::Busy: e.category = 40; e.subCode = 3; break;
    case DbErrorKind::Conversion: e.category = 39; e.subCode = 2; break;
    case DbErrorKind::NotNull: e.category = 38; e.subCode = 4; break;
    case DbErrorKind::LostConnection: e.category = 33; e.subCode = 1; break;
    case DbErrorKind::NoRights: e.category = 41; e.subCode = 2; break;
    case DbErrorKind::DiskFull: e.category = 33; e.subCode = 2; break;
    case DbErrorKind::Other:
        // Unclassified engine errors keep the engine's own code as native code.
        e.category = 51; e.subCode = 0; e.nativeCode = nativeCode; break;
    }
    e.errorCode = e.category * 256 + e.subCode;
    return e;
}

EDBEngineError::EDBEngineError(DbErrorKind kind, const QString& message, int nativeCode)
    : EDatabaseError(message), kind_(kind)
{
    entries_.append(entryFor(kind, message, nativeCode));
}

namespace {
ExceptionHandler& handlerSlot()
{
    // Built on first use, so a handler can be set even while other statics are being initialised.
    static ExceptionHandler handler;
    return handler;
}
} // namespace

void setExceptionHandler(ExceptionHandler handler) { handlerSlot() = std::move(handler); }

void handleException(std::exception_ptr error)
{
    // An empty handler counts as none, so setting one brings the default back.
    if (handlerSlot()) {
        try {
            handlerSlot()(error);
        } catch (...) {
            // The handler never lets anything escape into the event loop.
        }
        return;
    }
    try {
        // `error` must hold an exception, since rethrowing a null pointer is undefined. EAbort is
        // caught first because it is a std::exception too.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled error\n");
    }
}

bool guarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

} // namespace qz
