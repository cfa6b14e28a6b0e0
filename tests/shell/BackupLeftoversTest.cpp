// What killed backups and restores leave behind goes at the next one, and
// nothing else; a running backup keeps its file; restored template bodies get
// their ids' case back; the restore offers archives.
#include "ChildWindows.h"
#include "QZDataBackup.h"
#include "QZLogonState.h"
#include "QZRightsCatalogue.h"
#include "ShellFixture.h"
#include "TQZBackupFile.h"
#include "TestSupport.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

using qz::test::readFile;
using qz::test::writeFile;

namespace {

class BackupLeftovers : public ::testing::Test {
protected:
    qz::test::TempDatabase tmp;
    qz::test::ScriptedSeam seam;
    QTemporaryDir out; // the backup folder

    void SetUp() override
    {
        for (int i = 1; i <= 50; ++i)
            tmp.db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME) VALUES (:R, :I, '客户')"),
                          {{QStringLiteral("R"), QStringLiteral("C%1").arg(i)}, {QStringLiteral("I"), QString::number(i)}});
    }
    static qz::Database& db() { return qz::Database::get(); }
    QString dataFolder() const { return QFileInfo(tmp.file()).absolutePath(); }
    QStringList in(const QString& folder, const QString& pattern) const
    {
        return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                                      QDir::Name);
    }
    // The loop's archives are "某公司"'s; ours another company's, so that no two names clash.
    QString backUp(TQZBackupFile& archiver)
    {
        const QString archive = qz::backup::archiveNameFor(out.path(), QStringLiteral("本公司"), QDateTime::currentDateTime());
        EXPECT_TRUE(qz::backup::backupDataFolder(db(), archiver, archive)) << seam.texts().join(QLatin1Char('|')).toStdString();
        return archive;
    }
    // What is in the folder, as it would stand two minutes later.
    void age(const QString& folder, const QString& pattern) const
    {
        const timespec earlier[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        for (const QString& name : in(folder, pattern))
            ::utimensat(AT_FDCWD, QFile::encodeName(QDir(folder).filePath(name)).constData(), earlier, AT_SYMLINK_NOFOLLOW);
    }
    // A loop of backups or restores in a process of its own.
    void startLoop(QProcess& loop, const char* mode, const QString& target)
    {
        loop.start(QStringLiteral(QZ_DATA_SAFETY_LOOP), {QString::fromLatin1(mode), tmp.file(), target});
        ASSERT_TRUE(loop.waitForStarted(10000));
        ASSERT_TRUE(loop.waitForReadyRead(10000)) << loop.readAllStandardError().toStdString();
    }
};

} // namespace

