// The product-type, client-region and department trees driven through their
// windows, and the two pickers: ids, levels, refused deletes, rate pages, the
// outline print, the batch move and the employee condition.
#include "../component/FormsFixture.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZNamedParams.h"
#include "TClientRegionForm.h"
#include "TDeptForm.h"
#include "TEndproductTypeForm.h"
#include "TPrevForm.h"
#include "TQZDBEdit.h"
#include "TQZPageControl.h"
#include "TQZTreeView.h"
#include "TSelectDeptForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectForm.h"
#include "TSelectReportForm.h"
#include "TQZDBComboEdit.h"
#include "TestSupport.h"
#include "WindowDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using qz::test::DeclaredTable;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// The key columns and values of one row of a table its folder declares
// (empty for the tables declared here).
std::pair<QString, QString> rowKey(const char* table)
{
    // Both strings end in a comma and a space so that a caller can put its own column and value
    // straight after them. For the order details this gives (ORDER_RECORD_ID, DETAIL_RECORD_ID,
    // ENDPRODUCT_TYPE_ID) VALUES ('B1', 1, '002').
    static const std::map<QString, std::pair<QString, QString>> keys = {
        {"BOM_ENDPRODUCT_TABLE", {"ENDPRODUCT_RECORD_ID, ", "'R002', "}},
        {"QZ_ORDER_DETAIL_TABLE", {"ORDER_RECORD_ID, DETAIL_RECORD_ID, ", "'B1', 1, "}},
        {"QZ_SELL_DETAIL_TABLE", {"BILL_RECORD_ID, DETAIL_RECORD_ID, ", "'S1', 1, "}},
        {"QZ_ORDER_MASTER_TABLE", {"ORDER_RECORD_ID, ", "'B1', "}},
        {"QZ_SELL_MASTER_TABLE", {"BILL_RECORD_ID, ", "'S1', "}},
        {"QZ_SELL_PAY_MONEY_TABLE", {"SELL_PAY_RECORD_ID, ", "'P1', "}},
    };
    // A table without an entry gives two empty strings, not an error; pasted into the same
    // statement they leave a valid insert of one column.
    const auto it = keys.find(QString::fromLatin1(table));
    return it == keys.end() ? std::pair<QString, QString>{} : it->second;
}

// A table of another subsystem, with only the column the trees look at.
qz::TableDef usage(const char* table, const char* column)
{
    return qz::TableDef(QString::fromLatin1(table)).col(QString::fromLatin1(column), QStringLiteral("VARCHAR(16)"));
}

