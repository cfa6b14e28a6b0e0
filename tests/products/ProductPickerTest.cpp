// The product picker kept by a bill-like window: each show lists exactly the
// opener's condition, typed quotes and wildcards are plain text, products are
// added under the selected type, a product in stock is not deleted, and the
// duplicate check treats an empty standard like a missing one.
#include "../component/FormsFixture.h"
#include "ProductsFixture.h"
#include "ProductColumns.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldLayout.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "TQZTreeView.h"
#include "TSelectEndproductEditForm.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using qz::products::ProductLookup;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// A bill line as the order entry has it: typed number or name, the picker
// kept for the window's life, the chosen product's columns copied back.
class LineWindow : public QDialog {
public:
    // The edits and the layout are children of the dialog, so Qt deletes them with it and nothing
    // here has to.
    LineWindow()
    {
        auto* box = new QVBoxLayout(this);
        box->addWidget(number = new QLineEdit(this));
        box->addWidget(name = new QLineEdit(this));
        box->addWidget(unit = new QLineEdit(this));
    }
    QLineEdit *number, *name, *unit;
    // Made at the first pick and then reused, so anything one show leaves behind would be visible
    // in the next. It goes with the window.
    std::unique_ptr<TSelectEndproductEditForm> picker;
    QString recordId;

    // Runs one show of the picker for the typed number or name. On OK the chosen product's columns
    // are copied into the line and true is returned; on any other result the line keeps exactly
    // what was typed.
    bool pick(ProductLookup by)
    {
        if (!picker)
            picker.reset(TQZForm::Create<TSelectEndproductEditForm>());
        // Has to come before the modal call, because the show lists by this condition. The text is
        // handed over as typed, blanks included; the picker trims it.
        picker->SetLineCondition(by, by == ProductLookup::Number ? number->text() : name->text());
        if (qz::ui::execModal(*picker) != TQZForm::mrOk)
            return false;
        // The row is a map keyed by field name. A column that is not in it gives an empty text and
        // no error.
        const QVariantMap row = picker->ChosenRow();
        number->setText(row.value(QStringLiteral("ENDPRODUCT_ID")).toString());
        name->setText(row.value(QStringLiteral("ENDPRODUCT_NAME")).toString());
        unit->setText(row.value(QStringLiteral("ENDPRODUCT_UNIT")).toString());
        recordId = row.value(QStringLiteral("ENDPRODUCT_RECORD_ID")).toString();
        return true;
    }
};

TEST(ProductPickerLayout, NarrowerSlotsAndAHeightFromTheLowestLabel)
{
    using namespace qz::slotlayout;
    // Turns the default definitions into layout input in the order they are declared.
    std::vector<DefinitionRow> seed;
    for (const auto& d : qz::ProductDefaultDefinitions())
        seed.push_back({d.fieldName, d.displayName, d.findType, d.order});
    SlotLayoutResult r = layoutSlots(qz::ProductPickerLayout(), seed);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->top, 44);
    EXPECT_EQ(r.label(25).top, 48);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->width, 685);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_NAME")->left, 244);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_NAME")->width, 130);
    // Checked for null before use because the slot might not be placed at all. It is read only
    // before r is assigned again below.
    const EditorPlace* sell = r.editor("QZDBEdit_ENDPRODUCT_SELL_PRICE");
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->left, 614);
    EXPECT_TRUE(sell->visible);
    EXPECT_EQ(r.label(5).colour, std::optional<qz::TColor>(0)); // the stock's label is black
    // The note's label is the lowest, with its top at 48, and the panel's height is that plus 25,
    // so 73.
    EXPECT_EQ(r.panelHeight, std::optional<int>(48 + 25));
    // The number alone is not widened; the empty slot 2 shows its label.
    r = layoutSlots(qz::ProductPickerLayout(), {seed.front()});
    // Only the first definition, the product number, is passed now. The editor keeps its 130, and
    // the unused slot beside it stays visible with the undefined caption.
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_ID")->width, 130);
    EXPECT_TRUE(r.label(2).visible);
    EXPECT_EQ(r.label(2).caption, kUndefined);
}

