// The region commands of the client list's tree: codes and sibling order of
// new regions, the four-level limit, renames, the delete refusals and the
// rights that give the menu and its commands.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "ClientRegionMenu.h"
#include "QZLogonState.h"
#include "TClientForm.h"
#include "TQZEdit.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TestSupport.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// A test opens the client list with chosen rights, selects a tree node, queues the answer to the
// region dialog and calls the menu's handler directly. Results are then read from the region table
// and from the tree.
class ClientRegions : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        // The numbers 1, 1 and 2, 2 are the ones open() gives rights for: first the client list,
        // then the region data.
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("客户区域资料录入编辑"), 2, 2);
    }
    // A test that closes the window itself must set `w` to null, or it is deleted twice.
    void TearDown() override { delete w; }
    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }

    TClientForm* open(const char* listRights = "1111110", const char* regionRights = "1111110")
    {
        // The rights rows are written before the form is created, because the form decides from
        // them whether it has a region menu. Calling open() twice in a test needs the earlier rows
        // deleted first.
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QString::fromLatin1(listRights));
        formstest::rightsRow(db(), gCurrentUserId, 2, 2, QString::fromLatin1(regionRights));
        w = TQZForm::Create<TClientForm>();
        w->show();
        w->QZTreeView->RootNode()->setExpanded(true);
        // Whatever opening the window recorded is dropped, so a test compares only the messages of
        // its own steps.
        seam.clear();
        return w;
    }
    void select(const QString& id) { basedatatest::selectNode(*w->QZTreeView, id); }
    // The next region dialog: the order it offered, then `order` and `name` saved.
    void dialog(const QString& order, const QString& name, QString* offered = nullptr)
    {
        // This only queues the answer; the caller starts the command afterwards. `offered` is
        // copied as a pointer, so the string it points to must live until the dialog has run.
        seam.modalHandlers.push_back([=](QDialog& d) {
            auto& f = dynamic_cast<TSetClientRegionForm&>(d);
            f.show();
            // Read before the box is overwritten, otherwise the test would see its own order and
            // not the proposed one.
            if (offered)
                *offered = f.QZEdit1->text();
            f.QZEdit1->setText(order);
            f.QZEdit2->setText(name);
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            return f.result();
        });
    }
    // Unlike dialog(), this also selects the parent and runs the command. With no `order` given,
    // the number the dialog proposes is saved as it stands.
    void add(const char* under, const char* name, QString* offered = nullptr, const QString& order = {})
    {
        select(QString::fromLatin1(under));
        seam.modalHandlers.push_back([=](QDialog& d) {
            auto& f = dynamic_cast<TSetClientRegionForm&>(d);
            f.show();
            if (offered)
                *offered = f.QZEdit1->text();
            if (!order.isEmpty())
                f.QZEdit1->setText(order);
            f.QZEdit2->setText(QString::fromUtf8(name));
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            return f.result();
        });
        // The call returns only after the dialog is answered, so the handler must already be in
        // the queue.
        w->RegionMenu->MenuItem1Click();
    }
    QString regions()
    {
        // Each region becomes code:parent:order:name, for example 001:G001:1:华南. The inner query
        // sorts by code so that the joined string has a fixed order to compare.
        return value("SELECT GROUP_CONCAT(CLIENT_REGION_ID || ':' || PRIOR_ID || ':' || ORDER_ID || ':' || CLIENT_REGION_NAME, ' ') "
                     "FROM (SELECT * FROM QZ_CLIENT_REGION_TABLE ORDER BY CLIENT_REGION_ID) AS R");
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TClientForm* w = nullptr;
};

TEST_F(ClientRegions, NewRegionsTakeCodesAndPlacesUnderTheirParent)
{
    open();
    ASSERT_NE(w->RegionMenu->PopupMenu, nullptr);
    EXPECT_EQ(w->QZTreeView->contextMenuPolicy(), Qt::CustomContextMenu);
    // A region picker already built forgets its tree with every change.
    w->RegionPicker = std::make_unique<TSelectClientRegionForm>();
    w->RegionPicker->BuildTree();
    QString first, second;
    add("G001", "华南", &first);
    // The picker had built its tree before the change, so an empty tree here shows that it was
    // dropped and not merely never filled.
    EXPECT_EQ(w->RegionPicker->QZTreeView->topLevelItemCount(), 0);
    add("G001", "华北", &second);
    // The parent is the region added two steps earlier. Selecting it works only because its node
    // went into the tree with the save.
    add("001", "深圳");
    // An order a sibling has is replaced by the next free one.
    add("G001", "西南", nullptr, QStringLiteral("1"));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(first, QStringLiteral("1"));
    EXPECT_EQ(second, QStringLiteral("2"));
    // A code is the parent's code plus three digits, except that regions under the root G001 start
    // at 001. 深圳 under 001 becomes 001001. 西南 asked for order 1, which 华南 holds; 1 and 2 are
    // taken, so it gets 3.
    EXPECT_EQ(regions(), QStringLiteral("001:G001:1:华南 001001:001:1:深圳 002:G001:2:华北 003:G001:3:西南"));
    EXPECT_EQ(value("SELECT CREATE_NAME || CREATE_DATE FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = '003'"),
              QStringLiteral("管理员") + gWorkDate);
    // The new nodes are in the tree at once.
    ASSERT_NE(w->QZTreeView->FindNode(QStringLiteral("001001")), nullptr);
    EXPECT_EQ(w->QZTreeView->FindNode(QStringLiteral("003"))->text(0), QStringLiteral("西南"));

    // Rename: name and order, the node follows.
    select(QStringLiteral("002"));
    // No sibling holds 5 (they have 1 and 3), so the typed order is stored unchanged.
    dialog(QStringLiteral("5"), QStringLiteral("华北区"));
    w->RegionMenu->MenuItem20Click();
    EXPECT_EQ(value("SELECT ORDER_ID || ':' || CLIENT_REGION_NAME || ':' || EDIT_NAME FROM QZ_CLIENT_REGION_TABLE "
                    "WHERE CLIENT_REGION_ID = '002'"),
              QStringLiteral("5:华北区:管理员"));
    EXPECT_EQ(w->QZTreeView->FindNode(QStringLiteral("002"))->text(0), QStringLiteral("华北区"));
}

