// The order summaries per product type and per product, by region and by
// type, through their windows: the per-type rows in their order over a small
// type tree, the product-standard switch, cost and profit with the currency
// right, every row against the order lines behind it, results read once per
// node and find, a failing fill, print and Excel, and the menu entries.
#include "../printing/ChooserScripts.h"
#include "DrillDownCheck.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZRights.h"
#include "StatsBook.h"
#include "QZMoney.h"
#include "TQZNDBGrid.h"
#include "TQZThread.h"
#include "TQZTreeView.h"
#include "TSellOrderProductSumForm.h"
#include "TSelectShowEndproductForm.h"
#include "TShowEndProductForm.h"
#include "TShowSumClientSellOrderEndproductForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace statstest;

// A per-type or per-product row: its quantity, money, cost and profit.
struct Sums {
    // rowsOf fills these four; cost and gain hold -1 when the result has no such column, so a
    // missing column is not mistaken for a zero sum.
    double quantity, money, cost, gain;
};

// The columns compared between a summary row and the lines behind it. Cost and profit are among
// them, which is why checkDrillDowns turns the currency right on for the list it builds.
const DrillDownAgreement kAgreement{
    QString(),
    {{QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("DETAIL_ORDER_NUMBER")},
     {QStringLiteral("DETAIL_ORDER_MONEY"), QStringLiteral("DETAIL_ORDER_MONEY")},
     {QStringLiteral("DETAIL_OTAX_SHOULD_MONEY"), QStringLiteral("DETAIL_OTAX_SHOULD_MONEY")},
     {QStringLiteral("ORDER_COST_MONEY"), QStringLiteral("ORDER_COST_MONEY")},
     {QStringLiteral("ORDER_GAIN_MONEY"), QStringLiteral("ORDER_GAIN_MONEY")}}};

