// The receipts of one order and of one client, driven through their real
// buttons and dialogs over an opener's data sets: the slot panels of both
// geometries, approval with and without the opener's client row, the order
// pick of a new receipt of a client, the steps through the opener's owners,
// and the read-only receipt list with an opener's filter and its print.
// With QZ_WINDOW_SCREENSHOTS=folder the windows are saved there as PNGs.
#include "../component/FormsFixture.h"
#include "DeliveryFieldDefaults.h"
#include "QZFinally.h"
#include "QZShellState.h"
#include "ReceiptBook.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptFieldLayout.h"
#include "ReceiptListCommands.h"
#include "TOwnerReceiptsForm.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TSelectPrintTableForm.h"
#include "TSetStatusForm.h"
#include "TShowClientSellFindForm.h"
#include "TShowClientSellMoneyForm.h"
#include "TShowOrderEndproductDetailForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace receiptstest;
using qz::receipts::ReceiptOwner;
using qz::slotlayout::DefinitionRow;

// Turns the built-in receipt definitions into the rows the layout takes, so that the panel cases
// need neither a database nor a window. The order of the definitions is kept, which the case
// without a note relies on.
std::vector<DefinitionRow> defaultRows()
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : qz::ReceiptDefaultDefinitions())
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

// Calls the layout function directly with each owner and set of definitions and compares the
// positions it returns. The same sparse definitions go through both geometries, which shows where
// the two differ.
TEST(OwnerReceiptPanels, BothGeometriesPlaceMoveAndSizeAsTheirWindowsDo)
{
    // The last string is the slot. The amount asks for slot 13 and leaves a gap after slot 2,
    // which the order's geometry closes and the client's keeps.
    const std::vector<DefinitionRow> sparse{{"SELL_PAY_ID", "收款编号", "T", "1"},
                                            {"SELL_PAY_DATE", "收款日期", "D", "2"},
                                            {"SELL_PAY_MONEY", "收款金额", "T", "13"},
                                            {"SELL_PAY_TEXT_NOTE", "备注", "T", "21"}};
    // The note must be the last default definition, or this would drop another field.
    std::vector<DefinitionRow> noNote = defaultRows();
    noNote.pop_back();
    const struct {
        const char* name;
        ReceiptOwner owner;
        std::vector<DefinitionRow> rows;
        // A noteEditor of -1 means that the case has no note, and its editor is not looked up; the
        // position of label 21 is checked in every case.
        int noteLabel, noteEditor, panel;
        // For the sparse rows the order's window expects the amount at 27 beside label 5, just as
        // with the defaults, and the client's window at 67 beside label 13.
        int moneyTop, moneyLabel; // the amount's editor top and the label that names it
    } cases[] = {
        {"order, defaults", ReceiptOwner::Order, defaultRows(), 50, 47, 75, 27, 5},
        {"order, slots 1, 2 and 13: the amount up into row 2", ReceiptOwner::Order, sparse, 50, 47, 75, 27, 5},
        {"order, no note", ReceiptOwner::Order, noNote, 110, -1, 110, 27, 5},
        {"client, defaults", ReceiptOwner::Client, defaultRows(), 49, 47, 74, 27, 5},
        {"client, slots 1, 2 and 13: the amount stays, the note under it", ReceiptOwner::Client, sparse, 89, 87, 114, 67, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = qz::receipts::LayOutOwnerReceiptPanel(c.owner, c.rows);
        EXPECT_EQ(r.label(21).top, c.noteLabel);
        if (c.noteEditor > 0) {
            EXPECT_EQ(r.editor(qz::receipts::kNoteEditor)->top, c.noteEditor);
        }
        // A layout that sets no height gives -1 here, which no case expects, so it fails as a
        // plain mismatch.
        EXPECT_EQ(r.panelHeight.value_or(-1), c.panel);
        const auto* money = r.editor(QStringLiteral("QZDBEdit_SELL_PAY_MONEY"));
        ASSERT_TRUE(money);
        EXPECT_EQ(money->top, c.moneyTop);
        EXPECT_EQ(money->left, 63);
        EXPECT_EQ(r.label(c.moneyLabel).caption, QStringLiteral("收款金额"));
        EXPECT_TRUE(r.label(c.moneyLabel).visible);
        EXPECT_EQ(r.label(1).top, 10) << "rows three pixels higher than the entry window's";
    }
    // The order's window leaves the amount's old label empty and hidden.
    const auto moved = qz::receipts::LayOutOwnerReceiptPanel(ReceiptOwner::Order, sparse);
    EXPECT_EQ(moved.label(13).caption, qz::slotlayout::kUndefined);
    EXPECT_FALSE(moved.label(13).visible);
}

// The data sets orders and clients play the lists from which a receipts window is opened. A test
// makes one of their rows current, opens the window over it through openOrder or openClient, works
// it with keys and clicks, and then compares the window, the opener's rows and the stored
// balances. Dialogs are answered by handlers that are queued in the seam before the key that opens
// them.
class OwnerReceipts : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        // The rights rows below carry the same pairs of numbers as these catalogue rows: 1 and 3
        // for the receipts, 1 and 2 for the orders.
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"), 1, 3);
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 2);
        formstest::rightsRow(db(), gCurrentUserId, 1, 3, QStringLiteral("1111111"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("0001100"));
        gClientCaptions.insert(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
        gClientCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
        qz::SeedReceiptDefinitions(db());
        owedOrder("O2", "20250000002", 500, "C1", "001002");
        owedOrder("O3", "20250000003", 200, "C2", "002");
        // Matches the owed orders: C1 owes 1000 for O1 and 500 for O2, C2 owes 200 for O3. The
        // statement has no WHERE, so any client other than C1 gets 200.
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = CASE CLIENT_RECORD_ID WHEN 'C1' THEN 1500 ELSE 200 END");
        // All three receipts start unapproved, so the balances above hold until a test approves
        // one.
        receipt("R1", 300);
        receipt("R2", 120, "未审核", "O2");
        receipt("R3", 50, "未审核", "O3", "C2", "002");
        // Cached, as the openers' lists are: a posting shows the stored values in their rows.
        orders.setCachedUpdates(true);
        clients.setCachedUpdates(true);
        orders.setSql(orderstest::kOrderSelect + QStringLiteral(" ORDER BY A.ORDER_RECORD_ID"));
        orders.OpenData();
        clients.setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_TABLE ORDER BY CLIENT_RECORD_ID"));
        clients.OpenData();
        window.show();
    }
    void TearDown() override
    {
        // The windows point to this fixture's data sets, so they go before the base class takes
        // the book down.
        form.reset();
        list.reset();
        gClientCaptions.clear();
        ReceiptBook::TearDown();
    }
    // The receipts of the current order, as the order list opens them (no
    // client row) or the orders of one client do (with it).
    TOwnerReceiptsForm& openOrder(const char* order, bool withClient)
    {
        // The window works on the opener's current row, so the order has to be current before the
        // window is shown.
        EXPECT_TRUE(orderstest::OrderBook::goTo(orders, QString::fromLatin1(order)));
        // The new window is built before reset deletes the former one, so for a moment both exist.
        // A reference to the former window is invalid afterwards.
        form.reset(TQZForm::Create<TSelectClientBillSellMneyEditForm>());
        form->OrderDataSet = &orders;
        if (withClient) {
            // The client is looked up through the order's own row, so that the two rows handed
            // over belong together; O3, for example, leads to C2.
            clients.locate(QStringLiteral("CLIENT_RECORD_ID"), {orders.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString()});
            form->ClientDataSet = &clients;
        }
        return show();
    }
    // The receipts of the current client, as the client list opens them.
    TOwnerReceiptsForm& openClient(const char* client)
    {
        EXPECT_TRUE(clients.locate(QStringLiteral("CLIENT_RECORD_ID"), {QString::fromLatin1(client)}));
        form.reset(TQZForm::Create<TSelectClientSellMneyEditForm>());
        form->ClientDataSet = &clients;
        return show();
    }
    // Common end of both open methods, called once the owner's data sets are assigned. Handling
    // the pending events lets the window finish showing before a test reads it.
    TOwnerReceiptsForm& show()
    {
        form->EmployeePicker = &employees;
        form->show();
        QApplication::processEvents();
        return *form;
    }
    // Sends the key where a keyboard would, to the focused widget, and to the window itself when
    // nothing has the focus.
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(key)); }
    // Only queues the answer, so it must come before the key that opens the dialog. The status is
    // captured by value because the handler runs after this method has returned. If another dialog
    // opens, the cast to a reference throws.
    void chooseStatus(const QString& status)
    {
        seam.modalHandlers.push_back([status](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            dialog.QZComboBox1->setCurrentText(status);
            dialog.Button_okClick();
            return dialog.result();
        });
    }
    // Reads the open window's own query, so it needs form to be set; the read-only list is not
    // covered.
    QStringList shown(const char* column) { return orderstest::columnOf(*form->Query, column); }
    QString rowText(const DataSet& rows, const char* column) { return rows.fieldByName(QString::fromLatin1(column))->asString(); }
    static void shoot(QWidget& w, const char* name)
    {
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

    TQZQuery orders{&window};
    TQZQuery clients{&window};
    TSelectEmployeeForm employees;
    // Declared after the data sets and the picker it points to, and so destroyed before them.
    std::unique_ptr<TOwnerReceiptsForm> form;
    std::unique_ptr<TShowClientSellMoneyForm> list;
};

