// The delivery entry window opened as the delivery windows open it: its
// modes, the signed values of returns, the line grid's colours and columns,
// the editors switched by the line state, the checks on both queries and the
// numbers typed into the line editors.
#include "../printing/ChooserScripts.h"
#include "DeliveryBook.h"
#include "DeliveryFieldDefaults.h"
#include "DeliveryLineColumns.h"
#include "ProductDialogs.h"
#include "QZLogonState.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "OrderLineCopy.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "TSelectClientOrderEndproductForm.h"
#include "TSelectClientOrderShowForm.h"
#include "TSelectItemForm.h"
#include "TSelectSellEndproductDetailForm.h"
#include "TQZEdit.h"
#include "QZErrorHandler.h"
#include "QZFinally.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QTest>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace deliverytest;
using qz::deliveries::lineCellLook;

// Which opener the window is set up for. General leaves both mode flags off and passes no client;
// Client and Order each switch on their own flag, and both hand over the same fixed client.
// Failure messages print the value as a number, 0 to 2 in this order.
enum class Mode { General, Client, Order };

// Fixture that owns one window at a time together with the bill query, rules and field queries it
// works on. A test seeds rows first and calls open() afterwards; editor(), shown(), cell() and
// footerColour() then read from whichever window was opened last.
class DeliveryEntry : public DeliveryBook {
protected:
    // Seeds four bills that the tests walk with the window's first, next and last buttons in the
    // order D1, R1, X1, Z1. Another seeded bill changes those walks and the bill count of 4 that a
    // later test expects after a cancelled new bill.
    void SetUp() override
    {
        DeliveryBook::SetUp();
        SeedBillDefinitions(db());
        // D1 is an unapproved delivery, so it is the bill the tests edit. It shares the number A-1
        // with the return R1, which lets the duplicate check be tried within a type and across
        // types.
        bill({.record = "D1", .number = "A-1"});
        lines("D1", {{1, "P1", 5, 1}, {2, "P2", 4, 0}});
        bill({.record = "R1", .number = "A-1", .type = "销售退货", .status = "已审核"});
        // A return's quantities are stored negated: the -3 and -1 here must come up in the window
        // as 3 and 1.
        lines("R1", {{1, "P1", -3, -1}});
        // A type that is neither the sales delivery nor the sales return, there to show how an
        // unknown type is treated.
        bill({.record = "X1", .number = "A-2", .type = "退回"});
        lines("X1", {{3, "P3", -2, 0}});
        // Z1 gets no lines. Tests that need an empty bill rely on that, and those that need lines
        // on it add their own before opening the window.
        bill({.record = "Z1", .number = "A-3"});
        // Only the SQL is set for the two field queries, while the client query below is also
        // opened. Tests that want more columns insert their definition rows before open(), so that
        // the rows exist when the window is built.
        for (auto [q, table] : {std::pair{&headerFields, kBillHeaderFieldTable}, std::pair{&lineFields, kBillLineFieldTable}})
            q->setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY FIELD_ORDER"));
        client.setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'"));
        client.OpenData();
    }
    // The window goes first because its MasterQuery is a raw pointer to the bill query. Freeing
    // the query while the window lives would leave that pointer dangling. The base teardown runs
    // last, after both are gone.
    void TearDown() override
    {
        form.reset();
        billQuery.reset();
        DeliveryBook::TearDown();
    }

    // Opens the window on `record` as the opener of `mode` does.
    TSelectSellEndproductDetailForm& open(const QString& record, Mode mode = Mode::General)
    {
        // The former window has to die before its query is replaced on the next line. Editors and
        // window references taken from an earlier open() are dead from here on, so a test that
        // opens twice must fetch them again.
        form.reset();
        billQuery = std::make_unique<TQZQuery>();
        // Replaced after the query, so the old query is already gone when the old rules are freed.
        // The window further down gets plain pointers into this object, so it must outlive the
        // window.
        billRules = std::make_unique<BillRules>();
        openBills(bills(), *billRules);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference. A wrong record id therefore fails the test but still
        // opens a window.
        EXPECT_TRUE(goTo(bills(), record));
        form.reset(TQZForm::Create<TSelectSellEndproductDetailForm>());
        TSelectSellEndproductDetailForm& w = *form;
        // Everything the window is told by its opener is set between its creation and show(). A
        // property added for a new test belongs in this stretch too, so that the window has it
        // when it is first shown.
        w.MasterQuery = &bills();
        w.Rights.Add = w.Rights.Edit = w.Rights.Delete = w.Rights.Browse = w.Rights.Print = w.Rights.Verify = true;
        w.HeaderFieldQuery = &headerFields;
        w.LineFieldQuery = &lineFields;
        w.StatusUpdate = &billRules->status;
        w.BillUpdate = &billRules->whole;
        w.ClientMode = mode == Mode::Client;
        w.OrderMode = mode == Mode::Order;
        w.MasterPrintAlias = QStringLiteral("M,SellEndproductForm.Query");
        // Client and Order modes both fix the client to C1, so tests in those modes can expect C1
        // in requests the window makes. In General mode these properties keep the values the
        // window was created with.
        if (mode != Mode::General) {
            w.OwnerDataSet = &client;
            w.ClientRecordId = QStringLiteral("C1");
            w.ClientId = QStringLiteral("K001");
            w.ClientName = QStringLiteral("华南贸易");
            w.ClientRegionId = QStringLiteral("001002");
        }
        w.show();
        // Lets the events raised by show() be handled before the test looks at visibility, focus
        // or geometry.
        QApplication::processEvents();
        return w;
    }
    QLineEdit* editor(const char* name) { return form->editor(QString::fromLatin1(name)); }
    // Typed number columns placed in the line panel: column, caption, slot.
    void placeNumbers(std::initializer_list<std::tuple<const char*, const char*, int>> rows)
    {
        // Each tuple becomes one Float column definition; {"DETAIL_SELL_PRICE", "单价", 7} gives
        // that column the caption 单价 and FIELD_ORDER 7. The caption goes through fromUtf8 because
        // it holds Chinese text, while column names are plain Latin. Call this before open().
        for (const auto& [column, caption, slot] : rows)
            db().exec(QStringLiteral("INSERT INTO ") + kBillLineFieldTable
                          + QStringLiteral(" (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
                                           "FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES (:F, :C, 'Float', 'T', 0, 10, :S)"),
                      {{"F", QString::fromLatin1(column)}, {"C", QString::fromUtf8(caption)}, {"S", slot}});
    }
    // Reads the field of the line query, not an editor, so the text has no display decimals: a
    // stored amount of zero reads "0" here where its editor shows "0.00".
    QString shown(const char* field) { return form->Query->fieldByName(QString::fromLatin1(field))->asString(); }
    QColor footerColour() { return form->DBGrid->footer()->palette().color(QPalette::ButtonText); }
    // Calls the grid's colouring handler directly, starting from black text on white. A colour
    // other than those two in the result was therefore set by the handler, and white or black
    // means it left that part alone.
    TQZCellAttr cell(bool selected)
    {
        TQZCellAttr c;
        c.brushColor = Qt::white;
        c.textColor = Qt::black;
        form->DBGrid->OnApplyCellAttr(nullptr, nullptr, c, selected ? QStyle::State_Selected : QStyle::State_None);
        return c;
    }

    // Dereferences the pointer unchecked, so it may be used only after open() has created the
    // query.
    TQZQuery& bills() { return *billQuery; }
    std::unique_ptr<TQZQuery> billQuery;
    std::unique_ptr<BillRules> billRules;
    TQZQuery headerFields, lineFields, client;
    // Declared last, so it would also be destroyed first, ahead of the queries and rules it points
    // to, if the fixture went away without TearDown.
    std::unique_ptr<TSelectSellEndproductDetailForm> form;
};

// Whether an editor's button is drawn: shown, with a width, the text kept off it.
bool drawn(TQZDBComboEdit* e)
{
    // All three are checked because a button can count as visible and still have no width, or lie
    // over the text when the editor reserves no right margin for it.
    return e->button()->isVisible() && e->button()->width() > 0 && e->textMargins().right() > 0;
}

