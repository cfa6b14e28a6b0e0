// The order-line queries by region and by type through their windows: the
// cost and profit of a line, the cost columns only with the currency right and
// a money row, the region stored on the order and the type subtree, the side
// buttons with their rights, print and Excel, and the menu entries.
#include "../printing/ChooserScripts.h"
#include "../shell/ShellFixture.h"
#include "ChildWindows.h"
#include "FindScripts.h"
#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "QZRights.h"
#include "QZRightsCatalogue.h"
#include "TMainForm.h"
#include "TQZMain.h"
#include "TQZNDBGrid.h"
#include "TSelectEndproductTypeForm.h"
#include "TSellOrderLineQueryForm.h"
#include "TShowClientForm.h"
#include "TShowEndProductForm.h"
#include "TShowOrderEndproductDetailForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace statstest;
using qz::stats::orderLineGain;

// Calls the calculation alone, with texts going in and texts coming out, so no database or window
// takes part.
TEST(OrderLineGain, CostAndProfitRoundedInTheBillDecimals)
{
    // 3 x 2.125 = 6.375 becomes 6.38 or, when a 5 is dropped, 6.37. 0.5 x 0.25 = 0.125 at one
    // decimal becomes 0.2 if a 2 already rounds up, else 0.1. The profit is taken from the rounded
    // cost: 10 - 6.38 = 3.62, whereas 10 - 6.375 = 3.625 would round to 3.63.
    const struct {
        const char *quantity, *costPrice, *taxedDue;
        int decimals;
        const char *mode, *cost, *gain;
    } cases[] = {
        {"3", "2.125", "10", 2, "四舍五入", "6.38", "3.62"},
        {"3", "2.125", "10", 2, "五舍六入", "6.37", "3.63"},
        {"0.5", "0.25", "1", 1, "一舍二入", "0.2", "0.8"},
        {"0.5", "0.25", "1", 1, "三舍四入", "0.1", "0.9"},
        {"", "5", "12.125", 2, "四舍五入", "0.00", "12.13"},  // an empty quantity counts as 0
        {"4", "", "7", 2, "四舍五入", "0.00", "7.00"},        // so does an empty cost price
        {"2", "abc", "", 0, "四舍五入", "0", "0"},            // and unreadable text
        {"1,000", "1.5", "1200", 2, "四舍五入", "1500.00", "-300.00"}, // money text; a loss stays negative
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.costPrice + " " + c.mode);
        const auto g = orderLineGain(QString::fromUtf8(c.quantity), QString::fromUtf8(c.costPrice),
                                     QString::fromUtf8(c.taxedDue), c.decimals, QString::fromUtf8(c.mode));
        // Compared as text, so the number of decimals counts too: nothing at all is 0.00 with two
        // decimals and 0 with none.
        EXPECT_EQ(g.cost, QString::fromUtf8(c.cost));
        EXPECT_EQ(g.gain, QString::fromUtf8(c.gain));
    }
}

