// The order entry window's commands driven through the real window and its
// dialogs: the save refusals in their order and a save that fails whole, a
// new order whose cancel fails at first, the status dialog with the client row shown, the copy with and without a typed
// number (taken meanwhile, cancelled, failing at its second line), the line
// delete refused by a return line and the totals after a delete, a clerk's
// round beside the client list, the new number dialog, navigation, print and
// the product card's right.
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "OrderEntryOpener.h"
#include "QZFinally.h"

#include "TClientForm.h"
#include "TQZTreeView.h"
#include "TSelectItemForm.h"
#include "TSelectPrintTableForm.h"
#include "TSetBillIDForm.h"
#include "TSetStatusForm.h"
#include "TShowEndProductForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"

#include <QButtonGroup>
#include <QTreeWidgetItem>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace orderstest;
using qz::test::allowWrites;
using qz::test::refuseWrites;

// Builds on OrderEntryBook with stored orders whose figures follow from the line numbers, and with
// readers that go to the database directly. That lets a test compare what is stored with what the
// window's datasets show through orders() and lines(). Modal dialogs are answered by handlers
// queued on `seam`, so a handler has to be pushed before the click or key that opens its dialog.
class OrderCommands : public OrderEntryBook {
protected:
    // An order of C1 with lines numbered `numbers`, each of product P<n>,
    // quantity n, money 10 × n, delivered n − 1.
    void storedOrder(const QString& record, const QString& number, std::initializer_list<int> numbers, const char* status = "未审核")
    {
        order(record, number, QString::fromUtf8(status));
        double total = 0;
        for (int n : numbers) {
            db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                      "ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, "
                      "DETAIL_ORDER_TAX_MONEY, DETAIL_OTAX_SHOULD_MONEY, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW, CREATE_NAME) "
                      "VALUES (:O, :N, :P, '产品', '台', :N, 10, :M, 0, 0, :M, :D, :D, '王五')",
                      {{"O", record}, {"N", n}, {"P", QStringLiteral("P%1").arg(n)}, {"M", 10.0 * n}, {"D", n - 1}});
            total += 10.0 * n;
        }
        // Runs after order() because it updates the row made there. The total is the sum of the
        // lines, so {1, 2, 3} gives 60 with 55 owed. The paid 5 and the delivered 7 are not zero,
        // so a copy that carried them over would be noticed.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_MONEY = :T, BILL_ORDER_KICKBACK_MONEY = 0, BILL_ORDER_SHOULD_MONEY = :T, "
                  "BILL_ORDER_TAX_MONEY = 0, BILL_OTAX_SHOULD_MONEY = :T, BILL_ORDER_PAY_MONEY = 5, BILL_ORDER_OWE_MONEY = :T - 5, "
                  "BILL_ORDER_OUT_MONEY = 7, ORDER_DATE = '2025-01-02', ORDER_OUT_DATE = '2025-02-03', "
                  "BILL_ORDER_TEXT_NOTE = '加急', CLIENT_REGION_ID = '001' WHERE ORDER_RECORD_ID = :O",
                  {{"O", record}, {"T", total}});
    }
    // The next new-number dialog: `typed` and "确定" (`then` runs after its check passed).
    void typeNumber(const QString& typed, std::function<void()> then = {})
    {
        // Both arguments are captured by value because the handler runs after typeNumber has
        // returned. The cast to a reference throws when some other dialog opens in this place.
        seam.modalHandlers.push_back([typed, then](QDialog& d) {
            auto& dialog = dynamic_cast<TSetBillIDForm&>(d);
            dialog.QZEdit1->setText(typed);
            dialog.Button_okClick();
            // This is the moment between the dialog's own check of the number and the caller's use
            // of it. A refused number leaves another result, and then `then` does not run.
            if (then && dialog.result() == TSetBillIDForm::mrOk)
                then();
            return dialog.result();
        });
    }
    QStringList lineRows(const QString& order)
    {
        QStringList l;
        QSqlQuery q = db().select("SELECT DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW, CREATE_NAME "
                                  "FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :O ORDER BY DETAIL_RECORD_ID",
                                  {{"O", order}});
        while (q.next())
            l << QStringLiteral("%1 %2 %3/%4 %5").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toDouble())
                     .arg(q.value(3).toDouble()).arg(q.value(4).toString());
        return l;
    }
    double header(const QString& order, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text. Pass a
        // literal column name here, never typed text; the order's ID is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O").arg(QLatin1String(column)),
                           {{"O", order}})
            .toDouble();
    }
    int orderCount() { return count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"); }
};

// ---------------------------------------------------------------- save

TEST_F(OrderCommands, SaveRefusesInItsOrderAndKeepsBothBeingEdited)
{
    // With false the window does not number orders itself, so the new order keeps the two blanks
    // in ORDER_ID until a number is entered.
    TSelectOrderEndproductDetailForm& w = open(false);
    w.Button_New->click();
    const QString id = field(orders(), "ORDER_RECORD_ID");
    struct Step {
        std::function<void()> fill;
        const char* refusal;
    };
    // The steps add up: each one supplies a value and keeps those of the steps before, so the
    // refusal shown is that of the next check in the save. The order is number, client, product
    // number, product name, unit, quantity. The first step leaves the number at its two blanks,
    // which count as no number.
    const Step steps[] = {
        {[] {}, "必须输入订单编号"},
        {[&] { orders().fieldByName("ORDER_ID")->setAsString(" 2025-9 "); }, "必须有客户名称,请从弹出的窗口里选择一个客户"},
        {[&] {
             // A client's name and number alone do not make a client. The refusal stays the same
             // as in the step before until CLIENT_RECORD_ID is set as well.
             orders().fieldByName("CLIENT_NAME")->setAsString("华南贸易");
             orders().fieldByName("CLIENT_ID")->setAsString("K001");
         },
         "必须有客户名称,请从弹出的窗口里选择一个客户"},
        {[&] { orders().fieldByName("CLIENT_RECORD_ID")->setAsString("C1"); }, "必须有产品编号,请从弹出的窗口里选择销售的产品"},
        {[&] { lines().fieldByName("ENDPRODUCT_ID")->setAsString("A1"); }, "必须有产品名称,请从弹出的窗口里选择销售的产品"},
        {[&] { lines().fieldByName("ENDPRODUCT_NAME")->setAsString("冰箱"); }, "必须从弹出的窗口里选择产品,不然没有产品单位"},
        {[&] { lines().fieldByName("ENDPRODUCT_UNIT")->setAsString("台"); }, "订购数量必须输入一个数字"},
    };
    for (const Step& s : steps) {
        s.fill();
        // Drops the earlier messages, so the comparison below also proves that one click tells
        // exactly one refusal although several values may be missing.
        seam.clear();
        w.button_save->click();
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(s.refusal)});
        EXPECT_TRUE(orders().editing());
        EXPECT_TRUE(lines().editing());
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 0);
        // 新单 has already stored the header with two blanks as its number. A refused save must
        // leave that row as it was, even when the number has been entered in the window.
        EXPECT_EQ(value("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", id}}), "  ");
    }
    // The quantity is the last value the save asks for. The test sets no price, and the save still
    // goes through.
    lines().fieldByName("DETAIL_ORDER_NUMBER")->setAsString("2");
    seam.clear();
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", id}}), "2025-9"); // trimmed
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 1);
    EXPECT_FALSE(orders().editing());
}

