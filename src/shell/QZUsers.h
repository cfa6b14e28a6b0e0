#pragma once
// The user table as the start-up windows use it: the start-up decision, the
// logon look-up against salted hashes and the first-run enrolment.
#include <QString>
#include <QStringList>

#include <optional>

// Rows of the user table; no row means the first run (enrolment).
int UserCount();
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
// Writes the company row "G001", the administrator with every right of the
// catalogue, in one transaction. Refused ("用户注册错误") when the user table
// is not empty. Returns the Part's message on failure, empty on success.
QString EnrolAdministrator(const EnrolData& data, const QString& workDate);
// The default catalogue rows of the print templates, written when the
// template catalogue table exists; the message on failure, empty otherwise.
QString WriteDefaultPrintTemplates();
