// The user table at start-up: decision, logon look-up, enrolment.
#include "QZUsers.h"

#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZFun.h"
#include "QZGridLayoutTables.h"
#include "QZPassword.h"
#include "QZRightsCatalogue.h"

#include "QZSettings.h"

#include <QDate>

namespace {

// Answers the start-up's questions about SYS_USER_TABLE and writes its first administrator.
// ChooseStartupDialog picks the window from the row counts; logon then goes through FindLogonUser,
// while a first run goes through CheckEnrolData and then EnrolAdministrator. Passwords are trimmed
// before hashing as well as before verifying, so the two sides must stay alike. The queries share
// the connection looked up here by name, which has to be open before they run, and a query that is
// not wrapped in a try block passes qz::Error on to the caller.
qz::Database& db() { return qz::Database::get(DbName()); }

// The value of STOP_RIGHT that permits logon. In spite of the column's name it marks an active
// user; enrolment writes it and the logon queries filter on it.
const QString kValid = QStringLiteral("有效");

// Holds the installed writer in a function-local static, reached by reference so that the setter
// can assign to it. It stays null until SetDefaultTemplateWriter is called, and EnrolAdministrator
// then skips the templates.
TemplateWriter& templateWriter()
{
    static TemplateWriter writer = nullptr;
    return writer;
}

} // namespace

void SetDefaultTemplateWriter(TemplateWriter writer) { templateWriter() = writer; }

bool HasAdministrator()
{
    return db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE WHERE SYS_USER = :A"),
                       {{QStringLiteral("A"), QStringLiteral("是")}})
               .toInt()
           > 0;
}

StartupDialog ChooseStartupDialog()
{
    // The empty table must be tested first: it has no administrator either, so the next line alone
    // would answer Refused and a first run could never enrol.
    if (UserCount() == 0)
        return StartupDialog::Enrol;
    return HasAdministrator() ? StartupDialog::Logon : StartupDialog::Refused;
}

bool UserPasswordMatches(const QString& userId, const QString& password)
{
    const QVariant stored = db().scalar(QStringLiteral("SELECT USE_PASSWORD FROM SYS_USER_TABLE WHERE USE_ID = :ID"),
                                        {{QStringLiteral("ID"), userId}});
    // A null result means there is no hash to compare with, and it counts as a mismatch.
    return !stored.isNull() && VerifyPassword(password.trimmed(), stored.toString());
}

bool SetUserPassword(const QString& userId, const QString& password)
{
    try {
        // Hashing is inside the try block too, so a qz::Error from either step becomes false. An
        // unknown user number updates 0 rows and also gives false.
        return db().exec(QStringLiteral("UPDATE SYS_USER_TABLE SET USE_PASSWORD = :P WHERE USE_ID = :ID"),
                         {{QStringLiteral("P"), HashPassword(password.trimmed())}, {QStringLiteral("ID"), userId}})
               > 0;
    } catch (const qz::Error&) {
        return false;
    }
}

QString DefaultUserPassword()
{
    // An empty setting falls back to the built-in value, so the result is never empty.
    const QString stored = qz::Settings::read(QStringLiteral("DefaultUserPassword"));
    return stored.isEmpty() ? QStringLiteral("862") : stored;
}

void DeleteUserRows(qz::Database& base, const QString& userId)
{
    // The row in SYS_USER_TABLE itself is not touched here; removing it is left to the caller.
    const qz::Params id = {{QStringLiteral("ID"), userId}};
    base.exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE WHERE USE_ID = :ID"), id);
    // A table name cannot be a bound parameter, so it is joined into the statement; the names come
    // from gridLayoutTables, not from input. Tables that do not exist are passed over, because a
    // failing DELETE would throw in the middle of the caller's transaction.
    for (const QString& table : qz::gridLayoutTables())
        if (base.tableExists(table))
            base.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE USE_ID = :ID"), id);
}

