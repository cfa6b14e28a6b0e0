// The pop-up bases: the record editor on its caller's query and the bill
// window with header and lines on a real database.
#include "FormsFixture.h"
#include "TQZAppPopBillForm.h"
#include "TQZAppPopForm.h"
#include "TQZBasePopEditShowForm.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace formstest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Drives the pop-up forms with key presses over a temporary database and checks three things: the
// rows stored in the tables, the states of the two queries, and the messages caught by the
// scripted seam. The bill tests call openBills() first and then show a window on the fixture's own
// queries, so the form and the test see the same datasets. Dialogs and questions are answered
// through handlers and answers queued in the seam before the key that raises them. The tests
// delete their forms at the end, while the queries still exist.
class PopFormsTest : public ::testing::Test {
protected:
    // One bill B0 with one line L0. The counts in the tests start from these, so a 2 in T_BILL
    // means B0 and one new header.
    void SetUp() override
    {
        db().exec(QStringLiteral("CREATE TABLE T_BILL (BILL_RECORD_ID VARCHAR(14) PRIMARY KEY, BILL_ID VARCHAR(20), "
                                 "STATUS VARCHAR(10), CREATE_NAME VARCHAR(20))"));
        db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_RECORD_ID VARCHAR(14) PRIMARY KEY, BILL_RECORD_ID "
                                 "VARCHAR(14), PRODUCT VARCHAR(20), CREATE_NAME VARCHAR(20))"));
        db().exec(QStringLiteral("INSERT INTO T_BILL VALUES ('B0', '0001', '未审核', 'x')"));
        db().exec(QStringLiteral("INSERT INTO T_LINE VALUES ('L0', 'B0', '旧货', 'x')"));
    }
    qz::Database& db() { return tmp.db(); }
    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    // Builds the three update statements from the column list, so the list must name real columns
    // of the table and contain the key. The query caches its changes and writes them through these
    // statements.
    static void layout(TQZQuery& q, qz::UpdateSql& u, const QString& table, const QStringList& cols, const QString& key)
    {
        q.setDatabaseName(DbName());
        q.SetTableName(table);
        q.setCachedUpdates(true);
        QStringList sets, params;
        for (const QString& c : cols) {
            sets << c + QStringLiteral(" = :") + c;
            params << QLatin1Char(':') + c;
        }
        // For T_LINE this ends in WHERE LINE_RECORD_ID = :OLD_LINE_RECORD_ID. The key also stands
        // in the SET list with its new value, so the row must be searched by its old one.
        u.modifySql = {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")),
                       QStringLiteral("WHERE ") + key + QStringLiteral(" = :OLD_") + key};
        u.insertSql = {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                       + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')')};
        u.deleteSql = {QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = :OLD_") + key};
        q.setUpdateObject(&u);
    }

    // The caller's bill query and the bill window's line query, coupled.
    void openBills()
    {
        layout(master, masterUpd, QStringLiteral("T_BILL"), {"BILL_RECORD_ID", "BILL_ID", "STATUS", "CREATE_NAME"},
               QStringLiteral("BILL_RECORD_ID"));
        layout(lines, linesUpd, QStringLiteral("T_LINE"), {"LINE_RECORD_ID", "BILL_RECORD_ID", "PRODUCT", "CREATE_NAME"},
               QStringLiteral("LINE_RECORD_ID"));
        master.setSql(QStringLiteral("SELECT * FROM T_BILL ORDER BY BILL_RECORD_ID"));
        master.KeyValue = QStringLiteral("BILL_RECORD_ID");
        master.DetailTable = QStringLiteral("T_LINE");
        // One rule for each column that a new bill gets filled in; BILL_ID has none and stays for
        // the user.
        masterRules.resize(3);
        masterRules[0] = {QStringLiteral("BILL_RECORD_ID"), QStringLiteral("单据"), {}, 0, {}, {}, QStringLiteral("T"), QStringLiteral("B")};
        masterRules[1] = {QStringLiteral("STATUS"), QStringLiteral("状态"), {}, 0, QStringLiteral("未审核"), {}, QStringLiteral("A"), {}};
        masterRules[2] = {QStringLiteral("CREATE_NAME"), QStringLiteral("建档"), {}, 0, QStringLiteral("甲"), {}, QStringLiteral("A"), {}};
        master.SetInsertData(&masterRules);
        lineRules.resize(3);
        lineRules[0] = {QStringLiteral("LINE_RECORD_ID"), QStringLiteral("明细"), {}, 0, {}, {}, QStringLiteral("T"), QStringLiteral("L")};
        // The value comes from the current record of master, not from a fixed text. This puts a
        // new line under the bill that is being entered.
        lineRules[1] = {QStringLiteral("BILL_RECORD_ID"), QStringLiteral("单据"), {}, 0, QStringLiteral("BILL_RECORD_ID"), &master, QStringLiteral("B"), {}};
        lineRules[2] = {QStringLiteral("CREATE_NAME"), QStringLiteral("建档"), {}, 0, QStringLiteral("甲"), {}, QStringLiteral("A"), {}};
        lines.SetInsertData(&lineRules);
        master.ChildOpen.Links[0] = {QStringLiteral("BILL_RECORD_ID"), QStringLiteral("BILL_RECORD_ID"), QStringLiteral("C")};
        // The statement stops after WHERE because the link above supplies the condition that ties
        // the lines to the current bill.
        master.ChildOpen.BaseSql = QStringLiteral("SELECT * FROM T_LINE WHERE ");
        master.ChildOpen.Query = &lines;
        master.ChildOpen.Enabled = true;
        // The line query gets a complete statement of its own and is opened before the bill query.
        // It starts on the lines of B0, the only stored bill and so the one master lands on.
        lines.setSql(QStringLiteral("SELECT * FROM T_LINE WHERE BILL_RECORD_ID = 'B0'"));
        lines.OpenData();
        master.OpenData();
    }
    // Needs openBills() to have run. The window only borrows the two queries, and the caller
    // deletes the returned form. The queries are set before show().
    TQZAppPopBillForm* billWindow()
    {
        auto* f = TQZForm::Create<TQZAppPopBillForm>();
        f->MasterQuery = &master;
        f->DetailQuery = &lines;
        f->BillNoun = QStringLiteral("订单");
        f->LineNoun = QStringLiteral("明细");
        f->show();
        return f;
    }
    // The key goes to the child that has the focus, as a typed key would, and to the form itself
    // only if no child has it.
    void press(QWidget* form, int key) { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(key)); }

    // Declared first and so destroyed last: the queries below work on this database and must be
    // gone before it is.
    TempDatabase tmp;
    ScriptedSeam seam;
    TQZQuery master, lines;
    qz::UpdateSql masterUpd, linesUpd;
    TInsertDataArray masterRules, lineRules;
};

} // namespace

