// Start-up decisions: the command line, and which database files the data
// module lets the program use (only the default of a first run is created;
// a book on a full disk is told as such).
#include "QZStartupOptions.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "TDM.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

struct OptionCase {
    QStringList args;
    StartupOptions::Action action;
    QString database;
    QString errorPart;
};

// Writes an SQLite file with one table of another program.
void writeForeignDatabase(const QString& file)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

int tableCount(const QString& file)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    int n = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

// The data module on one file named by the alias; restores the state after.
struct DataModuleRun {
    ScriptedSeam seam;
    explicit DataModuleRun(const QString& file)
    {
        gAliasMissing = false;
        qz::Alias::setOverride(file);
        TDM dm;
        refused = gAliasMissing;
        refusal = dm.Refusal();
        qz::Alias::setOverride({});
        gAliasMissing = false;
    }
    bool refused = false;
    QString refusal;
};

} // namespace

TEST(StartupOptions, CommandLine)
{
    const QString p = QStringLiteral("qzsell");
    using A = StartupOptions::Action;
    const std::vector<OptionCase> cases = {
        {{p}, A::Run, {}, {}},
        {{p, "--database", "/x/a.db"}, A::Run, "/x/a.db", {}},
        {{p, "--database=/x/b.db"}, A::Run, "/x/b.db", {}},
        {{p, "--database", "中文 目录/c.db"}, A::Run, "中文 目录/c.db", {}},
        {{p, "--database"}, A::Error, {}, "缺少数据库文件名"},
        {{p, "--database", ""}, A::Error, {}, "是空的"},
        {{p, "--database", "  "}, A::Error, {}, "是空的"},
        {{p, "--database="}, A::Error, {}, "是空的"},
        {{p, "--datbase", "/x"}, A::Error, {}, "未知的参数：--datbase"},
        {{p, "file.db"}, A::Error, {}, "未知的参数：file.db"},
        {{p, "--help"}, A::Help, {}, {}},
        {{p, "--database", "--help"}, A::Help, {}, {}},
        {{p, "-h"}, A::Help, {}, {}},
        {{p, "--version", "--bogus"}, A::Version, {}, {}},
    };
    for (const OptionCase& c : cases) {
        const StartupOptions o = ParseStartupOptions(c.args);
        EXPECT_EQ(o.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(o.database, c.database) << c.args.join(' ').toStdString();
        if (!c.errorPart.isEmpty()) {
            EXPECT_TRUE(o.error.contains(c.errorPart)) << o.error.toStdString();
        }
    }
    // Before Qt has taken its options out nothing is refused.
    EXPECT_EQ(ParseStartupOptions({p, QStringLiteral("-platform"), QStringLiteral("offscreen")}, false).action, A::Run);
    EXPECT_TRUE(StartupHelpText().contains(QStringLiteral("--database")));
    EXPECT_TRUE(StartupVersionText().contains(QStringLiteral("晨帆dododazu")));
}

TEST(StartupDatabase, OnlyTheProgramsOwnDatabaseIsUsed)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("sub/none.db"));
    const QString text = dir.filePath(QStringLiteral("notes.db"));
    const QString foreign = dir.filePath(QStringLiteral("photos.db"));
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是数据库\n");
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    writeForeignDatabase(foreign);

    struct Case {
        QString file;
        QString messagePart;
    };
    for (const Case& c : {Case{missing, QStringLiteral("找不到数据库")}, Case{text, QStringLiteral("不是数据库文件")},
                          Case{foreign, QStringLiteral("不是本程序的数据库")}, Case{empty, QStringLiteral("找不到数据库")}}) {
        const bool existed = QFile::exists(c.file);
        QByteArray before;
        if (QFile f(c.file); existed && f.open(QIODevice::ReadOnly))
            before = f.readAll();
        DataModuleRun run(c.file);
        EXPECT_TRUE(run.refused) << c.file.toStdString();
        ASSERT_EQ(run.seam.messages.size(), 1u);
        EXPECT_EQ(run.seam.messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_TRUE(run.refusal.contains(c.messagePart)) << run.refusal.toStdString();
        EXPECT_TRUE(run.refusal.contains(QFileInfo(c.file).absoluteFilePath()));
        // The platform refuses the same files by itself: nothing created, no table added.
        qz::Alias::setOverride(c.file);
        try {
            qz::Database::openAlias();
            ADD_FAILURE() << "opened " << c.file.toStdString();
        } catch (const qz::EDBEngineError& e) {
            EXPECT_EQ(e.kind(), qz::DbErrorKind::CannotOpen);
        }
        qz::Alias::setOverride({});
        EXPECT_EQ(qz::Database::find(QString::fromLatin1(qz::kDatabaseName)), nullptr);
        if (!existed) {
            EXPECT_FALSE(QFile::exists(c.file));
        } else {
            QFile f(c.file);
            f.open(QIODevice::ReadOnly);
            EXPECT_EQ(f.readAll(), before) << c.file.toStdString();
        }
    }
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("sub"))).exists());
    EXPECT_EQ(tableCount(foreign), 1);

    // A database of the program is used as it is.
    TempDatabase tmp;
    DataModuleRun ok(tmp.file());
    EXPECT_FALSE(ok.refused);
    EXPECT_TRUE(ok.seam.messages.empty());
}

// A sound book whose disk has no room for what opening it writes (its shared
// memory file) is not called damaged: the clerk might restore over it.
TEST(StartupDatabase, ABookOnAFullDiskIsToldAsSuch)
{
    QZ_SKIP_ON_SERVER("the desk's own file and its disk");
    TempDatabase tmp;
    const QString file = tmp.file();
    qz::Database::close(QString::fromLatin1(qz::kDatabaseName)); // the last connection takes its -shm with it
    ASSERT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
    {
        qz::test::FileSizeLimit full(1);
        DataModuleRun run(file);
        EXPECT_TRUE(run.refused);
        EXPECT_TRUE(run.refusal.contains(QStringLiteral("磁盘已满"))) << run.refusal.toStdString();
        EXPECT_FALSE(run.refusal.contains(QStringLiteral("不是数据库文件"))) << run.refusal.toStdString();
        EXPECT_TRUE(run.refusal.contains(QFileInfo(file).absoluteFilePath()));
    }
    // With room again the same book is used as it is.
    DataModuleRun ok(file);
    EXPECT_FALSE(ok.refused) << ok.refusal.toStdString();
}

TEST(StartupDatabase, TheDefaultOfAFirstRunIsCreated)
{
    QTemporaryDir home;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    const QString file = qz::Alias::defaultDatabaseFile();
    ASSERT_TRUE(file.startsWith(home.path()));
    {
        DataModuleRun run(file);
        EXPECT_FALSE(run.refused);
        EXPECT_TRUE(run.seam.messages.empty());
    }
    qz::Alias::setOverride(file);
    qz::declareSchemas();
    qz::Database& db = qz::Database::openAlias();
    EXPECT_TRUE(db.tableExists(QStringLiteral("SYS_USER_TABLE")));
    qz::Database::closeAll();
    // At the default place another program's file is still refused.
    QFile::remove(file);
    writeForeignDatabase(file);
    EXPECT_THROW(qz::Database::openAlias(), qz::EDBEngineError);
    EXPECT_EQ(tableCount(file), 1);
    qz::Alias::setOverride({});
    qputenv("XDG_DATA_HOME", oldData);
}