// Gives each test its own database with types, two units and the user's rights, and a bill line
// that keeps one picker. A test queues what happens inside the picker with inPicker() and then
// starts it with line.pick().
class ProductPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111101"));
        // As the ids extend their parent's by three digits, 001002 lies under 001. The two units
        // let a test tell a unit taken from a product from one that is merely the first in the
        // table.
        for (const auto& [id, prior, name, order] : {std::tuple{"001", "G001", "电器", 1}, std::tuple{"001002", "001", "冰箱", 1},
                                                     std::tuple{"002", "G001", "食品", 2}})
            db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                     "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        for (const char* unit : {"台", "件"})
            db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT) VALUES (:U)"), {{"U", QString::fromUtf8(unit)}});
    }
    qz::Database& db() { return tmp.db(); }
    // The stock is 0 unless given, which leaves the product deletable. The standard is never set
    // and so is NULL, which the duplicate test starts from.
    void product(const char* record, const char* type, const char* id, const char* name, const char* unit = "台", int stock = 0)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER) VALUES (:R, :T, :I, :N, :U, :S)"),
                  {{"R", QString::fromLatin1(record)}, {"T", QString::fromLatin1(type)}, {"I", QString::fromUtf8(id)},
                   {"N", QString::fromUtf8(name)}, {"U", QString::fromUtf8(unit)}, {"S", stock}});
    }
    // A query that is not open gives an empty list, so the column is not looked up in it.
    static QStringList shown(TSelectEndproductEditForm& p)
    {
        QStringList l;
        if (!p.Query->active())
            return l;
        const int c = p.Query->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->index();
        for (int r = 0; r < p.Query->recordCount(); ++r)
            l << p.Query->textAt(r, c);
        return l;
    }
    // The next show of the picker: `drive` works in it, then it closes with
    // OK when `choose`, else with close.
    void inPicker(std::function<void(TSelectEndproductEditForm&)> drive, bool choose = false)
    {
        // This only queues the handler; it runs inside the next modal call, after inPicker() has
        // returned. Hence the copies of its two arguments. Whatever the driving function itself
        // holds by reference must live until that call.
        seam.modalHandlers.push_back([drive, choose](QDialog& d) {
            auto& p = dynamic_cast<TSelectEndproductEditForm&>(d);
            p.show();
            drive(p);
            // Closing is refused while a record is being added or edited, so the driving function
            // has to save or cancel before it returns.
            qz::guarded([&] { choose ? p.button_OkClick() : p.button_closeClick(); });
            return p.result();
        });
    }
    // Opens the ancestors from the top, then makes the node current, which lists its products. The
    // ASSERT returns from this helper only, not from the test.
    static void select(TSelectEndproductEditForm& p, const QString& id)
    {
        for (int n = 3; n < id.size(); n += 3)
            p.QZTreeView->FindNode(id.left(n))->setExpanded(true);
        QTreeWidgetItem* node = p.QZTreeView->FindNode(id);
        ASSERT_NE(node, nullptr);
        p.QZTreeView->setCurrentItem(node);
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // The line is declared last and so destroyed first: its picker goes while the database and the
    // seam still exist.
    TempDatabase tmp;
    ScriptedSeam seam;
    LineWindow line;
};

