// The delivery approval posting on a real database: what approving and
// withdrawing do to the order's delivered quantities, the refusals, failures
// in the middle or at the commit that change nothing, and two desks on one bill.
#include "DeliveryApproval.h"
#include "DeliveryBook.h"
#include "OrderLineCopy.h"
#include "QZRights.h"

namespace {

using namespace deliverytest;
using qz::deliveries::kQuantityError;
using qz::deliveries::PostDeliveryStatus;

const QString kApproved = QStringLiteral("已审核");
const QString kUnapproved = QStringLiteral("未审核");

class Approval : public DeliveryBook {
protected:
    // Posts `status` on bill `record` through the list's query.
    void post(const QString& record, const QString& status)
    {
        ASSERT_TRUE(goTo(bills, record));
        PostDeliveryStatus(bills, status);
    }
    QString shown() { return bills.fieldByName(QStringLiteral("STATUS"))->asString(); }
    // The list's rows read again (opened the first time).
    void reopen()
    {
        if (!bills.HandlersHooked()) {
            openBills(bills, rules);
            return;
        }
        bills.CloseData();
        bills.OpenData();
    }

    TQZQuery bills{&window};
    BillRules rules;
};

TEST_F(Approval, QuantitiesReachTheOrderLinesOnceAndLeaveThemOnWithdrawal)
{
    const struct {
        const char* name;
        const char* type;
        std::vector<Line> lines;
        QStringList steps;     // statuses posted in turn
        QStringList delivered; // order lines 1-3 afterwards
        const char* order = "O1";
    } cases[] = {
        {"a delivery approved", "销售发货", {{1, "P1", 5, 1}, {2, "P2", 2, 0}}, {kApproved}, {"5/1", "2/0", "0/0"}},
        {"and withdrawn", "销售发货", {{1, "P1", 5, 1}, {2, "P2", 2, 0}}, {kApproved, kUnapproved}, {"0/0", "0/0", "0/0"}},
        {"approved, withdrawn, approved", "销售发货", {{1, "P1", 5, 1}, {2, "P2", 2, 0}},
         {kApproved, kUnapproved, kApproved}, {"5/1", "2/0", "0/0"}},
        {"a return lowers", "销售退货", {{1, "P1", -3, 0}}, {kApproved}, {"-3/0", "0/0", "0/0"}},
        {"its withdrawal raises again", "销售退货", {{1, "P1", -3, 0}}, {kApproved, kUnapproved}, {"0/0", "0/0", "0/0"}},
        {"over-delivery stays allowed", "销售发货", {{3, "P3", 12.5, 0}}, {kApproved}, {"0/0", "0/0", "12.5/0"}},
        {"a bill without lines changes its status only", "销售发货", {}, {kApproved}, {"0/0", "0/0", "0/0"}},
        {"and so does one without an order", "销售发货", {}, {kApproved, kUnapproved}, {"0/0", "0/0", "0/0"}, ""},
        // Asked for the status it has, the posting moves nothing.
        {"approved twice", "销售发货", {{1, "P1", 5, 1}}, {kApproved, kApproved}, {"5/1", "0/0", "0/0"}},
        {"withdrawn twice", "销售发货", {{1, "P1", 5, 1}}, {kApproved, kUnapproved, kUnapproved}, {"0/0", "0/0", "0/0"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString record = QStringLiteral("B%1").arg(++n);
        db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = 0, DETAIL_OUT_NUMBER_NEW = 0");
        bill({.record = qPrintable(record), .number = qPrintable(record), .type = c.type, .order = c.order});
        lines(record, c.lines);
        reopen();
        for (const QString& status : c.steps) {
            post(record, status);
            EXPECT_EQ(storedStatus(record), status);
            EXPECT_EQ(shown(), status);
        }
        EXPECT_EQ(delivered(), c.delivered);
        EXPECT_EQ(value("SELECT VERIFY_NAME || ' ' || VERIFY_DATE FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B", {{"B", record}}),
                  QStringLiteral("张三 2025-03-01"));
    }
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O1'"), kApproved) << "the order's own status stays";
}

// The disk fills up while the approval commits: the list shows the bill as
// the book holds it, the clerk is told nothing was saved, and once there is
// room again the same approval goes through.
TEST_F(Approval, AnApprovalTheFullDiskRefusedShowsTheBillAsStored)
{
    QZ_SKIP_ON_SERVER("the desk's own file fills its disk");
    bill({.record = "B1", .number = "1"});
    lines("B1", {{1, "P1", 5, 1}});
    reopen();
    ASSERT_TRUE(goTo(bills, "B1"));
    EXPECT_EQ(toldOnAFullDisk([&] { PostDeliveryStatus(bills, kApproved); }),
              QStringList{QStringLiteral("磁盘已满,本次操作的数据没有保存")});
    EXPECT_EQ(storedStatus("B1"), kUnapproved);
    EXPECT_EQ(shown(), kUnapproved);
    EXPECT_FALSE(bills.editing());
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
    seam.clear();
    post("B1", kApproved);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(shown(), kApproved);
    EXPECT_EQ(delivered(), (QStringList{"5/1", "0/0", "0/0"}));
}

// An order line of 0.9 delivered as 0.7 and 0.2: the approvals add up to 0.9
// exactly (as quantities are kept, 6 decimals), withdrawn they take back what
// they gave, and the next copy of the order finds nothing left of the line,
// also where a sum was stored with the noise of unrounded adding.
TEST_F(Approval, FractionalDeliveriesAddUpAndLeaveNothingToCopy)
{
    db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_ORDER_NUMBER = 0.9, DETAIL_ORDER_NUMBER_NEW = 0.3 WHERE DETAIL_RECORD_ID = 1");
    bill({.record = "B1", .number = "B1"});
    lines("B1", {{1, "P1", 0.7, 0.1}});
    bill({.record = "B2", .number = "B2"});
    lines("B2", {{1, "P1", 0.2, 0.2}});
    reopen();
    const auto out = [this](const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM QZ_ORDER_DETAIL_TABLE WHERE DETAIL_RECORD_ID = 1").arg(QLatin1String(column))).toDouble();
    };
    const auto leftToCopy = [this] {
        for (const qz::deliveries::OrderLine& l : qz::deliveries::readOrderLines(db(), QStringLiteral("O1")))
            if (l.recordId.toInt() == 1)
                return qz::deliveries::copiedQuantities(l, false);
        return std::optional<qz::deliveries::CopiedQuantities>();
    };
    post("B1", kApproved);
    post("B2", kApproved);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER"), 0.9);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER_NEW"), 0.3);
    EXPECT_FALSE(leftToCopy()) << "nothing is left of the line";
    post("B2", kUnapproved);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER"), 0.7);
    ASSERT_TRUE(leftToCopy());
    EXPECT_EQ(leftToCopy()->main, 0.2);
    post("B1", kUnapproved);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER"), 0);

    // Delivered quantities summed before they were rounded.
    db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = :N, DETAIL_OUT_NUMBER_NEW = :M WHERE DETAIL_RECORD_ID = 1",
              {{"N", 0.7 + 0.2}, {"M", 0.1 + 0.2}});
    ASSERT_NE(out("DETAIL_OUT_NUMBER"), 0.9);
    EXPECT_FALSE(leftToCopy());

