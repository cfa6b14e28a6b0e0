// The connection's cache of prepared statements and table descriptions:
// nested use of one text, snapshots released, schema changes followed; and a
// connection still open when the program ends.
#include "QZDataSet.h"
#include "TestSupport.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>

using namespace qz;

namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec(QStringLiteral("CREATE TABLE T_ITEM (ITEM_ID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER)"));
        for (int i = 1; i <= 3; ++i)
            db().exec(QStringLiteral("INSERT INTO T_ITEM VALUES (:I, :N, :Q)"),
                      {{QStringLiteral("I"), QStringLiteral("I%1").arg(i)}, {QStringLiteral("N"), QStringLiteral("名%1").arg(i)},
                       {QStringLiteral("Q"), i}});
    }
    Database& db() { return tmp.db(); }
    test::TempDatabase tmp;
};

TEST_F(StatementCacheTest, NestedUseOfOneTextReadsIndependently)
{
    QZ_SKIP_ON_SERVER("the cache of prepared statements is the SQLite connection's");
    const QString sql = QStringLiteral("SELECT ITEM_ID FROM T_ITEM WHERE QTY >= :Q ORDER BY ITEM_ID");
    Database::Statement outer = db().prepare(sql);
    outer.bind({{QStringLiteral("Q"), 1}});
    QStringList seen;
    while (outer.step()) {
        seen.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(outer.get(), 0))));
        // The same text again while the first is still being read.
        EXPECT_EQ(db().scalar(sql, {{QStringLiteral("Q"), 3}}).toString(), QStringLiteral("I3"));
        Query inner;
        inner.setSql(sql);
        inner.setParam(QStringLiteral("Q"), 2);
        inner.open();
        EXPECT_EQ(inner.recordCount(), 2);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")}));
}

TEST_F(StatementCacheTest, ReusedStatementsHoldNoSnapshot)
{
    QZ_SKIP_ON_SERVER("WAL snapshots belong to SQLite files");
    Database& other = tmp.second();
    const QString sql = QStringLiteral("SELECT QTY FROM T_ITEM WHERE ITEM_ID = :I");
    const Params p{{QStringLiteral("I"), QStringLiteral("I1")}};
    Query q;
    q.setSql(sql);
    q.setParam(QStringLiteral("I"), QStringLiteral("I1"));
    for (int qty = 10; qty < 13; ++qty) {
        other.exec(QStringLiteral("UPDATE T_ITEM SET QTY = :Q WHERE ITEM_ID = 'I1'"), {{QStringLiteral("Q"), qty}});
        EXPECT_EQ(db().scalar(sql, p).toInt(), qty);
        q.close();
        q.open();
        EXPECT_EQ(q.field(0)->asInteger(), qty);
    }
    // Nothing of this connection keeps a read open: the other one can
    // checkpoint the whole log.
    sqlite3* h = other.handle();
    int log = 0, done = 0;
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &done), SQLITE_OK);
}

TEST_F(StatementCacheTest, ParametersNullsAndErrorsAsBefore)
{
    // A null text binds as NULL in statements and as an empty text in opens.
    db().exec(QStringLiteral("UPDATE T_ITEM SET NAME = :N WHERE ITEM_ID = 'I1'"), {{QStringLiteral("n"), QString()}});
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT NAME FROM T_ITEM WHERE ITEM_ID = 'I1'")).isNull());
    db().exec(QStringLiteral("UPDATE T_ITEM SET NAME = '' WHERE ITEM_ID = 'I2'"));
    Query q;
    q.setSql(QStringLiteral("SELECT ITEM_ID FROM T_ITEM WHERE NAME = :N"));
    q.setParam(QStringLiteral("N"), QString());
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0)->asString(), QStringLiteral("I2"));

    EXPECT_EQ(db().exec(QStringLiteral("UPDATE T_ITEM SET QTY = QTY + 1")), 3);
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT QTY FROM T_ITEM WHERE ITEM_ID = 'none'")).isValid());
    EXPECT_THROW(db().exec(QStringLiteral("UPDATE T_ITEM SET QTY = :Q")), EDatabaseError);
    EXPECT_THROW(db().exec(QStringLiteral("UPDATE T_ITEM SET QTY = 1; DELETE FROM T_ITEM")), EDBEngineError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_ITEM")).toInt(), 3);
    try {
        db().exec(QStringLiteral("INSERT INTO T_ITEM (ITEM_ID) VALUES ('I1')"));
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey);
    }
    // A failed statement leaves its cached copy usable.
    EXPECT_EQ(db().exec(QStringLiteral("INSERT INTO T_ITEM (ITEM_ID) VALUES (:I)"), {{QStringLiteral("I"), QStringLiteral("I9")}}), 1);
}

