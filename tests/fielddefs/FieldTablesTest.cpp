// The eleven definition tables on a real database: their row model, loading in
// slot order, seeding (empty, one row, a failing row) and the display names.
#include "EmployeeFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZErrors.h"
#include "QZFieldDefinitions.h"
#include "QZFun.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qz::fielddefs;
using qz::test::TempDatabase;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary database and no rows from another.
class FieldTables : public ::testing::Test {
protected:
    TempDatabase tmp;
    qz::Database& db() { return tmp.db(); }
    // Counts through plain SQL instead of loadDefinitions, so the seeding checks do not rest on
    // the loader.
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }
};

const QString kEmployees = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
const QString kProducts = QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE");

// The same rows, read back in slot order.
void expectSameRows(const FieldDefinitions& got, const FieldDefinitions& want)
{
    // A fatal check in a helper leaves only the helper; the calling test goes on. Equal sizes are
    // checked first, as the loop looks up got in want and would not notice a row that is missing
    // from got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const FieldDefinition& g = got[i];
        const std::string at = g.fieldName.toStdString();
        // Neighbours may be equal, since two rows can share a slot. The comparison is numeric, so
        // 9 before 10 passes.
        if (i > 0) {
            EXPECT_LE(got[i - 1].order.toInt(), g.order.toInt()) << at;
        }
        // Rows are matched by column name and not by position, because the expected list need not
        // be in slot order.
        const auto w = std::find_if(want.begin(), want.end(), [&](const FieldDefinition& d) { return d.fieldName == g.fieldName; });
        ASSERT_NE(w, want.end()) << at;
        EXPECT_EQ(g.displayName, w->displayName) << at;
        EXPECT_EQ(g.fieldType, w->fieldType) << at;
        EXPECT_EQ(g.findType, w->findType) << at;
        EXPECT_EQ(g.width, w->width) << at;
        EXPECT_EQ(g.displayWidth, w->displayWidth) << at;
        EXPECT_EQ(g.order, w->order) << at;
        EXPECT_EQ(g.orderType, w->orderType) << at;
    }
}

TEST_F(FieldTables, EveryTableHasTheRowModel)
{
    // The order of the names counts as well, since the lists are compared as a whole.
    const QStringList columns{"FIELD_NAME", "FIELD_DISPLAY_NAME", "FIELD_TYPE", "FIELD_WIDTH", "FIELD_DISPLAY_WIDTH",
                              "FIELD_FIND_TYPE", "FIELD_ORDER_TYPE", "FIELD_ORDER"};
    ASSERT_EQ(fieldDefinitionTables().size(), 11);
    for (const QString& table : fieldDefinitionTables()) {
        EXPECT_EQ(db().columnNames(table), columns) << table.toStdString();
        EXPECT_EQ(count(table), 0) << table.toStdString(); // filled by their windows, not the schema
    }
    // The column identifies the row; the display name is unique.
    db().exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) VALUES ('CLIENT_ID', '编号', 1)");
    // Same column with a new display name: the key on FIELD_NAME must refuse it. The next insert
    // turns this round, so each constraint is tested on its own.
    EXPECT_THROW(db().exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES ('CLIENT_ID', '另一')"),
                 qz::EDBEngineError);
    EXPECT_THROW(db().exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES ('CLIENT_NAME', '编号')"),
                 qz::EDBEngineError);
    // Both refused inserts left nothing behind.
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 1);
}

TEST_F(FieldTables, EmptyTablesGetExactlyTheDefaultRows)
{
    // The result tells whether rows were written: true on an empty table, false further down once
    // rows exist.
    EXPECT_TRUE(qz::SeedEmployeeDefinitions(db()));
    EXPECT_TRUE(qz::SeedProductDefinitions(db()));
    EXPECT_EQ(count(kEmployees), 14);
    EXPECT_EQ(count(kProducts), 7);
    expectSameRows(loadDefinitions(db(), kEmployees), qz::EmployeeDefaultDefinitions());
    expectSameRows(loadDefinitions(db(), kProducts), qz::ProductDefaultDefinitions());
    if (!qz::test::onServer()) { // a server column holds only its own type anyway
        // Definitions are read as text, so a stored text 21 and a stored integer 21 look the same
        // after loading. Only the storage class tells them apart.
        EXPECT_EQ(db().scalar("SELECT typeof(FIELD_ORDER) FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'EMPLOYEE_TEXT_NOTE'"),
                  "integer");
    }
    // A find type that is not set is stored as NULL. The row comparison above cannot show this, as
    // Qt treats a null and an empty QString as equal.
    EXPECT_TRUE(db().scalar("SELECT FIELD_FIND_TYPE FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'COMPANY_DEPT_NAME'").isNull());
    // A second window finds rows and writes nothing.
    EXPECT_FALSE(qz::SeedEmployeeDefinitions(db()));
    EXPECT_EQ(count(kEmployees), 14);
}

