// The orders of one client, opened from the client list's "产品销售订单" and
// driven through the real windows: the client's orders only, the steps
// through the list's clients with the find kept, the sort asked once, the
// status change while another desk moves the balance, a new order for the
// client, the side buttons on a client without orders, and the print. With
// QZ_WINDOW_SCREENSHOTS=folder the window is saved there as a PNG.
#include "../component/FormsFixture.h"
#include "ClientMoney.h"
#include "ClientOrders.h"
#include "ClientSideButtons.h"
#include "OrderFieldDefaults.h"
#include "OrderBook.h"
#include "QZMoney.h"
#include "TClientForm.h"
#include "TQZDBComboEdit.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectClientOrderForm.h"
#include "TSelectClientRegionForm.h"
#include "TSelectItemForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectPrintTableForm.h"
#include "TSetStatusForm.h"
#include "TQZComboBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {

using namespace orderstest;

// Seeds a small sales database and drives the client's orders window through the real client list.
// A modal window takes its answer from the queue in seam.modalHandlers, so a test queues a handler
// first and then clicks or presses the key that opens the dialog. inOrders queues the outer
// handler and runs the test's drive inside it; find and status queue the answers for dialogs
// opened from there. The client list and the orders window work on the same client row, so tests
// check the list's Query and the stored tables side by side.
class ClientOrders : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp(); // C1 K001 华南贸易, C2 K002 O'Neil 商行
        gCurrentUserId = QStringLiteral("U01");
        const char* programs[] = {"客户资料录入编辑", "产品销售订单管理", "产品销售收款管理", "产品销售发货管理", "销售导购提成管理"};
        // The position in the array becomes the program id: 1 the client list, 2 the orders, 3 the
        // receipts, 4 the deliveries, 5 the commissions. The tests take rights away by these
        // PROGRAM_ID numbers, so a program put in the middle would shift them.
        for (int i = 0; i < 5; ++i) {
            formstest::catalogue(db(), QStringLiteral("产品销售管理"), QString::fromUtf8(programs[i]), 1, i + 1);
            formstest::rightsRow(db(), gCurrentUserId, 1, i + 1, QStringLiteral("1111110"));
        }
        db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
                  "('001', 'G001', '华南', 1), ('002', 'G001', '华北', 2)");
        // The third client's record id would break a statement it was pasted into.
        client("C'3", "K003", "北方百货", "");
        // Only C1 falls in region 001; the ELSE gives 002 to the other two. The balance of 100 is
        // the start of the sums in the status test, and the editor name and date are there to show
        // that an approval leaves them alone.
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001' ELSE '002' END, "
                  "CLIENT_OWE_MONEY = 100, CLIENT_PHONE = '020-1', EDIT_NAME = '李四', EDIT_DATE = '2025-01-01'");
        // Each of the first two clients gets one X- and one Y- number, so a find for "X" leaves
        // exactly one order for either of them. K003 gets none and stands for the client without
        // orders.
        order("B1", "X-1");
        order("B2", "Y-2", QStringLiteral("已审核"));
        order("B3", "X-3", QStringLiteral("未审核"), QStringLiteral("C2"));
        order("B4", "Y-4", QStringLiteral("已审核"), QStringLiteral("C2"));
        // B2 alone is dated earlier. For K001 the date order is therefore Y-2, X-1 and the number
        // order X-1, Y-2, which lets a test tell the two sorts apart. K002's orders share a date
        // and fall back to their numbers. The 117.35 is what an approval adds to the client's
        // balance.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_DATE = CASE ORDER_RECORD_ID WHEN 'B2' THEN '2025-01-15' ELSE '2025-02-01' END, "
                  "BILL_ORDER_MONEY = 100, BILL_OTAX_SHOULD_MONEY = 117.35, BILL_ORDER_OWE_MONEY = 117.35, "
                  "CLIENT_REGION_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001' ELSE '002' END");
        qz::orders::ConnectClientOrders();
    }
    void TearDown() override
    {
        // The list window goes first, while the database that the base fixture tears down is still
        // there for its query. The opener and the captions live outside the fixture object and
        // would otherwise carry over into the next test.
        clients.reset();
        qz::clients::SetClientModuleOpener(qz::clients::ClientModule::Orders, {});
        gClientCaptions.clear();
        gOrderCaptions.clear();
        OrderBook::TearDown();
    }
    // The client list (made once), standing on the client numbered `clientId`.
    TClientForm& clientList(const char* clientId)
    {
        if (!clients) {
            clients.reset(TQZForm::Create<TClientForm>());
            clients->show();
        }
        // Moves the list's current row, which is what the orders window opens on. A number that
        // isn't found fails the test but doesn't stop it, since this method returns a value and
        // can't use ASSERT.
        EXPECT_TRUE(clients->Query->locate(QStringLiteral("CLIENT_ID"), {QString::fromLatin1(clientId)}));
        return *clients;
    }
    // Looks the button up by its object name in the list, so clientList must have run before this
    // is called.
    QToolButton* ordersButton() { return clients->findChild<QToolButton*>(QStringLiteral("SpeedButton8")); }
    // Opens the orders of the list's client `clientId` and runs `drive` in them.
    // `beforeShow` runs as the window is about to be shown (its first load answers the queue then).
    void inOrders(const char* clientId, const std::function<void(TSelectClientOrderForm&)>& drive,
                  const std::function<void()>& beforeShow = {})
    {
        TClientForm& list = clientList(clientId);
        // Counted after the list is made, because making it may ask a sort question of its own.
        // sortQuestions subtracts this number, so only the questions asked since this point
        // remain.
        sortsBefore = int(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")));
        bool shown = false;
        // Queued before the click, since the click itself runs the modal window. The locals can be
        // captured by reference because the handler runs inside that click, before this method
        // returns.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TSelectClientOrderForm&>(d);
            shown = true;
            if (beforeShow)
                beforeShow();
            w.show();
            w.activateWindow();
            // Keys go to the control with the focus, so the window has to be active before the
            // drive presses any.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_FALSE(ordersButton()->isEnabled());
            drive(w);
            w.hide();
            return 0;
        });
        // Comes back only when the orders window has closed. By then the handler has set shown,
        // and the list should be as it was before the opening.
        QTest::mouseClick(ordersButton(), Qt::LeftButton);
        EXPECT_TRUE(shown);
        // The list's own writer again, its button back.
        EXPECT_EQ(list.Query->updateObject(), &list.UpdateSQL1);
        EXPECT_TRUE(ordersButton()->isEnabled());
    }
    // The next find dialog: "全部数据", or the field of `caption` in `relation` to `text`.
    void find(const char* caption = nullptr, const char* relation = "等于", const char* text = "")
    {
        // The arguments are captured by value, since find returns long before the dialog opens.
        // The texts are held as pointers, so callers must pass strings that live that long, such
        // as literals.
        seam.modalHandlers.push_back([=](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            if (!caption) {
                f.Button_AllDataClick();
                return f.result();
            }
            // The dialog may still hold the conditions of the last find. The first one is selected
            // and cleared until none is left; otherwise the new condition would be added to the
            // old ones.
            while (f.ConditionList->count() > 0) {
                f.ConditionList->item(0)->setSelected(true);
                f.Button_ClearClick();
            }
            const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
            EXPECT_GE(i, 0) << caption;
            f.FieldComboBox->setCurrentIndex(i);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // it is emitted by hand to let the dialog react to the chosen field.
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QString::fromUtf8(relation)));
            f.TextEdit->setText(QString::fromUtf8(text));
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    // The next status dialog answered with `chosen`.
    void status(const char* chosen)
    {
        seam.modalHandlers.push_back([chosen](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            dialog.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            dialog.Button_okClick();
            return dialog.result();
        });
    }
    // A function key as the user presses it: at the control with the focus.
    static void press(QWidget& w, int key) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key(key)); }
    // Reads by row and column without moving the current record, so it can be called between steps
    // that depend on the current order. The numbers come in the rows' own order, so comparing the
    // list checks the sort as well as the contents.
    static QStringList numbers(const TQZQuery& q)
    {
        QStringList out;
        const int c = q.fieldByName(QStringLiteral("ORDER_ID"))->index();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, c);
        return out;
    }
    // For example, one question from the list and one from the orders window make 2 titles, less
    // the 1 in sortsBefore, gives 1.
    int sortQuestions() const
    {
        return int(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择"))) - sortsBefore;
    }
    // Reads the stored row of C1, whichever client is shown, and not the list's copy of it. The
    // column name is put into the text because a name can't be bound as a parameter, so pass only
    // fixed names.
    QString clientColumn(const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").arg(QString::fromLatin1(column)));
    }

    std::unique_ptr<TClientForm> clients;
    int sortsBefore = 0; // the client list's own questions
};

