// Product units, client kinds and decimals windows driven through their keys
// and edits: bounds, duplicates, refused deletes and what the rows then hold.
#include "../component/FormsFixture.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "TClientKindForm.h"
#include "TDecimalForm.h"
#include "TEndproductUnitForm.h"
#include "TQZDBComboBox.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"
#include "TestSupport.h"
#include "WindowDriving.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Common ground of the tests below: a test opens a window, sends it function keys and text, then
// compares the messages caught by the seam and the rows in the database. gtest builds a new
// fixture for each test, so rows, messages and windows do not carry over.
class BaseDataWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is a global, and the tests compare CREATE_NAME and EDIT_NAME with it, so it must be
        // set before a window saves a row.
        gCurrentUserName = QStringLiteral("管理员");
        // The user may add, edit and delete in the three programs.
        int program = 1;
        for (const char* name : {"产品单位资料录入编辑", "客户类别资料录入编辑", "金额小数位数及进位方式设置"}) {
            formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QString::fromUtf8(name), 1, program);
            // The increment belongs in this second call: both rows of a name then carry the same
            // number, 1 for the units, 2 for the client kinds and 3 for the decimals.
            formstest::rightsRow(db(), gCurrentUserId, 1, program++, QStringLiteral("1111100"));
        }
    }
    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }

    // The fixture owns the window; the plain pointer returned is for use within the test and must
    // not be deleted there. Several windows may be open at once.
    template <class W> W* open()
    {
        auto* w = TQZForm::Create<W>();
        w->show();
        windows.emplace_back(w);
        return w;
    }
    static void key(QWidget* w, int k) { basedatatest::key(w, k); }
    static void type(QLineEdit* edit, const QString& text) { basedatatest::type(edit, text); }

    // Members are destroyed in reverse order, so the windows must stay declared last: they go
    // while the seam and the database still exist.
    TempDatabase tmp;
    ScriptedSeam seam;
    std::vector<std::unique_ptr<QWidget>> windows;
};

// The upper bound is four: 5 is refused and 0 is accepted. A refused save leaves the new row in
// Insert with its text kept, which is why the second attempt retypes the number alone.
TEST_F(BaseDataWindows, UnitDecimalsBoundsAndDuplicates)
{
    auto* w = open<TEndproductUnitForm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品单位资料录入编辑窗口"));
    key(w, Qt::Key_F5);
    ASSERT_EQ(w->Query->state(), qz::DataSetState::Insert);
    type(w->QZDBEdit_ENDPRODUCT_UNIT, QStringLiteral("箱"));
    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("5"));
    // The focus is moved away first. Without this the later focus check would also pass if the
    // refusal had left the focus where typing had put it.
    w->QZDBEdit_NOTE->setFocus();
    key(w, Qt::Key_F8);
    // The seam gathers texts until it is cleared, so comparing the whole list also shows that no
    // second message appeared.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("单位小数位数不能大于四")});
    EXPECT_EQ(w->Query->state(), qz::DataSetState::Insert);
    EXPECT_EQ(w->focusWidget(), w->QZDBEdit_DECIMAL_NUMBER);

    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("0"));
    key(w, Qt::Key_F8);
    EXPECT_FALSE(w->Query->editing());
    EXPECT_EQ(value("SELECT DECIMAL_NUMBER FROM QZ_ENDPRODUCT_UNIT_TABLE WHERE ENDPRODUCT_UNIT = '箱'").toInt(), 0);
    EXPECT_EQ(value("SELECT CREATE_NAME FROM QZ_ENDPRODUCT_UNIT_TABLE").toString(), gCurrentUserName);

    // The bound message is still in the list and would spoil the next whole-list comparison.
    seam.clear();
    key(w, Qt::Key_F5);
    type(w->QZDBEdit_ENDPRODUCT_UNIT, QStringLiteral("箱"));
    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("2"));
    key(w, Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有此物资单位,物资单位名称重复")});
    EXPECT_EQ(w->Query->state(), qz::DataSetState::Insert);
    // Cancelling drops the refused duplicate, so the count finds the first unit alone.
    key(w, Qt::Key_F9);
    EXPECT_EQ(value("SELECT count(*) FROM QZ_ENDPRODUCT_UNIT_TABLE").toInt(), 1);
}