TEST_F(ProductPicker, AKeptPickerListsExactlyEachOpenersConditionAndHandsBackTheRow)
{
    product("100000000001", "001002", "A1", "电冰箱");
    product("100000000002", "002", "B1", "饼干", "件");
    product("100000000003", "002", "B2", "冰糖");

    line.number->setText(QStringLiteral(" A1 "));
    // Remembers the picker's address, to prove later that the second show uses the same object.
    TSelectEndproductEditForm* first = nullptr;
    inPicker([&](TSelectEndproductEditForm& p) {
        first = &p;
        EXPECT_EQ(shown(p), QStringList{"A1"}); // across all types
        EXPECT_EQ(p.QZTreeView->currentItem(), p.QZTreeView->RootNode());
        EXPECT_EQ(p.QZ3DLabel1->text(), QStringLiteral("查找条件：产品编号 等于 A1"));
        // Inside the picker the user narrows to a type: the condition holds there too.
        select(p, QStringLiteral("002"));
        // A1 belongs to 001002. Listing under 002 is therefore empty only if the number condition
        // still holds along with the node.
        EXPECT_TRUE(shown(p).isEmpty());
    });
    EXPECT_FALSE(line.pick(ProductLookup::Number));
    EXPECT_EQ(line.number->text(), QStringLiteral(" A1 ")); // a close leaves the line alone
    // The empty definitions got the default rows, the standard seeded narrower.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT FIELD_WIDTH FROM SYS_ENDPRODUCT_FIELD_TABLE WHERE FIELD_NAME = 'ENDPRODUCT_STANDARD'")), 30);
    // Closed but not destroyed: the line still holds it for the next pick.
    ASSERT_FALSE(line.picker->isVisible());

    line.name->setText(QStringLiteral("冰"));
    inPicker(
        [&](TSelectEndproductEditForm& p) {
            EXPECT_EQ(&p, first);
            // The picker was left on type 002 with the condition for A1. Listing A1, which lies
            // outside 002, next to B2 shows that both the node and the condition were reset. 饼干
            // does not contain the typed character.
            EXPECT_EQ(shown(p), QStringList({"A1", "B2"})); // nothing of the first show is left
            EXPECT_EQ(p.QZ3DLabel1->text(), QStringLiteral("查找条件：产品名称 相似 冰"));
            // Moves from A1 to B2, so the row handed back is the current one and not simply the
            // first.
            p.Query->last();
        },
        true);
    ASSERT_TRUE(line.pick(ProductLookup::Name));
    EXPECT_EQ(line.number->text(), QStringLiteral("B2"));
    EXPECT_EQ(line.name->text(), QStringLiteral("冰糖"));
    EXPECT_EQ(line.unit->text(), QStringLiteral("台"));
    EXPECT_EQ(line.recordId, QStringLiteral("100000000003"));

    // An empty typed text lists every product; OK on an empty list is refused.
    line.name->clear();
    inPicker([&](TSelectEndproductEditForm& p) { EXPECT_EQ(shown(p).size(), 3); });
    line.pick(ProductLookup::Name);
    // No product has this number, so the picker opens with an empty list.
    line.number->setText(QStringLiteral("NONE"));
    inPicker(
        [&](TSelectEndproductEditForm& p) {
            seam.clear();
            // A double click in the grid chooses like OK, and without a row it is refused with a
            // message.
            p.DBGridDblClick();
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个产品")});
        },
        false);
    EXPECT_FALSE(line.pick(ProductLookup::Number));
}

TEST_F(ProductPicker, AllDataInTheFindDialogListsEveryProductOfTheSelectedNode)
{
    product("100000000001", "001002", "A1", "电冰箱");
    product("100000000002", "002", "B1", "饼干");
    product("100000000003", "002", "B2", "冰糖");
    line.number->setText(QStringLiteral("B1"));
    inPicker([&](TSelectEndproductEditForm& p) {
        ASSERT_EQ(shown(p), QStringList{"B1"});
        select(p, QStringLiteral("002"));
        // The find dialog opens inside the picker's own handler, so its answer is queued here,
        // just before the click that uses it up.
        productstest::answerFindWithAllData(seam);
        qz::guarded([&] { p.button_findClick(); });
        // B2 appears because the number condition is gone; A1 does not, because the chosen node
        // 002 still limits the list.
        EXPECT_EQ(shown(p), QStringList({"B1", "B2"}));
        // The condition's text and its bound values must be cleared together, as the values belong
        // to placeholders in that text.
        EXPECT_TRUE(p.FindCondition.isEmpty());
        EXPECT_TRUE(p.FindParams.isEmpty());
    });
    line.pick(ProductLookup::Number);
    // The next opener without a condition of its own finds the picker as it was left.
    inPicker([&](TSelectEndproductEditForm& p) { EXPECT_EQ(shown(p), QStringList({"B1", "B2"})); });
    // Shown without SetLineCondition(), unlike in pick(), so the node and the lifted condition of
    // the last show are still in force.
    qz::ui::execModal(*line.picker);
}

