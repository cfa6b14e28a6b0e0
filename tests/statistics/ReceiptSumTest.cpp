// The receipt summary per client through its window: the sums per client
// under the region stored on the receipt and the find, refunds below zero in
// red, the columns, sorts and print fields from the receipt definitions, print
// and Excel with their footers, and the menu entry.
#include "../printing/ChooserScripts.h"
#include "ClientFieldDefaults.h"
#include "FindScripts.h"
#include "MenuEntry.h"
#include "QZFieldCatalogues.h"
#include "ReceiptFieldDefaults.h"
#include "StatsBook.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSellPayMoneySumForm.h"
#include "TShowClientForm.h"
#include "TShowClientSellMoneyForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace statstest;

// Fixture with one small book shared by the window tests. The receipts are chosen so that each
// rule changes a number: a refund outweighs its client's other receipt, one receipt's region
// differs from its client's, one client has no receipts and one receipt has no client. A changed
// amount here shifts the expected sums in nearly every test.
class ReceiptSum : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        // The second argument is the parent, so 001001 hangs under 001, and 001 and 002 hang under
        // the root G001.
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("002", "G001", "华北", 2);
        client("R1", "C001", "华南贸易", "001");
        client("R2", "C002", "O'Neil 商行", "001001");
        client("R3", "C003", "北京百货", "002");
        // Has no receipt, so C004 appears in no expected list: a client without receipts gets no
        // row, not a zero one.
        client("R4", "C004", "无款商店", "002");
        receipt("P1", "R1", "001", "未审核", 500);
        receipt("P2", "R1", "002", "已审核", -600); // a refund
        receipt("P3", "R2", "001001", "已审核", 200, 3);
        receipt("P4", "R3", "001001", "未审核", 50); // stored elsewhere than the client's region
        receipt("P5", "R9", "001", "已审核", 999);   // no such client: in no row
        rights(QStringLiteral("0001100"), QStringLiteral("产品销售收款统计报表"));
    }
    void TearDown() override
    {
        // The window goes before the base class takes its book down. Deleting a null w is
        // harmless, so a test that never got as far as open() ends cleanly too.
        delete w;
        StatsBook::TearDown();
    }
    // Stores one receipt. The region is passed separately from the client because the summary
    // filters on the receipt's own region; number1 fills the extra numeric field that only the
    // definitions test shows.
    void receipt(const char* record, const char* client, const char* region, const char* status, double money, double number1 = 0)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, CLIENT_RECORD_ID, "
                                 "CLIENT_REGION_ID, STATUS, SELL_PAY_DATE, SELL_PAY_MONEY, SELL_PAY_NUMBER_FIELD1) "
                                 "VALUES (:R, :I, :C, :G, :S, '2025-02-01', :M, :N)"),
                  {{"R", QString::fromUtf8(record)}, {"I", QStringLiteral("S") + QString::fromUtf8(record)},
                   {"C", QString::fromUtf8(client)}, {"G", QString::fromUtf8(region)}, {"S", QString::fromUtf8(status)},
                   {"M", money}, {"N", number1}});
    }
    // Opens the window with scripted answers to its dialogs. The find answer is queued before the
    // sort answer, the order in which the window asks; an empty function queues nothing. The
    // window stays in w for the helpers and TearDown.
    TSellPayMoneySumForm* open(std::function<int(QDialog&)> find = {}, std::function<int(QDialog&)> sort = {})
    {
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        w = TQZForm::Create<TSellPayMoneySumForm>();
        w->show();
        return w;
    }
    void press(int key) { pressIn(w, key); }
    void select(const char* id) { selectNode(w->QZTreeView, id); }
    // "client money" per row, in the order shown.
    QStringList rows() const
    {
        QStringList out;
        // Before the first confirmed find the query is not open, which counts as no rows.
        if (!w->Query->active())
            return out;
        TQZQuery& q = *w->Query;
        // Rows are read by number. QString::number drops trailing zeros, so a sum of -100.00
        // compares as "C001 -100"; it also keeps only six significant digits, which is enough for
        // these amounts.
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, q.fieldByName(QStringLiteral("CLIENT_ID"))->index()) + QLatin1Char(' ') +
                       QString::number(q.valueAt(r, q.fieldByName(QStringLiteral("SELL_PAY_MONEY"))->index()).toDouble());
        return out;
    }
    // Asks the grid's own colouring handler about one row without painting. The cell starts black,
    // so red can only come from the handler.
    bool red(int row)
    {
        TQZCellAttr cell;
        cell.row = row;
        cell.textColor = Qt::black;
        w->DBGrid1->OnApplyCellAttr(w->DBGrid1, w->Query->fieldByName(QStringLiteral("CLIENT_ID")), cell, QStyle::State_None);
        return cell.textColor == QColor(Qt::red);
    }

    TSellPayMoneySumForm* w = nullptr;
};

