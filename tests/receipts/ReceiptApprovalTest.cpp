// The receipt approval posting on a real database: what approving and
// withdrawing do to the order's paid and outstanding money and the client's
// outstanding money, failures at each statement or at the commit that change
// nothing, the refusals, two desks on one receipt, and the order that
// receipts name.
#include "OrderStatusPosting.h"
#include "ReceiptApproval.h"
#include "ReceiptBook.h"

namespace {

using namespace receiptstest;
using qz::receipts::kClientFailed;
using qz::receipts::kOrderFailed;
using qz::receipts::PostReceiptStatus;
using qz::test::allowWrites;
using qz::test::refuseWrites;

class Approval : public ReceiptBook {
protected:
    void post(const char* record, const QString& status)
    {
        ASSERT_TRUE(goTo(receipts, record));
        PostReceiptStatus(receipts, status);
    }
    void reopen()
    {
        receipts.CloseData();
        receipts.OpenData();
    }
    QString shown() { return receipts.fieldByName(QStringLiteral("STATUS"))->asString(); }

    TQZQuery receipts{&window};
    ReceiptRules rules;
};

TEST_F(Approval, PaidOutstandingAndOwedFollowEachApprovalAndWithdrawal)
{
    receipt("R1", 300);
    receipt("R2", 200);
    receipt("R3", -50); // a refund
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    const struct {
        const char* record;
        QString status;
        const char* after; // paid / outstanding / client owes
    } steps[] = {
        {"R1", kApproved, "300/700/700"},
        {"R2", kApproved, "500/500/500"},
        {"R1", kUnapproved, "200/800/800"},
        {"R3", kApproved, "150/850/850"},
        {"R3", kApproved, "150/850/850"}, // the status it has: nothing is written
        {"R2", kUnapproved, "-50/1050/1050"},
        {"R3", kUnapproved, "0/1000/1000"}, // the last approved receipt gone: nothing paid
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.record) + " " + s.status.toStdString());
        post(s.record, s.status);
        EXPECT_EQ(balances(), QString::fromLatin1(s.after));
        EXPECT_EQ(storedStatus(s.record), s.status);
        EXPECT_EQ(shown(), s.status);
    }
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT VERIFY_NAME || ' ' || VERIFY_DATE FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'R1'"),
              QStringLiteral("张三 2025-03-01"));
    // Amounts with cents leave no float noise behind.
    receipt("R4", 0.1);
    receipt("R5", 0.2);
    reopen();
    post("R4", kApproved);
    post("R5", kApproved);
    EXPECT_EQ(value("SELECT BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O1'").toDouble(), 999.7);
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toDouble(), 999.7);
}

