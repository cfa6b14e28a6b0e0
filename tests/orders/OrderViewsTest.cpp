// The two read-only order views through their openers: a receipt list
// naming orders (two receipts of one order) and the order picker's
// "订单明细"; the steps and their prompts, the tint, nothing written whatever
// the user presses, the definitions seeded once, the real price shown, the
// cost price and the product card, and where the view's panels differ from
// the entry window's. With QZ_WINDOW_SCREENSHOTS=folder both views are
// saved there as PNGs.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "OrderBillView.h"
#include "OrderBillViews.h"
#include "OrderBook.h"
#include "OrderEntryLayout.h"
#include "OrderFieldDefaults.h"
#include "OrderPickers.h"
#include "ProductDialogs.h"
#include "QZErrorHandler.h"
#include "TQZCustomComboEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectClientOrderShowForm.h"
#include "TSelectOrderEndproductDetailShowForm.h"
#include "TShowEndProductForm.h"
#include "TShowOrderEndproductDetailForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace orderstest;
using namespace qz::slotlayout;
using qz::orders::OrderViewOptions;

// The pending events are processed whether or not a screenshot folder is set, so the checks that
// follow a call see the same laid-out window in both cases. The result of the save is not looked
// at, so a picture that cannot be written does not fail the test.
void shoot(QWidget& w, const char* name)
{
    QApplication::processEvents(); // the panels' new heights laid out
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Turns stored definitions into the rows layoutSlots takes, so the default definitions can be laid
// out without a database or a window. The order is passed on as the text it is stored as, and the
// layout reads it as the slot number.
std::vector<DefinitionRow> rowsOf(const qz::fielddefs::FieldDefinitions& defs)
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : defs)
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

// ---------------------------------------------------------------- panels