// Walks each mode through browse, edit, add and cancel, first on a bill with lines and then on one
// without. The buttons should appear in just one of these states, editing the bill without lines,
// and the client's only when the mode leaves the client open.
TEST_F(DeliveryEntry, TheOrderButtonsShowOnlyForABillWithoutLinesAndTheClientsOnlyWhenNotFixed)
{
    // The order number laid out as a picked column.
    db().exec("INSERT INTO SYS_SELL_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
              "FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('ORDER_ID', '订单编号', 'String', 'DT', 20, 10, 4)");
    for (Mode mode : {Mode::General, Mode::Client, Mode::Order}) {
        TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"), mode);
        auto* client = qobject_cast<TQZDBComboEdit*>(editor("QZDBComboEdit_CLIENT_NAME"));
        auto* order = qobject_cast<TQZDBComboEdit*>(editor("QZDBComboEdit_ORDER_ID"));
        ASSERT_TRUE(client && order);
        const bool general = mode == Mode::General;
        const int m = int(mode);
        // Browsed, they would do nothing.
        EXPECT_FALSE(drawn(client)) << m << " shown";
        EXPECT_FALSE(drawn(order)) << m << " shown";
        // An order is picked only for a bill without lines.
        w.button_edit->click();
        EXPECT_TRUE(w.Query->editing()) << m;
        EXPECT_FALSE(drawn(client)) << m << " edit";
        EXPECT_FALSE(drawn(order)) << m << " edit";
        // With the button hidden the text area must be as wide as the contents, so no empty strip
        // stays reserved at the right.
        EXPECT_EQ(client->textAreaWidth(), client->contentsRect().width()) << m << " the name gets the whole editor";
        w.button_cancel->click();
        EXPECT_FALSE(drawn(client)) << m << " cancel";
        EXPECT_FALSE(drawn(order)) << m << " cancel";
        w.button_add->click();
        EXPECT_TRUE(w.Query->editing()) << m;
        EXPECT_FALSE(drawn(client)) << m << " add";
        w.button_cancel->click();
        // The cancelled add must leave no line behind: D1 still has the two it was seeded with.
        // Were a third left, the following modes would start from different data, as the database
        // is shared by all three rounds.
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1'"), 2) << m;
        // A bill without lines in edit offers them; the client's only in general mode.
        w.button1_last->click();
        // The last button has to land on Z1, the bill without lines. This is an ASSERT because the
        // checks after it mean nothing on another bill.
        ASSERT_EQ(bills().fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("Z1"));
        w.button_edit->click();
        EXPECT_EQ(drawn(client), general) << m << " edit without lines";
        EXPECT_TRUE(drawn(order)) << m << " edit without lines";
        EXPECT_EQ(order->button()->width(), 19) << m;
        w.button_cancel->click();
        EXPECT_FALSE(drawn(client)) << m << " cancel without lines";
        EXPECT_FALSE(drawn(order)) << m << " cancel without lines";
        // A new bill: the fixed client's button stays hidden while its order is picked.
        if (!general) {
            // An optional, so that a picker that was not called at all can be told from one called
            // with the button hidden. A plain bool set to false would let the first case pass.
            std::optional<bool> clientDrawn;
            // Stands in for the order picker and looks at the client's button at the moment the
            // picker is asked for, the only time this state can be seen. Returning an empty
            // optional means no order was picked.
            w.PickOrder = [&](QWidget*, const qz::deliveries::OrderPickRequest&) {
                clientDrawn = drawn(client);
                return std::optional<qz::deliveries::PickedOrder>();
            };
            // The answer must be queued before the click, because the new-bill button asks its
            // question in a modal dialog and the click returns only after that is closed. Choice 1
            // is the delivery bill, choice 2 the return.
            answerChoice(1);
            w.Button_New->click();
            ASSERT_TRUE(clientDrawn.has_value()) << m;
            EXPECT_FALSE(*clientDrawn) << m << " new bill";
        }
    }
}

// Steps through the four bills in one window, so it also shows that sign and colour are worked out
// anew on each move: red on the returns, and black again after going back to D1.
TEST_F(DeliveryEntry, ReturnsShowPositiveFiguresInRed)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    EXPECT_EQ(w.Query->recordCount(), 2);
    EXPECT_EQ(shown("NDETAIL_SELL_NUMBER"), QStringLiteral("5"));
    EXPECT_EQ(footerColour(), QColor(0, 0, 0));
    // Unapproved: the cells on light green, a selected cell with light-green text.
    EXPECT_EQ(cell(false).brushColor, QColor(208, 255, 220));
    // On a selected cell the tint moves from the background to the text, and the brush stays the
    // white that cell() started with.
    EXPECT_EQ(cell(true).textColor, QColor(208, 255, 220));
    EXPECT_EQ(cell(true).brushColor, QColor(Qt::white));

    w.button1_next->click(); // the approved return
    ASSERT_EQ(bills().fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("R1"));
    ASSERT_EQ(w.Query->recordCount(), 1);
    EXPECT_EQ(w.Label240->text(), QStringLiteral("销售退货单"));
    EXPECT_EQ(w.BillNoun, QStringLiteral("产品销售退货单"));
    EXPECT_EQ(shown("NDETAIL_SELL_NUMBER"), QStringLiteral("3"));
    EXPECT_EQ(shown("NDETAIL_SELL_NUMBER_NEW"), QStringLiteral("1"));
    EXPECT_EQ(shown("DETAIL_SELL_NUMBER"), QStringLiteral("-3")); // stored negated
    // The footer adds up the figures as shown, so a return's total is positive as well: 3 and not
    // -3.
    EXPECT_EQ(w.DBGrid->FooterValue(QStringLiteral("NDETAIL_SELL_NUMBER")), std::optional<double>(3));
    EXPECT_EQ(footerColour(), QColor(255, 0, 0));
    EXPECT_EQ(cell(false).textColor, QColor(255, 0, 0));
    // Approval takes the light-green background away, leaving white. The red text depends on the
    // bill type alone, so it stays.
    EXPECT_EQ(cell(false).brushColor, QColor(Qt::white));

    w.button1_next->click(); // a bill type the program does not know counts as a return
    EXPECT_EQ(shown("NDETAIL_SELL_NUMBER"), QStringLiteral("2"));
    EXPECT_EQ(footerColour(), QColor(255, 0, 0));
    w.button1_first->click();
    EXPECT_EQ(shown("NDETAIL_SELL_NUMBER"), QStringLiteral("5"));
    EXPECT_EQ(footerColour(), QColor(0, 0, 0));
    w.button1_last->click(); // no lines
    EXPECT_EQ(w.Query->recordCount(), 0);
}

// Each signed figure has two editors lying on the same spot: one that shows the field while
// browsing and one that takes input while editing. Exactly one of the pair may be visible and
// reachable by Tab in each state.
TEST_F(DeliveryEntry, TheSignedEditorsSwitchWithTheLineState)
{
    open(QStringLiteral("R1"));
    QLineEdit* display = editor("QZDBEdit_DETAIL_SELL_NUMBER");
    QLineEdit* input = editor("QZEdit_DETAIL_SELL_NUMBER");
    // The hidden editor must also lose its focus policy, otherwise a click or Tab setting left on
    // it would differ from what is seen. Equal geometry makes sure the figure does not jump when
    // the pair is switched.
    auto expectShown = [&](QLineEdit* on, QLineEdit* off, const char* when) {
        EXPECT_TRUE(on->isVisible()) << when;
        EXPECT_EQ(on->focusPolicy(), Qt::StrongFocus) << when;
        EXPECT_FALSE(off->isVisible()) << when;
        EXPECT_EQ(off->focusPolicy(), Qt::NoFocus) << when;
        EXPECT_EQ(on->geometry(), off->geometry()) << when;
    };
    expectShown(display, input, "browse");
    EXPECT_EQ(display->text(), QStringLiteral("3"));
    // Unplaced pairs stay out of sight in every state.
    QLineEdit* money = editor("QZEdit_DETAIL_SELL_MONEY");
    EXPECT_FALSE(money->isVisible());

    // An approved return is locked: the unapproved delivery.
    TSelectSellEndproductDetailForm& d = open(QStringLiteral("D1"));
    // The second open() destroyed the first window, so both pointers have to be fetched again; the
    // old ones point to freed editors.
    display = editor("QZDBEdit_DETAIL_SELL_NUMBER");
    input = editor("QZEdit_DETAIL_SELL_NUMBER");
    d.button_edit->click();
    ASSERT_TRUE(d.Query->editing());
    expectShown(input, display, "edit");
    EXPECT_FALSE(editor("QZEdit_DETAIL_SELL_MONEY")->isVisible());
    d.button_cancel->click();
    expectShown(display, input, "after cancel");
    d.button_add->click();
    ASSERT_TRUE(d.Query->editing());
    expectShown(input, display, "add");
    d.button_cancel->click();
    expectShown(display, input, "after the add's cancel");
}

