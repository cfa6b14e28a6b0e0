// The order entry window driven offscreen through its real editors, buttons
// and pickers, opened as the order list opens it: a new order with and
// without numbering, a product priced for the client's kind and the amounts
// following the clerk's typing, a new order cancelled, the Enter key of the
// date and pick-list editors, the status refusals and the tint of the lines.
#include "OrderEntryOpener.h"

#include "OrderEntryColumns.h"
#include "OrderFieldDefaults.h"
#include "ProductDialogs.h"
#include "TDateForm.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"
#include "TSelectEditForm.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using namespace orderstest;
using qz::orders::orderStatusColour;

using OrderEntry = OrderEntryBook;

TEST_F(OrderEntry, NewOrderStoresItsHeaderAtOnceWithItsNumber)
{
    // open() builds the list and the window afresh, on the book's settings with just the numbering
    // switched. No current order is named, because the table is still empty.
    TSelectOrderEndproductDetailForm& w = open(true);
    w.Button_New->click();
    // The empty message list is checked first, so that a refusal by the window shows its own text
    // in the failure output.
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // Stored before any line: its number drawn, the region the list's.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"), 1);
    // The number is the year followed by a counter of seven digits, so the first order of 2025
    // reads 20250000001.
    const QString year = QString::number(QDate(2025, 3, 1).year());
    EXPECT_EQ(value("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE"), year + "0000001");
    EXPECT_EQ(value("SELECT STATUS FROM QZ_ORDER_MASTER_TABLE"), QStringLiteral("未审核"));
    EXPECT_EQ(field(orders(), "CLIENT_REGION_ID"), QStringLiteral("G001"));
    // With the number already drawn, the date is the first thing left to enter. With numbering
    // off, further down, the focus goes to the number instead.
    EXPECT_EQ(QApplication::focusWidget(), editor("QZDBComboEdit_ORDER_DATE"));
    // A first line is opened for the clerk along with the header. It is still being inserted, yet
    // recordCount() already counts it.
    EXPECT_EQ(lines().state(), qz::DataSetState::Insert);
    EXPECT_EQ(lines().recordCount(), 1);

    // Numbering off: two blanks stand for the number the clerk types.
    TSelectOrderEndproductDetailForm& off = open(false);
    // The second open() has destroyed the first window and its list, so w no longer refers to a
    // live window and off takes its place. The count below selects by the blank number, so it does
    // not depend on the order made before.
    off.Button_New->click();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = '  '"), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor("QZDBEdit_ORDER_ID"));
}

