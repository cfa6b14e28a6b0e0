// Two desks on one book at once: generated numbers stay unique and every bill
// stays whole, on an SQLite file and on a server alike.
#include "QZDatabase.h"
#include "QZDialect.h"
#include "TestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace qz;

namespace {

TEST(Concurrency, TwoDesksSavingAtOnceNeverShareANumber)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_COUNTER (NAME_ID VARCHAR(40) PRIMARY KEY, AUTO_ID VARCHAR(100))"));
    db.exec(QStringLiteral("CREATE TABLE T_BILL (BILL_NO VARCHAR(20) PRIMARY KEY, DESK VARCHAR(10))"));
    db.exec(QStringLiteral("CREATE TABLE T_BILL_LINE (BILL_NO VARCHAR(20) NOT NULL REFERENCES T_BILL (BILL_NO), "
                           "LINE_NO INTEGER NOT NULL, PRIMARY KEY (BILL_NO, LINE_NO))"));
    constexpr int kBills = 2000;
    QProcess desks[2];
    for (int d = 0; d < 2; ++d)
        desks[d].start(QStringLiteral(QZ_SAVES_BILLS), {tmp.file(), QStringLiteral("D%1").arg(d + 1), QString::number(kBills)});
    for (QProcess& p : desks) {
        ASSERT_TRUE(p.waitForFinished(600000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT BILL_NO) FROM T_BILL")).toInt(), 2 * kBills);
    for (const char* desk : {"D1", "D2"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_BILL WHERE DESK = :D"), {{QStringLiteral("D"), desk}}).toInt(), kBills);
    // Every bill whole: two lines each, and the numbers run 1..4000 without a gap.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT BILL_NO FROM T_BILL_LINE GROUP BY BILL_NO "
                                       "HAVING count(*) = 2) W")).toInt(),
              2 * kBills);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(BILL_NO) FROM T_BILL")).toString(), QStringLiteral("Y00004000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AUTO_ID FROM T_COUNTER WHERE NAME_ID = 'BILL'")).toString(), QStringLiteral("4000"));
}

// Errors read the same on both databases, so the same messages appear.
TEST(Concurrency, ErrorsAreClassifiedAlike)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_M (ID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(10) NOT NULL)"));
    db.exec(QStringLiteral("CREATE TABLE T_D (ID VARCHAR(10) PRIMARY KEY, M_ID VARCHAR(10) REFERENCES T_M (ID))"));
    db.exec(QStringLiteral("INSERT INTO T_M VALUES ('1', 'a')"));
    const struct {
        const char* sql;
        DbErrorKind kind;
    } cases[] = {
        {"INSERT INTO T_M VALUES ('1', 'b')", DbErrorKind::DuplicateKey},
        {"INSERT INTO T_M (ID) VALUES ('2')", DbErrorKind::NotNull},
        {"INSERT INTO T_D VALUES ('1', 'none')", DbErrorKind::ReferenceViolation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Transaction tx(db);
        try {
            db.exec(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.kind(), c.kind);
        }
        // The transaction goes on after a refused statement, as on SQLite.
        db.exec(QStringLiteral("INSERT INTO T_M VALUES ('9', 'z')"));
        tx.commit();
        db.exec(QStringLiteral("DELETE FROM T_M WHERE ID = '9'"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_M")).toInt(), 1);
}

// The functions statements use read alike on both.
TEST(Concurrency, SharedFunctionsReadAlike)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_F (ID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(10), RATE FLOAT, BIRTH DATE)"));
    db.exec(QStringLiteral("INSERT INTO T_F VALUES ('1', 'b', 2.675, '2003-02-05'), ('2', 'a', 1.5, ''), ('3', 'C', NULL, NULL)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(NAME) FROM (SELECT NAME FROM T_F ORDER BY ID) O")).toString(),
              QStringLiteral("b,a,C"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT round(RATE * 2, 1) FROM T_F WHERE ID = '2'")).toDouble(), 3.0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_F WHERE NAME LIKE 'c'")).toInt(), 1);
    const QString parts = QStringLiteral("SELECT %1 FROM T_F WHERE ID = :I")
                              .arg(Dialect::year(QStringLiteral("BIRTH")) + QStringLiteral(" * 10000 + ")
                                   + Dialect::month(QStringLiteral("BIRTH")) + QStringLiteral(" * 100 + ")
                                   + Dialect::day(QStringLiteral("BIRTH")));
    EXPECT_EQ(db.scalar(parts, {{QStringLiteral("I"), QStringLiteral("1")}}).toInt(), 20030205);
    EXPECT_TRUE(db.scalar(parts, {{QStringLiteral("I"), QStringLiteral("2")}}).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_F WHERE ") + Dialect::isDigits(QStringLiteral("ID"))).toInt(), 3);
    db.exec(Dialect::upsert(QStringLiteral("T_F"), {QStringLiteral("ID"), QStringLiteral("NAME")}, {QStringLiteral(":I"), QStringLiteral(":N")},
                            {QStringLiteral("ID")}),
            {{QStringLiteral("I"), QStringLiteral("1")}, {QStringLiteral("N"), QStringLiteral("z")}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NAME || RATE FROM T_F WHERE ID = '1'")).toString(), QStringLiteral("z2.675"));
}

// A connection lost in the middle of a save leaves nothing of it and says so.
TEST(Concurrency, ALostConnectionRollsTheSaveBack)
{
    if (!test::onServer())
        GTEST_SKIP() << "an SQLite file has no connection to lose";
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_M (ID VARCHAR(10) PRIMARY KEY)"));
    Database& admin = tmp.second(QStringLiteral("ADMIN"));
    const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO T_M VALUES ('1')"));
        admin.scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:P AS INTEGER))"), {{QStringLiteral("P"), pid}});
        db.exec(QStringLiteral("INSERT INTO T_M VALUES ('2')"));
        tx.commit();
        ADD_FAILURE() << "the save went on";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::LostConnection) << e.message().toStdString();
        EXPECT_EQ(e.entries().first().errorCode, 33 * 256 + 1);
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT count(*) FROM T_M")).toInt(), 0);
}

// A transaction of one statement may ask that its commit go with that
// statement (on a server, in its message): the statement ends it, a failure
// leaves nothing, and where anything ran before it commits as usual.
TEST(Concurrency, ATransactionOfOneStatementEndsWithIt)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_P (ID VARCHAR(10) PRIMARY KEY)"));
    db.exec(QStringLiteral("CREATE TABLE T_M (ID VARCHAR(10) PRIMARY KEY, P VARCHAR(10) REFERENCES T_P (ID) DEFERRABLE INITIALLY DEFERRED)"));
    Database& other = tmp.second(QStringLiteral("OTHER"));
    auto insert = [&](const char* id, const QVariant& parent = {}) {
        db.exec(QStringLiteral("INSERT INTO T_M (ID, P) VALUES (:ID, :P)"), {{QStringLiteral("ID"), QString::fromUtf8(id)}, {QStringLiteral("P"), parent}});
    };
    auto stored = [&] { return other.scalar(QStringLiteral("SELECT count(*) FROM T_M")).toInt(); };
    struct Ends : TransactionObserver {
        std::vector<TxEnd> seen;
        void transactionEnded(int, TxEnd how) override { seen.push_back(how); }
    } ends;
    QObject guard;
    {
        Transaction tx(db);
        db.lockNumbering(QStringLiteral("T_M"));
        const bool asked = db.commitWithNext();
        EXPECT_EQ(asked, test::onServer()); // an SQLite file gains nothing by it
        db.enlist(&guard, &ends);
        insert("1");
        EXPECT_EQ(stored(), asked ? 1 : 0) << "stored with its statement";
        EXPECT_EQ(db.transactionDepth(), 1);
        tx.commit();
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(ends.seen, std::vector<TxEnd>{TxEnd::Committed});
    EXPECT_EQ(stored(), 1);

    // A statement that fails, or a check that refuses it at the end, leaves nothing; the next save goes as usual.
    for (const char* parent : {"", "NONE"}) {
        EXPECT_THROW(
            {
                Transaction tx(db);
                db.lockNumbering(QStringLiteral("T_M"));
                db.commitWithNext();
                *parent ? insert("2", QString::fromUtf8(parent)) : insert("1");
                tx.commit();
            },
            EDBEngineError)
            << parent;
        EXPECT_EQ(db.transactionDepth(), 0);
        EXPECT_EQ(stored(), 1);
    }
    {
        Transaction tx(db);
        db.lockNumbering(QStringLiteral("T_M"));
        db.commitWithNext();
        insert("2");
        tx.commit();
    }
    EXPECT_EQ(stored(), 2);

    // Where a statement of it ran before, or inside another transaction, it commits as usual.
    {
        Transaction tx(db);
        insert("3");
        EXPECT_FALSE(db.commitWithNext());
        {
            Transaction inner(db);
            EXPECT_FALSE(db.commitWithNext());
            insert("4");
            inner.commit();
        }
        EXPECT_EQ(stored(), 2);
        tx.commit();
    }
    EXPECT_EQ(stored(), 4);
}

} // namespace
