// Opening a book while another desk writes it: a book that holds its whole
// schema opens without the write lock; one that must be brought up to date
// waits for the other desk's write to end, then creates what it lacks, and
// the desk's own saves afterwards wait no longer than before.
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZSchema.h"
#include "TestSupport.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace qz;

namespace {

// Another desk's long write on an SQLite book (a large save, the old-data
// deletion): its transaction holds the write lock for `hold`, on a thread of
// its own, from the constructor on. `begin` is how it takes the lock.
class LongWrite {
public:
    LongWrite(const QString& file, std::chrono::milliseconds hold,
              const char* begin = "BEGIN IMMEDIATE; INSERT INTO T_WORK VALUES (1)")
    {
        std::promise<bool> held;
        std::future<bool> holding = held.get_future();
        thread_ = std::thread([this, file, hold, begin, held = std::move(held)]() mutable {
            sqlite3* h = nullptr;
            const bool began = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(h, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
            held.set_value(began);
            if (began)
                std::this_thread::sleep_for(hold);
            ended_ = true; // whatever waits for the lock gets it after this
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        holding_ = holding.get();
    }
    ~LongWrite() { thread_.join(); }
    LongWrite(const LongWrite&) = delete;
    LongWrite& operator=(const LongWrite&) = delete;
    bool holding() const { return holding_; }
    bool ended() const { return ended_; }

private:
    std::atomic<bool> ended_{false};
    bool holding_ = false;
    std::thread thread_;
};

// What a desk's opening runs, the statements' texts (what each connection prepares or runs).
struct Watch {
    Watch()
    {
        Database::setStatementHook([this](const QString& sql) { statements << sql.simplified(); });
    }
    ~Watch() { Database::setStatementHook({}); }
    QStringList writes() const
    {
        QStringList out;
        for (const QString& s : statements)
            if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && !s.startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive))
                out << s;
        return out;
    }
    QStringList statements;
};

// The other desk's write is open on its own connection (on a server, a row
// it holds): this desk opens the book at once, and writes nothing doing so.
TEST(OpenWhileWriting, ABookThatHoldsItsSchemaOpensWhileAnotherDeskWrites)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_WORK (N INTEGER)"));
    Database& writer = tmp.second(QStringLiteral("WRITER"));
    Transaction write(writer);
    writer.exec(QStringLiteral("INSERT INTO T_WORK VALUES (1)"));
    Database* desk = nullptr;
    {
        Watch watch;
        ASSERT_NO_THROW(desk = &tmp.second(QStringLiteral("DESK")));
        EXPECT_EQ(watch.writes(), QStringList{}) << "no write, no write lock";
    }
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT count(*) FROM T_WORK")).toInt(), 0) << "it reads the book as committed";
    write.commit();
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT count(*) FROM T_WORK")).toInt(), 1);
}

// A program that declares a table the book lacks meets another desk's write
// of 4 s at its start: it waits for it, then creates the table; its saves
// afterwards are told busy after the ordinary wait.
TEST(OpenWhileWriting, ABookThatLacksATableWaitsForTheOtherDesksWriteThenCreatesIt)
{
    QZ_SKIP_ON_SERVER("an SQLite book has one writer at a time");
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_WORK (N INTEGER)"));
    test::DeclaredTable later(TableDef(QStringLiteral("T_LATER")).col(QStringLiteral("N"), QStringLiteral("INTEGER")));
    Database* desk = nullptr;
    {
        LongWrite other(tmp.file(), std::chrono::milliseconds(4000));
        ASSERT_TRUE(other.holding());
        ASSERT_NO_THROW(desk = &tmp.second(QStringLiteral("DESK")));
        EXPECT_TRUE(other.ended()) << "it waited for the other desk's write";
    }
    EXPECT_TRUE(desk->tableExists(QStringLiteral("T_LATER")));
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT count(*) FROM T_WORK")).toInt(), 1);

    // The long wait was the opening's: a save meeting another long write is told busy before it ends.
    LongWrite again(tmp.file(), std::chrono::milliseconds(4000));
    ASSERT_TRUE(again.holding());
    try {
        desk->exec(QStringLiteral("INSERT INTO T_LATER VALUES (1)"));
        ADD_FAILURE() << "the save went through during the other desk's write";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Busy);
    }
    EXPECT_FALSE(again.ended());
}

// The engine locks the whole file for a moment, readers too (a desk's last
// connection folding its log into the file as it closes, a rollback journal's
// commit): a desk starting then waits, as it waits for a write, and is not
// told that the book is no database.
TEST(OpenWhileWriting, ABookLockedWholeForAMomentOpensOnceItIsFree)
{
    QZ_SKIP_ON_SERVER("an SQLite book's own lock");
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_WORK (N INTEGER)"));
    const QString file = tmp.file();
    Database::close(QString::fromLatin1(kDatabaseName)); // no desk has it open
    Database* desk = nullptr;
    {
        LongWrite other(file, std::chrono::milliseconds(1500),
                        "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; INSERT INTO T_WORK VALUES (1)");
        ASSERT_TRUE(other.holding());
        try {
            desk = &Database::open(QStringLiteral("DESK"), file, Database::OpenMode::Existing);
        } catch (const EDBEngineError& e) {
            FAIL() << e.message().toStdString();
        }
        qz::Finally closed([] { Database::close(QStringLiteral("DESK")); });
        EXPECT_TRUE(other.ended()) << "it waited for the lock";
        EXPECT_EQ(desk->scalar(QStringLiteral("SELECT count(*) FROM T_WORK")).toInt(), 1);
    }
}

} // namespace