// Only where the views' panels differ from the entry window's.
TEST(OrderViewLayout, WhereTheViewsPanelsDifferFromTheEntryWindows)
{
    const SlotLayoutConfig &entryHeader = qz::orders::OrderHeaderLayout(), &viewHeader = qz::orders::OrderViewHeaderLayout();
    // The left edge expected of one editor in both configurations. CLIENT_ID is the
    // counter-example: it stays at 465 in both, so the one-pixel shift holds for the named columns
    // and not for slot 7 as such.
    struct Left {
        const char* column;
        const char* editor;
        int entry, view;
    } lefts[] = {
        {"CLIENT_PHONE", "QZDBEdit_CLIENT_PHONE", 465, 466},
        {"CLIENT_REGION_NAME", "QZDBEdit_CLIENT_REGION_NAME", 465, 466},
        {"CLIENT_RELATION_NAME", "QZDBEdit_CLIENT_RELATION_NAME", 465, 466},
        {"CLIENT_ADD", "QZDBEdit_CLIENT_ADD", 465, 466},
        {"CLIENT_ID", "QZDBEdit_CLIENT_ID", 465, 465},
    };
    for (const Left& l : lefts) {
        // The column is the sole definition and sits in slot 7, which leaves slot 8 free. That is
        // why its editor comes out 336 wide; a second row in slot 8 would take that room away.
        const std::vector<DefinitionRow> rows{{QString::fromLatin1(l.column), "客户", "T", "7"}};
        EXPECT_EQ(layoutSlots(entryHeader, rows).editor(QString::fromLatin1(l.editor))->left, l.entry) << l.column;
        const SlotLayoutResult view = layoutSlots(viewHeader, rows);
        EXPECT_EQ(view.editor(QString::fromLatin1(l.editor))->left, l.view) << l.column;
        EXPECT_EQ(view.editor(QString::fromLatin1(l.editor))->width, 336) << l.column; // widened over slot 8
    }
    // The same single row in slot 13 goes through both configurations: the entry window leaves the
    // label without a colour of its own, the view sets one.
    const std::vector<DefinitionRow> advance{{"BILL_ORDER_ADVANCE_MONEY", "预付金额", "T", "13"}};
    EXPECT_FALSE(layoutSlots(entryHeader, advance).label(13).colour);
    EXPECT_EQ(layoutSlots(viewHeader, advance).label(13).colour, std::optional<qz::TColor>(0xFF0000));

    // The line note: the four lifts in turn (the highest row wins), labels 5
    // below their editors, and the note placed by its name whatever its kind.
    const SlotLayoutConfig &entryLines = qz::orders::OrderLineLayout(), &viewLines = qz::orders::OrderViewLineLayout();
    // The caption and the kind are the same for all these rows, because here it matters just which
    // slots are taken. There are four slots to a row, so slot 5 opens row 2, slot 13 row 4 and
    // slot 21 row 6.
    auto used = [](const char* column, int slot) { return DefinitionRow{QString::fromLatin1(column), "列", "T", QString::number(slot)}; };
    const DefinitionRow line = used("DETAIL_RECORD_ID", 1), note{"ORDER_NOTE", "备注", "T", "21"};
    // The rows on which the note must end up when the other definitions leave gaps. With slots 1
    // and 13 taken, rows 1 and 4 are in use: the entry window puts the note below the last used
    // row, on 5, while the view takes the first empty one, 2. With no gap above the note the two
    // agree, as in the last two cases.
    struct Lift {
        const char* what;
        std::vector<DefinitionRow> rows;
        int entryRow, viewRow;
    } lifts[] = {
        {"rows 2 and 3 empty, row 4 in use", {line, used("DETAIL_ORDER_MONEY", 13), note}, 5, 2},
        {"rows 2 and 4 in use, 3 and 5 empty", {line, used("DETAIL_ORDER_MONEY", 5), used("DETAIL_ORDER_PRICE", 13), note}, 5, 3},
        {"the default rows", rowsOf(qz::OrderLineDefaultDefinitions()), 4, 4},
        {"rows 1 to 5 in use",
         {line, used("DETAIL_ORDER_MONEY", 5), used("DETAIL_ORDER_PRICE", 9), used("DETAIL_ORDER_NUMBER", 13),
          used("DETAIL_OUT_NUMBER", 17), note},
         6, 6},
    };
    for (const Lift& l : lifts) {
        const SlotLayoutResult entry = layoutSlots(entryLines, l.rows), view = layoutSlots(viewLines, l.rows);
        // Rows are 20 apart and the first editor is at 7, so row 2 gives 27 and its label 32, and
        // row 4 gives 67 and 72.
        const int editorTop = 7 + 20 * (l.viewRow - 1);
        EXPECT_EQ(entry.editor("QZDBEdit_ORDER_NOTE")->top, 7 + 20 * (l.entryRow - 1)) << l.what;
        EXPECT_EQ(view.editor("QZDBEdit_ORDER_NOTE")->top, editorTop) << l.what;
        EXPECT_EQ(view.label(21).top, editorTop + 5) << l.what;
        // The panel's height follows the lowest visible label from slot 3 on, not the note itself:
        // a note lifted to row 2 still has the money label of row 4 below it. Hidden labels must
        // be skipped, or they would count towards the height. With no such label the sum is the
        // bare 22 that an empty definition table gives further down.
        int lowest = 0;
        for (const auto& [slot, label] : view.labels)
            if (slot >= 3 && label.visible)
                lowest = std::max(lowest, label.top);
        EXPECT_EQ(view.panelHeight, std::optional<int>(22 + lowest)) << l.what;
    }
    // The default note lies on row 4 with its label at 72, hence 72 + 22 = 94. The seeding test
    // expects the same two numbers from the real window.
    const SlotLayoutResult defaults = layoutSlots(viewLines, rowsOf(qz::OrderLineDefaultDefinitions()));
    EXPECT_EQ(defaults.panelHeight, 94);
    // Tab runs from the line number to the product number, then by slot, the
    // note last (the entry window puts the product number first).
    QStringList keys;
    // The tab order can name editors that this layout does not place or that Tab skips, so the
    // names are filtered down to the stops a user would meet.
    for (const QString& name : defaults.tabOrder)
        if (const EditorPlace* e = defaults.editor(name); e && e->placed && e->tabStop)
            keys << name;
    EXPECT_EQ(keys.mid(0, 4), (QStringList{"QZDBEdit_DETAIL_RECORD_ID", "QZDBComboEdit_ENDPRODUCT_ID", "QZDBComboEdit_ENDPRODUCT_NAME",
                                           "QZDBComboEdit_ENDPRODUCT_STANDARD"}));
    // value() gives an empty string when the list is empty, so a layout without tab stops fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(keys.value(keys.size() - 1), QStringLiteral("QZDBEdit_ORDER_NOTE"));

    // The same note with another kind: the entry window then has no plain editor for it, while the
    // view still places this one under the same name.
    const std::vector<DefinitionRow> picked{line, {"ORDER_NOTE", "备注", "DT", "21"}};
    EXPECT_FALSE(layoutSlots(entryLines, picked).editor("QZDBEdit_ORDER_NOTE"));
    const SlotLayoutResult view = layoutSlots(viewLines, picked);
    // This has to be an ASSERT, since the lines after it dereference the pointer.
    ASSERT_TRUE(view.editor("QZDBEdit_ORDER_NOTE"));
    EXPECT_TRUE(view.editor("QZDBEdit_ORDER_NOTE")->placed);
    EXPECT_EQ(view.editor("QZDBEdit_ORDER_NOTE")->column, QStringLiteral("ORDER_NOTE"));
    EXPECT_EQ(view.label(21).caption, QStringLiteral("备注"));
    EXPECT_TRUE(view.label(21).visible);
}