TEST_F(PopFormsTest, RecordEditorWithoutRightsAndItsCloseRules)
{
    TQZQuery q;
    layout(q, masterUpd, QStringLiteral("T_BILL"), {"BILL_RECORD_ID", "BILL_ID", "STATUS", "CREATE_NAME"},
           QStringLiteral("BILL_RECORD_ID"));
    // A condition that is never true gives an open query without records, which is what the
    // refusal of F3 below needs.
    q.setSql(QStringLiteral("SELECT * FROM T_BILL WHERE 1 = 0"));
    q.OpenData();
    auto* editor = TQZForm::Create<TQZBasePopEditShowForm>();
    editor->EditDataSet = &q;
    editor->show();
    for (QPushButton* b : {editor->Button_add, editor->button_edit, editor->button_delete, editor->Button_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    press(editor, Qt::Key_F3); // empty: nothing to choose
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个记录")});
    EXPECT_TRUE(editor->isVisible());

    // Rights copied in by the list: the editor adds on its caller's query.
    auto* second = TQZForm::Create<TQZBasePopEditShowForm>();
    // The first editor had all four buttons disabled because nobody set its rights. They are set
    // here before show(), and F5 then works on the same query.
    second->Rights.Add = second->Rights.Edit = second->Rights.Delete = true;
    second->EditDataSet = &q;
    second->show();
    press(second, Qt::Key_F5);
    EXPECT_EQ(q.state(), qz::DataSetState::Insert);
    EXPECT_TRUE(second->Adding);
    seam.clear();
    // While the insert is pending, close() returns false and the form stays. F9 cancels the
    // insert, after which the same call succeeds.
    EXPECT_FALSE(second->close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口")});
    press(second, Qt::Key_F9);
    EXPECT_TRUE(second->close());
    EXPECT_FALSE(second->isVisible()); // hidden, freed by its caller
    delete second;
    delete editor;
}

TEST_F(PopFormsTest, NewBillThenCancelLeavesNoHeader)
{
    openBills();
    TQZAppPopBillForm* f = billWindow();
    press(f, Qt::Key_F3);
    ASSERT_TRUE(f->NewBill());
    // The header row is in the table at once; its first line is being entered.
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 2);
    // The header is already written and open again for changes, hence Edit and not Insert; only
    // the line is a record still to be stored.
    EXPECT_EQ(lines.state(), qz::DataSetState::Insert);
    EXPECT_EQ(master.state(), qz::DataSetState::Edit);
    // Closing now would leave the empty bill behind.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先保存或取消新增的数据或修改后的数据")});
    // Emptied here so that the check after F9 proves that cancelling asks and tells nothing.
    seam.clear();
    press(f, Qt::Key_F9);
    // Cancel has to delete a stored row here, not just drop an unsaved one: the count falls from 2
    // back to 1, and the current record is B0 again.
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    EXPECT_EQ(master.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QStringLiteral("B0"));
    EXPECT_FALSE(master.editing());
    EXPECT_TRUE(lines.active());
    EXPECT_TRUE(seam.texts().isEmpty());
    // The next new bill works again.
    press(f, Qt::Key_F3);
    EXPECT_TRUE(f->NewBill());
    press(f, Qt::Key_F9);
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    delete f;
}

// Without lines, B0 looks just like a new header whose first line was never entered. If cancel
// went by the missing lines alone, it would delete B0, so a refused insert must leave NewBill()
// false.
TEST_F(PopFormsTest, RefusedNewBillTouchesNoExistingBill)
{
    db().exec(QStringLiteral("DELETE FROM T_LINE")); // the current bill has no line
    // The hook shows its message itself and then breaks off the insert with qz::Abort(). The list
    // of texts must hold this one message, with nothing added by the form.
    master.BeforeInsert = [](qz::DataSet&) {
        ShowPrompt(QStringLiteral("不能增加"));
        qz::Abort();
    };
    openBills();
    TQZAppPopBillForm* f = billWindow();
    press(f, Qt::Key_F3);
    EXPECT_FALSE(f->NewBill());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("不能增加")});
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    EXPECT_EQ(master.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString(), QStringLiteral("B0"));
    // The insert was left by an exception, so these flags must be down on that path too and not
    // only after a normal end.
    EXPECT_FALSE(master.VerifyMode);
    EXPECT_FALSE(master.InternalSave);
    press(f, Qt::Key_F9);
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    delete f;
}

