// The real program binary: --help and --version, the missing display, a wrong
// command line, the first run's enrolment and a clean end (status 0, no -wal
// file) on a fresh HOME, and the logon window on a book with users.
#include "QZSchema.h"
#include "QZSettings.h"
#include "ShellFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The program started on a fresh HOME with nothing configured.
struct Program {
    // Declared before process and so destroyed after it: the QProcess destructor kills a program
    // still running and waits for it, and the folder it works in is removed afterwards.
    QTemporaryDir home;
    QProcess process;
    // Standard error collected so far. Reading a channel of a QProcess empties it, so reach() and
    // finish() both append here and the tests search the sum.
    QString log;

    QProcessEnvironment environment(bool display = true) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Inherited values could lead the program to another book or display. Without the two XDG
        // folders it falls back to those below HOME, which defaultDatabase() counts on.
        for (const char* name : {"QZSELL_SETTINGS", "QZSELL_DATABASE", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY",
                                 "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        // The single-instance lock and socket live here, apart from other runs.
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qzsell.startup.info=true"));
        // With display false no platform is named and both display variables are gone, which is
        // the state the missing-display test needs.
        if (display) {
            // A 1024 x 768 screen, so the start-up has no screen notice.
            QFile screen(home.filePath(QStringLiteral("screen.json")));
            if (screen.open(QIODevice::WriteOnly))
                screen.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                                  "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
            // The configuration file is flushed and closed when screen leaves this block, before
            // start() launches the program that reads it.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
        }
        return env;
    }
    QString defaultDatabase() const { return home.filePath(QStringLiteral(".local/share/qzsell/data/zuzazavezivurozized.db")); }

    void start(const QStringList& args, bool display = true)
    {
        process.setProcessEnvironment(environment(display));
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(QZSELL_BINARY), args);
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Runs to the end; the exit status.
    int finish()
    {
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(process.waitForFinished(30000));
        log += QString::fromUtf8(process.readAllStandardError());
        // A process that dies of SIGTERM itself counts as CrashExit. After a kill() in a test this
        // line therefore demands that the program caught the signal and ended by its own exit.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << log.toStdString();
        return process.exitCode();
    }
    // Waits for a line of the start-up log.
    bool reach(const QString& step)
    {
        QElapsedTimer clock;
        clock.start();
        while (!log.contains(step) && process.state() == QProcess::Running && clock.elapsed() < 30000) {
            // Waits in slices of 100 ms so that the state and the clock are looked at again.
            // Reading after the wait still picks up a line printed just before the program ended.
            process.waitForReadyRead(100);
            log += QString::fromUtf8(process.readAllStandardError());
        }
        return log.contains(step);
    }
    QString out() { return QString::fromUtf8(process.readAllStandardOutput()); }
};

} // namespace

TEST(Program, HelpAndVersionPrintAndExitWithoutADisplay)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        Program p;
        p.start({option}, false);
        EXPECT_EQ(p.finish(), 0);
        const QString out = p.out();
        EXPECT_TRUE(out.contains(option == QLatin1String("--help") ? QStringLiteral("--database") : QStringLiteral("晨帆dododazu")))
            << out.toStdString();
        EXPECT_FALSE(QFile::exists(p.home.filePath(QStringLiteral(".config/qzsell/qzsell.ini"))));
    }
}

TEST(Program, WithoutADisplayOneLineInsteadOfAnAbort)
{
    Program p;
    p.start({}, false);
    EXPECT_EQ(p.finish(), 1);
    // trimmed() drops the closing newline, which would otherwise give an empty second piece and a
    // count of 2.
    const QStringList lines = p.log.trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 1) << p.log.toStdString();
    EXPECT_TRUE(p.log.contains(QStringLiteral("找不到图形显示"))) << p.log.toStdString();
    EXPECT_FALSE(QFile::exists(p.defaultDatabase()));
}

TEST(Program, AnEmptyOrBareDatabaseOptionIsRefused)
{
    for (const QStringList& args : {QStringList{QStringLiteral("--database")}, QStringList{QStringLiteral("--database"), QString()},
                                    QStringList{QStringLiteral("--database=")}}) {
        Program p;
        p.start(args);
        // Status 2 sets a refused command line apart from the missing display's status 1. A screen
        // is supplied here, so its absence cannot be the cause.
        EXPECT_EQ(p.finish(), 2);
        EXPECT_TRUE(p.log.contains(QStringLiteral("--database"))) << p.log.toStdString();
        EXPECT_FALSE(QFile::exists(p.defaultDatabase())) << "fell back to the default";
    }
}

TEST(Program, FirstRunReachesTheEnrolmentAndQuitsCleanly)
{
    Program p;
    p.start({});
    // The test must stop here if the program has ended: processId() would then be 0, and kill(0,
    // SIGTERM) signals the test's own process group.
    ASSERT_TRUE(p.reach(QStringLiteral("enrolment window shown"))) << p.log.toStdString();
    EXPECT_TRUE(p.log.contains(QStringLiteral("splash shown")));
    ASSERT_TRUE(QFile::exists(p.defaultDatabase()));
    ::kill(pid_t(p.process.processId()), SIGTERM);
    EXPECT_EQ(p.finish(), 0) << p.log.toStdString();
    // SQLite deletes the -wal and -shm files when the last connection closes properly, so a
    // leftover means the book was not closed.
    EXPECT_FALSE(QFile::exists(p.defaultDatabase() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(p.defaultDatabase() + QStringLiteral("-shm")));
}

TEST(Program, ABookWithUsersReachesTheLogon)
{
    Program p;
    {
        // The default book of this HOME, made beforehand with one user.
        qz::declareSchemas();
        qz::Database& db = qz::Database::open(QStringLiteral("FIXTURE"), p.defaultDatabase());
        shelltest::addUser(db, QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
        // Closed before the program starts, so that it finds a settled file and no second
        // connection on it.
        qz::Database::close(QStringLiteral("FIXTURE"));
    }
    p.start({});
    ASSERT_TRUE(p.reach(QStringLiteral("logon window shown"))) << p.log.toStdString();
    EXPECT_FALSE(p.log.contains(QStringLiteral("enrolment")));
    ::kill(pid_t(p.process.processId()), SIGTERM);
    EXPECT_EQ(p.finish(), 0) << p.log.toStdString();
    EXPECT_FALSE(QFile::exists(p.defaultDatabase() + QStringLiteral("-wal")));
}

TEST(Program, AnotherProgramsDatabaseEndsTheStart)
{
    Program p;
    const QString foreign = p.home.filePath(QStringLiteral("photos.db"));
    {
        qz::declareSchemas();
        qz::Database& db = qz::Database::open(QStringLiteral("FOREIGN"), foreign);
        // The file stays a sound SQLite book with the other tables in place; the refusal has to
        // come from this one missing table.
        db.exec(QStringLiteral("DROP TABLE SYS_SCHEMA_MIGRATION"));
        qz::Database::close(QStringLiteral("FOREIGN"));
    }
    // Under offscreen the message box would wait; the same line goes to stderr first.
    p.start({QStringLiteral("--database"), foreign});
    ASSERT_TRUE(p.reach(QStringLiteral("不是本程序的数据库"))) << p.log.toStdString();
    ::kill(pid_t(p.process.processId()), SIGTERM);
    // The exact status is left open, but finish() still demands a normal exit rather than death by
    // the signal.
    EXPECT_NE(p.finish(), 0);
    EXPECT_FALSE(p.log.contains(QStringLiteral("logon window shown")));
}
