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

// Without numbering the clerk types the number and nothing checks it; with
// numbering a number already taken is refused under the window's caption.
TEST_F(ReceiptDesks, TypedNumbersAreKeptAsTypedAndOnlyNumberedBooksRefuseATakenOne)
{
    receipt("R1", 300);
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = 'SK-1'");
    openReceipts(mine, myRules);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    for (TQZQuery* q : {&mine, &other}) {
        q->AddRecord();
        fill(*q, 10);
        q->fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-1"));
        q->SaveRecord();
    }
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_ID = 'SK-1'"), 3);

    // A book made before keeps no unique index on the number either.
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID <> 'R1'");
    db().exec("DROP INDEX IF EXISTS IX_QZ_SELL_PAY_MONEY_TABLE_5");
    db().exec("CREATE UNIQUE INDEX UX_QZ_SELL_PAY_MONEY_TABLE_1 ON QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_ID) WHERE TRIM(SELL_PAY_ID) <> ''");
    db().exec("DELETE FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME = 'QZ_SELL_PAY_MONEY_TABLE' AND MIGRATION = 2");
    SchemaRegistry::instance().apply(db());
    mine.AddRecord();
    fill(mine, 20);
    mine.fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-1"));
    mine.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_ID = 'SK-1'"), 2);

    // Numbered: a number changed to one taken is refused; the list's caption
    // falls back to "收款编号", the entry windows' to "付款编号".
    const struct {
        const char* name;
        QString fallback;
        const char* caption;
        const char* message;
    } cases[] = {
        {"the list", qz::receipts::kListNumberCaption, "", "收款编号重复"},
        {"an entry window", qz::receipts::kEntryNumberCaption, "", "付款编号重复"},
        {"a caption of the definitions", qz::receipts::kListNumberCaption, "单号", "单号重复"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gReceiptCaptions[QStringLiteral("SELL_PAY_ID")] = QString::fromUtf8(c.caption);
        db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = 'SK-2' WHERE SELL_PAY_RECORD_ID <> 'R1'");
        TQZQuery numbered(&window);
        ReceiptRules rules;
        rules.install(numbered, true, c.fallback);
        numbered.setSql(kReceiptSelect);
        numbered.Rights = mine.Rights;
        numbered.OpenData();
        ASSERT_TRUE(goTo(numbered, "R1"));
        numbered.EditRecord();
        numbered.fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-2"));
        EXPECT_EQ(refused([&] { numbered.SaveRecord(); }), QStringList{QString::fromUtf8(c.message)});
        numbered.CancelRecord();
    }
    gReceiptCaptions.clear();
}

// Two desks at one receipt, the second still showing it as it was.
class ReceiptRaces : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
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

    TQZQuery mine{&window}, other{&window};
    ReceiptRules myRules, otherRules;
};

// Its delete and its approval: one is refused, and the books agree.
TEST_F(ReceiptRaces, ADeleteAndAnApprovalOfOneReceiptEndWithOneRefused)
{
    int n = 0;
    runContest(deleteAgainstApproval(
        qz::receipts::kReceiptTable, QStringLiteral("SELL_PAY_RECORD_ID"), QStringLiteral("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_RECORD_ID"),
        mine, other,
        [&] {
            const QByteArray record = "R" + QByteArray::number(++n);
            receipt(record.constData(), 300);
            return QString::fromLatin1(record);
        },
        [&](TQZQuery& q) { approve(q, &q == &other ? otherRules : myRules); },
        [&](const QString& record) { return storedStatus(record.toLatin1().constData()); },
        [&] {
            db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
            db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = 0, BILL_ORDER_OWE_MONEY = 1000");
            db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 1000 WHERE CLIENT_RECORD_ID = 'C1'");
        }));
}

// Both desks delete one receipt: it goes once, and the desk that comes
// second is told so.
TEST_F(ReceiptRaces, TwoDesksDeletingOneReceiptEndWithTheSecondTold)
{
    int n = 0;
    runContest(deleteAgainstDelete(
        qz::receipts::kReceiptTable, QStringLiteral("SELL_PAY_RECORD_ID"), mine, other,
        [&] {
            const QByteArray record = "D" + QByteArray::number(++n);
            receipt(record.constData(), 300);
            return QString::fromLatin1(record);
        },
        [&](const QString& record) { return storedStatus(record.toLatin1().constData()).isEmpty(); }, [] {}));
}

// A receipt saved at one desk while the other deletes its order: the
// receipt is refused or the delete is, and no receipt names a missing order.
TEST_F(ReceiptRaces, AReceiptSavedWhileItsOrderIsDeletedEndWithOneRefused)
{
    const QStringList busy{QStringLiteral("有未关闭的数据表")};
    TQZQuery orders{&window}, otherOrders{&window};
    orderstest::OrderHeaderRules orderRules, otherOrderRules;
    order(QStringLiteral("O2"), QStringLiteral("20250000002"));
    openOrders(orders, orderRules, false);
    openOrders(otherOrders, otherOrderRules, false, QStringLiteral("DESK2"));
    const auto typed = [&](bool atOther) -> TQZQuery& { return atOther ? other : mine; };
    bool saveAtOther = false;
    runContest({
        .x = [&](bool atOther) { remove(atOther ? otherOrders : orders); },
        .y = [&](bool atOther) { typed(atOther).SaveRecord(); },
        .xHeldAfter = QStringLiteral("SELECT COUNT(*) FROM QZ_SELL_PAY_MONEY_TABLE"),
        .yHeldAfter = QStringLiteral("FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID"),
        .yToldWhileXHolds = busy,
        .xToldWhileYHolds = busy,
        .yToldAfterX = {QStringLiteral("该记录已被其它用户删除或在其它窗口被删除")},
        .xToldAfterY = {QStringLiteral("有该单据的收款资料,不能删除该单据资料")},
        .prepare =
            [&](bool deleteAtOther) {
                if (count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'") == 0)
                    order(QStringLiteral("O2"), QStringLiteral("20250000002"));
                for (TQZQuery* q : {&orders, &otherOrders}) {
                    q->CloseData();
                    q->OpenData();
                    ASSERT_TRUE(q->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O2")}));
                }
                // The clerk has typed the receipt of O2 and is about to save it.
                saveAtOther = !deleteAtOther;
                TQZQuery& q = typed(saveAtOther);
                q.AddRecord();
                q.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setValue(QStringLiteral("C1"));
                q.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->setValue(QStringLiteral("O2"));
                q.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(QStringLiteral("001002"));
                q.fieldByName(QStringLiteral("SELL_PAY_MONEY"))->setValue(300);
            },
        .check =
            [&](bool deleted) {
                EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE ORDER_RECORD_ID = 'O2'"), deleted ? 0 : 1);
                EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'"), deleted ? 0 : 1);
                EXPECT_EQ(typed(saveAtOther).editing(), deleted) << "a refused receipt stays as typed";
            },
        .reset =
            [&] {
                if (typed(saveAtOther).editing())
                    typed(saveAtOther).CancelRecord();
                db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
                db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'");
            },
    });
}

} // namespace
