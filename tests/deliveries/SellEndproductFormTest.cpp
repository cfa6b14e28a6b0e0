// The delivery list driven through its window: the first find, the region
// tree over the bills' own regions, finds and sorts, the signed totals and
// colours, approval and withdrawal through "审核", the commands on the current
// bill (entry window, delete, move, print, documents, client, order, setup)
// with their rights, and its size on a 1024 x 768 screen. With
// QZ_WINDOW_SCREENSHOTS=folder the window is saved there as a PNG.
#include "../basedata/WindowDriving.h"
#include "../common/GridColumns.h"
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "DeliveryApproval.h"
#include "DeliveryBook.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryFieldDefaults.h"
#include "DeliveryListCommands.h"
#include "QZMoney.h"
#include "StoredFiles.h"
#include "TSelectClientRegionForm.h"
#include "TSelectPrintTableForm.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectItemForm.h"
#include "TSellEndproductForm.h"
#include "TSelectSellEndproductDetailForm.h"
#include "TSetStatusForm.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace deliverytest;

// Each test works like a script. It queues one handler in seam.modalHandlers for each dialog it
// wants answered, in the order the dialogs will open, then opens a window or presses a button, and
// checks the list, the database and the messages in seam.texts() afterwards. The dialogs run
// inside that action, so a handler must be queued before it. A dialog that finds no handler queued
// counts as cancelled, which several tests use on purpose.
class SellList : public DeliveryBook {
protected:
    void SetUp() override
    {
        // The base comes first because the catalogue, the rights and the bills below are all
        // written through its db().
        DeliveryBook::SetUp();
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理"));
        // These rights let the command buttons start enabled. A test that wants a refusal replaces
        // the window's rights after opening it.
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // B3's client is in 深圳 now, the bill itself was made for 华北.
        bill({.record = "B1", .number = "1", .money = 150, .date = "2025-02-03"});
        // A return is stored with a negative amount. The tests on the negated column and on the
        // delivered quantities build on this bill.
        bill({.record = "B2", .number = "2", .type = "销售退货", .money = -150});
        // B3 differs from B1 and B2 only in its own region; its client keeps region 001002. A list
        // that filtered by the client's region would put it beside them.
        bill({.record = "B3", .number = "3", .region = "002"});
        // B4 is the only bill that starts approved and the only one of client C2, so it serves the
        // refusals of delete and move as well as the search by client.
        bill({.record = "B4", .number = "4", .status = "已审核", .region = "001001", .client = "C2"});
    }