// Tries the checks on the queries themselves, without the save button, so that only the rules
// attached to each query's own save can refuse.
TEST_F(DeliveryEntry, TheChecksOfBothQueries)
{
    open(QStringLiteral("Z1"));
    // The bill's number is another delivery's: refused; as a return it is free.
    bills().EditRecord();
    bills().fieldByName("BILL_ID")->setAsString("A-2");
    bills().SaveRecord(); // "A-2" is a return's
    bills().EditRecord();
    bills().fieldByName("BILL_ID")->setAsString("A-1");
    // A-1 is also the number of the return R1, but it is D1, a delivery like Z1, that makes it a
    // duplicate. refused() gathers the messages, and exactly one is expected.
    EXPECT_EQ(refused([&] { bills().SaveRecord(); }), QStringList{"单据编号重复"});
    bills().CancelRecord();
    // The refused save followed by the cancel leaves the number of the last good save, A-2.
    EXPECT_EQ(value("SELECT BILL_ID FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'Z1'"), QStringLiteral("A-2"));

    // One order line once per bill.
    open(QStringLiteral("D1"));
    form->button_add->click();
    ASSERT_TRUE(form->Query->editing());
    EXPECT_EQ(shown("DETAIL_RECORD_ID"), QStringLiteral("3")); // the next number within the bill
    EXPECT_EQ(shown("BILL_RECORD_ID"), QStringLiteral("D1"));
    // Line number 2 is already on D1, so saving must be refused although the number offered was 3.
    form->Query->fieldByName("DETAIL_RECORD_ID")->setValue(2);
    form->Query->fieldByName("ENDPRODUCT_ID")->setAsString("P2");
    EXPECT_EQ(refused([&] { form->Query->SaveRecord(); }), QStringList{"已有该订单产品的发货记录,记录重复"});
    form->Query->fieldByName("DETAIL_RECORD_ID")->setValue(3);
    form->Query->SaveRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 3 "
                    "AND CREATE_NAME = '张三'"),
              1);
}

TEST_F(DeliveryEntry, TheCostPriceNeedsALineAndIsReadOnlyWhileBrowsing)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("Z1"));
    w.QZDBComboEdit_DETAIL_SELL_PRICEButtonClick();
    EXPECT_EQ(seam.texts(), QStringList{"没有销售纪录，不能显示库存成本价格"});
    // The message alone is not enough: the price dialog must not have opened either.
    EXPECT_TRUE(seam.modalTitles.empty());

    open(QStringLiteral("D1"));
    // Starts as true, so the later check for false also fails if the dialog never opened and the
    // handler did not run.
    bool editable = true;
    seam.modalHandlers.push_back([&](QDialog& d) {
        editable = static_cast<TCostPriceForm&>(d).Editable;
        // The dialog is answered with a price of 9 and OK, and even so the cost price must stay
        // empty, because the line is only being browsed.
        static_cast<TCostPriceForm&>(d).PriceText = QStringLiteral("9");
        return int(TQZForm::mrOk);
    });
    form->QZDBComboEdit_DETAIL_SELL_PRICEButtonClick();
    EXPECT_FALSE(editable);
    EXPECT_TRUE(shown("DETAIL_SELL_COST_PRICE").isEmpty());
}

TEST_F(DeliveryEntry, FitsTheScreenWithItsPanels)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("R1"));
    EXPECT_EQ(w.size(), QSize(818, 560));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售订单发货单录入编辑窗口"));
    EXPECT_EQ(w.Panel5->height(), 74);
    EXPECT_EQ(w.Panel3->height(), 71);
    // Checks the buttons that can be seen and have a name. Each one's rectangle is mapped into
    // window coordinates, since a button inside a panel has a position relative to that panel.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || b->objectName().isEmpty())
            continue;
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    EXPECT_GE(w.DBGrid->height(), 95);
    // The picture is written only when the environment variable names a folder, so an ordinary run
    // leaves no files behind.
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SelectSellEndproductDetailForm.png"));
}

// Numbers typed into the line editors and saved with the save button: the
// quantity, price, money and discount-rate editors store the number they show,
// rounded to its kind, or the save names the editor and writes nothing; a
// discount rate below 0 is refused, one above 100 taken.
TEST_F(DeliveryEntry, EachLineEditorStoresTheNumberItShowsOrTheSaveNamesIt)
{
    namespace tn = typednumbers;
    InstallAppExceptionHandler(); // whatever goes wrong reaches the clerk as in the program
    // Removes the handler on each way out, including an ASSERT that returns early, so that it does
    // not stay installed for the tests that follow.
    qz::Finally uninstall([] { qz::setExceptionHandler({}); });
    // The price, money, discount rate and discount placed beside the quantity.
    placeNumbers({{"DETAIL_SELL_PRICE", "单价", 7}, {"NDETAIL_SELL_MONEY", "金额", 8}, {"DETAIL_SELL_KICKBACK_RATE", "折扣率", 9},
                  {"NDETAIL_SELL_KICKBACK_MONEY", "优惠", 10}});
    const auto storedLine = [this](const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 1")
                               .arg(QLatin1String(column)));
    };
    // One row per editor. The figures in the table fit the stored line of 5 at 10: the discount is
    // taken off 50. For the discount rate the column is the money left after it, so the expected
    // value has to be computed further down.
    const struct Editor {
        const char* name;
        const char* column; // what is stored of it (the rate: the money after it)
        tn::LineEditor kind;
    } editors[] = {
        {"QZEdit_DETAIL_SELL_NUMBER", "DETAIL_SELL_NUMBER", {QStringLiteral("产品数量"), true}},
        {"QZDBComboEdit_DETAIL_SELL_PRICE", "DETAIL_SELL_PRICE", {QStringLiteral("单价")}},
        {"QZEdit_DETAIL_SELL_MONEY", "DETAIL_SELL_MONEY", {QStringLiteral("金额")}},
        {"QZEdit_DETAIL_SELL_KICKBACK_RATE", "DETAIL_SELL_SHOULD_MONEY", {QStringLiteral("折扣率"), false, true}},
        {"QZEdit_DETAIL_SELL_KICKBACK_MONEY", "DETAIL_SEKICKBACK_MONEY", {QStringLiteral("优惠"), false, false, 50}},
    };
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    for (const Editor& ed : editors)
        for (const tn::Case& c : tn::cases()) {
            SCOPED_TRACE(std::string(ed.name) + ": " + c.what);
            // Every case starts from stored lines of 5 at 10.
            db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_NUMBER = 5, DETAIL_SELL_PRICE = 10, DETAIL_SELL_MONEY = 50, "
                      "DETAIL_SEKICKBACK_MONEY = 0, DETAIL_SELL_SHOULD_MONEY = 50, DETAIL_STAX_SHOULD_MONEY = 50, ENDPRODUCT_UNIT = '个' "
                      "WHERE BILL_RECORD_ID = 'D1'");
            // The UPDATE went past the window's query, so the lines are read again. Without this
            // the editors would still hold the result of the case before.
            w.OpenBillLines();
            w.button_edit->click();
            ASSERT_TRUE(w.Query->editing());
            QLineEdit* e = w.editor(QString::fromLatin1(ed.name));
            ASSERT_TRUE(e && e->isVisibleTo(&w));
            // Cleared here and again before the save, so that messages given while typing and
            // messages given by the save are checked separately.
            seam.clear();
            tn::enter(e, c);
            // The editor may hold less than the case enters, so the expected text and messages are
            // derived from its own maximum length, not from a fixed one.
            const int length = static_cast<TQZEdit*>(e)->MaxLength();
            EXPECT_EQ(seam.texts(), tn::saidWhileEntered(c, length, ed.kind.caption));
            EXPECT_EQ(e->text(), tn::cut(c, length));
            // Gives either the refusal to expect or the number to be stored. An empty number with
            // no refusal means the column must end up null.
            auto [refusal, want] = tn::onLine(c, length, ed.kind);
            if (ed.kind.discountRate) {
                // The real price is the rate's share of the price (none or 0: the price), times 5.
                const double rate = want.value_or(0);
                // With a rate of 90 the real price is 90 * 10 / 100 = 9 and the money left is 5 *
                // 9 = 45. An empty rate or 0 gives 10 and thus 50. The price is rounded before it
                // is multiplied, and this order can change the last cent.
                const double real = rate == 0 ? 10 : RoundByMode(2, {}, rate * 10 / 100).toDouble();
                want = RoundByMode(2, {}, 5 * real).toDouble();
            }
            const QString before = storedLine(ed.column).toString();
            seam.clear();
            w.button_save->click();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(seam.texts(), QStringList{refusal});
                EXPECT_TRUE(w.Query->editing());
                EXPECT_EQ(storedLine(ed.column).toString(), before) << "nothing written";
                // Leaves edit mode, so the next case can begin with the edit button as this one
                // did.
                w.button_cancel->click();
                continue;
            }
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            EXPECT_FALSE(w.Query->editing());
            const QVariant stored = storedLine(ed.column);
            if (want)
                EXPECT_DOUBLE_EQ(stored.toDouble(), *want);
            else
                EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
            // The bill's total must follow the line in the same save. Both lines start at 50, so a
            // line money of 36 on the first has to give 86 on the bill.
            EXPECT_EQ(db().scalar("SELECT BILL_SELL_MONEY FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D1'").toDouble(),
                      db().scalar("SELECT SUM(DETAIL_SELL_MONEY) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1'").toDouble());
            // An emptied discount counts as 0 here, which leaves the whole 50; a discount of 6
            // would leave 44.
            if (ed.kind.discountOf) // what is left of the line's money after the discount
                EXPECT_DOUBLE_EQ(storedLine("DETAIL_SELL_SHOULD_MONEY").toDouble(), 50 - want.value_or(0));
        }
}