// A refusal is told once and leaves the focus on the editor of what the save lacks.
TEST_F(OrderCommands, ARefusedSaveFocusesTheEditorOfWhatItLacks)
{
    TSelectOrderEndproductDetailForm& w = open(false);
    w.Button_New->click();
    // The fills add up here too. The third step gives the whole client at once, record ID
    // included, so the focus moves on to the product number.
    const struct {
        std::function<void()> fill;
        const char* focused;
    } steps[] = {
        {[] {}, "QZDBEdit_ORDER_ID"},
        {[&] { orders().fieldByName("ORDER_ID")->setAsString("2025-9"); }, "QZDBComboEdit_CLIENT_NAME"},
        {[&] {
             orders().fieldByName("CLIENT_NAME")->setAsString("华南贸易");
             orders().fieldByName("CLIENT_ID")->setAsString("K001");
             orders().fieldByName("CLIENT_RECORD_ID")->setAsString("C1");
         },
         "QZDBComboEdit_ENDPRODUCT_ID"},
        {[&] { lines().fieldByName("ENDPRODUCT_ID")->setAsString("A1"); }, "QZDBComboEdit_ENDPRODUCT_NAME"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.focused);
        s.fill();
        seam.clear();
        w.button_save->click();
        // One message although every later value is missing too: the save stops at its first
        // refusal, and the focus goes to the editor belonging to it.
        EXPECT_EQ(seam.texts().size(), 1) << seam.texts().join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), editor(s.focused));
    }
}

// A renamed editor is told by its name as the window looks it up, never a null pointer.
TEST_F(OrderCommands, AnEditorLookedUpByAWrongNameOrKindIsToldByName)
{
    TSelectOrderEndproductDetailForm& w = open(false);
    EXPECT_EQ(w.editorOf<TQZDBComboEdit>(QStringLiteral("QZDBComboEdit_CLIENT_NAME")), editor("QZDBComboEdit_CLIENT_NAME"));
    // Gives back the message of the error thrown, or an empty string when the lookup throws
    // nothing. A lookup that quietly returned would therefore fail the contains() checks below.
    const auto told = [](const std::function<void()>& lookUp) {
        try {
            lookUp();
        } catch (const qz::Error& e) {
            return e.message();
        }
        return QString();
    };
    const QString missing = told([&] { w.editor(QStringLiteral("QZDBEdit_ORDER_NUMBER")); });
    EXPECT_TRUE(missing.contains(QStringLiteral("QZDBEdit_ORDER_NUMBER"))) << missing.toStdString();
    // This editor exists but is of another kind. The message has to name both the editor and the
    // kind asked for, otherwise it would read like a missing editor.
    const QString kind = told([&] { w.editorOf<TQZDBComboEdit>(QStringLiteral("QZDBEdit_ORDER_ID")); });
    EXPECT_TRUE(kind.contains(QStringLiteral("QZDBEdit_ORDER_ID")) && kind.contains(QStringLiteral("TQZDBComboEdit")))
        << kind.toStdString();
}