TEST_F(PopFormsTest, NewBillLineSaveKeepsBothAndLinesFollowTheBill)
{
    openBills();
    TQZAppPopBillForm* f = billWindow();
    press(f, Qt::Key_F3);
    // Kept now, because the lines stored later are counted by this key.
    const QString bill = master.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString();
    // An untouched line is not saved by "增行".
    press(f, Qt::Key_F5);
    EXPECT_EQ(count(QStringLiteral("T_LINE")), 1);
    lines.fieldByName(QStringLiteral("PRODUCT"))->setAsString(QStringLiteral("新货"));
    press(f, Qt::Key_F5); // saves the line and appends the next
    EXPECT_EQ(count(QStringLiteral("T_LINE")), 2);
    EXPECT_EQ(lines.state(), qz::DataSetState::Insert);
    lines.fieldByName(QStringLiteral("PRODUCT"))->setAsString(QStringLiteral("又一件"));
    // Saves the second line, still pending, and ends the new bill: both queries leave their edit
    // state and NewBill() turns false.
    press(f, Qt::Key_F8);
    EXPECT_FALSE(master.editing());
    EXPECT_FALSE(lines.editing());
    EXPECT_FALSE(f->NewBill());
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 2);
    // Two lines under the new key and one under B0: both new lines took the key of the new header,
    // and the old bill gained none.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_LINE WHERE BILL_RECORD_ID = :B"), {{"B", bill}}).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM T_LINE WHERE BILL_RECORD_ID = 'B0'")).toInt(), 1);
    // Cancel now has no new bill to remove.
    press(f, Qt::Key_F9);
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 2);
    delete f;
}

