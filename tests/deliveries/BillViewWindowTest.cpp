// The two delivery bill views opened by a test opener over a delivery and a
// return: titles, signed figures, colours and footers through every step,
// the prompts at the ends, the defaults written on an empty book, the
// header columns the caller's list lacks, the keys and the product card.
#include "../component/FormsFixture.h"
#include "DeliveryBook.h"
#include "DeliveryFieldDefaults.h"
#include "ReceiptFieldDefaults.h"
#include "QZErrorHandler.h"
#include "TQZNDBGrid.h"
#include "TSelectSellEndproductDetailShowForm.h"
#include "TShowEndProductForm.h"
#include "TShowSellEndproductDetailForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace deliverytest;

// The fixture books delivery D1 with two lines and return R1 with one, and can open either view
// over them. The first view steps through a query with one row per bill line, the second through a
// list with one row per bill, so the same button takes a different number of clicks to reach R1.
class BillViews : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        // The bill's money of 57 deliberately differs from the 50 its two lines add up to (30 +
        // 20), so a header amount summed from the lines would show up as a wrong figure.
        bill({.record = "D1", .number = "A-1", .money = 57});
        // 27 due on 3 pieces gives the real price 9, and 27 of 30 gives the rate 90. The second
        // line has 0 due, which is the case where the real price falls back to the list price.
        line("D1", 1, "P1", 3, 10, 30, 27);
        line("D1", 2, "P2", 4, 5, 20, 0);
        // A return is stored with negative quantity and money, while the views are expected to
        // show 5 and 50. Its due amount equals its money, so the real price is the list price 10
        // and the rate stays blank.
        bill({.record = "R1", .number = "A-2", .type = "销售退货", .status = "已审核", .money = -50});
        line("R1", 1, "P1", -5, 10, -50, -50);
        // The statistics' delivery lines, as the opener of the first view hands them over.
        openerLines.setSql(QStringLiteral("SELECT B.BILL_RECORD_ID, B.BILL_TYPE, B.STATUS, A.DETAIL_RECORD_ID FROM QZ_SELL_DETAIL_TABLE A, "
                                          "QZ_SELL_MASTER_TABLE B WHERE A.BILL_RECORD_ID = B.BILL_RECORD_ID "
                                          "ORDER BY B.BILL_RECORD_ID, A.DETAIL_RECORD_ID"));
        InstallAppExceptionHandler(); // errors reach the user as in the program
    }
    void TearDown() override
    {
        // The views go first because they hold plain pointers to this fixture's queries and work
        // on the database that the base class looks after. The handler is cleared afterwards so
        // that it does not stay installed for the next test.
        view.reset();
        showView.reset();
        qz::setExceptionHandler({});
        DeliveryBook::TearDown();
    }

    // The amount due is bound once as :S and written to both should-money columns, so the two are
    // equal in every line booked here. Signs are stored as passed: a return's caller gives
    // negative figures.
    void line(const char* bill, int number, const char* product, double quantity, double price, double money, double should)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, DETAIL_SELL_NUMBER, "
                                 "DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_STAX_SHOULD_MONEY) "
                                 "VALUES (:B, :D, :P, :Q, :PR, :M, :S, :S)"),
                  {{"B", QString::fromLatin1(bill)}, {"D", number}, {"P", QString::fromLatin1(product)}, {"Q", quantity},
                   {"PR", price}, {"M", money}, {"S", should}});
    }

    TShowSellEndproductDetailForm& openView()
    {
        openerLines.OpenData();
        view.reset(TQZForm::Create<TShowSellEndproductDetailForm>());
        // The opener's query and price settings are handed over before show(), as the checks
        // expect the bill to be loaded when this function returns.
        view->MasterQuery = &openerLines;
        view->PriceDecimals = 2;
        view->PriceRoundMode = QStringLiteral("四舍五入");
        view->show();
        QApplication::processEvents();
        return *view;
    }
    // Opens the second view over a list of bills sorted by record id, so D1 comes first and R1
    // second. The caller supplies the list and both column definition queries; tests that need
    // definitions have to write them before calling this.
    TSelectSellEndproductDetailShowForm& openShowView()
    {
        // One client's bills, as the client's bill list hands them over: no client details.
        QStringList fields = deliveries::billListFields();
        // Taking these four fields out of the select means the list has no such columns at all,
        // which is how a header definition such as CLIENT_PHONE comes to name a field that the
        // view cannot find.
        for (const char* detail : {"CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_REGION_NAME", "CLIENT_ADD"})
            fields.removeAll(QString::fromLatin1(detail));
        rules.install(bills, settings);
        // The rules and this hook must be in place before OpenData(), because AfterOpen runs as
        // part of opening; set later, it would miss this opening and the signed totals would not
        // be attached.
        bills.AfterOpen = [](DataSet& d) { deliveries::attachSignedTotals(d); };
        bills.setSql(deliveries::billListSelect(fields) + QStringLiteral(" ORDER BY A.BILL_RECORD_ID"));
        bills.OpenData();
        // Both definition queries are read in FIELD_ORDER and opened here, before the view gets
        // them.
        for (auto [q, table] : {std::pair{&headerFields, kBillHeaderFieldTable}, std::pair{&lineFields, kBillLineFieldTable}}) {
            q->setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY FIELD_ORDER"));
            q->OpenData();
        }
        showView.reset(TQZForm::Create<TSelectSellEndproductDetailShowForm>());
        showView->MasterQuery = &bills;
        showView->HeaderFieldQuery = &headerFields;
        showView->LineFieldQuery = &lineFields;
        showView->PriceDecimals = 2;
        showView->PriceRoundMode = QStringLiteral("四舍五入");
        showView->show();
        QApplication::processEvents();
        return *showView;
    }

    // Reads from the current row of the view's line query, so the result depends on where the last
    // step or a call such as last() left the cursor.
    static QString shown(TDeliveryBillViewForm& w, const char* field) { return w.Query->fieldByName(QString::fromLatin1(field))->asString(); }
    static QColor footerColour(TDeliveryBillViewForm& w) { return w.DBGrid->footer()->palette().color(QPalette::ButtonText); }
    // Calls the grid's colour handler directly, without a painter event. The cell starts white
    // with black text, so any other colour in the result was put there by the handler. With no
    // column given, the answer can depend only on the selection state and the view's current data.
    static TQZCellAttr cell(TDeliveryBillViewForm& w, bool selected)
    {
        TQZCellAttr c;
        c.brushColor = Qt::white;
        c.textColor = Qt::black;
        w.DBGrid->OnApplyCellAttr(nullptr, nullptr, c, selected ? QStyle::State_Selected : QStyle::State_None);
        return c;
    }

    // Members are destroyed in reverse order, so the views declared below the queries go before
    // the queries they point to, even where TearDown() has not released them.
    TQZQuery openerLines, bills, headerFields, lineFields;
    BillRules rules;
    std::unique_ptr<TShowSellEndproductDetailForm> view;
    std::unique_ptr<TSelectSellEndproductDetailShowForm> showView;
};

