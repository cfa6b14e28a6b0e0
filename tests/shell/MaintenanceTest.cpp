// Backup, restore, packing, repair and the start-of-day procedures through
// the main window's menu: every row comes back, damaged archives and full
// disks change nothing, a cancelled backup leaves no archive, the birthday
// count binds its month and day, and a repair names the table it lost.
#include "../common/RealFileDialog.h"
#include "ChildWindows.h"
#include "QZDataBackup.h"
#include "QZDataRepair.h"
#include "QZLogonState.h"
#include "QZMaintenance.h"
#include "QZNamedParams.h"
#include "QZRightsCatalogue.h"
#include "QZSettings.h"
#include "QZSnapshot.h"
#include "ShellFixture.h"
#include "TClientForm.h"
#include "TDataRebuildForm.h"
#include "TQZMain.h"
#include "TQZThread.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using qz::test::readFile;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;
using qz::test::writeFile;

namespace {

// Each byte is drawn from 0 to 255. Such content hardly compresses, so a file made from it takes
// about as much room in an archive as on disk; the full-disk test rests its sizes on that.
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}


// The tests share the program's globals and its default connection, so each one starts from what
// SetUp writes. Members are destroyed in reverse order: the backup folder and the seam go first,
// the temporary database last.
class Maintenance : public ::testing::Test {
protected:
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;
    QTemporaryDir out;