TEST_F(OrderCommands, ASaveThatFailsWritesNeitherHeaderNorLine)
{
    storedOrder("B1", "1", {1});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    w.button_edit->click(); // the header and its line
    ASSERT_TRUE(orders().editing());
    ASSERT_TRUE(lines().editing());
    orders().fieldByName("BILL_ORDER_TEXT_NOTE")->setAsString("改过");
    // The line's money goes from 10 to 50, so a save has to write the line and also a new total in
    // the header.
    lines().fieldByName("DETAIL_ORDER_MONEY")->setAsString("50");
    // Refuses the line's UPDATE alone; the header could still be written. The save therefore has
    // to treat both as one unit.
    refuseWrites(db(), "REFUSE_LINE", "UPDATE", "QZ_ORDER_DETAIL_TABLE");
    w.button_save->click();
    EXPECT_FALSE(seam.texts().isEmpty());
    // Read from the database: a header kept from the failed save would show the new note here, or
    // 50 as the total below.
    EXPECT_EQ(value("SELECT BILL_ORDER_TEXT_NOTE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), "加急");
    EXPECT_EQ(header("B1", "BILL_ORDER_MONEY"), 10.0);
    // The window stays in editing with the typed values, so the clerk can press 保存 again without
    // typing anything twice.
    EXPECT_TRUE(orders().editing());
    EXPECT_TRUE(lines().editing());
    EXPECT_EQ(field(orders(), "BILL_ORDER_TEXT_NOTE"), "改过");
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_MONEY"), "50");
    allowWrites(db(), "REFUSE_LINE", "QZ_ORDER_DETAIL_TABLE");
    seam.clear();
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The same click now stores both, and the header's total follows the line's money typed before
    // the failure.
    EXPECT_EQ(header("B1", "BILL_ORDER_MONEY"), 50.0);
    EXPECT_EQ(value("SELECT BILL_ORDER_TEXT_NOTE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), "改过");
    EXPECT_FALSE(orders().editing());
    EXPECT_FALSE(lines().editing());
}

// A number typed behind the insert rule's two blanks is stored trimmed
// whichever command saves the header first (增行 writes it with the line's
// totals, 保存 with the whole order), and a second order typed with that
// number, with or without blanks around it, is refused by either command.
TEST_F(OrderCommands, ATypedNumberIsStoredTrimmedAndRefusedWhenTakenByEverySave)
{
    // Enters an order the way a clerk does, up to the point where it could be saved: number by
    // keys, client and product through their dialogs, then the quantity. The caller chooses which
    // command saves it.
    const auto newOrder = [&](const QString& typed) -> TSelectOrderEndproductDetailForm& {
        TSelectOrderEndproductDetailForm& w = open(false);
        w.Button_New->click();
        QLineEdit* number = editor("QZDBEdit_ORDER_ID");
        EXPECT_EQ(QApplication::focusWidget(), number);
        EXPECT_EQ(number->text(), "  ");
        // With false the caret moves to the end without selecting, so the keys add to the blanks
        // and do not replace them. DD001 stands in the editor as two blanks and DD001, which is
        // what the save has to trim.
        number->end(false); // behind the blanks, where the caret stands
        for (QChar c : typed) {
            // Goes through the editor's key handling, which setText() would pass by. QLineEdit
            // inserts the text the event carries, so the key code does not matter, and sendEvent()
            // has handled the event before it goes out of scope.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(number, &press);
        }
        // The choice is queued first, because the click on the next line opens a modal dialog that
        // does not return until it is answered. The product below works the same way, with Return
        // as the key that opens it.
        chooseClient("C1");
        combo("QZDBComboEdit_CLIENT_NAME")->button()->click();
        type("QZDBComboEdit_ENDPRODUCT_ID", "A1");
        chooseProduct({"A1"});
        key(Qt::Key_Return);
        type("QZDBEdit_DETAIL_ORDER_NUMBER", "2");
        return w;
    };
    const auto storedNumbers = [&] {
        QStringList l;
        QSqlQuery q = db().select("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE ORDER BY ORDER_RECORD_ID");
        while (q.next())
            l << q.value(0).toString();
        return l;
    };
    for (const bool addFirst : {true, false}) {
        SCOPED_TRACE(addFirst ? "增行 first" : "保存 at once");
        // Empties the book so that DD001 is free again in the second round; otherwise the first
        // order there would already be refused as a duplicate.
        db().exec("DELETE FROM QZ_ORDER_DETAIL_TABLE");
        db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE");
        seam.clear();
        TSelectOrderEndproductDetailForm& first = newOrder(QStringLiteral("DD001"));
        if (addFirst) {
            first.button_add->click();
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            EXPECT_EQ(storedNumbers(), QStringList{"DD001"}) << "the header saved with the line";
            // A second line after 增行, so that the final 保存 runs on an order whose header is
            // already stored under DD001. It must not take its own number for a duplicate.
            type("QZDBComboEdit_ENDPRODUCT_ID", "A2");
            chooseProduct({"A2"});
            key(Qt::Key_Return);
            type("QZDBEdit_DETAIL_ORDER_NUMBER", "1");
        }
        first.button_save->click();
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(storedNumbers(), QStringList{"DD001"});
        // The second form is typed behind the two blanks as well, so it stands in the editor with
        // three blanks before it and one behind. Comparing without trimming would let it through.
        for (const QString& again : {QStringLiteral("DD001"), QStringLiteral(" DD001 ")}) {
            SCOPED_TRACE(again.toStdString());
            TSelectOrderEndproductDetailForm& w = newOrder(again);
            seam.clear();
            (addFirst ? w.button_add : w.button_save)->click();
            EXPECT_EQ(seam.texts(), QStringList{"单据编号重复"});
            EXPECT_TRUE(orders().editing());
            // The refused order's own header is in the book too, stored by 新单, so the list is
            // longer than one. What counts is that DD001 occurs once.
            const QStringList numbers = storedNumbers();
            EXPECT_EQ(numbers.count(QStringLiteral("DD001")), 1) << numbers.join('|').toStdString();
            // Takes the refused order out again, so the next round starts with the first order
            // alone.
            w.button_cancel->click();
        }
    }
}

// ---------------------------------------------------------------- cancel

// 新单 stores the header at once; a cancel whose delete fails leaves the
// window in its new bill, so that the empty header does not stay behind in
// the book: the next cancel, once the delete can run, takes it.
TEST_F(OrderCommands, ANewOrderStaysNewUntilItsCancelHasDeletedIt)
{
    InstallAppExceptionHandler(); // errors reach the clerk as in the program
    // Takes the handler away however the test ends, also when an ASSERT returns early, so that
    // later tests run without it.
    qz::Finally uninstall([] { qz::setExceptionHandler({}); });
    // Each case has a way to make the delete fail, a way to let it run again and the message the
    // clerk must get. The steps below are the same for both.
    const struct {
        const char* what;
        std::function<void()> fail, mend;
        QString told;
    } cases[] = {
        {"the delete refused", [&] { refuseWrites(db(), "KEEP_HEADER", "DELETE", "QZ_ORDER_MASTER_TABLE"); },
         [&] { allowWrites(db(), "KEEP_HEADER", "QZ_ORDER_MASTER_TABLE"); }, QStringLiteral("数据删除过程发生错误")},
        // A server ends the desk's session; a file book has no session to
        // end, so its delete meets the error the platform raises for one.
        {"the connection lost",
         [&] {
             if (db().isServer()) {
                 // The second connection ends the session of the first, whose process ID is read
                 // before the call. The 5000 is a timeout in milliseconds: the call waits up to
                 // that long for the session to end, so the cancel does not run while it is still
                 // closing.
                 tmp.second().scalar("SELECT pg_terminate_backend(CAST(:P AS INTEGER), 5000)", {{"P", db().scalar("SELECT pg_backend_pid()")}});
                 return;
             }
             // Throws on the header's DELETE and lets other statements pass, so the fault falls
             // exactly on the cancel.
             qz::Database::setStatementHook([](const QString& sql) {
                 if (sql.startsWith(QLatin1String("DELETE FROM QZ_ORDER_MASTER_TABLE")))
                     throw qz::EDBEngineError(qz::DbErrorKind::LostConnection, QStringLiteral("the connection was lost"));
             });
         },
         [] { qz::Database::setStatementHook({}); }, QStringLiteral("与数据库服务器的连接已断开,本次操作的数据没有保存")},
    };
    // The hook is shared by all databases of the process. It is cleared here too, in case an
    // ASSERT leaves the loop while it is set.
    qz::Finally unhook([] { qz::Database::setStatementHook({}); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSelectOrderEndproductDetailForm& w = open(false);
        w.Button_New->click();
        const QString id = field(orders(), "ORDER_RECORD_ID");
        // The header is in the book before anything is typed or saved. That is why a cancel has to
        // delete a row, and why it can fail.
        ASSERT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", id}}), 1);
        c.fail();
        seam.clear();
        w.button_cancel->click();
        EXPECT_EQ(seam.texts(), QStringList{c.told});
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", id}}), 1);
        EXPECT_TRUE(orders().editing()) << "the new order is still being entered";
        EXPECT_TRUE(lines().editing());
        EXPECT_TRUE(w.button_cancel->isEnabled());
        // The same record as before the cancel: the window has neither begun another order nor
        // gone back to an earlier one.
        EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), id);
        // For an ended session this merely clears a hook that was not set, so the second cancel
        // works only if the program has got its connection back by itself.
        c.mend();
        seam.clear();
        w.button_cancel->click();
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :R", {{"R", id}}), 0);
        EXPECT_FALSE(orders().editing());
        EXPECT_FALSE(lines().editing());
    }
}

// ---------------------------------------------------------------- status

TEST_F(OrderCommands, TheStatusDialogPostsAndTheClientRowShowsTheBalance)
{
    // The lines make 10 + 20 = 30, the amount the client's balance has to move by.
    storedOrder("B1", "1", {1, 2});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    TQZQuery clients(&window);
    clients.setSql("SELECT * FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'");
    clients.setCachedUpdates(true);
    clients.OpenData();
    // Hands the window a client row held outside it. An approval has to change the balance in this
    // dataset as well as in the table, and the test reads both.
    w.ClientData = &clients;
    // Queues one answer for the status dialog, so it is called once before each click on
    // button_Ok.
    auto answer = [this](const char* status) {
        seam.modalHandlers.push_back([status](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            EXPECT_EQ(dialog.QZComboBox1->count(), 3);
            dialog.QZComboBox1->setCurrentText(QString::fromUtf8(status));
            dialog.Button_okClick();
            return dialog.result();
        });
    };
    answer("已审核");
    w.button_Ok->click();
    EXPECT_EQ(field(orders(), "STATUS"), QStringLiteral("已审核"));
    // The whole 30 is added, not the 25 that storedOrder leaves owing after its payment of 5.
    EXPECT_EQ(clients.fieldByName("CLIENT_OWE_MONEY")->asFloat(), 30.0);
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toDouble(), 30.0);
    // Approved, the order refuses editing; set back, the balance goes down again.
    seam.clear();
    w.button_edit->click();
    EXPECT_FALSE(seam.texts().isEmpty());
    EXPECT_FALSE(orders().editing());
    answer("未审核");
    w.button_Ok->click();
    EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("未审核"));
    EXPECT_EQ(clients.fieldByName("CLIENT_OWE_MONEY")->asFloat(), 0.0);
    // After a status change the orders dataset must have the list's `whole` rule as its update
    // object again, not one that serves the status alone.
    EXPECT_EQ(orders().updateObject(), &list->rules.whole);
}

// ---------------------------------------------------------------- copy

TEST_F(OrderCommands, ACopyOfAPartlyDeliveredOrderIsANewOrderWithNothingPaidOrDelivered)
{
    // The gaps in 2, 5, 7 show whether a copy numbers its lines anew. The status is 已审核, so the
    // copy's 未审核 cannot simply have been taken over.
    storedOrder("B1", "2025-1", {2, 5, 7}, "已审核");
    // Sets the clock before the window opens, so that the copy's order date is known in advance.
    setNow(QDateTime(QDate(2025, 3, 9), QTime(8, 0)));
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    typeNumber(QStringLiteral(" 2025-A "));
    w.Button_Copy->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("单据数据复制完成")});
    ASSERT_EQ(orderCount(), 2);
    const QString copy = field(orders(), "ORDER_RECORD_ID");
    EXPECT_NE(copy, "B1");
    EXPECT_EQ(field(orders(), "ORDER_ID"), "2025-A");
    EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", copy}}), QStringLiteral("未审核"));
    EXPECT_EQ(value("SELECT ORDER_DATE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", copy}}), "2025-03-09");
    // The order date is that of the copying, but the delivery date is taken over from the source.
    EXPECT_EQ(value("SELECT ORDER_OUT_DATE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", copy}}), "2025-02-03");
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID || CLIENT_REGION_ID || BILL_ORDER_TEXT_NOTE FROM QZ_ORDER_MASTER_TABLE "
                    "WHERE ORDER_RECORD_ID = :O",
                    {{"O", copy}}),
              QStringLiteral("C1001加急"));
    // 20 + 50 + 70 = 140. With nothing paid the copy owes all of it, while the source owes 135.
    EXPECT_EQ(header(copy, "BILL_OTAX_SHOULD_MONEY"), 140.0);
    EXPECT_EQ(header(copy, "BILL_ORDER_PAY_MONEY"), 0.0);
    EXPECT_EQ(header(copy, "BILL_ORDER_OUT_MONEY"), 0.0);
    EXPECT_EQ(header(copy, "BILL_ORDER_OWE_MONEY"), 140.0);
    // The lines are numbered from 1 without gaps in the order of the source, nothing is delivered,
    // and the creator is the current user.
    EXPECT_EQ(lineRows(copy), (QStringList{"1 P2 0/0 张三", "2 P5 0/0 张三", "3 P7 0/0 张三"}));
    EXPECT_EQ(lines().recordCount(), 3); // the window shows the copy's lines
    // The source keeps its line numbers, deliveries and payment; copying only reads it.
    EXPECT_EQ(lineRows("B1"), (QStringList{"2 P2 1/1 王五", "5 P5 4/4 王五", "7 P7 6/6 王五"}));
    EXPECT_EQ(header("B1", "BILL_ORDER_PAY_MONEY"), 5.0);
}