// Text the editor will refuse ("12,5", a lone sign), committed at once into
// a line editor as an input method sends it, moves nothing beside it: the
// line's amounts and the bill's stand as they were. Left with Tab it is
// refused once in the save's words and the editor keeps the focus; the save
// says the same once and writes nothing.
TEST_F(DeliveryEntry, TextThatIsNoNumberDrivesNothingAndIsRefusedWhenLeft)
{
    placeNumbers({{"DETAIL_SELL_PRICE", "单价", 7}, {"NDETAIL_SELL_MONEY", "金额", 8}, {"DETAIL_SELL_KICKBACK_RATE", "折扣率", 9},
                  {"NDETAIL_SELL_KICKBACK_MONEY", "优惠", 10}, {"DETAIL_REAL_SELL_PRICE", "实价", 11}});
    // The line carries a discount of 5, so money, discount and the rest all differ: 50, 5 and 45.
    // If the bad text were taken as zero or cut to a number, at least one of the figures beside it
    // would move.
    db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_NUMBER = 5, DETAIL_SELL_PRICE = 10, DETAIL_SELL_MONEY = 50, "
              "DETAIL_SEKICKBACK_MONEY = 5, DETAIL_SELL_SHOULD_MONEY = 45, DETAIL_STAX_SHOULD_MONEY = 45, ENDPRODUCT_UNIT = '个' "
              "WHERE BILL_RECORD_ID = 'D1'");
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    const std::pair<const char*, const char*> editors[] = {{"QZEdit_DETAIL_SELL_NUMBER", "产品数量"},
                                                           {"QZDBComboEdit_DETAIL_SELL_PRICE", "单价"},
                                                           {"QZEdit_DETAIL_SELL_MONEY", "金额"},
                                                           {"QZEdit_DETAIL_SELL_KICKBACK_RATE", "折扣率"},
                                                           {"QZEdit_DETAIL_SELL_KICKBACK_MONEY", "优惠"}};
    for (const auto& [name, caption] : editors)
        for (const QString& text : typednumbers::refusedTexts()) {
            SCOPED_TRACE(std::string(name) + " " + text.toStdString());
            w.button_edit->click();
            ASSERT_TRUE(w.Query->editing());
            QLineEdit* e = w.editor(QString::fromLatin1(name));
            ASSERT_TRUE(e && e->isVisibleTo(&w));
            // The editor needs the focus before the text arrives, since the Tab further down is
            // meant to leave it.
            e->setFocus();
            // Taken after the edit button and the focus, both of which may change what is shown,
            // so a difference found later comes from the committed text alone.
            const auto before = typednumbers::shownBeside(&w, e);
            typednumbers::commit(e, text);
            EXPECT_EQ(e->text(), text);
            EXPECT_EQ(typednumbers::shownBeside(&w, e).join('|').toStdString(), before.join('|').toStdString());
            // The caption in front tells the clerk which editor is meant: for the price the whole
            // message is 单价必须输入一个数字.
            const QStringList refusal{QString::fromUtf8(caption) + QStringLiteral("必须输入一个数字")};
            seam.clear();
            QTest::keyClick(e, Qt::Key_Tab);
            // Lets queued events run, so that the focus is judged once it has settled and not in
            // the middle of the move.
            QApplication::processEvents();
            EXPECT_EQ(seam.texts().join('|').toStdString(), refusal.join('|').toStdString());
            EXPECT_EQ(QApplication::focusWidget(), e);
            seam.clear();
            w.button_save->click();
            EXPECT_EQ(seam.texts().join('|').toStdString(), refusal.join('|').toStdString());
            EXPECT_TRUE(w.Query->editing());
            // Counting the row by its old values checks three columns at once: the count drops to
            // 0 as soon as one of them was written.
            EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 1 "
                            "AND DETAIL_SELL_NUMBER = 5 AND DETAIL_SELL_MONEY = 50 AND DETAIL_SELL_SHOULD_MONEY = 45"),
                      1)
                << "nothing written";
            w.button_cancel->click();
        }
}

// A discount above the line's money is refused at the save by the
// discount's caption and nothing is written, however many digits it has; the
// whole money off shows a real price and a rate of 0.
TEST_F(DeliveryEntry, ADiscountAboveTheLineMoneyIsRefusedAndTheWholeMoneyOffIsARateOfZero)
{
    InstallAppExceptionHandler(); // whatever goes wrong reaches the clerk as in the program
    qz::Finally uninstall([] { qz::setExceptionHandler({}); });
    placeNumbers({{"DETAIL_SELL_KICKBACK_RATE", "折扣率", 9}, {"NDETAIL_SELL_KICKBACK_MONEY", "优惠", 10},
                  {"DETAIL_REAL_SELL_PRICE", "实价", 11}});
    db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_NUMBER = 5, DETAIL_SELL_PRICE = 10, DETAIL_SELL_MONEY = 50, "
              "DETAIL_SEKICKBACK_MONEY = 0, DETAIL_SELL_SHOULD_MONEY = 50, DETAIL_STAX_SHOULD_MONEY = 50, ENDPRODUCT_UNIT = '个' "
              "WHERE BILL_RECORD_ID = 'D1'");
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    const auto stored = [this](const char* column) {
        return value(QStringLiteral("SELECT %1 FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 1")
                         .arg(QLatin1String(column)));
    };
    // 50.01 is the smallest amount in cents above the line's 50, and the second value has 14
    // digits, so the limit is tried right at its edge and far beyond it.
    for (const char* refused : {"50.01", "99999999999999"}) {
        SCOPED_TRACE(refused);
        w.button_edit->click();
        typednumbers::enter(w.editor(QStringLiteral("QZEdit_DETAIL_SELL_KICKBACK_MONEY")),
                            {"a discount", typednumbers::Way::Typed, QString::fromLatin1(refused), QString::fromLatin1(refused)});
        seam.clear();
        w.button_save->click();
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("优惠不能大于产品金额")});
        EXPECT_TRUE(w.Query->editing());
        EXPECT_EQ(stored("DETAIL_SEKICKBACK_MONEY"), QStringLiteral("0"));
        EXPECT_EQ(stored("DETAIL_SELL_SHOULD_MONEY"), QStringLiteral("50"));
        w.button_cancel->click();
    }
    w.button_edit->click();
    typednumbers::enter(w.editor(QStringLiteral("QZEdit_DETAIL_SELL_KICKBACK_MONEY")),
                        {"the whole money", typednumbers::Way::Typed, QStringLiteral("50"), QStringLiteral("50")});
    // These follow while typing, before the save: 50 - 50 leaves 0, divided over 5 pieces that is
    // a real price of 0.00 and a rate of 0.00, not empty editors.
    EXPECT_EQ(w.editor(QStringLiteral("QZEdit_DETAIL_SELL_KICKBACK_RATE"))->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.editor(QStringLiteral("QZEdit_DETAIL_REAL_SELL_PRICE"))->text(), QStringLiteral("0.00"));
    seam.clear();
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(stored("DETAIL_SELL_SHOULD_MONEY"), QStringLiteral("0"));
    // The stored line shows the same.
    EXPECT_EQ(shown("DETAIL_SELL_KICKBACK_RATE"), QStringLiteral("0"));
    EXPECT_EQ(shown("DETAIL_REAL_SELL_PRICE"), QStringLiteral("0"));
}

// The price in each of the window's modes: typed while the line is edited it
// is stored; while the line is only shown the editor is read-only (no caret,
// no key taken) and the price stays.
TEST_F(DeliveryEntry, ThePriceIsTypedWhileTheLineIsEditedInEveryMode)
{
    db().exec(QStringLiteral("INSERT INTO ") + kBillLineFieldTable
              + QStringLiteral(" (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, "
                               "FIELD_ORDER) VALUES ('DETAIL_SELL_PRICE', '单价', 'Float', 'T', 0, 10, 7)"));
    for (Mode mode : {Mode::General, Mode::Client, Mode::Order}) {
        SCOPED_TRACE(int(mode));
        // Each round saves 12.35, so the price is put back to 10 before the next mode opens its
        // window.
        db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_PRICE = 10, ENDPRODUCT_UNIT = '个' WHERE BILL_RECORD_ID = 'D1'");
        TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"), mode);
        QLineEdit* price = editor("QZDBComboEdit_DETAIL_SELL_PRICE");
        ASSERT_TRUE(price->isVisibleTo(&w));
        EXPECT_TRUE(price->isReadOnly());
        price->setFocus();
        // The key goes to an editor that has the focus, so it is the read-only state that keeps
        // the text at 10.00.
        QTest::keyClicks(price, QStringLiteral("5"));
        EXPECT_EQ(price->text(), QStringLiteral("10.00")); // with the decimals of its kind
        EXPECT_FALSE(w.Query->editing());
        w.button_edit->click();
        EXPECT_FALSE(price->isReadOnly());
        typednumbers::enter(price, {"a price", typednumbers::Way::Typed, QStringLiteral("12.345"), QStringLiteral("12.345")});
        seam.clear();
        w.button_save->click();
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // 12.345 is rounded to two decimals with the half going up, and the stored value is the
        // rounded one.
        EXPECT_EQ(value("SELECT DETAIL_SELL_PRICE FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 1"),
                  QStringLiteral("12.35"));
        EXPECT_TRUE(price->isReadOnly());
        // A line added to the stored bill is typed too, its figures like its price.
        w.button_add->click();
        ASSERT_TRUE(w.Query->editing());
        // Adding a line to a stored bill puts only the line query into editing; the bill itself
        // stays as it is.
        EXPECT_FALSE(w.MasterQuery->editing());
        for (const char* name : {"QZDBComboEdit_DETAIL_SELL_PRICE", "QZEdit_DETAIL_SELL_NUMBER"})
            EXPECT_FALSE(editor(name)->isReadOnly()) << name;
        w.button_cancel->click();
    }
}

