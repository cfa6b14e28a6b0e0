#pragma once
// Shared set-up of the start-up and main-window tests: users with hashed
// passwords, a process of its own for the single-instance lock, the session
// state put back after each test, and a small enrolled book.
#include "QZDatabase.h"
#include "QZFun.h"
#include "QZPassword.h"
#include "QZShellState.h"
#include "QZUsers.h"
#include "TMainForm.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace shelltest {

// A user row; the password is stored hashed as the program stores it.
inline void addUser(qz::Database& db, const QString& id, const QString& name, const QString& password, bool admin,
                    const QString& state = QStringLiteral("有效"))
{
    db.exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, STOP_RIGHT) "
                           "VALUES (:I, :N, :P, :A, :S)"),
            {{QStringLiteral("I"), id},
             {QStringLiteral("N"), name},
             {QStringLiteral("P"), HashPassword(password)},
             {QStringLiteral("A"), admin ? QStringLiteral("是") : QStringLiteral("否")},
             {QStringLiteral("S"), state}});
}

// The browse right of one program of the catalogue.
inline void grantBrowse(qz::Database& db, const QString& user, const QString& group, const QString& program)
{
    db.exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, BROWSE_RIGHT) "
                           "SELECT :U, p.COMPOSE_ID, p.PROGRAM_ID, '是' FROM SYS_PROGRAM_TABLE p JOIN SYS_COMPOSE_TABLE g "
                           "ON g.COMPOSE_ID = p.COMPOSE_ID WHERE g.COMPOSE_NAME = :G AND p.PROGRAM_NAME = :P"),
            {{QStringLiteral("U"), user}, {QStringLiteral("G"), group}, {QStringLiteral("P"), program}});
}

// Every test process gets its own single-instance lock; windows and the
// session state do not outlive the test.
struct Session {
    Session()
    {
        qputenv("USER", QByteArray("qzshelltest-") + QByteArray::number(QCoreApplication::applicationPid()));
        reset();
    }
    ~Session()
    {
        TMainForm::UnregisterAll();
        reset();
    }
    // The folders too: a main window of an earlier test set them to its own
    // data folder, gone since.
    static void reset()
    {
        gCurrentUserId = QStringLiteral("G001");
        gIsAdministrator = false;
        gDatabaseFolder.clear();
        gProgramFolder.clear();
    }
};

// A small book: one of each base record, a product, a client with a gift.
inline void seedSmallBook(qz::Database& db)
{
    const QStringList rows = {
        QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT, DECIMAL_NUMBER) VALUES ('个', 0), ('公斤', 2)"),
        QStringLiteral("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KICKBACK_RATE, CLIENT_KIND_ORDER) "
                       "VALUES ('0000000001', '批发客户', 5, 1)"),
        QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                       "VALUES ('001', 'G001', '电器', 1), ('001001', '001', '电视机', 1)"),
        QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                       "VALUES ('001', 'G001', '华东', 1), ('001001', '001', '杭州', 1)"),
        QStringLiteral("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES ('001', 'G001', '销售部', 1)"),
        QStringLiteral("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
                       "VALUES ('001', 'E240101000001', 'E01', '王小明')"),
        QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                       "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_NUMBER) "
                       "VALUES ('240101000001', '001001', 'P001', '彩色电视机', '29寸', '个', 1999, 10)"),
        QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, CLIENT_KIND_ID, STATUS) "
                       "VALUES ('240101000001', 'C001', '杭州百货公司', '001001', '0000000001', '未审核')"),
        QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME, GIFT_PRICE) VALUES ('台历', 12.5)"),
        QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME, GIFT_PRICE, GIFT_NUMBER, "
                       "GIFT_MONEY, STATUS) VALUES ('G0001', '240101000001', '2024-05-20', '台历', 12.5, 2, 25, '未赠送')"),
    };
    for (const QString& sql : rows)
        db.exec(sql);
}

// The administrator "A01" (password "pw") enrolled on a small book and logged on.
inline void enrolOnSmallBook(qz::Database& db)
{
    const EnrolResult enrolled = EnrolAdministrator({QStringLiteral("晨帆贸易有限公司"), QStringLiteral("310000"), QStringLiteral("0571-1"),
                                                     QStringLiteral("0571-2"), QStringLiteral("杭州"), QStringLiteral("A01"),
                                                     QStringLiteral("管理员"), QStringLiteral("pw"), QStringLiteral("pw")},
                                                    QStringLiteral("2024-05-20"));
    ASSERT_TRUE(enrolled.failure.isEmpty()) << enrolled.failure.toStdString();
    seedSmallBook(db);
    gCurrentUserId = QStringLiteral("A01");
    gCurrentUserName = QStringLiteral("管理员");
    gIsAdministrator = true;
}

} // namespace shelltest
