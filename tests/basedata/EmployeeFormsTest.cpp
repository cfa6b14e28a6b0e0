// The staff list and the employee editor driven through their windows: the
// default definitions, the editor's layout, numbering and checks, listing by
// department, the move and the delete with the employee's attachments.
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "EmployeeAttachmentForms.h"
#include "QZDataFiles.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "TEditEmployeeForm.h"
#include "TEmployeeForm.h"
#include "TQZExcel.h"
#include "TQZFindForm.h"
#include "TSelectItemForm.h"
#include "TQZ3DLabel.h"
#include "TQZTreeView.h"
#include "TSelectDeptForm.h"
#include "TestSupport.h"
#include "WindowDriving.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

class EmployeeForms : public ::testing::Test {
protected:
    // Login globals, catalogue and rights rows go in before a test opens a window. The department
    // rows form G001 > 001 > 001001 and G001 > 002, so a child's id is its parent's id plus three
    // digits, except directly below the root.
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gIsAdministrator = true;
        gCompanyName = QStringLiteral("华南贸易公司");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("公司员工资料录入编辑"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111100"));
        for (const auto& [id, prior, name, order] :
             {std::tuple{"001", "G001", "销售部", 1}, {"001001", "001", "华东组", 1}, {"002", "G001", "财务部", 2}})
            db().exec(QStringLiteral("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) "
                                     "VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)},
                       {"O", order}});
    }
    void TearDown() override
    {
        // The windows are deleted here because the database and the seam are fixture members,
        // which are destroyed only after TearDown has run.
        for (TEmployeeForm* w : windows)
            delete w;
        gIsAdministrator = false;
        gCompanyName.clear();
        gEmployeeCaptions.clear(); // the list sets them from its definitions
    }
    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }

    // Switches automatic employee numbers on or off through the stored setting. With it on, a new
    // record arrives with a number and a taken one is replaced; with it off, the user must type
    // one and a duplicate is refused.
    void numbering(bool on)
    {
        ASSERT_TRUE(SaveAutoId(QStringLiteral("员工编号"), on ? QStringLiteral("是") : QStringLiteral("否")));
    }
    // Writes the row straight to the table, bypassing the editor and its checks. The fixed
    // EDIT_NAME works as a marker: an edit saved through the editor replaces it with the current
    // user, while a department move leaves it alone. A window that is already open shows the row
    // only after its list is read again.
    void employee(const char* dept, const char* record, const char* id, const char* name, int order = 1)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
                                 "EMPLOYEE_ORDER_ID, EDIT_NAME) VALUES (:C, :R, :I, :N, :O, '原修改人')"),
                  {{"C", QString::fromLatin1(dept)}, {"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)},
                   {"N", QString::fromUtf8(name)}, {"O", order}});
    }

    // Opening already brings up the sort-order dialog. A handler meant for that dialog must be
    // queued before this call, and one meant for the editor after it, or the wrong dialog would
    // receive it.
    TEmployeeForm* open()
    {
        auto* w = TQZForm::Create<TEmployeeForm>();
        w->show();
        windows.push_back(w);
        return w;
    }
    // Moves the tree to a department, which makes the list read its employees.
    static void select(TEmployeeForm* w, const QString& id)
    {
        // Expands the ancestors from the top down, one per three characters: for 001001 the loop
        // runs once with n = 3 and opens 001. For G001 it looks up "G00", which is no seeded
        // department, and the null check skips it.
        for (int n = 3; n < id.size(); n += 3)
            if (QTreeWidgetItem* node = w->QZTreeView->FindNode(id.left(n)))
                node->setExpanded(true);
        // The root is fetched by its own accessor, not by a search for its id.
        QTreeWidgetItem* node = id == QLatin1String("G001") ? w->QZTreeView->RootNode() : w->QZTreeView->FindNode(id);
        ASSERT_NE(node, nullptr) << id.toStdString();
        w->QZTreeView->setCurrentItem(node);
    }
    // Reads the rows by index and sorts the ids, so a comparison tells which employees are listed
    // but not in what order. Tests about order need the unsorted variant in FindAndSortOrder.
    static QString listed(TEmployeeForm* w)
    {
        QStringList ids;
        const int column = w->Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            ids << w->Query->textAt(r, column);
        ids.sort();
        return ids.join(',');
    }
    // Looks an input up by object name, which ends in the database field's name. findChild returns
    // null when no such QLineEdit exists, so a misspelt name fails at the first use of the
    // pointer. Combo inputs have to be fetched separately.
    static QLineEdit* edit(TEditEmployeeForm& e, const char* name)
    {
        return e.SlotPanel->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // The editor the next add or edit opens: `script` works it while shown.
    void inEditor(std::function<void(TEditEmployeeForm&)> script)
    {
        // The script is copied into the handler, but whatever it captures by reference must still
        // exist when the click opens the editor. Casting to a reference throws std::bad_cast if
        // some other dialog turns up, so a misplaced handler does not go unnoticed.
        seam.modalHandlers.push_back([script](QDialog& d) {
            auto& e = dynamic_cast<TEditEmployeeForm&>(d);
            e.show();
            script(e);
            // A script may end with a refused save, which leaves the record in edit state.
            // Cancelling drops that record before the dialog returns, so it is not written.
            if (e.EditDataSet->editing())
                QTest::mouseClick(e.button_cancel, Qt::LeftButton);
            e.hide();
            return int(QDialog::Accepted);
        });
    }
    // Types number and name and saves.
    static void fillAndSave(TEditEmployeeForm& e, const QString& number, const QString& name)
    {
        // A null QString means "leave this input alone", whereas an empty or blank one is typed
        // in. The tests rely on the difference: QString() keeps the proposed number, while a
        // single space checks that a blank name is refused.
        if (!number.isNull())
            basedatatest::type(edit(e, "QZDBEdit_EMPLOYEE_ID"), number);
        if (!name.isNull())
            basedatatest::type(edit(e, "QZDBEdit_EMPLOYEE_NAME"), name);
        QTest::mouseClick(e.button_save, Qt::LeftButton);
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    // Plain owning pointers: open() adds them and TearDown deletes them, so a test must not delete
    // a window itself.
    std::vector<TEmployeeForm*> windows;
};

// Covers both sides of the rule that defaults are written only into an empty definition table:
// first with no rows, then with a changed and shortened set.
TEST_F(EmployeeForms, EmptyDefinitionsGetTheDefaultsAndTheGridFollowsThem)
{
    TEmployeeForm* w = open();
    EXPECT_EQ(value("SELECT count(*) FROM SYS_EMPLOYEE_FIELD_TABLE").toInt(), 14);
    // The defined columns come first, in their order, then the audit columns.
    QStringList shown;
    // Hidden fields are skipped because the data set also holds columns that are not shown, such
    // as unused text fields.
    for (qz::Field* f : w->Query->fields())
        if (f->visible())
            shown << f->fieldName();
    const QStringList expected{"EMPLOYEE_ID", "EMPLOYEE_NAME", "COMPANY_DEPT_NAME", "EMPLOYEE_TEXT_FIELD1",
                               "EMPLOYEE_DATE_FIELD1", "EMPLOYEE_TEXT_FIELD2", "EMPLOYEE_TEXT_FIELD3",
                               "EMPLOYEE_TEXT_FIELD4", "EMPLOYEE_TEXT_FIELD5", "EMPLOYEE_DATE_FIELD2",
                               "EMPLOYEE_TEXT_FIELD6", "EMPLOYEE_NUMBER_FIELD1", "EMPLOYEE_NUMBER_FIELD2",
                               "EMPLOYEE_TEXT_NOTE"};
    // The first 14 names must match the definitions, and what is left from position 14 on must be
    // exactly the five audit columns.
    EXPECT_EQ(shown.mid(0, expected.size()), expected);
    EXPECT_EQ(shown.mid(expected.size()),
              (QStringList{"CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE", "EMPLOYEE_ORDER_ID"}));
    EXPECT_EQ(w->Query->fieldByName("EMPLOYEE_TEXT_FIELD1")->displayLabel(), QStringLiteral("性别"));
    EXPECT_EQ(gEmployeeCaptions.value("EMPLOYEE_TEXT_FIELD3"), QStringLiteral("文化水平"));
    // Sort choices: the sequence number, then every sortable definition; the
    // first opening offered them.
    EXPECT_EQ(w->SortCaptions.first(), QStringLiteral("排列序号"));
    // Seven choices are the sequence number plus six sortable definitions, so not all of the 14
    // defaults can be sorted by.
    EXPECT_EQ(w->SortCaptions.size(), 7);
    EXPECT_EQ(seam.modalTitles.front(), QStringLiteral("排序方式选择"));
    EXPECT_EQ(w->PrintFields.size(), 14u);

    // A table with rows is kept as it is.
    db().exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = '工号' WHERE FIELD_NAME = 'EMPLOYEE_ID'");
    // Deleting one definition is what gives the check its force: topping up the missing default
    // would bring the count back to 14 instead of 13.
    db().exec("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD6'");
    TEmployeeForm* second = open();
    EXPECT_EQ(value("SELECT count(*) FROM SYS_EMPLOYEE_FIELD_TABLE").toInt(), 13);
    // The captions are global, so the second window's definitions replace those the first one set.
    EXPECT_EQ(gEmployeeCaptions.value("EMPLOYEE_ID"), QStringLiteral("工号"));
    EXPECT_FALSE(second->Query->fieldByName("EMPLOYEE_TEXT_FIELD6")->visible());
}

// Follows an add from the laid-out editor to the stored row, and then a second add in the same
// window.
TEST_F(EmployeeForms, EditorLaidOutFromTheDefaultsAddsIntoTheSelectedDepartment)
{
    numbering(true);
    // The only existing employee sits in 002 while the new ones go into 001001. Getting number
    // 00008 after 00007, and order 5 after 4, shows that both count across departments.
    employee("002", "R1", "00007", "李四", 4);
    TEmployeeForm* w = open();
    select(w, "001001");
    inEditor([&](TEditEmployeeForm& e) {
        // Slots 3 to 12 in three rows, the note pulled up into row 4.
        auto* sex = e.SlotPanel->findChild<QWidget*>("QZDBComboEdit_EMPLOYEE_TEXT_FIELD1");
        // Ten default definitions lie between the department and the note, and they fill slots 3
        // to 12. This one is slot 3, in the top row at y = 10.
        EXPECT_EQ(sex->geometry(), QRect(465, 10, 135, 20));
        EXPECT_TRUE(sex->isVisible());
        EXPECT_EQ(e.SlotPanel->findChild<QLabel*>("Label3")->text(), QStringLiteral("性别"));
        // The last of the ten, slot 12, ends the third row: the rows are 20 apart, giving y = 10,
        // 30 and 50.
        EXPECT_EQ(edit(e, "QZDBEdit_EMPLOYEE_NUMBER_FIELD2")->geometry(), QRect(666, 50, 135, 20));
        // The note spans the full width: 63 + 738 = 801, the same right edge as the input above
        // it, 666 + 135. At y = 70 it follows the third row directly, with no gap for unused
        // slots.
        EXPECT_EQ(edit(e, "QZDBEdit_EMPLOYEE_TEXT_NOTE")->geometry(), QRect(63, 70, 738, 20));
        EXPECT_FALSE(e.SlotPanel->findChild<QLabel*>("Label13")->isVisible());
        // The new record: department, path, ids and numbers from the rules.
        EXPECT_EQ(e.Label_Head->Caption(), QStringLiteral("销售部华东组"));
        // Reads the data set at the time of the call, so the same lambda serves the second record
        // too.
        const auto field = [&](const char* n) { return e.EditDataSet->fieldByName(QString::fromLatin1(n))->asString(); };
        EXPECT_EQ(field("COMPANY_ID"), QStringLiteral("001001"));
        EXPECT_EQ(field("COMPANY_DEPT_NAME"), QStringLiteral("销售部华东组"));
        EXPECT_EQ(field("EMPLOYEE_RECORD_ID").size(), 12);
        EXPECT_EQ(field("EMPLOYEE_ORDER_ID"), QStringLiteral("5"));
        EXPECT_EQ(field("EMPLOYEE_ID"), QStringLiteral("00008"));
        // The number input has the focus even though its value was filled in automatically.
        EXPECT_EQ(edit(e, "QZDBEdit_EMPLOYEE_ID"), e.focusWidget());
        fillAndSave(e, QString(), QStringLiteral("王五"));
        // Leaving edit state is the sign that the save went through. On failure the collected
        // messages are printed, since they name the check that refused it.
        EXPECT_FALSE(e.EditDataSet->editing()) << seam.texts().join('|').toStdString();
        // A second one in the same second: another record id, the next number.
        QTest::mouseClick(e.Button_add, Qt::LeftButton);
        EXPECT_EQ(field("EMPLOYEE_ID"), QStringLiteral("00009"));
        fillAndSave(e, QString(), QStringLiteral("赵六"));
        EXPECT_FALSE(e.EditDataSet->editing()) << seam.texts().join('|').toStdString();
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // R1 and the two new records make three; a repeated record id would give fewer.
    EXPECT_EQ(value("SELECT count(DISTINCT EMPLOYEE_RECORD_ID) FROM QZ_EMPLOYEE_TABLE").toInt(), 3);
    // The subquery orders the rows before group_concat joins them, so that the text can be
    // compared as a whole.
    EXPECT_EQ(value("SELECT group_concat(EMPLOYEE_ID || ':' || COMPANY_ID || ':' || CREATE_NAME, ',') FROM "
                    "(SELECT * FROM QZ_EMPLOYEE_TABLE WHERE COMPANY_ID = '001001' ORDER BY EMPLOYEE_ID) AS E")
                  .toString(),
              QStringLiteral("00008:001001:管理员,00009:001001:管理员"));
    // Telling two ids of the same second apart must not make them longer than 12 characters. The
    // department filter keeps the short R1 out.
    EXPECT_EQ(value("SELECT max(length(EMPLOYEE_RECORD_ID)) FROM QZ_EMPLOYEE_TABLE WHERE COMPANY_ID = '001001'").toInt(), 12);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

// Exercises the required-field and duplicate checks with numbering off, first on a new record and
// then on an existing one.
TEST_F(EmployeeForms, SaveChecksAndTheirMessages)
{
    numbering(false);
    employee("001", "R1", "E1", "张三");
    employee("001", "R2", "E2", "李四");
    TEmployeeForm* w = open();
    select(w, "001");
    inEditor([&](TEditEmployeeForm& e) {
        EXPECT_TRUE(edit(e, "QZDBEdit_EMPLOYEE_ID")->text().isEmpty()); // numbering off
        // Four refused saves in one edit: no number, a blank name, a taken number, and the taken
        // number padded with blanks. The record stays open after each, so the next call only
        // corrects the inputs, and the messages must come in this order.
        fillAndSave(e, QString(), QStringLiteral("王五"));
        fillAndSave(e, QStringLiteral("E3"), QStringLiteral(" "));
        fillAndSave(e, QStringLiteral("E1"), QStringLiteral("王五"));
        fillAndSave(e, QStringLiteral(" E1 "), QStringLiteral("王五")); // the number without its blanks
        EXPECT_TRUE(e.EditDataSet->editing());
        // A refusal for the number puts the focus back into its input.
        EXPECT_EQ(e.focusWidget(), edit(e, "QZDBEdit_EMPLOYEE_ID"));
        EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("必须输入员工编号"), QStringLiteral("必须输入员工姓名"),
                                             QStringLiteral("员工编号重复"), QStringLiteral("员工编号重复")}));
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // The editor helper cancelled the unsaved record, so only the two seeded rows remain.
    EXPECT_EQ(value("SELECT count(*) FROM QZ_EMPLOYEE_TABLE").toInt(), 2);
    // The window gone, the check no longer points at its editor.
    EXPECT_TRUE(w->CheckData.front().FocusControl.isNull());

    // Editing: another change without touching the number passes; a taken number is refused.
    seam.clear();
    // The edit button works on the list's current row, so E2 is made current first.
    ASSERT_TRUE(w->Query->locate("EMPLOYEE_ID", {QStringLiteral("E2")}));
    inEditor([&](TEditEmployeeForm& e) {
        // Saving E2 with its number unchanged must not count the record itself as the duplicate.
        basedatatest::type(edit(e, "QZDBEdit_EMPLOYEE_NAME"), QStringLiteral("李四四"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_FALSE(e.EditDataSet->editing());
        // The same window goes back into edit state for the second attempt, this time with E1's
        // number.
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        fillAndSave(e, QStringLiteral("E1"), QString());
        EXPECT_TRUE(e.EditDataSet->editing());
    });
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("员工编号重复")});
    // The first save stands, with the new name and the current user as editor, while the refused
    // one leaves the number at E2.
    EXPECT_EQ(value("SELECT EMPLOYEE_NAME || EMPLOYEE_ID || EDIT_NAME FROM QZ_EMPLOYEE_TABLE WHERE EMPLOYEE_RECORD_ID = 'R2'").toString(),
              QStringLiteral("李四四E2管理员"));
}

// With numbering on, a taken number is not refused but replaced without a message. R2 asks for
// 00001, which R1 holds; the highest number in use is 00002, so R2 is stored as 00003 and does not
// fall back to its old number.
TEST_F(EmployeeForms, TakenNumberIsRenumberedWhenNumberingIsOn)
{
    numbering(true);
    employee("001", "R1", "00001", "张三");
    employee("001", "R2", "00002", "李四");
    TEmployeeForm* w = open();
    select(w, "001");
    ASSERT_TRUE(w->Query->locate("EMPLOYEE_ID", {QStringLiteral("00002")}));
    inEditor([&](TEditEmployeeForm& e) { fillAndSave(e, QStringLiteral("00001"), QString()); });
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT EMPLOYEE_ID FROM QZ_EMPLOYEE_TABLE WHERE EMPLOYEE_RECORD_ID = 'R2'").toString(),
              QStringLiteral("00003"));
}

// One employee per level, including one attached directly to the root, shows that a department's
// list covers its descendants but neither its parent nor its siblings.
TEST_F(EmployeeForms, RootListsEveryoneADepartmentItsSubtree)
{
    employee("001", "R1", "E1", "张三");
    employee("001001", "R2", "E2", "李四");
    employee("002", "R3", "E3", "王五");
    employee("G001", "R4", "E4", "赵六");
    TEmployeeForm* w = open();
    // No department has been selected yet: a freshly opened window lists everyone.
    EXPECT_EQ(listed(w), QStringLiteral("E1,E2,E3,E4"));
    select(w, "001");
    EXPECT_EQ(listed(w), QStringLiteral("E1,E2"));
    EXPECT_EQ(w->Query->fieldByName("COMPANY_DEPT_NAME")->asString().isEmpty(), false);
    select(w, "001001");
    EXPECT_EQ(listed(w), QStringLiteral("E2"));
    select(w, "002");
    EXPECT_EQ(listed(w), QStringLiteral("E3"));
    select(w, "G001");
    EXPECT_EQ(listed(w), QStringLiteral("E1,E2,E3,E4"));
}

// Covers a move to the same department, a real move, a row that vanished in the meantime and an
// empty list.
TEST_F(EmployeeForms, MoveToAnotherDepartment)
{
    employee("001", "R1", "E1", "张三");
    TEmployeeForm* w = open();
    select(w, "001");
    // Queues an answer for the department picker. Only the pointer is captured, which is enough
    // because the ids passed in are string literals.
    auto pick = [this](const char* dept) {
        seam.modalHandlers.push_back([dept](QDialog& d) {
            auto& p = dynamic_cast<TSelectDeptForm&>(d);
            p.show();
            if (QTreeWidgetItem* top = p.QZTreeView->FindNode(QStringLiteral("001")))
                top->setExpanded(true);
            p.QZTreeView->setCurrentItem(p.QZTreeView->FindNode(QString::fromLatin1(dept)));
            // Calls the OK handler directly and hands its outcome back as the dialog's result, so
            // a choice the picker refused would not look accepted.
            p.Button_okClick();
            return p.result();
        });
    };
    EXPECT_TRUE(w->button_check->isEnabled());
    pick("001"); // where it is already: nothing changes
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    pick("002");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The employee now belongs to 002, but the marker in EDIT_NAME is still there: a move does not
    // record the current user as editor.
    EXPECT_EQ(value("SELECT COMPANY_ID || ':' || EDIT_NAME FROM QZ_EMPLOYEE_TABLE").toString(), QStringLiteral("002:原修改人"));
    // The mode must be off again after the move, or it would carry over into later work on the
    // list.
    EXPECT_FALSE(w->Query->VerifyMode);
    // The current row shows the new department's name without the list being selected again.
    EXPECT_EQ(w->Query->fieldByName("COMPANY_DEPT_NAME")->asString(), QStringLiteral("财务部"));

    // Another desk deleted the employee since the list read it: told before any picker, nothing written.
    tmp.second().exec("DELETE FROM QZ_EMPLOYEE_TABLE WHERE EMPLOYEE_RECORD_ID = 'R1'");
    EXPECT_EQ(seam.toldWithoutWindow([&] { QTest::mouseClick(w->button_check, Qt::LeftButton); }), QStringList{kRecordGone});
    EXPECT_EQ(value("SELECT count(*) FROM QZ_EMPLOYEE_TABLE").toInt(), 0);
    seam.clear();

    // An empty list has nothing to move.
    select(w, "001001");
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有员工记录")});
}

// Answers the sort-order dialog with choice `index` (0-based).
std::function<int(QDialog&)> sortBy(int index)
{
    // The index is captured by value because the handler runs long after sortBy has returned.
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("排序方式选择"));
        form.show();
        form.RadioGroup->buttons()->button(index)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    };
}

