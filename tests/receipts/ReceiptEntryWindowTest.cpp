// The receipt entry window driven through its real editors, buttons and
// dialogs over a receipt list's query: the save prompts in their order, the
// region of a new receipt, the order pick, approval and withdrawal from the
// window, the client card, and the window's size.
#include "ReceiptBook.h"
#include "ReceiptFieldDefaults.h"
#include "TEditSellPayMoneyForm.h"
#include "TQZDBComboEdit.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectPrintTableForm.h"
#include "TSetStatusForm.h"
#include "TShowClientSellFindForm.h"
#include "TQZ3DLabel.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "QZErrorHandler.h"
#include "QZFinally.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace receiptstest;

// The fixture holds what the window's opener would own: the list query, the rule sets, the two
// definition queries and the pickers. A test calls open() first, because editor(), type() and
// key() work on the window it made. The choose... helpers queue an answer for the next modal
// dialog, so they go before the click or key that opens that dialog. What the window stored is
// then read back through the query or by SQL.
class ReceiptEntry : public ReceiptBook {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the seeding and the extra order below are written into its
        // database.
        ReceiptBook::SetUp();
        qz::SeedReceiptDefinitions(db());
        // An order whose region was never set.
        owedOrder("O5", "20250000005", 80, "C2", "");
        // The empty region given to owedOrder becomes NULL here. Picking O5 therefore fills the
        // client and the amount but leaves the receipt without a region, and the save test needs
        // that to reach its region prompt.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_REGION_ID = NULL WHERE ORDER_RECORD_ID = 'O5'");
    }
    void TearDown() override
    {
        // The window holds plain pointers to the queries, rules and pickers, so it goes before the
        // base fixture takes down what they work on.
        form.reset();
        ReceiptBook::TearDown();
    }
    // Opens the window as the receipt list does.
    TEditSellPayMoneyForm& open(bool add, const char* region = "G001", const char* current = nullptr)
    {
        // An earlier window goes before the query under it is closed and opened again. A reference
        // returned by a former call to open() is dead from here on.
        form.reset();
        // Hooked handlers show that the list query was set up by an earlier call. Only the first
        // call goes through openReceipts; later ones close and open the query, which also brings
        // in rows that a test changed by SQL in between.
        if (!receipts.HandlersHooked())
            openReceipts(receipts, rules);
        else {
            receipts.CloseData();
            receipts.OpenData();
        }
        // Without a record the query stays where opening left it. The fallback to the current
        // receipt's region depends on this position.
        if (current)
            goTo(receipts, current);
        definitions.setSql(QStringLiteral("SELECT  *  FROM  SYS_SELL_PAY_MONEY_FIELD_TABLE ORDER BY FIELD_ORDER"));
        definitions.OpenData();
        clientFields.setSql(QStringLiteral("SELECT * FROM SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
        // The pickers are made once and serve every window of the test. The window gets plain
        // pointers to them, and the fixture keeps the ownership.
        if (!regionPicker) {
            regionPicker = std::make_unique<TSelectClientRegionForm>();
            employeePicker = std::make_unique<TSelectEmployeeForm>();
        }
        form.reset(TQZForm::Create<TEditSellPayMoneyForm>());
        // Everything is handed over before show(), so the window finds its query, rules and
        // definitions when it comes up. With AddMode set it starts on a new receipt: after
        // open(true) the first test finds the query in Insert without pressing anything.
        form->EditDataSet = &receipts;
        form->Rights = *receipts.Rights;
        form->ReceiptUpdate = &rules.whole;
        form->StatusUpdate = &rules.status;
        form->FieldDefQuery = &definitions;
        form->ClientFieldQuery = &clientFields;
        form->ClientRegionPicker = regionPicker.get();
        form->EmployeePicker = employeePicker.get();
        form->RegionId = QString::fromLatin1(region);
        form->AddMode = add;
        form->show();
        // Lets the events that show() posted arrive before the test sends keys of its own.
        QApplication::processEvents();
        return *form;
    }
    // Gives null when there is no editor of that name or when it is not a QLineEdit. type() checks
    // for this; tests that use the result directly rely on the editor being there.
    QLineEdit* editor(const char* name) { return qobject_cast<QLineEdit*>(form->editor(QString::fromLatin1(name))); }
    // Replaces the editor's text with key events instead of setText(), so the handling of typed
    // input runs too. An empty text just clears the field. A missing editor ends this helper only:
    // the failure is recorded and the calling test goes on.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = editor(name);
        ASSERT_TRUE(e) << name;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (QChar c : text) {
            // A line edit inserts the text that a key event carries, so one event per character
            // with an unknown key code can type any character, without looking up its key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
    }
    // Keys go to the widget with the focus, as on a real desk, so F8 right after type() is pressed
    // inside the editor just filled. With no focus anywhere the window itself gets the key.
    void key(int k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(k)); }
    QString field(const char* name) { return receipts.fieldByName(QString::fromLatin1(name))->asString(); }
    // The next order pick chooses `record`.
    void chooseOrder(const char* record)
    {
        // The handler runs when the next modal dialog opens. The cast to a reference throws if
        // that is another kind of dialog, so an unexpected prompt cannot pass as the order pick.
        // The pointer is captured, not its text, so it must still be valid then; callers pass
        // literals.
        seam.modalHandlers.push_back([record](QDialog& d) {
            auto& p = dynamic_cast<TShowClientSellFindForm&>(d);
            p.show();
            // A record that is not offered fails here, but the handler still confirms, so that the
            // dialog ends and the test can go on.
            EXPECT_TRUE(p.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QString::fromLatin1(record)}));
            p.button_OkClick();
            return p.result();
        });
    }
    void chooseRegion(const char* region)
    {
        seam.modalHandlers.push_back([region](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
            p.show();
            // The node is looked up by the region's number in the expanded tree and made current,
            // because OK takes over the current node.
            p.QZTreeView->RootNode()->setExpanded(true);
            p.QZTreeView->setCurrentItem(p.QZTreeView->FindNode(QString::fromLatin1(region)));
            p.Button_okClick();
            return p.result();
        });
    }
    void chooseStatus(const QString& status)
    {
        seam.modalHandlers.push_back([status](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            // The dialog offers two states. Callers pass kApproved or kUnapproved, and the same
            // helper serves both approval and withdrawal.
            EXPECT_EQ(dialog.QZComboBox1->count(), 2);
            dialog.QZComboBox1->setCurrentText(status);
            dialog.Button_okClick();
            return dialog.result();
        });
    }

    TQZQuery receipts{&window};
    ReceiptRules rules;
    TQZQuery definitions{&window};
    TQZQuery clientFields{&window};
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    std::unique_ptr<TSelectEmployeeForm> employeePicker;
    // Declared last, so it is destroyed first even without TearDown: members go in reverse order,
    // and the window points into those above it.
    std::unique_ptr<TEditSellPayMoneyForm> form;
};