    // Quantities are kept to 6 decimals, not to the 2 of money: 0.125 stays
    // whole, a seventh decimal goes.
    db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = 0, DETAIL_OUT_NUMBER_NEW = 0 WHERE DETAIL_RECORD_ID = 1");
    bill({.record = "B3", .number = "B3"});
    lines("B3", {{1, "P1", 0.125, 0.1234567}});
    reopen();
    post("B3", kApproved);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER"), 0.125);
    EXPECT_EQ(out("DETAIL_OUT_NUMBER_NEW"), 0.123457);
}

TEST_F(Approval, ABillThatNamesNoLineOfItsOrderIsRefusedWhole)
{
    order("O2", "20250000002");
    const struct {
        const char* name;
        const char* order;
        std::vector<Line> lines;
    } cases[] = {
        {"no order", "", {{1, "P1", 5, 0}}},
        {"an order that is gone", "O9", {{1, "P1", 5, 0}}},
        {"a line naming no line of the order", "O1", {{1, "P1", 5, 0}, {9, "P1", 1, 0}}},
        {"a line of another product", "O1", {{1, "P1", 5, 0}, {2, "P3", 1, 0}}},
        {"an order without that line", "O2", {{1, "P1", 5, 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString record = QStringLiteral("R%1").arg(++n);
        bill({.record = qPrintable(record), .number = qPrintable(record), .order = c.order});
        lines(record, c.lines);
        reopen();
        ASSERT_TRUE(goTo(bills, record));
        seam.clear();
        EXPECT_EQ(refused([&] { PostDeliveryStatus(bills, kApproved); }), QStringList{kQuantityError});
        EXPECT_EQ(seam.messages.front().caption, QStringLiteral("错误信息"));
        EXPECT_EQ(storedStatus(record), kUnapproved);
        EXPECT_EQ(shown(), kUnapproved);
        EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
    }
}

TEST_F(Approval, AFailureInTheMiddleOrAtTheStatusChangesNothing)
{
    bill({.record = "B1", .number = "1"});
    lines("B1", {{1, "P1", 5, 1}, {2, "P2", 2, 0}, {3, "P3", 4, 0}});
    openBills(bills, rules);

    // The second of the three order-line statements fails.
    test::refuseWrites(db(), "NO_LINE_2", "UPDATE", "QZ_ORDER_DETAIL_TABLE", "NEW.DETAIL_RECORD_ID = 2");
    seam.clear();
    EXPECT_EQ(refused([&] { post("B1", kApproved); }), QStringList{kQuantityError}) << "told once";
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
    EXPECT_EQ(storedStatus("B1"), kUnapproved);
    EXPECT_EQ(shown(), kUnapproved);
    test::allowWrites(db(), "NO_LINE_2", "QZ_ORDER_DETAIL_TABLE");

    // The status row cannot be written: the order lines go back as well.
    test::refuseWrites(db(), "NO_STATUS", "UPDATE OF STATUS", "QZ_SELL_MASTER_TABLE");
    seam.clear();
    EXPECT_EQ(refused([&] { post("B1", kApproved); }), QStringList{QStringLiteral("数据保存过程发生错误")});
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
    EXPECT_EQ(storedStatus("B1"), kUnapproved);
    EXPECT_EQ(shown(), kUnapproved);
    EXPECT_EQ(bills.state(), DataSetState::Browse);
    test::allowWrites(db(), "NO_STATUS", "QZ_SELL_MASTER_TABLE");

    // Nothing half-done stays behind: the same bill posts whole afterwards.
    post("B1", kApproved);
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "4/0"}));
}

