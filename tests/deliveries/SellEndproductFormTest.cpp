// The delivery list driven through its window: the first find, the region
// tree over the bills' own regions, finds and sorts, the signed totals and
// colours, approval and withdrawal through "审核", the commands that are not
// connected yet, and its size on a 1024 x 768 screen. With
// QZ_WINDOW_SCREENSHOTS=folder the window is saved there as a PNG.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "DeliveryApproval.h"
#include "DeliveryBook.h"
#include "DeliveryFieldDefaults.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectItemForm.h"
#include "TSellEndproductForm.h"
#include "TSetStatusForm.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using namespace deliverytest;

class SellList : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // B3's client is in 深圳 now, the bill itself was made for 华北.
        bill({.record = "B1", .number = "1", .money = 150, .date = "2025-02-03"});
        bill({.record = "B2", .number = "2", .type = "销售退货", .money = -150});
        bill({.record = "B3", .number = "3", .region = "002"});
        bill({.record = "B4", .number = "4", .status = "已审核", .region = "001001", .client = "C2"});
    }

    TSellEndproductForm* open()
    {
        windows.push_back(std::unique_ptr<TSellEndproductForm>(TQZForm::Create<TSellEndproductForm>()));
        windows.back()->show();
        return windows.back().get();
    }
    // The first find answered with "全部数据".
    void allData()
    {
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }
    // A find of `caption` "等于" `text`.
    void findEqual(const char* caption, const char* text)
    {
        seam.modalHandlers.push_back([caption, text](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            while (f.ConditionList->count() > 0) { // the last find's conditions go
                f.ConditionList->item(0)->setSelected(true);
                f.Button_ClearClick();
            }
            const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
            EXPECT_GE(i, 0) << caption;
            f.FieldComboBox->setCurrentIndex(i);
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
            f.TextEdit->setText(QString::fromUtf8(text));
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    // The sort question answered with its item `index`; -1 cancels. Its items land in `offered`.
    void sortBy(int index, QStringList* offered = nullptr)
    {
        seam.modalHandlers.push_back([index, offered](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("排序方式选择"));
            if (offered)
                for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                    *offered << b->text();
            if (index < 0)
                return int(QDialog::Rejected);
            form.show();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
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
    static QStringList column(TSellEndproductForm* w, const char* name)
    {
        QStringList out;
        const int c = w->Query->fieldByName(QString::fromLatin1(name))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            out << w->Query->textAt(r, c);
        return out;
    }
    static QString fieldText(TSellEndproductForm* w, const char* name) { return w->Query->fieldByName(QString::fromLatin1(name))->displayText(); }

    std::vector<std::unique_ptr<TSellEndproductForm>> windows;
};

TEST_F(SellList, ListedFoundAndSortedByTheBillsOwnRegion)
{
    TSellEndproductForm* w = open(); // the first find is cancelled
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售订单发货管理窗口"));
    EXPECT_EQ(w->Query->recordCount(), 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    basedatatest::selectNode(*w->QZTreeView, "001");
    EXPECT_EQ(w->Query->recordCount(), 0) << "nothing until a find";

    // All data within 华南: the bills whose own region lies there.
    allData();
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件："));
    basedatatest::selectNode(*w->QZTreeView, "001002");
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2"})) << "B3's client is in 深圳, the bill is not";
    EXPECT_EQ(column(w, "CLIENT_REGION_NAME"), (QStringList{"深圳", "深圳"}));
    basedatatest::selectNode(*w->QZTreeView, "002");
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"3"}));
    EXPECT_EQ(column(w, "CLIENT_NAME"), (QStringList{"华南贸易"}));

    // The node listed last reads nothing again.
    int statements = 0;
    Database::setStatementHook([&](const QString& sql) {
        if (sql.contains(QLatin1String("QZ_SELL_MASTER_TABLE")))
            ++statements;
    });
    w->QZTreeViewChange(w->QZTreeView->currentItem());
    Database::setStatementHook({});
    EXPECT_EQ(statements, 0);

    // A return shows its negated amounts positive.
    basedatatest::selectNode(*w->QZTreeView, "G001");
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "3", "4"}));
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    EXPECT_EQ(fieldText(w, "NBILL_SELL_MONEY") + ' ' + fieldText(w, "BILL_SELL_MONEY"), QStringLiteral("150 -150"));
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    EXPECT_EQ(fieldText(w, "NBILL_SELL_MONEY"), QStringLiteral("150"));
    EXPECT_TRUE(fieldText(w, "NBILL_SELL_COST_MONEY").isEmpty());

    // A find by number, within the root.
    findEqual("单据编号", "2");
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"2"});
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("2")));
    // The client is searched through the join, its number hidden in the grid.
    findEqual("客户编号", "K002");
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"4"});
    // A cancelled find keeps what is listed.
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), QStringList{"4"});
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0)
        << "the default header offers no sort";

    // Every table the list reads got its owner's default rows at creation.
    for (const auto& [table, rows] : {std::pair{"SYS_SELL_MASTER_FIELD_TABLE", 5}, std::pair{"SYS_SELL_DETAIL_FIELD_TABLE", 7},
                                      std::pair{"SYS_ORDER_DETAIL_FIELD_TABLE", 13}, std::pair{"SYS_CLIENT_FIELD_TABLE", 10},
                                      std::pair{"SYS_ENDPRODUCT_FIELD_TABLE", 7}})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), rows) << table;
    EXPECT_EQ(gBillCaptions.value(QStringLiteral("BILL_ID")), QStringLiteral("单据编号"));
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_STANDARD")), QStringLiteral("产品规格"));
}