// Follows one receipt from the header through F5, which adds it, to F8, which saves it, and checks
// that saving alone leaves the balances as they were.
TEST_F(OwnerReceipts, TheOrdersWindowShowsItsOrderItsReceiptsAndProposesTheOutstandingAmount)
{
    TOwnerReceiptsForm& w = openOrder("O1", false);
    EXPECT_EQ(w.size(), QSize(813, 460));
    EXPECT_EQ(w.HeaderTexts(), (QStringList{"20250000001", "华南贸易", "1000", "0", "1000"}));
    EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), QStringList{"R1"}) << "that client's receipts of that order";
    EXPECT_EQ(w.FieldPanel->height(), 75);
    shoot(w, "SelectClientBillSellMneyEditForm");
    press(Qt::Key_F5);
    ASSERT_EQ(w.Query->state(), DataSetState::Insert);
    // The proposal is the order's full 1000. R1's 300 is not taken off, since it is not approved.
    EXPECT_EQ(rowText(*w.Query, "SELL_PAY_MONEY"), "1000");
    EXPECT_EQ(rowText(*w.Query, "CLIENT_REGION_ID"), "001002") << "the order's region";
    press(Qt::Key_F8);
    ASSERT_EQ(w.Query->state(), DataSetState::Browse) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE ORDER_RECORD_ID = 'O1' AND CLIENT_RECORD_ID = 'C1' "
                    "AND CLIENT_REGION_ID = '001002' AND SELL_PAY_MONEY = 1000 AND STATUS = '未审核'"),
              1);
    EXPECT_EQ(balances(), "0/1000/1500") << "an unapproved receipt moves no balance";
}