// "增加F5" starts typing in the first field of the new row.
TEST_F(BaseDataWindows, AddStartsInTheFirstField)
{
    auto* units = open<TEndproductUnitForm>();
    auto* kinds = open<TClientKindForm>();
    // The pair type is spelled out because the two windows have different classes and a braced
    // list of them would not deduce one common type.
    for (auto [w, first] : {std::pair<TQZDForm*, QLineEdit*>{units, units->QZDBEdit_ENDPRODUCT_UNIT},
                            std::pair<TQZDForm*, QLineEdit*>{kinds, kinds->QZDBEdit_CLIENT_KIND_NAME}}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->activateWindow();
        key(w, Qt::Key_F5);
        ASSERT_EQ(w->Query->state(), qz::DataSetState::Insert);
        EXPECT_EQ(w->focusWidget(), first);
        // The keys go to whichever widget holds the focus, not to `first`, so the text arrives
        // there only if F5 really moved the focus.
        QTest::keyClicks(w->focusWidget(), QStringLiteral("AB"));
        EXPECT_EQ(first->text(), QStringLiteral("AB"));
        key(w, Qt::Key_F9);
    }
}

TEST_F(BaseDataWindows, TheUnitAndKindListsOfferNoPrint)
{
    // Neither has a print: its button is hidden and F11 does nothing.
    for (TQZDForm* w : std::initializer_list<TQZDForm*>{open<TEndproductUnitForm>(), open<TClientKindForm>()}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_FALSE(w->button_print->isVisible());
        EXPECT_FALSE(w->button_print->isEnabled());
        // Adding and cancelling takes the data set into Insert and back, the moment at which
        // button states are refreshed; the print button must come out of it still disabled.
        key(w, Qt::Key_F5);
        key(w, Qt::Key_F9);
        EXPECT_FALSE(w->button_print->isEnabled()); // the data source leaves it alone
        key(w, Qt::Key_F11);
        EXPECT_TRUE(seam.messages.empty());
        EXPECT_EQ(seam.modalTitles, std::vector<QString>{});
    }
}

TEST_F(BaseDataWindows, UnitInUseIsNotDeleted)
{
    db().exec("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT, DECIMAL_NUMBER) VALUES ('个', 0), ('吨', 3)");
    // IF NOT EXISTS lets the insert below work whether or not the database already has this table.
    db().exec("CREATE TABLE IF NOT EXISTS BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID VARCHAR(16), ENDPRODUCT_UNIT VARCHAR(10))");
    db().exec("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_UNIT) VALUES ('P1', '个')");
    auto* w = open<TEndproductUnitForm>();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("个")}));
    key(w, Qt::Key_F7);
    // The refusal is the sole text, so no confirmation was asked for a unit that a product uses.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品数据库中有对该纪录的引用，记录不能删除")});
    ASSERT_TRUE(w->Query->locate(QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("吨")}));
    key(w, Qt::Key_F7);
    // The earlier refusal is still in the list, hence the look at the last text alone.
    EXPECT_EQ(seam.texts().last(), QStringLiteral("请确认是否删除 ?"));
    EXPECT_EQ(value("SELECT group_concat(ENDPRODUCT_UNIT) FROM QZ_ENDPRODUCT_UNIT_TABLE").toString(), QStringLiteral("个"));
}