TEST_F(Approval, AFailureAtAnyStatementChangesNeitherStatusNorOrderNorClient)
{
    receipt("R1", 300);
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    const struct {
        const char* name;
        const char* table;
        const char* event;
        QString message;
        const char* caption;
    } cases[] = {
        {"the status", "QZ_SELL_PAY_MONEY_TABLE", "UPDATE OF STATUS", QStringLiteral("数据保存过程发生错误"), "提示信息"},
        {"the client", "QZ_CLIENT_TABLE", "UPDATE OF CLIENT_OWE_MONEY", kClientFailed, "错误信息"},
        {"the order", "QZ_ORDER_MASTER_TABLE", "UPDATE OF BILL_ORDER_PAY_MONEY", kOrderFailed, "错误信息"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refuseWrites(db(), "NO_WRITE", QString::fromLatin1(c.event), QString::fromLatin1(c.table));
        seam.clear();
        ASSERT_TRUE(goTo(receipts, "R1"));
        EXPECT_EQ(refused([&] { PostReceiptStatus(receipts, kApproved); }), QStringList{c.message}) << "told once";
        EXPECT_EQ(seam.messages.front().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(balances(), "0/1000/1000");
        EXPECT_EQ(storedStatus("R1"), kUnapproved);
        EXPECT_EQ(shown(), kUnapproved);
        EXPECT_EQ(receipts.state(), DataSetState::Browse);
        allowWrites(db(), "NO_WRITE", QString::fromLatin1(c.table));
    }
    // Nothing half-done stays behind: the receipt posts whole afterwards.
    post("R1", kApproved);
    EXPECT_EQ(balances(), "300/700/700");
}

// The disk fills up while the approval commits: the list shows the receipt
// as the book holds it, the clerk is told nothing was saved, and once there
// is room again the same approval goes through.
TEST_F(Approval, AnApprovalTheFullDiskRefusedShowsTheReceiptAsStored)
{
    QZ_SKIP_ON_SERVER("the desk's own file fills its disk");
    receipt("R1", 300);
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    ASSERT_TRUE(goTo(receipts, "R1"));
    EXPECT_EQ(toldOnAFullDisk([&] { PostReceiptStatus(receipts, kApproved); }),
              QStringList{QStringLiteral("磁盘已满,本次操作的数据没有保存")});
    EXPECT_EQ(storedStatus("R1"), kUnapproved);
    EXPECT_EQ(shown(), kUnapproved);
    EXPECT_FALSE(receipts.editing());
    EXPECT_EQ(balances(), "0/1000/1000");
    seam.clear();
    post("R1", kApproved);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(storedStatus("R1"), kApproved);
    EXPECT_EQ(shown(), kApproved);
    EXPECT_EQ(balances(), "300/700/700");
}

TEST_F(Approval, AReceiptWhoseOrderOrClientIsMissingIsRefusedWhole)
{
    receipt("R1", 300, "未审核", "O9");       // no such order
    receipt("R2", 300, "未审核", "O1", "C9"); // no such client
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    for (const auto& [record, message] : {std::pair{"R1", kOrderFailed}, std::pair{"R2", kClientFailed}}) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(goTo(receipts, record));
        EXPECT_EQ(refused([&] { PostReceiptStatus(receipts, kApproved); }), QStringList{message});
        EXPECT_EQ(storedStatus(record), kUnapproved);
        EXPECT_EQ(balances(), "0/1000/1000");
    }
}

TEST_F(Approval, TwoDesksApprovingOneReceiptCountItOnce)
{
    receipt("R1", 300);
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    tmp.second(QStringLiteral("DESK2"));
    TQZQuery other{&window};
    ReceiptRules otherRules;
    openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    other.setUpdateObject(&otherRules.status);
    ASSERT_TRUE(goTo(other, "R1"));

    post("R1", kApproved);
    // The other desk still shows "未审核".
    EXPECT_EQ(refused([&] { PostReceiptStatus(other, kApproved); }),
              QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 已审核，请重新打开窗口刷新数据后再审核")});
    EXPECT_EQ(balances(), "300/700/700");
    // Nor can it withdraw twice what was approved once.
    other.CloseData();
    other.OpenData();
    ASSERT_TRUE(goTo(other, "R1"));
    post("R1", kUnapproved);
    EXPECT_EQ(refused([&] { PostReceiptStatus(other, kUnapproved); }),
              QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 未审核，请重新打开窗口刷新数据后再审核")});
    EXPECT_EQ(balances(), "0/1000/1000");
    // A receipt another desk deleted meanwhile posts nothing.
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
    EXPECT_EQ(refused([&] { PostReceiptStatus(other, kUnapproved); }),
              QStringList{QStringLiteral("该记录已被其它用户删除或在其它窗口被删除")});
    EXPECT_EQ(balances(), "0/1000/1000");
}

TEST_F(Approval, WithoutTheVerifyRightNothingIsPosted)
{
    receipt("R1", 300);
    openReceipts(receipts, rules);
    receipts.setUpdateObject(&rules.status);
    receipts.Rights->Verify = false;
    ASSERT_TRUE(goTo(receipts, "R1"));
    EXPECT_FALSE(refused([&] { PostReceiptStatus(receipts, kApproved); }).isEmpty());
    EXPECT_EQ(storedStatus("R1"), kUnapproved);
    EXPECT_EQ(balances(), "0/1000/1000");
}

TEST_F(Approval, AnOrderThatReceiptsNameIsNotSetBack)
{
    receipt("R1", 300);
    orderstest::OrderHeaderRules orderRules;
    TQZQuery orders{&window};
    openOrders(orders, orderRules, false);
    ASSERT_TRUE(orders.locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O1")}));
    seam.clear();
    EXPECT_FALSE(qz::orders::PostOrderStatus(orders, kUnapproved, settings, &orderRules.status));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("有该单据的收款资料,不能把该单据的状态改为未审核")});
    EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O1'"), kApproved);
    EXPECT_EQ(balances(), "0/1000/1000");
    // Without receipts it goes back, taking its total off the client.
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
    EXPECT_TRUE(qz::orders::PostOrderStatus(orders, kUnapproved, settings, &orderRules.status));
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toDouble(), 0.0);
}

} // namespace