    // Signs A01 in as an administrator holding the backup right, points the backup folder at the
    // temporary directory and fills 300 clients. A test that needs another user, date or setting
    // changes it after this has run.
    void SetUp() override
    {
        WriteRightsCatalogue(tmp.db());
        shelltest::addUser(tmp.db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
        gCurrentUserId = QStringLiteral("A01");
        gIsAdministrator = true;
        gFirstRun = false;
        shelltest::grantBrowse(tmp.db(), QStringLiteral("A01"), QStringLiteral("系统管理"), QStringLiteral("数据备份"));
        RegisterChildWindows();
        // The trailing slash is part of the stored value and comes back in the question the backup
        // asks, which ends in "/ ?".
        qz::Settings::write(QStringLiteral("QZSellOrderData"), out.path() + QLatin1Char('/'));
        // Switches the start-of-day backup offer off. Without it, showing a main window could
        // raise its questions and write an archive before the test triggers its own menu item.
        SaveAutoId(QStringLiteral("不自动数据备份"), QStringLiteral("是"));
        // Client 7 gets record C7, id 0007, name 客户7 and a debt of 10.5. The ids are padded to
        // four digits so that comparing them as text, as in CLIENT_ID > '0100', follows the order
        // of the numbers. The debts are multiples of one half, which floating point holds exactly.
        for (int i = 1; i <= 300; ++i)
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_OWE_MONEY) "
                                     "VALUES (:R, :I, :N, :M)"),
                      {{QStringLiteral("R"), QStringLiteral("C%1").arg(i)},
                       {QStringLiteral("I"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                       {QStringLiteral("N"), QStringLiteral("客户%1").arg(i)},
                       {QStringLiteral("M"), i * 1.5}});
        writeFile(dataFile(QStringLiteral("report.tpl")), "template");
    }
    // These globals outlive the test object and would leak into the next test. The user id and the
    // first-run flag are not reset here because SetUp assigns them afresh.
    void TearDown() override
    {
        gIsAdministrator = false;
        gWorkDate.clear();
        gBirthdayField.clear();
    }
    // The connection as it stands (a restore or repair opens it anew).
    static qz::Database& db() { return qz::Database::get(); }
    QString dataFolder() const { return tmp.dataFolder(); }
    QString dataFile(const QString& name) const { return QDir(dataFolder()).filePath(name); }
    // Condenses the client table into one string for comparing the books before and after. It
    // opens with "300:0001客户11.5," for the row count and the first client. The inner ORDER BY
    // fixes the row order by record id as text, so unchanged rows give the same string even after
    // the database file has been rebuilt.
    static QString clients()
    {
        return db().scalar(QStringLiteral("SELECT count(*) || ':' || group_concat(CLIENT_ID || CLIENT_NAME || CLIENT_OWE_MONEY, ',') "
                                          "FROM (SELECT * FROM QZ_CLIENT_TABLE ORDER BY CLIENT_RECORD_ID) AS C"))
            .toString();
    }
    QStringList leftInDataFolder(const QString& pattern) const
    {
        // The staging names looked for begin with a dot, so QDir::Hidden is needed; without it the
        // checks for leftovers would pass whatever is there. The "." and ".." entries are kept out
        // so that an empty result means no match.
        return QDir(dataFolder()).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A backup through the menu; the archive it names.
    QString backUp(TMainForm& main)
    {
        // The messages are cleared first so that the last one belongs to this backup. Its text
        // must begin with the success prefix, and what follows is the archive's path. With no
        // message or another ending, a failure is recorded and an empty string returned, which is
        // why callers check the result before using it.
        seam.clear();
        main.Item(QStringLiteral("N3"))->trigger();
        const QString done = QStringLiteral("数据库成功备份到：");
        if (seam.texts().isEmpty() || !seam.texts().last().startsWith(done)) {
            ADD_FAILURE() << seam.texts().join(QLatin1Char('|')).toStdString();
            return {};
        }
        return seam.texts().last().mid(done.size());
    }
};

TEST_F(Maintenance, BackUpWreckRestoreThroughTheMenuFindsEveryRow)
{
    QZ_SKIP_ON_SERVER("the restore swaps a database file in; a server refuses it (tested apart)");
    const QString before = clients();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    ASSERT_TRUE(main.Item(QStringLiteral("N3"))->isEnabled());
    ASSERT_TRUE(main.Item(QStringLiteral("N54"))->isEnabled());
    const QString archive = backUp(main);
    ASSERT_FALSE(archive.isEmpty());
    EXPECT_EQ(seam.texts().first(), QStringLiteral("是否备份文件保存到:\r") + out.path() + QStringLiteral("/ ?"));
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(QFileInfo(archive).absolutePath(), out.path());

    // The data wrecked after the backup.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_TABLE WHERE CLIENT_ID > '0100'"));
    // The delete just before leaves clients 0001 to 0100, and this update spoils their names and
    // debts. The two together show that the restore brings back missing rows as well as changed
    // ones.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = 'x', CLIENT_OWE_MONEY = 0"));
    writeFile(dataFile(QStringLiteral("report.tpl")), "wrecked");
    ASSERT_NE(clients(), before);

    seam.clear();
    // The queued path stands for the clerk's choice in the file dialog. It is pushed after
    // seam.clear() and before the trigger, since the restore asks for its file while the menu
    // action runs.
    seam.files.push_back(archive);
    main.Item(QStringLiteral("N54"))->trigger();
    ASSERT_EQ(seam.texts().size(), 2u) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seam.texts().at(0), QStringLiteral("如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件：\"") + archive
                                      + QStringLiteral("\" 恢复数据库 ?"));
    EXPECT_TRUE(seam.texts().at(1).startsWith(QStringLiteral("备份的数据库文件已成功恢复")));
    EXPECT_EQ(clients(), before);
    EXPECT_EQ(readFile(dataFile(QStringLiteral("report.tpl"))), QByteArray("template"));
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The session holds no right and the program ends.
    EXPECT_EQ(gCurrentUserId, QStringLiteral("GQZThread.Close"));
    EXPECT_FALSE(gIsAdministrator);
    EXPECT_FALSE(main.isVisible());
    // The wrecked database is kept beside the restored one; no staging is left.
    const QStringList kept = leftInDataFolder(QStringLiteral("*.before-restore-*"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(leftInDataFolder(QStringLiteral(".restore-*")).isEmpty());
    {
        // The kept file is opened under a connection name of its own, so the restored database
        // stays the default one. Its 100 rows prove that it is the state from after the delete and
        // not a copy of the backup.
        qz::Database& old = qz::Database::open(QStringLiteral("KEPT"), dataFile(kept.first()), qz::Database::OpenMode::Existing);
        EXPECT_EQ(old.scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE")).toInt(), 100);
        qz::Database::close(QStringLiteral("KEPT"));
    }

    // The same archive into a fresh folder gives the same rows there.
    QTemporaryDir fresh;
    // Opening first gives the folder a database under the file name the archive carries, since
    // restoreDataFolder takes its target from the connection name.
    qz::Database::open(QStringLiteral("FRESH"), fresh.filePath(QStringLiteral("zuzazavezivurozized.db")));
    TQZBackupFile archiver;
    ASSERT_TRUE(qz::backup::restoreDataFolder(QStringLiteral("FRESH"), archiver, archive));
    // The connection is fetched again because the restore opens it anew. The query recomputes each
    // debt from the id, for example 1.5 * 7 = 10.5 for 0007, so a count of 300 checks the values
    // as well as the rows.
    EXPECT_EQ(qz::Database::get(QStringLiteral("FRESH"))
                  .scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_OWE_MONEY = 1.5 * CAST(CLIENT_ID AS INTEGER)"))
                  .toInt(),
              300);
    EXPECT_EQ(readFile(fresh.filePath(QStringLiteral("report.tpl"))), QByteArray("template"));
    qz::Database::close(QStringLiteral("FRESH"));
}

// The restore's file dialog as the program really opens it: it waits until
// the folder is read, notes what the dialog lists there under the filter it
// starts with, and picks the archive when it is among them. With
// QZ_WINDOW_SCREENSHOTS=folder the dialog is saved there as a PNG.
class RealOpenDialog : public ScriptedSeam {
public:
    QString pick;               // the file to choose when it is listed
    QString sentinel;           // a folder that every filter lists, so the listing is known complete
    QString folder;             // where the dialog opened
    QString filter;             // the filter it started with
    QStringList listed;         // the files it offered (folders left out)

    // The handler has to be armed before the base call, which does not return until the dialog is
    // closed. Calling qz::ui::Seam directly passes over the scripted file queue, so a real dialog
    // opens.
    QString openFileName(QWidget* owner, const QString& caption, const QString& in, const QString& filters) override
    {
        qz::test::whenFileDialogShows([this](QFileDialog& dialog) { answer(dialog); });
        return qz::ui::Seam::openFileName(owner, caption, in, filters);
    }

private:
    void answer(QFileDialog& dialog)
    {
        // A name filter hides files but not folders, so the sentinel turns up whether or not the
        // archive matches the filter. Waiting for the archive itself could not tell a slow listing
        // from one that leaves it out.
        const QString sentinelName = QFileInfo(sentinel).fileName();
        EXPECT_TRUE(QTest::qWaitFor([&] { return qz::test::listedNames(dialog).contains(sentinelName); }, 5000));
        // The sentinel may not be the last entry to arrive, so the list gets a little longer to
        // settle before it is recorded.
        QTest::qWait(50);
        folder = dialog.directory().absolutePath();
        filter = dialog.selectedNameFilter();
        for (const QString& name : qz::test::listedNames(dialog))
            if (!QFileInfo(QDir(folder).filePath(name)).isDir())
                listed << name;
        // Folder, filter and listing are recorded by now, so the test can still report them. The
        // dialog must be rejected, because returning with it open would leave openFileName
        // waiting.
        if (pick.isEmpty() || !listed.contains(QFileInfo(pick).fileName())) {
            dialog.reject();
            return;
        }
        // As a clerk does: the name clicked in the list, then "打开".
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        // The view shows one folder of a file system tree, so its rows are children of rootIndex()
        // and not of the model's top level. Both the row count and the indexes have to be taken
        // under that root.
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            if (view->model()->index(r, 0, root).data().toString() == QFileInfo(pick).fileName())
                view->setCurrentIndex(view->model()->index(r, 0, root));
        if (const QByteArray shots = qgetenv("QZ_WINDOW_SCREENSHOTS"); !shots.isEmpty())
            dialog.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/restore-chooser.png"));
        // QFileDialog declares accept() protected, so it is invoked through the meta-object. The
        // dialog lives in this thread, so the call has finished when the next line looks at
        // whether the dialog is still visible.
        QMetaObject::invokeMethod(&dialog, "accept");
        // A file dialog stays open when it does not take the selection. Rejecting it after noting
        // the failure lets the test end instead of hanging in the dialog.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog did not take the archive";
            dialog.reject();
        }
    }
};

TEST_F(Maintenance, TheRestoreDialogListsTheArchivesWhereTheBackupWroteThem)
{
    QZ_SKIP_ON_SERVER("the restore swaps a database file in; a server refuses it (tested apart)");
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    const QString archive = backUp(main);
    ASSERT_FALSE(archive.isEmpty());
    // Two files that the first filter must hide: a text file, and the archive's own name with
    // ".part" added, which a pattern matching only the beginning of the name would let through.
    writeFile(out.filePath(QStringLiteral("记事.txt")), "not an archive");
    writeFile(archive + QStringLiteral(".part"), "a backup that did not finish");
    QDir(out.path()).mkdir(QStringLiteral("其它"));

    // Created after the backup, because backUp() reads its messages from the fixture's seam. From
    // here on the program's questions and file dialogs are answered through this object, and its
    // texts are the ones to check.
    RealOpenDialog dialog;
    dialog.pick = archive;
    dialog.sentinel = out.filePath(QStringLiteral("其它"));
    main.Item(QStringLiteral("N54"))->trigger();
    // It opens in the backup folder and lists the archive, nothing else, under its first filter.
    EXPECT_EQ(dialog.folder, QDir(out.path()).absolutePath());
    EXPECT_EQ(dialog.listed.join(QLatin1Char('|')).toStdString(), QFileInfo(archive).fileName().toStdString())
        << dialog.filter.toStdString();
    ASSERT_EQ(dialog.texts().size(), 2u) << dialog.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialog.texts().at(0).contains(archive));
    // The documents are copied back by hand into the folder they live in.
    const QString documents = QDir::toNativeSeparators(QDir(gProgramFolder).filePath(QStringLiteral("DataFile")));
    EXPECT_TRUE(dialog.texts().at(1).startsWith(QStringLiteral("备份的数据库文件已成功恢复")));
    EXPECT_TRUE(dialog.texts().at(1).contains(documents)) << dialog.texts().at(1).toStdString();
    EXPECT_FALSE(dialog.texts().at(1).contains(QStringLiteral("软件安装目录")));
}

TEST_F(Maintenance, ARefusedOrDamagedRestoreLeavesTheLiveBooksAlone)
{
    QZ_SKIP_ON_SERVER("the restore checks and swaps a database file; a server refuses it (tested apart)");
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    const QString archive = backUp(main);
    ASSERT_FALSE(archive.isEmpty());
    // This change comes after the backup, so the live books differ from the archive. A restore
    // that wrongly went through would turn 0007 back into 客户7 and fail the comparison with live.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = '改过' WHERE CLIENT_ID = '0007'"));
    const QString live = clients();

    // Not an administrator: refused before any file is chosen.
    gIsAdministrator = false;
    seam.clear();
    seam.files.push_back(archive);
    main.Item(QStringLiteral("N54"))->trigger();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能有恢复数据库的权限")});
    // The queued file is still there, which shows that the refusal came before the file dialog
    // could take it. The queue is then emptied by hand and the right given back, so that the cases
    // below fail for their own reasons.
    EXPECT_EQ(seam.files.size(), 1u);
    seam.files.clear();
    gIsAdministrator = true;

    // An archive whose database is not a sound one of this program.
    QTemporaryDir bad;
    // The archive built from this folder is sound in itself; only the database inside it is
    // garbage behind a SQLite-like beginning. Unpacking therefore succeeds, and the refusal has to
    // come from a check of the database.
    writeFile(bad.filePath(QStringLiteral("zuzazavezivurozized.db")), QByteArray("SQLite format 3") + QByteArray(4096, '\x7f'));
    TQZBackupFile writer;
    const QString badDatabase = out.filePath(QStringLiteral("bad-database"));
    ASSERT_TRUE(writer.Backup(bad.path(), badDatabase, true));

    const QByteArray good = readFile(archive);
    // Changes 64 bytes in the middle, bytes 5000 to 5063 of a 10000-byte archive. XOR with a value
    // other than zero alters each of them while the length stays the same, so a check of the size
    // alone would not notice.
    QByteArray flipped = good;
    for (int i = int(good.size() / 2); i < good.size() / 2 + 64; ++i)
        flipped[i] = char(flipped[i] ^ 0x5a);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"flipped", flipped},
        {"another program's file", QByteArray("PK\x03\x04") + randomBytes(5000)},
        {"empty", QByteArray()},
    };
    QStringList archives{badDatabase};
    for (const auto& c : cases) {
        archives.append(out.filePath(QString::fromLatin1(c.name)));
        writeFile(archives.last(), c.bytes);
    }
    // The cases run one after another on the same main window. That works because a failed restore
    // must leave the user signed in and the window open, whereas a successful one ends the
    // session. Each pass therefore also checks that the one before did no harm.
    for (const QString& file : archives) {
        seam.clear();
        seam.files.push_back(file);
        main.Item(QStringLiteral("N54"))->trigger();
        EXPECT_EQ(seam.texts().last(), QStringLiteral("备份的数据库文件恢复失败")) << file.toStdString();
        EXPECT_EQ(clients(), live) << file.toStdString();
        EXPECT_EQ(readFile(dataFile(QStringLiteral("report.tpl"))), QByteArray("template"));
        EXPECT_EQ(gCurrentUserId, QStringLiteral("A01"));
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(leftInDataFolder(QStringLiteral("*.before-restore-*")).isEmpty()) << file.toStdString();
        EXPECT_TRUE(leftInDataFolder(QStringLiteral(".restore-*")).isEmpty()) << file.toStdString();
    }
}

