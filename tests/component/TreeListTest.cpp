// The tree-list shape on a small shelf tree of its own: one level loaded at a
// time, the rows of the selected subtree read once per node, the find and the
// first find that shows nothing, and the side strip that wraps on a narrow window.
#include "QZTreeList.h"
#include "TFindFormDialog.h"
#include "TQZDForm.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using qz::test::DeclaredTable;

// Two small tables, shelves and items, feed a list window whose tree decides which rows its grid
// shows. A chosen node reaches TreeList, which calls OnOpen; that builds the statement from
// TreeList's conditions and counts the run. The tests compare this count with the listed rows to
// tell a real read from a skipped one. ShelfList prepares the shape and builds its tree in
// FormCreate, then does the first read in FormShow, so the firstFind flag has to be set before the
// window is shown.
TFieldsData column(const char* name, const char* caption)
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(name);
    f.Caption = QString::fromUtf8(caption);
    f.TypeLetter = QStringLiteral("C");
    f.FindType = QStringLiteral("T");
    return f;
}

// A list window built on the shape: it states only its statement and columns.
class ShelfList : public TQZDForm {
public:
    ShelfList()
        : TreeList(*this, Panel1, Query, DS,
                   {.tree = {QStringLiteral("T_SHELF_TABLE"), QStringLiteral("SHELF_ID"), QStringLiteral("SHELF_NAME")},
                    .nodeColumn = QStringLiteral("SHELF_ID"), .nodeAlias = QStringLiteral("I"),
                    .layoutForm = QStringLiteral("ShelfList"), .layoutTable = QStringLiteral("SYS_CLIENT_DBGRID_TABLE"),
                    .findCaption = QStringLiteral("货品"), .findTable = QStringLiteral("T_ITEM_TABLE")})
    {
        setObjectName(QStringLiteral("ShelfList"));
        FieldsData = {column("ITEM_ID", "编号"), column("ITEM_NAME", "名称"), column("SHELF_ID", "货架")};
        TreeList.OnOpen = [this] {
            ++opens;
            Query->CloseData();
            // ORDER BY follows the conditions directly, so Conditions must return either a whole
            // clause led by the given WHERE or nothing. The fixed order by ITEM_ID lets the tests
            // compare rows in sequence.
            Query->setSql(QStringLiteral("SELECT I.ITEM_ID, I.ITEM_NAME, I.SHELF_ID FROM T_ITEM_TABLE I")
                          + TreeList.Conditions(QStringLiteral(" WHERE ")) + QStringLiteral(" ORDER BY I.ITEM_ID"));
            Query->OpenData();
        };
    }

    // Prepare runs before the lines that reach through TreeList.Grid and TreeList.Find. The query
    // and the grid are handed the address of FieldsData, so it has to be a member of the window
    // and not a local.
    void FormCreate() override
    {
        TQZDForm::FormCreate();
        TreeList.Prepare();
        Query->SetFieldsData(&FieldsData);
        TreeList.Grid->SetFieldsData(&FieldsData);
        TreeList.Find->SetFieldsData(FieldsData);
        TreeList.BuildTree(QStringLiteral("货架"));
    }
    void FormShow() override
    {
        TQZDForm::FormShow();
        // The first find comes before Open, so the first read already knows its outcome; when it
        // is cancelled, that read leaves the list empty.
        if (firstFind)
            TreeList.FirstFind(QStringLiteral("I.ITEM_ID = 'ITEM_ID'"), QStringLiteral(" ORDER BY I.ITEM_NAME"));
        TreeList.Open();
    }

    TQZTreeList TreeList;
    bool firstFind = false;
    // Counts the calls of OnOpen, whatever they return, so a test can show that a step ran no
    // statement at all.
    int opens = 0;
};

