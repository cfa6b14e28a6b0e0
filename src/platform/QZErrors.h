#pragma once
// Exceptions of the data layer and the one place they are handled.
#include <QString>
#include <QVector>
#include <exception>
#include <functional>
#include <stdexcept>

namespace qz {

// Base of every error the program raises itself; what() is UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
    // The name shown in technical error boxes ("EDatabaseError: ...").
    virtual QString typeName() const { return QStringLiteral("Exception"); }

private:
    QString message_;
};

// Ends a refused operation after its own message: the handler shows nothing.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] void Abort();

// A text that could not be converted (dates, numbers).
class EConvertError : public Error {
public:
    using Error::Error;
    QString typeName() const override { return QStringLiteral("EConvertError"); }
};

class ERangeError : public Error {
public:
    using Error::Error;
    QString typeName() const override { return QStringLiteral("ERangeError"); }
};

// A data-set level error without engine entries (missing parameter, wrong state, ...).
class EDatabaseError : public Error {
public:
    using Error::Error;
    QString typeName() const override { return QStringLiteral("EDatabaseError"); }
};

// One entry of an engine error. errorCode = category * 256 + subCode.
struct DbErrorEntry {
    int errorCode = 0;
    int category = 0;
    int subCode = 0;
    int nativeCode = 0;
    QString message;
};

// The classes of database failure the rest of the program tells apart.
enum class DbErrorKind {
    Other,
    DuplicateKey,       // 9729 (38,1)
    ReferenceViolation, // 9734 (38,6)
    CannotOpen,         // 10770 (42,18)
    RecordChanged,      // 10763 (42,11): row gone or changed by someone else
    TooLarge,           // 10029 (39,45)
    Busy,               // 10243 (40,3): table locked by another connection
    Conversion,         // a stored value that cannot be read as its column's kind
    NotNull,            // 9732 (38,4): a required value is missing
    LostConnection,     // 8449 (33,1): the server connection broke; nothing of the open transaction stays
    NoRights,           // 10498 (41,2): the database user may not do this
    DiskFull,           // 8450 (33,2): no room left on the disk for the book's writes; nothing of the transaction stays
};

// A database-engine error: a list of entries, the first one classifying it.
class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(DbErrorKind kind, const QString& message, int nativeCode = 0);
    QString typeName() const override { return QStringLiteral("EDBEngineError"); }
    DbErrorKind kind() const { return kind_; }
    const QVector<DbErrorEntry>& entries() const { return entries_; }
    // Engine codes of a kind (category, sub-code).
    static DbErrorEntry entryFor(DbErrorKind kind, const QString& message, int nativeCode);

private:
    DbErrorKind kind_;
    QVector<DbErrorEntry> entries_;
};

// The application's exception handler: every error that reaches the event loop
// or a guarded handler ends here. The default shows nothing and logs to stderr.
using ExceptionHandler = std::function<void(std::exception_ptr)>;
void setExceptionHandler(ExceptionHandler handler);
void handleException(std::exception_ptr error);

// Runs fn; any exception goes to the application's handler. Returns false on error.
bool guarded(const std::function<void()>& fn);

} // namespace qz