TEST_F(Maintenance, AFullDiskOrAStopLeavesNoArchiveUnderItsName)
{
    // Incompressible content: the archive is larger than any one of its
    // files, and the database, its log and its packing (or a server's dump)
    // stay below the limit.
    qz::TableDef fill(QStringLiteral("T_FILL"));
    fill.col(QStringLiteral("B"), QStringLiteral("BLOB"));
    // Passing the connection creates the table as well as declaring it. The object has to live
    // until the end of the test, since the backups below run while the table is declared.
    qz::test::DeclaredTable declaredFill(fill, &db());
    db().exec(QStringLiteral("INSERT INTO T_FILL (B) VALUES (:B)"), {{QStringLiteral("B"), randomBytes(200000)}});
    qint64 databaseBytes = 0;
    if (!qz::test::onServer()) {
        // Moves the write-ahead log into the database file and empties the log. Until then the
        // file's size could leave out rows that exist only in the log, and the limit worked out
        // from it would be too low.
        db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        databaseBytes = QFileInfo(tmp.file()).size();
    }
    // Three times the database, but at least 1 MiB: a database of 300000 bytes gives 1048576, one
    // of 400000 gives 1200000. On a server databaseBytes stays 0, so the minimum applies.
    const qint64 big = std::max<qint64>(databaseBytes * 3, 1 << 20);
    writeFile(dataFile(QStringLiteral("big.bin")), randomBytes(int(big)));
    const QString live = clients();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    {
        // big.bin alone fits under this limit with 100000 bytes to spare, but an archive of it and
        // the 200000 random bytes in T_FILL does not. The write thus fails partway through the
        // archive. The limit ends with the block, so the later backups have room.
        qz::test::FileSizeLimit full(big + 100000);
        seam.clear();
        main.Item(QStringLiteral("N3"))->trigger();
    }
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("不能写备份的文件"))) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seam.texts().last(), QStringLiteral("数据备份失败"));
    // An empty folder rules out a half-written ".part" file as well as a finished archive.
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << QDir(out.path()).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(clients(), live);

    // "停止" in the progress window while the archive is written.
    QTimer stopper;
    // With an interval of zero the timer fires whenever the event loop gets a turn, so the button
    // is pressed soon after the progress window appears. The window is searched for among the
    // top-level widgets because the backup creates it inside the menu action.
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TThreadForm*>(w); form && form->isVisible())
                QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    stopper.start();
    seam.clear();
    main.Item(QStringLiteral("N3"))->trigger();
    // The timer has to stop before the closing backup, or that one would be cancelled as well.
    stopper.stop();
    EXPECT_EQ(seam.texts().last(), QStringLiteral("数据备份失败")) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << QDir(out.path()).entryList().join(QLatin1Char(' ')).toStdString();

    // And a backup that runs to its end is there.
    EXPECT_FALSE(backUp(main).isEmpty());
}

