/*
 * Errors arrive as exception pointers through the installed handler and are thrown again, so that
 * the catch clauses can sort them by type. Engine errors are then looked up by their codes in one
 * table of prompts, which the functions for callers with their own failure messages share. Those
 * functions first narrow by the kind of error, so they answer for fewer errors than the handler
 * does.
 */
#include "QZErrorHandler.h"

#include "QZErrors.h"
#include "QZFindConditions.h"
#include "QZFun.h"

#include <QString>

namespace {

// All three codes must match; the prompt is UTF-8 text.
struct FriendlyEntry {
    int errorCode, category, subCode;
    const char* prompt;
};

// Engine errors users meet most; the entry's native code must be 0.
const FriendlyEntry kFriendly[] = {
    {9734, 38, 6, "其它的数据库表中存在对该纪录的引用,纪录不能删除"},
    {10770, 42, 18, "数据库打开过程发生错误"},
    {9729, 38, 1, "数据库主键重复"},
    {10763, 42, 11, "数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据"},
    {10029, 39, 45, "数据太大,不能保存数据"},
    {10243, 40, 3, "有未关闭的数据表"},
    {8449, 33, 1, "与数据库服务器的连接已断开,本次操作的数据没有保存"},
    {10498, 41, 2, "当前数据库用户没有修改数据的权限,本次操作的数据没有保存"},
    {8450, 33, 2, "磁盘已满,本次操作的数据没有保存"},
};

} // namespace

QString FriendlyPrompt(const qz::EDBEngineError& e)
{
    if (e.entries().isEmpty())
        return {};
    // Only the first entry decides; later ones are not looked at.
    const qz::DbErrorEntry& entry = e.entries().first();
    // Codes 9729, 38, 1 with native code 0 give 数据库主键重复; with any other native code the result is
    // empty and the handler shows the technical text.
    for (const FriendlyEntry& f : kFriendly)
        if (f.errorCode == entry.errorCode && f.category == entry.category && f.subCode == entry.subCode && entry.nativeCode == 0)
            return QString::fromUtf8(f.prompt);
    return {};
}

QString PromptInstead(const qz::EDBEngineError& e)
{
    // The kind only admits the error. The words still come from the table, so an admitted error
    // whose codes are not listed there gives an empty prompt.
    switch (e.kind()) {
    case qz::DbErrorKind::LostConnection:
    case qz::DbErrorKind::NoRights:
    case qz::DbErrorKind::DiskFull:
        return FriendlyPrompt(e);
    default:
        return {};
    }
}

QString RefusalPrompt(const qz::EDBEngineError& e)
{
    return e.kind() == qz::DbErrorKind::Busy ? FriendlyPrompt(e) : PromptInstead(e);
}

QString CauseOf(const std::exception& error)
{
    // The cast of a pointer yields null for another type instead of throwing, so any exception may
    // be passed in.
    const auto* engine = dynamic_cast<const qz::EDBEngineError*>(&error);
    return engine ? PromptInstead(*engine) : QString();
}

void ShowCauseOf(const std::exception& error)
{
    if (const QString prompt = CauseOf(error); !prompt.isEmpty())
        ShowPrompt(prompt);
}

namespace {

void handleEngineError(const qz::EDBEngineError& e)
{
    // Without an entry there are no codes to print, and first() must not be called on an empty
    // list.
    if (e.entries().isEmpty()) {
        ShowError(e.typeName() + QStringLiteral(":ErrorCode:\t"));
        return;
    }
    const qz::DbErrorEntry& entry = e.entries().first();
    const QString detail = QStringLiteral("ErrorCode: (%1,%2,%3,%4)")
                               .arg(entry.errorCode)
                               .arg(entry.category)
                               .arg(entry.subCode)
                               .arg(entry.nativeCode);
    const QString message = entry.message + QLatin1Char('\r');
    // A known prompt replaces the technical text; an unknown error shows a general prompt and then
    // its codes.
    if (const QString prompt = FriendlyPrompt(e); !prompt.isEmpty()) {
        ShowPrompt(prompt);
        return;
    }
    ShowPrompt(QStringLiteral("数据库操作错误"));
    ShowError(e.typeName() + QLatin1Char(':') + detail + QLatin1Char('\t') + message);
}

QString conversionPrompt(const QString& message)
{
    // The failure is recognised by the wording of its message alone, so a message worded
    // differently falls through and is shown as it stands.
    if (message.contains(QLatin1String("is not a valid date"))) {
        // The text stands quoted at the front of the message.
        const QString missing = qz::missingDayMessage(message.section(QLatin1Char('\''), 1, 1));
        // A message about the particular date goes before the general hint on the format.
        if (!missing.isEmpty())
            return missing;
        return QStringLiteral("请按格式YYYY%1MM%1DD 输入日期").arg(DateSeparator());
    }
    if (message.contains(QLatin1String("Format '%d' invalid or incompatible with argument")))
        return QStringLiteral("指定的格式与参数类型不匹配!");
    return message;
}

} // namespace

void HandleAppException(QObject* sender, std::exception_ptr error)
{
    (void)sender;
    // Rethrowing a null pointer is undefined behaviour.
    if (!error)
        return;
    // The first clause that fits is taken, so a derived type must stand above its bases and the
    // catch-all last.
    try {
        std::rethrow_exception(error);
    } catch (const qz::EAbort&) {
        // A refused operation has shown its own message.
    } catch (const qz::EDBEngineError& e) {
        handleEngineError(e);
    } catch (const qz::EDatabaseError& e) {
        ShowError(e.typeName() + QLatin1Char(':') + e.message());
    } catch (const qz::EConvertError& e) {
        ShowPrompt(conversionPrompt(e.message()));
    } catch (const qz::Error& e) {
        // ERangeError and the program's other errors.
        ShowError(e.typeName() + QLatin1Char(':') + e.message());
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("Exception:") + QString::fromUtf8(e.what()));
    } catch (...) {
        // A thrown value outside std::exception carries no text that could be read here.
        ShowError(QStringLiteral("Exception:unknown error"));
    }
}

void InstallAppExceptionHandler()
{
    // The callback receives only the error, so no sender is passed on.
    qz::setExceptionHandler([](std::exception_ptr error) { HandleAppException(nullptr, error); });
}