// The shown price is the unit price times the rate over 100, rounded to the given decimals: 10 at
// 85 gives 8.50, and 0.5 at "1,000" gives 5.0, the thousands separator being ignored. A rate that
// is empty, zero or not a number leaves the price exactly as typed, so "12.5" is not padded to
// "12.50". A rate without a price gives a rounded zero, and no rate and no price stay empty.
TEST(OrderViewLayout, TheRealPriceShownFromTheUnitPriceAndTheRate)
{
    struct Case {
        const char* rate;
        const char* price;
        int decimals;
        const char* mode;
        const char* shown;
    } cases[] = {
        {"85", "10", 2, "四舍五入", "8.50"}, {"", "12.5", 2, "四舍五入", "12.5"},  {"0", "12.5", 2, "四舍五入", "12.5"},
        {"折", "12.5", 2, "四舍五入", "12.5"}, {"", "", 2, "四舍五入", ""},        {"90", "", 2, "四舍五入", "0.00"},
        {"87", "10", 0, "", "9"},              {"1,000", "0.5", 1, "四舍五入", "5.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qz::orders::shownRealPrice(QString::fromUtf8(c.rate), QString::fromUtf8(c.price), c.decimals, QString::fromUtf8(c.mode)),
                  QString::fromUtf8(c.shown))
            << c.rate << " × " << c.price;
}

// ---------------------------------------------------------------- windows

class OrderViews : public OrderBook {
protected:
    // Sets up three orders that differ in status, client, amount owed and number of lines, so that
    // stepping through the receipts meets each tint and also an order without lines. The base
    // comes first because the rows go into the database it prepares.
    void SetUp() override
    {
        OrderBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, CLIENT_REGION_NAME) VALUES ('G001001', '华南区')"));
        order("B1", "D-1");
        order("B2", "D-2", QStringLiteral("已发货"));
        order("B3", "D-3", QStringLiteral("已发货"), QStringLiteral("C2"));
        // 92.5 is the sum of B1's two lines, 3 × 10 + 5 × 12.5. B2 owes a single cent, the
        // smallest amount that must still count as owing, and B3 owes nothing.
        db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_REGION_ID = 'G001001', BILL_ORDER_MONEY = 92.5, "
                                 "BILL_ORDER_OWE_MONEY = CASE ORDER_RECORD_ID WHEN 'B1' THEN 92.5 WHEN 'B2' THEN 0.01 ELSE 0 END"));
        // The stored real price of the first line differs from the one worked out, to tell them apart.
        line("B1", 1, "P1", 3, 10, 85, 8.4);
        // A null rate stands for a line without a discount, where the unit price is shown
        // unchanged.
        line("B1", 2, "P2", 5, 12.5, QVariant(), 12.5);
        line("B2", 1, "P1", 1, 20, 90, 18);
        // The receipts become S1 to S4 in this order: S1 and S2 both name B1, S3 names B2 and S4
        // names B3. The repeated order lets a step move the list while the order shown stays the
        // same.
        int n = 0;
        for (const char* o : {"B1", "B1", "B2", "B3"})
            db().exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (CLIENT_RECORD_ID, SELL_PAY_RECORD_ID, ORDER_RECORD_ID) "
                                     "VALUES ('C1', :R, :O)"),
                      {{"R", QStringLiteral("S%1").arg(++n)}, {"O", QString::fromLatin1(o)}});
        // The sort fixes what first, next and last mean in the tests. The data set is not opened
        // here but by fromReceipts.
        receipts.setSql(QStringLiteral("SELECT SELL_PAY_RECORD_ID, ORDER_RECORD_ID FROM QZ_SELL_PAY_MONEY_TABLE ORDER BY SELL_PAY_RECORD_ID"));
        InstallAppExceptionHandler(); // errors reach the user as in the program
    }
    // These globals outlive the fixture. Left set, the view hook, the exception handler and the
    // captions filled by a view would carry over into the tests that run after this one in the
    // same process.
    void TearDown() override
    {
        qz::orders::ShowOrderView = {};
        qz::setExceptionHandler({});
        gProductCaptions.clear();
        OrderBook::TearDown();
    }

    // Writes a line directly, past the entry rules. The money is quantity times price without the
    // rate, and the real price is stored as passed, so it need not agree with the rate. The cost
    // price is 7.25 on all lines.
    void line(const char* order, int number, const char* product, double quantity, double price, const QVariant& rate, double real)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_OKICKBACK_RATE, DETAIL_REAL_ORDER_PRICE, "
                                 "DETAIL_ORDER_MONEY, DETAIL_ORDER_COST_PRICE) VALUES (:O, :D, :P, :N, :Q, :PR, :RATE, :REAL, :M, 7.25)"),
                  {{"O", QString::fromLatin1(order)}, {"D", number}, {"P", QString::fromLatin1(product)},
                   {"N", QString::fromLatin1(product)}, {"Q", quantity},
                   {"PR", price}, {"RATE", rate}, {"REAL", real}, {"M", quantity * price}});
    }

    // The settings of an opener that knows the price rules. Passing {} to fromReceipts instead
    // covers an opener that has none.
    static OrderViewOptions priced()
    {
        OrderViewOptions o;
        o.priceDecimals = 2;
        o.priceMode = QStringLiteral("四舍五入");
        return o;
    }
    // The receipts' opener shows the first view on its current receipt.
    void fromReceipts(std::function<void(TShowOrderEndproductDetailForm&)> drive, const OrderViewOptions& o = priced())
    {
        // The driver is queued before the opener is called, because it has to run while the view
        // is open. A driver still in the queue afterwards means that no view came up, which would
        // otherwise pass unnoticed with all the checks inside it.
        whenShown<TShowOrderEndproductDetailForm>(std::move(drive));
        // Opened on the first call and left open after that, so a second view starts on the row
        // where the previous one stopped. Tests that need S1 again call receipts.first()
        // themselves.
        if (!receipts.active())
            receipts.OpenData();
        qz::orders::ShowOrderOfRow(&window, &openerButton, receipts, o);
        EXPECT_TRUE(seam.modalHandlers.empty()) << "no view was shown";
        EXPECT_TRUE(openerButton.isEnabled());
    }

    static QString text(TOrderBillViewForm& w, const char* editor) { return w.editor(QString::fromLatin1(editor))->text(); }
    // Runs the grid's colouring handler on a white cell with black text and returns what it made
    // of it, without painting. A cell that comes back white and black was therefore not tinted.
    static TQZCellAttr cell(TOrderBillViewForm& w, bool selected)
    {
        TQZCellAttr c;
        c.brushColor = Qt::white;
        c.textColor = Qt::black;
        w.DBGrid->OnApplyCellAttr(nullptr, nullptr, c, selected ? QStyle::State_Selected : QStyle::State_None);
        return c;
    }
    static QStringList shownButtons(TOrderBillViewForm& w)
    {
        QStringList out;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->isVisibleTo(&w))
                out << b->text();
        // Sorting makes the result independent of the order in which the buttons were created.
        // Expected lists must be written in code-unit order, for example 下 (U+4E0B) before 产
        // (U+4EA7).
        out.sort();
        return out;
    }
    // The rows of the tables a view could write, as text (the business
    // tables, and the definition tables unless left out).
    QString snapshot(bool definitions = true)
    {
        QStringList all;
        for (const char* table : {"QZ_ORDER_MASTER_TABLE", "QZ_ORDER_DETAIL_TABLE", "QZ_CLIENT_TABLE", "QZ_SELL_PAY_MONEY_TABLE",
                                  "QZ_CLIENT_REGION_TABLE", "SYS_ORDER_MASTER_FIELD_TABLE", "SYS_ORDER_DETAIL_FIELD_TABLE",
                                  "SYS_ENDPRODUCT_FIELD_TABLE"}) {
            // The first letter tells the two groups apart: the definition tables start with SYS_,
            // the business tables with QZ_. A table added to the list has to keep to that, or it
            // lands in the wrong group.
            if (definitions || table[0] != 'S')
                all << qz::test::tableText(db(), QString::fromLatin1(table));
        }
        return all.join(QLatin1Char('\n'));
    }

    TQZQuery receipts;
    // Stands in for the button that opens the view. It must be disabled while the view is open and
    // enabled again once the opener returns.
    QPushButton openerButton;
};