TEST_F(ClientRegions, FourLevelsAtMost)
{
    open();
    add("G001", "一级");
    add("001", "二级");
    add("001001", "三级");
    add("001001001", "四级");
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The fourth level's code has twelve digits, three for each level. The command is called
    // without a queued answer, because the refusal has to come before any region dialog.
    select(QStringLiteral("001001001001"));
    w->RegionMenu->MenuItem1Click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("客户区域只能有四级")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_REGION_TABLE"), QStringLiteral("4"));
    // A refused add must not leave the region query in edit with a half-made row.
    EXPECT_FALSE(w->RegionMenu->QyClientRegion->editing());
}

TEST_F(ClientRegions, DeleteRefusals)
{
    // 001 has a child, 002 has a client and 003 has neither, so only 003 can be deleted.
    db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
              "('001', 'G001', '华南', 1), ('001001', '001', '深圳', 1), ('002', 'G001', '华北', 2), ('003', 'G001', '西北', 3)");
    db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
              "VALUES ('R1', 'C001', '北京百货', '002', '未审核')");
    open();
    // G001 is the tree's root and has no row in the region table. For 001 the refusal cannot rest
    // on the tree's nodes and has to find the child in the table.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"G001", "当前节点不是客户区域(节点)"},
        {"001", "请先删除该客户区域(节点)的下级客户区域(节点)"}, // its child is not loaded yet
        {"002", "有该客户区域下的客户资料,该客户区域不能删除"},
    };
    for (const auto& [id, message] : cases) {
        SCOPED_TRACE(id);
        seam.clear();
        select(QString::fromLatin1(id));
        w->RegionMenu->MenuItem3Click();
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)});
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_REGION_TABLE"), QStringLiteral("4"));

    // A leaf without clients goes after the question; No keeps it.
    select(QStringLiteral("003"));
    seam.clear();
    // Only the first question gets a queued No. The second click finds no answer waiting, and the
    // region goes, so the seam's default lets the question pass.
    seam.answers.push_back(qz::ui::No);
    w->RegionMenu->MenuItem3Click();
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = '003'"), QStringLiteral("1"));
    w->RegionMenu->MenuItem3Click();
    // The messages were not cleared between the two clicks, so both questions are counted.
    EXPECT_EQ(seam.texts(), QStringList(2, QStringLiteral("是否删除客户区域：西北 ?")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = '003'"), QStringLiteral("0"));
    EXPECT_EQ(w->QZTreeView->FindNode(QStringLiteral("003")), nullptr);
}

TEST_F(ClientRegions, RightsGiveTheMenuAndItsCommands)
{
    // The menu depends on the region rights, the second argument, and here the full list rights do
    // not help. Further down the two are swapped: the menu is there, but each command refuses.
    open("1111110", "0001110");
    EXPECT_EQ(w->RegionMenu->PopupMenu, nullptr);
    EXPECT_EQ(w->QZTreeView->contextMenuPolicy(), Qt::NoContextMenu);
    delete w;
    w = nullptr;
    db().exec("DELETE FROM SYS_RIGHT_TABLE");

    open("0001110", "1111110");
    ASSERT_NE(w->RegionMenu->PopupMenu, nullptr);
    // On the root a delete would otherwise say that the node is not a region. Getting the rights
    // message instead shows that rights are checked before the node.
    select(QStringLiteral("G001"));
    w->RegionMenu->MenuItem1Click();
    w->RegionMenu->MenuItem20Click();
    w->RegionMenu->MenuItem3Click();
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("您没有编辑权限，不能增加新的客户区域"),
                                         QStringLiteral("您没有编辑权限，不能修改客户区域"),
                                         QStringLiteral("您没有编辑权限，不能删除客户区域")}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_REGION_TABLE"), QStringLiteral("0"));
}

} // namespace