TEST_F(ReceiptSum, AClosedFirstFindShowsNothingUntilAFind)
{
    // Set up before the window opens, so that a summary run during opening would be counted as
    // well.
    StatementCounter summaries(QStringLiteral("GROUP BY B.CLIENT_ID"));
    open();
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    select("001");
    select("G001");
    EXPECT_EQ(summaries.count, 0);
    // With no row to act on, the client card button and print must both stay silent instead of
    // raising a message.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    w->button_printClick();
    EXPECT_TRUE(seam.messages.empty());
    // The first confirmed find asks the order; closing it sorts by the money sum.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(-1));
    press(Qt::Key_F10);
    EXPECT_EQ(summaries.count, 1);
    EXPECT_EQ(w->SortSql, QStringLiteral(" ORDER BY SELL_PAY_MONEY"));
    EXPECT_EQ(rows(), (QStringList{"C001 -100", "C003 50", "C002 200"}));
}

TEST_F(ReceiptSum, SumsPerClientUnderTheStoredRegionAndTheFind)
{
    QStringList offered;
    open(allData(), sortBy(0, &offered));
    EXPECT_EQ(offered, (QStringList{"按客户编号排序", "按客户名称排序", "按收款金额排序"}));
    // Every status; the refund brings the first client below zero, drawn red.
    EXPECT_EQ(rows(), (QStringList{"C001 -100", "C002 200", "C003 50"}));
    EXPECT_TRUE(red(0));
    EXPECT_FALSE(red(1));
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("CLIENT_ID")), QStringLiteral("合计"));
    // The name column's footer counts rows, here three clients.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("CLIENT_NAME")), QStringLiteral("3"));
    // 500 - 600 + 200 + 50 = 150. The 999 of P5 is left out, as its client does not exist.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("SELL_PAY_MONEY")), QStringLiteral("150.00"));
    EXPECT_EQ(w->DBGrid1->ColumnFields(), (QStringList{"CLIENT_ID", "CLIENT_NAME", "SELL_PAY_MONEY"}));

    // A node takes in its sub-regions: 001 covers P1, P3 and P4. C001 shows 500 there because its
    // refund is stored under 002, and C003 shows up through P4 although the client itself belongs
    // to 002.
    const std::vector<std::pair<const char*, QStringList>> nodes{
        {"001", {"C001 500", "C002 200", "C003 50"}},
        {"001001", {"C002 200", "C003 50"}},
        {"002", {"C001 -600"}},
        {"G001", {"C001 -100", "C002 200", "C003 50"}}};
    // The root comes last on purpose: the finds below run under the node left selected, and their
    // expected rows need every region.
    for (const auto& [node, expected] : nodes) {
        select(node);
        EXPECT_EQ(rows(), expected) << node;
    }
    // Only P2 and P3 are left of the approved receipts, so C001 falls from -100 to -600.
    seam.modalHandlers.push_back(findBy("状态", "等于", "已审核"));
    // Index 2 is the third order offered, by money, so -600 comes before 200.
    seam.modalHandlers.push_back(sortBy(2));
    press(Qt::Key_F10);
    EXPECT_EQ(rows(), (QStringList{"C001 -600", "C002 200"}));
    EXPECT_TRUE(red(0));
    // A value with a quote stays a value.
    seam.modalHandlers.push_back(findBy("客户名称", "等于", "O'Neil 商行"));
    seam.modalHandlers.push_back(sortBy(0));
    press(Qt::Key_F10);
    EXPECT_EQ(rows(), QStringList{"C002 200"});
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReceiptSum, WithoutAMoneyRowItsColumnSortAndPrintFieldAreGone)
{
    // The definitions are seeded before the window opens, so that there is a money row to delete
    // and the window reads the altered set.
    ASSERT_TRUE(qz::SeedReceiptDefinitions(db()));
    db().exec(QStringLiteral("DELETE FROM SYS_SELL_PAY_MONEY_FIELD_TABLE WHERE FIELD_NAME = 'SELL_PAY_MONEY'"));
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_PAY_MONEY_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
                             "FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) "
                             "VALUES ('SELL_PAY_NUMBER_FIELD1', '件数', 'Float', 'T', 0, 10, 7)"));
    QStringList offered;
    open(allData(), sortBy(-1, &offered));
    EXPECT_EQ(offered, (QStringList{"按客户编号排序", "按客户名称排序", "按件数排序"}));
    EXPECT_EQ(w->DBGrid1->ColumnFields(), (QStringList{"CLIENT_ID", "CLIENT_NAME", "SELL_PAY_NUMBER_FIELD1"}));
    QStringList printed;
    for (const TPrintFields& p : w->PrintFields)
        printed << p.FieldName;
    EXPECT_EQ(printed, (QStringList{"CLIENT_ID", "CLIENT_NAME", "SELL_PAY_NUMBER_FIELD1"}));
    // The default order still sorts by the money sum.
    EXPECT_EQ(rows(), (QStringList{"C001 -100", "C003 50", "C002 200"}));
    // P3 carries 3 and the other counted receipts 0, so the footer adds up to 3.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("SELL_PAY_NUMBER_FIELD1")), QStringLiteral("3"));
}