TEST_F(BillViews, TheBillViewShowsEachLinesBillThroughEveryStep)
{
    TShowSellEndproductDetailForm& w = openView();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售发货单据显示窗口"));
    EXPECT_EQ(w.size(), QSize(818, 560));

    // One row of the table is a click and the full state expected after it. A null button checks
    // the state right after opening, and an empty prompt means that no message may appear.
    struct Step {
        QPushButton* button;
        const char* prompt;
        const char* bill;
        const char* title;
        int lines;
        const char* number; // NDETAIL_SELL_NUMBER of the first line
        const char* money;  // NDETAIL_SELL_MONEY
        const char* real;   // DETAIL_REAL_SELL_PRICE
        const char* rate;   // DETAIL_SELL_KICKBACK_RATE
        const char* header; // NBILL_SELL_MONEY of the header
        // Here red goes with the return and tinted with the delivery whose first line was sold
        // below its list price; no row of the table sets both.
        bool red, tinted;
    } steps[] = {
        {nullptr, "", "D1", "销售出库单", 2, "3", "30", "9", "90", "57", false, true},
        {w.button1_prior, "已到第一个纪录", "D1", "销售出库单", 2, "3", "30", "9", "90", "57", false, true},
        {w.button1_next, "", "D1", "销售出库单", 2, "3", "30", "9", "90", "57", false, true}, // the bill's second line
        {w.button1_next, "", "R1", "销售退货单", 1, "5", "50", "10", "", "50", true, false},
        {w.button1_next, "已到最后一个纪录", "R1", "销售退货单", 1, "5", "50", "10", "", "50", true, false},
        {w.button1_first, "", "D1", "销售出库单", 2, "3", "30", "9", "90", "57", false, true},
        {w.button1_last, "", "R1", "销售退货单", 1, "5", "50", "10", "", "50", true, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Clearing before the click leaves just this step's prompt in the list, so a message from
        // an earlier step cannot satisfy or spoil the comparison.
        seam.clear();
        if (s.button)
            QTest::mouseClick(s.button, Qt::LeftButton);
        const std::string at = "step " + std::to_string(n++);
        EXPECT_EQ(seam.texts(), s.prompt[0] ? QStringList{QString::fromUtf8(s.prompt)} : QStringList{}) << at;
        EXPECT_EQ(w.QyNMaster->fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QString::fromLatin1(s.bill)) << at;
        EXPECT_EQ(w.Label240->text(), QString::fromUtf8(s.title)) << at;
        // This stops the test on a wrong line count, since the field checks below read the current
        // row and would mean little without it.
        ASSERT_EQ(w.Query->recordCount(), s.lines) << at;
        EXPECT_EQ(shown(w, "NDETAIL_SELL_NUMBER"), QString::fromLatin1(s.number)) << at;
        EXPECT_EQ(shown(w, "NDETAIL_SELL_MONEY"), QString::fromLatin1(s.money)) << at;
        EXPECT_EQ(shown(w, "DETAIL_REAL_SELL_PRICE"), QString::fromLatin1(s.real)) << at;
        EXPECT_EQ(shown(w, "DETAIL_SELL_KICKBACK_RATE"), QString::fromLatin1(s.rate)) << at;
        EXPECT_EQ(w.QyNMaster->fieldByName(QStringLiteral("NBILL_SELL_MONEY"))->asString(), QString::fromLatin1(s.header)) << at;
        EXPECT_EQ(w.editor(QStringLiteral("QZDBComboEdit_CLIENT_NAME"))->text(), QStringLiteral("华南贸易")) << at;
        EXPECT_EQ(footerColour(w), s.red ? QColor(255, 0, 0) : QColor(0, 0, 0)) << at;
        const TQZCellAttr plain = cell(w, false), selected = cell(w, true);
        EXPECT_EQ(plain.brushColor, s.tinted ? QColor(208, 255, 220) : QColor(Qt::white)) << at;
        // Red takes precedence over the tint for selected text. The tint colour itself changes
        // role: it is the background of an unselected cell and the text colour of a selected one.
        EXPECT_EQ(selected.textColor, s.red ? QColor(255, 0, 0) : s.tinted ? QColor(208, 255, 220) : QColor(Qt::black)) << at;
        EXPECT_EQ(w.BillNoun, s.red ? QStringLiteral("产品销售退货单") : QStringLiteral("产品销售单")) << at;
    }
    // The second line of the delivery: nothing sold for money shows the list price.
    QTest::mouseClick(w.button1_first, Qt::LeftButton);
    // P2 has 4 pieces, money 20 and 0 due: dividing the due amount would give 0, but the price
    // shown is 5 and the rate is blank.
    w.Query->last();
    EXPECT_EQ(shown(w, "DETAIL_REAL_SELL_PRICE"), QStringLiteral("5"));
    EXPECT_EQ(shown(w, "DETAIL_SELL_KICKBACK_RATE"), QString());
    // The grid: the default columns with their footers, then the audit columns.
    const TFieldsDataArray& f = w.LineFields();
    ASSERT_EQ(f.size(), qz::BillLineDefaultDefinitions().size() + 4);
    EXPECT_EQ(f.front().Footer, QStringLiteral("合计"));
    EXPECT_EQ(f[1].Footer, QStringLiteral("@Count"));
    // The footer adds the shown quantities of both lines, 3 + 4 = 7, whichever row is current.
    EXPECT_EQ(w.DBGrid->FooterValue(QStringLiteral("NDETAIL_SELL_NUMBER")), std::optional<double>(7));
    EXPECT_EQ(f.back().FieldName, QStringLiteral("EDIT_DATE"));
}

TEST_F(BillViews, ABillWithoutTypeHasDeliveryTitlesAndReturnFigures)
{
    // The type has to be removed before the view is opened, because the opener's query copies
    // BILL_TYPE when it is read. The title then falls back to the delivery's, while -5 and -50
    // still appear as 5 and 50 in red.
    db().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET BILL_TYPE = NULL WHERE BILL_RECORD_ID = 'R1'"));
    // An outdated caption is planted so that the check below proves the view replaced it, rather
    // than finding a value that was right already.
    gClientCaptions.insert(QStringLiteral("CLIENT_ID"), QStringLiteral("旧编号"));
    TShowSellEndproductDetailForm& w = openView();
    // No client number among the header rows: its caption from the (empty) client definitions.
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_ID")), QStringLiteral("客户编号"));
    QTest::mouseClick(w.button1_last, Qt::LeftButton);
    EXPECT_EQ(w.Label240->text(), QStringLiteral("销售出库单"));
    EXPECT_EQ(shown(w, "NDETAIL_SELL_NUMBER"), QStringLiteral("5"));
    EXPECT_EQ(w.QyNMaster->fieldByName(QStringLiteral("NBILL_SELL_MONEY"))->asString(), QStringLiteral("50"));
    EXPECT_EQ(footerColour(w), QColor(255, 0, 0));
}

TEST_F(BillViews, AnEmptyBookGetsItsDefaultsFromTheirOwners)
{
    openView();
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE"), int(qz::ReceiptDefaultDefinitions().size()));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_MASTER_FIELD_TABLE"), int(qz::BillHeaderDefaultDefinitions().size()));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), int(qz::BillLineDefaultDefinitions().size()));
    EXPECT_EQ(view->Panel5->height(), 74);
    EXPECT_EQ(view->Panel3->height(), 74);
    // Shown again: the tables hold rows and are left alone.
    db().exec(QStringLiteral("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_DISPLAY_NAME = '号码' WHERE FIELD_NAME = 'BILL_ID'"));
    openView();
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("号码"));

    // A table whose rows cannot be written stays empty and is reported; the next is still seeded.
    db().exec(QStringLiteral("DELETE FROM SYS_SELL_MASTER_FIELD_TABLE"));
    db().exec(QStringLiteral("DELETE FROM SYS_SELL_DETAIL_FIELD_TABLE"));
    // Both tables were emptied first, so both need seeding, but inserts into the header table now
    // fail. This separates the two: header rows stay at 0 while the line definitions are still
    // written in full.
    test::refuseWrites(db(), QStringLiteral("NO_HEADER_ROWS"), QStringLiteral("INSERT"), kBillHeaderFieldTable);
    seam.clear();
    TShowSellEndproductDetailForm& w = openView();
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.texts().front(), QStringLiteral("数据库操作错误")) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_MASTER_FIELD_TABLE"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), int(qz::BillLineDefaultDefinitions().size()));
    EXPECT_EQ(w.Query->recordCount(), 2); // the bill still shows its lines
    // Without header definitions the panel shrinks to 25, against 74 with the defaults above.
    EXPECT_EQ(w.Panel5->height(), 25);
    test::allowWrites(db(), QStringLiteral("NO_HEADER_ROWS"), kBillHeaderFieldTable);
}