TEST_F(ClientOrders, WalksThroughTheListsClientsKeepingTheFind)
{
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售订单显示窗口"));
        EXPECT_EQ(w.size(), QSize(790, 450));
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K001  客户名称:华南贸易"));
        EXPECT_EQ(numbers(*w.Query), (QStringList{"Y-2", "X-1"})); // by date, then number
        // The label names the client: its number is for the find only.
        EXPECT_FALSE(w.DBGrid->ColumnFields().contains(QStringLiteral("CLIENT_ID")));
        EXPECT_TRUE(w.DBGrid->ColumnFields().contains(QStringLiteral("ORDER_ID")));
        EXPECT_EQ(w.DBGrid->LayoutFormName, QStringLiteral("SelectClientOrderForm"));
        EXPECT_EQ(w.DBGrid->LayoutTable, QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE"));
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(!b->isVisibleTo(&w) || w.rect().contains(at)) << b->objectName().toStdString();
        }
        // Saved only when the variable names a folder; unset and empty both mean no picture.
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSelectClientOrderForm.png"));

        // A find applies to every client visited.
        find("订单编号", "相似", "X");
        // "X" matches X-1 and not Y-2. The steps below show K002 with X-3 alone, so the condition
        // is applied again for each client and not just to the rows first loaded.
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), QStringList{"X-1"});
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K001  客户名称:华南贸易"));
        seam.clear();
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K002  客户名称:O'Neil 商行"));
        EXPECT_EQ(numbers(*w.Query), QStringList{"X-3"});
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K003  客户名称:北方百货"));
        // K003's record id is C'3, with a quote in it. An active query with no rows means the
        // select ran and found nothing, as opposed to having failed on the quote.
        EXPECT_TRUE(w.Query->active());
        EXPECT_EQ(w.Query->recordCount(), 0);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // Past the last client: its orders again, then the prompt.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K003  客户名称:北方百货"));
        seam.clear();
        QTest::mouseClick(w.button1_first, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), QStringList{"X-1"});
        QTest::mouseClick(w.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到第一个纪录"});
        // Last goes to K003, and one step back from there reaches K002. X-3 alone shows that the
        // find has outlived the steps in both directions and the empty client between them.
        QTest::mouseClick(w.button1_last, Qt::LeftButton);
        QTest::mouseClick(w.button1_prior, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), QStringList{"X-3"});

        // "全部数据" clears the condition.
        find();
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), (QStringList{"X-3", "Y-4"}));
        EXPECT_EQ(sortQuestions(), 0) << "one sort key: the default order, nothing asked";
    });
    // The list stands on the client shown last.
    EXPECT_EQ(clients->Query->fieldByName(QStringLiteral("CLIENT_ID"))->asString(), QStringLiteral("K002"));
}