class TreeListShape : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PRIOR_ID names the parent, with G001 as the root, and a child's code starts with its
        // parent's: 001001 lies under 001. The code 0'3 holds a quote to test how node codes reach
        // the statements.
        for (const auto& [id, prior, name, order] : {std::tuple{"001", "G001", "甲", 1}, std::tuple{"001001", "001", "甲一", 1},
                                                     std::tuple{"002", "G001", "乙", 2}, std::tuple{"0'3", "G001", "丙", 3}})
            db().exec(QStringLiteral("INSERT INTO T_SHELF_TABLE VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        for (const auto& [id, name, shelf] : {std::tuple{"I1", "apple", "001"}, std::tuple{"I2", "apricot", "001001"},
                                              std::tuple{"I3", "banana", "002"}, std::tuple{"I4", "cherry", "0'3"}})
            item(id, name, shelf);
    }
    void TearDown() override { delete w; }

    qz::Database& db() { return tmp.db(); }
    void item(const char* id, const char* name, const char* shelf)
    {
        db().exec(QStringLiteral("INSERT INTO T_ITEM_TABLE VALUES (:I, :N, :S)"),
                  {{"I", QString::fromLatin1(id)}, {"N", QString::fromLatin1(name)}, {"S", QString::fromLatin1(shelf)}});
    }

    ShelfList* open(bool firstFind = false)
    {
        w = TQZForm::Create<ShelfList>();
        w->firstFind = firstFind;
        w->show();
        return w;
    }
    // Column 0 is ITEM_ID, the first in the select list. A closed query gives an empty list, just
    // as an open one without rows does.
    QStringList rows() const
    {
        QStringList ids;
        if (w->Query->active())
            for (int r = 0; r < w->Query->recordCount(); ++r)
                ids << w->Query->textAt(r, 0);
        return ids;
    }
    // Finds loaded nodes only, so a child needs its parent expanded first. A failed ASSERT leaves
    // this helper but not the calling test.
    void select(const char* id)
    {
        QTreeWidgetItem* node = w->TreeList.Tree->FindNode(QString::fromLatin1(id));
        ASSERT_NE(node, nullptr) << id;
        w->TreeList.Tree->setCurrentItem(node);
    }
    QString caption() const { return w->TreeList.Caption->text(); }

    // Declared before shelves and items, which take the address of its database while they are
    // built; members are destroyed in reverse, so both are gone before it.
    qz::test::TempDatabase tmp;
    DeclaredTable shelves{qz::TableDef(QStringLiteral("T_SHELF_TABLE"))
                              .col("SHELF_ID", "VARCHAR(16)")
                              .col("PRIOR_ID", "VARCHAR(16)")
                              .col("SHELF_NAME", "VARCHAR(20)")
                              .col("ORDER_ID", "INTEGER")
                              .key({QStringLiteral("SHELF_ID")}),
                          &tmp.db()};
    DeclaredTable items{qz::TableDef(QStringLiteral("T_ITEM_TABLE"))
                            .col("ITEM_ID", "VARCHAR(10)")
                            .col("ITEM_NAME", "VARCHAR(20)")
                            .col("SHELF_ID", "VARCHAR(16)")
                            .key({QStringLiteral("ITEM_ID")}),
                        &tmp.db()};
    qz::test::ScriptedSeam seam;
    ShelfList* w = nullptr;
};