// The sequence numbers 3, 1, 2 differ from the order of the ids, so sorting by sequence gives E2,
// E3, E1 and cannot be confused with sorting by number.
TEST_F(EmployeeForms, FindAndSortOrder)
{
    employee("001", "R1", "E1", "张三", 3);
    employee("001001", "R2", "E2", "O'Brien", 1);
    employee("002", "R3", "E3", "张三丰", 2);
    seam.modalHandlers.push_back(sortBy(0)); // by the sequence number
    TEmployeeForm* w = open();
    // Like listed(), but without sorting the ids, since the order of the rows is the point here.
    const auto order = [&] {
        QStringList ids;
        const int column = w->Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            ids << w->Query->textAt(r, column);
        return ids.join(',');
    };
    EXPECT_EQ(order(), QStringLiteral("E2,E3,E1"));
    select(w, "001"); // a department change keeps the order and asks nothing
    EXPECT_EQ(order(), QStringLiteral("E2,E1"));
    // The one dialog counted is the sort choice from opening the window.
    EXPECT_EQ(seam.modalTitles.size(), 1u);

    // A find: the condition with the department's, the sort order offered again.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        // This handler does not show the dialog, so isVisible() would be false; isVisibleTo()
        // tells whether the button would appear along with its form.
        EXPECT_TRUE(f.Button_AllData->isVisibleTo(&f));
        const int i = f.FieldComboBox->findText(QStringLiteral("员工姓名"));
        EXPECT_GE(i, 0);
        EXPECT_EQ(f.FieldComboBox->findText(QStringLiteral("任职部门")), -1); // not searchable
        f.FieldComboBox->setCurrentIndex(i);
        // Setting the index from code does not emit activated(), which Qt sends only for a user's
        // choice. It is emitted by hand so that the form reacts to the chosen field.
        emit f.FieldComboBox->activated(i);
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("相似")));
        f.TextEdit->setText(QStringLiteral("张三"));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    // Queued after the find handler because the sort dialog follows the find.
    seam.modalHandlers.push_back(sortBy(2)); // by name
    select(w, "G001");
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    // Both names contain 张三, and by name the shorter comes first. By sequence it would be E3, E1
    // (2 before 3), so this result confirms the condition and the new order together.
    EXPECT_EQ(order(), QStringLiteral("E1,E3"));
    EXPECT_TRUE(w->Label_Find->Caption().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(w->Label_Find->Caption().contains(QStringLiteral("张三")));
    select(w, "001");
    // The find stays in force when the department changes: 001 also covers E2, but that name does
    // not match.
    EXPECT_EQ(order(), QStringLiteral("E1"));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

// Opens the editor for viewing and pages through it. The heading must follow the department of the
// record shown, whereas an add uses the department selected in the list.
TEST_F(EmployeeForms, DoubleClickShowsTheEmployeeAndPagingFollowsItsDepartment)
{
    employee("001001", "R1", "E1", "张三");
    employee("002", "R2", "E2", "李四");
    TEmployeeForm* w = open();
    ASSERT_TRUE(w->Query->locate("EMPLOYEE_ID", {QStringLiteral("E1")}));
    QStringList headings;
    // Written out instead of using inEditor because the double click opens the editor without
    // starting an edit, which is checked first.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditEmployeeForm&>(d);
        e.show();
        EXPECT_FALSE(e.EditDataSet->editing());
        headings << e.Label_Head->Caption();
        QTest::mouseClick(e.button1_next, Qt::LeftButton);
        headings << e.Label_Head->Caption();
        QTest::mouseClick(e.button1_next, Qt::LeftButton); // past the last: told, heading kept
        headings << e.Label_Head->Caption();
        // Adding from here goes into the department selected in the list.
        QTest::mouseClick(e.Button_add, Qt::LeftButton);
        // The list is still on the root, so the new record gets G001 and an empty heading, which
        // is recorded as ":G001".
        headings << e.Label_Head->Caption() + QLatin1Char(':') + e.EditDataSet->fieldByName("COMPANY_ID")->asString();
        QTest::mouseClick(e.button_cancel, Qt::LeftButton);
        e.hide();
        return int(QDialog::Accepted);
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("销售部华东组"), QStringLiteral("财务部"), QStringLiteral("财务部"),
                                     QStringLiteral(":G001")}));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});

    // Without departments the double click says where to enter them.
    seam.clear();
    // The departments vanish while the window is open, and the next double click must already
    // notice it.
    db().exec("DELETE FROM SYS_COMPANY_TABLE");
    w->DBGrid1DblClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“公司部门资料录入编辑”窗口输入部门名称资料")});
}