// Opens the order's window first to show that it seeds nothing, then the client's window twice:
// once over empty bill tables and once over line definitions that are already there.
TEST_F(OwnerReceipts, TheClientsWindowSeedsTheBillDefinitionsWithTheProductColumnsPicked)
{
    qz::deliveries::ConnectDeliveryDefinitions();
    // Joins field and find kind into one text, so that a single comparison catches a missing or
    // extra field, a wrong kind and a changed order.
    const auto lineFindKinds = [&] {
        QStringList kinds;
        for (const auto& d : qz::fielddefs::loadDefinitions(db(), qz::kBillLineFieldTable))
            kinds << d.fieldName + QLatin1Char(':') + d.findType;
        return kinds.join(' ');
    };
    // The order's window leaves the bill tables alone.
    openOrder("O1", false);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_MASTER_FIELD_TABLE"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), 0);
    openClient("C1");
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_MASTER_FIELD_TABLE"), int(qz::BillHeaderDefaultDefinitions().size()));
    EXPECT_EQ(lineFindKinds(), QStringLiteral("DETAIL_RECORD_ID:T ENDPRODUCT_ID:DT ENDPRODUCT_NAME:DT ENDPRODUCT_STANDARD:DT "
                                              "ENDPRODUCT_UNIT:DT NDETAIL_SELL_NUMBER:T SELL_NOTE:T"));
    // A book whose delivery windows seeded first keeps their rows.
    db().exec("DELETE FROM SYS_SELL_DETAIL_FIELD_TABLE");
    qz::SeedBillLineDefinitions(db());
    // The table already has rows, so the window leaves name, standard and unit at T, where its own
    // seeding above gave them DT.
    openClient("C1");
    EXPECT_EQ(lineFindKinds(), QStringLiteral("DETAIL_RECORD_ID:T ENDPRODUCT_ID:DT ENDPRODUCT_NAME:T ENDPRODUCT_STANDARD:T "
                                              "ENDPRODUCT_UNIT:T NDETAIL_SELL_NUMBER:T SELL_NOTE:T"));
}