TEST_F(PopFormsTest, DeleteOffersLineOrBill)
{
    openBills();
    TQZAppPopBillForm* f = billWindow();
    QStringList offered;
    // Makes a handler that picks the given choice and presses OK. The index is captured by value
    // because the parameter is gone once choose() returns; offered is captured by reference so the
    // test can read the choices afterwards.
    auto choose = [&offered](int index) {
        return [&offered, index](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so a wrong dialog cannot
            // pass unnoticed.
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            offered = form.RadioGroup->Items();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        };
    };
    seam.modalHandlers.push_back(choose(0));
    press(f, Qt::Key_F7);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("删除单个明细"), QStringLiteral("删除该订单")}));
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("删除选择窗口"));
    EXPECT_EQ(count(QStringLiteral("T_LINE")), 0); // only the line, without a further question
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    EXPECT_TRUE(seam.texts().isEmpty());
    // A bill without lines: one question, then the bill goes.
    seam.answers.push_back(qz::ui::No);
    press(f, Qt::Key_F7);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("是否删除该订单 ?")});
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 1);
    // No answer is queued this time, and the bill is deleted: the seam's own answer counts as
    // consent. The No above had to be queued.
    press(f, Qt::Key_F7);
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 0);
    // Adding a line without a bill tells how to start one.
    seam.clear();
    press(f, Qt::Key_F5);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请按[新单F3]按钮增加一个新订单")});
    delete f;
}

TEST_F(PopFormsTest, AUserWhoOnlyAddsBillsEntersNewOnesAndChangesNoStoredOne)
{
    openBills();
    auto* f = TQZForm::Create<TQZAppPopBillForm>();
    f->MasterQuery = &master;
    f->DetailQuery = &lines;
    f->BillNoun = QStringLiteral("订单");
    f->LineNoun = QStringLiteral("明细");
    // Only these two rights are taken away; the right to add keeps its starting value, and F3
    // below depends on it. The form is built here and not by billWindow(), which would show it
    // before the rights are set.
    f->Rights.Edit = f->Rights.Delete = false;
    f->show();
    // The stored bill B0 and its line: a line more, an edit, a line less are refused.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.RadioGroup->buttons()->button(0)->click(); // the single line
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    });
    // Adding or deleting a line changes the stored bill, so all three handlers must refuse with
    // the text for the Edit right, not one for Add or Delete. The texts are cleared each round, so
    // each handler has to give its own refusal.
    for (auto handler : {&TQZAppPopBillForm::button_addClick, &TQZAppPopBillForm::button_editClick,
                         &TQZAppPopBillForm::button_deleteClick}) {
        seam.clear();
        qz::guarded([&] { (f->*handler)(); });
        EXPECT_EQ(seam.texts(), QStringList{RightRefusal(rkEdit)});
    }
    EXPECT_EQ(count(QStringLiteral("T_LINE")), 1);
    EXPECT_FALSE(master.editing() || lines.editing());
    // A new bill with its lines is what the user may do.
    press(f, Qt::Key_F3);
    // The same user may enter lines here, since they belong to a bill not yet finished. After the
    // save there is one row more in each table.
    ASSERT_TRUE(f->NewBill());
    lines.fieldByName(QStringLiteral("PRODUCT"))->setAsString(QStringLiteral("新货"));
    press(f, Qt::Key_F8);
    EXPECT_EQ(count(QStringLiteral("T_BILL")), 2);
    EXPECT_EQ(count(QStringLiteral("T_LINE")), 2);
    delete f;
}

TEST_F(PopFormsTest, PickPopupChoosesOnlyARecord)
{
    auto* pick = TQZForm::Create<TQZAppPopForm>();
    pick->Query->setDatabaseName(DbName());
    pick->Query->setSql(QStringLiteral("SELECT * FROM T_BILL WHERE 1 = 0"));
    pick->Query->OpenData();
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& form = dynamic_cast<TQZAppPopForm&>(d);
        // Shown by the handler itself, so that isVisible() can tell a refused OK, which leaves the
        // form open, from an accepted one.
        form.show();
        form.button_OkClick(); // empty: refused
        EXPECT_TRUE(form.isVisible());
        // The empty result is closed before the statement is replaced. Reopened, the query stands
        // on B0, and the same click now ends the dialog with result 1.
        form.Query->CloseData();
        form.Query->setSql(QStringLiteral("SELECT * FROM T_BILL"));
        form.Query->OpenData();
        form.button_OkClick();
        return form.result();
    });
    EXPECT_EQ(qz::ui::execModal(*pick), 1);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个记录")});
    EXPECT_FALSE(pick->isVisible());
    EXPECT_TRUE(pick->button_add->isEnabled()); // a pop-up starts with the rights to maintain
    delete pick;
}