// Common ground of the tree tests: a test fills a code table, opens a window on it, selects a
// node, sends keys and then checks messages, tree nodes and rows. An id grows by three digits per
// level, and top-level rows name G001 as their parent.
class CodeTrees : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        // The rate pages of the type window are visible to an administrator only, so the tests
        // that use them depend on this.
        gIsAdministrator = true;
        gCompanyName = QStringLiteral("华南贸易公司");
        int program = 1;
        for (const char* name : {"产品类别资料录入编辑", "客户区域资料录入编辑", "公司部门资料录入编辑"}) {
            formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QString::fromUtf8(name), 1, program);
            // Incremented in the last use, so the catalogue row and the rights row of a name share
            // one number, from 1 to 3.
            formstest::rightsRow(db(), gCurrentUserId, 1, program++, QStringLiteral("1111100"));
        }
    }
    // These globals outlive the fixture and would leak into the next test of the same process. The
    // members are still alive here, so the windows are still open when the values change.
    void TearDown() override
    {
        gIsAdministrator = false;
        gCompanyName.clear();
    }
    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }
    QString ids(const QString& table, const QString& column)
    {
        // The inner select sorts first, so the joined text can be compared with a fixed string.
        // Duplicates stay: two rows of 001 give "001,001". An empty table gives an empty string.
        return value(QStringLiteral("SELECT group_concat(%1, ',') FROM (SELECT %1 FROM %2 ORDER BY %1) ORDERED").arg(column, table))
            .toString();
    }
    // Rows of a code tree: id, parent, name, order.
    void tree(const QString& table, const QString& idColumn, const QString& nameColumn,
              std::initializer_list<std::tuple<const char*, const char*, const char*, int>> rows)
    {
        // Table and column names are pasted into the text because SQL parameters cannot stand for
        // identifiers; the values are bound. Names need fromUtf8 for their Chinese text, while ids
        // are plain digits and letters.
        for (const auto& [id, prior, name, order] : rows)
            db().exec(QStringLiteral("INSERT INTO %1 (%2, PRIOR_ID, %3, ORDER_ID) VALUES (:I, :P, :N, :O)").arg(table, idColumn, nameColumn),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
    }
    void types(std::initializer_list<std::tuple<const char*, const char*, const char*, int>> rows)
    {
        tree(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_NAME"),
             rows);
    }

    template <class W> W* open()
    {
        auto* w = TQZForm::Create<W>();
        w->show();
        // From here the fixture owns the window, and the pointer returned stays valid until the
        // fixture is destroyed.
        windows.emplace_back(w);
        return w;
    }
    // Selects the node of `id`, expanding its ancestors on the way.
    static void select(TCodeTreeForm* w, const QString& id)
    {
        // Works from the top down, three digits at a time. For 001001001 it expands 001 at n = 3
        // and 001001 at n = 6; at n = 9 it has reached the node itself and leaves it closed. A
        // missing ancestor is skipped here and shows up in the check below.
        for (int n = 3; n <= id.size(); n += 3)
            if (QTreeWidgetItem* node = w->QZTreeView->FindNode(id.left(n)); node && n < id.size())
                node->setExpanded(true);
        QTreeWidgetItem* node = w->QZTreeView->FindNode(id);
        // An ASSERT leaves only the function it stands in, and gtest allows it only where the
        // return type is void. After a failure here the calling test goes on with the old
        // selection.
        ASSERT_NE(node, nullptr) << id.toStdString();
        w->QZTreeView->setCurrentItem(node);
    }
    static void key(QWidget* w, int k) { basedatatest::key(w, k); }
    static void type(QLineEdit* edit, const QString& text) { basedatatest::type(edit, text); }
    // Adds a node under the selected one; the new id.
    QString add(TCodeTreeForm* w, const QString& name)
    {
        key(w, Qt::Key_F5);
        EXPECT_EQ(w->Query->state(), qz::DataSetState::Insert) << seam.texts().join('|').toStdString();
        type(w->NameEdit, name);
        key(w, Qt::Key_F8);
        EXPECT_FALSE(w->Query->editing()) << seam.texts().join('|').toStdString();
        // This is the window's own description of its table, not the fixture's helper of the same
        // name, so one function serves all three windows. The id is found by name, so the name
        // must not occur twice in the table.
        const auto& t = w->tree().table;
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :N").arg(t.idColumn, t.table, t.nameColumn), {{"N", name}})
            .toString();
    }
    // Presses delete on the selected node once per use: each refuses with its
    // message, in order, until that use is removed.
    void expectRefusalsInOrder(TCodeTreeForm* w, const std::pair<const char*, const char*>* uses, size_t count)
    {
        // The array order is the order in which the window must check. Rows for all uses must
        // exist beforehand: a check that comes too early then shows its text in the wrong round.
        // Emptying the table after its refusal lets the next press reach the next use.
        for (size_t i = 0; i < count; ++i) {
            seam.clear();
            key(w, Qt::Key_F7);
            EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(uses[i].second)}) << uses[i].first;
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(uses[i].first)));
        }
    }
    // Answers the print choice dialog with its first (1) or second (2) choice.
    void choosePrint(int choice)
    {
        // The handler runs when the dialog opens, so this must be called before the print button
        // is clicked. By then this function has returned, which is why `choice` is captured by
        // value.
        seam.modalHandlers.push_back([choice](QDialog& d) {
            // A cast to a reference throws std::bad_cast if some other dialog opened, so a wrong
            // dialog cannot pass unnoticed.
            auto& f = dynamic_cast<TSelectReportForm&>(d);
            EXPECT_EQ(f.RadioButton1->text(), QStringLiteral("不打印序号"));
            EXPECT_EQ(f.RadioButton2->text(), QStringLiteral("打印序号"));
            (choice == 1 ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            // The dialog's own OK code runs and its result is handed back, so the choice takes the
            // same path as a user's click.
            f.Button_okClick();
            return f.result();
        });
    }
    // Reads one column of the rows prepared for printing, in row order, so a test can compare the
    // outline without looking at the drawn page.
    static QStringList printNames(TCodeTreeForm* w, const QString& column)
    {
        QStringList names;
        for (int r = 0; r < w->PrintList->recordCount(); ++r)
            names << w->PrintList->textAt(r, w->PrintList->fieldByName(column)->index());
        return names;
    }

    // Destroyed in reverse order: the windows go first, while the seam and the database they use
    // still exist.
    TempDatabase tmp;
    ScriptedSeam seam;
    std::vector<std::unique_ptr<QWidget>> windows;
};

// A new id is the parent's id followed by a three-digit counter among its children: 001 and 002
// under the root, then 002001 as the first child of 002.
TEST_F(CodeTrees, NewIdsAreTheParentsIdAndACounterOfThree)
{
    auto* w = open<TEndproductTypeForm>();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(w->QZTreeView->RootNode()->text(0), QStringLiteral("产品类别"));
    EXPECT_EQ(add(w, QStringLiteral("电器")), QStringLiteral("001"));
    // Getting 002 and not 001001 shows that the selection stayed on the parent after the first
    // save.
    EXPECT_EQ(add(w, QStringLiteral("食品")), QStringLiteral("002"));
    // Both appear under the root at once, in sibling order.
    QTreeWidgetItem* root = w->QZTreeView->RootNode();
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("食品"));
    // The new row also gets the next number among its siblings, here 2 after the 1 of the first
    // type.
    EXPECT_EQ(value("SELECT ORDER_ID FROM BOM_ENDPRODUCT_TYPE_TABLE WHERE ENDPRODUCT_TYPE_ID = '002'").toInt(), 2);
    select(w, QStringLiteral("002"));
    EXPECT_EQ(add(w, QStringLiteral("饮料")), QStringLiteral("002001"));
    EXPECT_EQ(value("SELECT PRIOR_ID FROM BOM_ENDPRODUCT_TYPE_TABLE WHERE ENDPRODUCT_TYPE_ID = '002001'").toString(),
              QStringLiteral("002"));
    EXPECT_EQ(value("SELECT CREATE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE WHERE ENDPRODUCT_TYPE_ID = '002001'").toString(),
              gCurrentUserName);
    // The node must be found in the window that is already open, without loading it again.
    ASSERT_NE(w->QZTreeView->FindNode(QStringLiteral("002001")), nullptr);

    // A renamed node follows its saved name; a doubled sibling order is refused.
    select(w, QStringLiteral("001"));
    key(w, Qt::Key_F6);
    type(w->NameEdit, QStringLiteral("家用电器"));
    key(w, Qt::Key_F8);
    EXPECT_EQ(w->QZTreeView->FindNode(QStringLiteral("001"))->text(0), QStringLiteral("家用电器"));
    seam.clear();
    key(w, Qt::Key_F6);
    // Order 2 belongs to 002, which has the same parent as the row being edited.
    type(w->OrderEdit, QStringLiteral("2"));
    key(w, Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("序号重复")});
    EXPECT_TRUE(w->Query->editing());
    EXPECT_FALSE(w->TreePanel->isEnabled()); // the tree waits while a record is edited
    // The refused save left the record in edit, so it takes the cancel to give the tree back.
    key(w, Qt::Key_F9);
    EXPECT_TRUE(w->TreePanel->isEnabled());
}