TEST_F(BackupLeftovers, KilledBackupsAndRestoresLeaveNothingAfterTheNextOne)
{
    QZ_SKIP_ON_SERVER("kills backups and restores of a database file");
    TQZBackupFile archiver;
    const QString archive = backUp(archiver);
    qz::Database::close(DbName());
    for (const char* mode : {"backup", "restore"})
        for (int run = 0; run < 8; ++run) {
            QProcess loop;
            startLoop(loop, mode, mode == QLatin1String("backup") ? out.path() : archive);
            QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
            loop.kill();
            loop.waitForFinished(10000);
        }
    qz::Database::open(DbName(), tmp.file(), qz::Database::OpenMode::Existing);
    // What a kill may leave, for certain; and names of other forms, which stay.
    writeFile(dataFolder() + QStringLiteral("/.restore-Ab12Cd/zuzazavezivurozized.db"), "half");
    writeFile(dataFolder() + QStringLiteral("/.restore-Ab12Cd/.qzrestore-x1Y2z3"), "half");
    writeFile(out.filePath(QStringLiteral("某公司vaderavav2026-12-27 09.30.15-2备份文件.part")), "half");
    writeFile(dataFolder() + QStringLiteral("/.restore-keep/mine"), "keep");
    writeFile(dataFolder() + QStringLiteral("/.restore-Zz99Zz/sub/mine"), "keep");
    writeFile(out.filePath(QStringLiteral("notes.part")), "keep");
    writeFile(out.filePath(QStringLiteral("某公司vaderavav2026-12-27 09.30备份文件.part.txt")), "keep");
    age(dataFolder(), QStringLiteral(".restore-*"));
    age(out.path(), QStringLiteral("*.part*"));
    // One made a moment ago may be a run's that has not locked it yet: it stays.
    writeFile(dataFolder() + QStringLiteral("/.restore-Fr3sh1/zuzazavezivurozized.db"), "new");

    seam.clear();
    const QString next = backUp(archiver);
    EXPECT_EQ(in(out.path(), QStringLiteral("*.part")), QStringList{QStringLiteral("notes.part")});
    EXPECT_TRUE(qz::backup::restoreDataFolder(DbName(), archiver, next)) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(in(dataFolder(), QStringLiteral(".restore-*")),
              (QStringList{QStringLiteral(".restore-Fr3sh1"), QStringLiteral(".restore-Zz99Zz"), QStringLiteral(".restore-keep")}));
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("/.restore-Zz99Zz/sub/mine")), QByteArray("keep"));
    EXPECT_EQ(readFile(out.filePath(QStringLiteral("某公司vaderavav2026-12-27 09.30备份文件.part.txt"))), QByteArray("keep"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE")).toInt(), 50);
}

TEST_F(BackupLeftovers, WhatARunningBackupOrRestoreHoldsStays)
{
    QZ_SKIP_ON_SERVER("a second process backs up the same database file");
    QProcess loop;
    startLoop(loop, "backup", out.path());
    TQZBackupFile archiver;
    for (int i = 0; i < 15; ++i)
        backUp(archiver);
    // Had one of these taken the other's ".part" for a leftover, its backup would have failed and ended the loop.
    EXPECT_EQ(loop.state(), QProcess::Running) << loop.readAllStandardError().toStdString();
    loop.kill();
    loop.waitForFinished(10000);

    // A long run (a large file, a question left open) holds what it writes however old it is.
    const QString part = out.filePath(QStringLiteral("某公司vaderavav2026-12-27 09.30备份文件.part"));
    const QString staging = dataFolder() + QStringLiteral("/.restore-L0ng00");
    writeFile(part, "running");
    writeFile(staging + QStringLiteral("/zuzazavezivurozized.db"), "running");
    age(out.path(), QStringLiteral("*.part"));
    age(dataFolder(), QStringLiteral(".restore-*"));
    {
        const qz::backup::WorkLock backup(part), restore(staging);
        ASSERT_TRUE(backup.held() && restore.held());
        backUp(archiver);
        EXPECT_TRUE(QFileInfo::exists(part));
        EXPECT_TRUE(QFileInfo::exists(staging));
    }
    backUp(archiver); // once let go, they are leftovers
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_FALSE(QFileInfo::exists(staging));
}

TEST_F(BackupLeftovers, RestoredTemplateBodiesAreNamedAsTheirIds)
{
    QZ_SKIP_ON_SERVER("bodies are rows on a server");
    for (const char* id : {"A202900000120", "BX202900000121", "202900000122"})
        db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES ('I', :ID, 'n', 'M')"),
                  {{QStringLiteral("ID"), QString::fromLatin1(id)}});
    for (const char* name : {"A202900000120", "BX202900000121", "202900000122", "Notes"})
        writeFile(QDir(dataFolder()).filePath(QString::fromLatin1(name)), QByteArray("body ") + name);
    TQZBackupFile archiver;
    const QString archive = backUp(archiver);
    // A fresh machine: only the database is there.
    for (const char* name : {"A202900000120", "BX202900000121", "202900000122", "Notes"})
        QFile::remove(QDir(dataFolder()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(qz::backup::restoreDataFolder(DbName(), archiver, archive));
    for (const char* id : {"A202900000120", "BX202900000121", "202900000122"})
        EXPECT_EQ(readFile(QDir(dataFolder()).filePath(QString::fromLatin1(id))), QByteArray("body ") + id) << id;
    EXPECT_TRUE(in(dataFolder(), QStringLiteral("a2029*")).isEmpty());
    EXPECT_TRUE(in(dataFolder(), QStringLiteral("bx2029*")).isEmpty());
    // A file no row owns keeps the stored name.
    EXPECT_EQ(readFile(QDir(dataFolder()).filePath(QStringLiteral("notes"))), QByteArray("body Notes"));
}

namespace {

// Records the filter the file chooser is opened with.
struct FilterSeam : qz::test::ScriptedSeam {
    QString filter;
    QString openFileName(QWidget* w, const QString& c, const QString& d, const QString& f) override
    {
        filter = f;
        return ScriptedSeam::openFileName(w, c, d, f);
    }
};

} // namespace

TEST(BackupChooser, TheRestoreOffersArchivesNotUnfinishedOnes)
{
    QZ_SKIP_ON_SERVER("a server database is restored by its administrator, without the chooser");
    qz::test::TempDatabase tmp;
    shelltest::Session session;
    FilterSeam seam;
    WriteRightsCatalogue(tmp.db());
    shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
    gCurrentUserId = QStringLiteral("A01");
    gIsAdministrator = true;
    RegisterChildWindows();
    {
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        main.show();
        main.Item(QStringLiteral("N54"))->trigger(); // cancelled in the chooser
    }
    gIsAdministrator = false;
    const QString first = seam.filter.section(QStringLiteral(";;"), 0, 0);
    const QString patterns = first.mid(first.indexOf(QLatin1Char('(')) + 1).chopped(1);
    const auto offered = [&](const QString& name) { return QDir::match(patterns.split(QLatin1Char(' ')), name); };
    EXPECT_TRUE(offered(QStringLiteral("某公司vaderavav2026-12-27 09.30备份文件")));
    EXPECT_TRUE(offered(QStringLiteral("某公司vaderavav2026-12-27 09.30.15-2备份文件")));
    EXPECT_FALSE(offered(QStringLiteral("某公司vaderavav2026-12-27 09.30备份文件.part")));
    EXPECT_TRUE(seam.filter.contains(QStringLiteral("(*)"))) << "an archive renamed by hand can still be chosen";
}