TEST_F(OrderEntry, AClerkEntersAnOrderWithPricedLinesAndSavesIt)
{
    // Prices and amounts are traced through two lines here: E1 with a price of its own for the
    // client's kind, E2 with the kind's percentage. The client has to be chosen before the
    // products, since the price depends on the client's kind.
    TSelectOrderEndproductDetailForm& w = open(true);
    w.Button_New->click();
    chooseClient("C1"); // of kind V1: 88 for E1, else 95 % of the sell price
    // The picker is modal and runs inside this click, so its handler has to be queued beforehand.
    // The same holds for the product pickers below.
    combo("QZDBComboEdit_CLIENT_NAME")->button()->click();
    EXPECT_EQ(field(orders(), "CLIENT_NAME"), QStringLiteral("华南贸易"));

    // The product number typed and Enter: the picker lists that product only.
    type("QZDBComboEdit_ENDPRODUCT_ID", "A1");
    chooseProduct({"A1"});
    // The key goes to whichever widget has the focus, which type() has just given to the product
    // editor.
    key(Qt::Key_Return);
    EXPECT_EQ(field(lines(), "ENDPRODUCT_NAME"), QStringLiteral("冰箱"));
    // The special price of 88 wins over the percentage, which would give 95 from the sell price of
    // 100.
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_PRICE"), "88");
    EXPECT_EQ(QApplication::focusWidget(), editor("QZDBEdit_DETAIL_ORDER_NUMBER"));
    // The amounts follow the quantity as it is typed.
    type("QZDBEdit_DETAIL_ORDER_NUMBER", "3");
    // 3 × 88 = 264. The field gives the bare number, while the editor shows it with the money
    // decimals.
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_MONEY"), "264");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_ORDER_MONEY")->text(), "264.00"); // with the money decimals
    // With no discount entered yet, the amount due equals the line's amount.
    EXPECT_EQ(field(lines(), "DETAIL_OTAX_SHOULD_MONEY"), "264");
    // A discount rate typed: 90 % of the price.
    type("QZDBEdit_DETAIL_OKICKBACK_RATE", "90");
    // The rate is the part still to be paid: at 90 the discount is 10 % of 264, that is 26.4, and
    // 264 − 26.4 = 237.6 remains due.
    EXPECT_EQ(field(lines(), "DETAIL_OKICKBACK_MONEY"), "26.4");
    EXPECT_EQ(field(lines(), "DETAIL_OTAX_SHOULD_MONEY"), "237.6");

    // The second line by the button of an empty product editor: every product.
    w.button_add->click();
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), editor("QZDBComboEdit_ENDPRODUCT_ID"));
    chooseProduct({"A1", "A2"});
    // The handler queued by chooseProduct() confirms the first row, but this line needs the last.
    // The wrapper runs it for its check of the listed rows, ignores its result and moves on to A2
    // before confirming. The capture copies the old handler before the assignment replaces it.
    seam.modalHandlers.back() = [inner = seam.modalHandlers.back()](QDialog& d) {
        inner(d);
        dynamic_cast<TSelectEndproductEditForm&>(d).Query->last();
        return int(TQZForm::mrOk);
    };
    combo("QZDBComboEdit_ENDPRODUCT_ID")->button()->click();
    EXPECT_EQ(field(lines(), "ENDPRODUCT_ID"), "A2");
    // E2 has no special price for kind V1, so 95 % of its sell price of 50 applies.
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_PRICE"), "47.5"); // the kind's 95 %
    type("QZDBEdit_DETAIL_ORDER_NUMBER", "2");
    w.button_save->click();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 2);
    // 2 × 47.5 = 95. The figures are compared as numbers, so the text form the database returns
    // does not matter.
    EXPECT_EQ(value("SELECT DETAIL_ORDER_MONEY FROM QZ_ORDER_DETAIL_TABLE WHERE DETAIL_RECORD_ID = 2").toDouble(), 95.0);
    // The real price is the unit price after the discount: 88 × 90 % = 79.2, which is also 237.6 /
    // 3.
    EXPECT_EQ(value("SELECT DETAIL_REAL_ORDER_PRICE FROM QZ_ORDER_DETAIL_TABLE WHERE DETAIL_RECORD_ID = 1").toDouble(), 79.2);
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID FROM QZ_ORDER_MASTER_TABLE"), "C1");
    // The header's totals are the sums of the stored lines.
    EXPECT_EQ(value("SELECT BILL_ORDER_MONEY FROM QZ_ORDER_MASTER_TABLE").toDouble(), 359.0);
    EXPECT_EQ(value("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE").toDouble(), 332.6);
    EXPECT_EQ(value("SELECT BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE").toDouble(), 332.6);
    EXPECT_FALSE(orders().editing());
    EXPECT_FALSE(lines().editing());
}

TEST_F(OrderEntry, CancellingANewOrderWithoutLinesLeavesNoRow)
{
    // An order that exists beforehand gives the list a row to return to after the cancel.
    order("B0", "20250000009");
    TSelectOrderEndproductDetailForm& w = open(true, "B0");
    w.Button_New->click();
    // The new header is already in the table at this point, so cancelling has to delete a stored
    // row and not merely drop an unsaved one.
    ASSERT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"), 2);
    w.button_cancel->click();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_TABLE"), 1);
    // The list stands on the order that was current before the new one, and the lines query is
    // open again for it.
    EXPECT_EQ(field(orders(), "ORDER_RECORD_ID"), "B0");
    EXPECT_TRUE(lines().active());
    EXPECT_FALSE(orders().editing());
}