// Each table gets one chain of four nodes, so its deepest id has twelve digits. Adding below that
// node must be refused in all three windows, each with its own wording.
TEST_F(CodeTrees, NoLevelBelowTheFourth)
{
    types({{"001", "G001", "一级", 1}, {"001001", "001", "二级", 1}, {"001001001", "001001", "三级", 1},
           {"001001001001", "001001001", "四级", 1}});
    tree(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_NAME"),
         {{"001", "G001", "华东", 1}, {"001001", "001", "上海", 1}, {"001001001", "001001", "浦东", 1},
          {"001001001001", "001001001", "张江", 1}});
    tree(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_NAME"),
         {{"001", "G001", "销售部", 1}, {"001001", "001", "华东组", 1}, {"001001001", "001001", "上海组", 1},
          {"001001001001", "001001001", "一班", 1}});
    // The windows are opened after the rows are inserted, so their trees contain the chains from
    // the start.
    const std::pair<TCodeTreeForm*, const char*> cases[] = {{open<TEndproductTypeForm>(), "产品类别只能有四级"},
                                                            {open<TClientRegionForm>(), "客户区域只能有四级"},
                                                            {open<TDeptForm>(), "部门只能有四级"}};
    for (const auto& [w, message] : cases) {
        // All three windows report to the same seam, so the text of the previous one has to go
        // first.
        seam.clear();
        select(w, QStringLiteral("001001001001"));
        key(w, Qt::Key_F5);
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_FALSE(w->Query->editing());
    }
    EXPECT_EQ(value("SELECT count(*) FROM BOM_ENDPRODUCT_TYPE_TABLE").toInt(), 4);
}

// Type 001 has a subtype and 002 has a row in every table that can block a delete. This separates
// the refusals caused by the tree from those caused by use.
TEST_F(CodeTrees, TypeDeleteRefusalsInOrder)
{
    types({{"001", "G001", "电器", 1}, {"001001", "001", "电视", 1}, {"002", "G001", "食品", 2}});
    std::vector<std::unique_ptr<DeclaredTable>> declared;
    // The sum table is the one declared here; the other tables in the list below take their rows
    // without that. The vector keeps the declaration alive to the end of the test.
    for (const char* t : {"QZ_SELL_ENDPRODUCT_SUM_TABLE"})
        declared.push_back(std::make_unique<DeclaredTable>(usage(t, "ENDPRODUCT_TYPE_ID"), &db()));
    // The order matters: it is the order in which the refusals are expected, from the sales totals
    // down to the product table.
    const std::pair<const char*, const char*> uses[] = {
        {"QZ_SELL_ENDPRODUCT_SUM_TABLE", "产品销售统计数据库中有该产品类别，不能删除该产品类别"},
        {"QZ_SELL_DETAIL_TABLE", "产品销售数据库中有该产品类别，不能删除该产品类别"},
        {"QZ_ORDER_DETAIL_TABLE", "产品订单数据库中有该产品类别，不能删除该产品类别"},
        {"QZ_ENDPRODUCT_DETAIL_TABLE", "有该产品类别的物质入出库资料，不能删除该产品类别"},
        {"BOM_ENDPRODUCT_TABLE", "产品数据库中有该产品类别，不能删除该产品类别"}};
    // The key columns go in front where a table needs them. The products get
    // (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID) VALUES ('R002', '002'), the sum table just
    // (ENDPRODUCT_TYPE_ID) VALUES ('002').
    for (const auto& [t, m] : uses)
        db().exec(QStringLiteral("INSERT INTO %1 (%2ENDPRODUCT_TYPE_ID) VALUES (%3'002')")
                      .arg(QString::fromLatin1(t), rowKey(t).first, rowKey(t).second));
    // Both types get rates, so that the end of the test can tell deleting the rates of 002 from
    // emptying the table.
    db().exec("INSERT INTO QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE (ENDPRODUCT_TYPE_ID, ENDPRODUCT_TAX_RATE) VALUES ('002', 13), ('001', 17)");
    db().exec("INSERT INTO QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE (CLIENT_KIND_ID, ENDPRODUCT_TYPE_ID, CLIENT_KICKBACK_RATE) "
              "VALUES ('K1', '002', 95), ('K1', '001', 90)");

    auto* w = open<TEndproductTypeForm>();
    // Nothing has been selected yet, so this delete meets the root and gives the first of the two
    // texts expected below.
    key(w, Qt::Key_F7);
    select(w, QStringLiteral("001"));
    key(w, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("根节点不能删除"), QStringLiteral("请先删除该产品类别的下级产品类别")}));
    select(w, QStringLiteral("002"));
    expectRefusalsInOrder(w, uses, std::size(uses));
    // Unused now: the type goes after the confirmation, with its own rates only.
    seam.clear();
    key(w, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    EXPECT_EQ(ids("BOM_ENDPRODUCT_TYPE_TABLE", "ENDPRODUCT_TYPE_ID"), QStringLiteral("001,001001"));
    // The rate of 002 did not block the delete but went with the type; that of 001 is untouched.
    EXPECT_EQ(ids("QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE", "ENDPRODUCT_TYPE_ID"), QStringLiteral("001"));
    EXPECT_EQ(ids("QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE", "ENDPRODUCT_TYPE_ID"), QStringLiteral("001"));
    EXPECT_EQ(w->QZTreeView->FindNode(QStringLiteral("002")), nullptr);
}