TEST_F(ClientOrders, OpensOnlyUnderTheBrowseRight)
{
    // Made before the right is taken away, since the button looked up below belongs to the list.
    clientList("K001");
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE PROGRAM_ID = 2");
    seam.clear();
    // The message alone wouldn't prove that the window stayed shut; an unchanged number of modal
    // windows does.
    const std::size_t modals = seam.modalTitles.size();
    QTest::mouseClick(ordersButton(), Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售订单管理\"中的权限")});
    EXPECT_EQ(seam.modalTitles.size(), modals);

    // Without the verify and delete rights their buttons are off, their keys
    // do nothing, and the handlers themselves refuse.
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '是', VERIFY_RIGHT = '否', DElETE_RIGHT = '否' WHERE PROGRAM_ID = 2");
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        // B1 is not approved and has no delivery bill, so nothing but the missing rights can stand
        // in the way of the approval and the delete.
        ASSERT_TRUE(goTo(*w.Query, "B1"));
        EXPECT_FALSE(w.button_Ok->isEnabled());
        EXPECT_FALSE(w.button_delete->isEnabled());
        press(w, Qt::Key_F3);
        press(w, Qt::Key_F7);
        EXPECT_FALSE(refused([&] { w.button_OkClick(); }).isEmpty());
        w.Query->NoDeleteConfirm = true;
        EXPECT_FALSE(refused([&] { w.button_deleteClick(); }).isEmpty());
        // Checked in the tables, since a refusal that still wrote something would pass the checks
        // above. K001 has B1 and B2, hence 2.
        EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("未审核"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE WHERE CLIENT_RECORD_ID = 'C1'"), 2);
    });
}

