// The order and delivery tables on both databases: their keys refuse a
// second row, blank bill numbers may repeat while typed ones may not; and
// the default order field definitions go into empty tables only, whole or
// not at all.
#include "OrderBook.h"
#include "OrderFieldDefaults.h"
#include "QZFieldDefinitions.h"
#include "QZFinally.h"
#include "QZSchema.h"
#include "QZTableEdit.h"

namespace {

using namespace orderstest;

// Saves rows through a cached data set and collects the messages shown, so a key is tested as the
// clerk meets it and not as a raw database error. The key tests go through insert(). The index
// test puts the book back into its earlier state by plain SQL and applies the schema again. The
// remaining tests fill the field definition tables and read them back through stored(); what
// seeding does depends on whether its table is empty, so they arrange the rows first.
class OrderTables : public OrderBook {
protected:
    // Saves one new row of `table` through a data set with the table's
    // writer and no rules; the messages shown, empty when it was saved.
    QStringList insert(const QString& table, const std::vector<std::pair<QString, QString>>& values)
    {
        TQZQuery q(&window);
        // The data set is given the address of this writer, so it has to live until the save is
        // done.
        UpdateSql u = tableUpdateSql(table);
        q.SetTableName(table);
        // Gives the table's columns without its rows. The data set never sees the row already
        // stored, so a clash can only be found by the database.
        q.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.OpenData();
        q.AddRecord();
        for (const auto& [column, v] : values)
            q.fieldByName(column)->setAsString(v);
        // Cleared only now, so the messages returned belong to the save alone.
        seam.clear();
        // A refused save shows its message and then leaves by EAbort. Other exceptions pass
        // through and fail the test.
        try {
            q.SaveRecord();
        } catch (const EAbort&) {
        }
        return seam.texts();
    }
};

TEST_F(OrderTables, KeysRefuseASecondRowOfTheSameKey)
{
    const QString employee20 = QStringLiteral("E2345678901234567890"); // the employee number's full width
    const struct {
        const char* table;
        // Most second rows differ outside the key. For the order itself the number differs, so the
        // refusal must come from the record id and not from the rule on repeated numbers.
        std::vector<std::pair<QString, QString>> first, second; // the second shares the first's key
    } cases[] = {
        {"QZ_ORDER_MASTER_TABLE", {{"ORDER_RECORD_ID", "B250301093000"}, {"ORDER_ID", "20250000001"}},
         {{"ORDER_RECORD_ID", "B250301093000"}, {"ORDER_ID", "20250000002"}}},
        {"QZ_ORDER_DETAIL_TABLE", {{"ORDER_RECORD_ID", "B1"}, {"DETAIL_RECORD_ID", "1"}},
         {{"ORDER_RECORD_ID", "B1"}, {"DETAIL_RECORD_ID", "1"}, {"ENDPRODUCT_ID", "P2"}}},
        {"QZ_ORDER_EMPLOYEE_TABLE", {{"ORDER_RECORD_ID", "B1"}, {"EMPLOYEE_ID", employee20}},
         {{"ORDER_RECORD_ID", "B1"}, {"EMPLOYEE_ID", employee20}, {"EMPLOYEE_NAME", "李四"}}},
        {"QZ_ORDER_MASTER_FILE_TABLE", {{"FILE_RECORD_ID", "ORD250301093000"}, {"ORDER_RECORD_ID", "B1"}},
         {{"FILE_RECORD_ID", "ORD250301093000"}, {"ORDER_RECORD_ID", "B2"}}},
        {"QZ_SELL_MASTER_TABLE", {{"BILL_RECORD_ID", "B250301093000"}}, {{"BILL_RECORD_ID", "B250301093000"}, {"BILL_ID", "X"}}},
        {"QZ_SELL_DETAIL_TABLE", {{"BILL_RECORD_ID", "B1"}, {"DETAIL_RECORD_ID", "3"}},
         {{"BILL_RECORD_ID", "B1"}, {"DETAIL_RECORD_ID", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const QStringList first = insert(table, c.first);
        // If the first row were not saved, the second one's result would say nothing about the
        // key.
        EXPECT_TRUE(first.isEmpty()) << first.join('|').toStdString();
        EXPECT_EQ(insert(table, c.second), QStringList{"数据库主键重复"});
        // The refused row must not be stored either. The tables start empty, so the first row
        // alone makes 1.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table), 1);
    }
    // Another salesperson on the same order, and the same one on another order, are new rows.
    EXPECT_TRUE(insert("QZ_ORDER_EMPLOYEE_TABLE", {{"ORDER_RECORD_ID", "B1"}, {"EMPLOYEE_ID", "E2"}}).isEmpty());
    // The key is the pair: the row before differs from the stored one in the employee, this one in
    // the order.
    EXPECT_TRUE(insert("QZ_ORDER_EMPLOYEE_TABLE", {{"ORDER_RECORD_ID", "B2"}, {"EMPLOYEE_ID", employee20}}).isEmpty());
}

TEST_F(OrderTables, BlankNumbersRepeatTypedOnesDoNot)
{
    // Two clerks with numbering off each store a new order under two blanks.
    for (const char* id : {"B1", "B2"})
        EXPECT_TRUE(insert("QZ_ORDER_MASTER_TABLE", {{"ORDER_RECORD_ID", id}, {"ORDER_ID", "  "}}).isEmpty());
    EXPECT_TRUE(insert("QZ_ORDER_MASTER_TABLE", {{"ORDER_RECORD_ID", "B3"}, {"ORDER_ID", "2025-7"}}).isEmpty());
    // B4 is a new record id, so here it is the typed number that refuses the row, with the same
    // message as a repeated key.
    EXPECT_EQ(insert("QZ_ORDER_MASTER_TABLE", {{"ORDER_RECORD_ID", "B4"}, {"ORDER_ID", "2025-7"}}), QStringList{"数据库主键重复"});
    // B1 and B2 under blanks and B3 under 2025-7; B4 is not among them.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"), 3);

    // Bill numbers are unique within a bill type.
    const auto bill = [&](const char* id, const char* number, const char* type) {
        return insert("QZ_SELL_MASTER_TABLE", {{"BILL_RECORD_ID", id}, {"BILL_ID", number}, {"BILL_TYPE", type}});
    };
    EXPECT_TRUE(bill("S1", "  ", "销售发货").isEmpty());
    // Blanks repeat even within one bill type.
    EXPECT_TRUE(bill("S2", "  ", "销售发货").isEmpty());
    EXPECT_TRUE(bill("S3", "20250000001", "销售发货").isEmpty());
    EXPECT_TRUE(bill("S4", "20250000001", "销售退货").isEmpty());
    // S4 could share the number of S3 because its type differs; S5 repeats both number and type.
    EXPECT_EQ(bill("S5", "20250000001", "销售发货"), QStringList{"数据库主键重复"});
}

// A book whose line tables kept the product number alone in their product
// index gets the index the per-product summaries group by, once.
TEST_F(OrderTables, ABookWithTheOldProductIndexGetsTheGroupingOne)
{
    // The server answers with the whole CREATE INDEX statement, the other database with the column
    // names joined by commas. Callers therefore only look for names inside the text. PostgreSQL
    // keeps unquoted names in lower case, hence lower() here and the comparisons that ignore case.
    const auto columnsOf = [&](const QString& index) {
        return db().isServer()
                   ? db().scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = lower(:N)"), {{"N", index}}).toString()
                   : db().scalar(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_index_info(:N)"), {{"N", index}}).toString();
    };
    for (const char* table : {"QZ_ORDER_DETAIL_TABLE", "QZ_SELL_DETAIL_TABLE"}) {
        SCOPED_TRACE(table);
        const QString index = indexName(QString::fromLatin1(table), 2);
        // The old index is built under the same name, so the present one has to go first.
        db().exec(QStringLiteral("DROP INDEX ") + index);
        db().exec(QStringLiteral("CREATE INDEX %1 ON %2 (ENDPRODUCT_ID)").arg(index, QString::fromLatin1(table)));
        // With its record still there, the migration would count as done and apply() would leave
        // the old index alone.
        db().exec("DELETE FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME = :T AND MIGRATION = 1", {{"T", QString::fromLatin1(table)}});
        // Makes sure the old state was really set up; otherwise the checks after apply() could
        // pass without any migration.
        EXPECT_FALSE(columnsOf(index).contains(QStringLiteral("ENDPRODUCT_NAME"), Qt::CaseInsensitive));
        SchemaRegistry::instance().apply(db());
        const QString columns = columnsOf(index);
        for (const char* column : {"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_UNIT", "ENDPRODUCT_STANDARD", "ENDPRODUCT_TYPE_ID"})
            EXPECT_TRUE(columns.contains(QString::fromLatin1(column), Qt::CaseInsensitive)) << column << " in " << columns.toStdString();
        // One record, so the migration counts as done the next time the schema is applied.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME = '%1' AND MIGRATION = 1").arg(table)), 1);
    }
}

// ---------------------------------------------------------------- default definitions

using Rows = std::vector<std::vector<QString>>; // name, caption, type, find, width, display width, slot, sort key

// Turns the definitions into plain strings, so one comparison covers a whole table, including the
// order of its rows.
Rows stored(Database& db, const QString& table)
{
    Rows rows;
    for (const fielddefs::FieldDefinition& d : fielddefs::loadDefinitions(db, table))
        rows.push_back({d.fieldName, d.displayName, d.fieldType, d.findType, d.width, d.displayWidth, d.order, d.orderType});
    return rows;
}

TEST_F(OrderTables, DefaultDefinitionsAreWrittenIntoEmptyTablesOnly)
{
    // Slots need not follow on: they go from 5 to 9 and from 16 to 21. Only String fields have a
    // width here; Date and Float fields carry 0.
    const Rows header = {
        {"ORDER_ID", "订单编号", "String", "T", "20", "10", "1", ""},
        {"ORDER_DATE", "订单日期", "Date", "D", "0", "10", "2", ""},
        {"CLIENT_NAME", "客户名称", "String", "DT", "20", "20", "3", ""},
        {"CLIENT_PHONE", "联系电话", "String", "T", "60", "20", "4", ""},
        {"CLIENT_ADD", "客户地址", "String", "T", "120", "60", "5", "是"},
        {"ORDER_OUT_DATE", "交货日期", "Date", "D", "0", "10", "9", ""},
        {"BILL_ORDER_MONEY", "订单金额", "Float", "T", "0", "10", "10", ""},
        {"BILL_ORDER_KICKBACK_MONEY", "优惠金额", "Float", "T", "0", "10", "11", ""},
        {"BILL_OTAX_SHOULD_MONEY", "实售金额", "Float", "T", "0", "10", "12", ""},
        {"BILL_ORDER_ADVANCE_MONEY", "预付金额", "Float", "T", "0", "10", "13", ""},
        {"BILL_ORDER_PAY_MONEY", "已付金额", "Float", "T", "0", "10", "14", ""},
        {"BILL_ORDER_OWE_MONEY", "未付金额", "Float", "T", "0", "10", "15", ""},
        {"BILL_ORDER_EMPLOYEE_NAME", "经办人员", "String", "DT", "20", "10", "16", ""},
        {"BILL_ORDER_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    // Slots run from 1 to 12, and the note takes 21 as it does in the header.
    const Rows lines = {
        {"DETAIL_RECORD_ID", "序号", "Float", "T", "0", "5", "1", ""},
        {"ENDPRODUCT_ID", "产品编号", "String", "DT", "50", "20", "2", ""},
        {"ENDPRODUCT_NAME", "产品名称", "String", "DT", "50", "20", "3", ""},
        {"ENDPRODUCT_STANDARD", "产品规格", "String", "DT", "30", "20", "4", ""},
        {"ENDPRODUCT_UNIT", "单位", "String", "DT", "10", "4", "5", ""},
        {"DETAIL_ORDER_NUMBER", "订购数量", "Float", "T", "0", "10", "6", ""},
        {"DETAIL_ORDER_PRICE", "产品单价", "Float", "T", "0", "10", "7", ""},
        {"DETAIL_ORDER_MONEY", "产品金额", "Float", "T", "0", "10", "8", ""},
        {"DETAIL_OKICKBACK_RATE", "优惠折扣", "Float", "T", "0", "10", "9", ""},
        {"DETAIL_OKICKBACK_MONEY", "优惠金额", "Float", "T", "0", "10", "10", ""},
        {"DETAIL_OTAX_SHOULD_MONEY", "实售金额", "Float", "T", "0", "10", "11", ""},
        {"DETAIL_OUT_NUMBER", "交货数量", "Float", "T", "0", "10", "12", ""},
        {"ORDER_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    // A line table holding one row, however incomplete, keeps it and gets nothing.
    db().exec("INSERT INTO SYS_ORDER_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_ORDER) VALUES ('ORDER_NOTE', 21)");
    // One call seeds both tables, but each is judged by itself: the header is filled although the
    // line table is not empty.
    SeedOrderDefinitions(db());
    EXPECT_EQ(stored(db(), kOrderHeaderFieldTable), header);
    // Columns the row never set read back as empty strings, and its slot as the text 21.
    EXPECT_EQ(stored(db(), kOrderLineFieldTable), (Rows{{"ORDER_NOTE", "", "", "", "", "", "21", ""}}));

    // Again: nothing is written.
    int writes = 0;
    // Adds 1 for a statement that begins with INSERT and 0 for others. The hook serves the whole
    // Database class, not one connection.
    Database::setStatementHook([&](const QString& sql) { writes += sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive); });
    // The hook holds a reference to `writes`. Declared after it, this guard runs first on leaving
    // the test, so no later statement reaches a counter that is gone.
    Finally unhook([] { Database::setStatementHook({}); });
    // False means the table had rows and was left alone; a failed seed throws instead.
    EXPECT_FALSE(SeedOrderHeaderDefinitions(db()));
    EXPECT_FALSE(SeedOrderLineDefinitions(db()));
    EXPECT_EQ(writes, 0);

    // Once its only row is gone, the line table counts as empty and gets the whole set.
    db().exec("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE");
    EXPECT_TRUE(SeedOrderLineDefinitions(db()));
    EXPECT_EQ(stored(db(), kOrderLineFieldTable), lines);
}

TEST_F(OrderTables, ASeedWhoseSeventhRowFailsLeavesItsTableEmpty)
{
    // BILL_ORDER_MONEY is the seventh of the fourteen header rows, so six are written before the
    // failure. Were they kept, the table would no longer be empty and later seeds would pass it
    // by, leaving it at six for good.
    test::refuseWrites(db(), QStringLiteral("NO_SEVENTH"), QStringLiteral("INSERT"), kOrderHeaderFieldTable,
                       QStringLiteral("NEW.FIELD_NAME = 'BILL_ORDER_MONEY'"));
    EXPECT_THROW(SeedOrderHeaderDefinitions(db()), Error);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE"), 0);
    // The refusal has to be lifted first, or the second seed would fail at the same row.
    test::allowWrites(db(), QStringLiteral("NO_SEVENTH"), kOrderHeaderFieldTable);
    EXPECT_TRUE(SeedOrderHeaderDefinitions(db()));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE"), 14);
}

TEST_F(OrderTables, LineDefinitionsWithoutTheQuantityAreToldOnce)
{
    SeedOrderLineDefinitions(db());
    // The complete default set passes, and without a message.
    EXPECT_TRUE(CheckOrderQuantityDefinition(db()));
    EXPECT_TRUE(seam.texts().isEmpty());
    db().exec("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE WHERE FIELD_NAME = 'DETAIL_ORDER_NUMBER'");
    // One missing row is enough for a false result, and the call shows exactly one message.
    EXPECT_FALSE(CheckOrderQuantityDefinition(db()));
    EXPECT_EQ(seam.texts(), QStringList{"产品数量字段必须选择: 1产品数量字段"});
}

} // namespace
