// The product field layout and the product editor driven from the list:
// geometry of the slots, the type of new products and the save checks.
#include "../component/FormsFixture.h"
#include "ProductsFixture.h"
#include "../basedata/WindowDriving.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldLayout.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TEditEndProductForm.h"
#include "TEndProductForm.h"
#include "TQZDBComboEdit.h"
#include "TQZFindForm.h"
#include "TQZTreeView.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectForm.h"
#include "TestSupport.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qz::slotlayout;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

std::vector<DefinitionRow> seed()
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : qz::ProductDefaultDefinitions())
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

SlotLayoutResult run(const std::vector<DefinitionRow>& rows) { return layoutSlots(qz::ProductEditorLayout(), rows); }

TEST(ProductLayout, SeedDefinitionFillsTwoRowsAndPullsTheNoteUp)
{
    const SlotLayoutResult r = run(seed());
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->top, 50);
    EXPECT_EQ(r.label(25).top, 54);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_NAME")->width, 135);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_STANDARD")->width, 135);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_ID")->width, 135);
    EXPECT_EQ(r.label(6).colour, std::optional<qz::TColor>(255)); // the unit's label is red
    EXPECT_EQ(r.editor("QZDBComboEdit_ENDPRODUCT_SELL_PRICE")->left, 666);
    EXPECT_FALSE(r.label(7).visible);
}

TEST(ProductLayout, SlotCases)
{
    const DefinitionRow id{"ENDPRODUCT_ID", "产品编号", "T", "1"};
    // Nothing defined: nothing placed, labels from 3 on hidden, the note stays.
    SlotLayoutResult r = run({});
    EXPECT_FALSE(r.label(3).visible);
    EXPECT_FALSE(r.editor("QZDBEdit_ENDPRODUCT_ID") && r.editor("QZDBEdit_ENDPRODUCT_ID")->placed);

    // Only the number: it widens over slots 2 to 4.
    r = run({id});
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_ID")->width, 738);

    // Slots 0 and 26 give no place and no caption.
    for (const char* slot : {"0", "26", ""}) {
        r = run({id, {"ENDPRODUCT_NAME", "名称", "T", slot}});
        const EditorPlace* name = r.editor("QZDBEdit_ENDPRODUCT_NAME");
        EXPECT_TRUE(!name || !name->placed) << slot;
    }

    // The unit typed in gets no editor; a text field switched to typing shows its plain edit.
    r = run({id, {"ENDPRODUCT_UNIT", "单位", "T", "6"}, {"ENDPRODUCT_TEXT_FIELD1", "颜色", "T", "7"}});
    EXPECT_FALSE(r.editor("QZDBComboEdit_ENDPRODUCT_UNIT") && r.editor("QZDBComboEdit_ENDPRODUCT_UNIT")->placed);
    EXPECT_TRUE(r.editor("QZDBEdit_ENDPRODUCT_TEXT_FIELD1")->placed);
    EXPECT_TRUE(r.editor("QZDBComboEdit_ENDPRODUCT_TEXT_FIELD1")->parked);

    // In slot 5 with 6 to 8 empty a date keeps its width, a text field spans the row.
    r = run({id, {"ENDPRODUCT_DATE_FIELD1", "日期", "D", "5"}});
    EXPECT_EQ(r.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1")->width, 135);
    r = run({id, {"ENDPRODUCT_TEXT_FIELD2", "产地", "T", "5"}});
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_FIELD2")->width, 738);

    // Row 6 and row 4 filled, row 5 empty: the note goes to row 5.
    r = run({id, {"ENDPRODUCT_NAME", "名称", "T", "2"}, {"ENDPRODUCT_TEXT_FIELD1", "a", "T", "5"},
             {"ENDPRODUCT_TEXT_FIELD2", "b", "T", "9"}, {"ENDPRODUCT_TEXT_FIELD3", "c", "T", "13"},
             {"ENDPRODUCT_TEXT_FIELD4", "d", "T", "21"}, {"ENDPRODUCT_TEXT_NOTE", "备注", "T", "25"}});
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->top, 90);
}

class ProductEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111100"));
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                 "ORDER_ID) VALUES ('001', 'G001', '电器', 1)"));
        db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT) VALUES ('台')"));
        productstest::answerFindWithAllData(seam);
        list = TQZForm::Create<TEndProductForm>();
        list->show();
        window.reset(list);
    }
    qz::Database& db() { return tmp.db(); }
    // Runs `drive` inside the editor the list opens.
    void inEditor(bool add, const std::function<void(TEditEndProductForm&)>& drive)
    {
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& e = dynamic_cast<TEditEndProductForm&>(d);
            e.show();
            e.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
            drive(e);
            e.hide();
            return 0;
        });
        qz::guarded([&] { add ? list->button_addClick() : list->button_editClick(); });
    }
    void save(TEditEndProductForm& e)
    {
        seam.clear();
        qz::guarded([&] { e.button_saveClick(); });
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TEndProductForm* list = nullptr;
    std::unique_ptr<QWidget> window;
};

TEST_F(ProductEditor, SaveChecksInOrderThenTheListsRules)
{
    inEditor(true, [&](TEditEndProductForm& e) {
        ASSERT_EQ(list->Query->state(), qz::DataSetState::Insert);
        // Empty list under the root: the new product's type is the root.
        EXPECT_EQ(list->Query->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->asString(), QStringLiteral("G001"));
        // Without the currency right the sale price offers no cost price, even while editing.
        auto* sell = qobject_cast<TQZDBComboEdit*>(e.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE")));
        ASSERT_NE(sell, nullptr);
        EXPECT_LE(sell->ButtonWidth(), 1);
        EXPECT_FALSE(sell->button()->isEnabled());
        auto* number = qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->geometry().topLeft(), QPoint(63, 10));
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入产品编号")});
        basedatatest::type(number, QStringLiteral("P1"));
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_NAME"))), QStringLiteral("冰箱"));
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_STANDARD"))), QStringLiteral("BCD-180"));
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入单位")});
        list->Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(QStringLiteral("箱"));
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择产品类别")});
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& picker = dynamic_cast<TSelectEndproductTypeForm&>(d);
            picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("001")));
            picker.Button_okClick();
            return picker.result();
        });
        qz::guarded([&] { e.Button_TypeClick(); });
        EXPECT_EQ(e.Label240->text(), QStringLiteral("电器"));
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品单位数据库中没有该单位记录")});
        EXPECT_TRUE(list->Query->editing());
        list->Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(QStringLiteral("台"));
        save(e);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_FALSE(list->Query->editing());
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_ID = 'P1' AND "
                                         "ENDPRODUCT_TYPE_ID = '001' AND ENDPRODUCT_NUMBER = 0 AND CREATE_NAME = :U"),
                          {{"U", gCurrentUserName}})
                  .toInt(),
              1);

    // A second product starts with the first one's type and unit; the same number, name and standard is refused.
    inEditor(true, [&](TEditEndProductForm& e) {
        EXPECT_EQ(list->Query->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->asString(), QStringLiteral("001"));
        EXPECT_EQ(list->Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->asString(), QStringLiteral("台"));
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID"))), QStringLiteral("P1"));
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_NAME"))), QStringLiteral("冰箱"));
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_STANDARD"))), QStringLiteral("BCD-180"));
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品重复,已有该产品记录")});
        // The number is what is typed without the blanks around it.
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID"))), QStringLiteral(" P1 "));
        seam.clear();
        save(e);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品重复,已有该产品记录")});
        qz::guarded([&] { e.button_cancelClick(); });
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")).toInt(), 1);
    // The rules no longer name the closed editor's controls.
    for (const TCheckData& c : list->CheckData)
        EXPECT_TRUE(c.FocusControl.isNull());
}

} // namespace

