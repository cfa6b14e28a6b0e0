// The bill rule set through the delivery list's query on a real database:
// what a new bill gets, the number that is unique within its bill type, the
// client check, and what a post leaves of an empty client and total.
#include "BillLineRules.h"
#include "DeliveryBook.h"

namespace {

using namespace deliverytest;
using qz::deliveries::BillLineRules;

class Bills : public DeliveryBook {
protected:
    void addBill(const char* type, const char* clientId = nullptr, const char* clientName = nullptr)
    {
        bills.AddRecord();
        bills.fieldByName("BILL_TYPE")->setAsString(QString::fromUtf8(type));
        if (clientId) {
            bills.fieldByName("CLIENT_ID")->setAsString(QString::fromUtf8(clientId));
            bills.fieldByName("CLIENT_NAME")->setAsString(QString::fromUtf8(clientName));
        }
        bills.SaveRecord();
    }
    QString field(const char* name) { return bills.fieldByName(QString::fromLatin1(name))->asString(); }
    // The list joins the client, so a bill without one is reached with the client joined outside.
    static void reach(TQZQuery& q, const char* record)
    {
        q.CloseData();
        q.setSql(QStringLiteral("SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME FROM QZ_SELL_MASTER_TABLE A LEFT JOIN QZ_CLIENT_TABLE B "
                                "ON B.CLIENT_RECORD_ID = A.CLIENT_RECORD_ID WHERE A.BILL_RECORD_ID = '")
                 + QString::fromLatin1(record) + QLatin1Char('\''));
        q.OpenData();
    }

    TQZQuery bills{&window};
    BillRules rules;
};

// Stamps are remembered for the life of the program: this test keeps to a
// moment no other test of the program uses.
TEST_F(Bills, ANewBillIsUnapprovedOnTheWorkDateWithItsYearsNumber)
{
    setNow(QDateTime(QDate(2033, 7, 8), QTime(11, 12, 13)));
    bill({.record = "X1", .number = "20330000041", .type = "销售退货"});
    openBills(bills, rules, true);
    addBill("销售发货");
    EXPECT_EQ(field("BILL_RECORD_ID") + ' ' + field("BILL_ID") + ' ' + field("STATUS") + ' ' + field("BILL_DATE") + ' '
                  + field("CREATE_NAME") + ' ' + field("CREATE_DATE"),
              QStringLiteral("B330708111213 20330000042 未审核 2033-07-08 张三 2033-07-08"));
    EXPECT_EQ(field("BILL_SETAX_SHOULD_MONEY"), "0") << "an empty total with tax is stored as 0";
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B330708111213' AND "
                    "BILL_SETAX_SHOULD_MONEY = 0 AND CLIENT_RECORD_ID = 'G001'"),
              1)
        << "a bill without a client is stored under the root client id";
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "G001");
}

// An empty client id becomes "G001" at every post; a desk that still shows it
// empty while another desk gave the bill its client is refused, and the
// client stays.
TEST_F(Bills, AnEmptyClientBecomesTheRootIdAndNeverOverwritesAnotherDesksClient)
{
    bill({.record = "E1", .number = "1", .client = ""});
    bill({.record = "E2", .number = "2", .client = ""});
    db().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET CLIENT_RECORD_ID = NULL WHERE BILL_RECORD_ID = 'E2'"));
    openBills(bills, rules, false);
    tmp.second(QStringLiteral("DESK2"));
    TQZQuery other{&window};
    BillRules otherRules;
    openBills(other, otherRules, false, QStringLiteral("DESK2"));
    const auto post = [&](TQZQuery& q, const char* record, const char* column, const QString& value) {
        reach(q, record);
        q.EditRecord();
        q.fieldByName(QString::fromLatin1(column))->setAsString(value);
        q.SaveRecord();
    };
    for (const char* record : {"E1", "E2"}) {
        post(bills, record, "BILL_TEXT_NOTE", QStringLiteral("加急"));
        EXPECT_EQ(value(QStringLiteral("SELECT CLIENT_RECORD_ID FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :R"),
                        {{"R", QString::fromLatin1(record)}}),
                  QStringLiteral("G001"))
            << record;
    }
    // Desk 2 read E1 before desk 1 gives it a client.
    db().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET CLIENT_RECORD_ID = '' WHERE BILL_RECORD_ID = 'E1'"));
    reach(other, "E1");
    post(bills, "E1", "CLIENT_RECORD_ID", QStringLiteral("C2"));
    other.EditRecord();
    other.fieldByName(QStringLiteral("BILL_TEXT_NOTE"))->setAsString(QStringLiteral("改期"));
    const QStringList told = refused([&] { other.SaveRecord(); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("数据已被其它用户修改"))) << told.front().toStdString();
    other.CancelRecord();
    EXPECT_EQ(value(QStringLiteral("SELECT CLIENT_RECORD_ID || '/' || BILL_TEXT_NOTE FROM QZ_SELL_MASTER_TABLE "
                                   "WHERE BILL_RECORD_ID = 'E1'")),
              QStringLiteral("C2/加急"));
}

