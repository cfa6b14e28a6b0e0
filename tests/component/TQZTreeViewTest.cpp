// The lazily loaded code tree on a real table.
#include "QZFun.h"
#include "TQZTreeView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Loads a region table into a temporary database and checks that the tree reads it one level at a
// time. SetQuery fills two statement slots: 0 selects a node's child rows, 1 counts children to
// decide whether a node gets a placeholder, and with it an expander. Expanding a node calls
// OnExpanding, which sets both slots for that node's level before the tree runs them. SetUp builds
// the tree, so every test starts with the root and its first level loaded, and run and call
// counters are no longer zero.
class TreeView : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the tree goes before the database it queries.
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
    TQZTreeView tree;
    int handlerCalls = 0;

    void SetUp() override
    {
        // Id, parent id, name. A to E form one chain five levels deep, F is a leaf, and Q and R
        // carry a quote in their ids. G001 has no row of its own; it exists only as the tree's
        // root.
        const char* rows[][3] = {{"001", "G001", "A"},          {"001001", "001", "B"},         {"001001001", "001001", "C"},
                                 {"001001001001", "001001001", "D"}, {"001001001001001", "001001001001", "E"},
                                 {"002", "G001", "F"},          {"0'3", "G001", "Q"},          {"0'3001", "0'3", "R"}};
        // ORDER_ID follows the array, so the first level comes out as A, F, Q.
        int order = 0;
        for (auto& r : rows)
            tdb.db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                         "VALUES (:I, :P, :N, :O)"),
                          {{QStringLiteral("I"), QString::fromUtf8(r[0])},
                           {QStringLiteral("P"), QString::fromUtf8(r[1])},
                           {QStringLiteral("N"), QString::fromUtf8(r[2])},
                           {QStringLiteral("O"), ++order}});
        tree.RootId = QStringLiteral("G001");
        tree.RootName = QStringLiteral("客户区域");
        tree.DataBaseName = DbName();
        tree.SetQuery(1, {}, {}, QStringLiteral("A"));
        // The window's handler, as the region picker sets it per level.
        tree.OnExpanding = [this](QTreeWidgetItem* node) {
            ++handlerCalls;
            const QString head = QStringLiteral("SELECT CLIENT_REGION_ID,CLIENT_REGION_NAME,ORDER_ID FROM QZ_CLIENT_REGION_TABLE WHERE PRIOR_ID = ");
            const QString count = QStringLiteral("SELECT Count(CLIENT_REGION_ID) FROM QZ_CLIENT_REGION_TABLE WHERE PRIOR_ID = ");
            // Both slots are emptied first, so that a level which sets only one of them does not
            // inherit the other from the node expanded before.
            tree.SetQuery(0, {}, {}, {});
            tree.SetQuery(1, {}, {}, {});
            const int level = TQZTreeView::NodeLevel(node);
            if (level == 0) {
                // The root's statement names its parent id itself. The deeper levels end at the
                // equals sign and leave the expanded node's id to be added by the tree.
                tree.SetQuery(0, head + QStringLiteral("'G001'"), QStringLiteral(" ORDER BY ORDER_ID"), {});
                tree.SetQuery(1, count, {}, QStringLiteral("C"));
            } else if (level <= 3) {
                tree.SetQuery(0, head, QStringLiteral(" ORDER BY ORDER_ID"), QStringLiteral("C"));
                tree.SetQuery(1, count, {}, QStringLiteral("C"));
            } else {
                // Level four still loads its rows but sets no count, so its children get no
                // placeholder and cannot be expanded.
                tree.SetQuery(0, head, QStringLiteral(" ORDER BY ORDER_ID"), QStringLiteral("C"));
            }
        };
        tree.HookEvents();
        // Build already loads the first level, and only the handler fills slot 0, so the handler
        // must be in place by now.
        tree.Build();
    }

    // Expands the ids from the top down, since each one is found only after its parent has been
    // loaded. Returns the last node, or null when an id is not there or the list is empty.
    QTreeWidgetItem* expandPath(const QStringList& ids)
    {
        QTreeWidgetItem* node = nullptr;
        for (const QString& id : ids) {
            node = tree.FindNode(id);
            if (!node)
                return nullptr;
            node->setExpanded(true);
        }
        return node;
    }
};

TEST_F(TreeView, BuildLoadsTheFirstLevelOnly)
{
    QTreeWidgetItem* root = tree.RootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree.NodeId(root), QStringLiteral("G001"));
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("A"));
    // A and the quoted id have children (placeholder); F has none.
    EXPECT_TRUE(TQZTreeView::IsPlaceholder(tree.FindNode(QStringLiteral("001"))->child(0)));
    EXPECT_EQ(tree.FindNode(QStringLiteral("002"))->childCount(), 0);
    EXPECT_EQ(TQZTreeView::ImageIndex(tree.FindNode(QStringLiteral("002"))), 2);
    // A shows an expander, yet its child B has not been read.
    EXPECT_EQ(tree.FindNode(QStringLiteral("001001")), nullptr);
    EXPECT_EQ(tree.ChildStatementRuns(), 1);
    // The root and its three children; placeholders are not counted.
    EXPECT_EQ(tree.RecordCount(), 4);
}

