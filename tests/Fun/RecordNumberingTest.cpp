// The record numbering on its own: a connection, a table, the insert rules
// and a record, no window and no data-set component.
#include "QZFinally.h"
#include "QZRecordNumbering.h"
#include "TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace qz;

namespace {

class RecordNumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("CREATE TABLE T_ROW (ROW_ID VARCHAR(20) PRIMARY KEY, BILL VARCHAR(10), LINE_NO VARCHAR(12))");
        // A time id and a line number of 4 digits counting within bill B1.
        rules.resize(2);
        rules[0].FieldName = "ROW_ID", rules[0].Kind = "T", rules[0].Prefix = "R";
        rules[1].FieldName = "LINE_NO", rules[1].Kind = "C", rules[1].Width = 4, rules[1].Where = "BILL = :BILL";
        rules[1].WhereParams = {{"BILL", "B1"}};
    }
    Database& db() { return tmp.db(); }
    // A desk: its connection, a numbering of T_ROW and a new record.
    struct Desk {
        Database& db;
        RecordNumbering numbering;
        std::unique_ptr<Query> record = std::make_unique<Query>();
        Desk(Database& on, const TInsertDataArray& rules) : db(on), numbering(on.name(), "T_ROW", &rules)
        {
            record->setDatabaseName(on.name());
            record->setSql("SELECT * FROM T_ROW WHERE 1 = 0");
            record->setCachedUpdates(true); // a record to type into, never applied
            record->setRequestLive(true);
            record->open();
        }
        // A new record numbered as an add numbers it; the line number shown.
        QString add()
        {
            record->append();
            record->fieldByName("BILL")->setAsString("B1");
            numbering.beginRecord(*record);
            Finally end([this] { numbering.endRecord(); });
            for (int i = 0; i < int(numbering.rules()->size()); ++i)
                EXPECT_EQ(numbering.fill(*record, i, false), RecordNumbering::Refusal::None);
            return record->fieldByName("LINE_NO")->asString();
        }
        // The record saved as a save does: claimed in its transaction, then remembered.
        QString save()
        {
            RecordNumbering::StoredNumbers taken;
            {
                Transaction tx(db);
                numbering.claim(*record);
                db.exec("INSERT INTO T_ROW VALUES (:R, :B, :L)", {{"R", record->fieldByName("ROW_ID")->asString()},
                                                                  {"B", record->fieldByName("BILL")->asString()},
                                                                  {"L", record->fieldByName("LINE_NO")->asString()}});
                taken = numbering.claimed(*record);
                tx.commit();
            }
            numbering.remember(taken);
            const QString line = record->fieldByName("LINE_NO")->asString();
            record->cancel();
            return line;
        }
    };
    QString lines(const QString& bill = "B1")
    {
        return db().scalar("SELECT group_concat(LINE_NO, ',') FROM (SELECT LINE_NO FROM T_ROW WHERE BILL = :B ORDER BY LINE_NO) O",
                           {{"B", bill}})
            .toString();
    }
    // The statements run by `op`.
    int statementsOf(const std::function<void()>& op)
    {
        int n = 0;
        Database::setStatementHook([&](const QString&) { ++n; });
        Finally unhook([] { Database::setStatementHook({}); });
        op();
        return n;
    }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    TInsertDataArray rules;
};

// Both desks show the same next number; whichever saves second takes the
// next free one, and neither ever stores a number the other stored.
TEST_F(RecordNumberingTest, TwoDesksOnOneBookNeverStoreOneNumberTwice)
{
    Desk a(db(), rules), b(tmp.second("DESK_B"), rules);
    QStringList saved;
    for (int round = 0; round < 6; ++round) {
        const QString shownA = a.add(), shownB = b.add();
        if (round == 0) {
            EXPECT_EQ(shownA, shownB); // neither has seen the other's yet
        }
        // The desks take turns at saving first; each counts on from its own last number.
        if (round % 2 == 0)
            saved << a.save() << b.save();
        else
            saved << b.save() << a.save();
    }
    EXPECT_EQ(saved.join(','), "0001,0002,0003,0004,0005,0006,0007,0008,0009,0010,0011,0012");
    EXPECT_EQ(lines(), saved.join(','));
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT ROW_ID) FROM T_ROW").toInt(), 12);

    // A number typed beyond the next one by another desk moves the count past it.
    b.db.exec("INSERT INTO T_ROW VALUES ('X1', 'B1', '0020')");
    EXPECT_EQ(a.add(), "0013"); // counted on from its own last number, unread
    EXPECT_EQ(a.save(), "0021");
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
}