TEST_F(OrderCommands, ANumberTakenByAnotherDeskMeanwhileCopiesNothing)
{
    storedOrder("B1", "2025-1", {1, 2});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    Database& other = tmp.second();
    // The insert runs once the dialog has accepted 2025-B and before the copy writes. The dialog's
    // check cannot see it, so the copy itself has to notice the taken number.
    typeNumber(QStringLiteral("2025-B"), [&] {
        other.exec("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, STATUS, CLIENT_RECORD_ID) "
                   "VALUES ('B9', '2025-B', '未审核', 'C2')");
    });
    w.Button_Copy->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有此单据编号,单据编号重复")});
    // Two orders are B1 and the other desk's B9. No header of the refused copy is among them, and
    // the two lines counted next are those of B1.
    EXPECT_EQ(orderCount(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 2);
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B1");
    // No row of the attempted copy is left in the window's dataset either.
    EXPECT_EQ(orders().recordCount(), 1);

    // A cancelled number dialog copies nothing either.
    seam.clear();
    seam.modalHandlers.push_back([](QDialog& d) {
        qz::guarded([&] { dynamic_cast<TSetBillIDForm&>(d).Button_CloseClick(); });
        return d.result();
    });
    w.Button_Copy->click();
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(orderCount(), 2);
}

TEST_F(OrderCommands, ACopyFailingAtItsSecondLineLeavesNothing)
{
    storedOrder("B1", "2025-1", {1, 2, 3});
    TSelectOrderEndproductDetailForm& w = open(true, "B1");
    refuseWrites(db(), "REFUSE_SECOND", "INSERT", "QZ_ORDER_DETAIL_TABLE", "NEW.DETAIL_RECORD_ID = 2");
    w.Button_Copy->click();
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("单据复制过程发生错误"))) << seam.texts().join('|').toStdString();
    EXPECT_FALSE(seam.texts().contains(QStringLiteral("单据数据复制完成")));
    // The header and the first line of the copy are gone again, and the window is back on B1 with
    // its three lines and not in editing.
    EXPECT_EQ(orderCount(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 3);
    EXPECT_EQ(orders().recordCount(), 1);
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B1");
    EXPECT_FALSE(orders().editing());
    EXPECT_EQ(lines().recordCount(), 3);
    allowWrites(db(), "REFUSE_SECOND", "QZ_ORDER_DETAIL_TABLE");
    seam.clear();
    w.Button_Copy->click(); // numbering on: no number is asked for
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("单据数据复制完成")});
    // The number is the year 2025 and the counter 0000001, so the failed copy before it has used
    // up no number.
    EXPECT_EQ(field(orders(), "ORDER_ID"), "20250000001");
}