TEST_F(SellList, EachConfirmedFindOffersTheSortAgain)
{
    SeedBillDefinitions(db());
    db().exec("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'CLIENT_NAME'");
    allData();
    QStringList offered;
    sortBy(0, &offered);
    TSellEndproductForm* w = open();
    EXPECT_EQ(offered, QStringList{"按客户名称排序"});
    EXPECT_EQ(column(w, "CLIENT_NAME").first(), QStringLiteral("O'Neil 商行"));
    EXPECT_EQ(column(w, "CLIENT_NAME").last(), QStringLiteral("华南贸易"));
    // A tree node keeps the order and asks nothing.
    basedatatest::selectNode(*w->QZTreeView, "001");
    EXPECT_EQ(column(w, "BILL_ID").first(), QStringLiteral("4"));
    // The next find asks again; cancelled, bills come by number and date.
    allData();
    sortBy(-1);
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(w, "BILL_ID"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 2);
}

TEST_F(SellList, ApprovedAndWithdrawnThroughTheApproveButton)
{
    lines("B1", {{1, "P1", 5, 1}, {2, "P2", 2, 0}});
    lines("B2", {{1, "P1", -3, 0}});
    allData();
    TSellEndproductForm* w = open();
    ASSERT_EQ(w->Query->recordCount(), 4);
    EXPECT_EQ(w->button_check->text(), QStringLiteral("审核"));
    EXPECT_TRUE(w->button_check->isEnabled());
    ASSERT_TRUE(goTo(*w->Query, "B1"));

    QString preset;
    status("已审核", &preset);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(preset, QStringLiteral("已审核")) << "the dialog offers the other status";
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("已审核"));
    EXPECT_EQ(fieldText(w, "STATUS"), QStringLiteral("已审核"));
    EXPECT_EQ(delivered(), (QStringList{"5/1", "2/0", "0/0"}));
    EXPECT_EQ(w->Query->updateObject(), &w->Rules.whole) << "the list's writer is back";

    // The return lowers what was delivered.
    ASSERT_TRUE(goTo(*w->Query, "B2"));
    status("已审核");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(delivered(), (QStringList{"2/1", "2/0", "0/0"}));

    // The status a bill has already: nothing is written.
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET VERIFY_NAME = 'X' WHERE BILL_RECORD_ID = 'B1'");
    status("已审核", &preset);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(preset, QStringLiteral("未审核"));
    EXPECT_EQ(value("SELECT VERIFY_NAME FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), QStringLiteral("X"));
    // Withdrawn: its quantities leave the order again.
    status("未审核");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("未审核"));
    EXPECT_EQ(delivered(), (QStringList{"-3/0", "0/0", "0/0"}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

}

TEST_F(SellList, CommandsNotConnectedYetStayOffAndCheckTheirRights)
{
    allData();
    TSellEndproductForm* w = open();
    for (QToolButton* b : {w->button_add, w->button_edit, w->button_delete, w->button_print}) {
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }
    EXPECT_EQ(w->button_add->text() + w->button_edit->text(), QStringLiteral("增加F5编辑F6"));
    basedatatest::key(w, Qt::Key_F7);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE"), 4);
    w->Rights.Add = false;
    EXPECT_EQ(refused([&] { w->button_addClick(); }), QStringList{RightRefusal(rkAdd)});
    w->Rights.Edit = false;
    EXPECT_EQ(refused([&] { w->button_editClick(); }), QStringList{RightRefusal(rkEdit)});
    // Without the verify right the approve button is off, and its handler refuses.
    w->Rights.Verify = false;
    w->Query->Rights = w->Rights;
    ASSERT_TRUE(goTo(*w->Query, "B1"));
    EXPECT_EQ(refused([&] { w->button_checkClick(); }), QStringList{RightRefusal(rkVerify)});
    EXPECT_EQ(storedStatus("B1"), QStringLiteral("未审核"));
}

TEST_F(SellList, AMissingQuantityDefinitionIsToldAndTheListOpens)
{
    db().exec("INSERT INTO SYS_SELL_DETAIL_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
              "VALUES ('ENDPRODUCT_ID', '货号', 'String', 2)");
    allData();
    TSellEndproductForm* w = open();
    EXPECT_EQ(seam.texts(), QStringList{"产品数量字段必须选择: 1产品数量字段"});
    EXPECT_EQ(w->Query->recordCount(), 4);
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("货号"));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE"), 1);
}

TEST_F(SellList, FitsTheMainWindowOfA1024By768Screen)
{
    // The main window's client area on such a screen.
    const auto restore = qScopeGuard([width = gMainClientWidth, height = gMainClientHeight] {
        gMainClientWidth = width;
        gMainClientHeight = height;
    });
    gMainClientWidth = 1024;
    gMainClientHeight = 768;
    allData();
    TSellEndproductForm* w = open();
    QTest::qWait(0);
    EXPECT_EQ(w->size(), QSize(1014, 733));
    int shown = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(w) || b->objectName().isEmpty())
            continue;
        ++shown;
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
    }
    EXPECT_EQ(shown, 14) << "the tool bar; 设置 is the administrator's";
    const QRect grid(w->DBGrid1->mapTo(w, QPoint(0, 0)), w->DBGrid1->size());
    EXPECT_TRUE(w->rect().contains(grid));
    EXPECT_GE(grid.height(), 400) << "room for the bills";
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SellEndproductForm.png"));
}

} // namespace