// A test opens one window with open(), then drives it with select(), types(), products() and
// press(). The answer to a dialog has to be in seam.modalHandlers before the action that raises
// the dialog. Each open() replaces the window, but the database, its rights row and the
// product-standard switch carry over to the next open() in the same test.
class OrderProductSum : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        sampleBook();
        // "食品" comes before "电器" among the top-level types.
        type("001", "G001", "电器", 2);
        // The last argument is the place among siblings, not a quantity: 001 has 2 and 002 has 1.
        // Ordering by id would put 001 first, so the expected rows can tell tree order from id
        // order.
        type("001001", "001", "冰箱", 1);
        type("001001001", "001001", "小冰箱", 1);
        type("001002", "001", "空调", 2);
        type("002", "G001", "食品", 1);
        // Quantity, cost price and money come last. The cost of a line is quantity times cost
        // price and the profit is money less cost: here 2 * 3 = 6 and 10 - 6 = 4.
        line("O1", 1, "001", "P1", "电视", "S1", 2, 3, 10);
        line("O2", 1, "001001", "P2", "冰箱A", "S1", 1, 4, 8);
        // A second line in order O2 with a deeper type, so a test can tell the lines of type
        // 001001 from the other lines of the same order.
        line("O2", 2, "001001001", "P3", "小冰箱", "S1", 3, 1, 6);
        line("O3", 1, "002", "P4", "饼干", "S1", 5, 0.5, 5);
        line("O4", 1, "001002", "P5", "空调", "S1", 1, 10, 20);
        line("O5", 1, "G001", "P6", "杂项", "S1", 1, 1, 2); // typed with the root itself
        line("O6", 1, "001001", "P2", "冰箱A", "S2", 2, 4, 16); // the same product, another standard
    }
    void TearDown() override
    {
        // The window is a member of the fixture, so without this it would be destroyed after the
        // base TearDown had already run.
        w.reset();
        StatsBook::TearDown();
    }
    // Inserts one order line. The money goes into both DETAIL_ORDER_MONEY and
    // DETAIL_OTAX_SHOULD_MONEY, and the unit is the same for every line, so two lines of one
    // product never differ by unit.
    void line(const char* order, int detail, const char* type, const char* product, const char* name, const char* standard,
              double quantity, double costPrice, double money)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                 "ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, "
                                 "DETAIL_ORDER_COST_PRICE, DETAIL_ORDER_MONEY, DETAIL_OTAX_SHOULD_MONEY) "
                                 "VALUES (:O, :D, :T, :P, :N, :S, '台', :Q, :C, :M, :M)"),
                  {{"O", QString::fromUtf8(order)},
                   {"D", detail},
                   {"T", QString::fromUtf8(type)},
                   {"P", QString::fromUtf8(product)},
                   {"N", QString::fromUtf8(name)},
                   {"S", QString::fromUtf8(standard)},
                   {"Q", quantity},
                   {"C", costPrice},
                   {"M", money}});
    }
    // Sets the product-standard switch in the database. The tests call it before open(), so that
    // the window is built under the new setting.
    void standardSwitch(bool on)
    {
        // Removing the old row first keeps a single row for the name when a test flips the switch
        // several times.
        db().exec(QStringLiteral("DELETE FROM SYS_ID_TABLE WHERE NAME_ID = '产品规格字段'"));
        db().exec(QStringLiteral("INSERT INTO SYS_ID_TABLE (NAME_ID, AUTO_ID) VALUES ('产品规格字段', :A)"),
                  {{"A", on ? QStringLiteral("是") : QStringLiteral("否")}});
    }

    // Opens the window of `kind` after "全部数据" (or `find`), with the rights `flags`.
    TSellOrderProductSumForm* open(const qz::stats::OrderProductSumKind& kind, const char* flags = "0001101",
                                   std::function<int(QDialog&)> find = allData())
    {
        // The rights are entered once per test. When the table already has a row, a later open()
        // skips this and its flags have no effect; a test that wants other rights then has to
        // update the table itself.
        if (count(QStringLiteral("SELECT count(*) FROM SYS_RIGHT_TABLE")) == 0)
            rights(QString::fromLatin1(flags), kind.program);
        // The first find is asked while the window opens, so its answer must be queued before
        // that. An empty function queues nothing.
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        // The old window goes before the new one is built. Resetting straight to a new form would
        // construct the second while the first still existed.
        w.reset();
        if (kind.byType)
            w.reset(TQZForm::Create<TSellOrderEndproductTypeSumForm>());
        else
            w.reset(TQZForm::Create<TSellOrderClientRegionSumForm>());
        w->show();
        // The pointer is borrowed: w keeps the ownership, and the next open() or TearDown destroys
        // the window.
        return w.get();
    }
    void select(const char* id) { selectNode(w->QZTreeView, id); }
    void press(int key) { pressIn(w.get(), key); }
    // Switches to the per-product grid; `sort` answers the sort question when it is asked.
    void products(std::function<int(QDialog&)> sort = {})
    {
        // An answer queued without a question would stay in the queue and be given to some later
        // dialog, so it is queued just when no order has been chosen yet.
        if (sort && w->SortSql.isEmpty()) // asked once per find
            seam.modalHandlers.push_back(std::move(sort));
        QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    }
    // No sort answer is queued here, because the per-type grid follows the type tree and asks for
    // no order.
    void types() { QTest::mouseClick(w->RadioButton3, Qt::LeftButton); }

    // Collects the rows of a result by row number. The key may name several fields joined by "+",
    // and their values come back joined by "/":
    // "ENDPRODUCT_ID+ENDPRODUCT_NAME+ENDPRODUCT_STANDARD" gives "P2/冰箱A/S1". A result that is not
    // active gives no rows.
    static std::vector<std::pair<QString, Sums>> rowsOf(const qz::DataSet& d, const char* key)
    {
        std::vector<std::pair<QString, Sums>> out;
        if (!d.active())
            return out;
        for (int r = 0; r < d.recordCount(); ++r) {
            auto at = [&](const char* f) { return d.valueAt(r, d.fieldByName(QString::fromLatin1(f))->index()); };
            QString id;
            for (const QString& k : QString::fromLatin1(key).split(QLatin1Char('+')))
                id += (id.isEmpty() ? QString() : QStringLiteral("/")) + at(k.toLatin1().constData()).toString();
            // Cost and profit are looked up with findField first, so a result without these
            // columns can still be read.
            out.push_back({id, {at("DETAIL_ORDER_NUMBER").toDouble(), at("DETAIL_ORDER_MONEY").toDouble(),
                                d.findField(QStringLiteral("ORDER_COST_MONEY")) ? at("ORDER_COST_MONEY").toDouble() : -1,
                                d.findField(QStringLiteral("ORDER_GAIN_MONEY")) ? at("ORDER_GAIN_MONEY").toDouble() : -1}});
        }
        return out;
    }
    // The per-type rows as type id and quantity, "|" between the statements
    // whose own order is the database's: sorted within each.
    QString typeRows(const std::vector<QStringList>& groups) const
    {
        // Just the sizes of the groups are used here, to cut the rows into runs. With groups of
        // one and four, the first row makes the first part and the next four the second. A row in
        // the wrong run therefore shows up in the wrong part of the text.
        const auto rows = rowsOf(*w->QyTypeSum, "ENDPRODUCT_TYPE_ID");
        QStringList shown;
        size_t at = 0;
        for (const QStringList& g : groups) {
            QStringList part;
            // Running out of rows ends the part early; the text is then shorter than the expected
            // one and the comparison fails without reading past the end.
            for (qsizetype i = 0; i < g.size() && at < rows.size(); ++i, ++at)
                part << rows[at].first + QLatin1Char('=') + QString::number(rows[at].second.quantity);
            // This is plain text order, and "0" sorts before "=", so "001001=3" comes before
            // "001=2". That does not matter as long as expected() sorts in the same way.
            part.sort();
            shown << part.join(QLatin1Char(','));
        }
        // Rows beyond the groups are named in the text, so a surplus row makes the comparison fail
        // instead of being passed over.
        for (; at < rows.size(); ++at)
            shown << QStringLiteral("extra ") + rows[at].first;
        return shown.join(QLatin1Char('|'));
    }
    static QString expected(const std::vector<QStringList>& groups)
    {
        QStringList shown;
        // Taken by value, because sorting must not change the caller's groups, which also go to
        // typeRows().
        for (QStringList g : groups) {
            g.sort();
            shown << g.join(QLatin1Char(','));
        }
        return shown.join(QLatin1Char('|'));
    }
    // Every row of the grid shown against the lines behind it.
    int checkDrillDowns()
    {
        // The grid now shown decides where the list gets its row from: the per-type result with
        // the type id as its key, or the drill-down of the per-product summary. ByType below has
        // to agree with that choice.
        const bool byType = w->ByTypeGrid();
        TShowSumClientSellOrderEndproductForm list;
        if (byType)
            list.Drill.Source = {w->QyTypeSum, w->TypeCondition, {{"ENDPRODUCT_TYPE_ID", "A.ENDPRODUCT_TYPE_ID"}}};
        else
            list.Drill.Source = w->Summary.DrillDown();
        list.ByType = byType;
        // The list works with the window's own field definitions. They are handed over before
        // EnsureCreated(), like the source and ByType.
        list.LineDefinitions = w->LineDefinitions;
        list.HeaderDefinitions = w->HeaderDefinitions;
        list.ClientDefinitions = w->ClientDefinitions;
        list.EnsureCreated();
        // The comparison covers cost and profit, so the list gets the currency right here whatever
        // right the window was opened with.
        list.Rights.Currency = true;
        // The list asks for its order when shown, so the answer is queued just before.
        seam.modalHandlers.push_back(sortBy(-1));
        list.show();
        const int checked = ExpectDrillDownsAgree(list.Drill, *list.Query, *list.DBGrid, kAgreement);
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
        // A message has been reported by the check above. Clearing it keeps one failure from being
        // reported again by every later call.
        seam.clear();
        return checked;
    }

    // The one window open at a time; the lambdas in the tests read it while a dialog stands in
    // front of it.
    std::unique_ptr<TSellOrderProductSumForm> w;
};