// Approves R1 and withdraws it again through three ways of opening. The withdrawal brings the
// balances back to 0/1000/1500, which is where the next case starts.
TEST_F(OwnerReceipts, ApprovalFromEitherWindowStoresTheServicesAmountsAndTheOpenersRowsShowThem)
{
    const struct {
        const char* name;
        // The lambdas below name their return type because a deduced one would be a value, and a
        // window cannot be copied.
        std::function<TOwnerReceiptsForm&()> open;
        // Tells whether the opener handed over its client row. Without it the stored debt still
        // falls to 1200, but the opener's client list goes on showing 1500.
        bool clientRowShown;
    } cases[] = {
        {"the order's window from the order list", [this]() -> TOwnerReceiptsForm& { return openOrder("O1", false); }, false},
        {"the order's window with the client row", [this]() -> TOwnerReceiptsForm& { return openOrder("O1", true); }, true},
        {"the client's window", [this]() -> TOwnerReceiptsForm& { return openClient("C1"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnerReceiptsForm& w = c.open();
        // The client's window lists R2 as well, so the receipt to approve is made current
        // explicitly.
        ASSERT_TRUE(w.Query->locate(QStringLiteral("SELL_PAY_RECORD_ID"), {QStringLiteral("R1")}));
        chooseStatus(kApproved);
        press(Qt::Key_F3);
        EXPECT_EQ(storedStatus("R1"), kApproved);
        // R1's 300 is paid on O1: 1000 less 300 leaves 700 outstanding, and the client's 1500
        // falls to 1200.
        EXPECT_EQ(balances(), "300/700/1200");
        // The client's window is given no order row, so there is none to compare.
        if (w.Owner == ReceiptOwner::Order) {
            EXPECT_EQ(rowText(orders, "BILL_ORDER_PAY_MONEY"), "300") << "the opener's order row";
            EXPECT_EQ(rowText(orders, "BILL_ORDER_OWE_MONEY"), "700");
            EXPECT_EQ(w.HeaderTexts().mid(2), (QStringList{"1000", "300", "700"}));
        }
        EXPECT_EQ(rowText(clients, "CLIENT_OWE_MONEY"), c.clientRowShown ? "1200" : "1500");
        chooseStatus(kUnapproved);
        press(Qt::Key_F3);
        EXPECT_EQ(balances(), "0/1000/1500");
        EXPECT_EQ(rowText(clients, "CLIENT_OWE_MONEY"), "1500");
        // The window is gone before the data sets it points to are closed. Opening them again
        // makes the next case start from stored values and not from rows the posting touched.
        form.reset();
        orders.CloseData();
        orders.OpenData();
        clients.CloseData();
        clients.OpenData();
    }
}

// The opener's row has neither client nor amounts, yet the header is complete and the approval
// shows in it, so the window cannot depend on those columns being handed over.
TEST_F(OwnerReceipts, TheOrderWindowReadsAnOrderRowWithoutMoneyColumnsAgain)
{
    // As the commission rows hand over: the order's id and number only.
    orders.CloseData();
    orders.setSql(QStringLiteral("SELECT ORDER_RECORD_ID, ORDER_ID FROM QZ_ORDER_MASTER_TABLE ORDER BY ORDER_RECORD_ID"));
    orders.OpenData();
    TOwnerReceiptsForm& w = openOrder("O1", false);
    EXPECT_EQ(w.HeaderTexts(), (QStringList{"20250000001", "华南贸易", "1000", "0", "1000"}));
    EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), QStringList{"R1"});
    chooseStatus(kApproved);
    press(Qt::Key_F3);
    EXPECT_EQ(w.HeaderTexts().mid(2), (QStringList{"1000", "300", "700"}));
}

// Goes through the order pick twice. The first is cancelled, which leaves a new receipt that
// cannot be saved; the second chooses O2, after which the same receipt saves.
TEST_F(OwnerReceipts, ANewReceiptOfAClientNeedsOneOfItsUnpaidOrders)
{
    TOwnerReceiptsForm& w = openClient("C1");
    EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), (QStringList{"R1", "R2"})) << "all the client's receipts";
    EXPECT_EQ(w.FieldPanel->height(), 74);
    EXPECT_EQ(w.SpeedButton2->text(), QStringLiteral("相关产品销售订单"));
    shoot(w, "SelectClientSellMneyEditForm");
    QStringList offered;
    // The handler notes which orders are offered and then cancels. It fills a local by reference,
    // which works because the dialog opens and closes within this test.
    seam.modalHandlers.push_back([&offered](QDialog& d) {
        auto& picker = dynamic_cast<TShowClientSellFindForm&>(d);
        picker.show();
        offered = orderstest::columnOf(*picker.Query, "ORDER_RECORD_ID");
        return int(QDialog::Rejected);
    });
    // In the client's window F5 opens the order picker by itself; cancelling it does not cancel
    // the new receipt.
    press(Qt::Key_F5);
    ASSERT_EQ(w.Query->state(), DataSetState::Insert);
    EXPECT_EQ(offered, (QStringList{"O1", "O2"})) << "the client's orders with money outstanding";
    EXPECT_EQ(w.SpeedButton2->text(), QStringLiteral("客户订单选择"));
    // Clears what was recorded so far, so that the next comparison sees only the messages of the
    // save.
    seam.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{"是按销售订单收款的,必须选择一个该客户的销售订单"});
    EXPECT_EQ(w.Query->state(), DataSetState::Insert);
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<TShowClientSellFindForm&>(d);
        picker.show();
        EXPECT_TRUE(picker.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O2")}));
        picker.button_OkClick();
        return picker.result();
    });
    // While a receipt is being added this button opens the picker; its caption changed for that
    // above.
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    // R2's 120 on the same order is unapproved, so the proposal is 500 and not 380.
    EXPECT_EQ(rowText(*w.Query, "SELL_PAY_MONEY"), "500") << "the chosen order's whole outstanding amount";
    seam.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(w.Query->state(), DataSetState::Browse) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE ORDER_RECORD_ID = 'O2' AND CLIENT_RECORD_ID = 'C1' "
                    "AND CLIENT_REGION_ID = '001002' AND SELL_PAY_MONEY = 500"),
              1);
}