// Runs the list's print button through the shared chooser script, which is given the names, the
// file and the texts expected in the output.
TEST_F(EmployeeForms, PrintGoesThroughTheChooserToPdfAndExcel)
{
    employee("001", "R1", "E1", "张三");
    employee("001", "R2", "E2", "李四", 2);
    choosertest::WindowPrint print(db());
    print.enrol();
    TEmployeeForm* w = open();
    EXPECT_TRUE(w->button_print->isEnabled());
    print.check(seam, w->button_print,
                {QStringLiteral("EmployeeFormMaster"), QStringLiteral("设置员工资料报表(报表模版)"),
                 QStringLiteral("M,EmployeeForm.Query"), QString(), QStringLiteral("员工资料.xlsx"), false,
                 {"员工资料", "张三", "李四"}, 0});
    // Printing must leave the list's controls connected, or the grid would stop following the
    // query.
    EXPECT_FALSE(w->Query->controlsDisabled());
    // Stops the test here, because the next lines dereference the captured print data.
    ASSERT_TRUE(print.seen);
    EXPECT_EQ(print.seen->titles, QStringList{QStringLiteral("员工资料")});
    EXPECT_EQ(print.seen->excelColumns.size(), ExcelColumnsOf(print.seen->fields).size());
}

// Changes the definitions behind an open window and reloads them, then checks that the setting is
// refused to anyone who is not an administrator.
TEST_F(EmployeeForms, ChangedDefinitionsDropEveryUsersLayoutAndRebuildTheColumns)
{
    TEmployeeForm* w = open();
    EXPECT_TRUE(w->Button_Other->isVisible());
    // Saved grid layouts for two different users. Both must go, because a layout stored for the
    // old columns may not fit the new ones.
    for (const char* user : {"G001", "U2"})
        db().exec(QStringLiteral("INSERT INTO SYS_EMPLOYEE_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, "
                                 "FIELD_WIDTH, FIELD_ORDER) VALUES (:U, 'EmployeeForm', 'DBGrid1', 'EMPLOYEE_ID', 80, 0)"),
                  {{"U", QString::fromLatin1(user)}});
    db().exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = '籍贯', FIELD_FIND_TYPE = 'T' "
              "WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD1'");
    db().exec("INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
              "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES ('EMPLOYEE_TEXT_FIELD7', '邮箱', "
              "'String', 'T', 50, 20, 13, '')");
    w->ReloadFieldDefinitions();
    EXPECT_EQ(value("SELECT count(*) FROM SYS_EMPLOYEE_DBGRID_TABLE WHERE FORM_NAME = 'EmployeeForm'").toInt(), 0);
    EXPECT_EQ(w->Query->fieldByName("EMPLOYEE_TEXT_FIELD1")->displayLabel(), QStringLiteral("籍贯"));
    EXPECT_TRUE(w->Query->fieldByName("EMPLOYEE_TEXT_FIELD7")->visible());
    // The new column lands at index 13, the FIELD_ORDER it was inserted with.
    EXPECT_EQ(w->Query->fieldByName("EMPLOYEE_TEXT_FIELD7")->index(), 13);

    // Only administrators see the button; anyone else is told.
    gIsAdministrator = false;
    // A new window is opened after the flag changes, and the button is hidden in it. Its handler
    // is then called directly, since a hidden button cannot be clicked, to show that the handler
    // checks the right itself.
    TEmployeeForm* clerk = open();
    EXPECT_FALSE(clerk->Button_Other->isVisible());
    clerk->Button_OtherClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
}

