// Start-up of the real program, offscreen, from process start to the logon
// window shown, without the splash's waiting time: on a fresh book and on a
// book of 100,000 orders. Reports milliseconds per start.
#include "QZDatabase.h"
#include "QZPassword.h"
#include "QZSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>
#include <memory>

namespace {

// The program beside the benchmarks in the build tree (build/app/qzsell).
QString programFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/qzsell"));
}

// A HOME whose default book holds one user and `orders` order rows.
std::unique_ptr<QTemporaryDir> makeHome(int orders)
{
    auto home = std::make_unique<QTemporaryDir>();
    qz::declareSchemas();
    // This path has to be the one the program derives from HOME by default. startOnce points HOME
    // at this folder, and with another path the program would not open the book prepared here.
    const QString file = home->filePath(QStringLiteral(".local/share/qzsell/data/zuzazavezivurozized.db"));
    qz::Database& db = qz::Database::open(QStringLiteral("BENCH"), file);
    db.exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, STOP_RIGHT) "
                           "VALUES ('A01', '张三', :P, '是', '有效')"),
            {{QStringLiteral("P"), HashPassword(QStringLiteral("pw"))}});
    if (orders > 0) {
        // The order tables arrive with their subsystem; a table of the same size stands in.
        db.exec(QStringLiteral("CREATE TABLE BENCH_ORDER (ORDER_RECORD_ID VARCHAR(14) PRIMARY KEY, ORDER_ID VARCHAR(20), "
                               "CLIENT_RECORD_ID VARCHAR(14), ORDER_DATE DATE, TOTAL_MONEY NUMERIC, NOTE VARCHAR(120))"));
        qz::Transaction tx(db);
        // The values derive from i: row 5001 becomes "D000000005001" and "XS00005001" with client
        // "K000000000001", because clients repeat after 5,000, and a total of 6251.25.
        for (int i = 0; i < orders; ++i)
            db.exec(QStringLiteral("INSERT INTO BENCH_ORDER VALUES (:R, :I, :C, '2024-05-01', :M, '订单备注说明')"),
                    {{QStringLiteral("R"), QStringLiteral("D%1").arg(i, 12, 10, QLatin1Char('0'))},
                     {QStringLiteral("I"), QStringLiteral("XS%1").arg(i, 8, 10, QLatin1Char('0'))},
                     {QStringLiteral("C"), QStringLiteral("K%1").arg(i % 5000, 12, 10, QLatin1Char('0'))},
                     {QStringLiteral("M"), i * 1.25}});
        tx.commit();
    }
    // Closed before the folder is handed out, so this process no longer holds the file when the
    // program opens it.
    qz::Database::close(QStringLiteral("BENCH"));
    // Describes a single 1024 by 768 screen for Qt's offscreen platform; startOnce passes the
    // file's path to the program.
    QFile screen(home->filePath(QStringLiteral("screen.json")));
    if (screen.open(QIODevice::WriteOnly))
        screen.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768}]})");
    return home;
}

// One start; the milliseconds outside the splash's wait, or -1.
double startOnce(const QTemporaryDir& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any of these, inherited from the caller's environment, could lead the program away from the
    // files under the prepared HOME.
    for (const char* name : {"QZSELL_SETTINGS", "QZSELL_DATABASE", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + home.filePath(QStringLiteral("screen.json")));
    // Turns on the info messages of the start-up category. The loop below finds its three moments
    // by searching for them in the error output, so with them off every start would end as -1.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qzsell.startup.info=true"));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process is, so that creating it counts as part of the start-up.
    clock.start();
    p.start(programFile(), {});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray log;
    qint64 splashShown = -1, splashEnded = -1, logon = -1;
    // Ends when the logon message is seen, when 30 seconds have passed, or when the program exits
    // early.
    while (logon < 0 && clock.elapsed() < 30000 && p.state() == QProcess::Running) {
        // A moment is stamped only after this wait returns, so the short limit keeps the stamps
        // within a few milliseconds of the messages.
        p.waitForReadyRead(2);
        // The output is collected rather than searched piece by piece, because a message may
        // arrive split over two reads.
        log += p.readAllStandardError();
        // The test for a negative value keeps the first sighting; the text stays in the collected
        // log and would match again on every later turn.
        if (splashShown < 0 && log.contains("splash shown"))
            splashShown = clock.elapsed();
        if (splashEnded < 0 && log.contains("splash ended"))
            splashEnded = clock.elapsed();
        if (log.contains("logon window shown"))
            logon = clock.elapsed();
    }
    ::kill(pid_t(p.processId()), SIGTERM);
    // Waits for the process to end, so that the next start does not overlap with this one on the
    // same book.
    p.waitForFinished(10000);
    if (logon < 0 || splashShown < 0 || splashEnded < 0)
        return -1;
    // With the splash shown at 200 ms and ended at 1700 ms, and the logon window at 1900 ms, the
    // result is 1900 - 1500 = 400 ms.
    return double(logon - (splashEnded - splashShown));
}

void run(benchmark::State& state, int orders)
{
    if (!QFile::exists(programFile())) {
        state.SkipWithError("build the program first (app/qzsell)");
        return;
    }
    // Made once, outside the measured time, and used by every start of the run. The pointer keeps
    // the folder on disk until run returns.
    const auto home = makeHome(orders);
    for (auto _ : state) {
        const double ms = startOnce(*home);
        if (ms < 0) {
            state.SkipWithError("the program did not reach the logon window");
            return;
        }
        // The library expects seconds here, while startOnce gives milliseconds.
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartupFreshBook(benchmark::State& state) { run(state, 0); }
void BM_Startup100kOrders(benchmark::State& state) { run(state, 100000); }

} // namespace

// Manual time makes the library report the value set in run instead of its own clock, which would
// include the splash's wait and the shutdown. The figure is the mean of five starts.
BENCHMARK(BM_StartupFreshBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Startup100kOrders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