TEST_F(TreeListShape, OneLevelAtATimeAndTheRowsOfTheSelectedSubtree)
{
    open();
    TQZTreeView* tree = w->TreeList.Tree;
    EXPECT_EQ(w->TreeList.Grid->objectName(), QStringLiteral("DBGrid1"));
    EXPECT_EQ(tree->objectName(), QStringLiteral("QZTreeView"));
    ASSERT_NE(tree->RootNode(), nullptr);
    EXPECT_EQ(tree->RootNode()->text(0), QStringLiteral("货架"));
    EXPECT_EQ(tree->RootNode()->childCount(), 3);
    EXPECT_EQ(tree->FindNode(QStringLiteral("001001")), nullptr); // the second level waits for its parent
    EXPECT_EQ(rows(), (QStringList{"I1", "I2", "I3", "I4"}));  // the root lists every row
    EXPECT_EQ(w->opens, 1);

    // The count is taken as a starting point, since building the tree may already have run child
    // statements.
    const int runs = tree->ChildStatementRuns();
    tree->FindNode(QStringLiteral("001"))->setExpanded(true);
    EXPECT_EQ(tree->ChildStatementRuns(), runs + 1);
    ASSERT_NE(tree->FindNode(QStringLiteral("001001")), nullptr);
    tree->FindNode(QStringLiteral("001"))->setExpanded(false);
    tree->FindNode(QStringLiteral("001"))->setExpanded(true);
    EXPECT_EQ(tree->ChildStatementRuns(), runs + 1); // a level is read once

    // Each node lists its own rows and those below it; a code with a quote stays a value.
    const std::vector<std::pair<const char*, QStringList>> cases{
        {"001", {"I1", "I2"}}, {"001001", {"I2"}}, {"002", {"I3"}}, {"0'3", {"I4"}}, {"G001", {"I1", "I2", "I3", "I4"}}};
    // The root is already shown, so it comes last: each step then moves to a different node and
    // causes one read.
    for (const auto& [node, expected] : cases) {
        select(node);
        EXPECT_EQ(w->TreeList.NodeId, QString::fromLatin1(node));
        // For 001 this means I1 on the shelf itself and I2 on 001001 below it.
        EXPECT_EQ(rows(), expected) << node;
    }
    // One read when the window opened and one for each of the five nodes make six.
    EXPECT_EQ(w->opens, 1 + int(cases.size()));
}

TEST_F(TreeListShape, AnUnchangedNodeRunsNothing)
{
    open();
    select("002");
    const int opens = w->opens;
    // The row goes straight into the table behind the window's back, so it can appear in the list
    // only after a new read.
    item("I5", "blueberry", "002");

    w->TreeList.Open(); // the same node again
    EXPECT_EQ(w->opens, opens);
    EXPECT_EQ(rows(), QStringList{"I3"});

    // A placeholder stands for its parent: the node already shown.
    select("001");
    const int onFirst = w->opens;
    // Node 001 has not been expanded in this test, so its first child is still the placeholder and
    // not 001001.
    QTreeWidgetItem* placeholder = w->TreeList.Tree->FindNode(QStringLiteral("001"))->child(0);
    ASSERT_TRUE(TQZTreeView::IsPlaceholder(placeholder));
    w->TreeList.Select(placeholder);
    EXPECT_EQ(w->TreeList.Node, placeholder->parent());
    EXPECT_EQ(w->TreeList.NodeId, QStringLiteral("001"));
    EXPECT_EQ(w->opens, onFirst);

    // Nothing is read again while a row is being edited.
    w->Query->EditRecord();
    select("002");
    // The tree now stands on 002 while the grid still shows the rows of 001; the Open after
    // CancelRecord catches up.
    EXPECT_EQ(w->opens, onFirst);
    w->Query->CancelRecord();

    // Forgotten, the node is read again and shows what was added meanwhile.
    w->TreeList.Open();
    EXPECT_EQ(rows(), (QStringList{"I3", "I5"}));
    // Without this, the next Open would find 002 already shown and skip the read.
    w->TreeList.Forget();
    w->TreeList.Open();
    // One read was for 002 after the edit was cancelled, the other for the same node after Forget.
    EXPECT_EQ(w->opens, onFirst + 2);
}