// Adds two employees with attachments: R1 has two documents and a picture, R2 one document. R2's
// attachment shows whether a delete reaches beyond its own employee.
class EmployeeDelete : public EmployeeForms {
protected:
    void SetUp() override
    {
        EmployeeForms::SetUp();
        employee("001", "R1", "E1", "张三");
        employee("001", "R2", "E2", "李四");
        attach("QZ_EMPLOYEE_MASTER_FILE_TABLE", "FILE", "F250101120000", "R1");
        attach("QZ_EMPLOYEE_MASTER_FILE_TABLE", "FILE", "F250101120001", "R1");
        attach("QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "PICTURE", "G250101120000", "R1");
        attach("QZ_EMPLOYEE_MASTER_FILE_TABLE", "FILE", "F250101120002", "R2");
    }
    // An attachment is a table row plus a file on disk named after the row's record id, so both
    // are created together. Table and column names cannot be bound as SQL parameters and are put
    // into the text, while the values are bound.
    void attach(const char* table, const char* prefix, const char* id, const char* owner)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (%2_RECORD_ID, EMPLOYEE_RECORD_ID, %2_TITLE_NAME, %2_ORDER) "
                                 "VALUES (:I, :O, 'a.doc', 1)")
                      .arg(QString::fromLatin1(table), QString::fromLatin1(prefix)),
                  {{"I", QString::fromLatin1(id)}, {"O", QString::fromLatin1(owner)}});
        // mkpath also succeeds when the folder is already there, so repeated calls are fine.
        QDir().mkpath(qz::files::dataFileFolder());
        QFile f(qz::files::dataFileFolder() + QLatin1Char('/') + QString::fromLatin1(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stored");
    }
    QStringList files() { return QDir(qz::files::dataFileFolder()).entryList(QDir::Files, QDir::Name); }
    int attachmentRows()
    {
        return value("SELECT (SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE) + "
                     "(SELECT count(*) FROM QZ_EMPLOYEE_MASTER_PICTURE_TABLE)")
            .toInt();
    }
    // Deletes E1. The confirmation question goes through the seam, so its text is also the first
    // entry in the collected messages.
    void deleteFirst(TEmployeeForm* w)
    {
        ASSERT_TRUE(w->Query->locate("EMPLOYEE_ID", {QStringLiteral("E1")}));
        QTest::mouseClick(w->button_delete, Qt::LeftButton);
    }
    // Kept in name order because files() returns the folder sorted by name.
    const QStringList all{"F250101120000", "F250101120001", "F250101120002", "G250101120000"};
};

