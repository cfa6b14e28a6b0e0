// A book on a read-only mount (or in a folder without write permission) is
// refused at start-up as one that cannot be written, not as no database.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using qz::test::readFile;
using qz::test::writeFile;

TEST(ReadOnlyBook, StartUpSaysTheFolderCannotBeWritten)
{
    if (qz::test::onServer())
        GTEST_SKIP() << "a database file only";
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("books"));
    {
        qz::test::TempDatabase made; // a sound book of the program, copied to a folder of its own
        made.db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(made.file(), folder + QStringLiteral("/books.db")));
    }
    const QString book = folder + QStringLiteral("/books.db");
    const QByteArray before = readFile(book);
    // A read-only mount where this process may make one, else a folder without write permission.
    QString program = QStringLiteral(QZSELL_BINARY);
    QStringList args{QStringLiteral("--database"), book};
    if (::geteuid() == 0) {
        if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")}) != 0)
            GTEST_SKIP() << "no read-only mount can be made here";
        args = QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
                           QStringLiteral("-c"), QStringLiteral("mount --bind -o ro \"$1\" \"$1\" && shift && exec \"$@\""),
                           QStringLiteral("sh"), folder, program}
            + args;
        program = QStringLiteral("unshare");
    } else {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QZSELL_DATABASE"));
    env.remove(QStringLiteral("QZSELL_SETTINGS"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    // A 1024 x 768 screen: no screen notice before the database is looked at.
    writeFile(home.filePath(QStringLiteral("screen.json")),
              R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + home.filePath(QStringLiteral("screen.json")));
    p.setProcessEnvironment(env);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(10000));
    // Under offscreen the message box would wait; its text goes to stderr first.
    QString log;
    for (int wait = 0; wait < 300 && !log.contains(QStringLiteral("qzsell:")) && p.state() == QProcess::Running; ++wait) {
        p.waitForReadyRead(100);
        log += QString::fromUtf8(p.readAllStandardError());
    }
    p.terminate();
    p.waitForFinished(10000);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(log.contains(QStringLiteral("不能写入"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("不是数据库文件"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("logon window shown")));
    EXPECT_EQ(readFile(book), before);
}