// Amounts and prices show the decimals of their kind (2 here), as the print
// writes them; quantities and rates as they are; the list's query shows its
// own way again once the window is gone.
TEST_F(OrderEntry, AmountsAndPricesShowTheirKindsDecimals)
{
    order("B1", "1");
    // The figures are written straight to the tables with one decimal, so a second decimal on the
    // screen can come only from the display format.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_MONEY = 6740.7, BILL_OTAX_SHOULD_MONEY = 6740.7 WHERE ORDER_RECORD_ID = 'B1'");
    db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_UNIT, "
              "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_OTAX_SHOULD_MONEY, DETAIL_OKICKBACK_RATE) "
              "VALUES ('B1', 1, 'A1', '冰箱', '台', 33.8, 199.5, 6740.7, 6740.7, 97.5)");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    EXPECT_EQ(editor("QZDBEdit_BILL_ORDER_MONEY")->text(), "6740.70");
    EXPECT_EQ(editor("QZDBComboEdit_DETAIL_ORDER_PRICE")->text(), "199.50");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_ORDER_MONEY")->text(), "6740.70");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_ORDER_NUMBER")->text(), "33.8");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_OKICKBACK_RATE")->text(), "97.5");
    // Reads what the grid's model gives for display in the first row, finding the model column by
    // the field's index in the lines query.
    const auto cell = [&](const char* column) {
        QAbstractItemModel* m = w.DBGrid->view()->model();
        return m->data(m->index(0, lines().fieldByName(QString::fromLatin1(column))->index())).toString();
    };
    EXPECT_EQ(cell("DETAIL_ORDER_PRICE"), "199.50");
    EXPECT_EQ(cell("DETAIL_ORDER_MONEY"), "6740.70");
    EXPECT_EQ(cell("DETAIL_ORDER_NUMBER"), "33.8");
    EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("DETAIL_ORDER_MONEY")), "6740.70");
    // What is stored stays the number it was.
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_PRICE"), "199.5");
    // The window works on the list's own query, which outlives it. Destroying the window must
    // therefore take its display formats off the shared fields: 6740.70 becomes 6740.7 again.
    form.reset();
    EXPECT_EQ(orders().fieldByName(QStringLiteral("BILL_ORDER_MONEY"))->displayText(), "6740.7");
}

// The Enter key in a date or pick-list editor of a header being edited.
struct EnterCase {
    const char* editor;
    const char* text;
    bool prompt;     // "错误的日期格式" shown
    const char* picker; // the window that opens (none: empty)
    bool chosen;     // the picker confirms
    bool stays;      // the focus stays in the editor
};

// The book is a test fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class OrderEntryEnter : public OrderEntryBook, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(OrderEntryEnter, DatesAreCheckedAndListsOpenOnlyWhenEmpty)
{
    const EnterCase& c = GetParam();
    db().exec("INSERT INTO QZ_BILL_ORDER_TEXT_FIELD1_TABLE (BILL_ORDER_TEXT_FIELD1) VALUES ('甲')");
    // Turns an existing definition row into one for the pick-list field, which brings its editor
    // into the layout under the caption checked below. This has to precede open(), because the
    // list reads the definitions while it is being built.
    db().exec("UPDATE SYS_ORDER_MASTER_FIELD_TABLE SET FIELD_NAME = 'BILL_ORDER_TEXT_FIELD1', FIELD_DISPLAY_NAME = '来源' "
              "WHERE FIELD_NAME = 'BILL_ORDER_EMPLOYEE_NAME'");
    order("B1", "1");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    w.button_edit->click();
    QLineEdit* e = editor(c.editor);
    e->setFocus();
    // The text is set in one go, without key presses, so the Enter key below is what first meets
    // it.
    e->setText(QString::fromUtf8(c.text));
    QString opened;
    QString caption;
    // Queued for the cases without a picker too: there it is not called, and opened stays empty
    // just as the case's picker name does.
    seam.modalHandlers.push_back([&](QDialog& d) {
        opened = d.metaObject()->className();
        if (auto* list = dynamic_cast<TSelectEditForm*>(&d))
            caption = list->windowTitle();
        // The day picked differs from the dates in the cases, so finding it in the editor proves
        // that it came from the picker.
        if (auto* date = dynamic_cast<TDateForm*>(&d))
            date->SetCalendarDate(QDate(2025, 4, 2));
        return c.chosen ? int(TQZForm::mrOk) : int(TQZForm::mrCancel);
    });
    // Drops messages left from opening and editing, so that the prompt checked next can come only
    // from the Enter key.
    seam.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(seam.texts().join('|').contains(QStringLiteral("错误的日期格式")), c.prompt);
    EXPECT_EQ(opened, QString::fromLatin1(c.picker)) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::focusWidget() == e, c.stays);
    if (QString::fromLatin1(c.picker) == QLatin1String("TDateForm") && c.chosen) {
        EXPECT_EQ(e->text(), "2025-04-02");
    }
    if (QString::fromLatin1(c.picker) == QLatin1String("TSelectEditForm")) {
        EXPECT_TRUE(caption.contains(QStringLiteral("来源"))) << caption.toStdString();
    }
    // A handler that was not used still holds references to this test's locals, so it must not
    // stay in the queue after they are gone.
    seam.modalHandlers.clear();
}

