// The application's exception handler on provoked SQLite errors and the others.
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Checks which messages the application's exception handler shows for database, conversion and
// other errors. Each test starts with the handler installed and one parent row referenced by one
// child row, throws inside qz::guarded() or through run(), and reads the recorded messages from
// seam. Known errors give one friendly prompt; unclassified engine errors give a general prompt
// followed by a technical message. TearDown removes the handler again, so it does not carry over
// to other tests.
class ErrorHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppExceptionHandler();
        ExecSql(DbName(), QStringLiteral("CREATE TABLE M (ID VARCHAR(10) PRIMARY KEY)"));
        ExecSql(DbName(), QStringLiteral("CREATE TABLE D (ID VARCHAR(10), M_ID VARCHAR(10) REFERENCES M(ID))"));
        ExecSql(DbName(), QStringLiteral("INSERT INTO M VALUES ('1')"));
        ExecSql(DbName(), QStringLiteral("INSERT INTO D VALUES ('a', '1')"));
    }
    void TearDown() override { qz::setExceptionHandler({}); }

    // Runs a statement the way a window handler does: the error reaches the handler.
    void run(const QString& sql) { qz::guarded([&] { qz::Database::get().exec(sql); }); }

    TempDatabase tdb;
    ScriptedSeam seam;
};

// Both statements fail against the rows from SetUp: '1' is already a key in M, and row 'a' in D
// still refers to it. The final count of 1 shows that neither the insert nor the delete took
// effect.
TEST_F(ErrorHandler, ProvokedEngineErrorsShowTheirPromptOnce)
{
    const struct {
        const char* sql;
        const char* prompt;
    } cases[] = {
        {"INSERT INTO M VALUES ('1')", "数据库主键重复"},
        {"DELETE FROM M WHERE ID = '1'", "其它的数据库表中存在对该纪录的引用,纪录不能删除"},
    };
    for (const auto& c : cases) {
        // Messages pile up in seam, so without this the second case would also see the prompt of
        // the first.
        seam.clear();
        run(QString::fromUtf8(c.sql));
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.prompt)}) << c.sql;
        EXPECT_EQ(seam.messages.at(0).caption, QStringLiteral("提示信息"));
    }
    EXPECT_EQ(SqlNumber(DbName(), QStringLiteral("SELECT COUNT(*) FROM M")), 1);
}

TEST_F(ErrorHandler, LockedDatabaseShowsItsPromptOnce)
{
    QZ_SKIP_ON_SERVER("a writer locks the whole SQLite file; the server locks rows");
    qz::Database& other = tdb.second();
    // A second connection leaves its insert uncommitted and so holds the write lock when run()
    // tries to write. The lock has to last until the message is recorded, hence the rollback at
    // the end.
    other.begin();
    other.exec(QStringLiteral("INSERT INTO M VALUES ('2')"));
    run(QStringLiteral("INSERT INTO M VALUES ('3')"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("有未关闭的数据表")});
    other.rollback();
}

// A full disk, however the database says it, tells the clerk nothing was saved.
TEST_F(ErrorHandler, AFullDiskSaysNothingWasSaved)
{
    const QString full = QStringLiteral("磁盘已满,本次操作的数据没有保存");
    // Both throws must lead to the same prompt. The server's text speaks of a file and not of a
    // full disk, so the code 53100 has to decide.
    qz::guarded([] { throw qz::Database::classify(SQLITE_FULL, QStringLiteral("database or disk is full")); });
    qz::guarded([] { throw qz::Database::classifyServer(QStringLiteral("53100"), QStringLiteral("could not extend file")); });
    EXPECT_EQ(seam.texts(), (QStringList{full, full}));
    if (qz::test::onServer())
        return; // the server's disk is the server's
    // This desk's own file at its disk's end: the write fails with no room left.
    seam.clear();
    {
        // The limit lasts only for this block, so the count below runs without it. That count of 1
        // is the row from SetUp and shows that '9' was not stored.
        qz::test::FileSizeLimit noRoom(1);
        run(QStringLiteral("INSERT INTO M VALUES ('9')"));
    }
    EXPECT_EQ(seam.texts(), QStringList{full});
    EXPECT_EQ(SqlNumber(DbName(), QStringLiteral("SELECT COUNT(*) FROM M")), 1);
}