    // The first find, and a sort question if there is one, run inside this call, so their handlers
    // must be queued already. The pointer returned is owned by `windows` and is dead after
    // windows.clear().
    TSellEndproductForm* open()
    {
        windows.push_back(std::unique_ptr<TSellEndproductForm>(TQZForm::Create<TSellEndproductForm>()));
        windows.back()->show();
        return windows.back().get();
    }
    // The first find answered with "全部数据".
    void allData()
    {
        // The cast to a reference throws when a different dialog arrives, so an unexpected window
        // fails the test instead of being given the wrong answer. The other handlers here do the
        // same.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }
    // A find of `caption` "等于" `text`.
    void findEqual(const char* caption, const char* text)
    {
        // The handler runs later than this method, but the captured pointers stay good because the
        // callers pass string literals.
        seam.modalHandlers.push_back([caption, text](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            // Conditions survive from one find to the next. Without this loop a find for number 2
            // followed by one for client K002 would ask for both at once and list nothing.
            while (f.ConditionList->count() > 0) { // the last find's conditions go
                f.ConditionList->item(0)->setSelected(true);
                f.Button_ClearClick();
            }
            // findText gives -1 for a caption the find window doesn't offer; the check reports
            // that with the caption's name.
            const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
            EXPECT_GE(i, 0) << caption;
            f.FieldComboBox->setCurrentIndex(i);
            // Setting the index from code does not emit activated, which Qt sends only for a
            // user's choice, so it is sent by hand to let the form follow the chosen field.
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
            f.TextEdit->setText(QString::fromUtf8(text));
            // The condition counts only once it is added to the list; F3 then confirms the find.
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    // The sort question answered with its item `index`; -1 cancels. Its items land in `offered`.
    void sortBy(int index, QStringList* offered = nullptr)
    {
        // `offered` is written when the dialog opens, so the caller's list must still exist at
        // that moment.
        seam.modalHandlers.push_back([index, offered](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("排序方式选择"));
            if (offered)
                for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                    *offered << b->text();
            // A cancelled question still reports its items, since they are collected before this
            // return.
            if (index < 0)
                return int(QDialog::Rejected);
            form.show();
            // The index is the button's id in the group and must be one that is offered: button()
            // returns null for an unknown id. With date and client name offered in that order, 1
            // chooses the client name.
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    // Answers the status dialog with `chosen`. `preset` receives what the dialog proposed, so it
    // has to be read before the choice overwrites the combo box.
    void status(const char* chosen, QString* preset = nullptr)
    {
        seam.modalHandlers.push_back([chosen, preset](QDialog& d) {
            auto& form = dynamic_cast<TSetStatusForm&>(d);
            form.show();
            if (preset)
                *preset = form.QZComboBox1->currentText();
            form.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    // Gives the displayed text of one column for each listed row, top to bottom, so a single
    // comparison checks both which bills are listed and their order.
    static QStringList column(TSellEndproductForm* w, const char* name)
    {
        QStringList out;
        const int c = w->Query->fieldByName(QString::fromLatin1(name))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            out << w->Query->textAt(r, c);
        return out;
    }
    // Reads the current record only, so a test moves there with goTo first.
    static QString fieldText(TSellEndproductForm* w, const char* name) { return w->Query->fieldByName(QString::fromLatin1(name))->displayText(); }

    // Owns each window opened, so a test may hold more than one. As a member of the derived class
    // it is destroyed before the base's own members. A test clears it when the next window must
    // start afresh.
    std::vector<std::unique_ptr<TSellEndproductForm>> windows;
};

// Goes from an empty list through the region tree to the find window, and shows that the node and
// the find narrow the list together while a bill is placed by the region stored on it.
TEST_F(SellList, ListedFoundAndSortedByTheBillsOwnRegion)
{
    // No handler is queued, so the window opens without a listing.
    TSellEndproductForm* w = open(); // the first find is cancelled
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单发货管理窗口"));
    EXPECT_EQ(w->Query->recordCount(), 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    basedatatest::selectNode(*w->QZTreeView, "001");
    EXPECT_EQ(w->Query->recordCount(), 0) << "nothing until a find";

    // All data within 华南: the bills whose own region lies there.
    allData();
    // The find keeps the node chosen above. Of the four bills only B3, in 002, falls outside 001;
    // 001001 and 001002 lie beneath it.
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件："));
    basedatatest::selectNode(*w->QZTreeView, "001002");
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2"})) << "B3's client is in 深圳, the bill is not";
    // The region name follows the region of the bill, as the filter does.
    EXPECT_EQ(column(w, "CLIENT_REGION_NAME"), (QStringList{"深圳", "深圳"}));
    basedatatest::selectNode(*w->QZTreeView, "002");
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"3"}));
    // The client's name still comes from C1, so a 华北 bill rightly shows 华南贸易.
    EXPECT_EQ(column(w, "CLIENT_NAME"), (QStringList{"华南贸易"}));

    // The node listed last reads nothing again.
    int statements = 0;
    // The hook sees the text of the statements run, and only those naming the bills' table are
    // counted. It is taken off straight after the call because it refers to a local counter.
    Database::setStatementHook([&](const QString& sql) {
        if (sql.contains(QLatin1String("QZ_SELL_MASTER_TABLE")))
            ++statements;
    });
    // The handler is called directly, since choosing the node that is already current would be no
    // change. The list has to notice by itself that it has this region.
    w->QZTreeViewChange(w->QZTreeView->currentItem());
    Database::setStatementHook({});
    EXPECT_EQ(statements, 0);

    // A return shows its negated amounts positive, with the money decimals.
    basedatatest::selectNode(*w->QZTreeView, "G001");
    // G001 is the root of the tree, under which bills of all regions appear.
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "3", "4"}));
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    // For the return, -150 is stored, so the negated column shows 150.00 beside the bill's own
    // -150.00.
    EXPECT_EQ(fieldText(w, "NBILL_SELL_MONEY") + ' ' + fieldText(w, "BILL_SELL_MONEY"), QStringLiteral("150.00 -150.00"));
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    EXPECT_EQ(fieldText(w, "NBILL_SELL_MONEY"), QStringLiteral("150.00"));
    // No cost was given for B1, and the negated cost stays blank rather than showing 0.00.
    EXPECT_TRUE(fieldText(w, "NBILL_SELL_COST_MONEY").isEmpty());

    // A find by number, within the root.
    findEqual("单据编号", "2");
    // The root is still selected, so this find covers all the regions.
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"2"});
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("2")));
    // The client is searched through the join, its number hidden in the grid.
    findEqual("客户编号", "K002");
    // K002 is the number of client C2, whose only bill is B4.
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"4"});
    // A cancelled find keeps what is listed.
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"4"});
    // Nothing in the whole run so far may have raised a message; if one did, its text is printed.
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0)
        << "the default header offers no sort";

    // Every table the list reads got its owner's default rows at creation.
    for (const auto& [table, rows] : {std::pair{"SYS_SELL_MASTER_FIELD_TABLE", 5}, std::pair{"SYS_SELL_DETAIL_FIELD_TABLE", 7},
                                      std::pair{"SYS_ORDER_DETAIL_FIELD_TABLE", 13}, std::pair{"SYS_CLIENT_FIELD_TABLE", 10},
                                      std::pair{"SYS_ENDPRODUCT_FIELD_TABLE", 7}})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), rows) << table;
    // The captions kept for the whole program are filled from the definition rows when the list
    // opens.
    EXPECT_EQ(gBillCaptions.value(QStringLiteral("BILL_ID")), QStringLiteral("单据编号"));
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_STANDARD")), QStringLiteral("产品规格"));
}

// A header field marked '是' in FIELD_ORDER_TYPE is a sort key. The question appears only when
// there are two or more keys, and belongs to a confirmed find, not to a change of node.
TEST_F(SellList, EachConfirmedFindOffersTheSortAgain)
{
    // The definitions must be in place before the window opens, because it reads its sort keys
    // from them.
    SeedBillDefinitions(db());
    // One sort key is no question: the bills come by number and date.
    db().exec("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'CLIENT_NAME'");
    allData();
    EXPECT_EQ(column(open(), "BILL_ID"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0);
    // Two: asked at the first listing and after each confirmed find.
    db().exec("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'BILL_DATE'");
    // Titles from the first window are dropped, so the count of 2 at the end covers one question
    // at the second window's opening and one after its next find.
    seam.modalTitles.clear();
    allData();
    QStringList offered;
    // This must be queued after allData, as the sort question follows the find.
    sortBy(1, &offered);
    TSellEndproductForm* w = open();
    EXPECT_EQ(offered, (QStringList{"按单据日期排序", "按客户名称排序"}));
    // The Latin name sorts ahead of the Chinese one, so C2's bill B4 comes first and C1's three
    // bills follow.
    EXPECT_EQ(column(w, "CLIENT_NAME").first(), QStringLiteral("O'Neil 商行"));
    EXPECT_EQ(column(w, "CLIENT_NAME").last(), QStringLiteral("华南贸易"));
    // A tree node keeps the order and asks nothing.
    basedatatest::selectNode(*w->QZTreeView, "001");
    // By number bill 1 would lead here; 4 in front shows that the sort by client name still holds
    // within the node.
    EXPECT_EQ(column(w, "BILL_ID").first(), QStringLiteral("4"));
    // The next find asks again; cancelled, bills come by number and date.
    allData();
    // Only the sort is cancelled and the find before it stands. Node 001 is also still selected,
    // which is why bill 3 is not listed.
    sortBy(-1);
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 2);
}