TEST_F(EmployeeDelete, RemovesTheEmployeesRowsAndFilesOnly)
{
    TEmployeeForm* w = open();
    deleteFirst(w);
    EXPECT_EQ(value("SELECT group_concat(EMPLOYEE_ID) FROM QZ_EMPLOYEE_TABLE").toString(), QStringLiteral("E2"));
    EXPECT_EQ(attachmentRows(), 1);
    EXPECT_EQ(files(), QStringList{"F250101120002"});
    EXPECT_EQ(listed(w), QStringLiteral("E2"));
}

// Makes the delete fail at each of the three tables in turn. Whatever was removed before the
// refusal must come back, and no file may be gone, because files cannot be restored by undoing
// database changes.
TEST_F(EmployeeDelete, AFailureLeavesEveryRowAndFile)
{
    // An empty message list means that the exact wording is not compared for that table; the count
    // further down still requires the question and at least one more text.
    struct Case {
        const char* table;
        QStringList messages;
    };
    const Case cases[] = {
        {"QZ_EMPLOYEE_MASTER_PICTURE_TABLE", {QStringLiteral("请确认是否删除 ?"), QStringLiteral("该员工的图片记录删除过程发生错误")}},
        {"QZ_EMPLOYEE_MASTER_FILE_TABLE", {QStringLiteral("请确认是否删除 ?"), QStringLiteral("该员工的电子文档记录删除过程发生错误")}},
        {"QZ_EMPLOYEE_TABLE", {}},
    };
    TEmployeeForm* w = open();
    for (const Case& c : cases) {
        // Makes the database refuse deletes on this one table until allowWrites lifts it at the
        // end of the round. Left in place, it would make the next case fail at the wrong table.
        qz::test::refuseWrites(db(), QStringLiteral("NO_DELETE"), QStringLiteral("DELETE"), QString::fromLatin1(c.table));
        seam.clear();
        // The same window serves all rounds, so finding E1 again also shows that a failed delete
        // leaves it in the list.
        deleteFirst(w);
        EXPECT_EQ(value("SELECT count(*) FROM QZ_EMPLOYEE_TABLE").toInt(), 2) << c.table;
        EXPECT_EQ(attachmentRows(), 4) << c.table;
        EXPECT_EQ(files(), all) << c.table;
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(seam.texts(), c.messages) << c.table;
        }
        EXPECT_GE(seam.texts().size(), 2) << c.table; // the refusal is told
        qz::test::allowWrites(db(), QStringLiteral("NO_DELETE"), QString::fromLatin1(c.table));
    }
    // Without the fault it goes through.
    deleteFirst(w);
    EXPECT_EQ(files(), QStringList{"F250101120002"});
}

// Checks the refusals for documents, pictures and editing on an empty list, then which employee is
// handed to the picture window.
TEST_F(EmployeeForms, AttachmentWindowsAndRefusalsOnAnEmptyList)
{
    TEmployeeForm* w = open();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("没有员工记录，不能有员工电子文档"),
                                         QStringLiteral("没有员工记录,不能有员工图片资料"), QStringLiteral("没有员工资料")}));
    employee("001001", "R1", "E1", "张三");
    // Selecting the department makes the open window read the row just inserted; 001 includes it
    // because 001001 lies below.
    select(w, "001");
    QString heading;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TSelectEmployeePictureForm&>(d);
        // The heading names the employee's own department, 销售部华东组, and not 001, which is the one
        // selected in the tree.
        heading = l.OwnerCaption1 + QLatin1Char(' ') + l.OwnerCaption2 + QLatin1Char(' ') + l.OwnerRecordId;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(heading, QStringLiteral("销售部华东组 张三 R1"));
    EXPECT_TRUE(w->SpeedButton3->isEnabled());
}

} // namespace