// Follows one receipt from an empty insert to its withdrawal. The save is tried after each step
// and must give exactly one prompt and stay in Insert. Once the region is chosen it succeeds, and
// the same window then approves the receipt, refuses to edit it and takes the approval back.
TEST_F(ReceiptEntry, ASaveIsRefusedInTheseStepsUntilTheReceiptIsWholeThenApprovedAndWithdrawn)
{
    TEditSellPayMoneyForm& w = open(true);
    ASSERT_EQ(receipts.state(), DataSetState::Insert);
    EXPECT_EQ(field("SELL_PAY_DATE"), QStringLiteral("2025-03-01"));
    EXPECT_EQ(field("CLIENT_REGION_ID"), QString()) << "an empty list on the root gives no region";
    // One button does two jobs. While a receipt is being entered it picks the client's order;
    // after the save, further down, its caption has changed to the client's details.
    EXPECT_EQ(w.Button_Client->text(), QStringLiteral("客户订单选择"));
    // The steps build on each other and cannot be reordered. Each one mends what the prompt before
    // it named, which uncovers the next check: date, then amount, then client, then region.
    const struct {
        std::function<void()> step;
        const char* prompt;
    } steps[] = {
        {[&] { type("QZDBComboEdit_SELL_PAY_DATE", QString()); }, "付款日期字段必须输入"},
        {[&] { type("QZDBComboEdit_SELL_PAY_DATE", QStringLiteral("2025-03-01")); }, "付款金额字段必须输入"},
        {[&] { type("QZDBEdit_SELL_PAY_MONEY", QStringLiteral("100")); }, "必须选择一个客户"},
        {[&] {
             // O5 brings its client C2 and what it still owes, 80, which replaces the 100 typed a
             // step earlier. Its region is NULL, so the region is the one thing still missing.
             chooseOrder("O5");
             QTest::mouseClick(w.Button_Client, Qt::LeftButton);
         },
         "必须选择客户区域"},
    };
    for (const auto& s : steps) {
        s.step();
        // Drops whatever the step itself caused to be said, so that the list compared below holds
        // the save's prompt alone.
        seam.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(s.prompt)});
        EXPECT_EQ(receipts.state(), DataSetState::Insert);
    }
    EXPECT_EQ(field("SELL_PAY_MONEY"), QStringLiteral("80")) << "the order's outstanding amount is proposed";
    chooseRegion("002");
    QTest::mouseClick(w.Button_Type, Qt::LeftButton);
    seam.clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    ASSERT_EQ(receipts.state(), DataSetState::Browse);
    // Read from the table instead of the window. The amount is the order's 80 and not the typed
    // 100, and the status and the creator's name were filled in without any typing.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE CLIENT_RECORD_ID = 'C2' AND ORDER_RECORD_ID = 'O5' "
                    "AND CLIENT_REGION_ID = '002' AND SELL_PAY_MONEY = 80 AND STATUS = '未审核' AND CREATE_NAME = '张三'"),
              1);
    // The test gives no record number; the program makes one of 12 characters.
    EXPECT_EQ(field("SELL_PAY_RECORD_ID").size(), 12);
    EXPECT_EQ(w.Panel4->text(), kUnapproved);
    EXPECT_EQ(w.Panel4->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(w.Button_Client->text(), QStringLiteral("客户详细资料"));

    chooseStatus(kApproved);
    key(Qt::Key_F3);
    EXPECT_EQ(w.Panel4->text(), kApproved);
    EXPECT_NE(w.Panel4->palette().color(QPalette::Window), QColor(Qt::red));
    // The figures are the order's paid and outstanding amounts and then the client's debt. The 80
    // moves all three: 0 to 80, 80 to 0 and 0 to -80. The client's figure goes negative because
    // this order was not in its debt, as the 0/80/0 after the withdrawal shows.
    EXPECT_EQ(balances("O5", "C2"), "80/0/-80");
    // Approved, it is not edited.
    seam.clear();
    key(Qt::Key_F6);
    EXPECT_FALSE(seam.texts().isEmpty());
    EXPECT_EQ(receipts.state(), DataSetState::Browse);
    chooseStatus(kUnapproved);
    key(Qt::Key_F3);
    EXPECT_EQ(w.Panel4->text(), kUnapproved);
    EXPECT_EQ(balances("O5", "C2"), "0/80/0");
    EXPECT_EQ(balances(), "0/1000/1000") << "another order and client stay";
}