// Sets a find and a sort once, steps the window through its owners and checks that both still
// apply to each new owner. It runs for orders and for clients, which differ only in the table
// rows.
TEST_F(OwnerReceipts, StepsMoveTheOpenersOwnerAndKeepTheFindAndTheSort)
{
    // Two sort keys: the question comes once, at the first query.
    db().exec("UPDATE SYS_SELL_PAY_MONEY_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME IN ('SELL_PAY_MONEY', 'SELL_PAY_DATE')");
    // Both new receipts belong to O2. R5 is approved, so it would show up at once if a step lost
    // the find; R4 with 80 comes before R2 with 120 as long as the sort by amount holds.
    receipt("R4", 80, "未审核", "O2");
    receipt("R5", 700, "已审核", "O2");
    const struct {
        const char* name;
        std::function<TOwnerReceiptsForm&()> open;
        // A function and not a value, because the opener's current row is read again after each
        // step.
        std::function<QString()> owner;
        QStringList firstShown, nextShown;
        const char* last;
    } cases[] = {
        {"orders", [this]() -> TOwnerReceiptsForm& { return openOrder("O1", false); },
         [this] { return rowText(orders, "ORDER_RECORD_ID"); }, {"R1"}, {"R4", "R2"}, "O3"},
        {"clients", [this]() -> TOwnerReceiptsForm& { return openClient("C1"); },
         [this] { return rowText(clients, "CLIENT_RECORD_ID"); }, {"R4", "R2", "R1"}, {"R3"}, "C2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the window opens, because its first query already asks for the sort key.
        answerChoice(2); // by amount
        TOwnerReceiptsForm& w = c.open();
        // Only unapproved receipts.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.show();
            f.FieldComboBox->setCurrentIndex(f.FieldComboBox->findText(QStringLiteral("状态")));
            // Setting the index from code does not emit activated, which Qt keeps for a choice by
            // the user, so the test emits it itself.
            emit f.FieldComboBox->activated(f.FieldComboBox->currentIndex());
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
            f.ValueComboBox->setCurrentText(QStringLiteral("未审核"));
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
        press(Qt::Key_F10);
        EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), c.firstShown);
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), c.nextShown) << "the find and the sort by amount still hold";
        // From O2 this goes on to O3. The client case already stands on C2, its last owner, and
        // stays there.
        QTest::mouseClick(w.button1_last, Qt::LeftButton);
        EXPECT_EQ(c.owner(), c.last);
        seam.clear();
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
        EXPECT_EQ(c.owner(), c.last) << "the opener stands on the last owner shown";
        form.reset();
    }
}