// Both line windows share this fixture. It adds order O7, product types and six order lines to the
// sample book. O5 and O6 get no lines, so they never appear in the lists below even where their
// region or status would match.
class OrderLines : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        sampleBook();
        order("O7", "R3", "", "已审核", 5, 0); // no region stored
        // The arguments are the type, its parent, its name and its place. 001001 lies under 001,
        // which lets the tests tell a node's subtree from the node alone.
        type("001", "G001", "电器", 1);
        type("001001", "001", "冰箱", 1);
        type("002", "G001", "食品", 2);
        // After the order and line number come the type, the quantity, the cost price and the
        // amount due. An empty QVariant leaves the column without a value: O2's second line has no
        // quantity and O4's line no cost price, so the cost of both comes out as 0.
        line("O1", 1, "001001", 3, 2.125, 10);
        line("O2", 1, "001", 2, 1, 5);
        line("O2", 2, "002", QVariant(), 4, 12.125);
        line("O3", 1, "002", 1, 0.5, 2);
        line("O4", 1, "001001", 4, QVariant(), 7);
        line("O7", 1, "002", 1, 1, 1);
        // The client of O1 and O2 has moved since: their lines stay under the orders' regions.
        db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = '002' WHERE CLIENT_RECORD_ID = 'R1'"));
        db().exec(QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 2, SET_ABANDON = '四舍五入' "
                                 "WHERE FORM_NAME = '产品销售单据'"));
        // An UPDATE that matches no row succeeds silently. This makes sure the row exists, as the
        // expected costs need two decimals and this rounding.
        ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '产品销售单据'")), 1);
    }
    void TearDown() override
    {
        // The window is destroyed before the base takes down the database its query reads.
        w.reset();
        StatsBook::TearDown();
    }
    // The product's number and name are made from the type, so type 001001 gives product P001001,
    // and lines of one type share a product. The amount is bound once and stored both as the order
    // money and as the amount due with tax.
    void line(const char* order, int detail, const char* type, const QVariant& quantity, const QVariant& costPrice,
              double taxedDue)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                 "ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, DETAIL_ORDER_NUMBER, "
                                 "DETAIL_ORDER_COST_PRICE, DETAIL_ORDER_MONEY, DETAIL_OTAX_SHOULD_MONEY) "
                                 "VALUES (:O, :D, :T, :P, :N, 'S', :Q, :C, :M, :M)"),
                  {{"O", QString::fromUtf8(order)},
                   {"D", detail},
                   {"T", QString::fromUtf8(type)},
                   {"P", QStringLiteral("P") + QString::fromUtf8(type)},
                   {"N", QStringLiteral("产品") + QString::fromUtf8(type)},
                   {"Q", quantity},
                   {"C", costPrice},
                   {"M", taxedDue}});
    }

    template <class Window> Window* open(const char* flags = "0001101")
    {
        // The kind supplies the name of the program whose rights the window needs. A window type
        // other than the region one gets the kind by type.
        const qz::stats::OrderLineQueryKind& kind = std::is_same_v<Window, TSellOrderClientRegionQueryForm>
                                                        ? qz::stats::orderLinesByRegion()
                                                        : qz::stats::orderLinesByType();
        // Rights are written just when there are none yet. A test can thus set its own beforehand
        // or change them between two windows, but the flags passed on a second call have no effect
        // unless the table was emptied first.
        if (count(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE")) == 0)
            rights(QString::fromLatin1(flags), kind.program);
        seam.modalHandlers.push_back(allData());
        seam.modalHandlers.push_back(sortBy(0)); // by order number
        // The new window is created before reset() destroys the previous one, so for a moment both
        // exist.
        w.reset(TQZForm::Create<Window>());
        w->show();
        return static_cast<Window*>(w.get());
    }
    void press(int key) { pressIn(w.get(), key); }
    void select(const char* id) { selectNode(w->QZTreeView, id); }
    // The lines shown, as order number/line number.
    QStringList lines() const
    {
        // O2 has two lines, so the order number alone would not tell which of them is listed: they
        // appear as DO2/1 and DO2/2.
        QStringList out;
        TQZQuery& q = *w->Query;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, q.fieldByName(QStringLiteral("ORDER_ID"))->index()) + QLatin1Char('/') +
                       q.textAt(r, q.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->index());
        return out;
    }
    QString valueOf(const char* order, const char* field) const
    {
        TQZQuery& q = *w->Query;
        // Moves the current record to the first line found for the order and leaves it there. If
        // the order is not listed the check fails, but the function goes on and returns the value
        // of whichever record is current.
        EXPECT_TRUE(q.locate(QStringLiteral("ORDER_ID"), {QString::fromLatin1(order)}));
        return q.fieldByName(QString::fromLatin1(field))->asString();
    }
    QStringList printFields() const
    {
        QStringList out;
        for (const auto& p : w->PrintFields)
            out << p.FieldName;
        return out;
    }
    QStringList excelFields() const
    {
        QStringList out;
        // Works out the export columns the way an export would, from the print fields and the
        // grid, without writing a sheet.
        for (const auto& c : qz::stats::excelColumnsOf(w->PrintFields, *w->DBGrid1, {}).columns)
            out << c.FieldName;
        return out;
    }

    // Held by the common base class, so the helpers above serve either window.
    std::unique_ptr<TSellOrderLineQueryForm> w;
};