TEST_F(ReceiptEntry, ANewReceiptTakesTheListsRegionElseTheCurrentReceipts)
{
    receipt("R1", 300);
    // G001 is the root and the empty text is no choice at all. In both cases the new receipt takes
    // 001002 from R1, the current receipt. A real region, 002, wins over R1's.
    for (const auto& [chosen, region, name] : {std::tuple{"G001", "001002", "深圳"}, std::tuple{"", "001002", "深圳"},
                                               std::tuple{"002", "002", "华北"}}) {
        SCOPED_TRACE(chosen);
        TEditSellPayMoneyForm& w = open(false, chosen, "R1");
        // open() hands over the region's number only, so the name that belongs to 002 is set by
        // hand; the new receipt is expected to show it.
        if (QString::fromLatin1(chosen) == QLatin1String("002"))
            w.RegionName = QStringLiteral("华北");
        QTest::mouseClick(w.Button_add, Qt::LeftButton);
        ASSERT_EQ(receipts.state(), DataSetState::Insert);
        EXPECT_EQ(field("CLIENT_REGION_ID"), QString::fromLatin1(region));
        EXPECT_EQ(field("CLIENT_REGION_NAME"), QString::fromUtf8(name));
        // Gives up the insert, so the next round does not close the query over an unsaved receipt.
        key(Qt::Key_F9);
    }
}

