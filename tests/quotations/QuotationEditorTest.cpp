// The quotation editor driven from the list: the save checks in their order
// with their messages and focus, the client carried and picked, the pickers
// of its panel, keys of quotations added in one second, and texts with
// quotes and percent signs.
#include "../basedata/WindowDriving.h"
#include "QuotationsFixture.h"
#include "TClientEndproductForm.h"
#include "TDateForm.h"
#include "TEditClientEndProductForm.h"
#include "TQZDBComboEdit.h"
#include "TQZTreeView.h"
#include "TSelectClientForm.h"
#include "TSelectEditForm.h"
#include "TSelectForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectPrintTableForm.h"

#include <QLabel>
#include <QLineEdit>

using namespace quotetest;

namespace {

class QuotationEditor : public QuoteBook {
protected:
    void SetUp() override
    {
        QuoteBook::SetUp();
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("冰箱A"));
        seam.modalHandlers.push_back(allData());
        list = TQZForm::Create<TClientEndproductForm>();
        list->show();
        window.reset(list);
    }
    // Runs `drive` inside the editor the list opens.
    void inEditor(bool add, const std::function<void(TEditClientEndProductForm&)>& drive)
    {
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& e = dynamic_cast<TEditClientEndProductForm&>(d);
            e.show();
            e.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
            drive(e);
            if (e.EditDataSet->editing())
                qz::guarded([&] { e.button_cancelClick(); });
            e.hide();
            return 0;
        });
        QTest::mouseClick(add ? list->button_add : list->button_edit, Qt::LeftButton);
    }
    QStringList save(TEditClientEndProductForm& e)
    {
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        return seam.texts();
    }
    qz::Field* field(const char* name) { return list->Query->fieldByName(QString::fromLatin1(name)); }
    // The client picker answered with the client of `clientId`.
    void pickClient(TEditClientEndProductForm& e, const char* clientId)
    {
        seam.modalHandlers.push_back([clientId](QDialog& d) {
            auto& picker = dynamic_cast<TSelectClientForm&>(d);
            picker.show(); // asks the find dialog below, then the sort
            EXPECT_TRUE(picker.Query->locate(QStringLiteral("CLIENT_ID"), {QString::fromLatin1(clientId)}));
            picker.button_OkClick();
            return picker.result();
        });
        seam.modalHandlers.push_back(allData());
        QTest::mouseClick(e.Button_Client, Qt::LeftButton);
        seam.modalHandlers.clear(); // the client list's sort question, if any, was declined
    }
    void pickType(TEditClientEndProductForm& e, const char* typeId)
    {
        seam.modalHandlers.push_back([typeId](QDialog& d) {
            auto& picker = dynamic_cast<TSelectEndproductTypeForm&>(d);
            picker.QZTreeView->RootNode()->setExpanded(true);
            picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QString::fromLatin1(typeId)));
            picker.Button_okClick();
            return picker.result();
        });
        qobject_cast<TQZDBComboEdit*>(e.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_TYPE_NAME")))->OnButtonClick();
    }

    TClientEndproductForm* list = nullptr;
    std::unique_ptr<QWidget> window;
};