// ---------------------------------------------------------------- delete

TEST_F(OrderCommands, ALineAReturnNamesStaysAndTheTotalsFollowADelete)
{
    storedOrder("B1", "1", {1, 2, 3});
    db().exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, ORDER_RECORD_ID, CLIENT_RECORD_ID, STATUS) "
              "VALUES ('R1', 'R1', '销售退货', 'B1', 'C1', '未审核')");
    db().exec("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('R1', 2, 'P2')");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    // The delete works on the current line, so the line is located first. Choice 1 then stands for
    // the line and choice 2, used in other tests, for the whole order.
    lines().locate("DETAIL_RECORD_ID", {2});
    answerChoice(1); // "删除单个产品销售订明细"
    w.button_delete->click();
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("删除选择窗口"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("有该的产品的发货记录,不能删除该产品")});
    EXPECT_EQ(lineRows("B1").size(), 3);

    // A delete that cannot write the order's totals leaves the line.
    lines().locate("DETAIL_RECORD_ID", {3});
    // Refuses just the update of the total, so the line's own DELETE can run. Three lines
    // afterwards show that it was taken back together with the failed total.
    refuseWrites(db(), "REFUSE_TOTALS", "UPDATE OF BILL_ORDER_MONEY", "QZ_ORDER_MASTER_TABLE");
    seam.clear();
    answerChoice(1);
    w.button_delete->click();
    EXPECT_FALSE(seam.texts().isEmpty());
    EXPECT_EQ(lineRows("B1").size(), 3);
    // The window's dataset must have the line again too, not just the table.
    EXPECT_EQ(lines().recordCount(), 3);
    EXPECT_EQ(header("B1", "BILL_ORDER_MONEY"), 60.0);
    allowWrites(db(), "REFUSE_TOTALS", "QZ_ORDER_MASTER_TABLE");

    lines().locate("DETAIL_RECORD_ID", {3});
    seam.clear();
    answerChoice(1);
    w.button_delete->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(lineRows("B1").size(), 2);
    EXPECT_EQ(lines().recordCount(), 2);
    // The totals are the sums of the lines left.
    EXPECT_EQ(header("B1", "BILL_ORDER_MONEY"), 30.0);
    EXPECT_EQ(header("B1", "BILL_OTAX_SHOULD_MONEY"), 30.0);
    EXPECT_EQ(header("B1", "BILL_ORDER_OWE_MONEY"), 25.0);
    // The header shown in the window follows at once; the test does not open the order again.
    EXPECT_EQ(field(orders(), "BILL_OTAX_SHOULD_MONEY"), "30");
}