TEST_F(StatementCacheTest, ManyTextsStayCorrectPastTheCacheSize)
{
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(db().scalar(QStringLiteral("SELECT %1 + count(*) FROM T_ITEM").arg(i)).toInt(), i + 3);
}

TEST_F(StatementCacheTest, SchemaChangesReachDescriptionsAndOpens)
{
    EXPECT_EQ(db().columnNames(QStringLiteral("t_item")), (QStringList{QStringLiteral("ITEM_ID"), QStringLiteral("NAME"), QStringLiteral("QTY")}));
    EXPECT_EQ(db().tableInfo(QStringLiteral("T_ITEM")).primaryKey, QStringList{QStringLiteral("ITEM_ID")});
    EXPECT_TRUE(db().columnNames(QStringLiteral("T_LATER")).isEmpty());
    Query q;
    q.setSql(QStringLiteral("SELECT * FROM T_ITEM"));
    q.open();
    EXPECT_EQ(q.fieldCount(), 3);
    q.close();

    // Through this connection, and through another one.
    db().exec(QStringLiteral("ALTER TABLE T_ITEM ADD COLUMN PRICE NUMERIC"));
    EXPECT_EQ(db().columnNames(QStringLiteral("T_ITEM")).size(), 4);
    tmp.second().exec(QStringLiteral("ALTER TABLE T_ITEM ADD COLUMN NOTE TEXT"));
    tmp.second().exec(QStringLiteral("CREATE TABLE T_LATER (A INTEGER, B INTEGER, PRIMARY KEY (B, A))"));
    EXPECT_EQ(db().columnNames(QStringLiteral("T_ITEM")).last(), QStringLiteral("NOTE"));
    EXPECT_EQ(db().tableInfo(QStringLiteral("T_LATER")).primaryKey, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    q.open();
    ASSERT_EQ(q.fieldCount(), 5);
    EXPECT_EQ(q.field(4)->fieldName(), QStringLiteral("NOTE"));
    EXPECT_EQ(q.field(3)->kind(), FieldKind::Currency);
}

// A desk of another program run: a connection of the driver itself, which
// tells this process's connections nothing of what it changes.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(test::onServer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), kName);
        if (test::onServer())
            configureServerAddress(c, file);
        else
            c.setDatabaseName(file);
        EXPECT_TRUE(c.open()) << c.lastError().text().toStdString();
    }
    ~OtherProgram() { QSqlDatabase::removeDatabase(kName); }
    void exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kName));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

private:
    static inline const QString kName = QStringLiteral("OTHER_PROGRAM");
};