TEST_F(BaseDataWindows, ClientKindsNamesIdsAndDeletes)
{
    auto* w = open<TClientKindForm>();
    key(w, Qt::Key_F5);
    type(w->QZDBEdit_CLIENT_KIND_NAME, QStringLiteral("批发"));
    type(w->QZDBEdit_CLIENT_KICKBACK_RATE, QStringLiteral("95"));
    key(w, Qt::Key_F8);
    ASSERT_FALSE(w->Query->editing()) << seam.texts().join('|').toStdString();
    const QString id = value("SELECT CLIENT_KIND_ID FROM QZ_CLIENT_KIND_TABLE").toString();
    EXPECT_EQ(id.size(), 10);
    EXPECT_EQ(value("SELECT CLIENT_KICKBACK_RATE FROM QZ_CLIENT_KIND_TABLE").toDouble(), 95.0);

    key(w, Qt::Key_F5);
    type(w->QZDBEdit_CLIENT_KIND_NAME, QStringLiteral("批发"));
    key(w, Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("客户类别重复")});
    // The refused row is still in Insert, so a new name is enough to save it. The list checked
    // just before held one text, so the first save had shown none.
    type(w->QZDBEdit_CLIENT_KIND_NAME, QStringLiteral("零售"));
    key(w, Qt::Key_F8);
    ASSERT_FALSE(w->Query->editing());
    EXPECT_NE(value("SELECT CLIENT_KIND_ID FROM QZ_CLIENT_KIND_TABLE WHERE CLIENT_KIND_NAME = '零售'").toString(), id);

    // A kind with a client stays; one without goes after the confirmation.
    db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_KIND_ID) VALUES ('C1', :K)", {{"K", id}});
    // Without this the count of one below would include the duplicate message.
    seam.clear();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_KIND_NAME"), {QStringLiteral("批发")}));
    key(w, Qt::Key_F7);
    EXPECT_EQ(seam.texts().size(), 1);
    EXPECT_TRUE(seam.texts().value(0).contains(QStringLiteral("必须先删除")));
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_KIND_NAME"), {QStringLiteral("零售")}));
    key(w, Qt::Key_F7);
    EXPECT_EQ(value("SELECT group_concat(CLIENT_KIND_NAME) FROM QZ_CLIENT_KIND_TABLE").toString(), QStringLiteral("批发"));
}

TEST_F(BaseDataWindows, DecimalsEditOnlyTheirRowsWithinTheirBounds)
{
    auto* w = open<TDecimalForm>();
    EXPECT_EQ(w->Query->recordCount(), 4); // the rows a new book starts with
    // These rows are a fixed set: a user changes them but can neither add nor delete one, although
    // the rights row is the same as for the other two windows.
    for (QToolButton* b : {w->button_add, w->button_delete, w->button_find, w->button_print})
        EXPECT_FALSE(b->isVisible() || b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(w->QZDBComboBox_SET_ABANDON->count(), 2);

    ASSERT_TRUE(w->Query->locate(QStringLiteral("FORM_NAME"), {QStringLiteral("产品销售单价")}));
    key(w, Qt::Key_F6);
    ASSERT_EQ(w->Query->state(), qz::DataSetState::Edit);
    EXPECT_TRUE(w->QZDBEdit_FORM_NAME->isReadOnly());
    // While a row is edited the options hold moEnter alone; the check after the save expects
    // moUpDn to be back.
    EXPECT_EQ(w->QZChild->Options, TQZChild::moEnter);
    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("9"));
    key(w, Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("金额小数位数不能大于八")});
    EXPECT_EQ(w->Query->state(), qz::DataSetState::Edit);

    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("3"));
    w->QZDBComboBox_SET_ABANDON->setFocus();
    w->QZDBComboBox_SET_ABANDON->setCurrentIndex(1);
    // QComboBox sends activated for a choice made by the user, not for setCurrentIndex, so the
    // test emits it to run whatever is connected to it.
    emit w->QZDBComboBox_SET_ABANDON->activated(1);
    key(w, Qt::Key_F8);
    ASSERT_FALSE(w->Query->editing()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(w->QZChild->Options, TQZChild::moEnter | TQZChild::moUpDn);
    // The return from Edit to browsing must not enable the buttons that were off when the window
    // opened.
    EXPECT_FALSE(w->button_add->isEnabled() || w->button_delete->isEnabled());
    int decimals = 0;
    QString mode;
    // Both results come back through the arguments. They start as 0 and empty, so 3 and the second
    // entry of the combo box can only come from the saved row.
    DecimalSetting(QStringLiteral("产品销售单价"), decimals, mode);
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(mode, QStringLiteral("五舍六入"));
    EXPECT_EQ(value("SELECT EDIT_NAME FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '产品销售单价'").toString(), gCurrentUserName);
    EXPECT_EQ(value("SELECT FORM_NAME FROM QZ_DECIMAL_TABLE WHERE DECIMAL_NUMBER = 3").toString(), QStringLiteral("产品销售单价"));

    // Zero places are accepted.
    key(w, Qt::Key_F6);
    type(w->QZDBEdit_DECIMAL_NUMBER, QStringLiteral("0"));
    key(w, Qt::Key_F8);
    EXPECT_FALSE(w->Query->editing());
    EXPECT_EQ(value("SELECT DECIMAL_NUMBER FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '产品销售单价'").toInt(), 0);
}

} // namespace