// Amounts and prices show the decimals of their kind (2 here), as the print
// writes them; quantities as they are.
TEST_F(DeliveryEntry, AmountsAndPricesShowTheirKindsDecimals)
{
    // Inserts one Float column definition, like placeNumbers, but takes the table as well because
    // this test needs a column in the header and two in the lines.
    const auto define = [this](const QString& table, const char* column, const char* caption, int slot) {
        db().exec(QStringLiteral("INSERT INTO ") + table
                      + QStringLiteral(" (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, "
                                       "FIELD_ORDER) VALUES (:F, :C, 'Float', 'T', 0, 10, :S)"),
                  {{"F", QString::fromLatin1(column)}, {"C", QString::fromUtf8(caption)}, {"S", slot}});
    };
    define(kBillHeaderFieldTable, "NBILL_SELL_MONEY", "金额", 6);
    define(kBillLineFieldTable, "DETAIL_SELL_PRICE", "单价", 7);
    define(kBillLineFieldTable, "NDETAIL_SELL_MONEY", "金额", 8);
    bill({.record = "M1", .number = "A-9", .money = 6740.7});
    lines("M1", {{1, "P1", 33.8, 0}});
    // The amounts are written straight into the rows, so the test is about how they are displayed
    // and not how they are worked out: 33.8 times 199.5 would be 6743.10.
    db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_PRICE = 199.5, DETAIL_SELL_MONEY = 6740.7 WHERE BILL_RECORD_ID = 'M1'");
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("M1"));
    EXPECT_EQ(editor("QZDBEdit_BILL_SELL_MONEY")->text(), "6740.70");
    EXPECT_EQ(editor("QZDBComboEdit_DETAIL_SELL_PRICE")->text(), "199.50");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_SELL_MONEY")->text(), "6740.70");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_SELL_NUMBER")->text(), "33.8");
    QAbstractItemModel* m = w.DBGrid->view()->model();
    // The grid is asked through its model, so this is the text a cell displays. The column is
    // found by the field's index in the query.
    EXPECT_EQ(m->data(m->index(0, w.Query->fieldByName(QStringLiteral("DETAIL_SELL_PRICE"))->index())).toString(), "199.50");
    EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("NDETAIL_SELL_MONEY")), "6740.70");
}

// ---------------------------------------------------------------- the commands

class DeliveryCommands : public DeliveryEntry {
protected:
    // Adds an approved order O3 to the bills, with 5 of P1 and 4 of P2 at a price of 10 and
    // nothing delivered yet. A bill copied from it therefore has two lines and comes to 90.
    void SetUp() override
    {
        DeliveryEntry::SetUp();
        // A global switch, so it is put to a known state before each test and again afterwards;
        // the test that turns it on would otherwise change the ones behind it.
        gStockWarning = false;
        order(QStringLiteral("O3"), QStringLiteral("20250000003"), QStringLiteral("已审核"));
        for (const auto& [n, product, ordered] : {std::tuple{1, "P1", 5.0}, std::tuple{2, "P2", 4.0}})
            db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                     "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_PRICE, DETAIL_ORDER_NUMBER, DETAIL_ORDER_NUMBER_NEW, "
                                     "DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW) VALUES ('O3', :D, :P, :P, '', '个', 10, :Q, 0, 0, 0)"),
                      {{"D", n}, {"P", QString::fromLatin1(product)}, {"Q", ordered}});
    }
    void TearDown() override
    {
        gStockWarning = false;
        DeliveryEntry::TearDown();
    }
    // Replaces the order picker with a fixed answer, order O3 for client C1, and keeps the request
    // so that a test can check what the window asked for. Call it after open(), since it sets the
    // picker on that window.
    void answerOrder(TSelectSellEndproductDetailForm& w)
    {
        w.PickOrder = [this](QWidget*, const qz::deliveries::OrderPickRequest& r) {
            asked = r;
            return std::optional(qz::deliveries::PickedOrder{QStringLiteral("20250000003"), QStringLiteral("O3"), QStringLiteral("C1"),
                                                             QStringLiteral("K001"), QStringLiteral("华南贸易"), {}, {}, {},
                                                             QStringLiteral("001002")});
        };
    }
    int billCount() { return count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE"); }
    // Types as the clerk would. Selecting everything first makes the keys replace the old text;
    // otherwise 3 typed into an editor showing 5 would be added to it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = editor(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Filled by the picker that answerOrder() installs; until that has been called it holds
    // default values.
    qz::deliveries::OrderPickRequest asked;
};

// No answer is queued here, so the choice dialog is closed without one. Nothing may have changed
// by then: no bill added, none in editing, the same bill current with its two lines and its
// status.
TEST_F(DeliveryCommands, AClosedNewBillChoiceStartsNothing)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    const int before = billCount();
    QTest::keyClick(w.DBGrid->view(), Qt::Key_F3); // F3 is the new bill, never the approval
    ASSERT_FALSE(seam.modalTitles.empty());
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("操作选择"));
    EXPECT_EQ(billCount(), before);
    EXPECT_FALSE(bills().editing());
    EXPECT_EQ(bills().fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("D1"));
    EXPECT_EQ(storedStatus(QStringLiteral("D1")), QStringLiteral("未审核"));
    EXPECT_EQ(w.Query->recordCount(), 2);
}

TEST_F(DeliveryCommands, TheSaveRefusesAnEmptyNumberThenAMissingClient)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    // The second choice makes a return, which the bill type and the heading below confirm.
    answerChoice(2);
    w.Button_New->click();
    ASSERT_TRUE(bills().editing());
    EXPECT_EQ(bills().fieldByName("BILL_TYPE")->asString(), QStringLiteral("销售退货"));
    EXPECT_EQ(w.Label240->text(), QStringLiteral("销售退货单"));
    seam.clear();
    w.button_save->click();
    // Neither number nor client is filled in, yet just one message may come, the one about the
    // number. Only once that is typed does the next save get as far as the client.
    EXPECT_EQ(seam.texts(), QStringList{"必须输入单据编号"});
    type("QZDBEdit_BILL_ID", QStringLiteral("T-1"));
    seam.clear();
    w.button_save->click();
    EXPECT_EQ(seam.texts(), QStringList{"必须有客户名称,请从弹出的窗口里选择一个客户"});
    EXPECT_TRUE(bills().editing());
    w.button_cancel->click(); // the new bill without lines goes again
    // The four bills seeded in the fixture, so the cancelled one has left nothing in the table.
    EXPECT_EQ(billCount(), 4);
}