TEST_F(StatementCacheTest, RepeatedStatementsFollowSchemaChangesOfAnotherProgram)
{
    // Run often enough that the database keeps them prepared.
    const QString select = QStringLiteral("SELECT * FROM T_ITEM WHERE QTY >= :Q ORDER BY ITEM_ID");
    const QString insert = QStringLiteral("INSERT INTO T_ITEM (ITEM_ID, NAME, QTY) VALUES (:I, :N, :Q)");
    auto open = [&](Query& q) {
        q.close();
        q.setSql(select);
        q.setParam(QStringLiteral("Q"), 1);
        q.open();
    };
    Query q;
    for (int i = 0; i < 3; ++i) {
        open(q);
        EXPECT_EQ(q.fieldCount(), 3);
        Transaction t(db());
        db().exec(insert, {{QStringLiteral("I"), QStringLiteral("N%1").arg(i)}, {QStringLiteral("N"), QStringLiteral("新")},
                           {QStringLiteral("Q"), i}});
        t.commit();
    }
    {
        OtherProgram other(tmp.file());
        other.exec(QStringLiteral("ALTER TABLE T_ITEM ADD COLUMN NOTE VARCHAR(20)"));
        other.exec(QStringLiteral("UPDATE T_ITEM SET NOTE = 'n' || ITEM_ID"));
    }
    // The rows come with the new column, and saves go on.
    open(q);
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.field(3)->asString(), QStringLiteral("nI1"));
    Transaction t(db());
    EXPECT_EQ(db().exec(insert, {{QStringLiteral("I"), QStringLiteral("N9")}, {QStringLiteral("N"), QStringLiteral("后")},
                                 {QStringLiteral("Q"), 9}}),
              1);
    t.commit();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_ITEM")).toInt(), 7);
}

TEST_F(StatementCacheTest, ValuesTakeTheTypeOfWhereTheyStand)
{
    db().exec(QStringLiteral("CREATE TABLE T_BLOB (K INTEGER PRIMARY KEY, DATA BLOB, AMOUNT NUMERIC)"));
    const QByteArray bytes("\x00\x01'\xff", 4);
    for (int round = 0; round < 3; ++round) {
        const Params p{{QStringLiteral("K"), round}, {QStringLiteral("D"), bytes}, {QStringLiteral("A"), 2.5 + round}};
        EXPECT_EQ(db().exec(QStringLiteral("INSERT INTO T_BLOB (K, DATA, AMOUNT) VALUES (:K, :D, :A)"), p), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DATA FROM T_BLOB WHERE K = :K"), p).toByteArray(), bytes);
        // A value tested alone (IS NULL), and one used twice with another type at each place.
        const QString test = QStringLiteral("SELECT count(*) FROM T_ITEM WHERE :N IS NULL OR NAME = :N");
        EXPECT_EQ(db().scalar(test, {{QStringLiteral("N"), QVariant()}}).toInt(), 3);
        EXPECT_EQ(db().scalar(test, {{QStringLiteral("N"), QStringLiteral("名2")}}).toInt(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_ITEM WHERE QTY = :V AND ITEM_ID = 'I' || :V"),
                              {{QStringLiteral("V"), 2}})
                      .toInt(),
                  1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT AMOUNT * :F FROM T_BLOB WHERE K = :K"),
                              {{QStringLiteral("F"), 2}, {QStringLiteral("K"), round}})
                      .toDouble(),
                  (2.5 + round) * 2);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT QTY + :D FROM T_ITEM WHERE ITEM_ID = :I"),
                              {{QStringLiteral("D"), 10}, {QStringLiteral("I"), QStringLiteral("I1")}})
                      .toInt(),
                  11);
    }
    if (test::onServer()) { // the server stores no NUL in a text
        EXPECT_THROW(db().exec(QStringLiteral("UPDATE T_ITEM SET NAME = :N"), {{QStringLiteral("N"), QString(QChar(0))}}), EDBEngineError);
    }
}

// A connection still open when the program ends closes while Qt SQL is
// still there: whether main returns (as the application does) or the
// program exits while its application object lives.
TEST(DatabaseExitTest, ConnectionOpenAtTheEndClosesCleanly)
{
    QTemporaryDir dir;
    QProcess helper;
    helper.start(QStringLiteral(QZ_ENDS_WITH_OPEN_CONNECTION), {dir.filePath(QStringLiteral("end.db"))});
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << helper.readAllStandardError().toStdString();
    EXPECT_EQ(helper.exitCode(), 0);

    EXPECT_EXIT(
        {
            Database::open(QStringLiteral("AT_EXIT"), dir.filePath(QStringLiteral("exit.db")));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