TEST_F(OrderProductSum, PerTypeRowsFollowTheTypeTreeInBothWindows)
{
    using G = std::vector<QStringList>;
    // The region window: per top-level type in sibling order, one row per line type below it.
    open(qz::stats::orderSumsByRegion());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单分区统计报表窗口"));
    EXPECT_TRUE(w->DBGrid1->isVisible());
    EXPECT_FALSE(w->DBGrid2->isVisible());
    // Type 001001 adds up over two orders, O2 with 1 and O6 with 2, giving 3. Type 002 comes first
    // by its place among the siblings.
    G root{{"002=5"}, {"001=2", "001001=3", "001001001=3", "001002=1"}};
    EXPECT_EQ(typeRows(root), expected(root)); // the line typed "G001" lies under no top-level type
    // Reads the current record, which is the first row after the window has opened.
    EXPECT_EQ(w->QyTypeSum->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->asString(), QStringLiteral("食品"));
    select("001001"); // orders O2, O4 (in 001001001) and O5
    // In this window the node is a region and picks orders, not types. Type 001001 falls from 3 to
    // 1 because O6 lies in another region, while 001002 stays although it is not below type
    // 001001.
    G node{{"001001=1", "001001001=3", "001002=1"}};
    EXPECT_EQ(typeRows(node), expected(node));

    // The type window: the node's own type first, then its children's subtrees.
    open(qz::stats::orderSumsByType());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单分类统计报表窗口"));
    // Here the node is a type, so the line typed with the root itself gets a group of its own
    // ahead of the children. The two top-level types follow in sibling order.
    G typeRoot{{"G001=1"}, {"002=5"}, {"001=2", "001001=3", "001001001=3", "001002=1"}};
    EXPECT_EQ(typeRows(typeRoot), expected(typeRoot));
    select("001");
    // The node's own lines, then one group for each child: 001001 together with 001001001 below
    // it, and 001002.
    G typeNode{{"001=2"}, {"001001=3", "001001001=3"}, {"001002=1"}};
    EXPECT_EQ(typeRows(typeNode), expected(typeNode));
    select("001002"); // a leaf: its own lines only
    G leaf{{"001002=1"}};
    EXPECT_EQ(typeRows(leaf), expected(leaf));
    // The leaf has a single line, of order O4, with money 20. A footer that is missing reads as 0
    // and fails the check.
    EXPECT_NEAR(w->DBGrid1->FooterValue(QStringLiteral("DETAIL_ORDER_MONEY")).value_or(0), 20, 1e-9);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderProductSum, TheStandardSwitchDecidesWhetherTwoStandardsAreOneProduct)
{
    // With the switch off the two lines of P2 merge: quantity 1 + 2 = 3, money 8 + 16 = 24, cost 4
    // + 8 = 12, profit 24 - 12 = 12. With it on, each standard keeps its own row.
    const struct {
        bool on;
        std::map<QString, std::vector<double>> fridge; // quantity, money, cost, profit per row of P2
        bool standardShown;
    } cases[] = {
        {false, {{"P2/冰箱A/冰箱A", {3, 24, 12, 12}}}, false}, // the standard column carries the name
        {true, {{"P2/冰箱A/S1", {1, 8, 4, 4}}, {"P2/冰箱A/S2", {2, 16, 8, 8}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on ? "switch on" : "switch off");
        standardSwitch(c.on);
        open(qz::stats::orderSumsByRegion());
        products(sortBy(0));
        EXPECT_TRUE(w->DBGrid2->isVisible());
        EXPECT_FALSE(w->DBGrid1->isVisible());
        std::map<QString, std::vector<double>> fridge;
        for (const auto& [id, s] : rowsOf(*w->Query, "ENDPRODUCT_ID+ENDPRODUCT_NAME+ENDPRODUCT_STANDARD"))
            if (id.startsWith(QLatin1String("P2/")))
                fridge[id] = {s.quantity, s.money, s.cost, s.gain};
        // The sums can be compared exactly: they are built from small whole numbers, which a
        // double holds without rounding. Comparing whole maps also catches a third row of P2.
        EXPECT_EQ(fridge, c.fridge);
        EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ENDPRODUCT_STANDARD"))->visible(), c.standardShown);
        QStringList printed;
        for (const auto& p : w->PrintFields)
            printed << p.FieldName;
        // The switch reaches further than the rows: the print layout and the sort choices name the
        // standard just when it is on.
        EXPECT_EQ(printed.contains(QStringLiteral("ENDPRODUCT_STANDARD")), c.on);
        EXPECT_EQ(lastSortOffer().items.contains(QStringLiteral("按产品规格排序")), c.on);
        // The product card with the switch on, the product records with it off.
        EXPECT_TRUE(w->SpeedButton5->isVisible());
        EXPECT_TRUE(w->SpeedButton5->isEnabled());
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(OrderProductSum, CostAndProfitOnlyWithTheCurrencyRight)
{
    for (const char* flags : {"0001101", "0001100"}) {
        SCOPED_TRACE(flags);
        open(qz::stats::orderSumsByRegion(), flags);
        // The window above was opened before this update, so the checks of the first round still
        // expect the right it was opened with. In the second round open() leaves the existing
        // rights row alone, and this row is what takes the right away.
        db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET CURRENCY_RIGHT = '否'")); // for the next round
        // The seventh flag stands for the currency right, "1" in the first string and "0" in the
        // second.
        const bool currency = flags[6] == '1';
        for (const TFieldsDataArray* set : {&w->Columns, &w->TypeColumns})
            EXPECT_EQ(std::any_of(set->begin(), set->end(), [](const TFieldsData& f) { return f.FieldName == "ORDER_COST_MONEY"; }),
                      currency);
        for (const TPrintFieldsArray* prints : {&w->PrintFields, &w->TypePrintFields})
            EXPECT_EQ(std::any_of(prints->begin(), prints->end(), [](const auto& p) { return p.FieldName == "ORDER_GAIN_MONEY"; }),
                      currency);
        // The column and print definitions above drop the entry altogether, whereas the field
        // stays in the result and is merely hidden. That is why fieldByName can be called in both
        // rounds.
        EXPECT_EQ(w->QyTypeSum->fieldByName(QStringLiteral("ORDER_COST_MONEY"))->visible(), currency);
        products(sortBy(-1));
        EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ORDER_GAIN_MONEY"))->visible(), currency);
        // The lines behind a row show them by the same right.
        seam.modalHandlers.push_back([&](QDialog& d) {
            // Casting to a reference throws if some other dialog opens, so the test cannot go on
            // with the wrong window.
            auto& list = dynamic_cast<TShowSumClientSellOrderEndproductForm&>(d);
            // The list raises its own sort question while this handler is still running. Its
            // answer goes to the front, ahead of whatever is still waiting.
            seam.modalHandlers.push_front(sortBy(-1));
            list.show();
            EXPECT_EQ(list.Query->fieldByName(QStringLiteral("ORDER_COST_MONEY"))->visible(), currency);
            EXPECT_EQ(list.Query->fieldByName(QStringLiteral("ORDER_GAIN_MONEY"))->visible(), currency);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    }
}

TEST_F(OrderProductSum, EveryRowAddsUpToTheLinesBehindIt)
{
    // Counts the rows compared over the whole run, so that a run over empty grids cannot pass
    // unnoticed.
    int checked = 0;
    for (const auto* kind : {&qz::stats::orderSumsByRegion(), &qz::stats::orderSumsByType()})
        for (bool standard : {false, true}) {
            SCOPED_TRACE(kind->className.toStdString() + (standard ? " switch on" : " switch off"));
            standardSwitch(standard);
            open(*kind);
            for (const char* node : {"G001", "001", "001001"}) {
                SCOPED_TRACE(node);
                select(node);
                types();
                checked += checkDrillDowns();
                products(sortBy(-1));
                checked += checkDrillDowns();
            }
            // With a find: the approved orders at the root.
            select("G001");
            // The per-product grid is showing, so F10 raises two dialogs: the find and then the
            // order. The answers are queued in that sequence.
            seam.modalHandlers.push_back(findBy("状态", "等于", "已审核"));
            seam.modalHandlers.push_back(sortBy(-1));
            press(Qt::Key_F10);
            checked += checkDrillDowns();
            types();
            checked += checkDrillDowns();
        }
    // Two windows, two switch settings and eight grids in each give 32 calls of checkDrillDowns.
    // The lower bound fails if many of them had hardly a row to compare.
    EXPECT_GT(checked, 60);
}

TEST_F(OrderProductSum, TheLinesOfARowUnderItsNodeAndFind)
{
    open(qz::stats::orderSumsByRegion());
    select("001001");
    // The button opens the lines of the current record, so everything below depends on standing on
    // this row.
    ASSERT_TRUE(w->QyTypeSum->locate(QStringLiteral("ENDPRODUCT_TYPE_ID"), {QStringLiteral("001001")}));
    // One entry for each line in the list. Order O2 has two lines, but the one typed 001001001
    // must not appear, so a single "DO2" is expected.
    QStringList orders;
    QString title;
    bool disabledMeanwhile = false;
    Offered sort;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowSumClientSellOrderEndproductForm&>(d);
        // Besides answering the question, this records what was offered, for the checks on its
        // title and entries after the click.
        seam.modalHandlers.push_front(choose(-1, &sort));
        list.show();
        EXPECT_EQ(list.windowTitle(), QStringLiteral("产品销售订单明细显示窗口"));
        EXPECT_EQ(list.size(), QSize(790, 450));
        title = list.QZ3DLabel1->text();
        for (int r = 0; r < list.Query->recordCount(); ++r)
            orders << list.Query->textAt(r, list.Query->fieldByName(QStringLiteral("ORDER_ID"))->index());
        // Read while the dialog is open; after the click the button must be usable again.
        disabledMeanwhile = !w->SpeedButton4->isEnabled();
        // "下一条" on the last row: the list is read again, then the prompt.
        list.Drill.Step(TQZForm::navLast);
        QTest::mouseClick(list.button1_next, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    // Only lines of exactly that type, in orders of the node's subtree: not O6 (region 002).
    EXPECT_EQ(orders, QStringList{QStringLiteral("DO2")});
    EXPECT_EQ(title, QStringLiteral("产品类别:冰箱"));
    EXPECT_EQ(sort.title, QStringLiteral("排序方式选择"));
    // The first four entries are compared in their order; what follows them is left open.
    EXPECT_EQ(sort.items.mid(0, 4), (QStringList{"按订单编号排序", "按订单日期排序", "按客户编号排序", "按客户名称排序"}));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(w->SpeedButton4->isEnabled());
    // Exactly one message from the whole visit: stepping to the last row by itself says nothing,
    // and the click beyond it gives this prompt.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    seam.clear();

    // A per-product row: id, name and unit, and the root's own typed lines too.
    open(qz::stats::orderSumsByType());
    products(sortBy(-1));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QStringLiteral("P2")}));
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowSumClientSellOrderEndproductForm&>(d);
        seam.modalHandlers.push_front(sortBy(-1));
        list.show();
        title = list.QZ3DLabel1->text();
        // At the root the row of P2 stands for both its lines, the one in O2 and the one in O6.
        EXPECT_EQ(list.Query->recordCount(), 2);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("产品编号:P2  产品名称:冰箱A"));
}

TEST_F(OrderProductSum, ResultsAreReadOncePerNodeAndFind)
{
    struct {
        int count = 0;
    } typeFills, productSums;
    // The hook sees each statement before it counts as run by the test; a matching text adds 1.
    // Neither pattern is contained in the other, so the two kinds are counted apart.
    qz::Database::setStatementHook([&](const QString& sql) {
        typeFills.count += sql.contains(QStringLiteral("GROUP BY A.ENDPRODUCT_TYPE_ID"));
        productSums.count += sql.contains(QStringLiteral("GROUP BY A.ENDPRODUCT_ID"));
    });
    // The hook refers to local counters, so it must be gone before they are. Being declared after
    // them, this guard runs first, also when the test ends early.
    qz::Finally unhook([] { qz::Database::setStatementHook({}); });
    open(qz::stats::orderSumsByRegion());
    EXPECT_EQ(typeFills.count, 2); // one per top-level type
    products(sortBy(0));
    EXPECT_EQ(productSums.count, 1);
    // Going back and forth on the same node and find must run nothing, so both counts stay where
    // they were.
    types();
    products();
    types();
    EXPECT_EQ(typeFills.count, 2);
    EXPECT_EQ(productSums.count, 1);
    // A node seen beside the per-type grid leaves the per-product rows of the root standing.
    select("001");
    EXPECT_EQ(typeFills.count, 4);
    select("G001");
    // The per-type rows are kept for the current node alone: 001 cost two statements, and
    // returning to the root costs two more.
    EXPECT_EQ(typeFills.count, 6);
    products();
    EXPECT_EQ(productSums.count, 1);
    EXPECT_TRUE(lastSortOffer().title == QStringLiteral("排序方式选择"));
    // A find marks both; beside the per-type grid it keeps the per-product order.
    types();
    seam.modalHandlers.push_back(findBy("状态", "等于", "已审核"));
    press(Qt::Key_F10);
    // The find fills just the grid that is showing, 6 + 2 = 8. The per-product rows are merely
    // marked and are read on the next switch to them.
    EXPECT_EQ(typeFills.count, 8);
    const size_t asked = seam.modalTitles.size();
    products();
    EXPECT_EQ(productSums.count, 2);
    EXPECT_EQ(seam.modalTitles.size(), asked); // no second sort question
    // A find beside the per-product grid asks the order again.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(1));
    press(Qt::Key_F10);
    EXPECT_EQ(productSums.count, 3);
    // Both answers must have been taken, which proves that the find and the sort question were
    // really asked.
    EXPECT_TRUE(seam.modalHandlers.empty());
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderProductSum, AClosedFirstFindShowsNothingAndRunsNothing)
{
    // The shorter text is the common start of both kinds of summary, so one counter covers the
    // per-type and the per-product statements.
    StatementCounter sums(QStringLiteral("GROUP BY A.ENDPRODUCT"));
    open(qz::stats::orderSumsByType(), "0001101", [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // The result is open but without rows, so the grid still has its columns. A failed fill
    // differs from this by leaving the result closed.
    EXPECT_TRUE(w->QyTypeSum->active());
    EXPECT_TRUE(w->QyTypeSum->isEmpty());
    select("001");
    products(); // no sort question either
    EXPECT_EQ(sums.count, 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(-1));
    press(Qt::Key_F10);
    // The per-product grid is showing, so one statement fills it and the per-type statements have
    // not run yet.
    EXPECT_EQ(sums.count, 1);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件："));
}

TEST_F(OrderProductSum, AFailedFillLeavesNothingAndTheNextUseFillsAgain)
{
    open(qz::stats::orderSumsByRegion());
    int fills = 0;
    qz::Database::setStatementHook([&](const QString& sql) {
        // The counter rises for per-type statements alone, since the text is tested first. The
        // second one fails, so the first has already delivered rows that must be dropped again.
        if (sql.contains(QStringLiteral("GROUP BY A.ENDPRODUCT_TYPE_ID")) && ++fills == 2)
            throw qz::EDatabaseError(QStringLiteral("磁盘已满"));
    });
    qz::Finally unhook([] { qz::Database::setStatementHook({}); });
    select("001");
    EXPECT_EQ(seam.texts().size(), 1);
    EXPECT_TRUE(seam.texts().value(0).contains(QStringLiteral("磁盘已满"))) << seam.texts().value(0).toStdString();
    seam.clear();
    EXPECT_FALSE(w->QyTypeSum->active()); // nothing of the first statement is kept
    // The failure must not leave the worker thread running behind the window.
    EXPECT_FALSE(w->QZThread->Active());
    EXPECT_TRUE(w->DBGrid1->isVisible());
    // Back to the per-type grid on the same node: filled again.
    products(sortBy(-1));
    types();
    // Two statements in the failed attempt and two in the repeat. Those run by open() are not
    // counted, because the hook was set afterwards.
    EXPECT_EQ(fills, 4);
    using G = std::vector<QStringList>;
    G node{{"001=2", "001001=1", "001001001=3", "001002=1"}}; // nothing of "002" in the node's orders
    EXPECT_EQ(typeRows(node), expected(node));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderProductSum, FindEntriesAndTheTypePicker)
{
    QStringList offered;
    // The apostrophe in the client's name has to get through the find condition unharmed; taken as
    // the end of an SQL string it would break the statement.
    open(qz::stats::orderSumsByRegion(), "0001101", findBy("客户名称", "等于", "O'Neil 商行", &offered));
    for (const char* caption : {"状态", "订单编号", "订单日期", "客户编号", "客户名称", "客户类别", "经办人员", "产品编号", "产品名称", "产品类别"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(caption))) << caption;
    // The client's orders O4 and O5: types 001002 and G001 (not counted).
    using G = std::vector<QStringList>;
    // One group is enough: type 002 has no line in these orders and so adds no row.
    G found{{"001002=1"}};
    EXPECT_EQ(typeRows(found), expected(found));
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("客户名称 等于 O'Neil 商行"))) << w->QZ3DLabel1->text().toStdString();
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderProductSum, PrintsEachGridWithItsOwnLayout)
{
    choosertest::WindowPrint print(db());
    // Done before the window opens and before the first print.
    print.enrol();
    open(qz::stats::orderSumsByType());
    print.check(seam, w->button_print,
                {QStringLiteral("1SellOrderEndproductTypeSum"), QStringLiteral("设置产品销售分类统计报表(单表报表模版)"), QString(),
                 QString(), QStringLiteral("产品销售分类统计报表.xlsx"), true, {QStringLiteral("食品")}, 0});
    products(sortBy(0));
    // Drops the file of the per-type grid, so that the one left below is the per-product export.
    print.opened.files.clear();
    print.check(seam, w->button_print,
                {QStringLiteral("2SellOrderEndproductTypeSum"), QStringLiteral("设置产品销售订单明细统计报表(单表报表模版)"),
                 QString(), QString(), QStringLiteral("产品销售订单明细统计报表.xlsx"), true, {QStringLiteral("冰箱A")}, 0});
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    const QString header = printingtest::rowText(cells, 1, 12);
    // No standard column follows the name, because the switch has not been turned on in this test.
    EXPECT_TRUE(header.startsWith(QStringLiteral("序号|产品编号|产品名称|单位|订购数量|产品金额|优惠金额|实售金额|成本金额|销售利润")))
        << header.toStdString();
    // The export totals nothing: the last product is the last row.
    const int products = w->Query->recordCount();
    // Row 1 is the header, so n products fill rows 2 to n + 1. With six products, row 7 must hold
    // text and row 8 must be blank. The separators are removed first because a blank row may still
    // contain them.
    EXPECT_FALSE(printingtest::rowText(cells, 1 + products, 12).remove(QLatin1Char('|')).isEmpty());
    EXPECT_TRUE(printingtest::rowText(cells, 2 + products, 12).remove(QLatin1Char('|')).isEmpty());

    // The window is opened again after this change so that it starts without the print right.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否'"));
    open(qz::stats::orderSumsByRegion());
    EXPECT_FALSE(w->button_print->isEnabled());
    // A disabled button ignores mouse clicks, so the slot is called directly to show that it
    // refuses by itself.
    EXPECT_EQ(seam.refused([&] { w->button_printClick(); }), QStringList{RightRefusal(rkPrint)});
}

TEST_F(OrderProductSum, TheLinesPrintWithTheirFooters)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open(qz::stats::orderSumsByRegion());
    ASSERT_TRUE(w->QyTypeSum->locate(QStringLiteral("ENDPRODUCT_TYPE_ID"), {QStringLiteral("001001")}));
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TShowSumClientSellOrderEndproductForm&>(d);
        seam.modalHandlers.push_front(sortBy(0));
        list.show();
        // Printed from inside the handler, while the list dialog is still open.
        print.check(seam, list.Button_Print,
                    {QStringLiteral("ShowClientSellEndproductForm"), QStringLiteral("设置产品销售明细(报表模版)"), QString(),
                     QString(), QStringLiteral("产品销售明细.xlsx"), true, {QStringLiteral("DO6")}, 0});
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    // Two lines, then the footers under the quantity and money columns.
    const QString header = printingtest::rowText(cells, 1, 40);
    const QStringList columns = header.split(QLatin1Char('|'));
    // Row 1 is the header and rows 2 and 3 are the two lines, so the footers stand in row 4.
    const QStringList footers = printingtest::rowText(cells, 4, 40).split(QLatin1Char('|'));
    // Finding the column by its caption keeps the check working when columns are moved. The
    // expected 24 is the money of O2 and O6, 8 + 16.
    const qsizetype money = columns.indexOf(QStringLiteral("产品金额"));
    ASSERT_GE(money, 0) << header.toStdString();
    EXPECT_EQ(footers.value(money), QStringLiteral("24"));
}

TEST_F(OrderProductSum, ProductCardOfARowWithTheSwitchOn)
{
    // With the switch on the button leads to the product card; the next test covers the other
    // window, shown when it is off.
    standardSwitch(true);
    open(qz::stats::orderSumsByRegion());
    EXPECT_FALSE(w->SpeedButton5->isVisible()); // beside the per-type grid there is no product
    products(sortBy(0));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QStringLiteral("P5")}));
    // Without the browse right of the product program: told, nothing opened.
    const size_t shown = seam.modalTitles.size();
    // No dialog answer is queued, since the refusal must come before a card opens. The count of
    // dialog titles taken above proves that none did.
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品资料录入编辑\"中的权限")});
    EXPECT_EQ(seam.modalTitles.size(), shown);
    seam.clear();
    // The program is entered in the catalogue and then given a rights row under the same two
    // numbers, 2 and 3, so the second click finds the permission.
    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 2, 3);
    formstest::rightsRow(db(), gCurrentUserId, 2, 3, QStringLiteral("0001000"));
    QString product;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& card = dynamic_cast<TShowEndProductForm&>(d);
        card.show();
        // Copied out here because the card belongs to the click that opened it.
        product = card.SourceQuery->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(product, QStringLiteral("P5"));
}