TEST_F(FieldTables, AWindowsOwnDefinitionQueryReadsTheSame)
{
    qz::SeedProductDefinitions(db());
    TQZQuery query;
    query.setDatabaseName(DbName());
    query.setSql(QStringLiteral("SELECT * FROM SYS_ENDPRODUCT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    query.OpenData();
    // The cursor is put in the middle so that the check below can see whether definitionsOf
    // returns to the row it found. It reads all seven rows, the first two included.
    query.setRecNo(3);
    expectSameRows(definitionsOf(query), qz::ProductDefaultDefinitions());
    EXPECT_EQ(query.recNo(), 3);
    query.CloseData();
    // A closed query gives an empty list and does not throw.
    EXPECT_TRUE(definitionsOf(query).empty());
}

TEST_F(FieldTables, ATableWithOneRowIsLeftAlone)
{
    db().exec("INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
              "VALUES ('EMPLOYEE_TEXT_FIELD7', '籍贯', 'String', 9)");
    // Only an empty table is seeded. A single row of the user's own is enough to keep all defaults
    // out, even though none of them is there.
    EXPECT_FALSE(qz::SeedEmployeeDefinitions(db()));
    const FieldDefinitions rows = loadDefinitions(db(), kEmployees);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fieldName, "EMPLOYEE_TEXT_FIELD7");
    EXPECT_EQ(rows[0].displayName, "籍贯");
    // The slot was inserted as a number and comes back as text.
    EXPECT_EQ(rows[0].order, "9");
    // The insert left the find type out; its NULL is read as an empty string.
    EXPECT_EQ(rows[0].findType, "");
}

TEST_F(FieldTables, AFailingRowLeavesTheTableEmpty)
{
    // The condition holds once six rows stand, so the first six inserts pass and the seventh of
    // fourteen fails. The failure must come in the middle, or there would be nothing to roll back.
    qz::test::refuseWrites(db(), "NO_SEVENTH", "INSERT", "SYS_EMPLOYEE_FIELD_TABLE", "(SELECT count(*) FROM SYS_EMPLOYEE_FIELD_TABLE) >= 6");
    EXPECT_THROW(qz::SeedEmployeeDefinitions(db()), qz::Error);
    EXPECT_EQ(count(kEmployees), 0);
    // A level left open would turn the next seed into a nested one, whose rows depend on an outer
    // commit.
    EXPECT_EQ(db().transactionDepth(), 0);
    // Once the fault is gone the next window seeds the table.
    qz::test::allowWrites(db(), "NO_SEVENTH", "SYS_EMPLOYEE_FIELD_TABLE");
    EXPECT_TRUE(qz::SeedEmployeeDefinitions(db()));
    EXPECT_EQ(count(kEmployees), 14);
}

TEST_F(FieldTables, InsideACallersTransactionTheSeedIsASavepoint)
{
    qz::Transaction outer(db());
    // The product table has seven defaults, so here the fault hits the last row, and the six
    // before it must still go.
    qz::test::refuseWrites(db(), "NO_SEVENTH", "INSERT", "SYS_ENDPRODUCT_FIELD_TABLE", "(SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE) >= 6");
    EXPECT_THROW(qz::SeedProductDefinitions(db()), qz::Error);
    EXPECT_EQ(count(kProducts), 0);
    EXPECT_EQ(db().transactionDepth(), 1); // the caller's level is still its own
}

TEST_F(FieldTables, OnlyTheElevenTablesAreRead)
{
    // Names outside the list of definition tables are refused with an exception, and a name is
    // compared as a whole, so a listed table followed by more text is refused as well.
    EXPECT_THROW(loadDefinitions(db(), "SYS_USER_TABLE"), qz::EDatabaseError);
    EXPECT_THROW(seedDefinitions(db(), "SYS_EMPLOYEE_FIELD_TABLE; DROP TABLE X", {}), qz::EDatabaseError);
    // The comparison ignores case. The result is empty because this test seeds nothing, not
    // because the name is unknown.
    EXPECT_TRUE(loadDefinitions(db(), "sys_employee_field_table").empty());
}

struct NameCase {
    const char* typed;
    const char* kept;
};

TEST(DisplayNames, TrimmedAndCutToTwelveBytes)
{
    // ASCII counts 1 byte, a hanzi 2 and a surrogate pair 4. So 一二三四五 is 10 bytes, and a pair
    // after it would make 14 and is dropped whole. The literals with control characters are split
    // because a hex escape takes in every hex digit after it: "\x01a" would be one character.
    const NameCase cases[] = {
        {"  性别 ", "性别"},
        {"\t工作 职务\n", "工作 职务"},               // only the ends are trimmed
        {"\x01" "a\x7f" "b\x02", "a\x7f" "b"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},               // 12 bytes
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},              // the 13th is cut
        {"一二三四五六", "一二三四五六"},                 // 6 hanzi: 12 bytes
        {"一二三四五六七", "一二三四五六"},
        {"ABCDEFGHIJK一", "ABCDEFGHIJK"},               // 一 would make 13 bytes
        {"一二三四五 六", "一二三四五"},                  // the cut leaves no blank at the end
        {"名\xF0\x9F\x98\x80", "名\xF0\x9F\x98\x80"}, // a surrogate pair: 4 bytes, kept whole
        {"一二三四五\xF0\x9F\x98\x80", "一二三四五"},  // never half a pair
        {"", ""},
        {"   ", ""},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(fitDisplayName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;

    // The check refuses what fitDisplayName would change, and the empty name too. 员工编号 has 8 bytes
    // and passes; seven hanzi have 14 and fail.
    EXPECT_TRUE(isValidDisplayName("员工编号"));
    EXPECT_FALSE(isValidDisplayName(""));
    EXPECT_FALSE(isValidDisplayName(" 员工"));
    EXPECT_FALSE(isValidDisplayName("员工\t"));
    EXPECT_FALSE(isValidDisplayName("一二三四五六七"));
}

} // namespace
