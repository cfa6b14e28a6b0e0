// The data-folder backup: a snapshot of the live database with the folder's
// other files, restored elsewhere with every row; archive names never clash.
#include "QZDataBackup.h"
#include "QZDatabase.h"
#include "QZSnapshot.h"
#include "TQZBackupFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using qz::test::readFile;
using qz::test::writeFile;

namespace {

// T_ROWS as a restored copy holds it: the SQLite file, opened as the program
// opens one, or the server's dump, read back by the server's own tool.
QMap<int, QString> restoredRows(const QString& database)
{
    // Filled from whichever form the snapshot takes, so the tests compare ids and names without
    // knowing which kind of database they run on.
    QMap<int, QString> rows;
    if (!test::onServer()) {
        // Opened under a connection name of its own, so the live database stays open beside the
        // copy.
        Database& copy = Database::open(QStringLiteral("RESTORED"), database, Database::OpenMode::Existing);
        EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The query belongs to the loop and is gone before the connection is closed below; Qt
        // counts a connection as in use while a query on it lives.
        for (QSqlQuery q = copy.select(QStringLiteral("SELECT ID, NAME FROM T_ROWS")); q.next();)
            rows.insert(q.value(0).toInt(), q.value(1).toString());
        Database::close(QStringLiteral("RESTORED"));
        return rows;
    }
    QProcess restore;
    // The table is named in lower case because PostgreSQL folds unquoted names, and --file=- sends
    // the script to standard output, where it is read below.
    restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--table=t_rows"), QStringLiteral("--file=-"), database});
    // A function that returns a value cannot use ASSERT, so a failed tool is only noted here and
    // the rows come back missing, which the callers' counts then show as well.
    EXPECT_TRUE(restore.waitForFinished(30000) && restore.exitCode() == 0) << restore.readAllStandardError().toStdString();
    // The rows are the lines between the COPY statement and its end mark.
    bool inCopy = false;
    // In COPY's text form a row is its columns parted by tabs: "7", a tab and "changed" gives key
    // 7 and value "changed". The COPY line and the end mark switch the state and are not taken as
    // rows themselves.
    for (const QString& line : QString::fromUtf8(restore.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("COPY ")))
            inCopy = true;
        else if (line == QLatin1String("\\."))
            inCopy = false;
        else if (inCopy)
            rows.insert(line.section(QLatin1Char('\t'), 0, 0).toInt(), line.section(QLatin1Char('\t'), 1));
    }
    return rows;
}

// Each test starts from a fresh database of 500 rows and one plain file beside it. Archives and
// restored copies go to a separate temporary folder, so a backup never finds its own output among
// the files it has to collect.
class DataBackupTest : public ::testing::Test {
protected:
    test::TempDatabase data;
    test::ScriptedSeam seam;
    QTemporaryDir out;

    void SetUp() override
    {
        Database& db = data.db();
        db.exec(QStringLiteral("CREATE TABLE T_ROWS (ID INTEGER PRIMARY KEY, NAME TEXT)"));
        // The names run from 客户1 to 客户500; being Chinese, they also show whether text survives the
        // dump and the reading back.
        for (int i = 1; i <= 500; ++i)
            db.exec(QStringLiteral("INSERT INTO T_ROWS (ID, NAME) VALUES (:id, :name)"),
                    {{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("客户%1").arg(i)}});
        writeFile(data.dataFolder() + QStringLiteral("/report.tpl"), "template");
    }
};

TEST_F(DataBackupTest, SnapshotAndFolderFilesRestoreWithEveryRow)
{
    Database& db = data.db();
    const QString live = QFileInfo(snapshotPath(db)).fileName(); // on a server, its dump
    const QString archive = backup::archiveNameFor(out.path(), QStringLiteral("某公司"), QDateTime(QDate(2014, 5, 1), QTime(9, 30)));
    EXPECT_EQ(archive, out.path() + QStringLiteral("/某公司vaderavav2014-05-01 09.30备份文件"));

    TQZBackupFile archiver;
    // Rows written and not yet checkpointed still count, and the -wal file
    // that holds them is not archived.
    db.exec(QStringLiteral("UPDATE T_ROWS SET NAME = 'changed' WHERE ID = 7"));
    // Fatal on failure, since everything after it reads the archive.
    ASSERT_TRUE(backup::backupDataFolder(db, archiver, archive)) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral(".part")));

    const QString restored = out.filePath(QStringLiteral("restored"));
    QDir().mkpath(restored);
    QStringList names;
    // Notes the bare name of each file as it is restored; the path and the other arguments are
    // left as they come.
    archiver.OnRestoreFile = [&](TQZBackupFile&, QString& name, int, bool&) { names.append(QFileInfo(name).fileName()); };
    ASSERT_TRUE(archiver.Restore(archive, restored));
    QStringList expected{live, QStringLiteral("report.tpl")};
    // Both lists are sorted because the order inside the archive does not matter; comparing whole
    // lists still catches an extra or a repeated file.
    expected.sort();
    names.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(readFile(restored + QStringLiteral("/report.tpl")), QByteArray("template"));

    const QMap<int, QString> rows = restoredRows(restored + QLatin1Char('/') + live);
    // Row 7 carries the late update and row 8 its first name, so the change arrived and its
    // neighbour was left alone; the count stays at 500 because an update adds no row.
    EXPECT_EQ(rows.size(), 500);
    EXPECT_EQ(rows.value(7), QStringLiteral("changed"));
    EXPECT_EQ(rows.value(8), QStringLiteral("客户8"));
}