TEST_F(OrderCommands, TheOrderGoesThroughItsListsRules)
{
    storedOrder("B1", "1", {1, 2});
    // B2 has no lines. It becomes the current order once B1 is deleted, and it then serves for the
    // delete without a choice.
    order("B2", "2");
    db().exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, STATUS) VALUES ('B1', 'Y001', '赵六', '未审核')");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    // Named by a delivery bill (or by a receipt): the order and its lines stay.
    for (const char* named : {"INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, ORDER_RECORD_ID, CLIENT_RECORD_ID, "
                              "STATUS) VALUES ('D1', 'D1', '销售发货', 'B1', 'C1', '未审核')",
                              "INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, ORDER_RECORD_ID, CLIENT_RECORD_ID, "
                              "STATUS) VALUES ('P1', 'P1', 'B1', 'C1', '未审核')"}) {
        db().exec(QString::fromUtf8(named));
        seam.clear();
        answerChoice(2);
        w.button_delete->click();
        // The choice of the whole order is answered, and after it comes one refusal and no further
        // question.
        EXPECT_EQ(seam.texts().size(), 1) << named;
        EXPECT_TRUE(seam.texts().value(0).startsWith(QStringLiteral("有该单据的"))) << seam.texts().join('|').toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 1);
        EXPECT_EQ(lineRows("B1").size(), 2);
        EXPECT_EQ(lines().recordCount(), 2);
        EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B1");
    }
    // Removes both bills, so that nothing names B1 any more and the same choice now succeeds.
    db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");
    seam.clear();
    answerChoice(2); // "删除该产品销售订单"
    w.button_delete->click();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_EMPLOYEE_TABLE"), 0); // its salespeople go with it
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B2");
    // The window has moved on to B2 and shows its lines, of which there are none; rows of the
    // deleted B1 must not stay in the grid.
    EXPECT_EQ(lines().recordCount(), 0);
    // An order without lines is asked about, then deleted.
    seam.clear();
    // No choice is queued here: without lines there is nothing to choose between, and a plain
    // question takes the place of the dialog.
    w.button_delete->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("是否删除该产品销售订单 ?")});
    EXPECT_EQ(orderCount(), 0);
}

// F7 on an approved order refuses before it asks anything: with lines no
// choice between a line and the order is offered, without lines no question;
// the order and its lines stay.
TEST_F(OrderCommands, AnApprovedOrderRefusesItsDeleteBeforeAnyQuestion)
{
    const QString refusal = QStringLiteral("状态为： “ 已审核 ”   的记录不能删除");
    storedOrder("B1", "1", {1, 2}, "已审核");
    // Together the two orders cover both ways a delete could ask: B1 has lines and would offer the
    // choice, B3 has none and would bring the question.
    order("B3", "3", QStringLiteral("已审核"));
    for (const char* record : {"B1", "B3"}) {
        SCOPED_TRACE(record);
        TSelectOrderEndproductDetailForm& w = open(false, record);
        // The key goes to the widget that has the focus, as a real key press does, and to the
        // window itself when none has it. F7 has to work from either.
        const QStringList told =
            seam.toldWithoutWindow([&] { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F7); });
        EXPECT_EQ(told, QStringList{refusal}) << told.join('|').toStdString();
        EXPECT_EQ(orderCount(), 2);
        EXPECT_EQ(lineRows("B1").size(), 2);
        EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), QString::fromLatin1(record));
    }
}

// ---------------------------------------------------------------- the new number dialog

TEST_F(OrderCommands, TheNewNumberDialogRefusesEmptyAndTakenNumbersAndEscChecks)
{
    order("B1", "2025-1");
    // The dialog runs on its own here, without the order window, and checks the numbers against
    // the stored orders.
    TSetBillIDForm dialog;
    dialog.show();
    struct Case {
        const char* typed;
        const char* refusal; // none: accepted
    };
    // Blanks alone count as empty, and blanks around a taken number do not make it a new one.
    for (const Case& c : {Case{"", "必须输入单据编号"}, Case{"   ", "必须输入单据编号"}, Case{"2025-1", "已有此单据编号,单据编号重复"},
                          Case{" 2025-1 ", "已有此单据编号,单据编号重复"}}) {
        seam.clear();
        dialog.QZEdit1->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(dialog.QZEdit1, Qt::Key_Escape); // Esc presses "确定"
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.refusal)}) << c.typed;
        // A refusal leaves the dialog open, so another number can be typed straight away.
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
    }
    seam.clear();
    dialog.QZEdit1->setText(QStringLiteral(" 2025-A "));
    QTest::keyClick(dialog.QZEdit1, Qt::Key_Escape);
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(dialog.result(), TSetBillIDForm::mrOk);
    // Number() gives the trimmed text, so callers need not trim it themselves.
    EXPECT_EQ(dialog.Number(), "2025-A");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新单据编号输入窗口"));
    EXPECT_EQ(dialog.QZEdit1->MaxLength(), 20);
}

// ---------------------------------------------------------------- a clerk's round