// Follows the order's delivered quantities through two approvals and one withdrawal. An approval
// adds the bill's lines to the order and a withdrawal subtracts them, so the signs of a return
// need no special case.
TEST_F(SellList, ApprovedAndWithdrawnThroughTheApproveButton)
{
    // The last two numbers of a line are its quantities, and delivered() shows them as a pair for
    // each order line: {1, "P1", 5, 1} becomes 5/1 once B1 is approved.
    lines("B1", {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
    lines("B2", {{1, "P1", -3, 0}});
    allData();
    TSellEndproductForm* w = open();
    ASSERT_EQ(w->Query->recordCount(), 4);
    EXPECT_EQ(w->button_check->text(), QStringLiteral("审核"));
    EXPECT_TRUE(w->button_check->isEnabled());
    ASSERT_TRUE(goTo(*w->Query, "B1"));

    QString preset;
    // The answer is queued before the click, because the dialog opens and closes inside it.
    status("已审核", &preset);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(preset, QStringLiteral("已审核")) << "the dialog offers the other status";
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("已审核"));
    // The listed record shows the new status as well, without another find.
    EXPECT_EQ(fieldText(w, "STATUS"), QStringLiteral("已审核"));
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "0/0"}));
    EXPECT_EQ(w->Query->updateObject(), &w->Rules.whole) << "the list's writer is back";

    // The return lowers what was delivered.
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    status("已审核");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    // The return's -3 is added: 5 - 3 = 2, while the second quantity stays 1 + 0 = 1.
    EXPECT_EQ(delivered(), (QStringList{"2/1", "2/0", "0/0"}));

    // The status a bill has already: nothing is written.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // The marker is written behind the window's back. An approval that wrote anyway would put a
    // real name over 'X'.
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET VERIFY_NAME = 'X' WHERE BILL_RECORD_ID = 'B1'");
    status("已审核", &preset);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    // The dialog proposes withdrawal for an approved bill; the handler then sets 已审核 again, so the
    // bill is asked to take the status it has.
    EXPECT_EQ(preset, QStringLiteral("未审核"));
    EXPECT_EQ(value("SELECT VERIFY_NAME FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("X"));
    // Withdrawn: its quantities leave the order again.
    status("未审核");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("未审核"));
    // B1's quantities are taken off: 2 - 5 = -3, 1 - 1 = 0 and 2 - 2 = 0. The -3 remains because
    // the return B2 is still approved.
    EXPECT_EQ(delivered(), (QStringList{"-3/0", "0/0", "0/0"}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

}

// Shows that a command tests the right itself and does not depend on its button being disabled.
TEST_F(SellList, EachCommandChecksItsRightWhereTheWorkIsDone)
{
    allData();
    TSellEndproductForm* w = open();
    EXPECT_EQ(w->button_add->text() + w->button_edit->text() + w->button_delete->text(), QStringLiteral("增加F5编辑F6删除F7"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w->button_add, w->button_edit, w->button_delete, w->button_print,
                                                                      w->Button_Other, w->SpeedButton2, w->SpeedButton4, w->SpeedButton1})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->SpeedButton5->isEnabled()) << "the order view is connected";
    EXPECT_FALSE(w->button_setup->isVisible()) << "the administrator's";
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // Remembered so that the check after the refusals can show that no dialog was opened in
    // between.
    const size_t modals = seam.modalTitles.size();
    // The rights are held twice, by the window and by its query, so both are reduced to browsing.
    // The buttons keep the state they got at opening.
    w->Rights = {};
    w->Rights.Browse = true;
    w->Query->Rights = w->Rights;
    // The handlers are called directly, so the state of a button cannot hide a missing check. A
    // double click needs the edit right just as the edit button does, and the move button needs
    // the add right.
    const std::pair<TRightKind, std::function<void()>> commands[] = {
        {rkAdd, [&] { w->button_addClick(); }},       {rkEdit, [&] { w->button_editClick(); }},
        {rkEdit, [&] { w->DBGrid1DblClick(); }},      {rkDelete, [&] { w->button_deleteClick(); }},
        {rkAdd, [&] { w->Button_OtherClick(); }},     {rkPrint, [&] { w->button_printClick(); }},
        {rkVerify, [&] { w->button_checkClick(); }}};
    // Exactly one message is expected for each command, the refusal that names its own right.
    for (const auto& [kind, command] : commands)
        EXPECT_EQ(refused(command), QStringList{RightRefusal(kind)});
    EXPECT_EQ(seam.modalTitles.size(), modals) << "no window opened only to refuse";
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("未审核"));
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE"), 4);
    EXPECT_FALSE(w->OpeningBill);
}

