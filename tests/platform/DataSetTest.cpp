// The data-set layer on a real SQLite file: cached updates, the update object,
// states, events, field text and error classification.
#include "QZDataSet.h"
#include "QZDataSource.h"
#include "QZDataSetModel.h"
#include "QZSchema.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <limits>

using namespace qz;

namespace {

// Gives each test a new temporary database holding two clients, R1 and R2, and an empty table of
// lines that refer to them. A test usually passes its own query to layout(), changes it through
// the data-set layer, then reads the table with count() to see what was really stored. Queries are
// locals of the test body, so they are gone before upd, whose address layout() hands them.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec(QStringLiteral("CREATE TABLE T_CLIENT (CLIENT_RECORD_ID VARCHAR(14) PRIMARY KEY, CLIENT_ID VARCHAR(10), "
                                 "CLIENT_NAME VARCHAR(10) COLLATE GB, MONEY NUMERIC, QTY INTEGER, RATE FLOAT, "
                                 "BIRTH DATE, NOTE TEXT, FLAG BOOLEAN)"));
        // The reference lets the error tests break a foreign key from both ends: deleting a client
        // in use, and adding a line for a client that does not exist.
        db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_ID VARCHAR(14) PRIMARY KEY, CLIENT_RECORD_ID VARCHAR(14) "
                                 "REFERENCES T_CLIENT(CLIENT_RECORD_ID))"));
        // R1 has a value in every column and R2 is mostly NULL, so the two rows show how a field
        // reads with and without a value. Many tests expect these exact values, such as MONEY 12.5
        // and QTY 3.
        db().exec(QStringLiteral("INSERT INTO T_CLIENT VALUES ('R1','C1','甲','12.5',3,3.0,'2003-02-05','n',1)"));
        db().exec(QStringLiteral("INSERT INTO T_CLIENT VALUES ('R2','C2','乙',NULL,NULL,0.1,NULL,NULL,0)"));
    }
    Database& db() { return tmp.db(); }
    // The condition is spliced into the statement as text, so callers quote their own literals.
    // The default 1=1 counts the whole table.
    int count(const QString& where = QStringLiteral("1=1"))
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM T_CLIENT WHERE ") + where).toInt();
    }
    // A query as windows lay it out: cached updates and an update object.
    void layout(Query& q)
    {
        q.setSql(QStringLiteral("SELECT * FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
        q.setCachedUpdates(true);
        // The key is set from its new value but the row is looked up by its old one, so a changed
        // key still finds its row. Only the key, CLIENT_NAME and MONEY are written here; an edit
        // of QTY made through this layout would not reach the table.
        upd.modifySql = {QStringLiteral("update T_CLIENT"), QStringLiteral("set"),
                         QStringLiteral("  CLIENT_RECORD_ID = :CLIENT_RECORD_ID,"), QStringLiteral("  CLIENT_NAME = :CLIENT_NAME,"),
                         QStringLiteral("  MONEY = :MONEY"), QStringLiteral("where"),
                         QStringLiteral("  CLIENT_RECORD_ID = :OLD_CLIENT_RECORD_ID")};
        upd.insertSql = {QStringLiteral("insert into T_CLIENT (CLIENT_RECORD_ID, CLIENT_NAME, MONEY)"),
                         QStringLiteral("values (:CLIENT_RECORD_ID, :CLIENT_NAME, :MONEY)")};
        upd.deleteSql = {QStringLiteral("delete from T_CLIENT where CLIENT_RECORD_ID = :OLD_CLIENT_RECORD_ID")};
        q.setUpdateObject(&upd);
    }
    test::TempDatabase tmp;
    UpdateSql upd;
};

TEST_F(DataSetTest, CachedUpdatesReachTheTableOnlyWhenApplied)
{
    // Each case makes one change in the cache; the loop below applies it and looks at the table.
    struct Case {
        const char* name;
        std::function<void(Query&)> change;
        // The loop expects exactly one match, so the condition has to single out one row.
        const char* where; // rows that must exist afterwards
        int total;
    };
    const std::vector<Case> cases = {
        {"append+post+apply inserts one row",
         [](Query& q) {
             q.append();
             q.fieldByName("CLIENT_RECORD_ID")->setAsString("R3");
             // The apostrophe shows that values travel as parameters. The condition below has to
             // double it because it is SQL text.
             q.fieldByName("CLIENT_NAME")->setAsString("丙's");
             q.post();
         },
         "CLIENT_RECORD_ID='R3' AND CLIENT_NAME='丙''s'", 3},
        {"editing the key updates the row found by its old key",
         [](Query& q) {
             q.first();
             q.edit();
             // With the layout's update this becomes: set the key to R9 where the key is R1.
             q.fieldByName("CLIENT_RECORD_ID")->setAsString("R9");
             q.post();
         },
         "CLIENT_RECORD_ID='R9' AND CLIENT_NAME='甲'", 2},
        {"delete removes the row",
         [](Query& q) {
             q.first();
             q.deleteRecord();
         },
         "CLIENT_RECORD_ID='R2'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so the two rows are put back first. After the key edit the
        // table holds R9 and R2: this removes R9, count() falls to 1, and the insert below makes
        // R1 anew with only its key and name. A new case should not count on R1's other columns.
        db().exec(QStringLiteral("DELETE FROM T_CLIENT WHERE CLIENT_RECORD_ID NOT IN ('R1','R2')"));
        db().exec(QStringLiteral("UPDATE T_CLIENT SET CLIENT_RECORD_ID='R1' WHERE CLIENT_RECORD_ID='R9'"));
        if (count() < 2)
            db().exec(QStringLiteral("INSERT INTO T_CLIENT (CLIENT_RECORD_ID, CLIENT_NAME) VALUES ('R1','甲')"));
        Query q;
        layout(q);
        q.open();
        c.change(q);
        // A posted row or a deleted record is only marked in the cache so far; applying it clears
        // the mark.
        EXPECT_TRUE(q.updatesPending());
        q.applyUpdates();
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(count(QString::fromUtf8(c.where)), 1);
        EXPECT_EQ(count(), c.total);
    }
}

TEST_F(DataSetTest, CacheOnlyRowsNeverReachTheTable)
{
    Query q;
    // A grouped result has no single table row behind each record, and no update object is set.
    // Rows can still be added to the cache for display, such as a line of totals.
    q.setSql(QStringLiteral("SELECT CLIENT_NAME, SUM(MONEY) AS TOTAL FROM T_CLIENT GROUP BY CLIENT_NAME"));
    q.setCachedUpdates(true);
    q.open();
    q.append();
    q.fieldByName("CLIENT_NAME")->setAsString("合计");
    q.post();
    // Two groups, one for each client name, and the added row.
    EXPECT_EQ(q.recordCount(), 3);
    // Closing without applying drops the added row, so the table still counts two.
    q.close();
    EXPECT_EQ(count(), 2);
}

TEST_F(DataSetTest, CancelRestoresOldValues)
{
    Query q;
    layout(q);
    q.open();
    // Opening leaves the cursor on the first record, so this edits R1 without a call to first().
    q.edit();
    q.fieldByName("CLIENT_NAME")->setAsString("X");
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->asString(), "X");
    q.cancel();
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->asString(), "甲");
    // Cancelling an insert has to take the new row out of the rows again and leave nothing
    // pending.
    q.append();
    q.cancel();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_FALSE(q.updatesPending());
}