TEST_F(ClientOrders, StatusChangesPostTheStoredBalanceWhileAReceiptMovesIt)
{
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        // The list's own row, which the orders window also updates. The test follows the balance
        // in both places: 100 + 117.35 = 217.35 after the approval.
        TQZQuery& row = *clients->Query;
        ASSERT_TRUE(goTo(*w.Query, "B1"));
        status("已审核");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("已审核"));
        EXPECT_DOUBLE_EQ(clientColumn("CLIENT_OWE_MONEY").toDouble(), 217.35);
        EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("CLIENT_OWE_MONEY"))->asFloat(), 217.35);

        // Another desk's receipt lowers the balance; this list's row still shows the old one.
        qz::clients::PostClientOweMoney(tmp.second(), QStringLiteral("C1"), -30.1, 2);
        status("已发货"); // moves nothing
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(clientColumn("CLIENT_OWE_MONEY").toDouble(), 187.25);
        status("未审核");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        // 187.25 - 117.35 = 69.9. Had the balance been worked out from the list's old 217.35, the
        // result would be 100 and the receipt of 30.1 would be lost.
        EXPECT_DOUBLE_EQ(clientColumn("CLIENT_OWE_MONEY").toDouble(), 69.9);
        EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("CLIENT_OWE_MONEY"))->asFloat(), 69.9);
        EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("未审核"));
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("STATUS"))->asString(), QStringLiteral("未审核"));
        // The client's editor stamp is the last editor's, not the approver's.
        EXPECT_EQ(clientColumn("EDIT_NAME"), QStringLiteral("李四"));
        EXPECT_EQ(clientColumn("EDIT_DATE"), QStringLiteral("2025-01-01"));
        EXPECT_EQ(row.fieldByName(QStringLiteral("EDIT_NAME"))->asString(), QStringLiteral("李四"));
        // A status change must put the window's usual writer back, because later edits of the
        // order post through it.
        EXPECT_EQ(w.Query->updateObject(), &w.Rules.whole);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

        // Another desk's approval meanwhile is refused, and nothing moves.
        tmp.second().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核' WHERE ORDER_RECORD_ID = 'B1'");
        status("已审核");
        // The window's row still says 未审核 while the stored one is already 已审核. The change is
        // refused on the stored status; a second posting would have taken the balance to 187.25.
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("该单据的状态已经被其他用户审核成 已审核，请重新打开窗口刷新数据后再审核")});
        EXPECT_DOUBLE_EQ(clientColumn("CLIENT_OWE_MONEY").toDouble(), 69.9);
    });
}

TEST_F(ClientOrders, DeletesAnOrderWithItsLines)
{
    db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('B1', 1, 'A1')");
    // A delivery bill names the other order of the client.
    db().exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, STATUS, BILL_TYPE, ORDER_RECORD_ID, CLIENT_RECORD_ID) "
              "VALUES ('S1', '1', '未审核', '销售发货', 'B2', 'C1')");
    // B2 is seeded as approved. It is set back so that the refusal below comes from its delivery
    // bill and not from its status.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '未审核' WHERE ORDER_RECORD_ID = 'B2'");
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        ASSERT_TRUE(goTo(*w.Query, "B2"));
        seam.clear();
        press(w, Qt::Key_F7);
        EXPECT_TRUE(seam.texts().contains(QStringLiteral("有该单据的发货资料,不能删除该单据资料"))) << seam.texts().join('|').toStdString();
        ASSERT_TRUE(goTo(*w.Query, "B1"));
        press(w, Qt::Key_F7);
        EXPECT_EQ(numbers(*w.Query), QStringList{"Y-2"});
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 0);
    // The line added above must go with its order, or it would be left without a master row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B2'"), 1);
}

