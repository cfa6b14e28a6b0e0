// The openers of the receipts of one owner, through the real buttons: the
// client list's "销售收款资料" and the orders of one client's "收款记录", each
// under the receipt program's browse right, on the opener's current row.
#include "../component/FormsFixture.h"
#include "ClientSideButtons.h"
#include "ReceiptBook.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptOwnerWindows.h"
#include "TClientForm.h"
#include "TOwnerReceiptsForm.h"
#include "TSelectClientOrderForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSellOrderEndproductForm.h"
#include "TSetStatusForm.h"
#include "TQZComboBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using namespace receiptstest;

// Fixture that starts each test with receipt R1 of 300 and the receipt windows connected, but with
// no rights for user U01. A test has to call grant() before an opener lets it through, which
// leaves room to check the refusal first.
class ReceiptOpeners : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"), 1, 3);
        qz::SeedReceiptDefinitions(db());
        receipt("R1", 300);
        qz::receipts::ConnectReceiptWindows();
    }
    void TearDown() override
    {
        // The windows are destroyed before the hooks are emptied and the base fixture is torn
        // down. The hooks live outside the fixture, so left set they would carry over into the
        // next test.
        orders.reset();
        clients.reset();
        qz::clients::SetClientModuleOpener(qz::clients::ClientModule::Receipts, {});
        qz::orders::ShowClientOrderReceipts = {};
        qz::orders::ShowOrderReceipts = {};
        qz::orders::ShowOrderEntryReceipts = {};
        ReceiptBook::TearDown();
    }
    // The pair 1, 3 has to match the one passed to catalogue() in SetUp, or the right would belong
    // to another program.
    void grant() { formstest::rightsRow(db(), gCurrentUserId, 1, 3, QStringLiteral("1111111")); }
    // Answers the receipts window opened next: `drive` runs in it.
    template <class W> void inReceipts(const std::function<void(W&)>& drive, bool& shown)
    {
        // The handler runs later, inside the click that opens the window. It therefore copies
        // drive but refers to shown, which must outlive that click. Casting to a reference throws
        // if a different kind of dialog opens.
        seam.modalHandlers.push_back([drive, &shown](QDialog& d) {
            auto& w = dynamic_cast<W&>(d);
            w.show();
            shown = true;
            drive(w);
            w.hide();
            return 0;
        });
    }
    static void approve(TOwnerReceiptsForm& w, test::ScriptedSeam& seam)
    {
        // Queued before the click, because the status dialog opens while the click is still being
        // handled, and at the front, ahead of handlers already waiting.
        seam.modalHandlers.push_front([](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            dialog.QZComboBox1->setCurrentText(kApproved);
            dialog.Button_okClick();
            return dialog.result();
        });
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
    }

    std::unique_ptr<TClientForm> clients;
    std::unique_ptr<TSelectClientOrderForm> orders;
};

TEST_F(ReceiptOpeners, TheClientListOpensTheReceiptsOfItsClientAndShowsTheStoredBalance)
{
    clients.reset(TQZForm::Create<TClientForm>());
    clients->show();
    ASSERT_TRUE(clients->Query->locate(QStringLiteral("CLIENT_RECORD_ID"), {QStringLiteral("C1")}));
    auto* button = clients->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_TRUE(button);
    // The button stays enabled without the right; the refusal comes as a message on the click.
    EXPECT_TRUE(button->isEnabled());
    seam.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"您没有在程序\"产品销售收款管理\"中的权限"});
    grant();
    bool shown = false;
    inReceipts<TSelectClientSellMneyEditForm>(
        [&](TSelectClientSellMneyEditForm& w) {
            EXPECT_EQ(w.HeaderTexts(), (QStringList{"K001", "华南贸易"}));
            EXPECT_EQ(orderstest::columnOf(*w.Query, "SELL_PAY_RECORD_ID"), QStringList{"R1"});
            approve(w, seam);
            // Read while the receipts window is still open, so the approval itself must have
            // updated the list's row: 1000 - 300 = 700.
            EXPECT_EQ(clients->Query->fieldByName(QStringLiteral("CLIENT_OWE_MONEY"))->asString(), "700") << "the list's row";
        },
        shown);
    QTest::mouseClick(button, Qt::LeftButton);
    // Without this check, a window that never opened would skip the expectations in the handler
    // unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(balances(), "300/700/700");
}

TEST_F(ReceiptOpeners, TheOrdersOfOneClientOpenTheReceiptsOfTheirCurrentOrder)
{
    // A second order of the same client makes the current row matter: opening on O2 would show
    // 20250000002 in the header instead of O1's number.
    owedOrder("O2", "20250000002", 500, "C1", "001002");
    grant();
    TQZQuery list(&window);
    list.setCachedUpdates(true);
    list.setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_TABLE ORDER BY CLIENT_RECORD_ID"));
    list.OpenData();
    orders.reset(TQZForm::Create<TSelectClientOrderForm>());
    orders->ClientData = &list;
    orders->show();
    QApplication::processEvents();
    ASSERT_TRUE(orders->Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O1")}));
    bool shown = false;
    inReceipts<TSelectClientBillSellMneyEditForm>(
        [&](TSelectClientBillSellMneyEditForm& w) {
            // R1 is already stored but not yet approved, so it counts as 0 received and the full
            // 1000 is still owed.
            EXPECT_EQ(w.HeaderTexts(), (QStringList{"20250000001", "华南贸易", "1000", "0", "1000"}));
            approve(w, seam);
            EXPECT_EQ(w.HeaderTexts().mid(2), (QStringList{"1000", "300", "700"}));
            EXPECT_EQ(orders->Query->fieldByName(QStringLiteral("BILL_ORDER_OWE_MONEY"))->asString(), "700") << "the opener's order row";
            EXPECT_EQ(list.fieldByName(QStringLiteral("CLIENT_OWE_MONEY"))->asString(), "700") << "the client list's row";
        },
        shown);
    QTest::mouseClick(orders->Button_Pay, Qt::LeftButton);
    // On failure the collected messages are printed, so a refusal shows its reason.
    EXPECT_TRUE(shown) << seam.texts().join('|').toStdString();
}

} // namespace