TEST_F(ProductPicker, TypedQuotesAndWildcardsArePlainText)
{
    // Each special text has a near neighbour that a wrong reading would find too: X'1 and X1, 100%
    // and 1000, A_B and AXB.
    product("100000000001", "001", "X'1", "甲");
    product("100000000002", "001", "X1", "O'Neil 桌");
    product("100000000003", "001", "X2", "含量100%纯");
    product("100000000004", "001", "X3", "含量1000纯");
    product("100000000005", "001", "X4", "A_B");
    product("100000000006", "001", "X5", "AXB");
    // Taken as patterns, 0% would also match 含量1000纯 and A_B would match AXB. The last text, read
    // as part of the statement, would make the condition true for every row; as a plain number it
    // finds none.
    const struct {
        ProductLookup by;
        const char* typed;
        QStringList found;
    } cases[] = {
        {ProductLookup::Number, "X'1", {"X'1"}},
        {ProductLookup::Name, "O'N", {"X1"}},
        {ProductLookup::Name, "0%", {"X2"}},
        {ProductLookup::Name, "A_B", {"X4"}},
        {ProductLookup::Number, "X' OR '1'='1", {}},
    };
    for (const auto& c : cases) {
        (c.by == ProductLookup::Number ? line.number : line.name)->setText(QString::fromUtf8(c.typed));
        // The handler runs within this same turn, in the pick below, so its reference to c is
        // still valid.
        inPicker([&](TSelectEndproductEditForm& p) { EXPECT_EQ(shown(p), c.found) << c.typed; });
        line.pick(c.by);
    }
    // Nothing may have been told in any case: a quote that broke the statement would show up here
    // as an error message.
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

TEST_F(ProductPicker, AddingUnderATypeTakesItsTypeTheCurrentUnitAndAGeneratedId)
{
    // The automatic product number must be on before the add, which is when the number is filled
    // in.
    ASSERT_TRUE(SaveAutoId(QStringLiteral("产品编号"), QStringLiteral("是")));
    // Its unit is 件 while 台 comes first in the unit table, so the new product's unit can be traced
    // to this current row.
    product("100000000001", "001002", "A1", "电冰箱", "件");
    inPicker([&](TSelectEndproductEditForm& p) {
        seam.clear();
        qz::guarded([&] { p.button_addClick(); }); // the root is selected
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个产品类别节点")});
        select(p, QStringLiteral("001002"));
        // Confirms that A1 is the current row before adding, since the unit is taken from it.
        ASSERT_EQ(shown(p), QStringList{"A1"});
        qz::guarded([&] { p.button_addClick(); });
        // The field checks below only make sense on a record being inserted, so the test stops
        // here otherwise.
        ASSERT_EQ(p.Query->state(), qz::DataSetState::Insert);
        auto field = [&](const char* c) { return p.Query->fieldByName(QString::fromLatin1(c))->asString(); };
        EXPECT_EQ(field("ENDPRODUCT_TYPE_ID"), QStringLiteral("001002"));
        EXPECT_EQ(field("ENDPRODUCT_TYPE_NAME"), QStringLiteral("冰箱"));
        EXPECT_EQ(field("ENDPRODUCT_UNIT"), QStringLiteral("件"));
        EXPECT_EQ(p.Query->fieldByName(QStringLiteral("ENDPRODUCT_NUMBER"))->asFloat(), 0.0);
        // The record id is an E followed by exactly twelve digits, unlike the purely numeric ids
        // the tests insert themselves.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^E\\d{12}$")).match(field("ENDPRODUCT_RECORD_ID")).hasMatch())
            << field("ENDPRODUCT_RECORD_ID").toStdString();
        EXPECT_FALSE(field("ENDPRODUCT_ID").isEmpty()); // the number counter is on
        // While a record is being added, neither OK nor the grid may be used, so the current row
        // cannot change under the insert. Both the refused close and the later save happen in this
        // state.
        EXPECT_FALSE(p.button_Ok->isEnabled());
        EXPECT_FALSE(p.DBGrid->isEnabled());
        seam.clear();
        qz::guarded([&] { p.button_closeClick(); }); // closing while adding is refused
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先保存或取消新增的数据或修改后的数据")});
        p.Query->fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->setAsString(QStringLiteral("小冰箱"));
        seam.clear();
        qz::guarded([&] { p.button_saveClick(); });
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_FALSE(p.Query->editing());
        // Saving ends the insert and gives OK back, and the close that follows this function is no
        // longer refused.
        EXPECT_TRUE(p.button_Ok->isEnabled());
    });
    line.pick(ProductLookup::Name);
    // Reads the stored row, not the form: one product with the type, unit and record id seen
    // above, and the creator stamped with the user name from SetUp.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_NAME = '小冰箱' AND "
                                   "ENDPRODUCT_TYPE_ID = '001002' AND ENDPRODUCT_UNIT = '件' AND ENDPRODUCT_RECORD_ID LIKE 'E%' "
                                   "AND CREATE_NAME = '管理员'")),
              1);
}