TEST_F(OrderLines, RegionWindowListsByTheRegionStoredOnTheOrder)
{
    open<TSellOrderClientRegionQueryForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单分区查询管理窗口"));
    // The root applies no condition: the order without a region is listed too.
    EXPECT_EQ(lines(), QStringList({"DO1/1", "DO2/1", "DO2/2", "DO3/1", "DO4/1", "DO7/1"}));
    // R1 was moved to region 002 in SetUp, yet its orders O1 and O2 stay under 001, and 002 lists
    // O3 because that order stores 002.
    const std::pair<const char*, QStringList> nodes[] = {
        {"001", {"DO1/1", "DO2/1", "DO2/2", "DO4/1"}}, // R1 lives in 002 now
        {"001001", {"DO2/1", "DO2/2", "DO4/1"}},
        {"001001001", {"DO4/1"}},
        {"002", {"DO3/1"}},
    };
    for (const auto& [node, expected] : nodes) {
        select(node);
        EXPECT_EQ(lines(), expected) << node;
    }
    // A find narrows every node and is kept across them.
    seam.modalHandlers.push_back(findBy("状态", "等于", "已审核"));
    seam.modalHandlers.push_back(sortBy(0));
    // The window still stands on 002, whose one line belongs to the shipped order O3, so the
    // approved find leaves nothing. Back at the root it gives O2's two lines and O7.
    press(Qt::Key_F10);
    EXPECT_TRUE(lines().isEmpty()); // 002 holds no approved order with lines
    select("G001");
    EXPECT_EQ(lines(), QStringList({"DO2/1", "DO2/2", "DO7/1"}));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderLines, TypeWindowListsANodesSubtree)
{
    auto* t = open<TSellOrderEndproductTypeQueryForm>();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("产品销售订单分类查询管理窗口"));
    EXPECT_EQ(lines().size(), 6);
    // DO2/1 is of type 001 itself and the two others are of 001001 below it, so the parent lists
    // three lines and the child two. O2 is split: its second line is of type 002.
    const std::pair<const char*, QStringList> nodes[] = {
        {"001", {"DO1/1", "DO2/1", "DO4/1"}},
        {"001001", {"DO1/1", "DO4/1"}},
        {"002", {"DO2/2", "DO3/1", "DO7/1"}},
    };
    for (const auto& [node, expected] : nodes) {
        select(node);
        EXPECT_EQ(lines(), expected) << node;
    }
    // The type name and the region of the order come with each line.
    EXPECT_EQ(valueOf("DO2", "ENDPRODUCT_TYPE_NAME"), QStringLiteral("食品"));
    EXPECT_EQ(valueOf("DO2", "CLIENT_REGION_NAME"), QStringLiteral("深圳"));

    // "产品类别" finds through the product-type picker, its subtree included.
    select("G001");
    // The null value sends the find through its value button. The queue is the find, then the type
    // picker, then the sort question.
    seam.modalHandlers.push_back(findBy("产品类别", "等于", nullptr));
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<TSelectEndproductTypeForm&>(d);
        picker.show();
        // The node is made current in the picker's tree and then confirmed with a real click,
        // whose result is returned to the find.
        picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("001")));
        QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
        return picker.result();
    });
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    EXPECT_EQ(lines(), QStringList({"DO1/1", "DO2/1", "DO4/1"}));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderLines, CostColumnsOnlyWithTheCurrencyRightAndAMoneyRow)
{
    const QStringList cost{"DETAIL_ORDER_COST_PRICE", "ORDER_COST_MONEY", "ORDER_GAIN_MONEY"};
    // Counts how many of the three columns are present. The checks expect 3 or 0, so a window that
    // showed or hid just some of them would fail.
    auto holdsCost = [&](const QStringList& fields) {
        int n = 0;
        for (const QString& f : cost)
            n += fields.contains(f);
        return n;
    };
    open<TSellOrderClientRegionQueryForm>("0001101");
    EXPECT_EQ(holdsCost(w->DBGrid1->ColumnFields()), 3);
    EXPECT_EQ(holdsCost(printFields()), 3);
    EXPECT_EQ(holdsCost(excelFields()), 3);
    // Placed right after the amount due with tax, in the bill decimals.
    const QStringList shown = w->DBGrid1->ColumnFields();
    // Takes the three columns that follow the amount due and compares them in order, so a column
    // slipped in between would be noticed.
    EXPECT_EQ(shown.mid(shown.indexOf(QStringLiteral("DETAIL_OTAX_SHOULD_MONEY")) + 1, 3), cost);
    EXPECT_EQ(valueOf("DO1", "ORDER_COST_MONEY"), QStringLiteral("6.38"));
    EXPECT_EQ(valueOf("DO1", "ORDER_GAIN_MONEY"), QStringLiteral("3.62"));
    // Numbers, which the footers, prints and exports add up.
    EXPECT_EQ(valueOf("DO4", "ORDER_COST_MONEY"), QStringLiteral("0")); // no cost price
    EXPECT_EQ(valueOf("DO4", "ORDER_GAIN_MONEY"), QStringLiteral("7"));
    EXPECT_TRUE(w->Query->fieldByName(QStringLiteral("ORDER_GAIN_MONEY"))->isNumeric());

    // The null entry stands for the second case, which keeps the currency right but loses the
    // money row. The list type is spelled out because a string literal and nullptr would not
    // deduce to one type.
    for (const char* flags : std::initializer_list<const char*>{"0001100", nullptr}) {
        SCOPED_TRACE(flags ? "no currency right" : "no money row");
        // open() grants rights just on an empty table, so the earlier ones are removed to let the
        // new flags take effect. The programs go with them, since granting starts from the
        // beginning again.
        db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        db().exec(QStringLiteral("DELETE FROM SYS_PROGRAM_TABLE"));
        if (!flags)
            db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE WHERE FIELD_NAME = 'DETAIL_ORDER_MONEY'"));
        open<TSellOrderClientRegionQueryForm>(flags ? flags : "0001101");
        EXPECT_EQ(holdsCost(w->DBGrid1->ColumnFields()), 0);
        EXPECT_EQ(holdsCost(printFields()), 0);
        EXPECT_EQ(holdsCost(excelFields()), 0);
        EXPECT_EQ(valueOf("DO1", "ORDER_GAIN_MONEY"), QStringLiteral("3.62")); // worked out all the same
    }
}

