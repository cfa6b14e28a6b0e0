// The order list driven through its window: the first find, the region tree
// over the orders' own regions, finds, the one order delete with its
// refusals and what goes with an order, the move and setup refusals, and the
// Excel export of the list. With QZ_WINDOW_SCREENSHOTS=folder the window is
// saved there as a PNG.
#include "../basedata/WindowDriving.h"
#include "../common/GridColumns.h"
#include "../common/StoredFiles.h"
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "OrderBook.h"
#include "OrderDelete.h"
#include "OrderFieldDefaults.h"
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"
#include "TQZEdit.h"
#include "QZDataFiles.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectItemForm.h"
#include "TSelectPrintTableForm.h"
#include "TSellOrderEndproductForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace orderstest;
using qz::test::isStored;
using qz::test::storeFile;

// Four orders in a small region tree, and helpers that script the modal dialogs. A handler is
// queued in seam.modalHandlers before the action that opens its dialog, one handler for each
// dialog, in the order they appear.
class OrderList : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // 001 and 002 hang under the root G001, and 001001 under 001, so a find on 001 has both
        // its own orders and those of a child to list.
        db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
                  "('001', 'G001', '华南', 1), ('001001', '001', '广州', 1), ('002', 'G001', '华北', 2)");
        order("B1", "D-1");
        order("B2", "D-2", QStringLiteral("已审核"), QStringLiteral("C2"));
        order("B3", "D-3");
        order("B4", "D-4", QStringLiteral("未审核"), QStringLiteral("C9")); // its client is gone
        // B1 goes to 001001, B2 to 001, B3 and B4 to 002. Each order is worth 100, or 117 with
        // tax, so the three orders with a client total 300 and 351, the sums the export test
        // expects.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_REGION_ID = CASE ORDER_RECORD_ID WHEN 'B1' THEN '001001' "
                  "WHEN 'B2' THEN '001' ELSE '002' END, BILL_ORDER_MONEY = 100, BILL_OTAX_SHOULD_MONEY = 117");
    }
    void TearDown() override
    {
        // The windows go before the base class tears down what they were opened on. The
        // administrator flag is a global, so it is reset here or it would carry over into the next
        // test.
        windows.clear();
        gIsAdministrator = false;
        OrderBook::TearDown();
    }
    // The fixture owns the window; the pointer returned is good until windows.clear(). The first
    // find runs inside this call, so its answer has to be queued beforehand, and without one the
    // find counts as cancelled.
    TSellOrderEndproductForm* open()
    {
        windows.push_back(std::unique_ptr<TSellOrderEndproductForm>(TQZForm::Create<TSellOrderEndproductForm>()));
        windows.back()->show();
        return windows.back().get();
    }
    // Opened with every order of the root listed (its one sort key asks nothing).
    TSellOrderEndproductForm* openAll()
    {
        // Queued before open(), because the window asks for its first find while it is being
        // opened.
        allData();
        return open();
    }
    // Answers a single find dialog with its "all data" button. Every further find needs another
    // call.
    void allData()
    {
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }
    // Queues a find with the single condition "caption equals text". The handler runs later, so
    // the text is captured by value; the caption is kept as a bare pointer and must be a literal
    // or live as long.
    void findEqual(const char* caption, const QString& text)
    {
        seam.modalHandlers.push_back([caption, text](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            // Takes the conditions off one at a time from the top until the list is empty. A
            // condition left from the previous find would narrow the new one.
            while (f.ConditionList->count() > 0) { // the last find's conditions go
                f.ConditionList->item(0)->setSelected(true);
                f.Button_ClearClick();
            }
            // An unknown caption gives -1. The check reports it by name but does not stop the
            // handler, so the dialog still gets closed.
            const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
            EXPECT_GE(i, 0) << caption;
            f.FieldComboBox->setCurrentIndex(i);
            // Setting the index in code does not emit activated(), which Qt sends for a user's
            // choice, so it is emitted by hand for the form to react to the new field.
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
            f.TextEdit->setText(text);
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    // The texts of one field over all the rows, top to bottom, so comparing them checks both which
    // orders are listed and how they are sorted.
    static QStringList column(TSellOrderEndproductForm* w, const char* name)
    {
        QStringList out;
        const int c = w->Query->fieldByName(QString::fromLatin1(name))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            out << w->Query->textAt(r, c);
        return out;
    }
    // The table name is put into the text because SQL cannot bind a name; the order's id is bound
    // as a parameter.
    int rowsOf(const char* table, const char* order)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ORDER_RECORD_ID = :O").arg(QString::fromLatin1(table)),
                     {{"O", QString::fromLatin1(order)}});
    }
    // Lines, salespeople and a stored document for each of B1 and B3.
    void dependents()
    {
        // B1 and B3 get the same dependents: B1 is the order the tests delete, and B3 shows that
        // nothing of another order goes with it.
        for (const char* o : {"B1", "B3"}) {
            const QString order = QString::fromLatin1(o);
            for (int line = 1; line <= 2; ++line)
                db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES (:O, :L, 'A1')",
                          {{"O", order}, {"L", line}});
            db().exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID) VALUES (:O, 'Y001')", {{"O", order}});
            const QString file = order == QLatin1String("B1") ? kFile1 : kFile3;
            db().exec("INSERT INTO QZ_ORDER_MASTER_FILE_TABLE (FILE_RECORD_ID, ORDER_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                      "VALUES (:I, :O, 'offer.doc', 1)",
                      {{"I", file}, {"O", order}});
            // The file is stored under the same id as its row's FILE_RECORD_ID, which links the
            // two.
            storeFile(file, "offer");
        }
    }
    // True only for an order that dependents() has filled: one master row, two lines, one
    // salesperson, one document row and the file itself. Change the counts here and there
    // together.
    bool allKept(const char* order, const QString& file)
    {
        return rowsOf("QZ_ORDER_MASTER_TABLE", order) == 1 && rowsOf("QZ_ORDER_DETAIL_TABLE", order) == 2
               && rowsOf("QZ_ORDER_EMPLOYEE_TABLE", order) == 1 && rowsOf("QZ_ORDER_MASTER_FILE_TABLE", order) == 1
               && isStored(file);
    }

    void firstFindRegionsAndFinds();

    const QString kFile1 = QStringLiteral("ORD250301093001");
    const QString kFile3 = QStringLiteral("ORD250301093003");
    // Held by pointer, so the windows stay where they are when the vector grows and earlier
    // results of open() remain valid.
    std::vector<std::unique_ptr<TSellOrderEndproductForm>> windows;
};

