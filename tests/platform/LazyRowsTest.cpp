// A result larger than the first read: counted at once, read as it is asked
// for (and in idle moments) in the state of the book when it opened, and
// edited as any other; beside the eager reading it must equal.
#include "QZDataSet.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace qz;

namespace {

constexpr int kRows = 25;

class LazyRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_SKIP_ON_SERVER("a server's rows are read whole");
        db().exec(QStringLiteral("CREATE TABLE T_ROW (ROW_ID VARCHAR(6) PRIMARY KEY, NAME VARCHAR(10), MONEY NUMERIC)"));
        Transaction tx(db());
        for (int i = 1; i <= kRows; ++i)
            db().exec(QStringLiteral("INSERT INTO T_ROW VALUES (:I, :N, :M)"),
                      {{"I", QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'))}, {"N", QStringLiteral("名%1").arg(i)}, {"M", i * 1.5}});
        tx.commit();
        Query::setFirstRead(4);
    }
    void TearDown() override { Query::setFirstRead(kFirstRead); }
    Database& db() { return tmp.db(); }
    // A query over the rows, newest first, opened.
    void open(Query& q)
    {
        q.setSql(QStringLiteral("SELECT * FROM T_ROW ORDER BY ROW_ID DESC"));
        q.setCachedUpdates(true);
        upd.modifySql = {QStringLiteral("update T_ROW set NAME = :NAME, MONEY = :MONEY where ROW_ID = :OLD_ROW_ID")};
        upd.insertSql = {QStringLiteral("insert into T_ROW (ROW_ID, NAME, MONEY) values (:ROW_ID, :NAME, :MONEY)")};
        upd.deleteSql = {QStringLiteral("delete from T_ROW where ROW_ID = :OLD_ROW_ID")};
        q.setUpdateObject(&upd);
        q.open();
    }
    // A changed row: the statement tells no totals, the rows do.
    static void expectNoTotalsAfterAChange(Query& q)
    {
        q.edit();
        q.fieldByName("MONEY")->setAsFloat(0);
        q.post();
        std::vector<std::optional<double>> totals;
        EXPECT_FALSE(q.statementTotals({q.fieldByName("MONEY")->index()}, totals));
    }
    static QStringList ids(const DataSet& q)
    {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, 0);
        return out;
    }
    QStringList eagerIds()
    {
        Query::setFirstRead(1000);
        Query q;
        q.setSql(QStringLiteral("SELECT * FROM T_ROW ORDER BY ROW_ID DESC"));
        q.open();
        Query::setFirstRead(4);
        EXPECT_EQ(q.unreadRows(), 0);
        return ids(q);
    }
    const int kFirstRead = Query::firstRead();
    test::TempDatabase tmp;
    UpdateSql upd;
};

TEST_F(LazyRowsTest, TheRowsAreCountedAtOnceAndReadAsTheyAreAskedFor)
{
    Query q;
    open(q);
    EXPECT_EQ(q.recordCount(), kRows);
    EXPECT_EQ(q.unreadRows(), kRows - 4);
    EXPECT_EQ(q.textAt(0, 0), "R25");
    // A row further down reads up to it; the values are the eager reading's.
    EXPECT_EQ(q.textAt(9, 1), "名16");
    EXPECT_EQ(q.unreadRows(), kRows - 10);
    q.setRecNo(12);
    EXPECT_EQ(q.fieldByName("ROW_ID")->asString(), "R13");
    while (!q.eof())
        q.next();
    EXPECT_EQ(q.recNo(), kRows - 1);
    EXPECT_EQ(q.unreadRows(), 0);
    EXPECT_EQ(ids(q), eagerIds());
}

TEST_F(LazyRowsTest, LocateLastAndTheIdleMomentsReachTheRowsNotReadYet)
{
    Query q;
    open(q);
    EXPECT_TRUE(q.locate("NAME", {QStringLiteral("名3")}));
    EXPECT_EQ(q.fieldByName("ROW_ID")->asString(), "R03");
    EXPECT_FALSE(q.locate("NAME", {QStringLiteral("无")}));
    EXPECT_EQ(q.unreadRows(), 0);

    Query last;
    open(last);
    last.last();
    EXPECT_EQ(last.fieldByName("ROW_ID")->asString(), "R01");

    Query idle;
    open(idle);
    ASSERT_GT(idle.unreadRows(), 0);
    QElapsedTimer t;
    t.start();
    while (idle.unreadRows() > 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(idle.unreadRows(), 0);
    EXPECT_EQ(ids(idle), eagerIds());
}

// What another desk (or this one) writes after the open is not among the
// rows still to come: the list is the book as it was when it opened.
TEST_F(LazyRowsTest, TheRowsNotReadYetAreTheBookAsItWasAtTheOpen)
{
    Query q;
    open(q);
    Database& other = tmp.second();
    other.exec(QStringLiteral("UPDATE T_ROW SET NAME = 'changed' WHERE ROW_ID = 'R02'"));
    other.exec(QStringLiteral("DELETE FROM T_ROW WHERE ROW_ID = 'R03'"));
    db().exec(QStringLiteral("INSERT INTO T_ROW VALUES ('R00', 'new', 1)"));
    EXPECT_EQ(q.recordCount(), kRows);
    EXPECT_EQ(q.textAt(kRows - 2, 1), "名2");
    EXPECT_EQ(q.textAt(kRows - 3, 0), "R03");
    EXPECT_EQ(q.textAt(kRows - 1, 0), "R01");
    EXPECT_EQ(q.unreadRows(), 0);
}

// Editing, adding and deleting while rows are unread: the rows not read yet
// keep their places, a new row goes after the last one.
TEST_F(LazyRowsTest, ARowOfAListStillBeingReadIsEditedAddedAndDeleted)
{
    Query q;
    open(q);
    q.setRecNo(1);
    q.edit();
    q.fieldByName("NAME")->setAsString("改");
    q.post();
    q.applyUpdates();
    EXPECT_GT(q.unreadRows(), 0);
    EXPECT_EQ(db().scalar("SELECT NAME FROM T_ROW WHERE ROW_ID = 'R24'").toString(), "改");
    EXPECT_EQ(q.recordCount(), kRows);

    // The last read row deleted: the next one, read now, becomes current.
    q.setRecNo(3);
    const int unread = q.unreadRows();
    q.deleteRecord();
    q.applyUpdates();
    EXPECT_EQ(q.fieldByName("ROW_ID")->asString(), "R21");
    EXPECT_EQ(q.unreadRows(), unread - 1);
    EXPECT_EQ(q.recordCount(), kRows - 1);

    q.append();
    q.fieldByName("ROW_ID")->setAsString("R99");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(q.unreadRows(), 0);
    EXPECT_EQ(q.recordCount(), kRows);
    EXPECT_EQ(q.recNo(), kRows - 1);
    QStringList want = eagerIds();
    want.removeAll("R99");
    want.append("R99");
    EXPECT_EQ(ids(q), want);
    EXPECT_EQ(q.textAt(1, 1), "改");
}

// Inside a transaction the rows are this connection's: read whole, with
// what the transaction wrote. A sorted result, and a TEMP table only this
// connection knows, are read whole too.
TEST_F(LazyRowsTest, ATransactionASortAndATempTableAreReadOnThisConnection)
{
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO T_ROW VALUES ('R50', 'tx', 1)"));
        Query q;
        open(q);
        EXPECT_EQ(q.unreadRows(), 0);
        EXPECT_EQ(q.recordCount(), kRows + 1);
        EXPECT_EQ(q.textAt(0, 0), "R50");
    }
    // A sorted result gave its first row after all its work: read whole here.
    Query sorted;
    sorted.setSql(QStringLiteral("SELECT * FROM T_ROW ORDER BY MONEY DESC"));
    sorted.open();
    EXPECT_EQ(sorted.unreadRows(), 0);
    EXPECT_EQ(sorted.textAt(0, 0), "R25");
    db().exec(QStringLiteral("CREATE TEMP TABLE T_SCRATCH AS SELECT * FROM T_ROW"));
    Query t;
    t.setSql(QStringLiteral("SELECT * FROM T_SCRATCH"));
    t.open();
    EXPECT_EQ(t.unreadRows(), 0);
    EXPECT_EQ(t.recordCount(), kRows);
}

TEST_F(LazyRowsTest, TotalsComeFromTheStatementUntilARowChanges)
{
    Query q;
    q.setTotalsWanted({QStringLiteral("MONEY")});
    open(q);
    const int money = q.fieldByName("MONEY")->index();
    const int name = q.fieldByName("NAME")->index();
    std::vector<std::optional<double>> totals;
    ASSERT_TRUE(q.statementTotals({money}, totals));
    EXPECT_DOUBLE_EQ(totals.at(0).value_or(-1), 1.5 * kRows * (kRows + 1) / 2);
    EXPECT_GT(q.unreadRows(), 0);
    // A text column, and a calculated one, have no sum the statement can tell;
    // a calculated copy of a number column has that column's.
    q.fieldByName("NAME")->Calculate = [](const Field::FieldReader&) { return QVariant(1); };
    ASSERT_TRUE(q.statementTotals({name, money}, totals));
    EXPECT_FALSE(totals.at(0));
    q.fieldByName("NAME")->SumOf = q.fieldByName("MONEY");
    ASSERT_TRUE(q.statementTotals({name}, totals));
    EXPECT_DOUBLE_EQ(totals.at(0).value_or(-1), 1.5 * kRows * (kRows + 1) / 2);

    expectNoTotalsAfterAChange(q);

    // A number column holding a text that is not empty: summed from the rows.
    db().exec(QStringLiteral("UPDATE T_ROW SET MONEY = '1,000' WHERE ROW_ID = 'R01'"));
    Query text;
    open(text);
    EXPECT_FALSE(text.statementTotals({money}, totals));
}

TEST_F(LazyRowsTest, AResultReadWholeTellsTheTotalsOfWhatItRead)
{
    // Sorted (read whole at the open) and unsorted (read whole on its cursor).
    db().exec(QStringLiteral("UPDATE T_ROW SET MONEY = 0.1 WHERE ROW_ID = 'R01'"));
    db().exec(QStringLiteral("UPDATE T_ROW SET MONEY = NULL WHERE ROW_ID = 'R02'"));
    const double sum = 1.5 * kRows * (kRows + 1) / 2 - 1.5 - 3 + 0.1;
    for (const char* order : {"MONEY DESC", "ROW_ID DESC"}) {
        SCOPED_TRACE(order);
        Query q;
        q.setTotalsWanted({QStringLiteral("MONEY")});
        q.setCachedUpdates(true);
        q.setSql(QStringLiteral("SELECT ROW_ID, NAME, MONEY, MONEY * 2 AS TWICE FROM T_ROW ORDER BY ") + QString::fromLatin1(order));
        q.open();
        q.fetchAll();
        ASSERT_EQ(q.unreadRows(), 0);
        const int money = q.fieldByName("MONEY")->index();
        const int twice = q.fieldByName("TWICE")->index();
        std::vector<std::optional<double>> totals;
        ASSERT_TRUE(q.statementTotals({money, twice}, totals));
        EXPECT_NEAR(totals.at(0).value_or(-1), sum, 1e-9);
        EXPECT_FALSE(totals.at(1)) << "a column no grid sums was not added up";
        expectNoTotalsAfterAChange(q);
    }
    // A text among the numbers: the rows tell.
    db().exec(QStringLiteral("UPDATE T_ROW SET MONEY = '1,000' WHERE ROW_ID = 'R01'"));
    Query text;
    text.setTotalsWanted({QStringLiteral("MONEY")});
    text.setSql(QStringLiteral("SELECT * FROM T_ROW ORDER BY MONEY"));
    text.open();
    std::vector<std::optional<double>> totals;
    ASSERT_TRUE(text.statementTotals({text.fieldByName("MONEY")->index()}, totals));
    EXPECT_FALSE(totals.at(0));
}

} // namespace

TEST(WithoutOrderByTest, OnlyTheLastOrderOfTheWholeStatementGoes)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"SELECT * FROM T ORDER BY A", "SELECT * FROM T "},
        {"SELECT * FROM T order  by A DESC, B", "SELECT * FROM T "},
        {"SELECT * FROM T", "SELECT * FROM T"},
        {"SELECT * FROM (SELECT * FROM T ORDER BY A) X", "SELECT * FROM (SELECT * FROM T ORDER BY A) X"},
        {"SELECT * FROM T WHERE N = 'ORDER BY' ORDER BY A", "SELECT * FROM T WHERE N = 'ORDER BY' "},
        {"SELECT * FROM T ORDER BY A LIMIT 5", "SELECT * FROM T ORDER BY A LIMIT 5"},
        {"SELECT \"ORDER\" FROM T", "SELECT \"ORDER\" FROM T"},
        {"SELECT A FROM T UNION SELECT A FROM U ORDER BY 1", "SELECT A FROM T UNION SELECT A FROM U "},
    };
    for (const auto& [sql, want] : cases)
        EXPECT_EQ(qz::withoutOrderBy(sql), want) << sql.toStdString();
}