TEST_F(OrderLines, ColumnsFollowTheDefinitionRows)
{
    // The window builds its columns from the rows it finds while opening, so the table is filled
    // and thinned out before that. The checks rely on the two deleted rows not being put back.
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE")); // seeded by the window, then changed
    qz::SeedOrderLineDefinitions(db());
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE WHERE FIELD_NAME IN ('DETAIL_RECORD_ID', "
                             "'DETAIL_REAL_ORDER_PRICE')"));
    // Has to be set before the window opens, because the columns are laid out for one format or
    // the other at that point.
    gFinancialFormat = true;
    open<TSellOrderClientRegionQueryForm>();
    // Without the record-number row there is no type column to show or find by.
    EXPECT_FALSE(w->DBGrid1->ColumnFields().contains(QStringLiteral("ENDPRODUCT_TYPE_NAME")));
    // The real price is printed whether or not a row names it.
    EXPECT_TRUE(printFields().contains(QStringLiteral("DETAIL_REAL_ORDER_PRICE")));
    EXPECT_FALSE(w->DBGrid1->ColumnFields().contains(QStringLiteral("DETAIL_REAL_ORDER_PRICE")));
    // In financial format the three cost columns are drawn in money cells, and only they.
    for (const char* f : {"DETAIL_ORDER_COST_PRICE", "ORDER_COST_MONEY", "ORDER_GAIN_MONEY"})
        EXPECT_NE(w->DBGrid1->moneyElement(w->Query->fieldByName(QString::fromLatin1(f))), nullptr) << f;
    // Looks at the amounts taken from table alias A: they must have neither money cells nor the
    // money width, even with the financial format on.
    for (const TFieldsData& e : w->Columns) {
        if (e.FieldName.contains(QLatin1String("_MONEY")) && e.TableAlias == QLatin1String("A")) {
            EXPECT_FALSE(e.MoneyCells) << e.FieldName.toStdString();
            EXPECT_NE(e.DisplayWidth, qz::stats::kMoneyWidth) << e.FieldName.toStdString();
        }
    }
    EXPECT_EQ(w->DBGrid1->moneyElement(w->Query->fieldByName(QStringLiteral("DETAIL_ORDER_MONEY"))), nullptr);
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("STATUS")), QStringLiteral("合计"));
    // Six lines, not orders: O2 stands in the list twice, so there are just five different orders.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ORDER_ID")), QStringLiteral("6"));
}

