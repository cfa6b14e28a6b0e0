// Two desks saving receipts of one book at once: new receipts get distinct
// record ids and numbers, two clerks who change different fields of one
// receipt both keep their change, and a delete racing an approval, or a
// receipt saved while its order goes, ends with one desk refused.
#include "QZFinally.h"
#include "ReceiptApproval.h"
#include "ReceiptBook.h"

namespace {

using namespace receiptstest;

class ReceiptDesks : public ReceiptBook {
protected:
    void fill(TQZQuery& q, double amount)
    {
        q.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setValue(QStringLiteral("C1"));
        q.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->setValue(QStringLiteral("O1"));
        q.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(QStringLiteral("001002"));
        q.fieldByName(QStringLiteral("SELL_PAY_MONEY"))->setValue(amount);
    }

    TQZQuery mine{&window}, other{&window};
    ReceiptRules myRules, otherRules;
};

TEST_F(ReceiptDesks, ReceiptsAddedAtOnceGetDistinctIdsAndNumbers)
{
    openReceipts(mine, myRules, true);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, true, QStringLiteral("DESK2"));
    // Both add in the same second and draw the same values before either saves.
    mine.AddRecord();
    other.AddRecord();
    EXPECT_EQ(mine.fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString().size(), 12);
    fill(mine, 10);
    fill(other, 20);
    mine.SaveRecord();
    other.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(DISTINCT SELL_PAY_RECORD_ID) FROM QZ_SELL_PAY_MONEY_TABLE"), 2);
    EXPECT_EQ(count("SELECT count(DISTINCT SELL_PAY_ID) FROM QZ_SELL_PAY_MONEY_TABLE WHERE TRIM(SELL_PAY_ID) <> ''"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE STATUS = '未审核' AND CREATE_NAME = '张三' "
                    "AND SELL_PAY_DATE = '2025-03-01'"),
              2);
    // What each desk shows is what it stored.
    for (TQZQuery* q : {&mine, &other})
        EXPECT_EQ(value("SELECT SELL_PAY_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R",
                        {{"R", q->fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString()}}),
                  q->fieldByName(QStringLiteral("SELL_PAY_ID"))->asString());
    EXPECT_EQ(balances(), "0/1000/1000") << "unapproved receipts move nothing";
}

TEST_F(ReceiptDesks, ChangesToDifferentFieldsOfOneReceiptAreBothKept)
{
    receipt("R1", 300);
    openReceipts(mine, myRules);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    ASSERT_TRUE(goTo(mine, "R1"));
    ASSERT_TRUE(goTo(other, "R1"));
    mine.EditRecord();
    other.EditRecord();
    mine.fieldByName(QStringLiteral("SELL_PAY_TEXT_NOTE"))->setValue(QStringLiteral("转账"));
    other.fieldByName(QStringLiteral("SELL_PAY_TEXT_FIELD1"))->setValue(QStringLiteral("货款"));
    mine.SaveRecord();
    other.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT SELL_PAY_TEXT_NOTE || '/' || SELL_PAY_TEXT_FIELD1 || '/' || SELL_PAY_MONEY FROM QZ_SELL_PAY_MONEY_TABLE"),
              QStringLiteral("转账/货款/300"));
}

} // namespace

namespace {

using namespace receiptstest;

// A receipt's delete and its approval at two desks, the second desk still
// showing it as it was: one of them is refused, and the books agree.
class ReceiptRaces : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        waitsBriefly();
        tmp.second(QStringLiteral("DESK2"));
        openReceipts(mine, myRules);
        openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    }
    void approve(TQZQuery& q, ReceiptRules& rules)
    {
        q.setUpdateObject(&rules.status);
        qz::Finally back([&] { q.setUpdateObject(&rules.whole); });
        qz::receipts::PostReceiptStatus(q, kApproved);
    }
    static void remove(TQZQuery& q)
    {
        q.NoDeleteConfirm = true;
        q.DeleteRecord();
    }
    void standOn(const char* record)
    {
        for (TQZQuery* q : {&mine, &other}) {
            q->CloseData();
            q->OpenData();
            ASSERT_TRUE(goTo(*q, record));
        }
    }

    TQZQuery mine{&window}, other{&window};
    ReceiptRules myRules, otherRules;
};

