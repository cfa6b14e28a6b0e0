// The data source switches buttons by state and rights and locks and colours
// the window's controls by class and tag.
#include "TQZDataSource.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// An input control of a given family on a plain line edit.
class TestControl : public QLineEdit, public IQZControl {
public:
    // The owner becomes the Qt parent, which puts the control among the window's children and
    // makes the window delete it.
    TestControl(QWidget* owner, const QString& name, TQZControlClass k, int tag) : QLineEdit(owner), kind(k)
    {
        setObjectName(name);
        qz::setTag(this, tag);
    }
    QWidget* controlWidget() override { return this; }
    TQZControlClass controlClass() const override { return kind; }
    // Passed on to the real line edit, so the tests can read the lock through isReadOnly();
    // colours and the button state are only recorded.
    void SetReadOnly(bool r) override { setReadOnly(r); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetColor(TColor c) override { color = c; }
    void SetOwnColor(TColor c) override { ownColor = c; }
    void SetFocusColor(TColor c) override { focusColor = c; }
    void SetButtonEnabled(bool e) override { buttonEnabled = e; }
    QString Text() const override { return text(); }

    TQZControlClass kind;
    // The start value 1 differs from the colours the tests assign, so a colour still at 1 was not
    // replaced.
    TColor color = 1, ownColor = 1, focusColor = 1;
    bool buttonEnabled = true;
};

class TestGrid : public QTableView, public IQZGrid {
public:
    using QTableView::QTableView;
    QWidget* gridWidget() override { return this; }
    void ApplyFieldsData() override {}
    bool LayoutApplied() const override { return applied; }
    void SetLayoutApplied(bool a) override { applied = a; }
    void PrepareGridLayout(TQZQuery&) override {}
    void ApplyLayout() override { applied = true; }
    void SetColWidthChange(bool) override {}
    bool SumListActive() const override { return true; }
    void RecalcFooters() override { ++footerRuns; }
    bool applied = false;
    int footerRuns = 0;
};

class TQZDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.db().exec("CREATE TABLE T_ITEM (ITEM_ID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(20))");
        tmp.db().exec("INSERT INTO T_ITEM VALUES ('1', 'a')");
        q.SetTableName("T_ITEM");
        q.setCachedUpdates(true);
        // The link is set in both directions: the source watches the query, and the query knows
        // its source through QZDS.
        ds.setDataSet(&q);
        q.QZDS = &ds;
        ds.ActiveColor = true;
    }
    TestControl* control(const QString& name, TQZControlClass k, int tag) { return new TestControl(&window, name, k, tag); }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    // Declared before q and ds because both take its address: members are built in this order and
    // destroyed in reverse, so the window outlives them.
    QWidget window;
    TQZQuery q{&window};
    TQZDataSource ds{&window};
};

TEST_F(TQZDataSourceTest, ButtonsFollowStateAndEachRightAlone)
{
    QPushButton add(&window), edit(&window), del(&window), save(&window), cancel(&window), print(&window);
    ds.Button_Add = &add, ds.ButtonEdit = &edit, ds.Button_Delete = &del;
    ds.Button_Save = &save, ds.ButtonCancel = &cancel, ds.ButtonPrint = &print;
    // Only one right is withdrawn, so a source that treated the rights as a single switch would
    // fail on the add or delete button.
    ds.RightEdit = false; // may add and delete, not edit
    int windowCalls = 0;
    // Assigned before HookStateChange and still expected to run afterwards, so hooking has to keep
    // the window's own handler.
    ds.OnStateChange = [&](DataSource&) { ++windowCalls; };
    ds.HookStateChange();
    q.OpenData();
    EXPECT_TRUE(add.isEnabled());
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_TRUE(del.isEnabled());
    EXPECT_TRUE(print.isEnabled());
    EXPECT_FALSE(save.isEnabled());
    q.AddRecord();
    EXPECT_FALSE(add.isEnabled());
    EXPECT_FALSE(del.isEnabled());
    EXPECT_TRUE(save.isEnabled());
    EXPECT_TRUE(cancel.isEnabled());
    q.CancelRecord();
    EXPECT_TRUE(add.isEnabled());
    EXPECT_FALSE(edit.isEnabled()) << "still no edit right after every change";
    ds.RightDelete = false;
    // A changed right is not a change of data-set state, so the buttons are brought up to date by
    // an explicit call.
    ds.EnableByRights();
    EXPECT_FALSE(del.isEnabled());
    EXPECT_TRUE(add.isEnabled());

    // Switched off: nothing changes, but the window's handler still runs.
    const int before = windowCalls;
    ds.ActiveColor = false;
    q.AddRecord();
    // The query is now inserting, yet the buttons keep their browsing state: add stays enabled and
    // save disabled, the reverse of the first AddRecord above.
    EXPECT_TRUE(add.isEnabled());
    EXPECT_FALSE(save.isEnabled());
    EXPECT_GT(windowCalls, before);
}