TEST_F(OrderLines, SideButtonsOpenDocumentsClientAndProductWithTheirRights)
{
    open<TSellOrderEndproductTypeQueryForm>();
    // The order, the documents, the client and the product opened below are all expected from this
    // row: order O4, client R2, product P001001.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ORDER_ID"), {QStringLiteral("DO4")}));

    // The order, its documents and the client are other programs' windows: their browse rights first.
    const size_t opened = seam.modalTitles.size();
    for (const auto& [button, program] : {std::pair{w->SpeedButton2, "产品销售订单管理"}, std::pair{w->SpeedButton4, "产品销售订单管理"},
                                          std::pair{w->SpeedButton1, "客户资料录入编辑"}}) {
        seam.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"%1\"中的权限").arg(QString::fromUtf8(program))});
    }
    EXPECT_EQ(seam.modalTitles.size(), opened);
    seam.clear();
    // The order program is entered under 1, 1 and the client program under 1, 2, and the two rows
    // of rights use the same pairs. Browsing is all they grant.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 1);
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 2);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001000"));
    formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("0001000"));

    // The line's order, read-only, stepping through the lines.
    QString shownOrder;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& view = dynamic_cast<TShowOrderEndproductDetailForm&>(d);
        view.show();
        shownOrder = view.QyNMaster->fieldByName(QStringLiteral("ORDER_ID"))->asString();
        // The view works on the list's own query, which is how it can step from line to line.
        EXPECT_EQ(view.MasterQuery, w->Query);
        EXPECT_FALSE(w->SpeedButton2->isEnabled());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(shownOrder, QStringLiteral("DO4"));
    EXPECT_TRUE(w->SpeedButton2->isEnabled());

    // Documents: browsing only, whatever the user may do in the statistics.
    TRightFlags docRights;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TSelectOrderEndproductFileForm&>(d);
        docRights = list.Rights;
        // The documents window gets the order through the current row, recognised by its record id
        // O4 and not by the number DO4.
        EXPECT_EQ(list.OrderRow->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(), QStringLiteral("O4"));
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_FALSE(docRights.Add || docRights.Edit || docRights.Delete);
    EXPECT_TRUE(w->SpeedButton4->isEnabled());

    QString client;
    seam.modalHandlers.push_back([&](QDialog& d) {
        client = dynamic_cast<TShowClientForm&>(d).ClientRecordId;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(client, QStringLiteral("R2"));

    // The product card needs the browse right of the product program.
    const size_t modals = seam.modalTitles.size();
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
    EXPECT_EQ(seam.modalTitles.size(), modals);
    // The refusal comes before anything is prepared: the product definitions are still empty here
    // and are filled once the card may open, as the count after it shows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 0);
    seam.clear();
    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 2, 1);
    formstest::rightsRow(db(), gCurrentUserId, 2, 1, QStringLiteral("0001000"));
    QString product;
    bool disabledMeanwhile = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowEndProductForm&>(d);
        product = card.SourceQuery->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        disabledMeanwhile = !w->SpeedButton5->isEnabled();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(product, QStringLiteral("P001001"));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 0); // seeded first
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();

    // On an empty list only the documents button speaks.
    seam.modalHandlers.push_back(findBy("状态", "等于", "无此状态"));
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    ASSERT_TRUE(w->Query->isEmpty());
    const size_t before = seam.modalTitles.size();
    // The four buttons are clicked without clearing in between. One single text in the list
    // therefore means that three of them stayed silent.
    for (QPushButton* b : {w->SpeedButton1, w->SpeedButton5, w->SpeedButton2, w->SpeedButton4})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品销售订单记录,不能有产品销售订单电子文档")});
    EXPECT_EQ(seam.modalTitles.size(), before);
}