// Opened as the orders of one client open it, on the client list's row: the
// list shows the client's balance after each approval and withdrawal.
TEST_F(OrderCommands, AClerkSavesApprovesSetsBackCopiesAndDeletesWhileTheClientListShowsTheBalance)
{
    // The client list is a program with its own rights, so its catalogue entry and the current
    // user's rights row are made before the list is created.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
    db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES ('001', 'G001', '华南', 1)");
    // C1 is put into region 001 so that it appears under the tree node chosen below. The opening
    // balance of 12 shows that an approval adds to the balance and does not replace it.
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = '001', CLIENT_OWE_MONEY = 12, CLIENT_PHONE = '020-1' "
              "WHERE CLIENT_RECORD_ID = 'C1'");
    storedOrder("B1", "20250000001", {1});
    std::unique_ptr<TClientForm> clientList(TQZForm::Create<TClientForm>());
    clientList->show();
    clientList->QZTreeView->RootNode()->setExpanded(true);
    clientList->QZTreeView->setCurrentItem(clientList->QZTreeView->FindNode(QStringLiteral("001")));
    // The same dataset is handed to the order window below, so what the window does to the balance
    // can be read here without opening the list again.
    TQZQuery& clients = *clientList->Query;
    ASSERT_TRUE(clients.locate("CLIENT_RECORD_ID", {"C1"}));
    const auto shownBalance = [&] { return clients.fieldByName("CLIENT_OWE_MONEY")->asFloat(); };
    const auto storedBalance = [&] { return value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toDouble(); };
    seam.clear();

    TSelectOrderEndproductDetailForm& w = open(true, "B1", [&](TSelectOrderEndproductDetailForm& f) {
        f.ClientFixed = true;
        f.FixedClientRecordId = QStringLiteral("C1");
        f.FixedClientId = QStringLiteral("K001");
        f.FixedClientName = QStringLiteral("华南贸易");
        // This pointer and the next lead into clientList, which has to stay alive for as long as
        // the order window uses them.
        f.ClientData = &clients;
        f.ClientUpdateSql = &clientList->UpMoney;
    });
    EXPECT_EQ(lines().recordCount(), 1); // the fixture order's line
    // The one client is never picked here, whatever the state.
    QToolButton* pickClient = qobject_cast<TQZDBComboEdit*>(w.editor(QStringLiteral("QZDBComboEdit_CLIENT_NAME")))->button();
    EXPECT_FALSE(pickClient->isVisible());

    // A new order for the client with one priced line, saved.
    w.Button_New->click();
    EXPECT_FALSE(pickClient->isVisible());
    EXPECT_EQ(field(orders(), "CLIENT_NAME"), QStringLiteral("华南贸易"));
    // The phone is not among the fixed values given to the window; it comes from the client's own
    // row.
    EXPECT_EQ(field(orders(), "CLIENT_PHONE"), "020-1");
    type("QZDBComboEdit_ENDPRODUCT_ID", "A1");
    chooseProduct({"A1"});
    key(Qt::Key_Return);
    type("QZDBEdit_DETAIL_ORDER_NUMBER", "2");
    w.button_save->click();
    // ASSERT, because everything that follows needs this order stored.
    ASSERT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_FALSE(pickClient->isVisible());
    const QString made = field(orders(), "ORDER_RECORD_ID");
    // Two pieces at 88 make 176. The test types no price: it comes with the chosen product.
    EXPECT_EQ(header(made, "BILL_OTAX_SHOULD_MONEY"), 176.0);
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", made}}), "C1");

    // Approved and set back: the client list's row follows what is stored.
    const auto setStatus = [&](const char* status) {
        seam.modalHandlers.push_back([status](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            dialog.QZComboBox1->setCurrentText(QString::fromUtf8(status));
            dialog.Button_okClick();
            return dialog.result();
        });
        w.button_Ok->click();
    };
    setStatus("已审核");
    // 12 + 176 = 188, in the table and in the client list's row.
    EXPECT_EQ(storedBalance(), 188.0);
    EXPECT_EQ(shownBalance(), 188.0);
    setStatus("已发货"); // moves nothing
    EXPECT_EQ(shownBalance(), 188.0);
    // Set back from 已发货 straight to 未审核, the order takes its 176 off once and the opening 12 is
    // left.
    setStatus("未审核");
    EXPECT_EQ(storedBalance(), 12.0);
    EXPECT_EQ(shownBalance(), 12.0);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

    // Copied, then the copy deleted with its line; the balance stays.
    w.Button_Copy->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("单据数据复制完成")});
    const QString copy = field(orders(), "ORDER_RECORD_ID");
    ASSERT_NE(copy, made);
    EXPECT_EQ(lineRows(copy), QStringList{"1 A1 0/0 张三"});
    seam.clear();
    answerChoice(2); // "删除该产品销售订单"
    w.button_delete->click();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", copy}}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :O", {{"O", copy}}), 0);
    // B1 and the order made above remain; just the copy is gone.
    EXPECT_EQ(orderCount(), 2);
    // The copy was never approved, so neither making it nor deleting it may touch the balance.
    EXPECT_EQ(shownBalance(), 12.0);
    EXPECT_EQ(storedBalance(), 12.0);
}

// ---------------------------------------------------------------- navigation, print, product card

TEST_F(OrderCommands, StepsBetweenOrdersShowEachOrdersLines)
{
    storedOrder("B1", "1", {1});
    // The two orders have different numbers of lines, so a grid that kept the lines of the order
    // before would be noticed.
    storedOrder("B2", "2", {1, 2});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    EXPECT_EQ(lines().recordCount(), 1);
    w.button1_next->click();
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B2");
    EXPECT_EQ(lines().recordCount(), 2);
    w.button1_next->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    // A step past the last order tells so and stays where it is, with that order's lines still
    // shown.
    EXPECT_EQ(lines().recordCount(), 2);
    seam.clear();
    w.button1_first->click();
    w.button1_prior->click();
    // One message in all: going to the first order says nothing, and just the step before it is
    // refused.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
    EXPECT_EQ(lines().recordCount(), 1);
}

TEST_F(OrderCommands, ACancelledNewOrderGivesBackTheOrderBeforeWithItsLines)
{
    storedOrder("B1", "1", {1, 2, 3, 4});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    ASSERT_EQ(w.DBGrid->view()->model()->rowCount(), 4);
    key(Qt::Key_F3); // "新单": the grid stands empty for the new order
    ASSERT_TRUE(w.NewBill());
    // The one row is the empty line begun together with the new order; the four lines of B1 are
    // out of the dataset.
    EXPECT_EQ(lines().recordCount(), 1);
    key(Qt::Key_F9); // "取消": the new order goes, B1 is current again
    EXPECT_EQ(orderCount(), 1);
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B1");
    EXPECT_EQ(lines().recordCount(), 4);
    EXPECT_EQ(w.DBGrid->view()->model()->rowCount(), 4);
    // 10 + 20 + 30 + 40 = 100: the footer has to be summed again over the lines that came back,
    // not just the grid filled.
    EXPECT_EQ(w.DBGrid->FooterValue(QStringLiteral("DETAIL_ORDER_MONEY")), std::optional<double>(100));
    // The next new order starts from there as well.
    key(Qt::Key_F3);
    EXPECT_TRUE(w.NewBill());
    key(Qt::Key_F9);
    EXPECT_EQ(lines().recordCount(), 4);
}