// A date needs two digits for month and day: 2025-3-5 is refused like 2025-13-45. After the prompt
// the date picker opens, and an empty date opens it without a prompt. Cancelling a picker keeps
// the focus in the editor, confirming moves it on. A pick-list text is not checked against its
// list: 乙 passes although the table holds just 甲.
INSTANTIATE_TEST_SUITE_P(
    Keys, OrderEntryEnter,
    ::testing::Values(EnterCase{"QZDBComboEdit_ORDER_DATE", "2025-03-05", false, "", false, false},
                      EnterCase{"QZDBComboEdit_ORDER_DATE", "2025-13-45", true, "TDateForm", true, false},
                      EnterCase{"QZDBComboEdit_ORDER_DATE", "2025-3-5", true, "TDateForm", false, true},
                      EnterCase{"QZDBComboEdit_ORDER_OUT_DATE", "", false, "TDateForm", true, false},
                      EnterCase{"QZDBComboEdit_ORDER_OUT_DATE", "", false, "TDateForm", false, true},
                      EnterCase{"QZDBComboEdit_BILL_ORDER_TEXT_FIELD1", "", false, "TSelectEditForm", false, true},
                      EnterCase{"QZDBComboEdit_BILL_ORDER_TEXT_FIELD1", "乙", false, "", false, false}));

TEST_F(OrderEntry, AnOrderNotUnverifiedRefusesEditAndNewLines)
{
    order("B1", "1", QStringLiteral("已审核"));
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    w.button_edit->click();
    // The whole message is compared, blanks and quotation marks included, so a change of wording
    // in the window has to be made here as well.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("状态为： “ 已审核 ”  的记录不能编辑")});
    EXPECT_FALSE(orders().editing());
    seam.clear();
    // Lines are refused because of the header's status, with a message of their own. The count
    // below confirms that nothing reached the table.
    w.button_add->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("主档纪录状态为： “ 已审核 ”的从档不能增加新记录")});
    EXPECT_FALSE(lines().editing());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_DETAIL_TABLE"), 0);
}

// The cost price: refused without lines, looked at in browse, changed in edit.
TEST_F(OrderEntry, TheCostPriceButtonShowsTheLinesCostAndChangesItOnlyInEdit)
{
    order("B1", "1");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    TQZDBComboEdit* price = combo("QZDBComboEdit_DETAIL_ORDER_PRICE");
    price->button()->click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有销售纪录，不能显示成本价格")});
    // The refusal comes in place of the dialog: no modal window was opened.
    EXPECT_TRUE(seam.modalTitles.empty());

    db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_ORDER_COST_PRICE) "
              "VALUES ('B1', 1, 'A1', 60)");
    // The line was inserted behind the window's back, so its queries have to be opened again
    // before the button can find it.
    w.OpenBillQueries();
    // Queues the answer for one opening of the dialog: it checks the price shown, reports through
    // the pointer whether the dialog was editable, then enters a new price and confirms.
    const auto answer = [this](bool* editable, const char* typed) {
        seam.modalHandlers.push_back([editable, typed](QDialog& d) {
            auto& dialog = dynamic_cast<TCostPriceForm&>(d);
            EXPECT_EQ(dialog.PriceText, "60");
            *editable = dialog.Editable;
            // The price is entered and confirmed even when the dialog is read-only. That the field
            // still holds 60 after the first opening shows that the window ignores the answer in
            // browse.
            dialog.PriceText = QString::fromLatin1(typed);
            return int(TQZForm::mrOk);
        });
    };
    // Starts as true so that the first expectation of false fails if the dialog never opens. The
    // false it leaves behind does the same for the second opening.
    bool editable = true;
    seam.clear();
    answer(&editable, "61");
    ASSERT_TRUE(price->button()->isEnabled()); // in browse too
    price->button()->click();
    EXPECT_FALSE(editable);
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_COST_PRICE"), "60");
    w.button_edit->click();
    answer(&editable, "65");
    price->button()->click();
    EXPECT_TRUE(editable);
    EXPECT_EQ(field(lines(), "DETAIL_ORDER_COST_PRICE"), "65");
}