namespace {

// Enter in an empty unit editor shows the unit list and keeps the focus there; a typed unit just moves on.
TEST_F(ProductEditor, EnterInTheUnitEditorPicksOnlyWhenEmpty)
{
    inEditor(true, [&](TEditEndProductForm& e) {
        auto* unit = qobject_cast<TQZDBComboEdit*>(e.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT")));
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->isVisible());
        list->Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(QString());
        unit->setFocus();
        int lists = 0;
        seam.modalHandlers.push_back([&](QDialog& d) {
            ++lists;
            auto& form = dynamic_cast<TSelectForm&>(d);
            EXPECT_EQ(form.Query_Select->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->asString(), QStringLiteral("台"));
            return int(TSelectForm::mrOk);
        });
        QTest::keyClick(unit, Qt::Key_Return);
        EXPECT_EQ(lists, 1);
        EXPECT_EQ(list->Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->asString(), QStringLiteral("台"));
        EXPECT_EQ(e.focusWidget(), unit);

        QTest::keyClick(unit, Qt::Key_Return); // filled now: on to the next control, no list
        EXPECT_EQ(lists, 1);
        EXPECT_NE(e.focusWidget(), unit);
        qz::guarded([&] { e.button_cancelClick(); });
    });
}

// A stock quantity has no more decimals than its unit; a unit without a
// count of decimals sets no rule.
TEST_F(ProductEditor, QuantitiesTakeTheirUnitsDecimals)
{
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT, DECIMAL_NUMBER) VALUES ('个', 0), ('公斤', 2)"));
    struct Case {
        const char *unit, *stock, *refusal;
    } cases[] = {
        {"个", "-10.5", "单位“个”没有小数,库存数量必须是整数"},
        {"公斤", "1.255", "单位“公斤”有2位小数,库存数量最多有2位小数"},
        {"个", "-10", ""},
        {"公斤", "1.25", ""},
        {"台", "0.125", ""},
    };
    int saved = 0;
    for (const Case& c : cases)
        inEditor(true, [&](TEditEndProductForm& e) {
            auto field = [&](const char* name) { return list->Query->fieldByName(QString::fromLatin1(name)); };
            field("ENDPRODUCT_ID")->setAsString(QStringLiteral("P%1").arg(saved));
            field("ENDPRODUCT_NAME")->setAsString(QString::fromUtf8(c.unit) + QString::fromLatin1(c.stock));
            field("ENDPRODUCT_TYPE_ID")->setAsString(QStringLiteral("001"));
            field("ENDPRODUCT_UNIT")->setAsString(QString::fromUtf8(c.unit));
            field("ENDPRODUCT_NUMBER")->setAsString(QString::fromLatin1(c.stock));
            save(e);
            if (*c.refusal) {
                EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.refusal)});
                EXPECT_TRUE(list->Query->editing());
                qz::guarded([&] { e.button_cancelClick(); });
            } else {
                EXPECT_TRUE(seam.texts().isEmpty()) << c.stock << seam.texts().join('|').toStdString();
                EXPECT_FALSE(list->Query->editing());
                ++saved;
            }
        });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")).toInt(), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_NUMBER = -10")).toInt(), 1);
}

// Text that is no number in the stock quantity ("12,5", a lone sign) is
// refused when the clerk leaves the field, once, in the save's words, and
// the editor keeps the focus; the save says the same once and stores nothing.
TEST_F(ProductEditor, AStockThatIsNoNumberIsRefusedWhenLeftAndAtTheSave)
{
    inEditor(true, [&](TEditEndProductForm& e) {
        auto field = [&](const char* name) { return list->Query->fieldByName(QString::fromLatin1(name)); };
        field("ENDPRODUCT_ID")->setAsString(QStringLiteral("P1"));
        field("ENDPRODUCT_NAME")->setAsString(QStringLiteral("冰箱"));
        field("ENDPRODUCT_TYPE_ID")->setAsString(QStringLiteral("001"));
        field("ENDPRODUCT_UNIT")->setAsString(QStringLiteral("台"));
        auto* stock = qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_NUMBER")));
        ASSERT_TRUE(stock && stock->isVisible());
        const QStringList refusal{QStringLiteral("库存数量必须输入一个数字")};
        for (const QString& text : typednumbers::refusedTexts()) {
            SCOPED_TRACE(text.toStdString());
            typednumbers::enter(stock, {"typed", typednumbers::Way::Typed, text, text});
            ASSERT_EQ(stock->text(), text);
            seam.clear();
            QTest::keyClick(stock, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(seam.texts(), refusal);
            EXPECT_EQ(QApplication::focusWidget(), stock);
            save(e);
            EXPECT_EQ(seam.texts(), refusal);
            EXPECT_TRUE(list->Query->editing());
        }
        qz::guarded([&] { e.button_cancelClick(); });
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")).toInt(), 0);
}

} // namespace