// The view prints by the user's print right in the order program, read as it
// opens, not by this window's.
TEST_F(OrderLines, TheOrderViewPrintsByTheOrderProgramsRightReadAsItOpens)
{
    open<TSellOrderClientRegionQueryForm>("0001101"); // this window may print
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 1);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("0001000"));
    // Collects the print right from each opening. Comparing the whole list at the end also proves
    // that the view opened exactly twice.
    std::vector<bool> printing;
    auto view = [&] {
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& v = dynamic_cast<TShowOrderEndproductDetailForm&>(d);
            v.show();
            printing.push_back(v.Rights.Print);
            EXPECT_FALSE(v.Rights.Add || v.Rights.Edit || v.Rights.Delete);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    };
    view();
    // Changed while the statistics window stays open, so the second view can see it just by
    // reading the right again when it opens.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '是' WHERE COMPOSE_ID = 1")); // granted meanwhile
    view();
    EXPECT_EQ(printing, (std::vector<bool>{false, true}));
}

// "打印F11" opens the chooser whatever the list holds: rows, none, or none read yet.
TEST_F(OrderLines, PrintOpensTheChooserOnEveryList)
{
    // The windows here are created without open(), because one case has to leave the find
    // unanswered, so the rights are given by hand.
    rights(QStringLiteral("0001101"), qz::stats::orderLinesByRegion().program);
    const struct {
        const char* what;
        std::function<int(QDialog&)> find;
        int rows;
    } cases[] = {{"every line", allData(), 6}, {"no line found", findBy("状态", "等于", "无此状态"), 0}, {"the find closed", {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty function is not queued, which closes the first find and leaves the query
        // unread. The sort question is never answered, so the default order applies.
        if (c.find)
            seam.modalHandlers.push_back(c.find);
        w.reset(TQZForm::Create<TSellOrderClientRegionQueryForm>());
        w->show();
        // The print is judged by the number of rows it gets: 6 for the full list and 0 both for a
        // find without a match and for a list not read at all.
        EXPECT_EQ(printedRows(w.get(), *w->Query, QStringLiteral("SellOrderClientRegionQueryForm"), QStringLiteral("ORDER_COST_MONEY"),
                              seam),
                  c.rows);
    }
}

// The captions of the line's own texts become the order-line captions.
TEST_F(OrderLines, TheLineTextCaptionsArePublished)
{
    gOrderLineCaptions.clear();
    // The default rows are put in first, so that the two text rows join a complete definition and
    // do not stand alone in the table.
    qz::SeedOrderLineDefinitions(db());
    db().exec(QStringLiteral("INSERT INTO SYS_ORDER_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('ORDER_TEXT_FIELD1', '颜色', 'String', 'DT', "
                             "50, 10, 30), ('ORDER_TEXT_FIELD2', '尺码', 'String', 'DT', 50, 10, 31)"));
    for (const bool byType : {false, true}) {
        SCOPED_TRACE(byType ? "by type" : "by region");
        // Emptied in each round, or the second window would pass on the captions published by the
        // first.
        gOrderLineCaptions.clear();
        if (byType)
            open<TSellOrderEndproductTypeQueryForm>();
        else
            open<TSellOrderClientRegionQueryForm>();
        EXPECT_EQ(gOrderLineCaptions.value(QStringLiteral("ORDER_TEXT_FIELD1")), QStringLiteral("颜色"));
        EXPECT_EQ(gOrderLineCaptions.value(QStringLiteral("ORDER_TEXT_FIELD2")), QStringLiteral("尺码"));
    }
}

// After the status tint, a cell on the active-caption colour takes white text.
TEST_F(OrderLines, ACellOnTheActiveCaptionColourTakesWhiteText)
{
    open<TSellOrderEndproductTypeQueryForm>();
    const QColor caption = qz::toQColor(qz::clActiveCaption);
    const struct {
        const char* order;
        QColor background;
        QStyle::State state;
        QColor text;
    } cases[] = {
        {"DO3", caption, QStyle::State_None, Qt::white},                       // shipped and paid: no tint of its own
        {"DO3", QColor(Qt::white), QStyle::State_None, Qt::black},             // not on the caption colour
        {"DO1", caption, QStyle::State_None, Qt::black},                       // unapproved: the tint replaces it
        {"DO1", caption, QStyle::State_Selected, Qt::white},                   // selected: the tint goes to the text, then white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // The status of the current order decides the tint, so the record is chosen first and its
        // number is given to the cell.
        ASSERT_TRUE(w->Query->locate(QStringLiteral("ORDER_ID"), {QString::fromLatin1(c.order)}));
        TQZCellAttr cell;
        cell.row = w->Query->recNo();
        cell.brushColor = c.background;
        cell.textColor = Qt::black;
        // The grid's handler is called directly with a cell filled in by hand, so nothing has to
        // be painted to learn the resulting text colour.
        w->DBGrid1->OnApplyCellAttr(w->DBGrid1, nullptr, cell, c.state);
        EXPECT_EQ(cell.textColor, c.text);
    }
}

TEST_F(OrderLines, PrintsAndExportsTheLinesWithTheirCost)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open<TSellOrderClientRegionQueryForm>();
    print.check(seam, w->button_print,
                {QStringLiteral("SellOrderClientRegionQueryForm"), QStringLiteral("设置产品销售订单明细(报表模版)"), QString(),
                 QString(), QStringLiteral("产品销售订单明细.xlsx"), true, {QStringLiteral("DO7"), QStringLiteral("6.38")}, 0});
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    // Reads up to 40 columns of the first sheet row, enough to see the leading columns and to find
    // the three cost columns next to each other.
    const QString header = printingtest::rowText(cells, 1, 40);
    EXPECT_TRUE(header.startsWith(QStringLiteral("序号|状态|订单编号|订单日期|客户编号|客户名称|"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("成本价格|成本金额|销售利润"))) << header.toStdString();

    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否'"));
    // The table of rights is not empty, so open() leaves the withdrawn right as it is. The new
    // window has to start without it, and calling the handler directly is refused as well.
    open<TSellOrderClientRegionQueryForm>();
    EXPECT_FALSE(w->button_print->isEnabled());
    EXPECT_EQ(seam.refused([&] { w->button_printClick(); }), QStringList{RightRefusal(rkPrint)});
}

// The cost and profit of the lines are summed where the print sums: on the
// page and at the end, as the amounts beside them are.
TEST_F(OrderLines, ThePrintTotalsTheCostAndProfit)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open<TSellOrderClientRegionQueryForm>();
    const QString pdf = print.folder.filePath(QStringLiteral("lines.pdf"));
    // Answers the chooser by printing the template into a PDF in the test's own folder, whose text
    // is then read back.
    seam.modalHandlers.push_back(choosertest::printTemplate(seam, pdf));
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    const QString text = printingtest::pdfLayoutText(pdf);
    // 6.38 + 2 + 0 + 0.5 + 0 + 1 of cost, 3.62 + 3 + 12.13 + 1.5 + 7 + 0 of profit.
    for (const QString& label : {QStringLiteral("本页小计"), QStringLiteral("合计")}) {
        // Takes the first line that holds the label. The page label does not contain the other
        // one, so the two cannot be mixed up. A missing label gives an empty line, which fails
        // with the whole text shown.
        const QString line = text.split(QLatin1Char('\n')).filter(label).value(0);
        EXPECT_TRUE(line.contains(QStringLiteral("9.88")) && line.contains(QStringLiteral("27.25")))
            << label.toStdString() << ": " << line.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(OrderLines, FitsTheScreenAndWorksFromTheKeyboard)
{
    // Leaves 1024 by 678 for the window. It is set before opening and put back to 0 at the end, as
    // the values are global and would reach the tests that follow.
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    open<TSellOrderClientRegionQueryForm>();
    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    for (QPushButton* b : {w->SpeedButton2, w->SpeedButton4, w->SpeedButton1, w->SpeedButton5})
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size()))) << b->text().toStdString();
    // These keys must neither raise a message nor start anything, although the window receives
    // them.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
        press(key);
    EXPECT_TRUE(seam.messages.empty());
    const QString screenshot = qEnvironmentVariable("QZ_STATS_SCREENSHOT");
    if (!screenshot.isEmpty())
        w->grab().save(screenshot + QStringLiteral("-lines.png"));
    gMainClientWidth = gMainClientHeight = 0;
}