// Replaces the field designer with a function that removes the note's definition, then checks when
// the setup button can be used and that the open window takes on the changed fields.
TEST_F(OwnerReceipts, SetupIsForAdministratorsWhileBrowsingAndRebuildsTheWindow)
{
    gIsAdministrator = true;
    int designed = 0;
    // The designer is a replaceable global; the former one is kept so that the end of the test can
    // put it back.
    const auto designer = qz::receipts::DesignReceiptFields;
    qz::receipts::DesignReceiptFields = [this, &designed](TQZQuery* definitions) {
        ++designed;
        EXPECT_EQ(definitions->recordCount(), 6);
        db().exec("DELETE FROM SYS_SELL_PAY_MONEY_FIELD_TABLE WHERE FIELD_NAME = 'SELL_PAY_TEXT_NOTE'");
        return true;
    };
    // Restores both globals even when a failing ASSERT leaves the test early; otherwise later
    // tests would run as administrator with this designer.
    qz::Finally off([designer] {
        qz::receipts::DesignReceiptFields = designer;
        gIsAdministrator = false;
    });
    TOwnerReceiptsForm& w = openOrder("O1", false);
    ASSERT_TRUE(w.Button_Set->isVisible());
    press(Qt::Key_F5);
    EXPECT_FALSE(w.Button_Set->isEnabled()) << "not while a receipt is added";
    // F9 ends the adding, and the button becomes usable again.
    press(Qt::Key_F9);
    ASSERT_TRUE(w.Button_Set->isEnabled());
    QTest::mouseClick(w.Button_Set, Qt::LeftButton);
    EXPECT_EQ(designed, 1);
    // The same 110 that the panel cases expect for an order without a note. The window object is
    // still the one opened above, so w stays valid.
    EXPECT_EQ(w.FieldPanel->height(), 110) << "no note now";
    EXPECT_FALSE(w.editor(qz::receipts::kNoteEditor)->isVisible());
    EXPECT_EQ(shown("SELL_PAY_RECORD_ID"), QStringList{"R1"});
}

// The read-only list, as a statistics opener hands it a client row and a filter of its own.
class ReadOnlyReceipts : public OwnerReceipts {
protected:
    // Opens the list over client C2 with the given filter. Values for names such as :NOTE travel
    // separately in params and are not written into the filter text. Each call replaces the former
    // list, so references to that one end here.
    TShowClientSellMoneyForm& openList(const QString& filter, const qz::Params& params)
    {
        definitions.setSql(QStringLiteral("SELECT  *  FROM  SYS_SELL_PAY_MONEY_FIELD_TABLE ORDER BY FIELD_ORDER"));
        definitions.OpenData();
        EXPECT_TRUE(clients.locate(QStringLiteral("CLIENT_RECORD_ID"), {QStringLiteral("C2")}));
        list.reset(TQZForm::Create<TShowClientSellMoneyForm>());
        list->OwnerDataSet = &clients;
        list->ReceiptFieldQuery = &definitions;
        list->ClientId = rowText(clients, "CLIENT_ID");
        list->ClientName = rowText(clients, "CLIENT_NAME");
        list->Filter = filter;
        list->FilterParams = params;
        list->Rights.Print = true;
        list->show();
        QApplication::processEvents();
        return *list;
    }
    // Destroyed before the members of the base class, among them the list that points to it; that
    // is why TearDown has to reset the list first.
    TQZQuery definitions{&window};
};