TEST_F(QuotationEditor, SaveChecksInOrderWithTheirFocusThenTheRecordsRules)
{
    inEditor(true, [&](TEditClientEndProductForm& e) {
        ASSERT_EQ(list->Query->state(), qz::DataSetState::Insert);
        // The new quotation carries the client number and name of the row it came from, not its record id.
        EXPECT_EQ(field("CLIENT_ID")->asString(), QStringLiteral("C001"));
        EXPECT_TRUE(field("CLIENT_RECORD_ID")->asString().isEmpty());
        EXPECT_EQ(e.Label240->text(), QStringLiteral("客户编号:C001  客户名称:张三商行"));
        EXPECT_EQ(field("ENDPRODUCT_QUOTE_DATE")->asString(), gWorkDate);
        // Opened over the list, 50 below the top of its client area.
        EXPECT_EQ(e.frameGeometry().top(), TQZChild::ClientAreaOf(list).top() + 50);
        EXPECT_FALSE(e.Button_add->isEnabled());
        EXPECT_TRUE(e.Button_Client->isEnabled());

        const struct {
            std::function<void()> before;
            QString message;
            QString focus; // the editor focused after the refusal (empty: not checked)
        } steps[] = {
            {[&] { field("ENDPRODUCT_QUOTE_DATE")->setAsString({}); }, "必须输入报价日期", "QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"},
            {[&] { field("ENDPRODUCT_QUOTE_DATE")->setAsString("2024-05-19"); }, "必须输入产品类别",
             "QZDBComboEdit_ENDPRODUCT_TYPE_NAME"},
            {[&] {
                 field("ENDPRODUCT_TYPE_NAME")->setAsString("电器");
                 field("ENDPRODUCT_TYPE_ID")->setAsString("G001");
             },
             "必须选择产品类别", {}},
            {[&] { pickType(e, "001"); }, "必须选择一个客户", {}},
            {[&] {
                 pickClient(e, "C002");
                 field("CLIENT_NAME")->setAsString("不是这个名称");
             },
             "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称", {}},
            {[&] {
                 field("CLIENT_NAME")->setAsString("李四贸易");
                 field("ENDPRODUCT_UNIT")->setAsString("箱");
             },
             "产品单位数据库中没有该单位记录", "QZDBComboEdit_ENDPRODUCT_UNIT"},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.message.toStdString());
            s.before();
            EXPECT_EQ(save(e), QStringList{s.message});
            EXPECT_TRUE(list->Query->editing());
            if (!s.focus.isEmpty()) {
                EXPECT_EQ(e.focusWidget(), e.editor(s.focus));
            }
        }
        field("ENDPRODUCT_UNIT")->setAsString("台");
        basedatatest::type(qobject_cast<QLineEdit*>(e.editor("QZDBEdit_ENDPRODUCT_NAME")), QStringLiteral("O'Neil 100%_冰箱"));
        EXPECT_TRUE(save(e).isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_FALSE(list->Query->editing());
        EXPECT_EQ(e.Label240->text(), QStringLiteral("客户编号:C002  客户名称:李四贸易"));
    });
    // The picked client's columns came along; the record keeps what was typed, quotes and all.
    const QString id = value("SELECT CLIENT_QUOTE_ID FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_RECORD_ID = 'R2'").toString();
    EXPECT_EQ(id.size(), 12);
    EXPECT_EQ(value("SELECT ENDPRODUCT_NAME FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = :I", {{"I", id}}).toString(),
              QStringLiteral("O'Neil 100%_冰箱"));
    EXPECT_EQ(value("SELECT CREATE_NAME FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = :I", {{"I", id}}).toString(),
              gCurrentUserName);
    EXPECT_EQ(value("SELECT ENDPRODUCT_TYPE_ID FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = :I", {{"I", id}}).toString(),
              QStringLiteral("001"));
    ASSERT_TRUE(list->Query->locate(QStringLiteral("CLIENT_QUOTE_ID"), {id}));
    EXPECT_EQ(field("CLIENT_REGION_ID")->asString(), QStringLiteral("001001"));
    EXPECT_EQ(field("CLIENT_REGION_NAME")->asString(), QStringLiteral("深圳"));
    EXPECT_EQ(field("CLIENT_PHONE")->asString(), QStringLiteral("0755-1"));

    // A find on the typed name, quote and percent included, lists exactly it.
    seam.modalHandlers.push_back(findEqual(QStringLiteral("产品名称"), QStringLiteral("O'Neil 100%_冰箱")));
    QTest::mouseClick(list->button_find, Qt::LeftButton);
    EXPECT_EQ(ids(*list->Query), QStringList{id});
}

TEST_F(QuotationEditor, PickersActOnlyWhileAddingOrEditingAndTheQuoteDateIsCheckedOnEnter)
{
    db().exec("INSERT INTO SYS_CENDPRODUCT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) "
              "VALUES ('ENDPRODUCT_TEXT_FIELD1', '颜色', 'String', 'DT', 8)");
    list->QyFieldName->CloseData();
    list->QyFieldName->OpenData();
    inEditor(false, [&](TEditClientEndProductForm& e) {
        ASSERT_FALSE(list->Query->editing());
        auto* date = qobject_cast<TQZDBComboEdit*>(e.editor("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"));
        auto* unit = qobject_cast<TQZDBComboEdit*>(e.editor("QZDBComboEdit_ENDPRODUCT_UNIT"));
        const std::size_t before = seam.modalTitles.size();
        date->OnButtonClick();
        unit->OnButtonClick();
        qobject_cast<TQZDBComboEdit*>(e.editor("QZDBComboEdit_ENDPRODUCT_TYPE_NAME"))->OnButtonClick();
        QTest::mouseClick(e.Button_Client, Qt::LeftButton);
        EXPECT_EQ(seam.modalTitles.size(), before); // in browse state nothing opens

        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        ASSERT_TRUE(list->Query->editing());
        EXPECT_EQ(e.focusWidget(), date);
        const struct {
            const char* typed;
            bool picker, prompt;
        } cases[] = {{"2001-02-03", false, false}, {"", true, false}, {"2001-2-3", true, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            seam.clear();
            date->setFocus();
            date->selectAll();
            QTest::keyClick(date, Qt::Key_Backspace);
            QTest::keyClicks(date, QString::fromLatin1(c.typed));
            const std::size_t shown = seam.modalTitles.size();
            QTest::keyClick(date, Qt::Key_Return); // the picker, when it opens, is cancelled
            EXPECT_EQ(seam.modalTitles.size() - shown, c.picker ? 1u : 0u);
            EXPECT_EQ(seam.texts(), c.prompt ? QStringList{QStringLiteral("错误的日期,正确的日期格式是:\"2000-09-18\" ")}
                                             : QStringList());
            EXPECT_EQ(e.focusWidget() == date, c.picker); // a cancelled picker keeps the focus
        }
        // Text field 1 offers its list on the button only; the list writes the chosen value.
        db().exec("INSERT INTO QZ_PENDPRODUCT_TEXT_FIELD1_TABLE (ENDPRODUCT_TEXT_FIELD1) VALUES ('红色')");
        auto* text1 = qobject_cast<TQZDBComboEdit*>(e.editor("QZDBComboEdit_ENDPRODUCT_TEXT_FIELD1"));
        EXPECT_FALSE(bool(text1->OnSelect));
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& values = dynamic_cast<TSelectEditForm&>(d);
            return int(values.Query->locate(QStringLiteral("ENDPRODUCT_TEXT_FIELD1"), {QStringLiteral("红色")}) ? TQZForm::mrOk
                                                                                                                 : 0);
        });
        text1->OnButtonClick();
        EXPECT_EQ(field("ENDPRODUCT_TEXT_FIELD1")->asString(), QStringLiteral("红色"));
    });
}