TEST(OrderLinesMenu, BothMenuEntriesOpenTheirWindowAfterTheBrowseRight)
{
    TempDatabase tmp;
    shelltest::Session session;
    // The rights catalogue is written and the child windows are registered before the main form is
    // built, and the main form must report itself created before its menu is used.
    WriteRightsCatalogue(tmp.db());
    RegisterChildWindows();
    ScriptedSeam seam;
    TMainForm main;
    ASSERT_TRUE(main.CreatedOk());
    const struct {
        const char *item, *program, *className, *title;
    } entries[] = {{"N11", "产品销售订单分区查询管理", "TSellOrderClientRegionQueryForm", "产品销售订单分区查询管理窗口"},
                   {"N10", "产品销售订单分类查询管理", "TSellOrderEndproductTypeQueryForm", "产品销售订单分类查询管理窗口"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.item);
        QAction* item = main.Item(QString::fromLatin1(e.item));
        ASSERT_TRUE(item);
        // Each round starts as U2, who has no right to the program, and switches to U1 after
        // granting it. The refusal is therefore seen for both entries, even though U1 already
        // holds a right from the first round.
        gCurrentUserId = QStringLiteral("U2");
        seam.clear();
        item->trigger();
        EXPECT_EQ(seam.texts(), QStringList{TMainForm::RefusalPrompt(QString::fromUtf8(e.program))});
        shelltest::grantBrowse(tmp.db(), QStringLiteral("U1"), QStringLiteral("数据统计报表"), QString::fromUtf8(e.program));
        gCurrentUserId = QStringLiteral("U1");
        seam.clear();
        item->trigger(); // the first find is closed
        // The main form keeps its child windows by class name. The cast to the common base gives
        // null for anything else, which the next check catches.
        auto* w = qobject_cast<TSellOrderLineQueryForm*>(main.KeptWindow(QString::fromLatin1(e.className)));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.title));
        EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
        EXPECT_FALSE(w->Query->active());
        // The line definitions are filled by opening, without a find, and the second window adds
        // none to the 13 of the first.
        EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT count(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE")).toInt(), 13);
        w->close();
        // No event loop runs in this test, so whatever closing the window has queued for the main
        // window is delivered by hand before the next entry.
        QCoreApplication::sendPostedEvents(main.QZMain);
    }
}

} // namespace
