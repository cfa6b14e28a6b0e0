#pragma once
// Shared set-up of the start-up and main-window tests: users with hashed
// passwords, a process of its own for the single-instance lock, and the
// session state put back after each test.
#include "QZDatabase.h"
#include "QZFun.h"
#include "QZPassword.h"
#include "QZShellState.h"
#include "TMainForm.h"

#include <QCoreApplication>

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

} // namespace shelltest
