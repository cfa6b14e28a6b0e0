// The order rule sets through the data-set component on a real database:
// numbers and record ids as the clock and the year give them, the three
// header checks, and line numbers and checks within one order.
#include "OrderBook.h"

namespace {

using namespace orderstest;

class OrderRules : public OrderBook {
protected:
    // Adds an order (the number generated or two blanks), names the client
    // when given, and saves it.
    void addOrder(const char* clientId = nullptr, const char* clientName = nullptr)
    {
        orders.AddRecord();
        if (clientId) {
            orders.fieldByName("CLIENT_ID")->setAsString(QString::fromUtf8(clientId));
            orders.fieldByName("CLIENT_NAME")->setAsString(QString::fromUtf8(clientName));
        }
        orders.SaveRecord();
    }
    QString field(const char* name) { return orders.fieldByName(QString::fromLatin1(name))->asString(); }

    TQZQuery orders{&window};
    OrderHeaderRules rules;
};

TEST_F(OrderRules, NumbersCountWithinTheirYear)
{
    const struct {
        const char* name;
        QStringList existing;
        const char* expected; // empty: refused
    } cases[] = {
        {"the year's first order", {"20240000099"}, "20250000001"},
        {"after the year's highest", {"20240000099", "20250000041", "20250000007"}, "20250000042"},
        {"other forms do not count", {"20250000041", "2025000009", "202500000999", "2025-0000050", "A2025000060"}, "20250000042"},
        {"seven digits used up", {"20259999999"}, ""},
    };
    openOrders(orders, rules, true);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE");
        for (const QString& number : c.existing)
            order(QStringLiteral("X%1").arg(++n), number);
        seam.clear();
        orders.AddRecord();
        if (*c.expected) {
            EXPECT_EQ(field("ORDER_ID"), QString::fromLatin1(c.expected));
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            orders.CancelRecord();
        } else {
            EXPECT_EQ(seam.texts(), (QStringList{"订单编号已达到最大值", "数据插入错误"}));
            EXPECT_EQ(orders.state(), DataSetState::Browse);
        }
    }
}

// Stamps are remembered for the life of the program, so this test keeps to
// moments no other test of the program uses.
TEST_F(OrderRules, StampsNeverRepeatAndTheWorkDateFollowsTheClock)
{
    setNow(QDateTime(QDate(2031, 5, 5), QTime(10, 0, 0)));
    openOrders(orders, rules, true);
    // Within one second every new order gets a stamp of its own, moving on
    // past seconds already taken.
    order("B310505100002", "20310000005");
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        addOrder();
        made << field("ORDER_RECORD_ID") + ' ' + field("ORDER_ID") + ' ' + field("ORDER_DATE") + ' ' + field("STATUS") + ' '
                    + field("CREATE_NAME") + ' ' + field("CREATE_DATE");
    }
    EXPECT_EQ(made, (QStringList{"B310505100000 20310000006 2031-05-05 未审核 张三 2031-05-05",
                                 "B310505100001 20310000007 2031-05-05 未审核 张三 2031-05-05",
                                 "B310505100003 20310000008 2031-05-05 未审核 张三 2031-05-05"}));
    // Past midnight on New Year's Eve the open list numbers under the new year.
    setNow(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59)));
    addOrder();
    setNow(QDateTime(QDate(2032, 1, 1), QTime(0, 0, 0)));
    addOrder();
    EXPECT_EQ(field("ORDER_RECORD_ID") + ' ' + field("ORDER_ID") + ' ' + field("ORDER_DATE"), "B320101000000 20320000001 2032-01-01");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = '20310000009' AND ORDER_RECORD_ID = 'B311231235959'"), 1);
}

TEST_F(OrderRules, NumberCheckDrawsAGeneratedNumberAgainAndRefusesATypedOne)
{
    openOrders(orders, rules, true);
    addOrder();
    ASSERT_EQ(field("ORDER_ID"), "20250000001");
    // Another desk saves the number shown here before this desk saves it.
    orders.AddRecord();
    ASSERT_EQ(field("ORDER_ID"), "20250000002");
    tmp.second().exec("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID) VALUES ('X1', '20250000002')");
    orders.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(field("ORDER_ID"), "20250000003");

    // A number the clerk types over an existing one is refused at once.
    orders.EditRecord();
    orders.fieldByName("ORDER_ID")->setAsString("20250000001");
    EXPECT_EQ(refused([&] { orders.SaveRecord(); }), QStringList{"单据编号重复"});
    EXPECT_EQ(field("ORDER_ID"), "20250000001") << "the typed number stays for the clerk to mend";
    orders.fieldByName("ORDER_ID")->setAsString("2025-A");
    orders.SaveRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = '2025-A'"), 1);
}

TEST_F(OrderRules, BlankNumbersNeverClashWithNumberingOff)
{
    openOrders(orders, rules, false);
    addOrder();
    addOrder();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = '  '"), 2);
    // A blank order edited without a number yet, then numbered like another: refused.
    orders.EditRecord();
    orders.fieldByName("BILL_ORDER_TEXT_NOTE")->setAsString("加急");
    orders.SaveRecord();
    orders.EditRecord();
    orders.fieldByName("ORDER_ID")->setAsString("N-1");
    orders.SaveRecord();
    orders.first();
    orders.EditRecord();
    orders.fieldByName("ORDER_ID")->setAsString("N-1");
    EXPECT_EQ(refused([&] { orders.SaveRecord(); }), QStringList{"单据编号重复"});
}