// The packing before the archive runs out of room: the clerk hears that the
// disk is full and that the backup failed; the books are as they were.
TEST_F(Maintenance, APackingWithoutRoomEndsTheBackupWithItsFailure)
{
    QZ_SKIP_ON_SERVER("a server packs its own tables");
    const QString live = clients();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    {
        // No file may grow past one byte, so the packing that precedes the archive already fails.
        qz::test::FileSizeLimit full(1);
        seam.clear();
        main.Item(QStringLiteral("N3"))->trigger();
    }
    const QStringList told = seam.texts();
    ASSERT_GE(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    // Only the last two messages are compared, because the question about the backup folder may
    // come before them. Their order matters: first the cause, then the outcome for the whole
    // backup.
    EXPECT_EQ(told.mid(told.size() - 2), (QStringList{QStringLiteral("磁盘已满,本次操作的数据没有保存"), QStringLiteral("数据备份失败")}));
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << QDir(out.path()).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(clients(), live);
    // The same window and connection are used again, so this also shows that the failed packing
    // left both in working order.
    EXPECT_FALSE(backUp(main).isEmpty()) << "once there is room";
}

TEST_F(Maintenance, TheStartOfDayOfferBacksUpWithTheDocumentsOnlyWhenItIsOn)
{
    writeFile(QDir(tmp.folder()).filePath(QStringLiteral("DataFile/C1")), "a document");
    shelltest::addUser(tmp.db(), QStringLiteral("B02"), QStringLiteral("李四"), QStringLiteral("pw"), false);
    const struct {
        bool firstRun;
        const char* noBackup;
        const char* user; // B02 has no backup right
        bool offered;
    } cases[] = {{false, "是", "A01", false}, {true, "否", "A01", false}, {false, "否", "B02", false}, {false, "否", "A01", true}};
    // Each of the first three cases fails one condition: the offer is switched off, it is the
    // program's first run, or the user lacks the backup right. The fourth meets them all. It comes
    // last and is the only one to write into the backup folder, so exactly one document copy is
    // expected there.
    for (const auto& c : cases) {
        // The offer is decided when the main window is first shown, so flag, user and setting have
        // to be in place before the window is created.
        gFirstRun = c.firstRun;
        gCurrentUserId = QString::fromLatin1(c.user);
        SaveAutoId(QStringLiteral("不自动数据备份"), QString::fromUtf8(c.noBackup));
        seam.clear();
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        main.show();
        if (!c.offered) {
            EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Two questions and one report. With no answers queued the questions are taken as agreed
        // to, so the document copy is made along with the archive.
        ASSERT_EQ(seam.texts().size(), 3) << seam.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(seam.texts().at(0), QStringLiteral("是否备份数据 ?"));
        EXPECT_EQ(seam.texts().at(1), QStringLiteral("是否备份电子文件 ?"));
        const QString archive = seam.texts().at(2).mid(QStringLiteral("数据库成功备份到：").size());
        EXPECT_TRUE(QFileInfo(archive).isFile()) << archive.toStdString();
        const QStringList copies = QDir(out.path()).entryList({QStringLiteral("*电子文档备份文件")}, QDir::Dirs);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readFile(QDir(out.filePath(copies.first())).filePath(QStringLiteral("C1"))), QByteArray("a document"));
    }
    gFirstRun = false;
}

TEST_F(Maintenance, PackingClosesTheWindowsDataSetsFirst)
{
    QZ_SKIP_ON_SERVER("packing is the database file's VACUUM; a server packs its own tables");
    QWidget window;
    // The query belongs to a plain window and is never handed to PackAllTables, which has to find
    // and close it by itself. SQLite refuses a VACUUM while a statement on the same connection is
    // still in progress.
    auto* query = new qz::Query(&window);
    query->setDatabaseName(DbName());
    query->setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_TABLE"));
    query->open();
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_TABLE WHERE CLIENT_ID > '0010'"));
    // Makes sure the delete of 290 clients really left free pages behind. Otherwise the later
    // check for zero would hold even if nothing had been packed.
    ASSERT_GT(db().scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    PackAllTables();
    EXPECT_FALSE(query->active());
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE")).toInt(), 10);
}

TEST_F(Maintenance, TheBirthdayCountBindsMonthAndDayOfAClientDateColumn)
{
    struct Client {
        const char* id;
        const char* birthday;
    };
    // B1 and B2 share a day in different years, B4 is one day off, and B5 has month and day the
    // other way round, so a swapped binding would show on 1 May. B3 is a leap day. B6 stores NULL,
    // as do the 300 clients from SetUp, which name no birthday.
    for (const Client& c : {Client{"B1", "1990-05-01"}, Client{"B2", "2000-05-01"}, Client{"B3", "1988-02-29"},
                            Client{"B4", "1990-05-02"}, Client{"B5", "1990-01-05"}, Client{"B6", ""}})
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_DATE_FIELD1) "
                                 "VALUES (:R, :I, :I, :B)"),
                  {{QStringLiteral("R"), QString::fromLatin1(c.id)},
                   {QStringLiteral("I"), QString::fromLatin1(c.id)},
                   {QStringLiteral("B"), *c.birthday ? QVariant(QString::fromLatin1(c.birthday)) : QVariant()}});
    shelltest::grantBrowse(tmp.db(), QStringLiteral("A01"), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"));
    SaveAutoId(QStringLiteral("客户生日提醒"), QStringLiteral("是"));
    QStringList statements;
    // The hook sees other statements too, so only those with the count are kept. It holds
    // references to locals of this test and must be taken off before they go out of scope.
    qz::Database::setStatementHook([&](const QString& sql) {
        if (sql.contains(QLatin1String("COUNT(CLIENT_ID)")))
            statements.append(sql);
    });
    struct Case {
        const char* column;
        const char* workDate;
        int count; // -1: no question at all
    };
    // A count of 0 and a count of -1 both raise no question, but they differ in the SQL: for 0 the
    // statement runs once, for -1 the column is turned down before any count is sent. The
    // lower-case name must still be recognised, and CLIENT_DATE_FIELD2 is a valid date column with
    // no dates in it.
    const Case cases[] = {
        {"CLIENT_DATE_FIELD1", "2024-05-01", 2},
        {"client_date_field1", "2024-05-01", 2},
        {"CLIENT_DATE_FIELD1", "2024-02-29", 1},
        {"CLIENT_DATE_FIELD1", "2024-07-07", 0},
        {"CLIENT_NAME", "2024-05-01", -1},                       // not a date column
        {"CLIENT_DATE_FIELD1) OR (1 = 1", "2024-05-01", -1},     // not a column at all
        {"CLIENT_DATE_FIELD2", "2024-05-01", 0},
    };
    {
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        for (const Case& c : cases) {
            gBirthdayField = QString::fromLatin1(c.column);
            gWorkDate = QString::fromLatin1(c.workDate);
            statements.clear();
            seam.clear();
            // Answering No keeps the client list from opening, which the KeptWindow check at the
            // end of the pass confirms. The answer is cleared afterwards because cases without a
            // question leave it unused.
            seam.answers = {qz::ui::No};
            BirthdayReminder(main);
            seam.answers.clear();
            EXPECT_EQ(statements.size(), c.count < 0 ? 0u : 1u) << c.column;
            for (const QString& sql : statements) {
                EXPECT_TRUE(sql.contains(QLatin1String(":MM")) && sql.contains(QLatin1String(":DD"))) << sql.toStdString();
                // Skipping five characters of "2024-05-01" leaves "05-01". That text must not
                // appear in the SQL, since month and day are to travel as the bound values :MM and
                // :DD.
                EXPECT_FALSE(sql.contains(QLatin1String(c.workDate + 5))) << sql.toStdString();
            }
            if (c.count > 0)
                EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("今天日期：%1年%2月%3日\r\n有 %4 个客户今天过生日,是否显示今天过生日的客户资料 ?")
                                                        .arg(QString::fromLatin1(c.workDate).left(4), QString::fromLatin1(c.workDate).mid(5, 2),
                                                             QString::fromLatin1(c.workDate).mid(8, 2))
                                                        .arg(c.count)})
                    << c.column;
            else
                EXPECT_TRUE(seam.messages.empty()) << c.column;
            EXPECT_FALSE(main.KeptWindow(QStringLiteral("TClientForm")));
        }
    }
    qz::Database::setStatementHook({});

    // At the first show, Yes opens the client list on today's birthdays.
    SaveAutoId(QStringLiteral("客户生日提醒字段"), QStringLiteral("CLIENT_DATE_FIELD1"));
    // The loop left gBirthdayField on CLIENT_DATE_FIELD2, which finds nobody. Two clients in the
    // list below therefore show that the new window took its field from the stored setting.
    gWorkDate = QStringLiteral("2024-05-01");
    seam.clear();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    auto* list = qobject_cast<TClientForm*>(main.KeptWindow(QStringLiteral("TClientForm")));
    ASSERT_TRUE(list) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(list->isVisible());
    QStringList ids;
    for (int r = 0; r < list->Query->recordCount(); ++r)
        ids << list->Query->textAt(r, list->Query->fieldByName(QStringLiteral("CLIENT_ID"))->index());
    // The ids are sorted first, so the check does not depend on the order in which the query
    // returns its rows.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    EXPECT_EQ(list->FindCaption, QStringLiteral("生日 等于 2024年05月01日"));
    EXPECT_EQ(list->QZ3DLabel1->text(), QStringLiteral("有 2 个今天过生日的客户"));
    EXPECT_TRUE(main.QZMain->FindChildByName(QStringLiteral("ClientForm")));
    // A second reminder only brings that list forward.
    seam.clear();
    BirthdayReminder(main);
    EXPECT_EQ(main.KeptWindow(QStringLiteral("TClientForm")), list);
    EXPECT_EQ(main.QZMain->Children().size(), 1u);
    list->close();
}