// The first find, the regions and two finds; run again below on lists read
// as they are asked for.
void OrderList::firstFindRegionsAndFinds()
{
    TSellOrderEndproductForm* w = open(); // the first find is cancelled
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单管理窗口"));
    EXPECT_EQ(w->Query->recordCount(), 0);
    // After a cancelled find the label says that nothing is shown, so an empty list is not
    // mistaken for a find without matches.
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0);

    // "全部数据": every order whose client exists; its one sort key (the
    // client's address) is no question: by number and date.
    allData();
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0);
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("产品销售订单查找窗口"));
    // D-4 is missing because its client C9 does not exist, and the list reads orders through the
    // client join.
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-1", "D-2", "D-3"}));
    EXPECT_EQ(w->SortClause, QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE"));

    // A region lists its subtree; the region name comes with each order.
    basedatatest::selectNode(*w->QZTreeView, "001");
    // Region 001 lists B2, which is filed there, and B1 from its child 001001. B3 belongs to 002
    // and drops out.
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-1", "D-2"}));
    EXPECT_EQ(column(w, "CLIENT_REGION_NAME"), (QStringList{"广州", "华南"}));
    basedatatest::selectNode(*w->QZTreeView, "001001");
    EXPECT_EQ(column(w, "ORDER_ID"), QStringList{"D-1"});

    // The region listed last reads nothing again.
    int statements = 0;
    // Counts the statements that mention the order table; each match adds one. The hook refers to
    // a local variable, so it is removed right after the call it watches.
    Database::setStatementHook([&](const QString& sql) { statements += sql.contains(QLatin1String("QZ_ORDER_MASTER_TABLE")); });
    // The handler is called directly with the item that is already current, since selecting it
    // again would be no change of node.
    w->QZTreeViewChange(w->QZTreeView->currentItem());
    Database::setStatementHook({});
    EXPECT_EQ(statements, 0);

    // A find with an apostrophe, by the client's name through the join.
    basedatatest::selectNode(*w->QZTreeView, "G001");
    // The tree is back at the root first, so the region does not limit the find. The apostrophe
    // would end the SQL text early if the name were pasted in unescaped.
    findEqual("客户名称", QStringLiteral("O'Neil 商行"));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "ORDER_ID"), QStringList{"D-2"});
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("O'Neil")));
    // The hidden client number is offered by the find dialog.
    findEqual("客户编号", QStringLiteral("K001"));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    // Both orders of this client are found although they lie in different regions, 001001 and 002.
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-1", "D-3"}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0);

    // Every definition table the order windows read got its owner's rows.
    for (const auto& [table, rows] : {std::pair{"SYS_ORDER_MASTER_FIELD_TABLE", 14}, std::pair{"SYS_ORDER_DETAIL_FIELD_TABLE", 13},
                                      std::pair{"SYS_CLIENT_FIELD_TABLE", 10}, std::pair{"SYS_ENDPRODUCT_FIELD_TABLE", 7}})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), rows) << table;
    // Opening the window also fills the two global caption maps, including the caption of the
    // client number, whose column is hidden.
    EXPECT_EQ(gOrderCaptions.value(QStringLiteral("ORDER_ID")), QStringLiteral("订单编号"));
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_ID")), QStringLiteral("客户编号"));

    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    // Runs only when the variable is set and not empty. The window is resized before it is
    // grabbed, so the pictures have one size from run to run.
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty()) {
        w->resize(1014, 733);
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSellOrderEndproductForm.png"));
    }
}