// The order numbers matter here: CLIENT_PHONE has order 4, so its label is Label4, and that label
// must be hidden together with the missing editor instead of leaving a caption with nothing beside
// it.
TEST_F(BillViews, TheCallerBillViewShowsTheListsBillAndPassesOverColumnsItLacks)
{
    SeedBillDefinitions(db());
    // A client detail the bill list does not carry, beside columns it does.
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_ORDER) VALUES ('CLIENT_PHONE', '联系电话', 'String', 'T', 4), "
                             "('NBILL_SELL_MONEY', '产品金额', 'Float', 'T', 6)"));
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_ORDER) VALUES ('DETAIL_REAL_SELL_PRICE', '实售单价', 'Float', 'T', 9)"));
    TSelectSellEndproductDetailShowForm& w = openShowView();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售订单发货单显示窗口"));
    EXPECT_FALSE(w.HeaderLayout().editor(QStringLiteral("QZDBEdit_CLIENT_PHONE")));
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("Label4"))->isVisibleTo(&w));
    EXPECT_EQ(w.editor(QStringLiteral("QZDBEdit_BILL_ID"))->text(), QStringLiteral("A-1"));
    // The definition names NBILL_SELL_MONEY, but its editor is looked up without the leading N. It
    // shows 57 for the delivery and, further down, 50 for the return stored as -50.
    EXPECT_EQ(w.editor(QStringLiteral("QZDBEdit_BILL_SELL_MONEY"))->text(), QStringLiteral("57"));
    EXPECT_EQ(w.Label240->text(), QStringLiteral("销售发货单"));
    EXPECT_EQ(w.Query->recordCount(), 2);
    EXPECT_EQ(shown(w, "DETAIL_REAL_SELL_PRICE"), QStringLiteral("9"));
    // The line panel shows the worked-out price itself, never its input editor.
    EXPECT_TRUE(w.editor(QStringLiteral("QZDBEdit_DETAIL_REAL_SELL_PRICE"))->isVisibleTo(&w));
    EXPECT_EQ(w.editor(QStringLiteral("QZDBEdit_DETAIL_REAL_SELL_PRICE"))->text(), QStringLiteral("9"));
    EXPECT_FALSE(w.editor(QStringLiteral("QZEdit_DETAIL_REAL_SELL_PRICE"))->isVisibleTo(&w));
    EXPECT_FALSE(w.editor(QStringLiteral("QZEdit_DETAIL_SELL_NUMBER"))->isVisibleTo(&w));
    EXPECT_TRUE(w.editor(QStringLiteral("QZDBEdit_DETAIL_SELL_NUMBER"))->isVisibleTo(&w));
    EXPECT_EQ(footerColour(w), QColor(0, 0, 0));

    // To the return: positive, red, and titled as the return it is.
    QTest::mouseClick(w.button1_next, Qt::LeftButton);
    EXPECT_EQ(bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QStringLiteral("R1"));
    EXPECT_EQ(w.Label240->text(), QStringLiteral("销售退货单"));
    EXPECT_EQ(w.editor(QStringLiteral("QZDBEdit_BILL_ID"))->text(), QStringLiteral("A-2"));
    EXPECT_EQ(w.editor(QStringLiteral("QZDBEdit_BILL_SELL_MONEY"))->text(), QStringLiteral("50"));
    ASSERT_EQ(w.Query->recordCount(), 1);
    EXPECT_EQ(shown(w, "NDETAIL_SELL_NUMBER"), QStringLiteral("5"));
    EXPECT_EQ(footerColour(w), QColor(255, 0, 0));
    EXPECT_EQ(cell(w, false).textColor, QColor(255, 0, 0));
    seam.clear();
    QTest::mouseClick(w.button1_next, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    // Pressing next at the end must leave the return's line loaded, not empty the grid.
    EXPECT_EQ(w.Query->recordCount(), 1);
    // The product captions are the program's after this view.
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("产品编号"));
    w.close();
    EXPECT_EQ(bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QStringLiteral("R1")); // the list stays on it
}

