// The client picker: the find dialog first (cancelled, the list stays empty
// until 查找), OK only on a client, and clients added in place through the
// client editor on the picker's own list.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "QZLogonState.h"
#include "TEditClientForm.h"
#include "TQZFindForm.h"
#include "TQZTreeView.h"
#include "TSelectClientForm.h"
#include "TSelectClientRegionForm.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// The window under test is a raw pointer that TearDown deletes. That runs before the members are
// destroyed, so the form and its open query are gone before the database they use.
class ClientPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                  "VALUES ('001', 'G001', '华南', 1)");
        // In code order the names run 张三, 阿里, 北京, which is not their pinyin order, so a list
        // sorted by name can be told from one sorted by code.
        db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) VALUES "
                  "('R1', 'C001', '张三商行', '001', '未审核'), ('R2', 'C002', '阿里贸易', '001', '已审核'), "
                  "('R3', 'C003', '北京百货', '001', '未审核')");
    }
    void TearDown() override { delete picker; }
    qz::Database& db() { return tmp.db(); }

    // The find dialog's answer: all clients, or closed.
    void find(bool all)
    {
        // The answer is only queued here and runs when a dialog opens, so `all` is captured by
        // value. The cast to a reference throws if another kind of dialog comes first, and the
        // test fails instead of pressing the wrong button.
        seam.modalHandlers.push_back([all](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            all ? f.Button_AllDataClick() : f.Button_CloseClick();
            return f.result();
        });
    }
    TSelectClientForm* open(bool all)
    {
        // The find dialog is asked while the picker opens, so its answer has to be queued before
        // the form is shown.
        find(all);
        picker = TQZForm::Create<TSelectClientForm>();
        picker->show();
        return picker;
    }
    QStringList ids() const
    {
        QStringList list;
        const int column = picker->Query->fieldByName(QStringLiteral("CLIENT_ID"))->index();
        for (int r = 0; r < picker->Query->recordCount(); ++r)
            list << picker->Query->textAt(r, column);
        return list;
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TSelectClientForm* picker = nullptr;
};

TEST_F(ClientPicker, ACancelledFindLeavesTheListEmptyUntilAFind)
{
    open(false);
    EXPECT_EQ(seam.modalTitles.size(), 1u); // the find dialog, no sort question
    EXPECT_TRUE(picker->Query->active());
    EXPECT_EQ(picker->Query->recordCount(), 0);
    EXPECT_EQ(picker->SortSql, QStringLiteral(" ORDER BY CLIENT_ID"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("客户选择编辑窗口"));

    // OK, a double click, edit and approval on the empty list.
    QTest::mouseClick(picker->button_Ok, Qt::LeftButton);
    picker->DBGridDblClick();
    QTest::mouseClick(picker->button_edit, Qt::LeftButton);
    QTest::mouseClick(picker->Button_Check, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList(2, QStringLiteral("必须选择一个客户")));
    EXPECT_EQ(seam.modalTitles.size(), 1u);
    EXPECT_EQ(picker->ModalResultValue(), TQZForm::mrNone);

    // 查找 fills it; without a sort chosen the names sort in pinyin order.
    find(true);
    QTest::mouseClick(picker->button_find, Qt::LeftButton);
    // 阿里 (C002), 北京 (C003), 张三 (C001): a, b, z. The last row is therefore C001, whose record R1 is
    // checked after OK.
    EXPECT_EQ(ids(), (QStringList{"C002", "C003", "C001"}));
    picker->Query->last();
    QTest::mouseClick(picker->button_Ok, Qt::LeftButton);
    EXPECT_EQ(picker->ModalResultValue(), TQZForm::mrOk);
    EXPECT_EQ(picker->Query->fieldByName("CLIENT_RECORD_ID")->asString(), QStringLiteral("R1"));
}

TEST_F(ClientPicker, AddsAClientInPlaceThroughTheEditor)
{
    open(true);
    seam.clear();
    // Handlers are taken in the order the dialogs open. The add button opens the editor, and the
    // editor's show() opens the region picker while this handler is still running, so the region
    // answer is queued second.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& editor = dynamic_cast<TEditClientForm&>(d);
        editor.show(); // no region given: the region pick comes first
        EXPECT_EQ(editor.MoneyUpdate, nullptr);
        basedatatest::type(editor.findChild<QLineEdit*>("QZDBEdit41"), QStringLiteral("C010"));
        basedatatest::type(editor.findChild<QLineEdit*>("QZDBEdit5"), QStringLiteral("新客户"));
        QTest::mouseClick(editor.button_save, Qt::LeftButton);
        editor.hide();
        // The row was already written by button_save, so a rejected result must not take it out of
        // the picker's list.
        return int(QDialog::Rejected);
    });
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& regions = dynamic_cast<TSelectClientRegionForm&>(d);
        regions.show();
        regions.QZTreeView->RootNode()->setExpanded(true);
        regions.QZTreeView->setCurrentItem(regions.QZTreeView->FindNode(QStringLiteral("001")));
        regions.Button_okClick();
        return regions.result();
    });
    QTest::mouseClick(picker->button_add, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // One comparison covers three filled-in columns: 001 from the region pick, then the status and
    // the creator. A column left NULL makes the whole concatenation NULL and fails it.
    EXPECT_EQ(db().scalar("SELECT CLIENT_REGION_ID || STATUS || CREATE_NAME FROM QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C010'").toString(),
              QStringLiteral("001未审核管理员"));
    // Three seeded clients and the new one, which is also the current row, without another find.
    EXPECT_EQ(picker->Query->recordCount(), 4);
    EXPECT_EQ(picker->Query->fieldByName("CLIENT_NAME")->asString(), QStringLiteral("新客户"));
    // The editor worked on this same query, so the picker's own update object has to be in place
    // once the editor is closed.
    EXPECT_EQ(picker->Query->updateObject(), &picker->UpdateSQL1);
}

} // namespace