TEST_F(Bills, ANumberIsUniqueWithinItsBillType)
{
    openBills(bills, rules, false);
    // With numbering off new bills keep two blanks until typed: never a clash.
    addBill("销售发货");
    addBill("销售发货");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_ID = '  '"), 2);

    bills.EditRecord();
    bills.fieldByName("BILL_ID")->setAsString("A-1");
    bills.SaveRecord();
    // The same number as a return is another bill's number.
    addBill("销售退货");
    bills.EditRecord();
    bills.fieldByName("BILL_ID")->setAsString("A-1");
    bills.SaveRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_ID = 'A-1'"), 2);
    // Twice as a delivery: refused, whether the number or the type was changed.
    ASSERT_TRUE(bills.locate("BILL_ID", {QStringLiteral("  ")}));
    bills.EditRecord();
    bills.fieldByName("BILL_ID")->setAsString("A-1");
    EXPECT_EQ(refused([&] { bills.SaveRecord(); }), QStringList{"单据编号重复"});
    bills.CancelRecord();
    ASSERT_TRUE(bills.locate("BILL_TYPE", {QStringLiteral("销售退货")}));
    bills.EditRecord();
    bills.fieldByName("BILL_TYPE")->setAsString("销售发货");
    EXPECT_EQ(refused([&] { bills.SaveRecord(); }), QStringList{"单据编号重复"});
    bills.CancelRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_ID = 'A-1' AND BILL_TYPE = '销售发货'"), 1);
    // A typed number is the number without the blanks around it, stored and compared so.
    ASSERT_TRUE(bills.locate("BILL_ID", {QStringLiteral("  ")}));
    bills.EditRecord();
    bills.fieldByName("BILL_ID")->setAsString("  A-1 ");
    EXPECT_EQ(refused([&] { bills.SaveRecord(); }), QStringList{"单据编号重复"});
    bills.fieldByName("BILL_ID")->setAsString("  A-3 ");
    bills.SaveRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_ID = 'A-3'"), 1);
}

TEST_F(Bills, TheClientIsFoundByNumberAndName)
{
    openBills(bills, rules, false);
    // A number and a name with an apostrophe are values, never SQL.
    addBill("销售发货", "K002", "O'Neil 商行");
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C2");
    bills.AddRecord();
    bills.fieldByName("BILL_TYPE")->setAsString("销售发货");
    bills.fieldByName("CLIENT_ID")->setAsString("K002");
    bills.fieldByName("CLIENT_NAME")->setAsString("华南贸易");
    EXPECT_EQ(refused([&] { bills.SaveRecord(); }),
              QStringList{"没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称"});
    bills.CancelRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE"), 1);
}

// Whatever saves through a bill's line data set, not only the entry window, a
// line without its product is refused: told once, nothing written, and no
// lock left behind that keeps another desk from saving.
TEST_F(Bills, ALineWithoutItsProductIsRefusedByItsDataSet)
{
    bill({.record = "D1", .number = "A-1"});
    openBills(bills, rules, false);
    ASSERT_TRUE(bills.locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("D1")}));
    TQZQuery lines(&window);
    BillLineRules lineRules;
    lineRules.install(lines, bills, settings);
    lines.setParam(QStringLiteral("BILL"), QStringLiteral("D1"));
    lines.OpenData();
    for (const char* product : {"", "  "}) {
        SCOPED_TRACE(product);
        lines.AddRecord();
        lines.fieldByName("ENDPRODUCT_ID")->setAsString(QString::fromLatin1(product));
        EXPECT_EQ(refused([&] { lines.SaveRecord(); }), QStringList{"必须有产品编号,请从弹出的窗口里选择出货的产品"});
        EXPECT_EQ(lines.state(), DataSetState::Insert) << "the line stays as typed";
        lines.CancelRecord();
    }
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE"), 0);
    tmp.second().exec("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('D1', 1, 'P1')");
    lines.AddRecord();
    lines.fieldByName("ENDPRODUCT_ID")->setAsString(QStringLiteral("P2"));
    lines.SaveRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1'"), 2);
}

} // namespace