TEST(OrderEntryColours, TheLinesAreTintedByTheOrdersStatus)
{
    struct Case {
        const char* status;
        const char* owe;
        std::optional<qz::TColor> colour;
    };
    // The first two statuses have their tint whatever is owed. A shipped order is tinted only
    // while something is owed: 12.5 gives a colour, while zero, a negative amount or an empty text
    // gives none. A TColor holds blue, green, red from the high byte down, so 0xEDFFE6 is red E6,
    // green FF, blue ED.
    for (const Case& c : {Case{"未审核", "0", 0xEDFFE6}, Case{"已审核", "", 0xECF2FF}, Case{"已发货", "12.5", 0xE9D2FF},
                          Case{"已发货", "0", std::nullopt}, Case{"已发货", "-3", std::nullopt}, Case{"已发货", "", std::nullopt},
                          Case{"", "5", std::nullopt}})
        EXPECT_EQ(orderStatusColour(QString::fromUtf8(c.status), QString::fromLatin1(c.owe)), c.colour) << c.status << c.owe;
}

// The line columns from the default definitions, then with a row that names
// the real price and an own caption for the product number.
TEST(OrderEntryLineColumns, FootersTheHiddenRealPriceAuditColumnsAndCaptions)
{
    using qz::orders::buildOrderLineColumns;
    // Returns a pointer into the columns passed in, valid as long as they live unchanged, or null
    // when no column has that name. Callers therefore assert on it before reading through it.
    const auto columnOf = [](const qz::orders::OrderLineColumns& c, const char* name) -> const TFieldsData* {
        for (const TFieldsData& f : c.fields)
            if (f.FieldName == QLatin1String(name))
                return &f;
        return nullptr;
    };
    // A copy of the defaults, since rows are added and changed for the second half of the test.
    qz::fielddefs::FieldDefinitions rows = qz::OrderLineDefaultDefinitions();
    const qz::orders::OrderLineColumns plain = buildOrderLineColumns(rows);
    struct Footer {
        const char* column;
        const char* footer;
    };
    // The first column carries the word for the total and the product number a count. Quantities
    // and amounts are summed; prices and rates have no footer, as their sum would mean nothing.
    for (const Footer& f : {Footer{"DETAIL_RECORD_ID", "合计"}, Footer{"ENDPRODUCT_ID", "@Count"}, Footer{"ENDPRODUCT_NAME", ""},
                            Footer{"DETAIL_ORDER_NUMBER", "@Sum"}, Footer{"DETAIL_OTAX_SHOULD_MONEY", "@Sum"},
                            Footer{"DETAIL_ORDER_PRICE", ""}, Footer{"DETAIL_OKICKBACK_RATE", ""}, Footer{"DETAIL_OUT_NUMBER", "@Sum"}}) {
        const TFieldsData* c = columnOf(plain, f.column);
        ASSERT_TRUE(c) << f.column;
        EXPECT_EQ(c->Footer, QString::fromUtf8(f.footer)) << f.column;
    }
    // No row names the real price: a hidden column, printed all the same.
    const TFieldsData* real = columnOf(plain, "DETAIL_REAL_ORDER_PRICE");
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->Visible);
    EXPECT_EQ(real->Caption, QStringLiteral("实售单价"));
    EXPECT_EQ(plain.prints.back().FieldName, "DETAIL_REAL_ORDER_PRICE");
    EXPECT_TRUE(plain.prints.back().Detail);
    EXPECT_EQ(plain.prints.front().DataSetAlias, "D");
    // The four audit columns close the grid's order.
    EXPECT_EQ(plain.fieldOrder.mid(plain.fieldOrder.size() - 4), (QStringList{"CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"}));
    // The five extra columns are the hidden real price and the four audit columns. Once a row
    // names the real price itself, further down, only the four are added.
    EXPECT_EQ(plain.fields.size(), rows.size() + 5);

    rows.push_back({"DETAIL_REAL_ORDER_PRICE", "成交价", "Float", "T", "0", "10", "14", ""});
    rows[1].displayName = QStringLiteral("货号");
    const qz::orders::OrderLineColumns named = buildOrderLineColumns(rows);
    ASSERT_TRUE(columnOf(named, "DETAIL_REAL_ORDER_PRICE"));
    EXPECT_EQ(columnOf(named, "DETAIL_REAL_ORDER_PRICE")->Caption, QStringLiteral("成交价"));
    EXPECT_EQ(named.fields.size(), rows.size() + 4); // no hidden twin
    qz::orders::publishOrderLineCaptions(named);
    // The caption changed in the rows is published, while the product name, left alone, keeps its
    // default.
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("货号"));
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_NAME")), QStringLiteral("产品名称"));
}