TEST_F(Approval, TwoDesksApprovingOneBillCountItOnce)
{
    bill({.record = "B1", .number = "1"});
    lines("B1", {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
    openBills(bills, rules);
    tmp.second(QStringLiteral("DESK2"));
    TQZQuery other{&window};
    BillRules otherRules;
    openBills(other, otherRules, false, QStringLiteral("DESK2"));
    ASSERT_TRUE(goTo(other, "B1"));

    post("B1", kApproved);
    // The other desk still shows "未审核".
    EXPECT_EQ(refused([&] { PostDeliveryStatus(other, kApproved); }),
              QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 已审核，请重新打开窗口刷新数据后再审核")});
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "0/0"}));
    // Nor can it withdraw what it never saw approved twice over: after this
    // desk's withdrawal its "未审核" is stale the other way round.
    other.CloseData();
    other.OpenData();
    ASSERT_TRUE(goTo(other, "B1"));
    post("B1", kUnapproved);
    EXPECT_EQ(refused([&] { PostDeliveryStatus(other, kUnapproved); }),
              QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 未审核，请重新打开窗口刷新数据后再审核")});
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));

    // A bill another desk deleted meanwhile posts nothing.
    other.CloseData();
    other.OpenData();
    ASSERT_TRUE(goTo(other, "B1"));
    db().exec("DELETE FROM QZ_SELL_DETAIL_TABLE");
    db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");
    EXPECT_EQ(refused([&] { PostDeliveryStatus(other, kApproved); }),
              QStringList{QStringLiteral("该记录已被其它用户删除或在其它窗口被删除")});
}

TEST_F(Approval, OnlyTheVerifyRightPosts)
{
    bill({.record = "B1", .number = "1"});
    lines("B1", {{1, "P1", 5, 0}});
    openBills(bills, rules);
    TRightFlags rights;
    rights.Add = rights.Edit = rights.Delete = rights.Browse = true;
    bills.Rights = rights;
    EXPECT_EQ(refused([&] { post("B1", kApproved); }), QStringList{RightRefusal(rkVerify)});
    EXPECT_EQ(storedStatus("B1"), kUnapproved);
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
}

} // namespace