TEST_F(ClientOrders, ANewOrderCarriesTheClientAndItsRegion)
{
    inOrders("K002", [&](TSelectClientOrderForm& w) {
        bool regionPicked = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& entry = dynamic_cast<TSelectOrderEndproductDetailForm&>(d);
            entry.show();
            EXPECT_FALSE(w.button_add->isEnabled()) << "one entry window at a time";
            entry.Button_New->click();
            TQZQuery& orders = *entry.MasterQuery;
            // The entry window works on the orders window's own query and not on a copy, so what
            // it adds appears in the list of orders directly.
            EXPECT_EQ(&orders, w.Query);
            EXPECT_EQ(orders.fieldByName(QStringLiteral("CLIENT_NAME"))->asString(), QStringLiteral("O'Neil 商行"));
            // The client and its region, in the row the entry window stored at once.
            EXPECT_EQ(orders.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString(), QStringLiteral("C2"));
            EXPECT_EQ(orders.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->asString(), QStringLiteral("002"));
            EXPECT_EQ(orders.fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(), QStringLiteral("华北"));
            EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R",
                            {{"R", orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()}}),
                      1);
            // The client list hands no region picker: the entry window makes one.
            seam.modalHandlers.push_front([&](QDialog& picker) {
                regionPicked = dynamic_cast<TSelectClientRegionForm*>(&picker) != nullptr;
                return int(QDialog::Rejected);
            });
            auto* region = qobject_cast<TQZDBComboEdit*>(entry.editor(QStringLiteral("QZDBComboEdit_CLIENT_REGION_NAME")));
            EXPECT_NE(region, nullptr);
            // EXPECT_NE records the failure and goes on, and ASSERT can't be used in a handler
            // that returns a value, so the null case is kept from the click here.
            if (region)
                region->button()->click();
            entry.button_cancel->click();
            entry.hide();
            return 0;
        });
        press(w, Qt::Key_F5);
        EXPECT_TRUE(regionPicked);
        EXPECT_TRUE(w.button_add->isEnabled());
        EXPECT_TRUE(w.Query->active());
        EXPECT_EQ(w.Query->updateObject(), &w.Rules.whole);
    });
    EXPECT_DOUBLE_EQ(clientColumn("CLIENT_OWE_MONEY").toDouble(), 100);
}

TEST_F(ClientOrders, SortAskedOnceWithTwoKeys)
{
    qz::SeedOrderDefinitions(db());
    // Makes the order number a sort key too. With two keys the window has to ask, while the single
    // key of the first test goes unasked.
    db().exec("UPDATE SYS_ORDER_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'ORDER_ID'");
    clientList("K001");
    QStringList offered;
    // Handed to inOrders as beforeShow, so the answer is queued just before the window's first
    // load needs it. offered collects the button texts in their order, and button 0 is the one
    // chosen.
    const auto answerSort = [&] {
        seam.modalHandlers.push_back([&offered](QDialog& d) { // "排序方式选择": the first key
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                offered << b->text();
            form.RadioGroup->buttons()->button(0)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    };
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        // Asked before the first load; the key without an alias.
        EXPECT_EQ(sortQuestions(), 1);
        EXPECT_EQ(offered, (QStringList{"按订单编号排序", "按客户地址排序"}));
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY ORDER_ID"));
        // The reverse of the default date order, so the chosen key has really reached the query
        // and not just SortClause.
        EXPECT_EQ(numbers(*w.Query), (QStringList{"X-1", "Y-2"}));
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        // Every seeded number contains "-", so the find reloads the query but keeps both of K002's
        // orders, and their order can still be checked.
        find("订单编号", "相似", "-");
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), (QStringList{"X-3", "Y-4"}));
        EXPECT_EQ(sortQuestions(), 1) << "neither a step nor a find asks again";
    }, answerSort);
}

TEST_F(ClientOrders, AClientWithoutOrders)
{
    inOrders("K003", [&](TSelectClientOrderForm& w) {
        ASSERT_EQ(w.Query->recordCount(), 0);
        seam.clear();
        const std::size_t modals = seam.modalTitles.size();
        // These do nothing at all without a current order: no message and no dialog, unlike the
        // three buttons below that explain themselves.
        for (QPushButton* quiet : {w.button_Ok, w.button_delete, w.Button_Out})
            QTest::mouseClick(quiet, Qt::LeftButton);
        press(w, Qt::Key_F7);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(seam.modalTitles.size(), modals);
        const std::pair<QPushButton*, const char*> told[] = {
            {w.Button_Pay, "没有产品销售订单,不能有产品销售收款资料"},
            {w.button_File, "没有产品销售订单记录,不能有产品销售订单电子文档"},
            {w.BitBtn1, "没有销售订单，不能有销售导购提成费用"}};
        for (const auto& [button, message] : told) {
            seam.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)}) << button->objectName().toStdString();
        }
        // The field setup is the administrator's.
        seam.clear();
        QTest::mouseClick(w.Button_Set, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"只有系统管理员才能设置"});
        // A new order is still begun here.
        bool entered = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            // The pointer form of dynamic_cast gives null for another window, so entered is true
            // only for the entry window. Returning 0 leaves it without a new order.
            entered = dynamic_cast<TSelectOrderEndproductDetailForm*>(&d) != nullptr;
            return 0;
        });
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        EXPECT_TRUE(entered);
    });
}