// The region rows follow the pattern of the types: 001 is held by its child, 002 by four uses. The
// department part follows in the same database with a window of its own.
TEST_F(CodeTrees, RegionAndDepartmentDeleteRefusalsInOrder)
{
    tree(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_NAME"),
         {{"001", "G001", "华东", 1}, {"001001", "001", "上海", 1}, {"002", "G001", "华南", 2}});
    const std::pair<const char*, const char*> uses[] = {
        {"QZ_CLIENT_TABLE", "客户资料管理窗口里有该客户区域下的客户资料,不能删除该客户区域"},
        {"QZ_SELL_MASTER_TABLE", "产品销售资料管理窗口里有该客户区域下的产品销售资料,不能删除该客户区域"},
        {"QZ_SELL_PAY_MONEY_TABLE", "产品销售收款资料管理窗口里有该客户区域下的产品销售收款资料,不能删除该客户区域"},
        {"QZ_ORDER_MASTER_TABLE", "产品订单资料管理窗口里有该客户区域下的产品订单资料,不能删除该客户区域"}};
    // The client table has no entry in rowKey, so its row is written out here and the loop below
    // starts at the second use.
    db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID) VALUES ('C1', '002')");
    for (size_t i = 1; i < std::size(uses); ++i)
        db().exec(QStringLiteral("INSERT INTO %1 (%2CLIENT_REGION_ID) VALUES (%3'002')")
                      .arg(QString::fromLatin1(uses[i].first), rowKey(uses[i].first).first, rowKey(uses[i].first).second));

    auto* w = open<TClientRegionForm>();
    select(w, QStringLiteral("001"));
    key(w, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请先删除该客户区域的下级客户区域")});
    select(w, QStringLiteral("002"));
    expectRefusalsInOrder(w, uses, std::size(uses));
    // The four tables are empty by now, so this press gets through and removes 002.
    key(w, Qt::Key_F7);
    EXPECT_EQ(ids("QZ_CLIENT_REGION_TABLE", "CLIENT_REGION_ID"), QStringLiteral("001,001001"));

    // A department with an employee stays.
    tree(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_NAME"), {{"001", "G001", "销售部", 1}});
    db().exec("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES ('001', 'R1', 'E1', '张三')");
    auto* d = open<TDeptForm>();
    seam.clear();
    // The root is the company itself and is refused before any employee is looked for; the second
    // text belongs to department 001.
    key(d, Qt::Key_F7);
    select(d, QStringLiteral("001"));
    key(d, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("根节点不能删除"), QStringLiteral("员工数据库中有对该记录的引用,记录不能删除")}));
    db().exec("DELETE FROM QZ_EMPLOYEE_TABLE");
    key(d, Qt::Key_F7);
    // The company row G001 lives in the same table as the departments, so it is what remains once
    // the last department is gone.
    EXPECT_EQ(ids("SYS_COMPANY_TABLE", "COMPANY_ID"), QStringLiteral("G001"));
}

// Tax rates belong to top-level types. Whichever type below is selected, the page finds the row of
// the ancestor named by the first three digits: 001 for 001001001.
TEST_F(CodeTrees, TaxPageOfALevelThreeTypeEditsItsTopLevelRow)
{
    types({{"001", "G001", "电器", 1}, {"001001", "001", "电视", 1}, {"001001001", "001001", "液晶电视", 1}});
    auto* w = open<TEndproductTypeForm>();
    // The root has no record: the rate pages wait for a type.
    EXPECT_FALSE(w->QZPageControl1->RequestPage(1));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有主档数据记录，不能改变页面")});
    select(w, QStringLiteral("001001001"));
    ASSERT_TRUE(w->QZPageControl1->RequestPage(1));
    // The name shown is that of 001, not of the selected type, so the user can see whose rate is
    // about to change.
    EXPECT_EQ(w->TaxTypeName->text(), QStringLiteral("电器"));
    seam.clear();
    // Adding is refused below the top level, while editing on the same node is allowed and reaches
    // the ancestor's row.
    key(w, Qt::Key_F5);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只能给一级产品类别设置税率")});
    // Edit without a row adds the ancestor's row.
    key(w, Qt::Key_F6);
    ASSERT_EQ(w->QyEndproductTaxRate->state(), qz::DataSetState::Insert);
    type(w->QZDBEdit_ENDPRODUCT_TAX_RATE, QStringLiteral("13"));
    key(w, Qt::Key_F8);
    ASSERT_FALSE(w->QyEndproductTaxRate->editing()) << seam.texts().join('|').toStdString();
    // The row is stored under 001 although 001001001 was selected; this is what lets the other
    // subtypes share it.
    EXPECT_EQ(value("SELECT ENDPRODUCT_TYPE_ID FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE").toString(), QStringLiteral("001"));
    EXPECT_EQ(value("SELECT ENDPRODUCT_TAX_RATE FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE").toDouble(), 13.0);
    // The level-2 type shows the same row; edit changes it.
    select(w, QStringLiteral("001001"));
    EXPECT_EQ(w->QyEndproductTaxRate->fieldByName("ENDPRODUCT_TAX_RATE")->asFloat(), 13.0);
    key(w, Qt::Key_F6);
    type(w->QZDBEdit_ENDPRODUCT_TAX_RATE, QStringLiteral("17"));
    key(w, Qt::Key_F8);
    // A count of one shows that the second edit changed the existing row and did not add one for
    // 001001.
    EXPECT_EQ(value("SELECT count(*) FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE").toInt(), 1);
    EXPECT_EQ(value("SELECT max(ENDPRODUCT_TAX_RATE) FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE").toDouble(), 17.0);
    EXPECT_EQ(value("SELECT EDIT_NAME FROM QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE").toString(), gCurrentUserName);
    // A page change and the tree wait while a rate is edited.
    key(w, Qt::Key_F6);
    EXPECT_FALSE(w->QZPageControl1->RequestPage(0));
    EXPECT_FALSE(w->TreePanel->isEnabled());
    // The edit must end here, since nothing but a save or a cancel releases the page and the tree.
    key(w, Qt::Key_F9);

    // Someone else sees only the types.
    gIsAdministrator = false;
    // The flag is changed before this second window is opened, because the check concerns what a
    // window shows from its start. TearDown leaves the flag false as well.
    auto* plain = open<TEndproductTypeForm>();
    EXPECT_FALSE(plain->QZPageControl1->isVisible());
    EXPECT_TRUE(plain->RecordPanel->isVisible());
}