TEST_F(OrderList, FirstFindRegionsAndFinds) { firstFindRegionsAndFinds(); }

// Two sort keys: each confirmed find asks once; the choice sorts, a cancel
// sorts by number and date.
TEST_F(OrderList, TwoSortKeysAskAfterEachFind)
{
    // The definitions are seeded before the window is opened, because the UPDATE below needs an
    // existing ORDER_DATE row to turn into the second sort key.
    qz::SeedOrderDefinitions(db());
    db().exec("UPDATE SYS_ORDER_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'ORDER_DATE'");
    // The dates run against the numbers: D-2 is the earliest, then D-1, then D-3. Sorting by date
    // and by number therefore gives different lists, and the result shows which was used.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_DATE = CASE ORDER_RECORD_ID WHEN 'B1' THEN '2026-03-02' "
              "WHEN 'B2' THEN '2026-03-01' ELSE '2026-03-03' END");
    allData();
    QStringList offered;
    // The second handler in the queue answers the sort question that follows the confirmed find.
    // It fills a local list by reference, which is fine because open() runs it before the test
    // goes on.
    seam.modalHandlers.push_back([&offered](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
            offered << b->text();
        // The texts were collected in button order, so the position of a text is also the position
        // of its button.
        form.RadioGroup->buttons()->buttons().at(offered.indexOf(QStringLiteral("按订单日期排序")))->click();
        form.Button_okClick();
        return d.result();
    });
    TSellOrderEndproductForm* w = open();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.contains(QStringLiteral("按客户地址排序")));
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-2", "D-1", "D-3"}));
    allData();
    // Cancelling the sort question does not cancel the find: the list is read again and falls back
    // to number and date.
    seam.modalHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-1", "D-2", "D-3"}));
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 2);
}

// A list larger than the first read: its sort, finds, regions and count
// work as they do on a list read whole.
class LazyOrderList : public OrderList {
protected:
    // The limit is set after the base set-up, so it is in force when the window's list is read.
    // With a first read of 1 and three orders, rows are left over to fetch.
    void SetUp() override
    {
        OrderList::SetUp();
        Query::setFirstRead(1);
    }
    void TearDown() override
    {
        // The first read is a setting of the Query class, not of one query, so the old value must
        // come back or later tests would read in ones too.
        Query::setFirstRead(kFirstRead);
        OrderList::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp() changes the setting, and so
    // holds the value to restore.
    const int kFirstRead = Query::firstRead();
};

TEST_F(LazyOrderList, FirstFindRegionsAndFinds)
{
    firstFindRegionsAndFinds();
    // Counted before its rows are read, then located past the first read.
    TSellOrderEndproductForm* w = openAll();
    // The check for unread rows is limited to a database that is not a server. The count and the
    // locate below must hold on both.
    if (!db().isServer()) {
        EXPECT_GT(w->Query->unreadRows(), 0);
    }
    EXPECT_EQ(w->Query->recordCount(), 3);
    // D-3 is the third row, so finding it means reading on past the single row fetched first. The
    // next check shows that the list now stands on that order.
    EXPECT_TRUE(w->Query->locate("ORDER_ID", {QStringLiteral("D-3")}));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(), QStringLiteral("B3"));
}