TEST_F(OrderCommands, PrintHandsTheLineFieldsThenTheHeaderFields)
{
    storedOrder("B1", "1", {1});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    // The handler looks at what the window has given the chooser and then cancels, so nothing is
    // printed.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        EXPECT_EQ(chooser.PrintIndex, "SelectOrderEndproductDetail");
        EXPECT_EQ(chooser.LayoutKind, 2);
        EXPECT_EQ(chooser.ChoiceTextMD, QStringLiteral("设置销售订单报表(主从表报表模版)"));
        EXPECT_EQ(chooser.DataSetSpec1, "M,SellOrderEndproductForm.Query");
        EXPECT_EQ(chooser.DataSetSpec2, "D,SelectOrderEndproductDetailForm.Query");
        const TPrintFieldsArray& f = chooser.PrintFieldsMD;
        EXPECT_GT(f.size(), 2u);
        // EXPECT does not stop the handler, and ASSERT cannot be used in a lambda that returns a
        // value. Without this return a short list would be read out of range, since size() - 2
        // wraps around below 2.
        if (f.size() <= 2)
            return int(TQZForm::mrCancel);
        EXPECT_EQ(f.front().FieldName, "DETAIL_RECORD_ID");
        EXPECT_EQ(f.front().DataSetAlias, "D");
        EXPECT_TRUE(f.front().Detail);
        // The end of the list belongs to the header, alias M, as its beginning belongs to the
        // lines, alias D.
        EXPECT_EQ(f[f.size() - 2].FieldName, "ORDER_ID");
        EXPECT_EQ(f.back().DataSetAlias, "M");
        return int(TQZForm::mrCancel);
    });
    w.Button_Print->click();
    EXPECT_EQ(seam.modalTitles.size(), 1u);
}

// Every print path of the chooser puts the lines back on the line they stood
// on, so "编辑" edits that line; twice in one chooser too.
TEST_F(OrderCommands, EveryPrintPathPutsTheLinesBackOnTheirLine)
{
    storedOrder("B1", "1", {1, 2, 3, 4});
    choosertest::WindowPrint print(db());
    print.enrol();
    const QString pdf = print.folder.filePath(QStringLiteral("order.pdf"));
    auto paths = choosertest::printPaths(seam);
    // The second print in the same chooser needs a file name of its own, so one is queued between
    // the two key presses.
    paths.push_back({"打印[F11] twice", [&](TSelectPrintTableForm& c) {
                         QTest::keyClick(c.RadioGroup, Qt::Key_F11);
                         seam.files.push_back(pdf);
                         QTest::keyClick(c.RadioGroup, Qt::Key_F11);
                     }});
    for (const auto& [path, run] : paths) {
        SCOPED_TRACE(path);
        // Removes the file of the path before, so that finding it afterwards proves this path has
        // printed.
        QFile::remove(pdf);
        TSelectOrderEndproductDetailForm& w = open(false, "B1");
        ASSERT_EQ(lines().recordCount(), 4);
        // Starts on the first of four lines, so a print that left the lines at their end would
        // show in recNo() and in the grid's row.
        lines().first();
        seam.modalHandlers.push_back(choosertest::printFirstBy(seam, pdf, run));
        key(Qt::Key_F11);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        // An empty queue shows that the chooser did open and took its handler.
        EXPECT_TRUE(seam.modalHandlers.empty());
        EXPECT_EQ(lines().recNo(), 0);
        EXPECT_EQ(w.DBGrid->view()->currentIndex().row(), 0);
        key(Qt::Key_F6); // "编辑": the first line
        EXPECT_EQ(field(lines(), "DETAIL_RECORD_ID"), "1");
        key(Qt::Key_F9);
        // Drops a handler that was not used, which would otherwise answer the first dialog of the
        // next path.
        seam.modalHandlers.clear();
    }
}

TEST_F(OrderCommands, TheReceiptsOfTheOrderOpenWhileBrowsingUnderTheReceiptProgramsRight)
{
    storedOrder("B1", "1", {1});
    QStringList opened;
    // Puts a recorder in place of what opens the receipts, so the test sees which order the window
    // passes on without opening another form.
    qz::orders::ShowOrderEntryReceipts = [&opened](TSelectOrderEndproductDetailForm& entry) {
        opened << entry.MasterQuery->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString();
    };
    // The recorder holds a reference to the local `opened` and must not outlive it. Being declared
    // later, this guard runs before the list is destroyed.
    qz::Finally off([] { qz::orders::ShowOrderEntryReceipts = {}; });
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    ASSERT_TRUE(w.SpeedButton2->isEnabled());
    w.SpeedButton2->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售收款管理\"中的权限")});
    // The right is given while the window is open, and the next click already finds it: rights are
    // looked up at the click, not kept from the opening.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"), 1, 3);
    formstest::rightsRow(db(), gCurrentUserId, 1, 3, QStringLiteral("0001000"));
    w.SpeedButton2->click();
    // One entry after two clicks: the refused first click has opened nothing.
    EXPECT_EQ(opened, QStringList{"B1"});
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
}

TEST_F(OrderCommands, TheProductCardNeedsTheBrowseRightOfTheProducts)
{
    storedOrder("B1", "1", {1});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    ASSERT_TRUE(w.SpeedButton5->isEnabled());
    w.SpeedButton5->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
    // The refusal comes before the card is created, so no dialog has been opened.
    EXPECT_TRUE(seam.modalTitles.empty());
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());

    // With the right the card opens on the line's product, its definitions seeded.
    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001000"));
    seam.clear();
    QString shownProduct;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowEndProductForm&>(d);
        // The product is read inside the handler, while the card is certain to exist. The variable
        // outside carries it to the check after the click.
        shownProduct = card.SourceQuery->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        return int(TQZForm::mrCancel);
    });
    w.SpeedButton5->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(shownProduct, "P1");
    EXPECT_EQ(count("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 7);
    EXPECT_TRUE(w.SpeedButton5->isEnabled());
}

} // namespace