TEST_F(ReceiptSum, PrintsAndExportsWithFootersUnderTheMoneyColumns)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    open(allData(), sortBy(0));
    print.check(seam, w->button_print,
                {QStringLiteral("SellPayMoneySumForm"), QStringLiteral("设置产品销售收款统计报表(报表模版)"), QString(), QString(),
                 QStringLiteral("产品销售收款统计报表.xlsx"), true, {QStringLiteral("北京百货"), QStringLiteral("-100")}, 0});
    // Fatal, because the next line reads the first file.
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 4), QStringLiteral("序号|客户编号|客户名称|收款金额"));
    EXPECT_EQ(printingtest::rowText(cells, 2, 4), QStringLiteral("1|C001|华南贸易|-100"));
    // Row 1 holds the headings and rows 2 to 4 the three clients, so the footer is row 5. Unlike
    // the grid's footer, it leaves the name cell blank instead of giving the count.
    EXPECT_EQ(printingtest::rowText(cells, 5, 4), QStringLiteral("|合计||150")); // captioned as the footer is
}

TEST_F(ReceiptSum, ClientCardOfTheCurrentRow)
{
    open(allData(), sortBy(0));
    // Moves off the first row, so a card opened for the wrong row would be noticed.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));
    // The card is the client program's: its browse right first.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"客户资料录入编辑\"中的权限")});
    // Drops the refusal just checked; otherwise the empty-messages check at the end would fail.
    seam.clear();
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 5);
    // Granted while the window is already open: the next click must see the new right without
    // reopening.
    formstest::rightsRow(db(), gCurrentUserId, 1, 5, QStringLiteral("0001000"));
    QString shown;
    seam.modalHandlers.push_back([&](QDialog& d) {
        // The cast to a reference throws if some other dialog opens, so the wrong window cannot
        // pass unnoticed.
        auto& card = dynamic_cast<TShowClientForm&>(d);
        card.show();
        shown = card.ClientRecordId;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // The card gets the client's record id R2, not the number C002 shown in the row.
    EXPECT_EQ(shown, QStringLiteral("R2"));

    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReceiptSum, TheClientsReceiptsOfTheRowUnderItsRegionAndFind)
{
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"), 4, 1);
    formstest::rightsRow(db(), gCurrentUserId, 4, 1, QStringLiteral("0001000"));
    open(findBy("状态", "等于", "已审核"), sortBy(0));
    select("002");
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C001")}));
    // Clicks the receipts button and returns the record ids listed. The handler runs inside the
    // click, while the list is open, so it can fill the local ids by reference and check that the
    // button is disabled meanwhile.
    auto receipts = [this] {
        QStringList ids;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& list = dynamic_cast<TShowClientSellMoneyForm&>(d);
            list.show();
            EXPECT_FALSE(w->SpeedButton2->isEnabled());
            for (int r = 0; r < list.Query->recordCount(); ++r)
                ids << list.Query->valueAt(r, list.Query->fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->index()).toString();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
        EXPECT_TRUE(w->SpeedButton2->isEnabled());
        return ids;
    };
    // Of C001's two receipts only P2 is both approved and stored under 002.
    EXPECT_EQ(receipts(), QStringList{"P2"});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 7);
    // After "全部数据" the node's region still narrows the list as it narrowed the row.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(sortBy(0));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C001")}));
    EXPECT_EQ(receipts(), QStringList{"P2"});
    // At the root both receipts of the client.
    select("G001");
    // Selecting a node reloads the rows, so the current row has to be found again before the
    // button is used.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C001")}));
    QStringList all = receipts();
    // Sorted because only the set of receipts matters here, not the order of the list.
    all.sort();
    EXPECT_EQ(all, (QStringList{"P1", "P2"}));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();

    // Without the browse right of the receipts nothing opens.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE COMPOSE_ID = 4"));
    // Taken before the click, so an unchanged number of titles proves that no dialog opened.
    const size_t asked = seam.modalTitles.size();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), asked);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售收款管理\"中的权限")});
}