// Checks the filter in four forms, then uses the window of the last one for the print, the order
// view and the steps.
TEST_F(ReadOnlyReceipts, AnOpenersFilterWithAnApostropheStaysOneValueAndThePrintNamesTheClient)
{
    // The doubled apostrophe is SQL's way of writing one, so the stored text is O'Neil 订金. R6 has
    // no such text and appears only without a filter.
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_TEXT_FIELD1 = 'O''Neil 订金' WHERE SELL_PAY_RECORD_ID = 'R3'");
    receipt("R6", 60, "已审核", "O3", "C2", "002");
    const struct {
        const char* name;
        QString filter;
        qz::Params params;
        QStringList shown;
    } cases[] = {
        {"none", {}, {}, {"R3", "R6"}},
        {"quoted", "A.SELL_PAY_TEXT_FIELD1 = " + Dialect::quoteText("O'Neil 订金"), {}, {"R3"}},
        {"a value that closes the quote", "A.SELL_PAY_TEXT_FIELD1 = :NOTE", {{"NOTE", "x' OR '1'='1"}}, {}},
        {"bound", "A.SELL_PAY_TEXT_FIELD1 = :NOTE", {{"NOTE", "O'Neil 订金"}}, {"R3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TShowClientSellMoneyForm& w = openList(c.filter, c.params);
        // In the third case the value is compared as a whole and matches nothing. Written into the
        // statement, its OR would hold for every row and bring both receipts back.
        EXPECT_EQ(orderstest::columnOf(*w.Query, "SELL_PAY_RECORD_ID"), c.shown);
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K002  客户名称:O'Neil 商行"));
    }
    // The window of the last case is still open, so the steps below run with its bound filter and
    // R3 as the only receipt.
    TShowClientSellMoneyForm& w = *list;
    EXPECT_FALSE(w.button_add->isVisible());
    EXPECT_FALSE(w.button_find->isVisible());
    shoot(w, "ShowClientSellMoneyForm");
    QString sheet;
    QStringList columns;
    // Reads the sheet name and the columns from the chooser and cancels it, so nothing is printed.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        sheet = chooser.QZExcel->ReportName;
        for (const auto& c : chooser.ExcelColumns)
            columns << c.FieldName;
        EXPECT_EQ(chooser.PrintIndex, QStringLiteral("ShowClientSellMoneyForm"));
        EXPECT_TRUE(chooser.Button_Excel->isEnabled());
        return int(QDialog::Rejected);
    });
    seam.clear();
    EXPECT_TRUE(w.Button_Print->isEnabled());
    QTest::mouseClick(w.Button_Print, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(sheet, QStringLiteral("K002  O'Neil 商行销售付款资料"));
    EXPECT_EQ(columns.mid(0, 3), (QStringList{"STATUS", "CLIENT_ID", "CLIENT_NAME"}));
    // The order view of the current receipt, with the unit-price decimals and the order program's print flag.
    int decimals = -1;
    bool print = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& view = dynamic_cast<TShowOrderEndproductDetailForm&>(d);
        decimals = view.PriceDecimals;
        print = view.Rights.Print;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(decimals, 2);
    EXPECT_TRUE(print);
    // Steps: the opener's next client has no receipt; past the end it says so.
    seam.clear();
    QTest::mouseClick(w.button1_next, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
    EXPECT_EQ(rowText(clients, "CLIENT_RECORD_ID"), "C2");
    // The first client is C1, and neither R1 nor R2 has the filtered text.
    QTest::mouseClick(w.button1_first, Qt::LeftButton);
    EXPECT_EQ(orderstest::columnOf(*w.Query, "SELL_PAY_RECORD_ID"), QStringList{}) << "the filter holds for every client";
}

} // namespace