// Overwrites one page of a closed database file.
void spoilPage(const QString& file, int page, int pageSize)
{
    QFile f(file);
    // A failed ASSERT leaves only this function and not the calling test. The test's own integrity
    // check after the damage catches the case where nothing was written.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1, so page 3 with a page size of 4096 starts at byte 8192. The
    // cast comes before the multiplication so that the offset is worked out in 64 bits.
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    f.write(QByteArray(pageSize, '\xff'));
}

TEST_F(Maintenance, RepairNamesTheTableItLostAndLeavesASoundDatabase)
{
    QZ_SKIP_ON_SERVER("the repair rebuilds a damaged database file; a server refuses it (tested apart)");
    const QString before = clients();
    qz::TableDef damaged(QStringLiteral("T_DAMAGED"));
    damaged.col(QStringLiteral("ID"), QStringLiteral("INTEGER")).col(QStringLiteral("NAME"), QStringLiteral("VARCHAR(100)")).key({QStringLiteral("ID")});
    qz::test::DeclaredTable declared(damaged, &db());
    // 2000 names of 80 characters come to 160000 bytes, far more than one page. The table's root
    // page then only leads to the pages below it, and overwriting that single page cuts off all
    // the rows.
    for (int i = 1; i <= 2000; ++i)
        db().exec(QStringLiteral("INSERT INTO T_DAMAGED (ID, NAME) VALUES (:I, :N)"),
                  {{QStringLiteral("I"), i}, {QStringLiteral("N"), QString(80, QLatin1Char('a' + i % 26))}});
    // A stored table with a column its declaration lacks keeps its own form, and says so.
    qz::TableDef narrow(QStringLiteral("T_NARROW"));
    narrow.col(QStringLiteral("ID"), QStringLiteral("INTEGER")).key({QStringLiteral("ID")});
    // Declared without a connection, so no table is created and the statement below can make one
    // with the extra column. The pointer lets the declaration be withdrawn before the second
    // repair.
    auto declaredNarrow = std::make_unique<qz::test::DeclaredTable>(narrow);
    db().exec(QStringLiteral("CREATE TABLE T_NARROW (ID INTEGER PRIMARY KEY, EXTRA TEXT)"));
    db().exec(QStringLiteral("INSERT INTO T_NARROW VALUES (1, 'kept'), (2, 'too')"));
    // A table the program does not declare keeps its own form and index.
    db().exec(QStringLiteral("CREATE TABLE T_OWN (K TEXT, V INTEGER)"));
    db().exec(QStringLiteral("CREATE INDEX IX_OWN ON T_OWN (V)"));
    // The rows are copied from T_DAMAGED while it can still be read, so this has to come before
    // the damage.
    db().exec(QStringLiteral("INSERT INTO T_OWN SELECT 'k' || ID, ID FROM T_DAMAGED WHERE ID <= 50"));
    // Finds the root page of a table or index by name and overwrites it. Page number, page size
    // and path are read first, because they need the open connection. The connection is closed
    // before the write so that no cached page hides the damage or is written back over it.
    const auto spoil = [&](const QString& sqliteName) {
        const int page = db().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = :N"), {{QStringLiteral("N"), sqliteName}}).toInt();
        const int size = db().scalar(QStringLiteral("PRAGMA page_size")).toInt();
        const QString file = db().file();
        qz::Database::close(DbName());
        spoilPage(file, page, size);
        qz::Database::open(DbName(), file);
    };
    spoil(QStringLiteral("T_DAMAGED"));
    ASSERT_NE(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    QString shown;
    // The handlers are used in the order in which the dialogs open: the repair window, the folder
    // for the safety copy, then the list of problems. The queues are emptied at the start, so a
    // handler that a previous call left unused cannot answer the wrong dialog.
    const auto repair = [&] {
        seam.clear();
        seam.modalTitles.clear();
        seam.modalHandlers.clear();
        shown.clear();
        seam.modalHandlers.push_back([](QDialog& d) {
            QTest::mouseClick(dynamic_cast<TDataRebuildForm&>(d).Button_Rebuild, Qt::LeftButton);
            return 0;
        });
        seam.modalHandlers.push_back(qz::test::chooseFolder(out.path()));
        seam.modalHandlers.push_back([&](QDialog& d) {
            // The cast is to a reference, so a different dialog at this point throws instead of
            // being clicked blindly. The text is copied out now because the form need not outlast
            // the handler.
            auto& messages = dynamic_cast<TErrorMsgForm&>(d);
            shown = messages.Memo1->toPlainText();
            // Queued just before the click, since the save button asks for its file name while the
            // click is being handled.
            seam.files.push_back(out.filePath(QStringLiteral("repair.txt")));
            QTest::mouseClick(messages.Button_Save, Qt::LeftButton);
            return 1;
        });
        main.Item(QStringLiteral("N85"))->trigger();
    };
    repair();
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{QStringLiteral("数据修复管理窗口"), QStringLiteral("选择要保存的目录"),
                                                      QStringLiteral("信息显示窗口")}));
    const QString rule(51, QLatin1Char('-'));
    EXPECT_EQ(shown, QStringLiteral("T_DAMAGED 数据文件修复失败！\n") + rule + QStringLiteral("\nT_NARROW 数据文件数据结构错误，不能修复！\n") + rule);
    EXPECT_EQ(QString::fromUtf8(readFile(out.filePath(QStringLiteral("repair.txt")))), shown + QLatin1Char('\n'));
    EXPECT_EQ(seam.filters.back(), QStringLiteral("txt (*.txt)")); // the save dialog lists the text files
    ASSERT_GE(seam.texts().size(), 2);
    EXPECT_EQ(seam.texts().at(0), QStringLiteral("修复前需要备份一下数据库文件,请选择保存备份文件的位置"));
    EXPECT_TRUE(seam.texts().at(1).startsWith(QStringLiteral("数据库文件成功备份到：") + out.path() + QStringLiteral("/dododazu数据修复前")));
    const QString copy = seam.texts().at(1).mid(QStringLiteral("数据库文件成功备份到：").size());
    // The path in the message names a folder, not an archive: the copy made before the repair
    // holds the database and the other files of the data folder side by side.
    EXPECT_TRUE(QFileInfo(QDir(copy).filePath(QStringLiteral("zuzazavezivurozized.db"))).isFile());
    EXPECT_EQ(readFile(QDir(copy).filePath(QStringLiteral("report.tpl"))), QByteArray("template"));
    // The rebuilt database is sound and holds every row it could read.
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(clients(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_OWN WHERE V BETWEEN 1 AND 50")).toInt(), 50);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'IX_OWN'")).toInt(), 1);
    // The lost table is there again in its declared form, although its rows could not be read.
    // T_NARROW, checked next, keeps its rows and the EXTRA column that its declaration does not
    // have.
    EXPECT_TRUE(db().tableExists(QStringLiteral("T_DAMAGED")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(EXTRA, ',') FROM (SELECT EXTRA FROM T_NARROW ORDER BY ID)")).toString(),
              QStringLiteral("kept,too"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE")).toInt(), 1);
    EXPECT_EQ(leftInDataFolder(QStringLiteral("*.before-repair-*")).size(), 1);
    EXPECT_TRUE(leftInDataFolder(QStringLiteral(".rebuild-*")).isEmpty());

    // A spoilt index loses no row: the rebuild makes it afresh.
    declaredNarrow.reset(); // no longer declared: carried over as it stands, without a word
    // An index has a root page of its own in sqlite_master, so the same helper spoils it by name
    // and leaves the client table's own pages untouched.
    spoil(QStringLiteral("IX_QZ_CLIENT_TABLE_2"));
    ASSERT_NE(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    repair();
    EXPECT_EQ(seam.texts().last(), QStringLiteral("数据库文件修复完成"));
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(clients(), before);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_NAME = '客户7'")).toInt(), 1);
}

// On a server the backup archives the server's own dump with the folder's
// files; restore and repair belong to the server's administrator and are
// refused before any file is chosen, leaving the books as they are.
TEST_F(Maintenance, OnAServerTheBackupArchivesItsDumpAndRestoreAndRepairAreRefused)
{
    if (!qz::test::onServer())
        GTEST_SKIP() << "a server database's own backup and refusals";
    const QString live = clients();
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    main.show();
    const QString archive = backUp(main);
    ASSERT_FALSE(archive.isEmpty());
    QTemporaryDir unpacked;
    TQZBackupFile archiver;
    ASSERT_TRUE(archiver.Restore(archive, unpacked.path()));
    const QString dump = QFileInfo(qz::snapshotPath(db())).fileName();
    QStringList expected{dump, QStringLiteral("report.tpl")};
    expected.sort();
    // The listing is sorted by name and so is the expected list, since the dump's name comes from
    // snapshotPath and its place beside report.tpl is not fixed. Equality also rules out any
    // further file in the archive.
    EXPECT_EQ(QDir(unpacked.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_TRUE(readFile(unpacked.filePath(dump)).startsWith("PGDMP")) << "pg_dump's custom format";

    seam.clear();
    seam.files.push_back(archive);
    main.Item(QStringLiteral("N54"))->trigger();
    EXPECT_EQ(seam.texts(), QStringList{qz::serverRefusal(db(), qz::ServerTask::Restore)});
    EXPECT_EQ(seam.files.size(), 1u) << "no archive was asked for";
    seam.files.clear();

    seam.clear();
    seam.modalTitles.clear();
    // One handler is queued, for the repair window alone. The refusal has to follow directly on
    // the click, before a folder for the safety copy is asked for.
    seam.modalHandlers.push_back([](QDialog& d) {
        QTest::mouseClick(dynamic_cast<TDataRebuildForm&>(d).Button_Rebuild, Qt::LeftButton);
        return 0;
    });
    main.Item(QStringLiteral("N85"))->trigger();
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("数据修复管理窗口")}) << "no folder chooser for a backup first";
    EXPECT_EQ(seam.texts(), QStringList{qz::serverRefusal(db(), qz::ServerTask::Repair)});
    // Called directly they refuse too, before any path is made from the server's address.
    EXPECT_THROW(qz::backup::restoreDataFolder(DbName(), archiver, archive), qz::Error);
    EXPECT_THROW(qz::repair::rebuildDatabase(DbName()), qz::Error);

    EXPECT_EQ(clients(), live);
    EXPECT_EQ(gCurrentUserId, QStringLiteral("A01"));
    EXPECT_TRUE(main.isVisible());
    // The pattern covers the copies that a restore and a repair would set aside, so neither may
    // have begun to replace anything.
    EXPECT_TRUE(leftInDataFolder(QStringLiteral("*.before-*")).isEmpty());
}

// Kills a loop of backups or restores at random moments: the database then
// opens, passes its integrity check and holds every row.
TEST_F(Maintenance, KilledAnywhereInABackupOrRestoreTheBooksSurvive)
{
    QZ_SKIP_ON_SERVER("kills backups and restores of a database file");
    const QString before = clients();
    TQZBackupFile archiver;
    const QString archive = out.filePath(QStringLiteral("good"));
    ASSERT_TRUE(qz::backup::backupDataFolder(db(), archiver, archive));
    const QString file = db().file();
    // The connection is closed so that the child process works on the file by itself. Each run
    // opens it again to check and closes it before the next child starts.
    qz::Database::close(DbName());
    // Lists the files that bear a finished archive's name. The ".part" files are unfinished work,
    // and "good" is the archive that the restore runs read from, so neither counts.
    const auto completeArchives = [&] {
        QStringList names = QDir(out.path()).entryList(QDir::Files);
        names.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".part")) || n == QLatin1String("good"); });
        return names;
    };
    for (const char* mode : {"backup", "restore"}) {
        for (int run = 0; run < 20; ++run) {
            QProcess loop;
            loop.start(QStringLiteral(QZ_DATA_SAFETY_LOOP),
                       {QString::fromLatin1(mode), file, mode == QLatin1String("backup") ? out.path() : archive});
            ASSERT_TRUE(loop.waitForStarted(10000));
            // The first output shows that the child has got going. The random pause of 1 to 59 ms
            // after it spreads the kills over different moments of the work.
            ASSERT_TRUE(loop.waitForReadyRead(10000)) << loop.readAllStandardError().toStdString();
            QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
            // The last backup run goes on until an archive is complete, to be checked below.
            for (int wait = 0; mode == QLatin1String("backup") && run == 19 && completeArchives().isEmpty() && wait < 1000; ++wait)
                QThread::msleep(10);
            // A child that had already ended by itself would make the kill meaningless, so it must
            // still be running here. Before this, the last backup run may wait up to 1000 times 10
            // ms for an archive to be completed.
            ASSERT_EQ(loop.state(), QProcess::Running) << mode << " " << loop.readAllStandardError().toStdString();
            loop.kill();
            loop.waitForFinished(10000);
            // Opening is itself part of the test: SQLite recovers here from whatever log the
            // killed process left behind. OpenMode::Existing is used because the file must still
            // be there after a restore was cut short.
            qz::Database& db = qz::Database::open(DbName(), file, qz::Database::OpenMode::Existing);
            ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << mode << run;
            ASSERT_EQ(clients(), before) << mode << run;
            qz::Database::close(DbName());
        }
    }
    // What a killed backup left half-written never carries an archive's name.
    const QStringList archives = completeArchives();
    // Without at least one finished archive the loop below would check nothing and still pass.
    EXPECT_FALSE(archives.isEmpty());
    for (const QString& name : archives) {
        QTemporaryDir check;
        EXPECT_TRUE(archiver.Restore(out.filePath(name), check.path())) << name.toStdString();
    }
    // Opens the default connection again, which the other tests also leave open when they end, so
    // the fixture is taken down from the same state.
    qz::Database::open(DbName(), file);
}

} // namespace