TEST_F(ReceiptEntry, TheOrderPickFillsClientRegionAndAmountAndTheCardOpensInBrowse)
{
    receipt("R1", 300);
    TEditSellPayMoneyForm& w = open(false, "G001", "R1");
    EXPECT_EQ(w.QZ3DLabel1->Caption(), QStringLiteral("客户编号:K001  客户名称:华南贸易"));
    // Browsing, the button shows the client's card.
    seam.modalTitles.clear();
    // No answer is queued for this dialog; its title, noted by the seam, is all that is checked.
    QTest::mouseClick(w.Button_Client, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("客户资料显示窗口")});
    EXPECT_TRUE(w.Button_Client->isEnabled());

    key(Qt::Key_F6);
    ASSERT_EQ(receipts.state(), DataSetState::Edit);
    // The order is created while the window is already open, so the pick has to read the orders at
    // the click and not when the window came up.
    owedOrder("O6", "20250000006", 450, "C2", "002");
    chooseOrder("O6");
    QTest::mouseClick(w.Button_Client, Qt::LeftButton);
    QStringList filled;
    for (const char* f : {"ORDER_RECORD_ID", "CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_ID", "CLIENT_REGION_NAME",
                          "SELL_PAY_MONEY"})
        filled << field(f);
    // R1 belonged to another order and client, so this one pick has to replace all seven fields.
    // The amount becomes the 450 that O6 owes, and the apostrophe in the client's name has to come
    // through whole.
    EXPECT_EQ(filled, (QStringList{"O6", "C2", "K002", "O'Neil 商行", "002", "华北", "450"}));
    EXPECT_EQ(w.QZ3DLabel1->Caption(), QStringLiteral("客户编号:K002  客户名称:O'Neil 商行"));
    // The amount can be changed before saving.
    type("QZDBEdit_SELL_PAY_MONEY", QStringLiteral("400"));
    key(Qt::Key_F8);
    EXPECT_EQ(value("SELECT SELL_PAY_MONEY FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'R1'").toDouble(), 400.0);
    // Client and order are joined into one text, C2 followed by O6, so one comparison proves that
    // both were stored.
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID || ORDER_RECORD_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'R1'"),
              QStringLiteral("C2O6"));
    EXPECT_EQ(balances(), "0/1000/1000") << "an unapproved receipt moves nothing";
}