// A discount is stored per pair of top-level type and client kind. One type may have several
// kinds, but the same pair twice is refused.
TEST_F(CodeTrees, DiscountsPerClientKindOfATopLevelType)
{
    types({{"001", "G001", "电器", 1}, {"001001", "001", "电视", 1}});
    db().exec("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) VALUES ('K1', '批发', 1), ('K2', '零售', 2)");
    auto* w = open<TEndproductTypeForm>();
    select(w, QStringLiteral("001001"));
    ASSERT_TRUE(w->QZPageControl1->RequestPage(2));
    key(w, Qt::Key_F5);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只能给一级产品类别设置客户优惠折扣")});
    select(w, QStringLiteral("001"));
    // Adds one discount as a user would: new row, kind from the picker, rate, save. The ASSERT
    // leaves only this lambda, so the callers check the outcome themselves.
    auto addDiscount = [&](const char* kind, const char* rate) {
        key(w, Qt::Key_F5);
        ASSERT_EQ(w->QyClient->state(), qz::DataSetState::Insert);
        // Must be queued before the button click below, which opens the picker. The handler moves
        // the picker to the wanted kind and answers OK in place of the user.
        seam.modalHandlers.push_back([kind](QDialog& d) {
            auto& pick = dynamic_cast<TSelectForm&>(d);
            EXPECT_TRUE(pick.Query_Select->locate(QStringLiteral("CLIENT_KIND_ID"), {QString::fromLatin1(kind)}));
            return int(TSelectForm::mrOk);
        });
        w->QZDBComboEdit1->OnButtonClick();
        type(w->QZDBEdit_CLIENT_KICKBACK_RATE, QString::fromLatin1(rate));
        key(w, Qt::Key_F8);
    };
    addDiscount("K1", "95");
    ASSERT_FALSE(w->QyClient->editing()) << seam.texts().join('|').toStdString();
    // Joining both key columns checks them in one comparison: type 001 and kind K1.
    EXPECT_EQ(value("SELECT ENDPRODUCT_TYPE_ID || CLIENT_KIND_ID FROM QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE").toString(),
              QStringLiteral("001K1"));
    EXPECT_EQ(value("SELECT CLIENT_KICKBACK_RATE FROM QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE").toDouble(), 95.0);
    EXPECT_EQ(w->QyClient->fieldByName("CLIENT_KIND_NAME")->asString(), QStringLiteral("批发"));
    seam.clear();
    addDiscount("K1", "90");
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("该产品类别已有该客户类别优惠扣率记录,记录重复")});
    // The refused duplicate is still in Insert; without the cancel the next F5 would not start
    // from a browsing data set.
    key(w, Qt::Key_F9);
    addDiscount("K2", "98");
    EXPECT_EQ(value("SELECT count(*) FROM QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE").toInt(), 2);
}

// A switch has to change two places, the global that running code reads and the stored row; both
// are checked.
TEST_F(CodeTrees, TheSwitchesAreStoredAndFollowed)
{
    auto* w = open<TEndproductTypeForm>();
    EXPECT_FALSE(w->CheckBox2->isChecked());
    w->CheckBox2->click();
    EXPECT_TRUE(gTaxByProductType);
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("税率按产品类别")));
    w->CheckBox3->click();
    // Clicking twice turns the switch on and off again, so the stored answer must have been
    // written back to 否 and is not simply missing.
    w->CheckBox3->click();
    EXPECT_FALSE(gKickbackByProductType);
    EXPECT_EQ(value("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '客户产品类别折扣'").toString(), QStringLiteral("否"));
    // TearDown does not reset this global, so the test does; otherwise later tests would run with
    // tax by product type.
    gTaxByProductType = false;
}

// Twelve siblings are needed to get past nine: a one-digit number is followed by a space and a
// two-digit one is not, so the names line up.
TEST_F(CodeTrees, OutlineOfTwelveSiblings)
{
    // The ids are padded to three digits, 1 becoming 001 and 12 becoming 012. The first type alone
    // gets a note, to show that the note column is carried into the print.
    for (int i = 1; i <= 12; ++i)
        db().exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID, NOTE) "
                  "VALUES (:I, 'G001', :N, :O, :T)",
                  {{"I", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("类别%1").arg(i)}, {"O", i},
                   {"T", i == 1 ? QStringLiteral("常用") : QString()}});
    types({{"001001", "001", "子类", 1}, {"001002", "001", "另一子类", 2}});
    auto* w = open<TEndproductTypeForm>();
    choosePrint(1);
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    QStringList expected{QStringLiteral("1. 类别1"), QStringLiteral("  1.子类"), QStringLiteral("  2.另一子类")};
    // One arg call replaces both places of %1: 2 gives "2. 类别2" and 10 gives "10.类别10". The two
    // subtypes above have no such space, since their own group has no two-digit number.
    for (int i = 2; i <= 12; ++i)
        expected << (i < 10 ? QStringLiteral("%1. 类别%1") : QStringLiteral("%1.类别%1")).arg(i);
    EXPECT_EQ(printNames(w, "ENDPRODUCT_TYPE_NAME"), expected);
    EXPECT_EQ(printNames(w, "NOTE").value(0), QStringLiteral("常用"));
    ASSERT_TRUE(gPrevForm);
    EXPECT_FALSE(w->Report->RowNumbers);
    EXPECT_EQ(w->Report->Title, QStringLiteral("产品类别列表"));
    EXPECT_EQ(w->Report->CompanyLine, gCompanyName);
    EXPECT_EQ(w->Report->PageCount(), 1);

    // The second choice: the subtree of a type, unnumbered, with the running number; earlier rows are gone.
    select(w, QStringLiteral("001"));
    choosePrint(2);
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    // Three rows, not seventeen: the list is emptied before each print, and the selected type
    // itself leads its subtree.
    EXPECT_EQ(printNames(w, "ENDPRODUCT_TYPE_NAME"),
              (QStringList{QStringLiteral("类别1"), QStringLiteral("  子类"), QStringLiteral("  另一子类")}));
    EXPECT_TRUE(w->Report->RowNumbers);
    EXPECT_TRUE(gPrevForm->ExcelRowNumbers);
    // Cancel prints nothing.
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    EXPECT_EQ(w->PrintList->recordCount(), 3);
    EXPECT_TRUE(seam.messages.empty());
}