TEST_F(ProductPicker, AProductInStockIsNotDeletedAndAnEmptiedOneGoesWithItsNote)
{
    product("100000000001", "001", "A1", "电冰箱", "台", 5);
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_NOTE_TABLE VALUES ('100000000001', '说明')"));
    inPicker([&](TSelectEndproductEditForm& p) {
        ASSERT_EQ(shown(p), QStringList{"A1"});
        seam.clear();
        qz::guarded([&] { p.button_deleteClick(); });
        // This is the only message, so the refusal comes before any confirmation is asked.
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("库存数量不等于零的不可以删除")});
    });
    line.pick(ProductLookup::Name);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")), 1);

    // Changed in the table while the picker is closed; the next show has to read the stock anew to
    // allow the delete.
    db().exec(QStringLiteral("UPDATE BOM_ENDPRODUCT_TABLE SET ENDPRODUCT_NUMBER = 0"));
    inPicker([&](TSelectEndproductEditForm& p) {
        seam.clear();
        qz::guarded([&] { p.button_deleteClick(); }); // the confirmation is answered yes
        // Stops the test before front() would be called on an empty list.
        ASSERT_EQ(seam.texts().size(), 1);
        EXPECT_TRUE(seam.texts().front().startsWith(QStringLiteral("请确认是否删除")));
        EXPECT_TRUE(shown(p).isEmpty());
    });
    line.pick(ProductLookup::Name);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")), 0);
    // The note row has no use without its product and has to go with it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_NOTE_TABLE")), 0);
}

TEST_F(ProductPicker, AnEmptyStandardIsADuplicateOfAMissingOrEmptyOne)
{
    product("100000000001", "001", "A1", "电冰箱"); // its standard is NULL
    const struct {
        const char* stored; // the existing row's standard; nullptr: NULL
        bool refused;
    } cases[] = {{nullptr, true}, {"", true}, {"BCD", false}};
    // The order matters. The last case is the one that saves, and it leaves a product with an
    // empty standard behind, which would make any case after it a duplicate.
    for (const auto& c : cases) {
        // An empty QVariant is stored as NULL, whereas the empty string is bound as a text of no
        // length: two different stored values that must be treated alike.
        db().exec(QStringLiteral("UPDATE BOM_ENDPRODUCT_TABLE SET ENDPRODUCT_STANDARD = :S WHERE ENDPRODUCT_RECORD_ID = '100000000001'"),
                  {{"S", c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant()}});
        inPicker([&](TSelectEndproductEditForm& p) {
            select(p, QStringLiteral("001"));
            qz::guarded([&] { p.button_addClick(); });
            // Number and name equal those of the stored product, so the standard alone decides
            // whether this is a duplicate.
            p.Query->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->setAsString(QStringLiteral("A1"));
            p.Query->fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->setAsString(QStringLiteral("电冰箱"));
            p.Query->fieldByName(QStringLiteral("ENDPRODUCT_STANDARD"))->setAsString(QString());
            seam.clear();
            qz::guarded([&] { p.button_saveClick(); });
            EXPECT_EQ(seam.texts().contains(QStringLiteral("产品重复,已有该产品记录")), c.refused)
                << (c.stored ? c.stored : "NULL") << " " << seam.texts().join('|').toStdString();
            // A refused save leaves the record in insertion, and the picker would then refuse to
            // close. After a successful save there is nothing to cancel.
            if (p.Query->editing())
                qz::guarded([&] { p.button_cancelClick(); });
        });
        line.pick(ProductLookup::Name);
    }
    // The original product and the one saved against BCD; the two refused saves have added
    // nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")), 2);
}

} // namespace