TEST_F(TreeListShape, FindJoinsTheNodeAndAFirstFindCancelledShowsNothing)
{
    open(true); // the first find is cancelled (the seam rejects it)
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(caption(), QStringLiteral("查找条件：不显示资料"));
    // The order passed to FirstFind is kept although the find itself was cancelled.
    EXPECT_EQ(w->TreeList.SortSql, QStringLiteral(" ORDER BY I.ITEM_NAME"));

    select("001");
    // Queued before TakeFind, which runs the dialog and returns when it ends; the handler plays
    // the user inside it. The cast is unchecked, so the next dialog to open must be the find form.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("货品查找窗口"));
        f.FieldComboBox->setCurrentIndex(f.FieldComboBox->findText(QStringLiteral("名称")));
        // QComboBox sends activated for a user's choice and not for setCurrentIndex, so it is sent
        // by hand to make the form react to the field.
        emit f.FieldComboBox->activated(f.FieldComboBox->currentIndex());
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
        f.TextEdit->setText(QStringLiteral("apricot"));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    ASSERT_TRUE(w->TreeList.TakeFind());
    EXPECT_TRUE(w->TreeList.SortSql.isEmpty()); // the order is asked again
    w->TreeList.Open();                         // the same node, read again under the condition
    // The node and the find both apply: 001 holds apple and apricot, and the condition leaves
    // apricot.
    EXPECT_EQ(rows(), QStringList{"I2"});
    EXPECT_TRUE(caption().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(caption().contains(QStringLiteral("apricot")));
    select("002");
    EXPECT_TRUE(rows().isEmpty()); // the condition holds on every node

    // "全部数据": no condition, every row of the node.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = static_cast<TQZFindForm&>(d);
        QTest::mouseClick(f.Button_AllData, Qt::LeftButton);
        return f.result();
    });
    ASSERT_TRUE(w->TreeList.TakeFind());
    w->TreeList.Open();
    // The tree still stands on 002, so dropping the condition brings back that shelf's one item
    // and not the whole table.
    EXPECT_EQ(rows(), QStringList{"I3"});
    EXPECT_EQ(caption(), QStringLiteral("查找条件："));
    // Both queued handlers are used up, so the seam rejects this dialog. The condition stays as
    // the previous find left it, which is empty.
    EXPECT_FALSE(w->TreeList.TakeFind()); // cancelled: nothing changes
    EXPECT_EQ(w->TreeList.FindCondition, QString());
}

TEST_F(TreeListShape, TheSideStripWrapsInsteadOfWideningTheWindow)
{
    open();
    std::vector<QToolButton*> buttons;
    for (int n = 1; n <= 8; ++n)
        buttons.push_back(w->TreeList.AddStripButton<QToolButton>(QStringLiteral("SpeedButton%1").arg(n),
                                                                  QStringLiteral("按钮%1").arg(n), 98));
    // Gives the number of strip rows at a window width by counting the different top edges. The
    // wait lets the layout settle first, and the positions are mapped to the window so that
    // buttons in different parents compare.
    auto rowsAt = [&](int width) {
        w->resize(width, 600);
        QTest::qWait(0);
        QSet<int> tops;
        for (QToolButton* b : buttons) {
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(r)) << width << " " << b->objectName().toStdString();
            // Full size at every width shows that the strip wraps and does not squeeze its
            // buttons.
            EXPECT_EQ(b->size(), QSize(98, 22));
            tops.insert(r.top());
        }
        return tops.size();
    };
    // A larger minimum would stop the window from shrinking to 1024, and the widths below could
    // not be tested.
    EXPECT_LE(w->minimumSizeHint().width(), 1024);
    EXPECT_EQ(rowsAt(1400), 1);
    // The narrow width is measured before 1024, so the strip must also take rows back when the
    // window grows again.
    const int narrow = rowsAt(520);
    const int screen = rowsAt(1024);
    // Eight buttons of 98 need 784 pixels before gaps, yet they wrap at 1024, because the strip
    // has only part of the window's width.
    EXPECT_GT(screen, 1);
    EXPECT_GT(narrow, screen);
    // The last resize asked for 1024; a wider window would mean that the strip had pushed it out.
    EXPECT_EQ(w->width(), 1024);
}

} // namespace