// The entry window borrows the list's queries, update rules and pickers. The test compares
// pointers to show that they are the same objects and not copies.
TEST_F(SellList, TheEntryWindowGetsTheListsFieldsAndKeptPickersOnce)
{
    allData();
    TSellEndproductForm* w = open();
    // The entry window is handed the region of the selected node, so 001 is expected below
    // although B1 itself lies in 001002.
    basedatatest::selectNode(*w->QZTreeView, "001");
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    std::vector<const void*> pickers;
    QString shownBill, region;
    bool addOff = false, probeSecond = false, secondOpened = false;
    int lines = -1;
    // One handler serves all three openings. It captures by reference, so a flag such as
    // probeSecond set later still reaches the queued copy. The results are stored in the outer
    // locals because the dialog's values are read only while it runs.
    auto entry = [&](QDialog& d) {
        auto& e = dynamic_cast<TSelectSellEndproductDetailForm&>(d);
        shownBill = e.MasterQuery->fieldByName("BILL_RECORD_ID")->asString();
        lines = e.Query->recordCount();
        region = e.ClientRegionId;
        EXPECT_FALSE(e.ClientMode || e.OrderMode) << "general mode";
        EXPECT_EQ(e.MasterPrintAlias, QStringLiteral("M,SellEndproductForm.Query"));
        EXPECT_EQ(e.HeaderFieldQuery, w->QyFieldName);
        EXPECT_EQ(e.LineFieldQuery, w->QyFieldNameDetail);
        EXPECT_EQ(e.OrderLineFieldQuery, w->QyFieldNameOrderDetail);
        EXPECT_EQ(e.ClientFieldQuery, w->QyClientFieldName);
        EXPECT_EQ(e.ProductFieldQuery, w->QyEndProductFieldName);
        EXPECT_EQ(e.ClientRegionQuery, w->QyClientRegion);
        EXPECT_EQ(e.StatusUpdate, &w->Rules.status);
        EXPECT_EQ(e.BillUpdate, &w->Rules.whole);
        EXPECT_EQ(e.BillPrintFields.size(), w->BillPrintFields.size());
        pickers = {e.EmployeePicker, e.ProductPicker, e.ClientRegionPicker, e.ProductTypePicker};
        // Must be read here, while the entry window is open: the button is disabled only for that
        // time.
        addOff = !w->button_add->isEnabled();
        if (probeSecond) { // a second double click while one is opening
            // A second entry window would add a title to the seam's list, so an unchanged count
            // proves that the double click was ignored.
            const size_t before = seam.modalTitles.size();
            w->DBGrid1DblClick();
            secondOpened = seam.modalTitles.size() != before;
        }
        return int(TQZForm::mrCancel);
    };
    seam.modalHandlers.push_back(entry);
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    EXPECT_EQ(shownBill, QStringLiteral("B1")) << "on the current bill; a new one is begun inside";
    EXPECT_EQ(region, QStringLiteral("001"));
    // Compared with a count from the table, so the check does not depend on how many lines the
    // fixture stored.
    EXPECT_EQ(lines, count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'B1'"));
    EXPECT_TRUE(addOff);
    EXPECT_TRUE(w->button_add->isEnabled()) << "back by the add right";
    for (const void* p : pickers)
        EXPECT_NE(p, nullptr);
    // A copy is needed because the next opening writes `pickers` again.
    const std::vector<const void*> first = pickers;

    // A double click, once at a time, and "发货产品明细资料" open the same window
    // with the same pickers.
    probeSecond = true;
    seam.modalHandlers.push_back(entry);
    w->DBGrid1DblClick();
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(pickers, first);
    probeSecond = false;
    seam.modalHandlers.push_back(entry);
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(pickers, first) << "kept for the window's life";
    EXPECT_TRUE(w->SpeedButton2->isEnabled());
    // After the entry window closes the list must again save with the rule for the whole bill.
    EXPECT_EQ(w->Query->updateObject(), &w->Rules.whole);
    EXPECT_FALSE(w->OpeningBill);
}

// Covers the four outcomes of a delete on one set of data: refused, failed midway, declined and
// done. The order matters, since only the last one may remove anything.
TEST_F(SellList, DeleteTakesTheBillWithItsDocumentsLinesAndFilesOnlyWhileUnapproved)
{
    using qz::test::isStored;
    using qz::test::storeFile;
    lines("B1", {{1, "P1", 5, 0}, {2, "P2", 1, 0}});
    lines("B3", {{1, "P1", 2, 0}});
    // Makes both halves of a document, the database row and the stored file under the same id,
    // because the delete has to deal with the two together.
    auto document = [this](const char* id, const char* bill) {
        db().exec("INSERT INTO QZ_SELL_MASTER_FILE_TABLE (FILE_RECORD_ID, BILL_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                  "VALUES (:I, :B, 'a.doc', 1)",
                  {{"I", QString::fromLatin1(id)}, {"B", QString::fromLatin1(bill)}});
        storeFile(QString::fromLatin1(id), "bytes");
    };
    document("SEF250301000001", "B1");
    document("SEF250301000002", "B1");
    document("SEF250301000003", "B3");
    document("SEF250301000004", "B4");
    document("SEF250301000009", "GONE"); // a bill deleted long ago left it
    // The bill is bound as a parameter; the table name is put into the text because SQL cannot
    // bind names.
    auto rowsOf = [this](const char* table, const char* bill) {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE BILL_RECORD_ID = :B").arg(QString::fromLatin1(table)),
                     {{"B", QString::fromLatin1(bill)}});
    };
    allData();
    TSellEndproductForm* w = open();

    // Approved: refused before anything goes.
    ASSERT_TRUE(goTo(*w->Query, "B4"));
    // Drops earlier messages so that the count below covers this click alone.
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(seam.texts().size(), 1);
    // One bill row and one document row make the 2.
    EXPECT_EQ(rowsOf("QZ_SELL_MASTER_TABLE", "B4") + rowsOf("QZ_SELL_MASTER_FILE_TABLE", "B4"), 2);
    EXPECT_TRUE(isStored("SEF250301000004"));

    // A failed step keeps everything, files included, and says which step failed.
    ASSERT_TRUE(goTo(*w->Query, "B3"));
    // Each round makes a different statement fail. Whatever had been deleted before that point
    // must be back afterwards, so both rounds can use the same bill.
    for (const auto& [statement, message] :
         {std::pair{"DELETE FROM QZ_SELL_MASTER_FILE_TABLE", "该单据的电子文档记录删除过程发生错误"},
          std::pair{"DELETE FROM QZ_SELL_DETAIL_TABLE", "该单据的产品明细删除过程发生错误"}}) {
        SCOPED_TRACE(statement);
        // The throw takes the place of a database error on the matching statement. The hook comes
        // off before the checks, which run statements of their own.
        Database::setStatementHook([statement](const QString& sql) {
            if (sql.startsWith(QLatin1String(statement)))
                throw std::runtime_error("disk I/O error");
        });
        seam.clear();
        QTest::mouseClick(w->button_delete, Qt::LeftButton);
        Database::setStatementHook({});
        // Two texts are joined: the question, answered yes by default, and then the message for
        // the step that failed.
        EXPECT_EQ(seam.texts().join('|'), QStringLiteral("请确认是否删除 ?|") + QString::fromUtf8(message));
        // One row each in the bill, line and document tables gives 3, so a single lost row shows.
        EXPECT_EQ(rowsOf("QZ_SELL_MASTER_TABLE", "B3") + rowsOf("QZ_SELL_DETAIL_TABLE", "B3") + rowsOf("QZ_SELL_MASTER_FILE_TABLE", "B3"), 3);
        // A database rollback cannot bring back a deleted file, so files may go only after the
        // rows are gone for good. The orphan's file must also survive a failed delete.
        EXPECT_TRUE(isStored("SEF250301000003") && isStored("SEF250301000009"));
        EXPECT_EQ(w->Query->fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("B3"));
    }

    // Confirmation answered No: nothing.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // Sets the answer to the coming question; without it the seam confirms.
    seam.answers = {qz::ui::No};
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(rowsOf("QZ_SELL_MASTER_TABLE", "B1"), 1);

    // Unapproved: both files, both document rows, its lines and the bill
    // go; so do the rows and files of documents whose bill is gone.
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    // A successful delete says nothing beyond its question.
    EXPECT_EQ(seam.texts(), QStringList{"请确认是否删除 ?"});
    for (const char* table : {"QZ_SELL_MASTER_TABLE", "QZ_SELL_DETAIL_TABLE", "QZ_SELL_MASTER_FILE_TABLE"})
        EXPECT_EQ(rowsOf(table, "B1"), 0) << table;
    EXPECT_FALSE(isStored("SEF250301000001") || isStored("SEF250301000002"));
    EXPECT_EQ(rowsOf("QZ_SELL_MASTER_FILE_TABLE", "GONE"), 0);
    EXPECT_FALSE(isStored("SEF250301000009"));
    // The clean-up of orphans must not touch the documents of bills that still exist, whether
    // unapproved as B3 or approved as B4.
    EXPECT_TRUE(isStored("SEF250301000003") && isStored("SEF250301000004"));
    EXPECT_EQ(rowsOf("QZ_SELL_DETAIL_TABLE", "B3"), 1);
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"})) << "an unapproved bill never reached its order";
}

