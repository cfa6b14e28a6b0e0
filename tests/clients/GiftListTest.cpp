// The gift list driven through its window: the region tree and the first
// find, the six orders, the status switch and its lock, a status write the
// database refuses, and the gift records view behind a statistics row.
#include "../printing/ChooserScripts.h"
#include "GiftRecords.h"
#include "GiftsFixture.h"
#include "TClientGiftForm.h"
#include "TQZComboBox.h"
#include "TQZTreeView.h"
#include "TSelectClientGiftShowEditForm.h"
#include "TSelectClientGiftShowForm.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using giftstest::GiftBook;

namespace {

class GiftList : public GiftBook {
protected:
    // G1..G3 sort differently by each of the six keys.
    void sampleGifts()
    {
        gift({"1", "R1", "2024-01-03", "茶叶", 10, 1, 30, 2, "未赠送"});
        gift({"3", "R2", "2024-01-01", "月饼", 10, 2, 20, 1, "未赠送"});
        gift({"2", "R3", "2024-01-02", "白酒", 10, 3, 10, 3, "已赠送"});
    }
    TClientGiftForm* open()
    {
        windows.push_back(std::unique_ptr<TClientGiftForm>(TQZForm::Create<TClientGiftForm>()));
        windows.back()->show();
        return windows.back().get();
    }
    TClientGiftForm* openAll(int order = -1)
    {
        allData();
        choose(order);
        return open();
    }
    static QStringList ids(TClientGiftForm* w) { return column(*w->Query, "GIFT_ID"); }
    std::vector<std::unique_ptr<TClientGiftForm>> windows;
};

TEST_F(GiftList, ACancelledFirstFindShowsNothingUntilAFind)
{
    sampleGifts();
    TClientGiftForm* w = open(); // the find is cancelled
    EXPECT_EQ(w->Query->recordCount(), 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    EXPECT_EQ(seam.modalTitles.size(), 1u); // no order question
    w->QZTreeView->RootNode()->setExpanded(true);
    w->QZTreeView->setCurrentItem(w->QZTreeView->FindNode(QStringLiteral("001")));
    EXPECT_EQ(w->Query->recordCount(), 0);

    // A find of all data within the selected region: the region's subtree only.
    allData();
    choose(1); // by number
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(ids(w), (QStringList{"1", "3"}));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(), QStringLiteral("华南"));
    w->QZTreeView->setCurrentItem(w->QZTreeView->RootNode());
    EXPECT_EQ(ids(w), (QStringList{"1", "2", "3"}));
    // The client columns are captioned by the defaults of an empty definition table.
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_RELATION_NAME")), QStringLiteral("联系人员"));
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("GIFT_NUMBER")), QStringLiteral("6"));
    EXPECT_EQ(w->DBGrid1->FooterKind(QStringLiteral("GIFT_ID")), TQZFooterKind::Count);
}

TEST_F(GiftList, SixOrders)
{
    sampleGifts();
    const std::vector<std::pair<int, QStringList>> cases = {
        {-1, {"3", "2", "1"}}, // cancelled: by date, then number
        {0, {"3", "2", "1"}},  // date
        {1, {"1", "2", "3"}},  // number
        {2, {"2", "1", "3"}},  // name, in pinyin order: 白 茶 月
        {3, {"1", "3", "2"}},  // quantity
        {4, {"2", "3", "1"}},  // value
        {5, {"3", "1", "2"}},  // points
    };
    for (const auto& [choice, expected] : cases) {
        SCOPED_TRACE(choice);
        TClientGiftForm* w = openAll(choice);
        EXPECT_EQ(ids(w), expected);
    }
    EXPECT_EQ(qz::clients::giftSortCaptions().size(), 6);
}

TEST_F(GiftList, PrintsThroughTheChooserAndExports)
{
    sampleGifts();
    choosertest::WindowPrint print(db());
    print.enrol();
    TClientGiftForm* w = openAll();
    ASSERT_EQ(w->Query->recordCount(), 3);
    w->Query->setRecNo(1);
    print.check(seam, w->button_print,
                {QStringLiteral("ClientGiftForm"), QStringLiteral("设置客户礼品赠送资料报表(报表模版)"),
                 QStringLiteral("M,ClientGiftForm.Query"), QStringLiteral("D,ClientGiftForm.Query"),
                 QStringLiteral("客户礼品赠送资料报表.xlsx"), true, {"客户礼品赠送资料", "茶叶", "月饼", "白酒", "合计", "60.00"}, 1});
}