// On a new book's columns at 1024 x 768: the order's number whole, its client
// and its amount on the screen without scrolling, the money in ledger cells.
TEST_F(OrderList, TheNumberTheClientAndTheAmountShowAt1024)
{
    // The screen is set before the window opens, so that its size and columns are worked out for
    // 1024 pixels.
    qz::test::onA1024Screen();
    // A ten-digit number and an amount with thousands and cents give the columns realistic widths
    // to hold.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_ID = '2026000001', BILL_ORDER_MONEY = 4941.44, CLIENT_REGION_ID = '001' "
              "WHERE ORDER_RECORD_ID = 'B1'");
    TSellOrderEndproductForm* w = openAll();
    EXPECT_LE(w->width(), 1024);
    qz::test::expectColumnsShowWhole(*w->DBGrid1, {"ORDER_ID", "CLIENT_NAME", "BILL_ORDER_MONEY"});
}

TEST_F(OrderList, DeleteTakesExactlyTheOrdersRowsAndFiles)
{
    dependents();
    TSellOrderEndproductForm* w = openAll();
    // The delete button acts on the current row, so the test stops here if B1 cannot be reached;
    // otherwise another order would be deleted.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    for (const char* table : {"QZ_ORDER_MASTER_TABLE", "QZ_ORDER_DETAIL_TABLE", "QZ_ORDER_EMPLOYEE_TABLE", "QZ_ORDER_MASTER_FILE_TABLE"})
        EXPECT_EQ(rowsOf(table, "B1"), 0) << table;
    EXPECT_FALSE(isStored(kFile1));
    EXPECT_TRUE(allKept("B3", kFile3));
    // The list itself has dropped the order without a new find.
    EXPECT_EQ(column(w, "ORDER_ID"), (QStringList{"D-2", "D-3"}));
}

TEST_F(OrderList, DeleteRefusalsAndFailuresKeepEverything)
{
    dependents();
    TSellOrderEndproductForm* w = openAll();

    // A delivery bill names the order.
    db().exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, STATUS, BILL_TYPE, ORDER_RECORD_ID, CLIENT_RECORD_ID) "
              "VALUES ('S1', '1', '未审核', '销售发货', 'B1', 'C1')");
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // Messages are cleared before each attempt, so the text checked afterwards can only come from
    // this click.
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("有该单据的发货资料,不能删除该单据资料"))) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(allKept("B1", kFile1));
    // The bill is removed again, so the next refusal can only be due to the receipt.
    db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");

    // A receipt names the order.
    db().exec("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, CLIENT_RECORD_ID, ORDER_RECORD_ID, STATUS) "
              "VALUES ('P1', 'C1', 'B1', '未审核')");
    // The query behind the refusal is also checked directly, before the button is tried.
    EXPECT_TRUE(qz::orders::OrderHasReceipts(db(), QStringLiteral("B1")));
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("有该单据的收款资料,不能删除该单据资料"))) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(allKept("B1", kFile1));
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE");

    // A failure at any step rolls the whole deletion back, the file included.
    for (const char* step : {"DELETE FROM QZ_ORDER_DETAIL_TABLE", "DELETE FROM QZ_ORDER_EMPLOYEE_TABLE",
                             "DELETE FROM QZ_ORDER_MASTER_FILE_TABLE", "DELETE FROM QZ_ORDER_MASTER_TABLE"}) {
        SCOPED_TRACE(step);
        // Throws as soon as a statement begins with the chosen text, so each pass breaks the
        // deletion at another table while the other statements run normally.
        Database::setStatementHook([step](const QString& sql) {
            if (sql.startsWith(QLatin1String(step)))
                throw std::runtime_error("disk I/O error");
        });
        w->Query->NoDeleteConfirm = true;
        // DeleteRecord is called directly, with the confirmation switched off, so that the
        // exception reaches the test. Whichever statement fails, the rows of all four tables and
        // the file must still be there.
        EXPECT_ANY_THROW(w->Query->DeleteRecord());
        Database::setStatementHook({});
        EXPECT_TRUE(allKept("B1", kFile1));
        ASSERT_TRUE(goTo(*w->Query, "B1")) << "the list still shows the order";
    }

    // An approved order is not deleted.
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    // Only the master row is counted, because dependents() gives B2 no lines or documents.
    EXPECT_EQ(rowsOf("QZ_ORDER_MASTER_TABLE", "B2"), 1);
}