// The editor opens its unit list even over no units (the quotations of one
// client tell the clerk instead); nothing is written then.
TEST_F(QuotationEditor, TheUnitListOpensOverNoUnitsAndWritesNothing)
{
    db().exec("DELETE FROM QZ_ENDPRODUCT_UNIT_TABLE");
    inEditor(false, [&](TEditClientEndProductForm& e) {
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        ASSERT_TRUE(list->Query->editing());
        const QString before = field("ENDPRODUCT_UNIT")->asString();
        const std::size_t shown = seam.modalTitles.size();
        seam.clear();
        qobject_cast<TQZDBComboEdit*>(e.editor("QZDBComboEdit_ENDPRODUCT_UNIT"))->OnButtonClick(); // answered OK
        EXPECT_EQ(seam.modalTitles.size(), shown + 1);
        EXPECT_TRUE(seam.texts().isEmpty());
        EXPECT_EQ(field("ENDPRODUCT_UNIT")->asString(), before);
    });
}

TEST_F(QuotationEditor, QuotationsAddedInOneSecondGetTwoKeys)
{
    for (int i = 0; i < 2; ++i)
        inEditor(true, [&](TEditClientEndProductForm& e) {
            pickType(e, "001");
            pickClient(e, "C001");
            EXPECT_TRUE(save(e).isEmpty()) << seam.texts().join('|').toStdString();
        });
    const QStringList keys = ids(*list->Query);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_ENDPRODUCT_TABLE").toInt(), 3);
}

TEST_F(QuotationEditor, AnotherDesksChangeOfAnotherColumnIsKeptAndADeletedQuotationIsNotWrittenAgain)
{
    inEditor(false, [&](TEditClientEndProductForm& e) {
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        ASSERT_TRUE(list->Query->editing());
        // Meanwhile another desk changes the note of the same quotation.
        tmp.second().exec("UPDATE QZ_CLIENT_ENDPRODUCT_TABLE SET ENDPRODUCT_TEXT_NOTE = '另一个柜台' WHERE CLIENT_QUOTE_ID = '240501000001'");
        field("ENDPRODUCT_QUOTE_PRICE")->setAsString("88");
        pickType(e, "001");
        pickClient(e, "C001");
        EXPECT_TRUE(save(e).isEmpty()) << seam.texts().join('|').toStdString();
    });
    EXPECT_EQ(value("SELECT ENDPRODUCT_TEXT_NOTE FROM QZ_CLIENT_ENDPRODUCT_TABLE").toString(), QStringLiteral("另一个柜台"));
    EXPECT_EQ(value("SELECT ENDPRODUCT_QUOTE_PRICE FROM QZ_CLIENT_ENDPRODUCT_TABLE").toDouble(), 88.0);

    // The other desk deletes it while it is edited here: the save says so and writes nothing.
    inEditor(false, [&](TEditClientEndProductForm& e) {
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        tmp.second().exec("DELETE FROM QZ_CLIENT_ENDPRODUCT_TABLE");
        field("ENDPRODUCT_QUOTE_PRICE")->setAsString("99");
        EXPECT_EQ(save(e).size(), 1);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_ENDPRODUCT_TABLE").toInt(), 0);
}

} // namespace

namespace {

// The entry window prints as its list does: the print button and F11 open
// the list's print chooser over the quotations it edits, with the print right.
TEST_F(QuotationEditor, PrintOpensTheListsChooserFromTheButtonAndF11)
{
    QStringList shown;
    const auto chooser = [&](QDialog& d) {
        auto& c = dynamic_cast<TSelectPrintTableForm&>(d);
        shown << c.PrintIndex;
        EXPECT_EQ(c.PrintDataSet, list->Query);
        EXPECT_FALSE(c.PrintFieldsM.empty());
        return int(QDialog::Rejected);
    };
    inEditor(false, [&](TEditClientEndProductForm& e) {
        EXPECT_TRUE(e.Button_Print->isVisible());
        seam.modalHandlers.push_front(chooser);
        QTest::mouseClick(e.Button_Print, Qt::LeftButton);
        seam.modalHandlers.push_front(chooser);
        basedatatest::key(&e, Qt::Key_F11);
    });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ClientEndproductForm"), QStringLiteral("ClientEndproductForm")}));
}

} // namespace