TEST_F(TQZDataSourceTest, ControlsLockAndColourByClassAndTag)
{
    // Three distinct values, so each assertion shows which of the colours reached a control.
    ds.BrowseColor = 0x111111, ds.EditColor = 0x222222, ds.ColorOnFocus = 0x333333;
    // The tag decides the treatment within a class: among these DBEdit controls, 0 follows the
    // edit state, while 2 and 3 stay locked even during an edit.
    auto* plain = control("Plain", TQZControlClass::DBEdit, 0);
    auto* fixed = control("Fixed", TQZControlClass::DBEdit, 2);
    auto* display = control("Display", TQZControlClass::DBEdit, 3);
    auto* search = control("Search", TQZControlClass::ComboEdit, 6);
    auto* pick = control("Pick", TQZControlClass::DBComboEdit, 0);
    auto* free = control("Free", TQZControlClass::Edit, 100);
    auto* filter = control("Filter", TQZControlClass::ComboBox, 0);
    auto* lookup = control("Lookup", TQZControlClass::LookupComboBox, 200);
    auto* grid = new TestGrid(&window);
    q.SetDBNGride(grid);
    ds.HookStateChange();
    q.OpenData();

    // The expected lock of a control in each of the two states; the same table is walked once
    // after opening and again after EditRecord.
    struct Expect {
        TestControl* c;
        bool readOnlyBrowse, readOnlyEdit;
    };
    // The lookup with tag 200 is writable in both states. Search, filter, free and grid are left
    // out because they are judged by button, enabled state or colour instead.
    const std::vector<Expect> table = {
        {plain, true, false}, {fixed, true, true}, {display, true, true}, {pick, true, false}, {lookup, false, false},
    };
    for (const auto& e : table)
        EXPECT_EQ(e.c->isReadOnly(), e.readOnlyBrowse) << e.c->objectName().toStdString();
    EXPECT_EQ(plain->color, 0x111111u);
    // While browsing, the focus colour equals the browse colour, so entering a locked field does
    // not highlight it; during an edit it becomes 0x333333.
    EXPECT_EQ(plain->focusColor, 0x111111u);
    // The two pick buttons work in opposition: the data field's opens only during an edit, the
    // search field's only while browsing.
    EXPECT_FALSE(pick->buttonEnabled);
    EXPECT_TRUE(search->buttonEnabled) << "a search field picks only while browsing";
    EXPECT_TRUE(filter->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
    // A line edit normally takes focus by Tab as well; click focus leaves this one out of the Tab
    // order while its text can still be selected.
    EXPECT_EQ(display->focusPolicy(), Qt::ClickFocus);

    q.EditRecord();
    for (const auto& e : table)
        EXPECT_EQ(e.c->isReadOnly(), e.readOnlyEdit) << e.c->objectName().toStdString();
    EXPECT_EQ(plain->color, 0x222222u);
    EXPECT_EQ(plain->ownColor, 0x222222u);
    EXPECT_EQ(plain->focusColor, 0x333333u);
    EXPECT_TRUE(pick->buttonEnabled);
    EXPECT_FALSE(search->buttonEnabled);
    // Filter and grid are disabled as whole widgets during an edit, not just made read-only, so
    // neither takes mouse or keyboard input until the record is saved.
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(free->color, 1u) << "a free input keeps its own colour";

    q.fieldByName("NAME")->setAsString("b");
    // Read just before the save, so runs caused by opening or editing do not count towards the
    // increase expected below.
    const int footers = grid->footerRuns;
    q.SaveRecord();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_GT(grid->footerRuns, footers);
    EXPECT_TRUE(plain->isReadOnly());
}

TEST_F(TQZDataSourceTest, HeaderAndLinesSourcesSplitTheControls)
{
    auto* header = control("Header", TQZControlClass::DBEdit, 0);
    // Tags from 500 mark the controls of the lines: 500 behaves there as 0 does in the header, and
    // 502 as 2, locked even while its own source edits.
    auto* line = control("Line", TQZControlClass::DBEdit, 500);
    auto* lineFixed = control("LineFixed", TQZControlClass::DBEdit, 502);
    TQZDataSource lines(&window);
    TQZQuery lineQuery(&window);
    // Both queries open the same table, so the split checked here comes from the tags and the two
    // flags, not from different data.
    lineQuery.SetTableName("T_ITEM");
    lineQuery.setCachedUpdates(true);
    lines.setDataSet(&lineQuery);
    lines.IS_DETAIL_CHANGE = true;
    lines.ActiveColor = true;
    // One source is limited to the header controls and the other to the lines; both search the
    // same window, so without this split each would also switch the other's controls.
    ds.IS_MASTER_CHANGE = true;
    ds.HookStateChange();
    lines.HookStateChange();
    q.OpenData();
    lineQuery.OpenData();
    q.EditRecord();
    EXPECT_FALSE(header->isReadOnly());
    EXPECT_TRUE(line->isReadOnly()) << "the header source leaves the lines alone";
    // The header edit ends first, so the header found locked below shows that editing a line does
    // not unlock it.
    q.CancelRecord();
    lineQuery.EditRecord();
    EXPECT_TRUE(header->isReadOnly());
    EXPECT_FALSE(line->isReadOnly());
    EXPECT_TRUE(lineFixed->isReadOnly());
}

} // namespace