// "增加F5" puts the keyboard into the new node's name, whatever the tree's
// node: a department added under the company shows the department's fields.
TEST_F(CodeTrees, AddTypesIntoTheNewNodesName)
{
    types({{"001", "G001", "电器", 1}});
    tree(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_NAME"), {{"001", "G001", "销售部", 1}});
    struct Case {
        TCodeTreeForm* window;
        const char* node; // empty: the root
    };
    // One department window serves two of the cases and the panel checks after the loop, so it is
    // opened once and kept in a variable.
    auto* dept = open<TDeptForm>();
    for (const Case& c : {Case{open<TEndproductTypeForm>(), ""}, Case{open<TEndproductTypeForm>(), "001"},
                          Case{open<TClientRegionForm>(), ""}, Case{dept, ""}, Case{dept, "001"}}) {
        SCOPED_TRACE(c.window->windowTitle().toStdString() + " " + c.node);
        // An empty string starts with the terminating zero, so this test is false for it and the
        // root is selected.
        if (*c.node)
            select(c.window, QString::fromLatin1(c.node));
        else
            c.window->QZTreeView->setCurrentItem(c.window->QZTreeView->RootNode());
        c.window->activateWindow();
        key(c.window, Qt::Key_F5);
        ASSERT_EQ(c.window->Query->state(), qz::DataSetState::Insert);
        EXPECT_EQ(c.window->focusWidget(), c.window->NameEdit);
        EXPECT_TRUE(c.window->NameEdit->isVisible());
        // The keys follow the focus and are not sent to NameEdit directly, so the text lands there
        // only if F5 put the focus there.
        QTest::keyClicks(c.window->focusWidget(), QStringLiteral("AB"));
        EXPECT_EQ(c.window->NameEdit->text(), QStringLiteral("AB"));
        // The next case may use the same window, which has to be out of Insert by then.
        key(c.window, Qt::Key_F9);
    }
    // The last case was cancelled on department 001, so its fields stay in view; selecting the
    // root brings back the company's.
    EXPECT_EQ(dept->Panels->currentWidget(), dept->RecordPanel);
    dept->QZTreeView->setCurrentItem(dept->QZTreeView->RootNode());
    EXPECT_EQ(dept->Panels->currentWidget(), dept->CompanyPanel);
}

TEST_F(CodeTrees, DepartmentsCompanyRowAndPicker)
{
    // Registers a receiver and a main window for as long as the test runs. The destructor body
    // runs before the members are destroyed, so the pointers are withdrawn while they are still
    // valid.
    struct MainWindow {
        QObject receiver;
        QWidget window;
        MainWindow() { TQZChild::SetMainReceiver(&receiver, &window); }
        ~MainWindow() { TQZChild::SetMainReceiver(nullptr, nullptr); }
    } main;
    auto* w = open<TDeptForm>();
    EXPECT_EQ(w->QZTreeView->RootNode()->text(0), gCompanyName);
    EXPECT_EQ(w->Panels->currentWidget(), w->CompanyPanel);
    // The root is selected, so this edits the company row itself and not a department.
    key(w, Qt::Key_F6);
    ASSERT_TRUE(w->Query->editing());
    type(w->QZDBEdit_COMPANY_NAME, QStringLiteral("华北贸易公司"));
    type(w->findChild<QLineEdit*>("QZDBEdit_Company_COMPANY_PHONE"), QStringLiteral("010-1234"));
    key(w, Qt::Key_F8);
    ASSERT_FALSE(w->Query->editing()) << seam.texts().join('|').toStdString();
    // Saving the company row must also reach the globals, the main window's title and the root
    // node; the checks below take them one after another.
    EXPECT_EQ(gCompanyName, QStringLiteral("华北贸易公司"));
    EXPECT_EQ(gCompanyPhone, QStringLiteral("010-1234"));
    EXPECT_EQ(main.window.windowTitle(), QStringLiteral("华北贸易公司dododazu"));
    EXPECT_EQ(w->QZTreeView->RootNode()->text(0), gCompanyName);
    // The row keeps its own parent G002, so a rename does not turn the company into a department
    // under G001.
    EXPECT_EQ(value("SELECT COMPANY_NAME || PRIOR_ID FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'").toString(),
              QStringLiteral("华北贸易公司G002"));

    // Departments: "001", "001001", with their phones in the outline.
    EXPECT_EQ(add(w, QStringLiteral("销售部")), QStringLiteral("001"));
    // The company panel is still shown because adding leaves the parent, here the root, selected.
    EXPECT_EQ(w->Panels->currentWidget(), w->CompanyPanel);
    select(w, QStringLiteral("001"));
    EXPECT_EQ(w->Panels->currentWidget(), w->RecordPanel);
    EXPECT_EQ(add(w, QStringLiteral("华东组")), QStringLiteral("001001"));
    // The phone is written straight to the table after the window has loaded, so finding it in the
    // outline shows that printing reads the table again.
    db().exec("UPDATE SYS_COMPANY_TABLE SET COMPANY_PHONE = '021-888' WHERE COMPANY_ID = '001001'");
    w->QZTreeView->setCurrentItem(w->QZTreeView->RootNode());
    choosePrint(1);
    QTest::mouseClick(w->button_print, Qt::LeftButton);
    // Neither group reaches ten entries, so there is no space after the number, unlike in the
    // outline of twelve.
    EXPECT_EQ(printNames(w, "COMPANY_NAME"), (QStringList{QStringLiteral("1.销售部"), QStringLiteral("  1.华东组")}));
    EXPECT_EQ(printNames(w, "COMPANY_PHONE").value(1), QStringLiteral("021-888"));
    EXPECT_EQ(w->Report->Columns.at(1).Caption, QStringLiteral("联系电话"));

    // The picker: the root itself is a choice.
    TSelectDeptForm picker;
    // The root's id and name are given from outside before the dialog is shown; they are what it
    // returns if the user just presses OK.
    picker.RootId = QStringLiteral("G001");
    picker.RootName = gCompanyName;
    picker.show();
    QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
    EXPECT_EQ(picker.result(), 1);
    EXPECT_EQ(picker.DeptId + picker.DeptName, QStringLiteral("G001华北贸易公司"));
    picker.show();
    picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("001")));
    // The child is looked up after its parent has been expanded, in the same order as in the
    // fixture's select.
    picker.QZTreeView->FindNode(QStringLiteral("001"))->setExpanded(true);
    picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("001001")));
    QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
    EXPECT_EQ(picker.DeptId + picker.DeptName, QStringLiteral("001001华东组"));
    picker.show(); // every show starts at the root
    EXPECT_EQ(picker.DeptId, QStringLiteral("G001"));
}