// A move changes one column of one bill. The test reads the statements themselves to show what is
// left alone, and uses a second connection to act as another desk.
TEST_F(SellList, MoveWritesOnlyTheRegionOfAnUnapprovedBill)
{
    TSellEndproductForm* w = open(); // nothing listed
    seam.clear();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"没有产品销售单据"});
    // This destroys the window `w` points to, so `w` is not used again until it is assigned below.
    windows.clear();

    allData();
    w = open();
    ASSERT_TRUE(goTo(*w->Query, "B4"));
    seam.clear();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有产品销售单据状态是“未审核”产品销售单据才能被移动"});

    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // Fills in the picker's result directly and returns Ok, so the region tree in that dialog is
    // not exercised here.
    auto pick = [this](const char* region, const char* name) {
        seam.modalHandlers.push_back([region, name](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
            p.RegionId = QString::fromLatin1(region);
            p.RegionName = QString::fromUtf8(name);
            return int(qz::ui::Ok);
        });
    };
    QStringList writes, listings;
    // Updates of the bill table and the list's own SELECT are collected apart, so the test can
    // tell a write from a new listing.
    Database::setStatementHook([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("UPDATE QZ_SELL_MASTER_TABLE")))
            writes << sql;
        if (sql.startsWith(QLatin1String("SELECT A.")))
            listings << sql;
    });
    pick("001002", "深圳");
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_TRUE(writes.isEmpty()) << "the same region writes nothing";
    // Another desk approved it meanwhile: refused as an approved bill is.
    tmp.second().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET STATUS = '已审核' WHERE BILL_RECORD_ID = 'B1'"));
    // The hook is set for the Database class, so the other desk's UPDATE may be recorded as well;
    // clearing leaves only what the window writes.
    writes.clear();
    seam.clear();
    pick("002", "华北");
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有产品销售单据状态是“未审核”产品销售单据才能被移动"});
    // The list still held B1 as unapproved, so the refusal has to rest on the stored status.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("001002"));
    // A refused move must not leave the record in edit mode, where a later action could save it.
    EXPECT_FALSE(w->Query->editing());
    tmp.second().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET STATUS = '未审核' WHERE BILL_RECORD_ID = 'B1'"));
    writes.clear();
    pick("002", "华北");
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    Database::setStatementHook({});
    // An ASSERT, because writes[0] is read next.
    ASSERT_EQ(writes.size(), 1);
    // The region's name and the editor's fields stay out of the statement: only the region id
    // belongs to a move, which does not count as an edit.
    EXPECT_FALSE(writes[0].contains(QLatin1String("CLIENT_REGION_NAME")) || writes[0].contains(QLatin1String("EDIT_")))
        << writes[0].toStdString();
    EXPECT_TRUE(listings.isEmpty()) << "no new listing";
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("002"));
    // COALESCE turns an empty editor into '-', so the value shows that no editor was recorded.
    EXPECT_EQ(value("SELECT COALESCE(EDIT_NAME, '-') FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("-"));
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'"), QStringLiteral("001002"))
        << "the client keeps its region";
    // The new name is on the screen although no listing ran, so it was set on the current record
    // itself.
    EXPECT_EQ(fieldText(w, "CLIENT_REGION_NAME"), QStringLiteral("华北"));
    EXPECT_EQ(fieldText(w, "BILL_RECORD_ID"), QStringLiteral("B1"));
    EXPECT_EQ(w->Query->recordCount(), 4) << "the moved bill stays listed until the next listing";

    // Another desk deleted B1 since this list read it: told so, before any picker, nothing written.
    tmp.second().exec(QStringLiteral("DELETE FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"));
    EXPECT_EQ(seam.toldWithoutWindow([&] { QTest::mouseClick(w->Button_Other, Qt::LeftButton); }), QStringList{kRecordGone});
    // The move must not bring the deleted bill back.
    EXPECT_EQ(value("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("0"));
}

// Compares three things: the columns and totals handed to the chooser, the exported workbook, and
// the position of the list afterwards.
TEST_F(SellList, PrintAndExcelThroughTheTemplateChooser)
{
    SeedBillDefinitions(db());
    // One numeric and one text field are added, so that a summed column and one that must stay
    // without a total are both present.
    db().exec("INSERT INTO SYS_SELL_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) "
              "VALUES ('BILL_NUMBER_FIELD1', '件数', 'Float', 'T', 9), ('BILL_TEXT_FIELD1', '车号', 'String', 'T', 10)");
    // Each of the four bills gets 2, so the total expected further down is 4 x 2 = 8.
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET BILL_NUMBER_FIELD1 = 2");
    allData();
    TSellEndproductForm* w = open();
    // Leaves the first row on purpose. Export has to walk through the records, and the check on
    // recNo afterwards shows that it returned here.
    w->Query->setRecNo(2);
    TExcelFieldArray columns, footers;
    QString index, choice;
    QTemporaryDir folder;
    choosertest::ExportedSheet sheet;
    // The columns and footers are copied out because the chooser is in reach only while this
    // handler runs.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        index = chooser.PrintIndex;
        choice = chooser.ChoiceTextM;
        columns = chooser.ExcelColumns;
        footers = chooser.ExcelFooter;
        EXPECT_EQ(chooser.PrintDataSet, w->Query);
        EXPECT_EQ(chooser.PrintFieldsM.size(), w->ListPrintFields.size());
        sheet = choosertest::exportSheet(seam, chooser, folder.filePath(QStringLiteral("bills.xlsx")));
        return int(QDialog::Rejected);
    });
    basedatatest::key(w, Qt::Key_F11);
    // In the workbook each total stands under the column it sums, and the list where it stood.
    EXPECT_EQ(sheet.totals.at(QStringLiteral("件数")).toStdString(), "8");
    // `columns` and `footers` run in parallel: the index found by caption in the first picks the
    // total in the second. The iterator is checked before it is used for that.
    for (const auto& [title, total] : sheet.totals) {
        const auto c = std::find_if(columns.begin(), columns.end(), [&](const TExcelFieldName& e) { return e.Caption == title; });
        ASSERT_NE(c, columns.end()) << title.toStdString() << " holds a total";
        // Compared as numbers, so a difference in how the two totals are written does not matter.
        EXPECT_DOUBLE_EQ(MoneyToFloat(total), MoneyToFloat(footers[size_t(c - columns.begin())].FieldName)) << title.toStdString();
    }
    EXPECT_EQ(w->Query->recNo(), 2);
    EXPECT_EQ(index + '|' + choice, QStringLiteral("SellEndproductForm|设置产品销售发货单据(报表模版)"));
    ASSERT_EQ(columns.size(), ExcelColumnsOf(w->ListPrintFields).size());
    ASSERT_EQ(footers.size(), columns.size());
    // Collects only the columns that have a footer text, keyed by field name, to show both what is
    // totalled and what is not.
    std::map<QString, QString> footed;
    for (size_t i = 0; i < columns.size(); ++i)
        if (!footers[i].FieldName.isEmpty())
            footed[columns[i].FieldName] = footers[i].FieldName;
    EXPECT_DOUBLE_EQ(MoneyToFloat(footed["BILL_NUMBER_FIELD1"]), 8);
    EXPECT_EQ(footed["STATUS"], QStringLiteral("合计")); // captioned as the footer is
    // A total under any other field, the text field 车号 for instance, fails here.
    for (const auto& [field, total] : footed)
        EXPECT_TRUE(field == QLatin1String("STATUS") || field.contains(QLatin1String("_MONEY")) || field.contains(QLatin1String("BILL_NUMBER")))
            << field.toStdString();
    EXPECT_TRUE(w->Query->active());
}

// The bill a clerk prints from its entry window through the default
// template, read back from the PDF as it stands on the page.
TEST_F(SellList, ThePrintedBillReadsAsTheClerkTypedIt)
{
    // The quantities add up to 1200.5 + 1 + 4 = 1205.5, the total looked for on the printed page.
    // The fractional quantity shows whether decimals survive the printing.
    const struct {
        int line;
        const char* product;
        const char* name;
        double quantity, price, money;
    } rows[] = {{1, "P1", "双门电冰箱", 1200.5, 1234.56, 2469.12}, {2, "P2", "全自动洗衣机", 1, 2000, 2000}, {3, "P3", "空调遥控器", 4, 118.08, 472.32}};
    for (const auto& l : rows)
        db().exec("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_UNIT, "
                  "DETAIL_SELL_NUMBER, DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, DETAIL_SEKICKBACK_MONEY, DETAIL_SELL_SHOULD_MONEY, "
                  "DETAIL_STAX_SHOULD_MONEY) VALUES ('B1', :L, :P, :N, '台', :Q, :R, :M, 0, :M, :M)",
                  {{"L", l.line}, {"P", QString::fromLatin1(l.product)}, {"N", QString::fromUtf8(l.name)}, {"Q", l.quantity},
                   {"R", l.price}, {"M", l.money}});
    // The bill's amount matches its lines: 2469.12 + 2000 + 472.32 = 4941.44.
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET BILL_ID = '2026000001', BILL_SELL_MONEY = 4941.44, BILL_SETAX_SHOULD_MONEY = 4941.44 "
              "WHERE BILL_RECORD_ID = 'B1'");
    choosertest::WindowPrint print(db());
    print.enrol();
    allData();
    TSellEndproductForm* w = open();
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    const QString pdf = print.folder.filePath(QStringLiteral("bill.pdf"));
    // Queued before the edit button is pressed: the entry window opens inside that click, and the
    // handler prints from it into the PDF.
    seam.modalHandlers.push_back(choosertest::printFromEntryWindow(seam, pdf, QStringLiteral("产品销售发货单打印")));
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    // The default delivery lines carry quantities, no money.
    printingtest::expectReadablePrint(printingtest::pdfLayoutText(pdf), {"1200.5", "1205.5", "2026000001"},
                                      {"双门电冰箱", "全自动洗衣机", "空调遥控器", "华南贸易"});
}