// The seeding fills the definitions and the line part is then removed. Missing columns affect the
// grid and its panel, whereas the two bill lines are still loaded.
TEST_F(BillViews, AnEmptyLineTableGivesNoColumns)
{
    SeedBillDefinitions(db());
    db().exec(QStringLiteral("DELETE FROM SYS_SELL_DETAIL_FIELD_TABLE"));
    TSelectSellEndproductDetailShowForm& w = openShowView();
    EXPECT_TRUE(w.LineFields().empty());
    EXPECT_EQ(w.Panel3->height(), 22);
    EXPECT_EQ(w.Query->recordCount(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), 0); // this view writes no defaults
}

TEST_F(BillViews, OnlyF12Acts)
{
    SeedBillDefinitions(db());
    for (int which = 0; which < 2; ++which) {
        // The cast gives both branches the common base type, so one set of checks serves both
        // views. The second view opens while the first, closed by F12, still exists.
        TDeliveryBillViewForm& w = which == 0 ? static_cast<TDeliveryBillViewForm&>(openView()) : openShowView();
        seam.clear();
        // Keys go where the user's go: to the control with the focus.
        auto press = [&w](int key) { QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key(key)); };
        ASSERT_TRUE(w.focusWidget()) << which;
        for (int key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11})
            press(key);
        EXPECT_TRUE(w.isVisible()) << which;
        EXPECT_TRUE(seam.messages.empty()) << which;
        EXPECT_TRUE(seam.modalTitles.empty()) << which;
        EXPECT_FALSE(w.Query->editing()) << which;
        // Three is the full stock of the fixture, two lines of D1 and one of R1, so neither an
        // added nor a deleted line would go unnoticed.
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE"), 3) << which;
        press(Qt::Key_F12);
        EXPECT_FALSE(w.isVisible()) << which;
    }
}