TEST_F(OrderEntry, ASelectedCellTakesTheTintAsItsText)
{
    order("B1", "1", QStringLiteral("已审核"));
    db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('B1', 1, 'A1')");
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    // The colours are the text first and then the background.
    TQZCellAttr plain{QFont(), Qt::red, Qt::white, 0};
    // The handler is called directly, so no painting is needed. It gets no column, so the tint has
    // to come from the order's status alone.
    w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, plain, QStyle::State_None);
    EXPECT_EQ(plain.brushColor, qz::toQColor(0xECF2FF));
    TQZCellAttr selected{QFont(), Qt::white, Qt::blue, 0};
    w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, selected, QStyle::State_Selected);
    // On a selected cell the tint goes to the text and the background stays as it was, so the
    // selection remains recognisable.
    EXPECT_EQ(selected.textColor, qz::toQColor(0xECF2FF));
    EXPECT_EQ(selected.brushColor, QColor(Qt::blue));
}

} // namespace

namespace {

using namespace orderstest;

// At its design size inside a 1024 × 768 screen, every button and the laid
// out editors in view. With QZ_WINDOW_SCREENSHOTS=folder it is saved there.
TEST_F(OrderEntryBook, TheWindowFitsTheScreen)
{
    order("B1", "20250000001");
    // The date and the note fill editors in the first and last rows of the header, so a saved
    // picture shows them in use.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_DATE = '2025-03-01', BILL_ORDER_TEXT_NOTE = '周五前送到' WHERE ORDER_RECORD_ID = 'B1'");
    for (int n = 1; n <= 3; ++n)
        db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_UNIT, "
                  "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_OTAX_SHOULD_MONEY) "
                  "VALUES ('B1', :N, 'A1', '冰箱', '台', :N, 88, 88 * :N, 88 * :N)",
                  {{"N", n}});
    TSelectOrderEndproductDetailForm& w = open(false, "B1");
    EXPECT_EQ(w.size(), QSize(818, 560));
    // The frame is measured rather than the bare window, because title bar and borders take up
    // screen space too.
    EXPECT_LE(w.frameGeometry().width(), 1024);
    EXPECT_LE(w.frameGeometry().height(), 768);
    for (QPushButton* b : w.Panel2->findChildren<QPushButton*>()) {
        // The button may sit in a nested panel, so its corner is converted to window coordinates
        // before the comparison.
        const QRect inWindow(b->mapTo(&w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w.rect().contains(inWindow)) << b->objectName().toStdString();
    }
    // The casts give the braced list a single element type. Only direct children are taken,
    // because a widget's geometry is relative to its own parent and could not be compared with the
    // panel's rectangle at a deeper level.
    for (QWidget* panel : {static_cast<QWidget*>(w.QZPanel1), static_cast<QWidget*>(w.Panel3)})
        for (QWidget* e : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (e->isVisibleTo(&w)) {
                EXPECT_TRUE(panel->rect().contains(e->geometry())) << e->objectName().toStdString();
            }
        }
    // These are the heights the layout engine computes for the default definitions, so a change to
    // those rows or to the row spacing changes both numbers. The grid must still keep a usable
    // height beside them.
    EXPECT_EQ(w.Panel5->height(), 114);
    EXPECT_EQ(w.Panel3->height(), 94);
    EXPECT_GE(w.DBGrid->height(), 150);
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SelectOrderEndproductDetailForm.png"));
}

} // namespace