TEST_F(DeliveryCommands, ABillIsMadeFromAnOrderPricedSavedAndDeleted)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"), Mode::Client);
    answerOrder(w);
    answerChoice(1);
    w.Button_New->click();
    // In Client mode the window should ask for orders of its fixed client only, under the record
    // id that open() gave it.
    EXPECT_EQ(asked.offer, qz::deliveries::OrderPickRequest::Offer::OfClient);
    EXPECT_EQ(asked.id, QStringLiteral("C1"));
    EXPECT_EQ(seam.texts(), QStringList{qz::deliveries::kCopyDone});
    const QString bill = bills().fieldByName("BILL_RECORD_ID")->asString();
    EXPECT_FALSE(bills().editing());
    ASSERT_EQ(w.Query->recordCount(), 2);
    // 5 * 10 plus 4 * 10, the two copied lines. The total is already stored at this point, before
    // the clerk has saved anything by hand.
    EXPECT_EQ(MoneyToFloat(value("SELECT BILL_SELL_MONEY FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B", {{"B", bill}})), 90);

    // The clerk numbers the bill and changes the first line's quantity: the amounts follow.
    w.button_edit->click();
    ASSERT_TRUE(w.Query->editing());
    type("QZDBEdit_BILL_ID", QStringLiteral("K-1"));
    type("QZEdit_DETAIL_SELL_NUMBER", QStringLiteral("3"));
    // The money follows the typed quantity before the save: 3 pieces at 10.
    EXPECT_EQ(w.LineModel().text(qz::deliveries::LineValue::Money), QStringLiteral("30.00"));
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SelectSellEndproductDetailForm-edit.png"));
    seam.clear();
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_FALSE(w.Query->editing());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :B AND DETAIL_RECORD_ID = 1 "
                    "AND DETAIL_SELL_NUMBER = 3 AND DETAIL_SELL_MONEY = 30 AND DETAIL_STAX_SHOULD_MONEY = 30",
                    {{"B", bill}}),
              1);
    // The first line went from 50 to 30 and the second kept its 40, so the bill has to go from 90
    // to 70.
    EXPECT_EQ(MoneyToFloat(value("SELECT BILL_SELL_MONEY FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B", {{"B", bill}})), 70);

    // A typed product that is no line of the order is refused.
    w.button_add->click();
    ASSERT_TRUE(w.Query->editing());
    // P9 is on neither line of O3. The unit is filled in as well, so that the product is what the
    // save stumbles over.
    w.Query->fieldByName("ENDPRODUCT_ID")->setAsString(QStringLiteral("P9"));
    w.Query->fieldByName("ENDPRODUCT_UNIT")->setAsString(QStringLiteral("个"));
    seam.clear();
    w.button_save->click();
    EXPECT_EQ(seam.texts(), QStringList{"必须有产品编号,请从弹出的窗口里选择出货的产品"});
    w.button_cancel->click();

    // Deleted with its lines.
    answerChoice(2);
    // The choice queued above tells the delete button to take the whole bill and not just the
    // current line; both tables must then hold nothing for it.
    w.button_delete->click();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B", {{"B", bill}}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :B", {{"B", bill}}), 0);
}

// Cancelling a new bill has to restore the former bill and also reload its lines. The query, the
// grid's rows and the footer are checked one by one, as each could keep the state of the cancelled
// bill.
TEST_F(DeliveryCommands, ACancelledNewBillGivesBackTheBillBeforeWithItsLines)
{
    lines("Z1", {{1, "P1", 1, 0}, {2, "P2", 2, 0}, {3, "P3", 3, 0}, {4, "P4", 4, 0}});
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("Z1"));
    ASSERT_EQ(w.DBGrid->view()->model()->rowCount(), 4);
    answerChoice(1);
    // Sends the key to the widget that has the focus, as a real key press would go, and falls back
    // to the window when none has it.
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F3); // "新单", a delivery bill
    ASSERT_TRUE(w.NewBill());
    // The new bill already shows one line, the one being entered, so the query has really left the
    // four lines of Z1.
    EXPECT_EQ(w.Query->recordCount(), 1);
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F9); // "取消"
    EXPECT_EQ(bills().fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("Z1"));
    EXPECT_EQ(w.Query->recordCount(), 4);
    EXPECT_EQ(w.DBGrid->view()->model()->rowCount(), 4);
    // 1 + 2 + 3 + 4, the sum over the four lines that came back.
    EXPECT_EQ(w.DBGrid->FooterValue(QStringLiteral("NDETAIL_SELL_NUMBER")), std::optional<double>(10));
}

// Every print path of the chooser puts the lines back on the line they stood on.
TEST_F(DeliveryCommands, EveryPrintPathPutsTheLinesBackOnTheirLine)
{
    lines("Z1", {{1, "P1", 1, 0}, {2, "P2", 2, 0}, {3, "P3", 3, 0}, {4, "P4", 4, 0}});
    choosertest::WindowPrint print(db());
    print.enrol();
    const QString pdf = print.folder.filePath(QStringLiteral("bill.pdf"));
    for (const auto& [path, run] : choosertest::printPaths(seam)) {
        SCOPED_TRACE(path);
        // The file of the round before is removed, so finding one later proves that this path
        // printed it.
        QFile::remove(pdf);
        TSelectSellEndproductDetailForm& w = open(QStringLiteral("Z1"));
        ASSERT_EQ(w.Query->recordCount(), 4);
        // Starts on the first of four lines. Printing that runs through the lines and stops at the
        // end would leave a different line current.
        w.Query->first();
        seam.modalHandlers.push_back(choosertest::printFirstBy(seam, pdf, run));
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F11);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        // Record numbers count from 0 here, so 0 is the first line. The grid's current row is
        // checked too, since it could part from the query.
        EXPECT_EQ(w.Query->recNo(), 0);
        EXPECT_EQ(w.DBGrid->view()->currentIndex().row(), 0);
        // Drops a handler this path did not use up, so it cannot answer a dialog of the next one.
        seam.modalHandlers.clear();
    }
}

// No PickOrder is set and no handler queued, so the window's own picker opens and is closed
// unanswered. The bill begun by the choice must then be gone and D1 current again.
TEST_F(DeliveryCommands, AClosedOrderPickerLeavesNoBill)
{
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"), Mode::Client);
    const int before = billCount();
    answerChoice(1);
    w.Button_New->click(); // the picker is closed without a choice
    EXPECT_EQ(billCount(), before);
    EXPECT_FALSE(bills().editing());
    EXPECT_EQ(bills().fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("D1"));
}

TEST_F(DeliveryCommands, AStockQuestionAnsweredNoLeavesTheLineUnsaved)
{
    gStockWarning = true;
    db().exec(QStringLiteral("UPDATE QZ_SELL_DETAIL_TABLE SET ENDPRODUCT_UNIT = '个' WHERE BILL_RECORD_ID = 'D1'"));
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    w.button_edit->click();
    ASSERT_TRUE(w.Query->editing());
    type("QZEdit_DETAIL_SELL_NUMBER", QStringLiteral("6"));
    seam.answers.push_back(qz::ui::No);
    seam.clear();
    w.button_save->click();
    ASSERT_EQ(seam.texts().size(), 1);
    // The message starts with an empty stock figure, followed by the typed 6 as the quantity going
    // out.
    EXPECT_TRUE(seam.texts().front().startsWith(QStringLiteral("该产品库存数量:\r\n本次出库数量:6\r\n"))) << seam.texts().front().toStdString();
    // Answering No keeps the line in editing with the typed value, while the table still holds 5.
    EXPECT_TRUE(w.Query->editing());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_SELL_NUMBER = 5"), 1);
    w.button_cancel->click();
}

// The window's own pickers: the order picker and the order-line picker of
// the sales orders, answered in their windows.
class DeliveryPickers : public DeliveryCommands {
protected:
    // Queues a handler for the next modal dialog, so it must be called before the click that opens
    // the picker. A dialog of another class makes the reference cast throw. The result is read
    // before the window is hidden, and goes back as the dialog's answer.
    template <class W> void inPicker(std::function<void(W&)> drive)
    {
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& w = dynamic_cast<W&>(d);
            w.show();
            drive(w);
            const int result = w.result();
            w.hide();
            return result;
        });
    }
    // Presses the button inside an editor with a real mouse click. The ASSERT ends only this
    // helper, so after a failure the calling test still goes on.
    void clickButton(const char* name)
    {
        auto* e = qobject_cast<TQZDBComboEdit*>(editor(name));
        ASSERT_TRUE(e && e->ButtonVisible()) << name;
        QTest::mouseClick(e->button(), Qt::LeftButton);
    }
};