TEST_F(OrderRules, ClientCheckFindsTheClientByNumberAndName)
{
    openOrders(orders, rules, false);
    // Without a client the order is stored under the root client id.
    addOrder();
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "G001");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE CLIENT_RECORD_ID = 'G001'"), 1);

    orders.EditRecord();
    orders.fieldByName("CLIENT_ID")->setAsString("K001");
    orders.fieldByName("CLIENT_NAME")->setAsString("华南"); // the name does not match the number
    EXPECT_EQ(refused([&] { orders.SaveRecord(); }),
              QStringList{"没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称"});
    orders.fieldByName("CLIENT_ID")->setAsString("K002");
    orders.fieldByName("CLIENT_NAME")->setAsString("O'Neil 商行");
    orders.SaveRecord();
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C2");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE CLIENT_RECORD_ID = 'C2'"), 1);
}

TEST_F(OrderRules, RecordIdTakenMeanwhileIsDrawnAgainEvenOnInternalSaves)
{
    openOrders(orders, rules, false);
    // The bill window stores a new order at once, as an internal save.
    orders.AddRecord();
    const QString shown = field("ORDER_RECORD_ID");
    tmp.second().exec("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID) VALUES (:R, 'OTHER')", {{"R", shown}});
    orders.InternalSave = true;
    orders.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_NE(field("ORDER_RECORD_ID"), shown);
    EXPECT_EQ(value("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", shown}}), "OTHER");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"), 2);
}

TEST_F(OrderRules, OnlyUnverifiedOrdersAndTheirLinesChange)
{
    order("B1", "1", "已审核");
    openOrders(orders, rules, false);
    TQZQuery lines(&window);
    OrderLineRules lineRules;
    openLines(lines, lineRules, orders);
    EXPECT_EQ(refused([&] { orders.EditRecord(); }), QStringList{"状态为： “ 已审核 ”  的记录不能编辑"});
    EXPECT_EQ(refused([&] { lines.AddRecord(); }), QStringList{"主档纪录状态为： “ 已审核 ”的从档不能增加新记录"});
}

class OrderLines : public OrderRules {
protected:
    void SetUp() override
    {
        OrderRules::SetUp();
        order("B1", "1");
        order("B2", "2");
        openOrders(orders, rules, false);
        openLines(lines, lineRules, orders);
    }
    // A new line of the current order for `product`; the messages of its save.
    QStringList addLine(const char* product, const char* name = "冰箱")
    {
        seam.clear();
        try {
            lines.AddRecord();
            lines.fieldByName("ENDPRODUCT_ID")->setAsString(QString::fromUtf8(product));
            lines.fieldByName("ENDPRODUCT_NAME")->setAsString(QString::fromUtf8(name));
            lines.SaveRecord();
        } catch (const EAbort&) {
        }
        return seam.texts();
    }
    QString numbers(const char* order)
    {
        QStringList l;
        QSqlQuery q = db().select("SELECT DETAIL_RECORD_ID FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :O ORDER BY DETAIL_RECORD_ID",
                                  {{"O", QString::fromLatin1(order)}});
        while (q.next())
            l << QString::number(q.value(0).toInt());
        return l.join(',');
    }

    TQZQuery lines{&window};
    OrderLineRules lineRules;
};

TEST_F(OrderLines, LinesAreNumberedWithinTheirOrder)
{
    ASSERT_TRUE(goTo(orders, "B1"));
    reopenLines(lines, orders);
    for (const char* p : {"P1", "P2", "P3"})
        EXPECT_TRUE(addLine(p).isEmpty());
    EXPECT_EQ(numbers("B1"), "1,2,3");
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1' AND CREATE_NAME = '张三' "
                    "AND CREATE_DATE = '2025-03-01'"),
              3);
    // A deleted number is not given again.
    for (lines.first(); !lines.eof() && lines.fieldByName("DETAIL_RECORD_ID")->asString() != "2";)
        lines.next();
    ASSERT_EQ(lines.fieldByName("DETAIL_RECORD_ID")->asString(), "2");
    lines.NoDeleteConfirm = true;
    lines.DeleteRecord();
    EXPECT_TRUE(addLine("P4").isEmpty());
    EXPECT_EQ(numbers("B1"), "1,3,4");
    // Another order counts from 1.
    ASSERT_TRUE(goTo(orders, "B2"));
    reopenLines(lines, orders);
    EXPECT_TRUE(addLine("P1").isEmpty());
    EXPECT_EQ(numbers("B2"), "1");

    // A line number typed over another line's is refused at once.
    ASSERT_TRUE(goTo(orders, "B1"));
    reopenLines(lines, orders);
    lines.last();
    lines.EditRecord();
    lines.fieldByName("DETAIL_RECORD_ID")->setAsString("3");
    EXPECT_EQ(refused([&] { lines.SaveRecord(); }), QStringList{"序号重复"});
    lines.CancelRecord();
    EXPECT_EQ(numbers("B1"), "1,3,4");
}

TEST_F(OrderLines, TheSameProductTwiceIsAskedOnce)
{
    ASSERT_TRUE(goTo(orders, "B1"));
    reopenLines(lines, orders);
    EXPECT_TRUE(addLine("P1").isEmpty());
    // No keeps the line unsaved; Yes saves it after the one question.
    seam.answers = {ui::No};
    EXPECT_EQ(addLine("P1"), QStringList{"已有此产品编号的产品记录，记录重复是否保存 ?"});
    EXPECT_EQ(lines.state(), DataSetState::Insert);
    lines.CancelRecord();
    EXPECT_EQ(addLine("P1"), QStringList{"已有此产品编号的产品记录，记录重复是否保存 ?"});
    EXPECT_EQ(numbers("B1"), "1,2");
    // The same number under another name, or on another order, is no duplicate.
    EXPECT_TRUE(addLine("P1", "冰柜").isEmpty());
    ASSERT_TRUE(goTo(orders, "B2"));
    reopenLines(lines, orders);
    EXPECT_TRUE(addLine("P1").isEmpty());
}

} // namespace