// On a new book's columns at 1024 x 768: the bill's number whole and its
// client on the screen without scrolling.
TEST_F(SellList, TheNumberAndTheClientShowAt1024)
{
    SeedBillDefinitions(db());
    // The screen size has to be set before the window opens, as it takes its size then.
    qz::test::onA1024Screen();
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET BILL_ID = '2026000001', BILL_SELL_MONEY = 4941.44 WHERE BILL_RECORD_ID = 'B1'");
    // A long client name makes the width check a demanding one.
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = '杭州千舟贸易有限公司' WHERE CLIENT_RECORD_ID = 'C1'");
    allData();
    TSellEndproductForm* w = open();
    EXPECT_LE(w->width(), 1024);
    // A new book's bills carry no amount column (their lines hold quantities).
    qz::test::expectColumnsShowWhole(*w->DBGrid1, {"BILL_ID", "CLIENT_NAME"});
    // The signed copy of an amount shows its cents on every database.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    // recNo counts from 0, as the rows of textAt do, so it can be passed on directly.
    EXPECT_EQ(w->Query->textAt(w->Query->recNo(), w->Query->fieldByName(QStringLiteral("NBILL_SELL_MONEY"))->index()),
              QStringLiteral("4941.44"));
    // Without the variable, or with an empty one, no picture is saved and the test is otherwise
    // the same.
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSellEndproductForm-1024.png"));
}