TEST_F(TreeView, ExpandingRunsTheChildStatementOnceAndStopsAtLevelFive)
{
    // Build has already run a statement and called the handler, so the checks compare with these
    // starting values.
    const int runs = tree.ChildStatementRuns();
    const int calls = handlerCalls;
    QTreeWidgetItem* a = tree.FindNode(QStringLiteral("001"));
    a->setExpanded(true);
    EXPECT_EQ(tree.ChildStatementRuns(), runs + 1);
    EXPECT_EQ(handlerCalls, calls + 1);
    EXPECT_EQ(TQZTreeView::ImageIndex(a), 1);
    a->setExpanded(false);
    a->setExpanded(true);
    // The first expansion replaced the placeholder with real rows, so opening the node again needs
    // neither the handler nor the database.
    EXPECT_EQ(tree.ChildStatementRuns(), runs + 1);
    EXPECT_EQ(handlerCalls, calls + 1);

    // A is open already, so the path starts at B. The root is level 0, which makes D level 4.
    QTreeWidgetItem* d = expandPath({QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("001001001001")});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(TQZTreeView::NodeLevel(d), 4);
    QTreeWidgetItem* e = tree.FindNode(QStringLiteral("001001001001001"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(TQZTreeView::NodeLevel(e), 5);
    EXPECT_EQ(e->childCount(), 0); // no expander at level five
    // The top node is the ancestor at level one, not the root. The root answers with itself, and
    // null gives an empty string.
    EXPECT_EQ(tree.TopNodeId(e), QStringLiteral("001"));
    EXPECT_EQ(tree.TopNodeName(e), QStringLiteral("A"));
    EXPECT_EQ(tree.TopNodeId(tree.RootNode()), QStringLiteral("G001"));
    EXPECT_EQ(tree.TopNodeId(nullptr), QString());

    // An id with a quote is one literal.
    QTreeWidgetItem* q = tree.FindNode(QStringLiteral("0'3"));
    q->setExpanded(true);
    ASSERT_EQ(q->childCount(), 1);
    EXPECT_EQ(tree.NodeId(q->child(0)), QStringLiteral("0'3001"));
    // A quote that broke the statement would leave Q without its child or raise a message.
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(TreeView, AddDeleteClearAndRename)
{
    QTreeWidgetItem* a = tree.FindNode(QStringLiteral("001"));
    // Never expanded: the new record appears on expansion instead.
    EXPECT_EQ(tree.AddNode(a, QStringLiteral("N"), QStringLiteral("001009")), nullptr);
    // The one child is still the placeholder.
    EXPECT_EQ(a->childCount(), 1);

    QTreeWidgetItem* f = tree.FindNode(QStringLiteral("002"));
    // F was counted as childless and has no placeholder, so nothing would load the record later
    // and it is added at once. F's image changes from 2 to 0 as it gains a child.
    QTreeWidgetItem* added = tree.AddNode(f, QStringLiteral("G"), QStringLiteral("002001"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(TQZTreeView::ImageIndex(added), 2);
    EXPECT_EQ(TQZTreeView::ImageIndex(f), 0);

    const int records = tree.RecordCount();
    // Without the second argument set, a node with children is refused and stays.
    EXPECT_FALSE(tree.DeleteNode(f, false));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先删除该节点的子节点")});
    EXPECT_TRUE(tree.DeleteNode(f, true));
    // Two records go: F and the G just added below it.
    EXPECT_EQ(tree.RecordCount(), records - 2);
    EXPECT_EQ(tree.FindNode(QStringLiteral("002001")), nullptr);
    EXPECT_FALSE(tree.DeleteNode(nullptr, true));

    tree.RenameNodesById(QStringLiteral("001"), QStringLiteral("甲"));
    EXPECT_EQ(a->text(0), QStringLiteral("甲"));
    // Renaming by id changes only the text on screen; the stored name stays A until SetNodeName
    // replaces it.
    EXPECT_EQ(tree.NodeName(a), QStringLiteral("A"));
    tree.SetNodeName(a, QStringLiteral("甲"));
    EXPECT_EQ(tree.NodeName(a), QStringLiteral("甲"));

    EXPECT_TRUE(tree.ClearNodes());
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.RecordCount(), 0);
}

TEST_F(TreeView, BuildWithoutRootIsRefused)
{
    // A second tree with neither RootId nor RootName. The fixture's own tree was built without
    // complaint, so the one message comes from this one.
    TQZTreeView empty;
    empty.Build();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有节点ID或没有节点名称，不能建立节点")});
    EXPECT_EQ(empty.topLevelItemCount(), 0);
}

TEST_F(TreeView, SetColorSwallowsOneSelectionChange)
{
    int changes = 0;
    // Attached after Build, so selection changes during loading are not counted.
    tree.OnChange = [&](QTreeWidgetItem*, QTreeWidgetItem*) { ++changes; };
    tree.SetColor = true;
    tree.setCurrentItem(tree.FindNode(QStringLiteral("001")));
    EXPECT_EQ(changes, 0);
    // The flag works once: the change it swallowed has reset it, and the next selection is
    // reported again.
    EXPECT_FALSE(tree.SetColor);
    tree.setCurrentItem(tree.FindNode(QStringLiteral("002")));
    EXPECT_EQ(changes, 1);
}

} // namespace