TEST_F(ReceiptRaces, ADeleteAndAnApprovalOfOneReceiptEndWithOneRefused)
{
    const QStringList busy{QStringLiteral("有未关闭的数据表")};
    const struct {
        const char* what;
        bool deleteFirst;
        const char* heldAfter; // empty: the second desk acts once the first is done
        QStringList secondTold;
        const char* stored; // the receipt's status afterwards, empty when gone
    } cases[] = {
        {"the delete holds the receipt", true, "SELECT STATUS FROM QZ_SELL_PAY_MONEY_TABLE", busy, ""},
        {"the approval holds the receipt", false, "UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_RECORD_ID", busy, "已审核"},
        {"the delete went first", true, "", {QStringLiteral("该记录已被其它用户删除或在其它窗口被删除")}, ""},
        {"the approval went first", false, "", {QStringLiteral("状态为： “ 已审核 ”   的记录不能删除")}, "已审核"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray record = "R" + QByteArray::number(++n);
        receipt(record.constData(), 300);
        standOn(record.constData());
        const auto deleteAt = [](TQZQuery& q) { return [&q] { remove(q); }; };
        const auto approveAt = [this](TQZQuery& q, ReceiptRules& r) { return [this, &q, &r] { approve(q, r); }; };
        Database& desk2 = Database::get(QStringLiteral("DESK2"));
        const QString held = QString::fromUtf8(c.heldAfter);
        const Told told = c.deleteFirst ? race(desk2, deleteAt(other), approveAt(mine, myRules), held)
                                        : race(desk2, approveAt(other, otherRules), deleteAt(mine), held);
        EXPECT_EQ(told.held, *c.heldAfter != 0);
        EXPECT_EQ(told.first, QStringList{});
        EXPECT_EQ(told.second, c.secondTold);
        EXPECT_EQ(storedStatus(record.constData()), QString::fromUtf8(c.stored));
        EXPECT_EQ(brokenBooks(), QStringList{});
        // The next round starts from the book as it came.
        db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = 0, BILL_ORDER_OWE_MONEY = 1000");
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 1000 WHERE CLIENT_RECORD_ID = 'C1'");
    }
}

// A receipt saved at one desk while the other deletes its order: the
// receipt is refused or the delete is, and no receipt names a missing order.
TEST_F(ReceiptRaces, AReceiptSavedWhileItsOrderIsDeletedEndWithOneRefused)
{
    const QStringList busy{QStringLiteral("有未关闭的数据表")};
    const struct {
        const char* what;
        bool deleteFirst;
        const char* heldAfter; // empty: the second desk acts once the first is done
        QStringList secondTold;
        bool saved; // the receipt stored, the order kept
    } cases[] = {
        {"the delete holds the order", true, "SELECT COUNT(*) FROM QZ_SELL_PAY_MONEY_TABLE", busy, false},
        {"the save holds the order", false, "FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID", busy, true},
        {"the delete went first", true, "", {QStringLiteral("该记录已被其它用户删除或在其它窗口被删除")}, false},
        {"the save went first", false, "", {QStringLiteral("有该单据的收款资料,不能删除该单据资料")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        order(QStringLiteral("O2"), QStringLiteral("20250000002"));
        TQZQuery orders{&window}, otherOrders{&window};
        orderstest::OrderHeaderRules orderRules, otherOrderRules;
        openOrders(orders, orderRules, false);
        openOrders(otherOrders, otherOrderRules, false, QStringLiteral("DESK2"));
        for (TQZQuery* q : {&orders, &otherOrders})
            ASSERT_TRUE(q->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O2")}));
        // The clerk has typed the receipt of O2 and is about to save it.
        TQZQuery& typed = c.deleteFirst ? mine : other;
        typed.AddRecord();
        typed.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setValue(QStringLiteral("C1"));
        typed.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->setValue(QStringLiteral("O2"));
        typed.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(QStringLiteral("001002"));
        typed.fieldByName(QStringLiteral("SELL_PAY_MONEY"))->setValue(300);
        const auto save = [&typed] { typed.SaveRecord(); };
        Database& desk2 = Database::get(QStringLiteral("DESK2"));
        const QString held = QString::fromUtf8(c.heldAfter);
        const Told told = c.deleteFirst ? race(desk2, [&] { remove(otherOrders); }, save, held)
                                        : race(desk2, save, [&] { remove(orders); }, held);
        EXPECT_EQ(told.held, *c.heldAfter != 0);
        EXPECT_EQ(told.first, QStringList{});
        EXPECT_EQ(told.second, c.secondTold);
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE ORDER_RECORD_ID = 'O2'"), c.saved ? 1 : 0);
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'"), c.saved ? 1 : 0);
        EXPECT_EQ(typed.editing(), !c.saved) << "a refused receipt stays as typed";
        EXPECT_EQ(brokenBooks(), QStringList{});
        // The next round starts from the book as it came.
        if (typed.editing())
            typed.CancelRecord();
        db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
        db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'");
    }
}

} // namespace