// Opened on no bills, the list's date columns already hold a whole date, as
// the bills saved and approved through it bring theirs.
TEST_F(SellList, ItsDateColumnsHoldAWholeDateBeforeAnyBill)
{
    SeedBillDefinitions(db());
    qz::test::onA1024Screen();
    // The bills made in SetUp are removed before the window opens, so no row can help to size the
    // columns.
    db().exec("DELETE FROM QZ_SELL_MASTER_TABLE");
    allData();
    TSellEndproductForm* w = open();
    ASSERT_TRUE(w->Query->active());
    // The query must be open and empty; a closed one would also show no rows, which is why
    // active() is asserted first.
    ASSERT_EQ(w->Query->recordCount(), 0);
    // Measured with the grid's own font, so the required width follows the platform. The 4 pixels
    // added are room beyond the text itself.
    const QFontMetrics m(w->DBGrid1->view()->font());
    for (const char* date : {"VERIFY_DATE", "EDIT_DATE", "CREATE_DATE"}) {
        ASSERT_TRUE(w->DBGrid1->ColumnShown(QString::fromLatin1(date))) << date;
        EXPECT_GE(w->DBGrid1->ColumnWidth(QString::fromLatin1(date)), m.horizontalAdvance(QStringLiteral("2026-12-24")) + 4)
            << date;
    }
}

// Each of the three side views is opened from the current bill. With no bill listed, the document
// and client buttons answer with a message.
TEST_F(SellList, TheBillsDocumentsClientAndOrder)
{
    TSellEndproductForm* w = open(); // nothing listed
    seam.clear();
    for (QPushButton* b : {w->SpeedButton4, w->SpeedButton1})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), (QStringList{"没有产品销售单据记录,不能有产品销售单据电子文档", "该单据没有客户资料"}));
    windows.clear();

    allData();
    w = open();
    ASSERT_TRUE(goTo(*w->Query, "B3"));
    QString documentsOf;
    bool buttonOff = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TSelectSellEndproductFileForm&>(d);
        documentsOf = l.BillDataSet->fieldByName("BILL_RECORD_ID")->asString();
        // Read inside the handler because the button is off only while the documents are open.
        buttonOff = !w->SpeedButton4->isEnabled();
        EXPECT_TRUE(l.Rights.Add);
        return 0;
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(documentsOf, QStringLiteral("B3"));
    EXPECT_TRUE(buttonOff);
    EXPECT_TRUE(w->SpeedButton4->isEnabled());

    QString card;
    seam.modalHandlers.push_back([&](QDialog& d) {
        // The class name is enough to show which window came up; its contents are not looked at.
        card = QString::fromLatin1(d.metaObject()->className());
        return 0;
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(card, QStringLiteral("TShowClientForm"));

    // The order view: the browse right of the orders' program first.
    const auto view = qz::deliveries::ShowBillOrder;
    // ShowBillOrder is shared by the whole program. The guard puts it back even when an ASSERT
    // leaves the test early, so later tests are not affected.
    const auto reconnect = qScopeGuard([view] { qz::deliveries::ShowBillOrder = view; });
    std::vector<qz::deliveries::BillOrderView> shown;
    // Records what the list hands over instead of opening a window, so the arguments can be
    // checked one by one.
    qz::deliveries::ShowBillOrder = [&](QWidget*, const qz::deliveries::BillOrderView& v) { shown.push_back(v); };
    windows.clear();
    allData();
    w = open();
    ASSERT_TRUE(w->SpeedButton5->isEnabled());
    ASSERT_TRUE(goTo(*w->Query, "B3"));
    seam.clear();
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    // The right asked for is that of the orders' program, so full rights on the delivery list do
    // not help.
    EXPECT_EQ(seam.texts(), QStringList{"您没有在程序\"产品销售订单管理\"中的权限"});
    EXPECT_TRUE(shown.empty());
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 2);
    // The row belongs to program 1, 2, the pair just catalogued, and grants printing but not
    // adding. The same window accepts the next click, so these rights are read at the click and
    // not kept from the opening.
    formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("0001100"));
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1U);
    // The view receives the list's own query standing on B3, which is how it finds order O1.
    EXPECT_EQ(shown[0].bills, w->Query);
    EXPECT_EQ(shown[0].bills->fieldByName("ORDER_RECORD_ID")->asString(), QStringLiteral("O1"));
    EXPECT_TRUE(shown[0].orderRights.Print);
    EXPECT_FALSE(shown[0].orderRights.Add);
    EXPECT_EQ(shown[0].regions, w->QyClientRegion);
    EXPECT_TRUE(w->SpeedButton5->isEnabled());

    // Connected, it is the orders' view of the bill's order.
    qz::deliveries::ShowBillOrder = qz::deliveries::OrderViewOfBill;
    QString order;
    seam.modalHandlers.push_back([&](QDialog& d) {
        order = QString::fromLatin1(d.metaObject()->className());
        return 0;
    });
    QTest::mouseClick(w->SpeedButton5, Qt::LeftButton);
    EXPECT_EQ(order, QStringLiteral("TShowOrderEndproductDetailForm"));
    // Showing the order must leave the list on the same bill.
    EXPECT_EQ(fieldText(w, "BILL_RECORD_ID"), QStringLiteral("B3"));
}