TEST_F(ReceiptSum, FitsTheScreen)
{
    gMainClientWidth = 1024;
    // Leaves 678 pixels of height for the window's area, while the window itself is checked
    // against the full 768.
    gMainClientHeight = 768 - 90;
    for (bool financial : {false, true}) {
        gFinancialFormat = financial;
        open(allData(), sortBy(0));
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        // Each button's corner is mapped into window coordinates, so the whole button must lie
        // inside the window, however deeply it is nested.
        for (QWidget* b : {static_cast<QWidget*>(w->SpeedButton1), static_cast<QWidget*>(w->SpeedButton2)})
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
        // The grid has a money element for the sum column only in the financial format.
        EXPECT_EQ(w->DBGrid1->moneyElement(w->Query->fieldByName(QStringLiteral("SELL_PAY_MONEY"))) != nullptr, financial);
        const QString shots = qEnvironmentVariable("QZ_WINDOW_SCREENSHOTS");
        // Pictures are saved only when the environment variable names a folder; a normal run
        // writes none.
        if (!shots.isEmpty())
            w->grab().save(shots + (financial ? QStringLiteral("/SellPayMoneySumForm-financial.png")
                                              : QStringLiteral("/SellPayMoneySumForm-plain.png")));
        delete w;
        // Cleared so that TearDown does not delete the same window again after the last round.
        w = nullptr;
    }
    // These sizes are globals and would otherwise carry over into later tests.
    gMainClientWidth = gMainClientHeight = 0;
}

// Uses its own MenuEntry in place of the fixture, so none of the receipts above exist. The row
// counts show that the receipt and client field definitions are in place once the window has
// opened.
TEST(ReceiptSumMenu, TheMenuEntryOpensItAfterTheBrowseRightOnAFreshBook)
{
    MenuEntry menu;
    auto* w = menu.open<TSellPayMoneySumForm>("N57", QStringLiteral("产品销售收款统计报表"), "TSellPayMoneySumForm");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售收款统计报表窗口"));
    EXPECT_EQ(menu.rows("SYS_SELL_PAY_MONEY_FIELD_TABLE"), 6);
    EXPECT_EQ(menu.rows("SYS_CLIENT_FIELD_TABLE"), 10);
    w->close();
}

} // namespace