// An add reads what all its rules need in one statement; a renumbering reads
// again, never from the add's read.
TEST_F(RecordNumberingTest, AnAddReadsItsRulesInOneStatement)
{
    db().exec("INSERT INTO T_ROW VALUES ('X1', 'B1', '0007'), ('X2', 'B2', '0050')");
    Desk a(db(), rules);
    a.numbering.tableFacts(); // read once for every add
    QString shown;
    EXPECT_EQ(statementsOf([&] { shown = a.add(); }), 1);
    EXPECT_EQ(shown, "0008");
    EXPECT_TRUE(QRegularExpression("^R\\d{12}$").match(a.record->fieldByName("ROW_ID")->asString()).hasMatch());
    EXPECT_TRUE(a.numbering.holdsGiven(*a.record, "LINE_NO"));
    a.record->fieldByName("LINE_NO")->setAsString("0100");
    EXPECT_FALSE(a.numbering.holdsGiven(*a.record, "line_no")) << "a number typed over the given one";

    tmp.second().exec("INSERT INTO T_ROW VALUES ('X3', 'B1', '0008')");
    EXPECT_EQ(a.numbering.fill(*a.record, 1, true), RecordNumbering::Refusal::None);
    EXPECT_EQ(a.record->fieldByName("LINE_NO")->asString(), "0009");
    a.record->cancel();
}

// The numbers stored last are counted on without a read, until what they
// stand for changes: a save a caller's transaction may undo, a forgotten
// number, other rules or another table.
TEST_F(RecordNumberingTest, TheLastStoredNumbersAreCountedOnUntilForgotten)
{
    Desk a(db(), rules);
    a.add();
    EXPECT_EQ(a.save(), "0001");
    QString shown;
    EXPECT_EQ(statementsOf([&] { shown = a.add(); }), 0);
    EXPECT_EQ(shown, "0002");
    EXPECT_EQ(a.save(), "0002");

    {
        Transaction outer(db()); // undone below
        a.add();
        a.save();
    }
    EXPECT_EQ(statementsOf([&] { shown = a.add(); }), 1);
    EXPECT_EQ(shown, "0003");
    a.save();

    a.numbering.forgetStored();
    EXPECT_EQ(statementsOf([&] { a.add(); }), 1);
    EXPECT_EQ(a.save(), "0004");
    // Another bill is another count; the last number of this one stays.
    rules[1].WhereParams = {{"BILL", "B2"}};
    EXPECT_EQ(statementsOf([&] { shown = a.add(); }), 1);
    EXPECT_EQ(shown, "0001");
    a.record->cancel();
    rules[1].WhereParams = {{"BILL", "B1"}};
    EXPECT_EQ(statementsOf([&] { shown = a.add(); }), 0);
    EXPECT_EQ(shown, "0005");
    a.record->cancel();
    a.numbering.setRules(&rules);
    EXPECT_EQ(statementsOf([&] { a.add(); }), 1);
    a.record->cancel();
    a.numbering.setTable("T_ROW");
    a.numbering.tableFacts();
    EXPECT_EQ(statementsOf([&] { a.add(); }), 1);
    a.record->cancel();
    EXPECT_EQ(lines(), "0001,0002,0003,0004");
}

TEST_F(RecordNumberingTest, ARuleThatCannotNumberSaysWhy)
{
    using R = RecordNumbering::Refusal;
    db().exec("INSERT INTO T_ROW VALUES ('X9', 'B1', '9')");
    struct Case {
        const char* table;
        const char* kind;
        int width;
        const char* today;
        R refusal;
    } const cases[] = {
        {"", "C", 4, "", R::NoTable},
        {"T_ROW", "D", 12, "", R::NoDay},
        {"T_ROW", "Y", 4, "", R::NoDigits},
        {"T_ROW", "M", 6, "", R::NoDigits},
        {"T_ROW", "C", 1, "", R::Exhausted},
        {"T_ROW", "D", 10, "20260307", R::None},
    };
    Query record;
    record.setSql("SELECT * FROM T_ROW WHERE 1 = 0");
    record.setCachedUpdates(true);
    record.setRequestLive(true);
    record.open();
    record.append();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(c.width));
        TInsertDataArray one(1);
        one[0].FieldName = "LINE_NO", one[0].Kind = c.kind, one[0].Width = c.width;
        RecordNumbering numbering(db().name(), c.table, &one);
        numbering.setDates("202603", c.today);
        record.fieldByName("LINE_NO")->clear();
        EXPECT_EQ(numbering.fill(record, 0, false), c.refusal);
        EXPECT_EQ(record.fieldByName("LINE_NO")->isNull(), c.refusal != R::None);
    }
    EXPECT_EQ(record.fieldByName("LINE_NO")->asString(), "2026030701");
}

} // namespace