TEST_F(OrderList, MoveAndSetupRefusals)
{
    TSellOrderEndproductForm* w = open();
    seam.clear();
    // The first find was cancelled, so there is no current order and the move is refused with its
    // own message.
    w->Button_OtherClick();
    EXPECT_EQ(seam.texts(), QStringList{"没有产品销售单据"});
    // Destroys the window that w points to; w is not used again until openAll() gives it a new
    // one.
    windows.clear();

    w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    seam.clear();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有产品销售单据状态是“未审核”产品销售单据才能被移动"});

    // The same region writes nothing; another moves the order.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // Queues a region picker that returns the given id. The name is the same for every id, and the
    // checks below read only the id.
    auto pick = [this](const char* region) {
        seam.modalHandlers.push_back([region](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
            p.RegionId = QString::fromLatin1(region);
            p.RegionName = QStringLiteral("华北");
            return int(qz::ui::Ok);
        });
    };
    int writes = 0;
    Database::setStatementHook([&](const QString& sql) { writes += sql.startsWith(QLatin1String("UPDATE QZ_ORDER_MASTER_TABLE")); });
    // B1 is already filed under 001001, so picking that region again must not issue an UPDATE at
    // all.
    pick("001001");
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(writes, 0);
    pick("002");
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    Database::setStatementHook({});
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("002"));
    // Moving an order is not recorded as an edit: the editor's name stays empty.
    EXPECT_EQ(value("SELECT EDIT_NAME FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QString());

    // Another desk approved B1 since this list read it: the move is refused with the list's message.
    tmp.second().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核' WHERE ORDER_RECORD_ID = 'B1'");
    pick("001");
    seam.clear();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有产品销售单据状态是“未审核”产品销售单据才能被移动"});
    // The region is still 002 from the successful move, not the 001 just picked. The status
    // therefore has to be judged from the database, since the list still held the old one.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"), QStringLiteral("002"));
    // The refusal leaves the list browsing, with no half-finished change on the current row.
    EXPECT_FALSE(w->Query->editing());

    // Another desk deleted B1 since this list read it: told so, before any picker, nothing written.
    tmp.second().exec("DELETE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'");
    EXPECT_EQ(seam.toldWithoutWindow([&] { QTest::mouseClick(w->Button_Other, Qt::LeftButton); }), QStringList{kRecordGone});
    EXPECT_EQ(rowsOf("QZ_ORDER_MASTER_TABLE", "B1"), 0);

    // "设置": administrators only; a changed header layout clears the stored grid layouts.
    EXPECT_FALSE(w->button_setup->isVisible());
    seam.clear();
    w->button_setupClick();
    EXPECT_EQ(seam.texts(), QStringList{"只有系统管理员才能设置"});
    // Stays set for the rest of the test; TearDown() clears it.
    gIsAdministrator = true;
    // One stored grid layout that must be gone after the header changes, because it was saved for
    // the old fields.
    db().exec("INSERT INTO SYS_SHOW_ORDER_CLIENT_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME) "
              "VALUES ('U01', 'SelectClientOrderForm', 'DBGrid1', 'ORDER_ID')");
    seam.modalHandlers.push_back([](QDialog& d) { // "操作选择": the header fields
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("操作选择"));
        form.show();
        form.RadioGroup->buttons()->button(0)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    });
    TQZQuery* opened = nullptr;
    // The designer's slot button opens the field dialog from inside this handler, so the handler
    // for that dialog has to be queued behind this one before the set-up starts.
    seam.modalHandlers.push_back([&opened](QDialog& d) { // the header designer: the order number's slot
        auto& designer = dynamic_cast<TQZSetFieldForm&>(d);
        opened = designer.FieldDefQuery;
        designer.show();
        designer.SpeedButton(1)->click();
        QTest::mouseClick(designer.Button_Close, Qt::LeftButton);
        return d.result();
    });
    seam.modalHandlers.push_back([](QDialog& d) { // its field dialog: a new display name
        auto& field = dynamic_cast<TQZSelectFieldForm&>(d);
        field.show();
        field.QZEdit1->setText(QStringLiteral("单号"));
        QTest::mouseClick(field.Button_ok, Qt::LeftButton);
        return d.result();
    });
    w->button_setupClick();
    // The designer worked on the window's own definition query, not on a second one; the pointers
    // are compared for that.
    EXPECT_EQ(opened, w->QyFieldName);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_SHOW_ORDER_CLIENT_TABLE"), 0);
    // Slot 1 in the designer is entry 1 of the window's fields, the order number. The new caption
    // is there without reopening the window, and the list is open again.
    EXPECT_EQ(w->FieldsData.at(1).Caption, QStringLiteral("单号"));
    EXPECT_TRUE(w->Query->active());
}