// Another connection's write in progress is not part of the snapshot.
TEST_F(DataBackupTest, SnapshotLeavesOutUncommittedWrites)
{
    Database& other = data.second();
    // The transaction stays open across the whole backup, so row 9999 exists only for this second
    // connection while the snapshot is taken.
    other.begin();
    other.exec(QStringLiteral("INSERT INTO T_ROWS (ID, NAME) VALUES (9999, 'pending')"));
    TQZBackupFile archiver;
    const QString archive = out.filePath(QStringLiteral("a备份文件"));
    // The result is kept and asserted only after the commit: a failing ASSERT leaves the test at
    // once and would leave the transaction open.
    const bool written = backup::backupDataFolder(data.db(), archiver, archive);
    other.commit();
    ASSERT_TRUE(written);
    const QString restored = out.filePath(QStringLiteral("restored"));
    QDir().mkpath(restored);
    ASSERT_TRUE(archiver.Restore(archive, restored));
    const QMap<int, QString> rows = restoredRows(restored + QLatin1Char('/') + QFileInfo(snapshotPath(data.db())).fileName());
    EXPECT_EQ(rows.size(), 500);
    EXPECT_FALSE(rows.contains(9999));
    // Shows that the pending row was real and did get committed: 501 in the live table against 500
    // in the copy.
    EXPECT_EQ(data.db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_ROWS")).toInt(), 501);
}

TEST_F(DataBackupTest, TwoBackupsInOneMinuteKeepBoth)
{
    // The name depends on what already lies in the folder, so each backup must be written before
    // the next name is asked for. With the same moment given three times the names end in 09.30,
    // then 09.30.12, then 09.30.12-2.
    const QDateTime at(QDate(2014, 5, 1), QTime(9, 30, 12));
    TQZBackupFile archiver;
    const QString first = backup::archiveNameFor(out.path(), QStringLiteral("某公司"), at);
    ASSERT_TRUE(backup::backupDataFolder(data.db(), archiver, first));
    const QString second = backup::archiveNameFor(out.path(), QStringLiteral("某公司"), at);
    EXPECT_EQ(second, out.path() + QStringLiteral("/某公司vaderavav2014-05-01 09.30.12备份文件"));
    ASSERT_TRUE(backup::backupDataFolder(data.db(), archiver, second));
    const QString third = backup::archiveNameFor(out.path(), QStringLiteral("某公司"), at);
    EXPECT_EQ(third, out.path() + QStringLiteral("/某公司vaderavav2014-05-01 09.30.12-2备份文件"));
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_TRUE(QFileInfo(second).isFile());
    // The folder for document copies has a name of its own, so the archives do not push it on to
    // seconds.
    EXPECT_EQ(backup::documentCopyFolderFor(out.path(), QStringLiteral("某公司"), at),
              out.path() + QStringLiteral("/某公司vaderavav2014-05-01 09.30电子文档备份文件"));
}

TEST_F(DataBackupTest, UnwritableArchiveLeavesNothingAndSaysSo)
{
    TQZBackupFile archiver;
    // The folder "missing" is never created, so no file can be opened at this path.
    const QString archive = out.filePath(QStringLiteral("missing/a备份文件"));
    EXPECT_FALSE(backup::backupDataFolder(data.db(), archiver, archive));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("不能写备份的文件")});
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral(".part")));
    // The live database must still answer, with all its rows, after the failed backup.
    EXPECT_EQ(data.db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_ROWS")).toInt(), 500);
}

} // namespace