TEST_F(OrderViews, TheFirstViewStepsThroughTheReceiptsOrders)
{
    fromReceipts([this](TShowOrderEndproductDetailForm& w) {
        shoot(w, "order-view");
        EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售订单明细显示窗口"));
        EXPECT_EQ(w.size(), QSize(818, 560));
        EXPECT_EQ(w.Label240->text(), QStringLiteral("产品销售订单"));
        EXPECT_FALSE(openerButton.isEnabled());
        // Just the stepping, product card and close buttons are visible; a button for adding,
        // saving or deleting would show up here as an extra entry.
        EXPECT_EQ(shownButtons(w), (QStringList{"下单", "产品详细资料", "关闭[F12]", "前单", "末单", "首单"}));
        EXPECT_EQ(w.QyNMaster->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(), QStringLiteral("华南区"));

        // B1 is unapproved and also owes 92.5, so its steps prove that the unapproved colour goes
        // before the owing one.
        const QColor unapproved = qz::toQColor(0xEDFFE6), owing = qz::toQColor(0xE9D2FF);
        // One click and the state expected after it. The rows form a sequence, each starting where
        // the one before it ended, so they cannot be reordered. A null button checks the view as
        // it opened. A step past either end gives a prompt and leaves receipt, order and lines as
        // they were.
        struct Step {
            QPushButton* button;
            const char* prompt;
            const char* receipt;
            const char* number; // the order's, in the header
            int lines;
            QColor tint;        // none: the grid's own colours
        } steps[] = {
            {nullptr, "", "S1", "D-1", 2, unapproved},
            {w.button1_prior, "已到第一个纪录", "S1", "D-1", 2, unapproved},
            {w.button1_next, "", "S2", "D-1", 2, unapproved}, // the same order again
            {w.button1_next, "", "S3", "D-2", 1, owing},
            {w.button1_last, "", "S4", "D-3", 0, QColor()},   // delivered, nothing owed
            {w.button1_next, "已到最后一个纪录", "S4", "D-3", 0, QColor()},
            {w.button1_first, "", "S1", "D-1", 2, unapproved},
        };
        int n = 0;
        for (const Step& s : steps) {
            // Clearing before the click ties the messages checked below to this step; otherwise
            // the prompt of an earlier step would still be in the list.
            seam.clear();
            if (s.button)
                QTest::mouseClick(s.button, Qt::LeftButton);
            const std::string at = "step " + std::to_string(n++);
            EXPECT_EQ(seam.texts(), s.prompt[0] ? QStringList{QString::fromUtf8(s.prompt)} : QStringList{}) << at;
            EXPECT_EQ(receipts.fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString(), QString::fromLatin1(s.receipt)) << at;
            EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QString::fromLatin1(s.number)) << at;
            // The third character of the order number picks the client: D-3 belongs to C2, the
            // other two orders to the default client.
            EXPECT_EQ(text(w, "QZDBComboEdit_CLIENT_NAME"), s.number[2] == '3' ? QStringLiteral("O'Neil 商行") : QStringLiteral("华南贸易"))
                << at;
            EXPECT_EQ(w.Query->recordCount(), s.lines) << at;
            // The tint goes to the background of an ordinary row but to the text of a selected
            // one. For D-2 that means an owing-coloured background when unselected, and
            // owing-coloured text on white when selected.
            const TQZCellAttr plain = cell(w, false), selected = cell(w, true);
            EXPECT_EQ(plain.brushColor, s.tint.isValid() ? s.tint : QColor(Qt::white)) << at;
            EXPECT_EQ(selected.brushColor, QColor(Qt::white)) << at; // the selection keeps its background
            EXPECT_EQ(selected.textColor, s.tint.isValid() ? s.tint : QColor(Qt::black)) << at;
        }
        // The grid: the default columns with their footers, then the audit columns.
        const TFieldsDataArray& f = w.LineFields();
        EXPECT_EQ(f.front().Footer, QStringLiteral("合计"));
        EXPECT_EQ(f[1].Footer, QStringLiteral("@Count"));
        EXPECT_EQ(f.back().FieldName, QStringLiteral("EDIT_DATE"));
        // The fields: the order's id, the 13 defined columns, the audit columns as the table has them.
        const QList<qz::Field*> fields = w.Query->fields();
        // Eighteen is 1 + 13 + 4. Index 13 is thus the last defined column, the note, and the four
        // audit columns follow it.
        QStringList order;
        for (qsizetype i = 0; i < 18 && i < fields.size(); ++i)
            order << fields[i]->fieldName();
        EXPECT_EQ(order.mid(0, 3), (QStringList{"ORDER_RECORD_ID", "DETAIL_RECORD_ID", "ENDPRODUCT_ID"}));
        EXPECT_EQ(order.mid(13), (QStringList{"ORDER_NOTE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
        // The loop ended on S1, so the footer sums B1's quantities, 3 + 5.
        EXPECT_EQ(w.DBGrid->FooterValue(QStringLiteral("DETAIL_ORDER_NUMBER")), std::optional<double>(8));
        EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_NAME")), QStringLiteral("产品名称"));
        // Moves on to S2 before closing, so the check after the view can tell a list left on the
        // row shown last from one put back to where it started.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        basedatatest::key(&w, Qt::Key_F12);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(receipts.fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString(), QStringLiteral("S2")); // left on the row shown last

    // An order whose client row is gone: an empty header, its lines still shown.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'"));
    // Goes back to S1, as the first view left the list on S2. The header needs the client's row
    // and comes back empty without it; the lines are read on their own and still number two.
    // Without a header there is no status to tint by, so the cell stays white.
    receipts.first();
    fromReceipts([](TShowOrderEndproductDetailForm& w) {
        EXPECT_TRUE(w.QyNMaster->isEmpty());
        EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QString());
        EXPECT_EQ(w.Query->recordCount(), 2);
        EXPECT_EQ(cell(w, false).brushColor, QColor(Qt::white));
    });
}

TEST_F(OrderViews, NothingIsWrittenWhateverTheUserPresses)
{
    // Seeding is done before the snapshot is taken. Otherwise the view would fill the empty
    // definition tables itself and the comparison would report that as a change.
    SeedOrderDefinitions(db());
    const QString before = snapshot();
    fromReceipts([this, &before](TShowOrderEndproductDetailForm& w) {
        // The count on entry is the baseline, as titles may already have been recorded by then. A
        // picker opened by the typing or the keys below would raise it.
        const size_t modals = seam.modalTitles.size();
        // Typing into header and line editors, the pick editors among them: Enter moves on, no picker opens.
        for (const char* name : {"QZDBEdit_ORDER_ID", "QZDBComboEdit_CLIENT_NAME", "QZDBComboEdit_ORDER_DATE",
                                 "QZDBEdit_DETAIL_ORDER_NUMBER", "QZDBComboEdit_ENDPRODUCT_ID", "QZDBComboEdit_ENDPRODUCT_NAME"}) {
            QLineEdit* e = w.editor(QString::fromLatin1(name));
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("99"));
            QTest::keyClick(e, Qt::Key_Return); // moves on
            EXPECT_FALSE(e->hasFocus()) << name;
        }
        // The 99 typed into the order number is gone again: the editor shows the stored value
        // although the key strokes reached it.
        EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QStringLiteral("D-1"));
        // Every function key but F12, and the grid's Ctrl+Delete.
        w.DBGrid->view()->setFocus();
        for (int key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11})
            basedatatest::key(&w, key);
        QTest::keyClick(w.DBGrid->view(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(w.Query->recordCount(), 2);
        // The pick buttons are out of reach: browsing hides them.
        for (const char* name : {"QZDBComboEdit_CLIENT_NAME", "QZDBComboEdit_ORDER_DATE", "QZDBComboEdit_ENDPRODUCT_ID"})
            EXPECT_FALSE(dynamic_cast<TQZCustomComboEdit*>(w.editor(QString::fromLatin1(name)))->ButtonEnabled()) << name;
        // From S1 this goes to S2, S3, S4 and back to S1 without running past an end, so no prompt
        // is due and the empty message list below is a real check.
        for (QPushButton* step : {w.button1_next, w.button1_next, w.button1_last, w.button1_first})
            QTest::mouseClick(step, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(seam.modalTitles.size(), modals);
        EXPECT_FALSE(w.Query->editing());
        EXPECT_FALSE(w.QyNMaster->editing());
        EXPECT_FALSE(receipts.editing());
        EXPECT_EQ(snapshot(), before);
    });
    // Taken again after the view has closed, since closing could still post something that was
    // pending.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(OrderViews, TheFirstViewSeedsEmptyDefinitionTablesOnce)
{
    fromReceipts([this](TShowOrderEndproductDetailForm& w) {
        // SeedOrderDefinitions is not called in this test, so these rows can come from nothing but
        // opening the view.
        EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE"), 14);
        EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE"), 13);
        EXPECT_EQ(w.Panel5->height(), 114);
        EXPECT_EQ(w.Panel3->height(), 94);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label121"))->y(), 72);
    });
    // Opened again on a table that holds rows: left as it is.
    db().exec(QStringLiteral("UPDATE SYS_ORDER_MASTER_FIELD_TABLE SET FIELD_DISPLAY_NAME = '号码' WHERE FIELD_NAME = 'ORDER_ID'"));
    // A single row is left on purpose: a table that is merely incomplete must not be topped up to
    // 13 rows. The renamed caption shows in the same way that a changed row is kept, and the
    // snapshot covers both tables.
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE WHERE FIELD_NAME <> 'ENDPRODUCT_ID'"));
    const QString before = snapshot();
    fromReceipts([](TShowOrderEndproductDetailForm& w) {
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("号码"));
    });
    EXPECT_EQ(snapshot(), before);

    // A table whose rows cannot be written is reported and stays empty; the other is still seeded and the order shows.
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_MASTER_FIELD_TABLE"));
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE"));
    // Inserts into the header definitions are refused under this name until allowWrites lifts the
    // refusal with the same name and table.
    test::refuseWrites(db(), QStringLiteral("NO_HEADER_ROWS"), QStringLiteral("INSERT"), qz::kOrderHeaderFieldTable);
    seam.clear();
    fromReceipts([this](TShowOrderEndproductDetailForm& w) {
        // The message list was cleared just before opening, so anything in it was reported by this
        // view.
        ASSERT_FALSE(seam.messages.empty());
        EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_MASTER_FIELD_TABLE"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE"), 13);
        // With no header column defined the panel shrinks to 25, against 114 with the default
        // rows.
        EXPECT_EQ(w.Panel5->height(), 25);
        EXPECT_EQ(w.Query->recordCount(), 2);
    });
    test::allowWrites(db(), QStringLiteral("NO_HEADER_ROWS"), qz::kOrderHeaderFieldTable);
}

TEST_F(OrderViews, TheRealPriceFollowsTheRateOfTheLineShown)
{
    SeedOrderDefinitions(db());
    // Gives the real price a definition in slot 13, so that its editor is placed and visible; the
    // first assertion in the view depends on it.
    db().exec(QStringLiteral("INSERT INTO SYS_ORDER_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_ORDER) VALUES ('DETAIL_REAL_ORDER_PRICE', '实售单价', 'Float', 'T', 13)"));
    const char* const real = "QZDBEdit_DETAIL_REAL_ORDER_PRICE";
    fromReceipts([real](TShowOrderEndproductDetailForm& w) {
        ASSERT_TRUE(w.editor(QString::fromLatin1(real))->isVisibleTo(&w));
        EXPECT_EQ(text(w, "QZDBEdit_DETAIL_OKICKBACK_RATE"), QStringLiteral("85"));
        EXPECT_EQ(text(w, real), QStringLiteral("8.50")); // worked out, not the stored 8.4
        w.Query->last();
        EXPECT_EQ(text(w, real), QStringLiteral("12.5")); // no rate: the unit price as shown
        // While the real price has the focus, a new rate leaves it alone.
        w.editor(QString::fromLatin1(real))->setFocus();
        w.Query->first();
        EXPECT_EQ(text(w, "QZDBEdit_DETAIL_OKICKBACK_RATE"), QStringLiteral("85"));
        EXPECT_NE(text(w, real), QStringLiteral("8.50"));
        // The focus has to leave the real price before the next step, or the price would not be
        // worked out for the row read again.
        w.DBGrid->view()->setFocus();
        QTest::mouseClick(w.button1_next, Qt::LeftButton); // S2: the same order, read again
        EXPECT_EQ(text(w, real), QStringLiteral("8.50"));
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        // 20 at a rate of 90 is 18.00 in the editor, while the field of the data set keeps the
        // stored 18. The worked-out text lives in the editor alone and does not make the line an
        // edited one.
        EXPECT_EQ(text(w, real), QStringLiteral("18.00"));
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("DETAIL_REAL_ORDER_PRICE"))->asString(), QStringLiteral("18"));
    });
    // No price settings from the opener: whole units.
    receipts.first();
    // Without settings the price is rounded to no decimals, so 8.5 becomes 9. The list stood on S3
    // after the first view, hence the first() before this call.
    fromReceipts([real](TShowOrderEndproductDetailForm& w) { EXPECT_EQ(text(w, real), QStringLiteral("9")); }, {});
    EXPECT_EQ(value("SELECT DETAIL_REAL_ORDER_PRICE FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1' AND DETAIL_RECORD_ID = 1"),
              QStringLiteral("8.4"));
}