TEST_F(DeliveryPickers, TheOrderPickedInThePickerFillsTheNewBillAndCopiesWhatRemains)
{
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_RELATION_NAME = '李四', CLIENT_PHONE = '020-1', "
                             "CLIENT_ADD = '广州' WHERE CLIENT_RECORD_ID = 'C1'"));
    db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_REGION_ID = '001001' WHERE ORDER_RECORD_ID = 'O3'"));
    // Line 1 partly delivered; line 2 done, so not copied.
    db().exec(QStringLiteral("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OUT_NUMBER = CASE DETAIL_RECORD_ID WHEN 1 THEN 2 ELSE 4 END, "
                             "DETAIL_ORDER_NUMBER_NEW = 3, DETAIL_OUT_NUMBER_NEW = 1 WHERE ORDER_RECORD_ID = 'O3'"));
    // General mode, so neither client nor order is fixed and the header has to take both from the
    // picked order.
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    answerChoice(1);
    w.Button_New->click();
    ASSERT_TRUE(bills().editing());
    QStringList offered;
    inPicker<TSelectClientOrderShowForm>([&offered](TSelectClientOrderShowForm& p) {
        offered = orderstest::columnOf(*p.Query, "ORDER_RECORD_ID");
        ASSERT_TRUE(p.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O3")}));
        QTest::mouseClick(p.button_Ok, Qt::LeftButton);
    });
    seam.clear();
    clickButton("QZDBComboEdit_ORDER_ID");
    // An empty queue shows that the picker did open and used up the handler; without this check a
    // button that opens nothing would be harder to tell from a wrong pick.
    EXPECT_TRUE(seam.modalHandlers.empty());
    // Sorted before the comparison, so the test does not depend on the order in which the picker
    // lists them.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"O1", "O3"})); // every approved order
    EXPECT_EQ(seam.texts(), QStringList{qz::deliveries::kCopyDone});

    const QString bill = bills().fieldByName("BILL_RECORD_ID")->asString();
    // The region 001001 was set on the order above, so the bill has to take it from there.
    const std::pair<const char*, const char*> expected[] = {
        {"ORDER_ID", "20250000003"}, {"ORDER_RECORD_ID", "O3"}, {"CLIENT_RECORD_ID", "C1"}, {"CLIENT_REGION_ID", "001001"},
        {"BILL_TYPE", "销售发货"},
    };
    for (const auto& [column, text] : expected)
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B").arg(QString::fromLatin1(column)),
                        {{"B", bill}}),
                  QString::fromUtf8(text))
            << column;
    // The client's columns the header shows, from the picked order's client.
    for (const auto& [column, text] : {std::pair{"CLIENT_ID", "K001"}, std::pair{"CLIENT_NAME", "华南贸易"},
                                       std::pair{"CLIENT_RELATION_NAME", "李四"}, std::pair{"CLIENT_PHONE", "020-1"},
                                       std::pair{"CLIENT_ADD", "广州"}})
        EXPECT_EQ(bills().fieldByName(QString::fromLatin1(column))->asString(), QString::fromUtf8(text)) << column;

    ASSERT_EQ(w.Query->recordCount(), 1);
    // Ordered 5 less 2 delivered gives 3, and at a price of 10 that is 30. The second quantity is
    // reckoned the same way, 3 less 1, which gives 2.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :B AND DETAIL_RECORD_ID = 1 "
                    "AND ENDPRODUCT_ID = 'P1' AND ENDPRODUCT_UNIT = '个' AND DETAIL_SELL_PRICE = 10 AND DETAIL_SELL_NUMBER = 3 "
                    "AND DETAIL_SELL_NUMBER_NEW = 2 AND DETAIL_SELL_MONEY = 30",
                    {{"B", bill}}),
              1);
}

TEST_F(DeliveryPickers, TheOrderLinePickedInThePickerFillsTheLineBeingEntered)
{
    orderLine("O1", 4, "P4", 10);
    db().exec(QStringLiteral("UPDATE QZ_ORDER_DETAIL_TABLE SET ENDPRODUCT_TYPE_ID = '001', ENDPRODUCT_NAME = '冰箱', "
                             "ENDPRODUCT_STANDARD = 'X-1', ENDPRODUCT_UNIT = '台', DETAIL_ORDER_COST_PRICE = 80, "
                             "DETAIL_ORDER_PRICE = 100, DETAIL_OUT_NUMBER = 4, DETAIL_ORDER_NUMBER_NEW = 5, "
                             "DETAIL_OUT_NUMBER_NEW = 1, DETAIL_OKICKBACK_RATE = 90, DETAIL_REAL_ORDER_PRICE = 90, "
                             "DETAIL_ORDER_SHOULD_MONEY = 900, DETAIL_ORDER_TAX_RATE = 13 "
                             "WHERE ORDER_RECORD_ID = 'O1' AND DETAIL_RECORD_ID = 4"));
    db().exec(QStringLiteral("UPDATE QZ_ORDER_DETAIL_TABLE SET ENDPRODUCT_UNIT = '个' WHERE ORDER_RECORD_ID = 'O1' AND DETAIL_RECORD_ID = 2"));
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"));
    // Adds a line and fills it by way of the picker, leaving it in editing so that the caller can
    // look at the figures and then save. It is used for a product new to the bill and for one that
    // is already on it.
    const auto pickLine = [&](const char* product) {
        w.button_add->click();
        ASSERT_TRUE(w.Query->editing());
        inPicker<TSelectClientOrderEndproductForm>([product](TSelectClientOrderEndproductForm& p) {
            EXPECT_EQ(p.Query->recordCount(), 4); // every line of the bill's order
            ASSERT_TRUE(p.Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QString::fromLatin1(product)}));
            // F3 on the picker's grid takes the current line, so the wanted product has to be
            // located first.
            QTest::keyClick(p.DBGrid->view(), Qt::Key_F3);
        });
        clickButton("QZDBComboEdit_ENDPRODUCT_ID");
        EXPECT_TRUE(seam.modalHandlers.empty());
    };

    pickLine("P4");
    // The order line's number as a number, not its text.
    const QVariant line = w.Query->fieldByName("DETAIL_RECORD_ID")->value();
    EXPECT_NE(line.typeId(), QMetaType::QString);
    EXPECT_EQ(line.toDouble(), 4);
    const std::pair<const char*, const char*> texts[] = {
        {"ENDPRODUCT_TYPE_ID", "001"}, {"ENDPRODUCT_ID", "P4"}, {"ENDPRODUCT_NAME", "冰箱"},
        {"ENDPRODUCT_STANDARD", "X-1"}, {"ENDPRODUCT_UNIT", "台"}, {"BILL_RECORD_ID", "D1"},
    };
    for (const auto& [column, text] : texts)
        EXPECT_EQ(shown(column), QString::fromUtf8(text)) << column;
    EXPECT_EQ(w.Query->fieldByName("DETAIL_SELL_PRICE")->value().toDouble(), 100);
    EXPECT_EQ(w.Query->fieldByName("DETAIL_SELL_COST_PRICE")->value().toDouble(), 80);
    EXPECT_EQ(editor("QZEdit_DETAIL_SELL_NUMBER")->text(), QStringLiteral("6")); // 10 ordered − 4 delivered
    // Priced as the order line charged the client: at rate 90, taxed 13 %.
    using qz::deliveries::LineValue;
    QStringList amounts;
    for (LineValue v : {LineValue::Money, LineValue::Discount, LineValue::Should, LineValue::TaxRate, LineValue::Tax,
                        LineValue::TaxTotal, LineValue::RealPrice, LineValue::DiscountRate})
        amounts << w.LineModel().text(v);
    // 6 at 100 is 600.00, and rate 90 leaves 540.00 after a discount of 60.00. Tax of 13 % on 540
    // is 70.20, giving 610.20 in all; 540 over 6 pieces is a real price of 90.00.
    EXPECT_EQ(amounts.join(' ').toStdString(), "600.00 60.00 540.00 13.00 70.20 610.20 90.00 90.00");
    seam.clear();
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The second quantity comes from the order line's own pair of figures, 5 less 1, hence 4 and
    // not 6.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1' AND DETAIL_RECORD_ID = 4 "
                    "AND ENDPRODUCT_ID = 'P4' AND ENDPRODUCT_STANDARD = 'X-1' AND DETAIL_SELL_NUMBER = 6 "
                    "AND DETAIL_SELL_NUMBER_NEW = 4 AND DETAIL_SELL_PRICE = 100 AND DETAIL_SELL_COST_PRICE = 80 "
                    "AND DETAIL_SELL_MONEY = 600 AND DETAIL_SEKICKBACK_MONEY = 60 AND DETAIL_SELL_SHOULD_MONEY = 540 "
                    "AND DETAIL_SELL_TAX_RATE = 13 AND DETAIL_SELL_TAX_MONEY = 70.2 AND DETAIL_STAX_SHOULD_MONEY = 610.2"),
              1);

    // A line the bill already has is found by its number: refused.
    pickLine("P2");
    seam.clear();
    w.button_save->click();
    EXPECT_EQ(seam.texts(), QStringList{"已有该订单产品的发货记录,记录重复"});
    w.button_cancel->click();
    // The two seeded lines and P4; the refused P2 was not added.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1'"), 3);
}