TEST_F(ClientOrders, SideWindowsNeedTheirProgramsBrowseRight)
{
    // Takes away receipts, deliveries and commissions but leaves program 2, without which the
    // orders window wouldn't open.
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE PROGRAM_ID IN (3, 4, 5)");
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        const std::pair<QPushButton*, const char*> told[] = {{w.Button_Pay, "产品销售收款管理"},
                                                              {w.Button_Out, "产品销售发货管理"},
                                                              {w.BitBtn1, "销售导购提成管理"}};
        for (const auto& [button, program] : told) {
            seam.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"%1\"中的权限").arg(QString::fromUtf8(program))});
        }
        // With the right, the receipts see the money writer while they are open.
        db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '是' WHERE PROGRAM_ID = 3");
        qz::UpdateSql* during = nullptr;
        // Stands in for the receipts window and notes which writer the query has at that moment.
        // The hook is emptied right after the click because it holds a reference to a local
        // variable and would outlast it.
        qz::orders::ShowClientOrderReceipts = [&](TSelectClientOrderForm& form) {
            during = form.Query->updateObject();
            EXPECT_FALSE(form.Button_Pay->isEnabled());
        };
        QTest::mouseClick(w.Button_Pay, Qt::LeftButton);
        qz::orders::ShowClientOrderReceipts = {};
        EXPECT_EQ(during, &w.UpPayMoney);
        EXPECT_EQ(w.Query->updateObject(), &w.Rules.whole);
        EXPECT_TRUE(w.Button_Pay->isEnabled());
    });
}

TEST_F(ClientOrders, PrintsTheHeadersWithTotals)
{
    inOrders("K001", [&](TSelectClientOrderForm& w) {
        TExcelFieldArray columns, footers;
        bool rowNumbers = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
            EXPECT_EQ(chooser.PrintIndex, QStringLiteral("SelectClientOrderForm"));
            EXPECT_EQ(chooser.ChoiceTextM, QStringLiteral("设置产品销售订单资料(报表模版)"));
            EXPECT_EQ(chooser.LayoutKind, 1);
            EXPECT_TRUE(chooser.Button_Excel->isEnabled());
            // Taken out of the chooser while it is open, since the checks come after it has
            // closed.
            columns = chooser.ExcelColumns;
            footers = chooser.ExcelFooter;
            rowNumbers = chooser.ExcelRowNumbers;
            return int(QDialog::Rejected);
        });
        press(w, Qt::Key_F11);
        ASSERT_EQ(columns.size(), w.PrintFields.size());
        // The loop below reads footers by the columns' index, so the sizes must agree before it
        // starts. A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(footers.size(), columns.size());
        EXPECT_TRUE(rowNumbers);
        std::map<QString, QString> footed;
        for (size_t i = 0; i < columns.size(); ++i)
            if (!footers[i].FieldName.isEmpty())
                footed[columns[i].FieldName] = footers[i].FieldName;
        // Both of K001's orders count, approved or not: 2 x 100 = 200 here and 2 x 117.35 = 234.7
        // below.
        EXPECT_DOUBLE_EQ(MoneyToFloat(footed["BILL_ORDER_MONEY"]), 200);
        EXPECT_DOUBLE_EQ(MoneyToFloat(footed["BILL_OTAX_SHOULD_MONEY"]), 234.7);
        EXPECT_EQ(footed["STATUS"], QStringLiteral("合计")); // captioned as the footer is
        // Apart from the caption under STATUS, only money and number columns may carry a total; a
        // sum under a date or a name would fail here.
        for (const auto& [field, total] : footed)
            EXPECT_TRUE(field == QLatin1String("STATUS") || field.contains(QLatin1String("_MONEY")) || field.contains(QLatin1String("_NUMBER")))
                << field.toStdString();
    });
}

} // namespace