TEST_F(OrderProductSum, ProductRecordsOfARowWithTheSwitchOff)
{
    standardSwitch(false);
    open(qz::stats::orderSumsByType());
    products(sortBy(0));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QStringLiteral("P5")}));
    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 2, 3);
    formstest::rightsRow(db(), gCurrentUserId, 2, 3, QStringLiteral("0001000"));
    QString product;
    bool buttonOff = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& view = dynamic_cast<TSelectShowEndproductForm&>(d);
        // The dialog is not shown here: its product is already in the data set when the handler
        // gets it.
        product = view.ProductDataSet->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
        // Captured while the dialog is open, to compare with the state after the click, when the
        // button must be enabled again.
        buttonOff = !w->SpeedButton5->isEnabled();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(product, QStringLiteral("P5"));
    EXPECT_TRUE(buttonOff);
    EXPECT_TRUE(w->SpeedButton5->isEnabled());
}

TEST_F(OrderProductSum, SharesItsLayoutsFitsTheScreenAndWorksFromTheKeyboard)
{
    // These are globals read by the windows, so they are set before open() and put back to 0 at
    // the end for the tests that follow.
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    for (const auto* kind : {&qz::stats::orderSumsByRegion(), &qz::stats::orderSumsByType()}) {
        open(*kind);
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        // Both windows name the same two layouts, so the expected names do not depend on the kind.
        EXPECT_EQ(w->DBGrid1->LayoutFormName, QStringLiteral("SellOrderClientRegionSumForm1"));
        EXPECT_EQ(w->DBGrid2->LayoutFormName, QStringLiteral("SellOrderClientRegionSumForm2"));
        // The button's corner is mapped into window coordinates first, so a button inside nested
        // panels is measured against the whole window.
        for (QWidget* b : std::initializer_list<QWidget*>{w->RadioButton3, w->RadioButton4, w->SpeedButton4})
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size())));
        // No answer is queued for these keys, and none of them may bring up a message.
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
            press(key);
        EXPECT_TRUE(seam.messages.empty());
        const QString screenshot = qEnvironmentVariable("QZ_STATS_SCREENSHOT");
        // Pictures are taken only when the environment variable gives a path prefix; an ordinary
        // run skips this part.
        if (!screenshot.isEmpty()) {
            w->grab().save(screenshot + QLatin1Char('-') + kind->className + QStringLiteral("-types.png"));
            products(sortBy(-1));
            w->grab().save(screenshot + QLatin1Char('-') + kind->className + QStringLiteral("-products.png"));
            types();
            seam.modalHandlers.push_back([&](QDialog& d) {
                seam.modalHandlers.push_front(sortBy(-1));
                d.show();
                d.grab().save(screenshot + QStringLiteral("-lines.png"));
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
        }
    }
    gMainClientWidth = gMainClientHeight = 0;
}

TEST(OrderProductSumMenu, BothMenuEntriesOpenTheirWindowAfterTheBrowseRight)
{
    // Each menu item must open the window class of its own, although both derive from the same
    // form.
    const struct {
        const char *item, *program, *className;
    } entries[] = {{"N36", "产品销售订单分区统计报表", "TSellOrderClientRegionSumForm"},
                   {"N32", "产品销售订单分类统计报表", "TSellOrderEndproductTypeSumForm"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.item);
        // A fresh MenuEntry for each item, so that the second starts from nothing the first left
        // behind.
        MenuEntry menu;
        auto* w = menu.open<TSellOrderProductSumForm>(e.item, QString::fromUtf8(e.program), e.className);
        ASSERT_TRUE(w); // the first find is closed
        EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
        // The field definition tables must hold their rows even though the find was closed and no
        // data is shown.
        EXPECT_EQ(menu.rows("SYS_ORDER_DETAIL_FIELD_TABLE"), 13);
        EXPECT_EQ(menu.rows("SYS_CLIENT_FIELD_TABLE"), 10);
        w->close();
    }
}

} // namespace