// Runs the same click three times: without the right, with it, and on a bill without lines. The
// refusal names the program concerned and opens no dialog.
TEST_F(BillViews, TheProductCardNeedsTheProductsBrowseRight)
{
    TShowSellEndproductDetailForm& w = openView();
    TQZQuery products;
    products.setSql(QStringLiteral("SELECT * FROM SYS_ENDPRODUCT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    w.ProductFieldQuery = &products;
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
    EXPECT_TRUE(seam.modalTitles.empty());

    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
    // The fourth position is the sole flag set, and it is enough to open the card.
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001000"));
    seam.clear();
    QString product;
    // The handler runs in place of the user while the card is open, which is the moment to see
    // that the button is disabled. Its return value closes the dialog as cancelled. The reference
    // cast throws if some other dialog turns up.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowEndProductForm&>(d);
        product = card.SourceQuery->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        EXPECT_FALSE(w.SpeedButton5->isEnabled());
        return int(TQZForm::mrCancel);
    });
    // Moving to the second line first shows that the card follows the current line: it must open
    // on P2, not on the bill's first product P1.
    w.Query->last();
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(product, QStringLiteral("P2"));
    EXPECT_EQ(products.recordCount(), 7); // seeded by the products' own module
    EXPECT_TRUE(w.SpeedButton5->isEnabled());

    // A bill without lines: nothing at all.
    db().exec(QStringLiteral("DELETE FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D1'"));
    QTest::mouseClick(w.button1_first, Qt::LeftButton);
    seam.clear();
    seam.modalTitles.clear();
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(seam.modalTitles.empty());
}

} // namespace
