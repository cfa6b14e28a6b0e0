#pragma once
// The user table as the start-up windows use it: the start-up decision, the
// logon look-up against salted hashes and the first-run enrolment.
#include <QString>
#include <QStringList>

#include <optional>

namespace qz {
class Database;
}

// Rows of the user table; no row means the first run (enrolment).
int UserCount();
// True when some user is an administrator.
bool HasAdministrator();

// What start-up shows: the enrolment only on an empty user table, the logon
// when an administrator exists, otherwise a refusal and the end.
enum class StartupDialog { Enrol, Logon, Refused };
StartupDialog ChooseStartupDialog();
inline const QString kNoAdministratorPrompt = QStringLiteral("用户表中没有系统管理员,不能登陆系统");
// Names of the users who may log on ("有效"), in the table's order.
QStringList LogonUserNames();

struct LogonUser {
    QString id;
    QString name;
    bool administrator = false;
};
// The first valid user whose number or name is the text (both trimmed) and
// whose stored hash matches the password.
std::optional<LogonUser> FindLogonUser(const QString& idOrName, const QString& password);

struct EnrolData {
    QString companyName, postcode, fax, phone, address;
    QString userId, userName, password, confirmation;
};
struct EnrolCheck {
    // The failing field: 0 company, 1 post code, 2 fax, 3 phone, 4 address,
    // 5 user id, 6 user name, 7 password, 8 confirmation; -1 when all pass.
    int field = -1;
    QString prompt;
};
// The enrolment's checks, in order; the data are trimmed first.
EnrolCheck CheckEnrolData(const EnrolData& data);
struct EnrolResult {
    QString failure;              // the message when nothing was written; empty on success
    bool templatesFailed = false; // enrolled, but without the template catalogue
};
// Writes the company row "G001", the administrator with every right of the
// catalogue and the template catalogue, in one transaction. Refused
// ("用户注册错误") when the user table is not empty.
EnrolResult EnrolAdministrator(const EnrolData& data, const QString& workDate);
// Writes the template catalogue inside the enrolment's transaction; the
// printing module installs it (it builds on this one). Throws on failure.
using TemplateWriter = void (*)(qz::Database& db);
void SetDefaultTemplateWriter(TemplateWriter writer);

// True when the user's stored hash matches the password (trimmed).
bool UserPasswordMatches(const QString& userId, const QString& password);
// Stores the hash of the password (trimmed) for the user; false when no row
// was changed or the statement failed.
bool SetUserPassword(const QString& userId, const QString& password);
// The initial password of new users, the setting "DefaultUserPassword".
QString DefaultUserPassword();

// Deletes the user's rights and grid layout rows (inside the caller's transaction).
void DeleteUserRows(qz::Database& db, const QString& userId);
// Deletes layout rows of users that no longer exist; each table alone,
// failures ignored.
void PurgeLayoutRowsOfGoneUsers();