TEST_F(OrderViews, TheCostPriceIsShownReadOnlyAndTheProductCardNeedsItsRight)
{
    SeedOrderDefinitions(db());
    // The test keeps hold of this data set so that it can open and close it between the clicks:
    // whether it is open decides if the product definitions get seeded.
    TQZQuery products;
    products.setSql(QStringLiteral("SELECT * FROM SYS_ENDPRODUCT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    OrderViewOptions o = priced();
    o.productFieldQuery = &products;
    fromReceipts(
        [this, &products](TShowOrderEndproductDetailForm& w) {
            // Unlike the pick buttons checked in NothingIsWrittenWhateverTheUserPresses, this one
            // stays enabled while browsing, since it just shows the cost price.
            auto* price = dynamic_cast<TQZCustomComboEdit*>(w.editor(QStringLiteral("QZDBComboEdit_DETAIL_ORDER_PRICE")));
            ASSERT_TRUE(price && price->ButtonEnabled());
            seam.modalHandlers.push_back([](QDialog& d) {
                auto& cost = dynamic_cast<TCostPriceForm&>(d);
                EXPECT_EQ(cost.PriceText, QStringLiteral("7.25"));
                EXPECT_FALSE(cost.Editable);
                // The dialog is not editable, but the handler changes the price and accepts it all
                // the same. The view must drop the result: the query does not go into edit, and
                // the stored 7.25 is checked once more at the end.
                cost.PriceText = QStringLiteral("1");
                return int(TQZForm::mrOk);
            });
            QTest::mouseClick(price->button(), Qt::LeftButton);
            EXPECT_TRUE(seam.modalHandlers.empty());
            EXPECT_FALSE(w.Query->editing());

            // The card: refused without the products' browse right.
            QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
            // The right is granted to the user set in SetUp while the view is already open, and
            // the next click succeeds, so the right is looked up at the click and not when the
            // view opens.
            formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
            formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001000"));
            // Open but empty: used as it is, nothing written.
            products.OpenData();
            QString product;
            // Notes which product the card was opened on and cancels it. The handler is queued
            // anew before each card, because one queued handler serves one dialog.
            auto card = [&product](QDialog& d) {
                product = dynamic_cast<TShowEndProductForm&>(d).SourceQuery->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
                return int(TQZForm::mrCancel);
            };
            seam.modalHandlers.push_back(card);
            // Moves to B1's second line first, so P2 proves that the card follows the current line
            // and not the first one.
            w.Query->last();
            QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
            EXPECT_EQ(product, QStringLiteral("P2"));
            EXPECT_EQ(count("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 0);
            // Closed and empty: the products' seven rows first.
            products.CloseData();
            seam.modalHandlers.push_back(card);
            QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
            EXPECT_EQ(count("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 7);
            EXPECT_TRUE(w.SpeedButton5->isEnabled());

            // An order without lines: no card, and the cost price says why.
            QTest::mouseClick(w.button1_last, Qt::LeftButton);
            seam.clear();
            seam.modalTitles.clear();
            QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
            EXPECT_TRUE(seam.modalTitles.empty());
            QTest::mouseClick(price->button(), Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有销售纪录，不能显示成本价格")});
        },
        o);
    EXPECT_EQ(value("SELECT DETAIL_ORDER_COST_PRICE FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'B1' AND DETAIL_RECORD_ID = 1"),
              QStringLiteral("7.25"));
}

TEST_F(OrderViews, ThePickersOrderDetailShowsTheSecondViewOnItsRows)
{
    // The orders are approved so that the picker lists them. B4 is added without lines, which
    // makes the last step in the view land on an empty grid.
    db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核'"));
    order("B4", "D-4", QStringLiteral("已审核"));
    qz::orders::ConnectOrderViews();
    // The definition tables are left out because this test does not seed them beforehand, so rows
    // may be added there; the business tables must stay unchanged.
    const QString before = snapshot(false);
    // The outer handler plays the user in the picker, and the view opens on top of it from a click
    // inside. The inner driver is therefore queued while the outer one is still running.
    seam.modalHandlers.push_back([this](QDialog& d) {
        auto& picker = dynamic_cast<TSelectClientOrderShowForm&>(d);
        picker.show();
        QApplication::processEvents();
        EXPECT_TRUE(picker.button_edit->isEnabled());
        if (!picker.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B1")})) {
            // An ASSERT cannot be used here: it returns without a value, and this lambda returns
            // int. Going on without B1 would make the checks below fail for the wrong reason.
            ADD_FAILURE() << "the picker offers no B1";
            return 0;
        }
        whenShown<TSelectOrderEndproductDetailShowForm>([&picker](TSelectOrderEndproductDetailShowForm& w) {
            shoot(w, "order-view-of-picker");
            EXPECT_FALSE(picker.button_edit->isEnabled());
            // The view works on the picker's own query and not on a copy, so its steps move the
            // picker's current row. That is checked at B2 and again after closing, when the picker
            // stands on B4.
            EXPECT_EQ(w.MasterQuery, picker.Query);
            EXPECT_TRUE(w.HideClientButton);
            auto* client = dynamic_cast<TQZCustomComboEdit*>(w.editor(QStringLiteral("QZDBComboEdit_CLIENT_NAME")));
            EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QStringLiteral("D-1"));
            EXPECT_EQ(text(w, "QZDBComboEdit_CLIENT_NAME"), QStringLiteral("华南贸易"));
            EXPECT_EQ(w.Query->recordCount(), 2);
            // B1 is approved by now and gets a colour that differs from both tints checked in the
            // first view.
            EXPECT_EQ(cell(w, false).brushColor, qz::toQColor(0xECF2FF));
            // The header follows the picker's rows at once.
            QTest::mouseClick(w.button1_next, Qt::LeftButton);
            EXPECT_EQ(picker.Query->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(), QStringLiteral("B2"));
            EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QStringLiteral("D-2"));
            EXPECT_EQ(w.Query->recordCount(), 1);
            // Checked after a step as well, and once more on the order without lines, because
            // reading new rows could bring the client's button back.
            EXPECT_EQ(client->ButtonWidth(), 0);
            EXPECT_FALSE(client->ButtonEnabled());
            QTest::mouseClick(w.button1_last, Qt::LeftButton);
            EXPECT_EQ(w.Query->recordCount(), 0);
            EXPECT_FALSE(client->ButtonEnabled());
        });
        QTest::mouseClick(picker.button_edit, Qt::LeftButton);
        EXPECT_TRUE(picker.button_edit->isEnabled());
        EXPECT_EQ(picker.Query->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(), QStringLiteral("B4"));
        return 0;
    });
    qz::orders::PickOrder(&window, {});
    EXPECT_TRUE(seam.modalHandlers.empty());
    EXPECT_EQ(count("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 0);
    EXPECT_EQ(snapshot(false), before);
}

TEST_F(OrderViews, TheSecondViewLeavesColumnsItsRowsLackBlank)
{
    SeedOrderDefinitions(db());
    // Commission-like rows: the order's number, date and id, the client's, and a status of their own.
    TQZQuery rows, header, lines;
    // The owed money and the client's phone are missing from this query on purpose, though both
    // have definitions and therefore editors on the form.
    rows.setSql(QStringLiteral("SELECT A.ORDER_ID, A.ORDER_DATE, A.ORDER_RECORD_ID, B.CLIENT_ID, B.CLIENT_NAME, A.STATUS "
                               "FROM QZ_ORDER_MASTER_TABLE A, QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
                               "ORDER BY A.ORDER_RECORD_ID"));
    rows.OpenData();
    header.setSql(QStringLiteral("SELECT * FROM SYS_ORDER_MASTER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    lines.setSql(QStringLiteral("SELECT * FROM SYS_ORDER_DETAIL_FIELD_TABLE ORDER BY FIELD_ORDER"));
    header.OpenData();
    lines.OpenData();
    rows.next(); // B2: delivered, and its owed money is not among the rows
    whenShown<TSelectOrderEndproductDetailShowForm>([](TSelectOrderEndproductDetailShowForm& w) {
        EXPECT_EQ(text(w, "QZDBEdit_ORDER_ID"), QStringLiteral("D-2"));
        // A column missing from the rows leaves its editor visible and blank. It is not an error
        // either: the message list is checked to be empty after the view has closed.
        for (const char* name : {"QZDBEdit_BILL_ORDER_OWE_MONEY", "QZDBEdit_CLIENT_PHONE"}) {
            EXPECT_TRUE(w.editor(QString::fromLatin1(name))->isVisibleTo(&w)) << name;
            EXPECT_EQ(text(w, name), QString()) << name;
        }
        EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Label15"))->isVisibleTo(&w));
        EXPECT_EQ(cell(w, false).brushColor, QColor(Qt::white)); // nothing owed as far as the rows tell
        EXPECT_EQ(w.Query->recordCount(), 1);
        // ShowOrderRow is called here without price settings, so the view keeps no decimals and an
        // empty rounding mode.
        EXPECT_EQ(w.PriceDecimals, 0);
        EXPECT_EQ(w.PriceRoundMode, QString());
    });
    // The opener button may be null, as here; there is then no button to disable while the view is
    // open.
    qz::orders::ShowOrderRow(&window, nullptr, rows, &header, &lines);
    EXPECT_TRUE(seam.modalHandlers.empty());
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

    // An empty line definition table: no column at all; nothing is seeded here.
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE"));
    // The data set still holds the rows read before the delete. Closing it makes the opener read
    // the table again and find it empty; left open, the old columns would still be laid out.
    lines.CloseData();
    whenShown<TSelectOrderEndproductDetailShowForm>([](TSelectOrderEndproductDetailShowForm& w) {
        EXPECT_TRUE(w.LineFields().empty());
        // No label is visible, so only the fixed 22 of the panel height is left. The order's line
        // is read all the same, without a column to show it in.
        EXPECT_EQ(w.Panel3->height(), 22);
        EXPECT_EQ(w.Query->recordCount(), 1);
    });
    qz::orders::ShowOrderRow(&window, nullptr, rows, &header, &lines);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE"), 0);

    // No rows: no view.
    rows.CloseData();
    rows.setSql(QStringLiteral("SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE 1 = 0"));
    rows.OpenData();
    qz::orders::ShowOrderRow(&window, nullptr, rows, &header, &lines);
    // The two titles belong to the two views opened above; a view opened on the empty row set
    // would have added a third.
    EXPECT_EQ(seam.modalTitles.size(), 2U);
}

} // namespace