// The move updates several tables in one transaction. With the third update refused, the two
// tables already changed must get their old contents back.
TEST_F(CodeTrees, BatchMoveWhoseThirdStepFailsChangesNothing)
{
    types({{"001", "G001", "电器", 1}, {"001001", "001", "电视", 1}, {"002", "G001", "食品", 2}});
    // A recorded month leads to a cost table of its own: 2003年05月 stands for
    // QZ_ENDPRODUCT_COST200305_TABLE, which is declared next.
    db().exec("INSERT INTO QZ_ENDPRODUCT_COST_MONTH_TABLE (ENDPRODUCT_COST_MONTH) VALUES ('2003年05月')");
    DeclaredTable cost(usage("QZ_ENDPRODUCT_COST200305_TABLE", "ENDPRODUCT_TYPE_ID"), &db());
    const char* tables[] = {"QZ_ENDPRODUCT_COST200305_TABLE", "QZ_ENDPRODUCT_MONTH_TABLE", "QZ_POS_SELL_DETAIL_TABLE",
                            "BOM_ENDPRODUCT_TABLE", "QZ_SUM_POS_DETAIL_TABLE", "QZ_SUM_POS_SELL_DETAIL_TABLE"};
    // Every table gets a row of 001 and one of its subtype 001001, so a move that wrongly took the
    // subtype along would show. The product table needs a record id as well.
    for (const char* t : tables)
        db().exec(rowKey(t).first.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 (ENDPRODUCT_TYPE_ID) VALUES ('001'), ('001001')").arg(QString::fromLatin1(t))
                      : QStringLiteral("INSERT INTO %1 (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID) VALUES ('R1', '001'), ('R2', '001001')")
                            .arg(QString::fromLatin1(t)));
    // Makes updates of the sales detail table fail until allowWrites is called; the two tables
    // before it in the list still accept theirs.
    qz::test::refuseWrites(db(), "T_FAIL", "UPDATE", "QZ_POS_SELL_DETAIL_TABLE");
    // One string of sorted ids per table, so the state before and after the move can be compared
    // as a whole.
    auto contents = [&] {
        QStringList all;
        for (const char* t : tables)
            all << ids(QString::fromLatin1(t), QStringLiteral("ENDPRODUCT_TYPE_ID"));
        return all;
    };
    const QStringList before = contents();

    auto* w = open<TEndproductTypeForm>();
    select(w, QStringLiteral("001"));
    // A handler answers one dialog, so this is called before each click that opens the picker. It
    // chooses 002 as the target.
    auto pickTarget = [this] {
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& picker = dynamic_cast<TSelectEndproductTypeForm&>(d);
            picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("002")));
            picker.Button_okClick();
            return picker.result();
        });
    };
    pickTarget();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("是否将该产品类别下的产品全部移动到其他产品类别下 ?"),
                                         QStringLiteral("产品销售数据库中该产品类别移动发生错误")}));
    EXPECT_EQ(contents(), before);
    // A transaction left open after the failure would take in the later statements of this test.
    EXPECT_EQ(db().transactionDepth(), 0);

    // Once the table takes the update, every table moves; the subtype's rows stay.
    qz::test::allowWrites(db(), "T_FAIL", "QZ_POS_SELL_DETAIL_TABLE");
    seam.clear();
    pickTarget();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("批处理完成"));
    // The rows of 001 now read 002, while those of 001001 stay, which sorts to "001001,002" in
    // every table.
    for (const QString& c : contents())
        EXPECT_EQ(c, QStringLiteral("001001,002"));

    // A month whose cost table is missing fails the first step.
    db().exec("INSERT INTO QZ_ENDPRODUCT_COST_MONTH_TABLE (ENDPRODUCT_COST_MONTH) VALUES ('2003年06月')");
    // Called directly, without window or picker, to move 002 back to 001. June is now listed but
    // has no cost table, so the first update already fails and the error text is returned.
    EXPECT_EQ(TEndproductTypeForm::MoveType(w->Rights, QStringLiteral("002"), QStringLiteral("001"), nullptr),
              QStringLiteral("产品成本数据库中该产品类别移动发生错误"));
    EXPECT_EQ(ids("QZ_ENDPRODUCT_MONTH_TABLE", "ENDPRODUCT_TYPE_ID"), QStringLiteral("001001,002"));
}