TEST_F(GiftList, AGivenGiftIsLockedUntilSetBack)
{
    sampleGifts();
    TClientGiftForm* w = openAll();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("GIFT_ID"), {QStringLiteral("1")}));
    // Another clerk's change of the note stays: the status writes only its columns.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_GIFT_TABLE SET NOTE = '已包装' WHERE GIFT_ID = '1'"));
    status("已赠送");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(value("SELECT STATUS || VERIFY_NAME || VERIFY_DATE || NOTE FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '1'"),
              QStringLiteral("已赠送管理员") + gWorkDate + QStringLiteral("已包装"));
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);

    // Given: neither deleted nor edited.
    seam.clear();
    basedatatest::key(w, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), QStringList{"状态为： “ 已赠送 ”   的记录不能删除"});
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& editor = dynamic_cast<TSelectClientGiftShowEditForm&>(d);
        editor.show();
        EXPECT_EQ(editor.Panel3->text(), QStringLiteral("已赠送"));
        EXPECT_TRUE(editor.Panel3->styleSheet().isEmpty());
        QTest::mouseClick(editor.button_edit, Qt::LeftButton);
        EXPECT_FALSE(editor.EditDataSet->editing());
        return int(QDialog::Rejected);
    });
    basedatatest::key(w, Qt::Key_F6);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("状态为： “ 已赠送 ”  的记录不能编辑"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_GIFT_TABLE"), QStringLiteral("3"));

    // The same status again writes nothing.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_GIFT_TABLE SET VERIFY_NAME = 'X' WHERE GIFT_ID = '1'"));
    status("已赠送");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(value("SELECT VERIFY_NAME FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '1'"), QStringLiteral("X"));

    // Set back to "未赠送": it may be deleted again.
    status("未赠送");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(value("SELECT STATUS FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '1'"), QStringLiteral("未赠送"));
    basedatatest::key(w, Qt::Key_F7);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '1'"), QStringLiteral("0"));
}

TEST_F(GiftList, AFailedStatusWriteIsReportedAndChangesNothing)
{
    sampleGifts();
    TClientGiftForm* w = openAll();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("GIFT_ID"), {QStringLiteral("1")}));
    qz::test::refuseWrites(db(), QStringLiteral("NO_STATUS"), QStringLiteral("UPDATE OF STATUS"), QStringLiteral("QZ_CLIENT_GIFT_TABLE"));
    seam.clear();
    status("已赠送");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("数据保存过程发生错误"))) << seam.texts().join('|').toStdString();
    // Nothing was written, not even a verifier stamp, and the list shows what the table holds.
    EXPECT_EQ(value("SELECT STATUS || '|' || COALESCE(VERIFY_NAME, '') FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '1'"),
              QStringLiteral("未赠送|"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("STATUS"))->asString(), QStringLiteral("未赠送"));
    EXPECT_FALSE(w->Query->editing());
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);
}

TEST_F(GiftList, RecordsViewDrillsDownByBoundValues)
{
    client("R4", "C004", "O'Neil's", "002");
    gift({"1", "R1", "2024-02-01", "O'Brien's 茶", 5, 2, 10, 1, "未赠送"});
    gift({"2", "R4", "2024-02-02", "O'Brien's 茶", 5, 1, 5, 4, "已赠送"});
    gift({"3", "R4", "2024-02-03", "月饼", 8, 1, 8, 0, "未赠送"});
    gift({"4", "R4", "2023-12-31", "O'Brien's 茶", 5, 9, 45, 0, "未赠送"});
    gClientCaptions[QStringLiteral("CLIENT_ID")] = QStringLiteral("客户编号");
    TSelectClientGiftShowForm view;
    // The statistics' own condition, with its own bound value.
    const QString since = QStringLiteral("A.GIFT_DATE >= :SINCE");
    const qz::Params sinceParams{{QStringLiteral("SINCE"), QStringLiteral("2024-01-01")}};

    auto show = [&](const qz::clients::GiftDrillDown& d) {
        view.HeaderText = d.header;
        view.SelectSql = d.sql;
        view.SelectParams = d.params;
        view.LoadData();
    };
    show(qz::clients::giftsOfName(since, sinceParams, QStringLiteral("O'Brien's 茶")));
    EXPECT_EQ(view.QZ3DLabel1->text(), QStringLiteral("礼品名称:O'Brien's 茶"));
    EXPECT_EQ(column(*view.Query, "GIFT_ID"), (QStringList{"1", "2"}));
    view.show();
    EXPECT_EQ(view.DBGrid->FooterText(QStringLiteral("GIFT_INTEGRAL")), QStringLiteral("5"));
    EXPECT_TRUE(view.DBGrid->ColumnShown(QStringLiteral("GIFT_INTEGRAL")));
    EXPECT_FALSE(view.button_add->isVisible());

    // The kept view, reused for a client row, replaces header and rows.
    show(qz::clients::giftsOfClient(since, sinceParams, QStringLiteral("C004"), QStringLiteral("O'Neil's")));
    EXPECT_EQ(view.QZ3DLabel1->text(), QStringLiteral("客户编号:C004  客户名称:O'Neil's"));
    EXPECT_EQ(column(*view.Query, "GIFT_ID"), (QStringList{"2", "3"}));

    // Rows deleted meanwhile: an empty grid, and the card has nobody to show.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_GIFT_TABLE"));
    show(qz::clients::giftsOfName({}, {}, QStringLiteral("O'Brien's 茶")));
    EXPECT_EQ(view.Query->recordCount(), 0);
    seam.clear();
    QTest::mouseClick(view.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"没有会员礼品赠送记录"});
}

} // namespace