TEST_F(ErrorHandler, OtherEngineErrorsShowThePromptAndTheTechnicalText)
{
    run(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
    // ASSERT and not EXPECT: the lines below index both messages, so the test has to stop if one
    // is missing.
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("数据库操作错误"));
    EXPECT_EQ(seam.messages[1].caption, QStringLiteral("错误信息"));
    // The technical text is checked in pieces, its start, a tab and the table name, because the
    // engine's own wording between them may differ.
    EXPECT_TRUE(seam.messages[1].text.startsWith(QStringLiteral("EDBEngineError:ErrorCode: (")));
    EXPECT_TRUE(seam.messages[1].text.contains(QLatin1Char('\t')));
    EXPECT_TRUE(seam.messages[1].text.contains(QStringLiteral("NO_SUCH_TABLE")));
}

TEST_F(ErrorHandler, ConversionAbortAndOtherErrors)
{
    // The two bad dates get different prompts. '2003/13/45' is not in the YYYY-MM-DD form, so the
    // prompt asks for that form; '2026-02-30' is, but February has no day 30, so the prompt says
    // the date does not exist. The last conversion error matches no known text and is shown
    // unchanged.
    qz::guarded([] { throw qz::EConvertError(QStringLiteral("'2003/13/45' is not a valid date")); });
    qz::guarded([] { throw qz::EConvertError(QStringLiteral("'2026-02-30' is not a valid date")); });
    qz::guarded([] { throw qz::EConvertError(QStringLiteral("Format '%d' invalid or incompatible with argument")); });
    qz::guarded([] { throw qz::EConvertError(QStringLiteral("'x' is not a valid number")); });
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("请按格式YYYY-MM-DD 输入日期"), QStringLiteral("日期“2026-02-30”不存在"),
                                         QStringLiteral("指定的格式与参数类型不匹配!"),
                                         QStringLiteral("'x' is not a valid number")}));
    seam.clear();
    // Abort ends an action silently, so nothing may be recorded; the clear above makes the empty
    // check count.
    qz::guarded([] { qz::Abort(); });
    EXPECT_TRUE(seam.messages.empty());

    // Errors outside the conversion and engine types show a type name before their text. A
    // std::runtime_error appears under the general name "Exception".
    qz::guarded([] { throw qz::ERangeError(QStringLiteral("out of range")); });
    qz::guarded([] { throw qz::EDatabaseError(QStringLiteral("Field 'X' not found")); });
    qz::guarded([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("ERangeError:out of range"),
                                         QStringLiteral("EDatabaseError:Field 'X' not found"),
                                         QStringLiteral("Exception:boom")}));
    for (const auto& m : seam.messages)
        EXPECT_EQ(m.caption, QStringLiteral("错误信息"));
}

TEST_F(ErrorHandler, TableCodeWithNativeCodeIsNotFriendly)
{
    // An unclassified engine error keeps its native code and is never friendly.
    qz::guarded([] { throw qz::EDBEngineError(qz::DbErrorKind::Other, QStringLiteral("disk I/O error"), 10); });
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("数据库操作错误"));
    EXPECT_TRUE(seam.messages[1].text.contains(QStringLiteral(",10)\t")));
}

} // namespace

namespace {

// A server connection lost mid-statement says so; on SQLite it cannot happen.
TEST_F(ErrorHandler, LostServerConnectionSaysNothingWasSaved)
{
    // The loss is recognised in two ways: by the code 57P01, and with an empty code by the message
    // text alone, since a connection that breaks off may deliver no code.
    qz::guarded([] { throw qz::Database::classifyServer(QStringLiteral("57P01"), QStringLiteral("terminating connection")); });
    qz::guarded([] { throw qz::Database::classifyServer(QString(), QStringLiteral("server closed the connection unexpectedly")); });
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("与数据库服务器的连接已断开,本次操作的数据没有保存"),
                                         QStringLiteral("与数据库服务器的连接已断开,本次操作的数据没有保存")}));
}

} // namespace