// Adds four departments and four employees to the tree fixture. One employee sits directly under
// the company G001 and department 003 has none, which covers both ends of the listing.
class EmployeePicker : public CodeTrees {
protected:
    void SetUp() override
    {
        // The base class must run first; it sets the globals and rights, and this function
        // replaces it.
        CodeTrees::SetUp();
        tree(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_NAME"),
             {{"001", "G001", "销售部", 1}, {"001001", "001", "华东组", 1}, {"002", "G001", "财务部", 2}, {"003", "G001", "空部门", 3}});
        int n = 0;
        // The record ids follow this order, R1 to R4, while the employee ids are deliberately
        // mixed: E1 is R2. A list that reads E0 to E3 is therefore sorted and not in order of
        // insertion.
        for (const auto& [dept, id, name] : {std::tuple{"001", "E3", "张三"}, {"001001", "E1", "O'Brien"},
                                              {"002", "E2", "李四"}, {"G001", "E0", "王五"}})
            db().exec("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES (:C, :R, :I, :N)",
                      {{"C", QString::fromLatin1(dept)}, {"R", QStringLiteral("R%1").arg(++n)}, {"I", QString::fromLatin1(id)},
                       {"N", QString::fromUtf8(name)}});
    }
    static QString listed(TSelectEmployeeForm& p)
    {
        QStringList names;
        for (int r = 0; r < p.Query_Select->recordCount(); ++r)
            names << p.Query_Select->textAt(r, p.Query_Select->fieldByName("EMPLOYEE_ID")->index());
        return names.join(',');
    }
    static void choose(TSelectEmployeeForm& p, const QString& dept)
    {
        // The first three digits name the top-level department, which has to be open before a
        // department below it is looked up. This covers the two levels used here.
        if (QTreeWidgetItem* top = p.QZTreeView->FindNode(dept.left(3)))
            top->setExpanded(true);
        p.QZTreeView->setCurrentItem(p.QZTreeView->FindNode(dept));
    }
};

TEST_F(EmployeePicker, ListsTheDepartmentAndItsSubDepartments)
{
    TSelectEmployeeForm p;
    p.show();
    EXPECT_EQ(listed(p), QStringLiteral("E0,E1,E2,E3")); // the root: everyone
    choose(p, QStringLiteral("001"));
    // Department 001 has E3 itself and gets E1 from its subdepartment 001001; E2 and E0 belong
    // elsewhere.
    EXPECT_EQ(listed(p), QStringLiteral("E1,E3"));
    EXPECT_EQ(p.Query_Select->fieldByName("COMPANY_NAME")->asString(), QStringLiteral("华东组"));
    // With the box switched over, employees of subdepartments drop out and the list is read again
    // at once.
    p.CheckBox1->click();
    EXPECT_EQ(listed(p), QStringLiteral("E3"));
    // An empty department leaves no employee to choose, so OK gives a message and the dialog stays
    // open.
    choose(p, QStringLiteral("003"));
    QTest::mouseClick(p.Button_OK, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个人员记录")});
    EXPECT_TRUE(p.isVisible());
    // With this set, a selected department is enough: the same empty 003 that was refused above is
    // now accepted.
    p.TreeNodeRequired = true;
    QTest::mouseClick(p.Button_OK, Qt::LeftButton);
    EXPECT_EQ(p.result(), 1);
}

TEST_F(EmployeePicker, FilterConditionOfANameWithAQuote)
{
    TSelectEmployeeForm p;
    // Both start with recognisable values to tell them apart after the cancel: the shown text is
    // kept, the condition is cleared.
    QString shown = QStringLiteral("旧值"), condition = QStringLiteral("x");
    EXPECT_TRUE(PickEmployeeFilter(&p, shown, condition)); // cancelled
    EXPECT_EQ(shown, QStringLiteral("旧值"));
    EXPECT_TRUE(condition.isEmpty());

    seam.modalHandlers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<TSelectEmployeeForm&>(d);
        // The picker is shown first so that its list holds the employees before one is looked up;
        // F3 then confirms as a user would from the keyboard.
        picker.show();
        EXPECT_TRUE(picker.Query_Select->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("E1")}));
        QTest::keyClick(&picker, Qt::Key_F3);
        return picker.result();
    });
    EXPECT_TRUE(PickEmployeeFilter(&p, shown, condition));
    EXPECT_EQ(shown, QStringLiteral("O'Brien"));
    // The quote in the name is doubled, as SQL requires inside a literal; a single one would end
    // the text after the O.
    EXPECT_EQ(condition, QStringLiteral("EMPLOYEE_NAME = 'O''Brien' AND EMPLOYEE_ID = 'E1'"));
    // The condition is run as real SQL and must find R2, the record of E1, which proves more than
    // its spelling.
    EXPECT_EQ(value("SELECT group_concat(EMPLOYEE_RECORD_ID) FROM QZ_EMPLOYEE_TABLE WHERE " + condition).toString(),
              QStringLiteral("R2"));
}

} // namespace