TEST_F(DataSetTest, FailedApplyRollsBackWholeAndKeepsCache)
{
    Query q;
    layout(q);
    q.open();
    q.first();
    q.edit();
    q.fieldByName("CLIENT_NAME")->setAsString("改");
    q.post();
    q.append(); // duplicate key: fails in the middle of the apply
    // R2 is already stored. The post below accepts it, since it only touches the cache; the
    // database refuses it when the updates are applied.
    q.fieldByName("CLIENT_RECORD_ID")->setAsString("R2");
    q.post();
    try {
        q.applyUpdates();
        FAIL() << "apply should fail";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey);
        EXPECT_EQ(e.entries().first().errorCode, 9729);
    }
    // The edit of R1 was good by itself, yet it must not stay behind when the insert next to it
    // fails.
    EXPECT_EQ(count(QStringLiteral("CLIENT_NAME='改'")), 0);
    // The changes are still in the cache, so the user can correct the key and apply again.
    EXPECT_TRUE(q.updatesPending());
    // The apply ran in a transaction of its own, which must be closed on failure too, or the next
    // save would be nested in it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(DataSetTest, ErrorsAreClassified)
{
    // With a line pointing at R1, the delete among the cases below is refused.
    db().exec(QStringLiteral("INSERT INTO T_LINE VALUES ('L1','R1')"));
    struct Case {
        const char* sql;
        DbErrorKind kind;
        int code;
    } cases[] = {
        {"INSERT INTO T_CLIENT (CLIENT_RECORD_ID) VALUES ('R1')", DbErrorKind::DuplicateKey, 9729},
        {"DELETE FROM T_CLIENT WHERE CLIENT_RECORD_ID='R1'", DbErrorKind::ReferenceViolation, 9734},
        {"INSERT INTO T_LINE VALUES ('L2','NOPE')", DbErrorKind::ReferenceViolation, 9734},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db().exec(QString::fromUtf8(c.sql));
            FAIL();
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.entries().first().errorCode, c.code);
            EXPECT_EQ(e.entries().first().nativeCode, 0);
        }
    }
    // A second connection holding the write lock: busy.
    Database& other = tmp.second();
    // Both connections are driven by this one thread, so the lock cannot be released while the
    // second UPDATE waits for it. The timeout is what ends the wait, hence 0 on both sides.
    other.setLockTimeout(0);
    // The transaction stays open until the rollback further down, and its UPDATE holds the lock
    // all that time.
    other.begin();
    other.exec(QStringLiteral("UPDATE T_CLIENT SET QTY = 1"));
    db().setLockTimeout(0);
    try {
        db().exec(QStringLiteral("UPDATE T_CLIENT SET QTY = 2"));
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Busy);
        EXPECT_EQ(e.entries().first().errorCode, 10243);
    }
    other.rollback();
    // Missing parameter: an error, not a NULL.
    EXPECT_THROW(db().exec(QStringLiteral("UPDATE T_CLIENT SET QTY = :Q")), EDatabaseError);
}

