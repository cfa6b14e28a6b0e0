// The pick of an order with an unpaid balance: which orders it lists and in
// which order, its columns, the find, and OK on an empty and a full list.
#include "OrderFieldDefaults.h"
#include "ReceiptBook.h"
#include "TFindFormDialog.h"
#include "TQZFindForm.h"
#include "TShowClientSellFindForm.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace receiptstest;

// Fixture for the tests below. It adds three orders to the book of the base fixture, so that with
// O1 the balances cover settled, overpaid and still owed, and opens the pick on them as often as a
// test needs.
class UnpaidPick : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        owedOrder("O2", "20250000002", 300, "C1", "001002", "2025-01-15");
        // Paid in full: 300 of 300 leaves 0, the one balance that must keep an order off the list.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = 300, BILL_ORDER_OWE_MONEY = 0 WHERE ORDER_RECORD_ID = 'O2'");
        owedOrder("O3", "20250000003", 100, "C2", "002", "2025-01-20");
        // Overpaid: 120 against 100 leaves -20. Listing it shows that the select tests for a
        // balance other than zero, not for one above zero.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_PAY_MONEY = 120, BILL_ORDER_OWE_MONEY = -20 WHERE ORDER_RECORD_ID = 'O3'");
        owedOrder("O4", "20250000004", 50, "C2", "002", "2025-02-01");
        // A different status with 50 still owed, so a select that dropped orders by this status
        // would lose O4.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已发货' WHERE ORDER_RECORD_ID = 'O4'");
    }
    void TearDown() override
    {
        // Without this the form would live until the fixture's own destruction, after the base has
        // torn down what it set up.
        picker.reset();
        ReceiptBook::TearDown();
    }
    TShowClientSellFindForm& open(bool oneClient = false, const char* client = "")
    {
        // The new form is built before reset deletes the previous one, so a reference returned by
        // an earlier call dangles from here on.
        picker.reset(TQZForm::Create<TShowClientSellFindForm>());
        picker->SelectSql = qz::receipts::unpaidOrderSelect(oneClient);
        // The client goes in as a parameter and only with the one-client select; otherwise the
        // client argument is ignored.
        if (oneClient)
            picker->SelectParams = {{QStringLiteral("CLIENT"), QString::fromLatin1(client)}};
        picker->show();
        QApplication::processEvents();
        return *picker;
    }
    QStringList listed()
    {
        QStringList l;
        TQZQuery& q = *picker->Query;
        const int c = q.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->index();
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.textAt(r, c);
        return l;
    }
    std::unique_ptr<TShowClientSellFindForm> picker;
};

TEST_F(UnpaidPick, OrdersOwingNothingAreNeverListedOverpaidOnesAre)
{
    open();
    // The default definitions give no choice of order: none is asked.
    EXPECT_TRUE(seam.modalTitles.empty());
    EXPECT_EQ(listed(), (QStringList{"O3", "O1", "O4"})) << "by order date, then number";
    if (const QByteArray dir = qgetenv("QZ_SCREENSHOT_DIR"); !dir.isEmpty())
        picker->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/ShowClientSellFindForm.png"));
    open(true, "C2");
    EXPECT_EQ(listed(), (QStringList{"O3", "O4"}));
    // The apostrophe would end a quoted literal if the name were pasted into the SQL. As a
    // parameter it is plain data that matches no client, hence an empty list and no error.
    open(true, "O'Neil");
    EXPECT_EQ(listed(), QStringList{});
}

TEST_F(UnpaidPick, TheColumnsHoldOneSearchableClientNumberAndTheFindKeepsTheOrder)
{
    TShowClientSellFindForm& p = open();
    int clientIds = 0;
    for (const TFieldsData& f : p.FieldsData)
        if (f.FieldName == QLatin1String("CLIENT_ID")) {
            ++clientIds;
            EXPECT_FALSE(f.Visible);
            EXPECT_EQ(f.FindType, QStringLiteral("T"));
            EXPECT_EQ(f.TableAlias, QStringLiteral("B"));
        }
    EXPECT_EQ(clientIds, 1);
    EXPECT_EQ(p.FieldsData.front().FieldName, QStringLiteral("STATUS"));
    EXPECT_EQ(p.FieldsData.back().FieldName, QStringLiteral("EDIT_DATE"));
    // A find that matches nothing empties the list and keeps the order.
    const QString order = p.OrderSql;
    p.FindCondition = QStringLiteral("(A.ORDER_ID = 'none')");
    p.OpenOrderPickQuery();
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(p.OrderSql, order);
}

TEST_F(UnpaidPick, OkNeedsARowAndHandsTheChosenOrderBack)
{
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_OWE_MONEY = 0");
    TShowClientSellFindForm& empty = open();
    // Drops earlier messages, so that the texts compared below come from this click alone.
    seam.clear();
    QTest::mouseClick(empty.button_Ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个记录")});
    EXPECT_NE(empty.result(), int(TQZForm::mrOk));

    // With every other balance at 0 from the update above, O1 is the only row in the second list.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_OWE_MONEY = 1000 WHERE ORDER_RECORD_ID = 'O1'");
    TShowClientSellFindForm& p = open();
    ASSERT_TRUE(p.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O1")}));
    seam.clear();
    QTest::mouseClick(p.button_Ok, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(p.result(), int(TQZForm::mrOk));
    // The chosen order is handed back through the query itself, which stays open on its current
    // row after OK; these fields are read from there.
    QStringList back;
    for (const char* f : {"ORDER_RECORD_ID", "CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_ID", "CLIENT_REGION_NAME",
                          "BILL_ORDER_OWE_MONEY"})
        back << p.Query->fieldByName(QString::fromLatin1(f))->asString();
    EXPECT_EQ(back, (QStringList{"O1", "C1", "K001", "华南贸易", "001002", "深圳", "1000"}));
}

} // namespace