TEST_F(ReceiptEntry, PrintOffersTheReceiptTemplatesOnAFirstRun)
{
    receipt("R1", 300);
    TEditSellPayMoneyForm& w = open(false, "G001", "R1");
    // Two fields set by hand give the chooser a known number to receive: the handler below expects
    // two, neither of them a detail field.
    w.PrintFields = {{QStringLiteral("SELL_PAY_ID"), QStringLiteral("收款编号"), QStringLiteral("M"), true, true},
                     {QStringLiteral("SELL_PAY_MONEY"), QStringLiteral("收款金额"), QStringLiteral("M"), true, true}};
    // The expectations sit inside the handler and would be skipped unnoticed if no chooser opened.
    // The flag turns that into a failure.
    bool shown = false;
    seam.modalHandlers.push_back([&shown](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        chooser.show();
        shown = true;
        EXPECT_EQ(chooser.PrintIndex, QStringLiteral("EditSellPayMoneyForm"));
        EXPECT_EQ(chooser.LayoutKind, 1);
        EXPECT_EQ(chooser.ChoiceTextM, QStringLiteral("设置销售收款单据打印(报表模版)"));
        EXPECT_EQ(chooser.PrintFieldsM.size(), 2u);
        for (const TPrintFields& f : chooser.PrintFieldsM)
            EXPECT_FALSE(f.Detail) << f.FieldName.toStdString();
        EXPECT_GT(chooser.Query->recordCount(), 0) << "its default template is listed";
        // Cancelling ends the chooser without printing, so the test needs no printer.
        return int(TQZForm::mrCancel);
    });
    key(Qt::Key_F11);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

TEST_F(ReceiptEntry, TheWindowFitsTheSmallScreenWithTheDefaultPanel)
{
    receipt("R1", 300);
    TEditSellPayMoneyForm& w = open(false, "G001", "R1");
    EXPECT_LE(w.frameGeometry().width(), 1024);
    // The height limit leaves 50 pixels of a 768 pixel screen free.
    EXPECT_LE(w.frameGeometry().height(), 768 - 50);
    // A widget counts as visible only when its parents are shown as well, so this also proves that
    // the panel holding the editors is up.
    for (const char* name : {"QZDBEdit_SELL_PAY_ID", "QZDBComboEdit_SELL_PAY_DATE", "QZDBComboEdit_SELL_PAY_TEXT_FIELD1",
                             "QZDBEdit_SELL_PAY_MONEY", "QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME", "QZDBEdit_SELL_PAY_TEXT_NOTE"})
        EXPECT_TRUE(w.editor(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_EQ(editor("QZDBEdit_SELL_PAY_MONEY")->text(), QStringLiteral("300"));
    // The picture is saved only when the variable names a folder; an ordinary run writes nothing.
    if (const QByteArray dir = qgetenv("QZ_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/EditSellPayMoneyForm.png"));
}

// ---------------------------------------------------------------- amounts as typed

// Each case of the typed-number table into the amount, left and saved:
// stored as the number shown at 2 decimals, or refused by the amount's
// caption in the same words when it is left and at the save (an empty amount
// with the window's own message, at the save); a
// refund, a receipt beyond what the order owes and one of 0 are taken. Its 12
// characters are digits and the point: commas come on top.
TEST_F(ReceiptEntry, TheAmountStoresTheNumberItShowsOrTheSaveRefusesIt)
{
    namespace tn = typednumbers;
    InstallAppExceptionHandler(); // whatever goes wrong reaches the clerk as in the program
    // The handler is global to the program. The guard removes it on every way out, also when an
    // ASSERT leaves the test early.
    qz::Finally uninstall([] { qz::setExceptionHandler({}); });
    receipt("R1", 300);
    open(false, "G001", "R1");
    for (const tn::Case& c : tn::cases()) {
        SCOPED_TRACE(c.what);
        // Each case starts from a stored 300, whatever the case before it saved. The query is
        // closed and opened after this, because the SQL goes past it and it would still show the
        // old amount.
        db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_MONEY = 300");
        receipts.CloseData();
        receipts.OpenData();
        ASSERT_TRUE(goTo(receipts, "R1"));
        key(Qt::Key_F6);
        ASSERT_EQ(receipts.state(), DataSetState::Edit);
        QLineEdit* e = editor("QZDBEdit_SELL_PAY_MONEY");
        seam.clear();
        tn::enter(e, c);
        // The length limit is read from the editor itself, and all expectations are worked out
        // from it: what is said while typing, where the text is cut and which number is stored.
        // The cast is unchecked, so this editor has to be a TQZEdit.
        const int length = static_cast<TQZEdit*>(e)->MaxLength();
        EXPECT_EQ(seam.texts(), tn::saidWhileEntered(c, length, QStringLiteral("收款金额")));
        EXPECT_EQ(e->text(), tn::cut(c, length));
        // Left with Tab: text that is no number is refused there, once, and the focus stays.
        seam.clear();
        key(Qt::Key_Tab);
        // Lets anything that was posted when the field was left run before the messages and the
        // focus are checked.
        QApplication::processEvents();
        const QStringList left = tn::saidWhenLeft(c, length, QStringLiteral("收款金额"));
        EXPECT_EQ(seam.texts(), left);
        if (!left.isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), e);
        // No value here means that there is no number to store, either because the text is refused
        // or because the amount is empty. The next lines tell the two apart.
        const std::optional<double> want = tn::storedAt(c, length, false);
        // Text that is no number is named by the field's caption; only an empty amount by the window's message.
        QString refusal = tn::refusal(c, length, QStringLiteral("收款金额"));
        if (refusal.isEmpty() && !want)
            refusal = QStringLiteral("付款金额字段必须输入");
        // Clicked, the save button takes the focus and the save alone speaks.
        seam.clear();
        QTest::mouseClick(form->button_save, Qt::LeftButton);
        QApplication::processEvents();
        if (!refusal.isEmpty()) {
            EXPECT_EQ(seam.texts(), QStringList{refusal});
            EXPECT_EQ(receipts.state(), DataSetState::Edit);
            // A refused save leaves the query in Edit. F9 gives the edit up, so the next case can
            // reload the receipt.
            key(Qt::Key_F9);
        } else {
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            EXPECT_EQ(receipts.state(), DataSetState::Browse);
            // The optional holds a number in this branch: without one, the window's own message
            // would have been put into the refusal above and the other branch taken.
            EXPECT_DOUBLE_EQ(db().scalar("SELECT SELL_PAY_MONEY FROM QZ_SELL_PAY_MONEY_TABLE").toDouble(), *want);
        }
    }
}

// An amount of more decimals than the money setting keeps, typed and saved,
// then approved and withdrawn three times at 0, 2 and 4 decimals in each
// rounding mode: it is stored rounded, each approval moves exactly what is
// stored, client and order agree, and the books end where they began.
TEST_F(ReceiptEntry, ApprovalsMoveExactlyTheStoredAmountAndCyclesEndWhereTheyBegan)
{
    // Each name tells which digit is dropped and which is raised. The first raises from 5, the
    // second from 6, the third from 4, the fourth from 3 and the last from 2.
    const QString modes[] = {QStringLiteral("四舍五入"), QStringLiteral("五舍六入"), QStringLiteral("三舍四入"), QStringLiteral("二舍三入"),
                             QStringLiteral("一舍二入")};
    // The digit after the last one kept decides. 33.335 at 2 decimals ends in a 5, so only the
    // second mode drops it and gives 33.33. 33.333 ends in a 3, which the first three modes drop
    // and the last two raise to 33.34.
    const struct {
        int decimals;
        const char* typed;
        double stored[5]; // by mode, in the order above
    } cases[] = {
        {0, "100.5", {101, 100, 101, 101, 101}},
        {2, "33.335", {33.34, 33.33, 33.34, 33.34, 33.34}},
        {2, "33.333", {33.33, 33.33, 33.33, 33.34, 33.34}},
        {4, "12.34565", {12.3457, 12.3456, 12.3457, 12.3457, 12.3457}},
    };
    receipt("R1", 300);
    for (const auto& c : cases)
        for (int m = 0; m < 5; ++m) {
            SCOPED_TRACE(QStringLiteral("%1 decimals, %2, %3").arg(c.decimals).arg(modes[m], QString::fromLatin1(c.typed)).toStdString());
            // The old setting goes first, so that exactly one row holds for this form name, and it
            // is in place before the window opens.
            db().exec("DELETE FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '产品销售单据'");
            db().exec("INSERT INTO QZ_DECIMAL_TABLE (FORM_NAME, DECIMAL_NUMBER, SET_ABANDON) VALUES ('产品销售单据', :D, :M)",
                      {{"D", c.decimals}, {"M", modes[m]}});
            // R1 is not reset between rounds. It still holds the amount of the round before, which
            // the typing replaces, and the last withdrawal left it unapproved, so F6 can edit it
            // again.
            TEditSellPayMoneyForm& w = open(false, "G001", "R1");
            (void)w;
            key(Qt::Key_F6);
            type("QZDBEdit_SELL_PAY_MONEY", QString::fromLatin1(c.typed));
            seam.clear();
            key(Qt::Key_F8);
            ASSERT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            const double stored = db().scalar("SELECT SELL_PAY_MONEY FROM QZ_SELL_PAY_MONEY_TABLE").toDouble();
            EXPECT_DOUBLE_EQ(stored, c.stored[m]);
            // Up to 15 significant digits without trailing zeros, so 101 is expected as "101" and
            // 33.34 as "33.34".
            EXPECT_EQ(editor("QZDBEdit_SELL_PAY_MONEY")->text(), QString::number(c.stored[m], 'g', 15)) << "shown as stored";
            // Paid and outstanding of the order, and what the client owes, exactly.
            const auto expectBooks = [&](double paid, int cycle) {
                QSqlQuery q = db().select("SELECT BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE "
                                          "WHERE ORDER_RECORD_ID = 'O1'");
                ASSERT_TRUE(q.next());
                EXPECT_DOUBLE_EQ(q.value(0).toDouble(), paid) << "cycle " << cycle;
                EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1000 - paid) << "cycle " << cycle;
                EXPECT_DOUBLE_EQ(db().scalar("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toDouble(),
                                 1000 - paid)
                    << "cycle " << cycle;
            };
            // One cycle could hide a small remainder. Over three, anything left behind by a
            // withdrawal would show in the next cycle's figures.
            for (int cycle = 0; cycle < 3; ++cycle) {
                chooseStatus(kApproved);
                key(Qt::Key_F3);
                ASSERT_EQ(storedStatus("R1"), kApproved);
                expectBooks(stored, cycle);
                chooseStatus(kUnapproved);
                key(Qt::Key_F3);
                expectBooks(0, cycle);
            }
            EXPECT_EQ(balances(), "0/1000/1000");
        }
}

} // namespace