TEST_F(DataSetTest, CannotOpenIsClassified)
{
    QTemporaryDir dir;
    QFile garbage(dir.filePath(QStringLiteral("bad.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // A block of the letter x does not start with the header of an SQLite file, so the open has to
    // fail instead of taking the file for an empty book.
    garbage.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out, so that the open below finds them on disk.
    garbage.close();
    try {
        Database::open(QStringLiteral("BAD"), garbage.fileName());
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::CannotOpen);
        EXPECT_EQ(e.entries().first().errorCode, 10770);
    }
    // A failed open must not leave a half-made database registered under its name, where later
    // code would find it.
    EXPECT_EQ(Database::find(QStringLiteral("BAD")), nullptr);
}

TEST_F(DataSetTest, FieldKindsAndText)
{
    Query q;
    // DOUBLED is an expression with no declared column type, so its kind has to be worked out in
    // another way than that of the table's columns.
    q.setSql(QStringLiteral("SELECT *, QTY * 2 AS DOUBLED FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
    q.open();
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->kind(), FieldKind::String);
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->size(), 10);
    EXPECT_EQ(q.fieldByName("MONEY")->kind(), FieldKind::Currency);
    EXPECT_EQ(q.fieldByName("QTY")->kind(), FieldKind::Integer);
    EXPECT_EQ(q.fieldByName("RATE")->kind(), FieldKind::Float);
    EXPECT_EQ(q.fieldByName("BIRTH")->kind(), FieldKind::Date);
    EXPECT_EQ(q.fieldByName("NOTE")->kind(), FieldKind::Memo);
    EXPECT_EQ(q.fieldByName("FLAG")->kind(), FieldKind::Boolean);
    EXPECT_EQ(q.fieldByName("DOUBLED")->kind(), FieldKind::Integer);
    // The expected texts are those of R1 and then R2. NULL reads as empty text, 3.0 reads as 3
    // without a decimal part, and DOUBLED is 3 * 2 = 6 for R1 and NULL for R2.
    struct Case {
        const char* field;
        const char* first;
        const char* second;
    } cases[] = {
        {"MONEY", "12.5", ""}, {"QTY", "3", ""}, {"RATE", "3", "0.1"}, {"BIRTH", "2003-02-05", ""},
        {"FLAG", "True", "False"}, {"DOUBLED", "6", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case walks from R1 to R2, so the cursor has to go back to the start first.
        q.first();
        EXPECT_EQ(q.fieldByName(c.field)->asString(), QString::fromUtf8(c.first));
        q.next();
        EXPECT_EQ(q.fieldByName(c.field)->asString(), QString::fromUtf8(c.second));
    }
    q.close();
    // With cached updates on, the record can be edited. It is never posted here, so the table
    // keeps its values.
    q.setCachedUpdates(true);
    q.open();
    q.edit();
    // A date may be typed without leading zeros and is read back in the full form.
    q.fieldByName("BIRTH")->setAsString(QStringLiteral("2003-2-5"));
    EXPECT_EQ(q.fieldByName("BIRTH")->asString(), "2003-02-05");
    EXPECT_THROW(q.fieldByName("BIRTH")->setAsString(QStringLiteral("2003/13/45")), EConvertError);
    EXPECT_THROW(q.fieldByName("QTY")->setAsString(QStringLiteral("12a")), EConvertError);
    // All 17 digits are needed: this is the double next to 0.3, and a shorter text would read back
    // as another number.
    q.fieldByName("RATE")->setAsString(QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(q.fieldByName("RATE")->asString(), "0.30000000000000004");
    q.fieldByName("RATE")->setAsFloat(1.0 / 4);
    EXPECT_EQ(q.fieldByName("RATE")->asString(), "0.25");
}

TEST_F(DataSetTest, EventsFireInTheEnginesOrder)
{
    Query q;
    layout(q);
    QStringList log;
    // The handler copies the name but refers to the shared log, so the entries of all events land
    // in one list in the order they fire.
    auto rec = [&](const char* n) { return [&log, n](DataSet&) { log.append(QString::fromLatin1(n)); }; };
    q.BeforeOpen = rec("BeforeOpen");
    q.AfterOpen = rec("AfterOpen");
    q.BeforeInsert = rec("BeforeInsert");
    q.AfterInsert = rec("AfterInsert");
    q.OnNewRecord = rec("NewRecord");
    q.BeforeEdit = rec("BeforeEdit");
    q.AfterEdit = rec("AfterEdit");
    q.BeforePost = rec("BeforePost");
    q.AfterPost = rec("AfterPost");
    q.BeforeCancel = rec("BeforeCancel");
    q.AfterCancel = rec("AfterCancel");
    q.BeforeScroll = rec("BeforeScroll");
    q.AfterScroll = rec("AfterScroll");
    q.open();
    // No BeforeScroll here, since there was no current record to leave.
    EXPECT_EQ(log.join(','), "BeforeOpen,AfterOpen,AfterScroll");
    log.clear();
    q.append();
    q.fieldByName("CLIENT_RECORD_ID")->setAsString("R5");
    q.post();
    // The scroll events belong to the insert, which moves to the new row; the post fires none.
    // NewRecord comes before AfterInsert, so defaults set in it are in place when AfterInsert
    // runs.
    EXPECT_EQ(log.join(','), "BeforeInsert,BeforeScroll,NewRecord,AfterInsert,AfterScroll,BeforePost,AfterPost");
    log.clear();
    q.edit();
    q.cancel();
    // Editing and cancelling stay on the same record, so no scroll events are expected.
    EXPECT_EQ(log.join(','), "BeforeEdit,AfterEdit,BeforeCancel,AfterCancel");
    log.clear();
    q.append();
    q.cancel();
    // Cancelling an insert removes the current row and so moves the cursor. Its scroll events are
    // interleaved: BeforeScroll after BeforeCancel, AfterScroll after AfterCancel.
    EXPECT_EQ(log.join(','), "BeforeInsert,BeforeScroll,NewRecord,AfterInsert,AfterScroll,BeforeCancel,BeforeScroll,AfterCancel,AfterScroll");
}

TEST_F(DataSetTest, UpdateErrorEventCanSkipOrAbort)
{
    Query q;
    layout(q);
    q.open();
    q.append();
    q.fieldByName("CLIENT_RECORD_ID")->setAsString("R1"); // duplicate
    // The post does not see the duplicate, because it never asks the database. The handler below
    // hears of it during the apply.
    q.post();
    int calls = 0;
    q.OnUpdateError = [&](DataSet&, std::exception_ptr, UpdateKind k, UpdateAction& a) {
        ++calls;
        EXPECT_EQ(k, UpdateKind::Insert);
        // This answer turns the database error into an EAbort for the caller of applyUpdates(),
        // and the row stays pending.
        a = UpdateAction::Abort;
    };
    EXPECT_THROW(q.applyUpdates(), EAbort);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(DataSetTest, LiveQueryPostsAtOnceAndDetectsVanishedRows)
{
    Query q;
    q.setSql(QStringLiteral("SELECT * FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
    // A live query has no cache of updates: each post writes to the table straight away.
    q.setRequestLive(true);
    q.open();
    q.edit();
    q.fieldByName("QTY")->setAsInteger(42);
    q.post();
    EXPECT_EQ(count(QStringLiteral("QTY=42")), 1);
    // The row goes from the table only. The open query still holds its copy of R2, so next() below
    // can move to it and edit it.
    db().exec(QStringLiteral("DELETE FROM T_CLIENT WHERE CLIENT_RECORD_ID='R2'"));
    q.next();
    q.edit();
    q.fieldByName("QTY")->setAsInteger(7);
    try {
        q.post();
        FAIL();
    } catch (const EDBEngineError& e) {
        // The update finds no row to change. That must be reported, as the user would otherwise
        // believe the value was saved.
        EXPECT_EQ(e.kind(), DbErrorKind::RecordChanged);
    }
    // The record stays in edit, so what was typed is not lost.
    EXPECT_EQ(q.state(), DataSetState::Edit);
}

TEST_F(DataSetTest, TooLongTextIsRefusedNotCut)
{
    Query q;
    layout(q);
    q.open();
    q.edit();
    // Six characters at two bytes each make the 12, not the three bytes each takes in UTF-8. The
    // field accepts the text; the length is checked when the record is posted.
    q.fieldByName("CLIENT_NAME")->setAsString(QStringLiteral("一二三四五六")); // 12 bytes > 10
    try {
        q.post();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::TooLarge);
    }
    EXPECT_EQ(q.state(), DataSetState::Edit);
}

TEST_F(DataSetTest, CursorBookmarksAndLocate)
{
    Query q;
    layout(q);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_TRUE(q.bof());
    // Taken on R1, so going back to it must leave the end-of-rows state and show C1 again.
    const Bookmark b = q.bookmark();
    q.next();
    EXPECT_EQ(q.fieldByName("CLIENT_ID")->asString(), "C2");
    // From the last row, next() finds no further record and sets eof. Reaching the last row does
    // not set it yet, which is why the walk below counts both rows.
    q.next();
    EXPECT_TRUE(q.eof());
    q.gotoBookmark(b);
    EXPECT_EQ(q.fieldByName("CLIENT_ID")->asString(), "C1");
    EXPECT_TRUE(q.locate(QStringLiteral("CLIENT_NAME"), {QStringLiteral("乙")}));
    // Record numbers start at 0, so the second row is number 1.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.locate(QStringLiteral("CLIENT_NAME"), {QStringLiteral("丁")}));
    int walked = 0;
    for (q.first(); !q.eof(); q.next())
        ++walked;
    EXPECT_EQ(walked, 2);
}

TEST_F(DataSetTest, BoundLinksFollowAndWriteBack)
{
    Query q;
    layout(q);
    DataSource src;
    src.setDataSet(&q);
    FieldDataLink link;
    QString shown;
    QString typed;
    link.setFieldName(QStringLiteral("CLIENT_NAME"));
    // The link has no field while the query is closed, hence the check before reading it.
    link.OnDataChange = [&] { shown = link.field() ? link.field()->asString() : QString(); };
    // The post calls this to fetch what the control holds. It reads typed at that moment, so the
    // text can be set after the handler is installed.
    link.OnUpdateData = [&] { link.field()->setAsString(typed); };
    link.setDataSource(&src);
    q.open();
    EXPECT_EQ(shown, "甲");
    q.next();
    EXPECT_EQ(shown, "乙");
    // Puts the data set into edit through the link, as a control does at the first key stroke.
    ASSERT_TRUE(link.edit());
    typed = QStringLiteral("新");
    // Marks the control's text as not yet in the field. The post then runs OnUpdateData first, so
    // 新 is part of the record it stores.
    link.controlModified = true;
    q.post();
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->asString(), "新");
    DataSetModel model;
    model.setSource(&src);
    EXPECT_EQ(model.rowCount(), 2);
    // The cursor stands on R2, which is row 1 of the model; the model's columns follow the field
    // indexes.
    EXPECT_EQ(model.data(model.index(1, q.fieldByName("CLIENT_NAME")->index())).toString(), "新");
    // The model counts the row being inserted at once, before any post, and drops it again on
    // cancel.
    q.append();
    EXPECT_EQ(model.rowCount(), 3);
    q.cancel();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(DataSetTest, GbCollationSortsByPinyin)
{
    db().exec(QStringLiteral("DELETE FROM T_CLIENT"));
    // By code point the three Chinese names would sort 张, 李, 阿. By pinyin they are a, li, zhang,
    // exactly the reverse, so the result shows which order was used. The column's GB collation
    // decides it; the query itself names none.
    const QStringList names = {QStringLiteral("张"), QStringLiteral("阿"), QStringLiteral("李"), QStringLiteral("Bob")};
    int i = 0;
    for (const QString& n : names)
        db().exec(QStringLiteral("INSERT INTO T_CLIENT (CLIENT_RECORD_ID, CLIENT_NAME) VALUES (:I, :N)"),
                  {{"I", QString::number(++i)}, {"N", n}});
    Query q;
    q.setSql(QStringLiteral("SELECT CLIENT_NAME FROM T_CLIENT ORDER BY CLIENT_NAME"));
    q.open();
    QStringList order;
    for (q.first(); !q.eof(); q.next())
        order.append(q.field(0)->asString());
    EXPECT_EQ(order, (QStringList{"Bob", "阿", "李", "张"}));
}

TEST_F(DataSetTest, NestedTransactionsUseSavepoints)
{
    {
        // A transaction that goes out of scope without commit() rolls back. The inner one is a
        // savepoint, so its end undoes QTY = 2 and leaves the outer QTY = 1 in both rows.
        Transaction outer(db());
        db().exec(QStringLiteral("UPDATE T_CLIENT SET QTY = 1"));
        {
            Transaction inner(db());
            db().exec(QStringLiteral("UPDATE T_CLIENT SET QTY = 2"));
        } // rolled back
        EXPECT_EQ(count(QStringLiteral("QTY=1")), 2);
        outer.commit();
    }
    EXPECT_EQ(count(QStringLiteral("QTY=1")), 2);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(DataSetTest, ChangesFollowTheTransactionTheyWereMadeIn)
{
    Query q;
    layout(q);
    q.open();
    // Applied inside a caller's transaction that rolls back: the change is pending again.
    q.edit();
    q.fieldByName("CLIENT_NAME")->setAsString("丙");
    q.post();
    {
        // Never committed, so it rolls back at the end of this block.
        Transaction tx(db());
        q.applyUpdates();
        EXPECT_FALSE(q.updatesPending());
    }
    // The edit was posted before the transaction began, so only its writing is undone: the field
    // still shows 丙 while the table is back at 甲.
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->asString(), "丙");
    EXPECT_EQ(count("CLIENT_NAME = '甲'"), 1);
    q.applyUpdates();
    EXPECT_EQ(count("CLIENT_NAME = '丙'"), 1);
    EXPECT_FALSE(q.updatesPending());

    // A savepoint rolled back undoes only what was done inside it.
    {
        Transaction outer(db());
        q.edit();
        q.fieldByName("CLIENT_NAME")->setAsString("丁");
        q.post();
        q.applyUpdates();
        {
            Transaction inner(db());
            // The delete of R2 is both made and applied inside the savepoint.
            q.next();
            q.deleteRecord();
            q.applyUpdates();
            EXPECT_EQ(q.recordCount(), 1);
        }
        // R2 is back and, unlike the edit above, not pending: the delete itself began inside the
        // savepoint, so nothing of it remains. The applied edit of R1 belongs to the outer
        // transaction and stands.
        EXPECT_EQ(q.recordCount(), 2);
        EXPECT_FALSE(q.updatesPending());
        outer.commit();
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("CLIENT_NAME = '丁'"), 1);
    q.first();
    EXPECT_EQ(q.fieldByName("CLIENT_NAME")->asString(), "丁");

    // Values the record takes as stored (the table got them by other means)
    // are kept by a commit and put back by a rollback; never into an edit.
    for (const bool commit : {false, true}) {
        Transaction tx(db());
        // Changes what the record holds without marking it as an edit, so there is nothing to
        // apply afterwards.
        q.takeStored({{q.fieldByName("MONEY"), QStringLiteral("7.25")}});
        EXPECT_EQ(q.fieldByName("MONEY")->asFloat(), 7.25);
        EXPECT_FALSE(q.updatesPending());
        if (commit)
            tx.commit();
    }
    // The first pass rolled back and the second committed; this value is the committed one.
    EXPECT_EQ(q.fieldByName("MONEY")->asFloat(), 7.25);
    // Taken outside any transaction, so it is the value the next rollback has to return to: 7.5,
    // not the 12.5 first read from the table.
    q.takeStored({{q.fieldByName("MONEY"), QStringLiteral("7.5")}});
    {
        Transaction tx(db());
        q.takeStored({{q.fieldByName("MONEY"), QStringLiteral("8")}});
    }
    EXPECT_EQ(q.fieldByName("MONEY")->asFloat(), 7.5);
    q.edit();
    // A stored value slipped into a record being edited would mix with what the user typed, so the
    // call is refused.
    EXPECT_THROW(q.takeStored({{q.fieldByName("MONEY"), QStringLiteral("9")}}), EDatabaseError);
    q.cancel();

    // A live post inside a transaction that rolls back: the record is back in edit, as typed.
    Query live;
    live.setSql(QStringLiteral("SELECT * FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
    live.setRequestLive(true);
    live.open();
    {
        Transaction tx(db());
        live.edit();
        live.fieldByName("QTY")->setAsInteger(42);
        live.post();
        EXPECT_EQ(count("QTY = 42"), 1);
    }
    // The table has its old QTY of 3 again, while the record keeps the 42 as an unsaved edit.
    // Cancelling then returns the record to 3 as well.
    EXPECT_EQ(count("QTY = 42"), 0);
    EXPECT_EQ(live.state(), DataSetState::Edit);
    EXPECT_EQ(live.fieldByName("QTY")->asInteger(), 42);
    live.cancel();
    EXPECT_EQ(live.fieldByName("QTY")->asInteger(), 3);
}

TEST_F(DataSetTest, CacheCancelledInsideASavepointComesBackOnItsRollback)
{
    Query q;
    layout(q);
    q.open();
    // Declared after the query and so destroyed before it: the rollback at the end of the test
    // still finds the data set whose rows it puts back.
    Transaction outer(db());
    q.last();
    q.deleteRecord(); // R2: a pending delete, made inside the transaction
    {
        Transaction inner(db());
        // Inside the savepoint this brings R2 back into the rows. The savepoint's rollback undoes
        // the cancelling, not the delete, which was made before it.
        q.cancelUpdates();
        EXPECT_EQ(q.recordCount(), 2);
    }
    // The savepoint's rollback puts the pending delete back, R2 out of the rows.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("CLIENT_RECORD_ID")->asString(), "R1");
    EXPECT_TRUE(q.updatesPending());
    q.cancelUpdates();
    ASSERT_EQ(q.recordCount(), 2);
    // R2 returns to its own place, row 1, and not merely to the count. Column 0 is its key.
    EXPECT_EQ(q.storedValueAt(1, 0).toString(), "R2");
}

TEST_F(DataSetTest, InsertCancelledInsideASavepointLeavesNoHalfMadeRow)
{
    Query live;
    live.setSql(QStringLiteral("SELECT * FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
    live.setRequestLive(true);
    live.open();
    Transaction outer(db());
    live.edit();
    live.fieldByName("QTY")->setAsInteger(7);
    live.post(); // the data set changed rows in this transaction
    // Begun and cancelled inside the savepoint: its rollback shows the rows as before it.
    {
        Transaction inner(db());
        live.append();
        live.fieldByName("CLIENT_RECORD_ID")->setAsString("R9");
        live.cancel();
    }
    // Both the start and the cancelling of the insert lie inside the savepoint, so the state
    // before it is plain browsing. Returning to Insert here would leave a row the user had already
    // given up.
    EXPECT_EQ(live.state(), DataSetState::Browse);
    EXPECT_EQ(live.recordCount(), 2);
    // Begun before the savepoint: its rollback gives the insert back as typed.
    live.append();
    live.fieldByName("CLIENT_RECORD_ID")->setAsString("R8");
    {
        Transaction inner(db());
        // Here only the cancelling lies inside the savepoint, so the rollback has to bring back
        // the Insert state and the typed R8.
        live.cancel();
    }
    EXPECT_EQ(live.state(), DataSetState::Insert);
    EXPECT_EQ(live.fieldByName("CLIENT_RECORD_ID")->asString(), "R8");
    live.cancel();
    EXPECT_EQ(live.recordCount(), 2);
}

TEST_F(DataSetTest, NumberFieldsRefuseInfinityAndNan)
{
    Query q;
    layout(q);
    q.open();
    q.edit();
    for (const char* name : {"MONEY", "RATE", "QTY"}) {
        Field* f = q.fieldByName(name);
        // 1e999 looks like an ordinary number but is beyond the range of a double and would turn
        // into infinity.
        for (const char* text : {"inf", "-inf", "nan", "NaN", "Infinity", "1e999"}) {
            SCOPED_TRACE(std::string(name) + " " + text);
            EXPECT_THROW(f->setAsString(text), EConvertError);
        }
        EXPECT_THROW(f->setAsFloat(std::numeric_limits<double>::quiet_NaN()), EConvertError) << name;
        EXPECT_THROW(f->setAsFloat(std::numeric_limits<double>::infinity()), EConvertError) << name;
        // Blanks around a number are allowed, and the field still takes a good value after all the
        // refusals.
        f->setAsString(" 2 ");
        EXPECT_EQ(f->asFloat(), 2.0) << name;
    }
}

// A number typed with more digits than a double keeps would be stored as
// another one: it is refused as the text typed, and the table keeps its own.
TEST_F(DataSetTest, NumbersThatDoNotReadBackAsTypedAreRefused)
{
    Query q;
    layout(q);
    q.open();
    q.edit();
    for (const char* name : {"MONEY", "RATE"}) {
        Field* f = q.fieldByName(name);
        // The first is 2^53 + 1, which a double would turn into 9007199254740992. Near the last
        // one doubles lie 0.25 apart, so .7 would become .75.
        for (const char* text : {"9007199254740993", "0.12345678901234567", "-1234567890123456.7"}) {
            SCOPED_TRACE(std::string(name) + " " + text);
            EXPECT_THROW(f->setAsString(text), EConvertError);
        }
        // What counts is the value, not the spelling: trailing zeros, a plus sign or an exponent
        // are no reason to refuse. 9007199254740992 is 2^53 and fits exactly.
        const struct {
            const char* typed;
            double stored;
        } exact[] = {{"9007199254740992", 9007199254740992.0}, {"1.10", 1.1}, {"+0.070", 0.07}, {"1e-7", 1e-7},
                     {"-0.0", 0.0}, {"123456789012.34", 123456789012.34}, {"1.5E3", 1500}};
        for (const auto& e : exact) {
            f->setAsString(e.typed);
            EXPECT_EQ(f->asFloat(), e.stored) << name << " " << e.typed;
        }
    }
    // Drops the values accepted in the loop, so the record holds 12.5 again before the last check.
    q.cancel();
    q.edit();
    EXPECT_THROW(q.fieldByName("MONEY")->setAsString(" 9007199254740993 "), EConvertError);
    // The refused text must have left no trace in the field, so posting and applying keeps the
    // 12.5.
    q.post();
    q.applyUpdates();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MONEY FROM T_CLIENT WHERE CLIENT_RECORD_ID = 'R1'")).toDouble(), 12.5);
}

TEST_F(DataSetTest, InsertsNameTheColumnsGivenAndOldValuesCompareNullSafely)
{
    // S has a default, which the database fills in only when an insert leaves the column out. An
    // explicit NULL would be stored as NULL.
    db().exec(QStringLiteral("CREATE TABLE T_DEF (K VARCHAR(4) PRIMARY KEY, A VARCHAR(4), S VARCHAR(4) DEFAULT 'd')"));
    UpdateSql u;
    u.insertSql = {QStringLiteral("insert into T_DEF (K, A, S)"), QStringLiteral("values (:K, :A, :S)")};
    u.modifySql = {QStringLiteral("update T_DEF set A = :A"), QStringLiteral("where K = :OLD_K and S = :OLD_S")};
    Query own, written;
    for (Query* q : {&own, &written}) {
        q->setSql(QStringLiteral("SELECT * FROM T_DEF"));
        q->setCachedUpdates(true);
    }
    // Only this query gets the window's statements; the other one leaves the layer to build its
    // own.
    written.setUpdateObject(&u);
    int n = 0;
    for (Query* q : {&written, &own}) {
        SCOPED_TRACE(q == &own ? "the layer's own insert" : "the window's insert");
        q->open();
        q->append();
        // S is never set. The window's insert names it all the same, so the layer has to leave it
        // out for the default d to appear in k1 as it does in k2.
        q->fieldByName("K")->setAsString(QStringLiteral("k%1").arg(++n));
        q->post();
        q->applyUpdates();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT S FROM T_DEF WHERE K = :K"), {{"K", QStringLiteral("k%1").arg(n)}}).toString(),
                  "d");
        q->close();
    }
    // A row whose compared column is NULL is found.
    db().exec(QStringLiteral("INSERT INTO T_DEF VALUES ('k9', NULL, NULL)"));
    written.setSql(QStringLiteral("SELECT * FROM T_DEF WHERE K = 'k9'"));
    written.open();
    written.edit();
    // The update looks for S = :OLD_S with a NULL old value. In SQL a plain comparison with NULL
    // is never true and would match no row, so the layer has to compare in a way that treats two
    // NULLs as equal.
    written.fieldByName("A")->setAsString("a");
    written.post();
    written.applyUpdates();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT A FROM T_DEF WHERE K = 'k9'")).toString(), "a");
}

TEST_F(DataSetTest, OwnUpdateWritesOnlyTheChangedColumns)
{
    Query q;
    q.setSql(QStringLiteral("SELECT * FROM T_CLIENT ORDER BY CLIENT_RECORD_ID"));
    q.setCachedUpdates(true);
    q.open();
    // Another desk changes the row after this query has read it. The query still holds the old
    // CLIENT_ID C1 and RATE 3.
    tmp.second().exec(QStringLiteral("UPDATE T_CLIENT SET CLIENT_ID = 'X1', RATE = 9 WHERE CLIENT_RECORD_ID = 'R1'"));
    q.edit();
    q.fieldByName("CLIENT_NAME")->setAsString(QStringLiteral("丙"));
    q.post();
    q.applyUpdates();
    // Writing the whole record back would have put C1 and 3 over the other desk's values.
    EXPECT_EQ(count(QStringLiteral("CLIENT_NAME = '丙' AND CLIENT_ID = 'X1' AND RATE = 9")), 1);
}

TEST(Schema, DeclaredTablesAndMigrationsRunOnce)
{
    // The registry is shared by all tests in the program, and a new database is made from what it
    // holds. So the table is declared before the database is created and removed again at the end.
    SchemaRegistry& r = SchemaRegistry::instance();
    r.addTable(TableDef(QStringLiteral("T_SEEDED")).col("K", "VARCHAR(4)").col("V", "INTEGER").key({"K"}).seed({"a", 1}).seed({"b", 2}));
    r.addMigration({QStringLiteral("T_SEEDED"), 1, {QStringLiteral("ALTER TABLE T_SEEDED ADD COLUMN W INTEGER")}});
    {
        test::TempDatabase tmp; // new file: created with its seeds; migration recorded, not run
        EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM T_SEEDED")).toInt(), 2);
        // Two columns, K and V: had the migration run on the new file, W would be a third.
        EXPECT_EQ(tmp.db().columnNames(QStringLiteral("T_SEEDED")).size(), 2);
        // Key columns hold no NULL, whatever their type.
        EXPECT_THROW(tmp.db().exec(QStringLiteral("INSERT INTO T_SEEDED (K, V) VALUES (NULL, 3)")), EDBEngineError);
        // An old file without the column: the migration runs at the next connect.
        r.addMigration({QStringLiteral("T_SEEDED"), 2, {QStringLiteral("ALTER TABLE T_SEEDED ADD COLUMN W INTEGER")}});
        // This file has recorded migration 1 only, so number 2 is still due when it is opened
        // again. Migrations are looked at on connecting, hence the close and open under the same
        // name.
        const QString file = tmp.file();
        Database::close(QString::fromLatin1(kDatabaseName));
        Database& again = Database::open(QString::fromLatin1(kDatabaseName), file);
        EXPECT_EQ(again.columnNames(QStringLiteral("T_SEEDED")).size(), 3);
        Database::close(QString::fromLatin1(kDatabaseName));
        Database& third = Database::open(QString::fromLatin1(kDatabaseName), file); // does not run twice
        // One record for each migration number. Running number 2 again would also fail, because W
        // is already there.
        EXPECT_EQ(third.scalar(QStringLiteral("SELECT count(*) FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME='T_SEEDED'")).toInt(), 2);
    }
    r.removeTable(QStringLiteral("T_SEEDED"));
}

// The columns of an index, in their order, as the database reports them.
QStringList indexColumns(Database& db, const QString& index)
{
    QStringList cols;
    // SQLite lists an index's columns by position. A server gives the text of the index's
    // definition, which is taken apart below. Both ways return upper case, so tests compare
    // against one spelling.
    if (!db.isServer()) {
        QSqlQuery q = db.select(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(index));
        while (q.next())
            cols << q.value(0).toString().toUpper();
        return cols;
    }
    // The server keeps unquoted names in lower case, so the index name is lowered for the lookup.
    const QString def = db.scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = :N AND schemaname = current_schema()"),
                                  {{QStringLiteral("N"), index.toLower()}})
                            .toString();
    // Takes what stands between the first opening bracket and the closing one: from "... USING
    // btree (k, n)" it cuts "k, n" and returns K and N.
    for (const QString& c : def.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(',')))
        cols << c.trimmed().toUpper();
    return cols;
}

TEST(Schema, AnIndexDeclaredAnewIsRebuiltInOldBooksOnly)
{
    SchemaRegistry& r = SchemaRegistry::instance();
    TableDef old(QStringLiteral("T_INDEXED"));
    old.col("K", "VARCHAR(4)").col("D", "DATE").col("N", "VARCHAR(8)").key({"K"}).index({"K", "N"}).index({"D"});
    TableDef now = old;
    // Only the last index differs between the two declarations: (D) becomes (D, N).
    now.indexes.back() = {QStringLiteral("D"), QStringLiteral("N")};
    {
        r.addTable(old);
        test::TempDatabase tmp; // a book made before the change
        tmp.db().exec(QStringLiteral("INSERT INTO T_INDEXED (K, D, N) VALUES ('k1', '2024-05-20', 'n1')"));
        // Indexes are numbered from 1 in the order declared: 1 is (K, N) and 2 is (D).
        EXPECT_EQ(indexColumns(tmp.db(), indexName(QStringLiteral("T_INDEXED"), 2)), QStringList{"D"});
        // The old declaration gives way to the new one while the book on disk still has the old
        // index, as when a program is updated over an existing book.
        r.removeTable(QStringLiteral("T_INDEXED"));
        r.addTable(now);
        // The migration rebuilds the second index alone; the checks below see that index 1 and the
        // stored row are untouched.
        r.addMigration(rebuildIndex(now, 1, 2));
        const QString file = tmp.file();
        Database::close(QString::fromLatin1(kDatabaseName));
        Database& again = Database::open(QString::fromLatin1(kDatabaseName), file);
        EXPECT_EQ(indexColumns(again, indexName(QStringLiteral("T_INDEXED"), 2)), (QStringList{"D", "N"}));
        EXPECT_EQ(indexColumns(again, indexName(QStringLiteral("T_INDEXED"), 1)), (QStringList{"K", "N"})); // the others stay
        EXPECT_EQ(again.scalar(QStringLiteral("SELECT N FROM T_INDEXED WHERE K = 'k1'")).toString(), "n1");
    }
    {
        test::TempDatabase fresh; // a new book: made with the index as declared, the rebuild recorded
        EXPECT_EQ(indexColumns(fresh.db(), indexName(QStringLiteral("T_INDEXED"), 2)), (QStringList{"D", "N"}));
        EXPECT_EQ(fresh.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME = 'T_INDEXED'")).toInt(), 1);
    }
    r.removeTable(QStringLiteral("T_INDEXED"));
}

} // namespace

// A name finds the first field alike but for case; an exact name only the
// field spelled so; both follow the fields as they are moved and read anew.
TEST(DataSetOrder, FieldsAreFoundByNameAsTheyStandNow)
{
    QZ_SKIP_ON_SERVER("a server folds the names of a result to one case");
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_O (A VARCHAR(4), B VARCHAR(4), C VARCHAR(4))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_O VALUES ('a','b','c')"));
    Query q;
    // Name and NAME differ only in case, so a search that ignores case has two candidates, and the
    // position decides between them.
    q.setSql(QStringLiteral("SELECT A AS Name, B AS NAME, C AS name2 FROM T_O"));
    q.open();
    ASSERT_EQ(q.fieldCount(), 3);
    // Turns a field that was not found into -1, so found and missing fields can be compared alike.
    const auto at = [&](Field* f) { return f ? f->index() : -1; };
    EXPECT_EQ(at(q.findField("name")), 0);
    EXPECT_EQ(at(q.findField("NAME")), 0) << "the first alike but for case, as before";
    EXPECT_EQ(at(q.findFieldExact("NAME")), 1);
    EXPECT_EQ(at(q.findFieldExact("name")), -1);
    EXPECT_EQ(at(q.findField("NAME2")), 2);
    EXPECT_EQ(at(q.findField("other")), -1);
    q.close();
    // The order names the field by its exact spelling, so column B moves to the front and the
    // search ignoring case now finds it first.
    q.setFieldOrder({QStringLiteral("NAME")});
    q.open();
    EXPECT_EQ(at(q.findField("name")), 0);
    EXPECT_EQ(q.findField("name")->fieldName(), "NAME");
    EXPECT_EQ(q.findField("Name")->asString(), "b");
    q.close();
    // An empty order removes the earlier wish, and the new statement has a single field. Any
    // lookup kept from the last result would now point at the wrong field or at one that is gone.
    q.setFieldOrder({});
    q.setSql(QStringLiteral("SELECT C AS Name FROM T_O"));
    q.open();
    EXPECT_EQ(q.findField("NAME")->asString(), "c");
    EXPECT_EQ(at(q.findField("name2")), -1);
}

TEST(DataSetOrder, FieldOrderSurvivesReopenAndKeepsValues)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_O (A VARCHAR(4), B VARCHAR(4), C VARCHAR(4))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_O VALUES ('a','b','c')"));
    Query q;
    q.setSql(QStringLiteral("SELECT * FROM T_O"));
    q.setCachedUpdates(true);
    // Fields named here come first and the rest follow in the order of the query: C, A, then B.
    q.setFieldOrder({QStringLiteral("C"), QStringLiteral("A")});
    q.open();
    ASSERT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.field(0)->fieldName(), "C");
    EXPECT_EQ(q.field(1)->fieldName(), "A");
    EXPECT_EQ(q.field(2)->fieldName(), "B");
    // The column number counts in the moved order, so column 0 is C and not the first column of
    // the table.
    EXPECT_EQ(q.textAt(0, 0), "c");
    q.edit();
    q.fieldByName("B")->setAsString("x");
    q.post();
    // The edit made by name has to land in B's own value, now at column 2, and leave A as it was.
    EXPECT_EQ(q.textAt(0, 2), "x");
    EXPECT_EQ(q.fieldByName("A")->asString(), "a");
}