// A change to the header definitions rebuilds columns and listing but keeps the find and the sort.
// A change to the line definitions leaves the list as it is.
TEST_F(SellList, SetupRebuildsTheListWithTheSameFindAndSort)
{
    SeedBillDefinitions(db());
    allData();
    TSellEndproductForm* w = open();
    seam.clear();
    // The handler is called directly, because the button is not visible to a user who is not an
    // administrator.
    w->button_setupClick();
    EXPECT_EQ(seam.texts(), QStringList{"只有系统管理员才能设置"});

    gIsAdministrator = true;
    // Both globals are put back on any way out of the test, including a failed ASSERT.
    const auto restore = qScopeGuard([designers = qz::deliveries::DesignBillFields] {
        gIsAdministrator = false;
        qz::deliveries::DesignBillFields = designers;
    });
    // The designers' stand-in: the number's caption changed.
    qz::deliveries::BillFieldsChanged report = qz::deliveries::BillFieldsChanged::Header;
    // Keeps the two queries of each call, to show that the designer is given the list's own field
    // definitions.
    std::vector<std::pair<TQZQuery*, TQZQuery*>> asked;
    qz::deliveries::DesignBillFields = [&](TQZQuery* header, TQZQuery* lines) {
        asked.emplace_back(header, lines);
        db().exec("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_DISPLAY_NAME = '发货单号' WHERE FIELD_NAME = 'BILL_ID'");
        return report;
    };
    // Whether the setup button is shown is settled when a window opens, so a new one is needed
    // after the user becomes administrator.
    windows.clear();
    allData();
    w = open();
    EXPECT_TRUE(w->button_setup->isVisible());
    EXPECT_TRUE(w->button_setup->isEnabled());
    findEqual("单据编号", "2");
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    ASSERT_EQ(column(w, "BILL_ID"), QStringList{"2"});
    // Another user's stored layout of this list (the designers drop the rest).
    db().exec(QStringLiteral("INSERT INTO SYS_SELL_ENDPRODUCT_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME) "
                             "VALUES ('U99', 'SellEndproductForm', 'DBGrid1', 'BILL_ID')"));

    QTest::mouseClick(w->button_setup, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0], std::pair(w->QyFieldName, w->QyFieldNameDetail));
    // Layouts stored by other users go too, not just those of the user who ran the setup.
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_ENDPRODUCT_TABLE WHERE USE_ID = 'U99'"), 0);
    // Looks the caption up in the window's columns at each call; an empty string means the column
    // is not there.
    const auto caption = [w] {
        for (const TFieldsData& f : w->Columns)
            if (f.FieldName == QLatin1String("BILL_ID"))
                return f.Caption;
        return QString();
    };
    EXPECT_EQ(caption(), QStringLiteral("发货单号")) << "the columns rebuilt";
    EXPECT_TRUE(w->Query->active());
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"2"}) << "the same find";
    EXPECT_EQ(w->OrderBySql, QStringLiteral(" ORDER BY A.BILL_ID,A.BILL_DATE")) << "the same sort";

    // A line change lists nothing again.
    report = qz::deliveries::BillFieldsChanged::Lines;
    int listings = 0;
    // The boolean adds 1 for each statement that starts as the list's SELECT does.
    Database::setStatementHook([&](const QString& sql) { listings += sql.startsWith(QLatin1String("SELECT A.")); });
    QTest::mouseClick(w->button_setup, Qt::LeftButton);
    Database::setStatementHook({});
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(listings, 0);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"2"});
}

// An incomplete definition is reported but does not stop the window.
TEST_F(SellList, AMissingQuantityDefinitionIsToldAndTheListOpens)
{
    // One row is enough for the table not to be empty, so the default rows are not added. The
    // final count of 1 confirms that.
    db().exec("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
              "VALUES ('ENDPRODUCT_ID', '货号', 'String', 2)");
    allData();
    TSellEndproductForm* w = open();
    EXPECT_EQ(seam.texts(), QStringList{"产品数量字段必须选择: 1产品数量字段"});
    EXPECT_EQ(w->Query->recordCount(), 4);
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("货号"));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), 1);
}

// Checks the opening size and that the named buttons and the grid lie within the window.
TEST_F(SellList, FitsTheMainWindowOfA1024By768Screen)
{
    // The main window's client area on such a screen.
    const auto restore = qScopeGuard([width = gMainClientWidth, height = gMainClientHeight] {
        gMainClientWidth = width;
        gMainClientHeight = height;
    });
    // Set before opening, because the window takes its size from these globals; the guard above
    // restores them.
    gMainClientWidth = 1024;
    gMainClientHeight = 768;
    allData();
    TSellEndproductForm* w = open();
    // Lets pending layout events run, so that the positions measured below are final.
    QTest::qWait(0);
    // That is 10 pixels narrower and 35 lower than the 1024 x 768 area given.
    EXPECT_EQ(w->size(), QSize(1014, 733));
    int shown = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // Buttons that are hidden or have no object name are passed over; isVisibleTo judges a
        // button by its own and its parents' state within this window.
        if (!b->isVisibleTo(w) || b->objectName().isEmpty())
            continue;
        ++shown;
        // A button's position is relative to its parent, so it is mapped to the window before the
        // comparison.
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    // The exact count keeps the loop honest: a button hidden by mistake would otherwise just be
    // skipped.
    EXPECT_EQ(shown, 18) << "the tool bar and the bottom row; 设置 is the administrator's";
    const QRect grid(w->DBGrid1->mapTo(w, QPoint(0, 0)), w->DBGrid1->size());
    EXPECT_TRUE(w->rect().contains(grid));
    EXPECT_GE(grid.height(), 400) << "room for the bills";
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SellEndproductForm.png"));
}

} // namespace