void PurgeLayoutRowsOfGoneUsers()
{
    qz::Database& base = db();
    for (const QString& table : qz::gridLayoutTables()) {
        // The try block is inside the loop so that an error in one table does not keep the
        // following ones from being purged.
        try {
            if (base.tableExists(table))
                base.exec(QStringLiteral("DELETE FROM ") + table
                          + QStringLiteral(" WHERE NOT (USE_ID IN (SELECT USE_ID FROM SYS_USER_TABLE))"));
        } catch (const qz::Error&) {
        }
    }
}

int UserCount() { return db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE")).toInt(); }

QStringList LogonUserNames()
{
    QStringList names;
    QSqlQuery q = db().select(
        QStringLiteral("SELECT USE_NAME FROM SYS_USER_TABLE WHERE STOP_RIGHT = :S ORDER BY ") + qz::Dialect::insertionOrder(),
        {{QStringLiteral("S"), kValid}});
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

std::optional<LogonUser> FindLogonUser(const QString& idOrName, const QString& password)
{
    const QString text = idOrName.trimmed();
    // Trimmed like the password in EnrolAdministrator and SetUserPassword; otherwise a stray blank
    // at the end would fail the check.
    const QString typed = password.trimmed();
    // User numbers are kept in upper case; the one typed may not be.
    if (text.isEmpty())
        return std::nullopt;
    // Only the number is raised to upper case; the name is compared as typed. "a01" therefore
    // finds the user numbered "A01" and also a user whose name is "a01".
    QSqlQuery q = db().select(QStringLiteral("SELECT USE_ID, USE_NAME, SYS_USER, USE_PASSWORD FROM SYS_USER_TABLE "
                                             "WHERE (USE_ID = upper(:ID) OR USE_NAME = :NAME) AND STOP_RIGHT = :S ORDER BY ")
                                  + qz::Dialect::insertionOrder(),
                              {{QStringLiteral("ID"), text}, {QStringLiteral("NAME"), text}, {QStringLiteral("S"), kValid}});
    // Two rows can match, one by number and one by name, so a wrong password moves on to the next
    // row instead of ending the search.
    while (q.next()) {
        if (!VerifyPassword(typed, q.value(3).toString()))
            continue;
        return LogonUser{q.value(0).toString(), q.value(1).toString(), q.value(2).toString() == QStringLiteral("是")};
    }
    return std::nullopt;
}

EnrolCheck CheckEnrolData(const EnrolData& d)
{
    struct Rule {
        int field;
        QString value;
        const char* prompt;
    };
    // The numbers are those of EnrolCheck::field; 1 and 2 are absent because post code and fax may
    // be empty. The first failing rule wins: with phone and address both blank the result is field
    // 3.
    const Rule rules[] = {{0, d.companyName, "必须输入公司名称"}, {3, d.phone, "必须输入电话"},
                          {4, d.address, "必须输入地址"},      {5, d.userId, "必须输入用户编号"},
                          {6, d.userName, "必须输入用户姓名"}, {7, d.password, "必须输入用户口令"},
                          {8, d.confirmation, "必须确认用户口令"}};
    for (const Rule& r : rules)
        if (r.value.trimmed().isEmpty())
            return {r.field, QString::fromUtf8(r.prompt)};
    // Compared in the trimmed form that is hashed later, so "abc " and "abc" agree. A difference
    // is reported on field 7, the password, not on the confirmation.
    if (d.password.trimmed() != d.confirmation.trimmed())
        return {7, QStringLiteral("口令确认错误")};
    return {};
}

EnrolResult EnrolAdministrator(const EnrolData& d, const QString& workDate)
{
    // The hash is made before the transaction opens, so an error from it leaves the database
    // untouched.
    const QString hash = HashPassword(d.password.trimmed());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString userName = d.userName.trimmed();
    // Stored in upper case because FindLogonUser compares USE_ID with upper(:ID); a number kept as
    // "a01" could not be found by number.
    const QString userId = d.userId.trimmed().toUpper();
    qz::Database& base = db();
    EnrolResult result;
    // Covers the company, user and rights rows together. Each early return below leaves before
    // tx.commit(), so none of them is kept without the others.
    qz::Transaction tx(base);
    // Only a book without users gets its first administrator this way.
    if (UserCount() > 0) {
        result.failure = QStringLiteral("用户注册错误");
        return result;
    }
    try {
        const qz::Params company = {{QStringLiteral("NAME"), d.companyName.trimmed()},
                                    {QStringLiteral("POSTCODE"), d.postcode.trimmed().toUpper()},
                                    {QStringLiteral("FAX"), d.fax.trimmed()},
                                    {QStringLiteral("PHONE"), d.phone.trimmed()},
                                    {QStringLiteral("ADDRESS"), d.address.trimmed()},
                                    {QStringLiteral("USER"), userName},
                                    {QStringLiteral("TODAY"), today}};
        // The company row may already be there even though no user is. Updating it then avoids a
        // second "G001", and both statements take the same parameters.
        const bool exists =
            base.scalar(QStringLiteral("SELECT count(COMPANY_ID) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")).toInt() > 0;
        base.exec(exists ? QStringLiteral("UPDATE SYS_COMPANY_TABLE SET PRIOR_ID = 'G002', ORDER_ID = 1, COMPANY_NAME = :NAME, "
                                          "COMPANY_POSTCODE = :POSTCODE, COMPANY_FAX = :FAX, COMPANY_PHONE = :PHONE, "
                                          "COMPANY_ADDRESS = :ADDRESS, CREATE_NAME = :USER, CREATE_DATE = :TODAY "
                                          "WHERE COMPANY_ID = 'G001'")
                         : QStringLiteral("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, ORDER_ID, COMPANY_NAME, "
                                          "COMPANY_POSTCODE, COMPANY_FAX, COMPANY_PHONE, COMPANY_ADDRESS, CREATE_NAME, "
                                          "CREATE_DATE) VALUES ('G001', 'G002', 1, :NAME, :POSTCODE, :FAX, :PHONE, "
                                          ":ADDRESS, :USER, :TODAY)"),
                  company);
    } catch (const qz::Error&) {
        result.failure = QStringLiteral("公司名称注册错误");
        return result;
    }
    try {
        base.exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_PASSWORD, USE_ID, USE_NAME, SYS_USER, STOP_RIGHT, "
                                 "CREATE_NAME, CREATE_DATE) VALUES (:PASSWORD, :ID, :NAME, '是', :VALID, :CREATOR, :WORKDATE)"),
                  {{QStringLiteral("PASSWORD"), hash},
                   {QStringLiteral("ID"), userId},
                   {QStringLiteral("NAME"), userName},
                   {QStringLiteral("CREATOR"), userName},
                   {QStringLiteral("VALID"), kValid},
                   {QStringLiteral("WORKDATE"), workDate}});
        // Every program of the catalogue, with all seven rights.
        WriteRightsCatalogue(base);
        // With no users before this enrolment, any rights rows present are leftovers. They are
        // cleared so that they cannot collide with the new rows.
        base.exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        // Takes one row per program from SYS_PROGRAM_TABLE, so WriteRightsCatalogue must have run
        // first; with an empty catalogue the administrator would get no rights rows.
        base.exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                                 "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) "
                                 "SELECT :ID, COMPOSE_ID, PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' "
                                 "FROM SYS_PROGRAM_TABLE"),
                  {{QStringLiteral("ID"), userId}});
    } catch (const qz::Error&) {
        result.failure = QStringLiteral("用户注册错误");
        return result;
    }
    // The template catalogue in a level of its own: a failing row leaves no
    // part of it, and the administrator is still enrolled.
    if (templateWriter()) {
        try {
            // The inner commit only closes this level; the template rows become permanent with
            // tx.commit() below.
            qz::Transaction templates(base);
            templateWriter()(base);
            templates.commit();
        } catch (const qz::Error&) {
            result.templatesFailed = true;
        }
    }
    try {
        tx.commit();
    } catch (const qz::Error&) {
        result.failure = QStringLiteral("用户注册错误");
    }
    return result;
}