TEST(DeliveryLineColumns, FootersPrintsAndCaptions)
{
    qz::fielddefs::FieldDefinitions rows = qz::BillLineDefaultDefinitions();
    rows.push_back({"DETAIL_SELL_PRICE", "单价", "Float", "T", "0", "10", "7", ""});
    rows.push_back({"DETAIL_SELL_KICKBACK_RATE", "折扣率", "Float", "T", "0", "10", "8", ""});
    rows.push_back({"SELL_TEXT_FIELD2", "颜色", "String", "DT", "50", "10", "9", ""});
    const auto built = qz::deliveries::buildDeliveryLineColumns(rows);
    // Looks a built column up by name. A missing one is reported as a failure and an empty record
    // returned, so the remaining checks still run.
    auto field = [&](const char* name) {
        for (const TFieldsData& f : built.fields)
            if (f.FieldName == QLatin1String(name))
                return f;
        ADD_FAILURE() << name;
        return TFieldsData{};
    };
    EXPECT_EQ(field("DETAIL_RECORD_ID").Footer, QStringLiteral("合计"));
    EXPECT_EQ(field("ENDPRODUCT_ID").Footer, QStringLiteral("@Count"));
    EXPECT_EQ(field("NDETAIL_SELL_NUMBER").Footer, QStringLiteral("@Sum"));
    EXPECT_TRUE(field("DETAIL_SELL_PRICE").Footer.isEmpty());
    // The definition above gives this column the find type T, yet it must come out with none.
    EXPECT_TRUE(field("DETAIL_SELL_KICKBACK_RATE").FindType.isEmpty());
    EXPECT_EQ(field("EDIT_DATE").TypeLetter, QStringLiteral("D"));
    EXPECT_EQ(built.fields.size(), rows.size() + 4);

    QStringList prints;
    for (const TPrintFields& p : built.prints) {
        prints << p.FieldName;
        EXPECT_EQ(p.DataSetAlias, QStringLiteral("D"));
        EXPECT_TRUE(p.Detail && !p.Master);
    }
    const qsizetype price = prints.indexOf(QStringLiteral("DETAIL_SELL_PRICE"));
    // indexOf gives -1 for a missing name, and the look one place further on would then test the
    // first entry instead.
    ASSERT_GE(price, 0);
    // The real price has no definition row of its own here; it comes with the price and directly
    // after it.
    EXPECT_EQ(prints.value(price + 1), QStringLiteral("DETAIL_REAL_SELL_PRICE"));
    EXPECT_EQ(built.prints[size_t(price + 1)].DisplayName, QStringLiteral("实售单价"));
    for (const char* audit : {"CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        EXPECT_FALSE(prints.contains(QString::fromLatin1(audit))) << audit;

    // Publishes into global caption maps. The caption 颜色 given to a free text column in the
    // definitions must arrive there, and the product's name column must land in the product map.
    qz::deliveries::publishDeliveryLineCaptions(built);
    EXPECT_EQ(gBillLineCaptions.value(QStringLiteral("SELL_TEXT_FIELD2")), QStringLiteral("颜色"));
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_NAME")), QStringLiteral("产品名称"));
}

TEST(DeliveryLineColumns, CellLooks)
{
    // These colours hold blue in the high byte and red in the low one: 0xDCFFD0 is red 208, green
    // 255, blue 220, the light green the window test expects, and 0x0000FF is pure red.
    const std::optional<qz::TColor> none, tint = qz::TColor(0xDCFFD0), red = qz::TColor(0x0000FF);
    // Status decides the tint, and selection whether it goes to background or text. The type
    // decides the red, and the last row shows that an empty type counts as a return. An empty
    // optional means the colour is left alone.
    struct Case {
        const char* status;
        const char* type;
        bool selected;
        std::optional<qz::TColor> background, text;
        qz::TColor footer;
    } cases[] = {
        {"未审核", "销售发货", false, tint, none, 0},   {"未审核", "销售发货", true, none, tint, 0},
        {"已审核", "销售发货", false, none, none, 0},   {"已审核", "销售退货", false, none, red, 0x0000FF},
        {"未审核", "销售退货", false, tint, red, 0x0000FF}, {"已审核", "", true, none, red, 0x0000FF},
    };
    for (const Case& c : cases) {
        const auto look = lineCellLook(QString::fromUtf8(c.status), QString::fromUtf8(c.type), c.selected);
        const std::string what = std::string(c.status) + "/" + c.type + (c.selected ? " selected" : "");
        EXPECT_EQ(look.background, c.background) << what;
        EXPECT_EQ(look.text, c.text) << what;
        EXPECT_EQ(look.footerText, c.footer) << what;
    }
}

// A line copied from an order line without amounts has no real price: the
// money or the price typed on it gives the real price and rate the stored
// line shows, never the whole money off (a real price and rate of 0 stand
// only beside nothing to pay), and so does a discount the line carries.
TEST_F(DeliveryCommands, TheRealPriceAndRateFollowTheMoneyAndPriceTypedAsTheStoredLineShowsThem)
{
    placeNumbers({{"DETAIL_SELL_PRICE", "单价", 7}, {"NDETAIL_SELL_MONEY", "金额", 8}, {"DETAIL_SELL_KICKBACK_RATE", "折扣率", 9},
                  {"NDETAIL_SELL_KICKBACK_MONEY", "优惠", 10}, {"DETAIL_REAL_SELL_PRICE", "实价", 11}});
    // Without a price the copied lines have quantities but no amounts, which is the state the
    // first step has to start from.
    db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_ORDER_PRICE = NULL WHERE ORDER_RECORD_ID = 'O3'");
    TSelectSellEndproductDetailForm& w = open(QStringLiteral("D1"), Mode::Client);
    answerOrder(w);
    answerChoice(1);
    w.Button_New->click();
    ASSERT_EQ(w.Query->recordCount(), 2);
    const QString bill = bills().fieldByName("BILL_RECORD_ID")->asString();
    w.button_edit->click();
    type("QZDBEdit_BILL_ID", QStringLiteral("K-1"));
    ASSERT_EQ(editor("QZEdit_DETAIL_REAL_SELL_PRICE")->text(), QString()) << "copied without amounts";
    // Joins money, money after discount, real price and rate into one string, so a failing step
    // shows all four at once and an empty editor appears as nothing between the bars.
    const auto shownByEditors = [&] {
        return QStringList{editor("QZEdit_DETAIL_SELL_MONEY")->text(), editor("QZEdit_DETAIL_SELL_SHOULD_MONEY")->text(),
                           editor("QZEdit_DETAIL_REAL_SELL_PRICE")->text(), editor("QZEdit_DETAIL_SELL_KICKBACK_RATE")->text()}
            .join('|')
            .toStdString();
    };
    // The steps build on each other. 36 for 3 sets a price of 12, so 2 cost 24. A discount of 6
    // with a price of 20 leaves 40 - 6 = 34, thus 17 each and 34 / 40 = 85 %. Money of 50 then
    // leaves 44, 22 each and 88 %. While there is no discount the rate stays empty.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* shown; // money, after discount, real price, rate
    } steps[] = {
        {"money 36 for 3, then 2 of them",
         {{"QZEdit_DETAIL_SELL_NUMBER", "3"}, {"QZEdit_DETAIL_SELL_MONEY", "36"}, {"QZEdit_DETAIL_SELL_NUMBER", "2"}},
         "24.00|24.00|12.00|"},
        {"the price typed on the stored line", {{"QZDBComboEdit_DETAIL_SELL_PRICE", "15"}}, "30.00|30.00|15.00|"},
        {"a discount, then the price", {{"QZEdit_DETAIL_SELL_KICKBACK_MONEY", "6"}, {"QZDBComboEdit_DETAIL_SELL_PRICE", "20"}},
         "40.00|34.00|17.00|85.00"},
        {"the money typed on the discounted line", {{"QZEdit_DETAIL_SELL_MONEY", "50.00"}}, "50.00|44.00|22.00|88.00"},
        {"the whole money off", {{"QZEdit_DETAIL_SELL_KICKBACK_MONEY", "50"}}, "50.00|0.00|0.00|0.00"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step finds the line still in editing from the bill number typed above; the
        // later ones follow a save and have to press edit again.
        if (!w.Query->editing())
            w.button_edit->click();
        ASSERT_TRUE(w.Query->editing());
        for (const auto& [name, text] : step.typed)
            type(name, QString::fromLatin1(text));
        EXPECT_EQ(shownByEditors(), step.shown);
        seam.clear();
        w.button_save->click();
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        ASSERT_FALSE(w.Query->editing());
        // The stored line shows what the editors showed.
        const auto kept = [&](const char* field) {
            // An empty field stays empty and is not turned into 0.00, because the rate of an
            // undiscounted line must compare as empty. Other texts get two decimals, so a stored
            // 12 matches the editor's 12.00.
            const QString t = shown(field);
            return t.isEmpty() ? t : RoundByMode(2, {}, MoneyToFloat(t));
        };
        EXPECT_EQ(QStringList({kept("NDETAIL_SELL_MONEY"), kept("NDETAIL_SELL_SHOULD_MONEY"), kept("DETAIL_REAL_SELL_PRICE"),
                               kept("DETAIL_SELL_KICKBACK_RATE")})
                      .join('|')
                      .toStdString(),
                  step.shown);
    }
    // The end of all the steps in the table itself: 2 pieces, money 50, discount 50, nothing left
    // to pay. The line is found by the number the window's query stands on.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = :B AND DETAIL_RECORD_ID = :L "
                    "AND DETAIL_SELL_NUMBER = 2 AND DETAIL_SELL_MONEY = 50 AND DETAIL_SEKICKBACK_MONEY = 50 "
                    "AND DETAIL_SELL_SHOULD_MONEY = 0",
                    {{"B", bill}, {"L", w.Query->fieldByName("DETAIL_RECORD_ID")->value()}}),
              1);
}

} // namespace