// The order a clerk prints from its entry window through the default
// template, read back from the PDF as it stands on the page.
TEST_F(OrderList, ThePrintedOrderReadsAsTheClerkTypedIt)
{
    // Each amount is quantity times price, as 2 x 1234.56 = 2469.12 and 4 x 118.08 = 472.32. With
    // the 2000 of the second line they add up to 4941.44, the order's total.
    const struct {
        int line;
        const char* name;
        double quantity, price, money;
    } lines[] = {{1, "双门电冰箱", 2, 1234.56, 2469.12}, {2, "全自动洗衣机", 1, 2000, 2000}, {3, "空调遥控器", 4, 118.08, 472.32}};
    for (const auto& l : lines)
        db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_UNIT, "
                  "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, DETAIL_OTAX_SHOULD_MONEY) "
                  "VALUES ('B1', :L, :P, :N, '台', :Q, :R, :M, 0, :M)",
                  {{"L", l.line}, {"P", QStringLiteral("A%1").arg(l.line)}, {"N", QString::fromUtf8(l.name)}, {"Q", l.quantity},
                   {"R", l.price}, {"M", l.money}});
    // The header agrees with the lines: 4941.44 less the 2000 paid leaves 2941.44 owing. All
    // amounts differ enough to be told apart in the PDF text.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_ID = '2026000001', BILL_ORDER_MONEY = 4941.44, BILL_OTAX_SHOULD_MONEY = 4941.44, "
              "BILL_ORDER_PAY_MONEY = 2000, BILL_ORDER_OWE_MONEY = 2941.44 WHERE ORDER_RECORD_ID = 'B1'");
    choosertest::WindowPrint print(db());
    print.enrol();
    TSellOrderEndproductForm* w = openAll();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B1")}));
    const QString pdf = print.folder.filePath(QStringLiteral("order.pdf"));
    // Queued before the edit button is clicked, because the entry window is modal and the whole
    // print happens inside that click.
    seam.modalHandlers.push_back(choosertest::printFromEntryWindow(seam, pdf, QStringLiteral("产品销售订单打印")));
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    // Amounts are expected with two decimals, so the whole 2000 must read "2000.00". The last name
    // is the client's, the others are the three products.
    printingtest::expectReadablePrint(printingtest::pdfLayoutText(pdf),
                                      {"4941.44", "2941.44", "2469.12", "1234.56", "2000.00", "472.32", "118.08", "2026000001"},
                                      {"双门电冰箱", "全自动洗衣机", "空调遥控器", "华南贸易"});
}

TEST_F(OrderList, ExcelExportOfTheList)
{
    // A number column the grid sums: the export totals only money and bill numbers.
    ASSERT_TRUE(qz::SeedOrderHeaderDefinitions(db()));
    // Added on top of the seeded defaults before the window opens, so it becomes a column of the
    // list like the others.
    db().exec("INSERT INTO SYS_ORDER_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
              "FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('BILL_ORDER_NUMBER_FIELD1', '件数', 'Float', 'T', 0, 10, 17)");
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_NUMBER_FIELD1 = 2");
    TSellOrderEndproductForm* w = openAll();
    // The record to come back to: the export walks the whole list, and the position is checked
    // again afterwards.
    w->Query->setRecNo(1);
    // Declared outside the handler, which fills them by reference, so they can be checked after
    // the print dialog has closed.
    TExcelFieldArray columns, footers;
    QTemporaryDir folder;
    choosertest::ExportedSheet sheet;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        EXPECT_EQ(chooser.PrintIndex, QStringLiteral("SellOrderEndproductForm"));
        EXPECT_EQ(chooser.ChoiceTextM, QStringLiteral("设置产品销售订单(报表模版)"));
        columns = chooser.ExcelColumns;
        footers = chooser.ExcelFooter;
        sheet = choosertest::exportSheet(seam, chooser, folder.filePath(QStringLiteral("orders.xlsx")));
        // The sheet is already written at this point; rejecting the dialog ends it without
        // printing.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    // The workbook: rows numbered, each total under the column it sums, captioned as the footer is.
    EXPECT_TRUE(sheet.titles.contains(QStringLiteral("序号")));
    // One title row, three orders and one row of totals make five.
    EXPECT_EQ(sheet.rows, 1 + w->Query->recordCount() + 1);
    // 3 x 100 = 300 and 3 x 117 = 351; D-4 is not listed and adds nothing. The amounts that were
    // never set total 0 but still have their cell.
    const std::map<QString, QString> totals{{QStringLiteral("状态"), QStringLiteral("合计")},
                                            {QStringLiteral("订单金额"), QStringLiteral("300")},
                                            {QStringLiteral("优惠金额"), QStringLiteral("0")},
                                            {QStringLiteral("实售金额"), QStringLiteral("351")},
                                            {QStringLiteral("预付金额"), QStringLiteral("0")},
                                            {QStringLiteral("已付金额"), QStringLiteral("0")},
                                            {QStringLiteral("未付金额"), QStringLiteral("0")}};
    // A total under an unexpected title is compared with "(none)" and fails by name. The size
    // check after the loop finds the opposite case, an expected total that is missing.
    for (const auto& [title, total] : sheet.totals)
        EXPECT_EQ(total.toStdString(), totals.count(title) ? totals.at(title).toStdString() : "(none)") << title.toStdString();
    EXPECT_EQ(sheet.totals.size(), totals.size());
    // The list stands on the order the clerk was on: the next edit opens it.
    EXPECT_EQ(w->Query->recNo(), 1);
    // The sizes are asserted first because the loop below reads columns and footers with the same
    // index.
    ASSERT_EQ(columns.size(), w->ListPrintFields.size());
    ASSERT_EQ(footers.size(), columns.size());
    std::map<QString, QString> footed;
    for (size_t i = 0; i < columns.size(); ++i)
        if (!footers[i].FieldName.isEmpty())
            footed[columns[i].FieldName] = footers[i].FieldName;
    // Compared as numbers, so the way the footer text writes the amount does not matter.
    EXPECT_DOUBLE_EQ(MoneyToFloat(footed["BILL_ORDER_MONEY"]), 300);
    EXPECT_DOUBLE_EQ(MoneyToFloat(footed["BILL_OTAX_SHOULD_MONEY"]), 351);
    EXPECT_EQ(footed["STATUS"], QStringLiteral("合计"));
    for (const auto& [field, total] : footed)
        EXPECT_TRUE(field == QLatin1String("STATUS") || field.contains(QLatin1String("_MONEY")) || field.contains(QLatin1String("BILL_NUMBER")))
            << field.toStdString();
    EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [](const TExcelFieldName& c) { return c.FieldName == "BILL_ORDER_NUMBER_FIELD1"; }));
    // The grid shows 2 x 3 = 6 under the same column, so its absence from the exported totals is
    // the export's own choice and not a missing sum.
    EXPECT_EQ(MoneyToFloat(w->DBGrid1->FooterText(QStringLiteral("BILL_ORDER_NUMBER_FIELD1"))), 2 * w->Query->recordCount())
        << "the grid sums it";
    EXPECT_EQ(footed.count("BILL_ORDER_NUMBER_FIELD1"), 0u) << footed["BILL_ORDER_NUMBER_FIELD1"].toStdString();
    // The exported columns keep the order of the list, with the order number second, behind the
    // status.
    EXPECT_EQ(columns[1].FieldName, QStringLiteral("ORDER_ID"));
    EXPECT_EQ(columns[1].Caption, QStringLiteral("订单编号"));
}

} // namespace
