// The client list driven through its window: default definition rows and the
// column order they give, subtree filtering, pinyin sorting, approval and
// withdrawal writing only the status columns, the birthday find, and the
// client editor opened from the list.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "ClientFieldDefaults.h"
#include "ClientFieldForms.h"
#include "ClientSettings.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "TQZEdit.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TClientForm.h"
#include "TDateForm.h"
#include "TEditClientForm.h"
#include "TQZComboBox.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TQZFindForm.h"
#include "TSelectForm.h"
#include "TSelectItemForm.h"
#include "TQZDBComboEdit.h"
#include "TSelectPhoneForm.h"
#include "TSetStatusForm.h"
#include "TShowClientForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Fixture for the list's window tests. Each test has its own database and its own windows. Dialogs
// are answered by the functions in seam.modalHandlers, taken from the front: answers are queued
// with push_back in the order the dialogs open, while a handler that itself opens a further dialog
// uses push_front, so that the inner one is answered next.
class ClientList : public ::testing::Test {
protected:
    // The user, the work date, the administrator flag and the birthday field are globals shared by
    // the whole test program, so they are set here and not taken as an earlier test left them. The
    // catalogue and rights rows have to be there before a window opens.
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2024-05-20");
        gIsAdministrator = true;
        gBirthdayField.clear();
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
    }
    // Deletes the windows while the database they use still exists, then resets the two globals
    // that would change how the next fixture's windows behave.
    void TearDown() override
    {
        for (auto* w : windows)
            delete w;
        gIsAdministrator = false;
        gBirthdayField.clear();
    }
    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }

    // Each row is id, parent id, name and order. The root is G001, and a region's id is its
    // parent's id plus three characters: 001001 lies under 001.
    void regions(std::initializer_list<std::tuple<const char*, const char*, const char*, int>> rows)
    {
        for (const auto& [id, prior, name, order] : rows)
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                                     "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
    }
    // Every client starts with 100 owed, which the money and print tests count on. An empty
    // birthday is stored as NULL, not as an empty text.
    void client(const char* recordId, const char* id, const char* name, const char* region, const char* status = "未审核",
                const char* birthday = "")
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
                                 "STATUS, CLIENT_OWE_MONEY, CLIENT_DATE_FIELD1) VALUES (:R, :I, :N, :G, :S, 100, :B)"),
                  {{"R", QString::fromLatin1(recordId)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)},
                   {"G", QString::fromLatin1(region)}, {"S", QString::fromUtf8(status)},
                   {"B", *birthday ? QVariant(QString::fromLatin1(birthday)) : QVariant()}});
    }
    // The names are chosen so that number order (C001, C002, C003) and pinyin order (C002, C003,
    // C001) differ. Region 001 has a sub-region with a client of its own, so a filter on the exact
    // id can be told from one on the subtree.
    void sampleBook()
    {
        regions({{"001", "G001", "华南", 1}, {"001001", "001", "深圳", 1}, {"002", "G001", "华北", 2}});
        client("R1", "C001", "张三商行", "001");
        client("R2", "C002", "阿里贸易", "001001");
        client("R3", "C003", "北京百货", "002");
    }

    TClientForm* open()
    {
        auto* w = TQZForm::Create<TClientForm>();
        // Registered before show(), so TearDown deletes the window even when a test stops early.
        windows.push_back(w);
        w->show();
        return w;
    }
    static void select(TClientForm* w, const QString& id)
    {
        w->QZTreeView->RootNode()->setExpanded(true);
        // Expands the ancestors from the top down, each prefix of three more characters. For
        // 001001001 that is 001 and then 001001; for 001 the loop does not run, and the root was
        // expanded above.
        for (int n = 3; n < id.size() && id != QLatin1String("G001"); n += 3)
            if (QTreeWidgetItem* node = w->QZTreeView->FindNode(id.left(n)))
                node->setExpanded(true);
        QTreeWidgetItem* node = w->QZTreeView->FindNode(id);
        // Returns from this helper alone when the region is missing; the test then goes on with
        // the old selection.
        ASSERT_NE(node, nullptr) << id.toStdString();
        w->QZTreeView->setCurrentItem(node);
    }
    static QStringList ids(TClientForm* w)
    {
        // Collects the CLIENT_ID cells in row order, so a comparison with a list checks both which
        // clients are shown and how they are sorted.
        QStringList list;
        for (int r = 0; r < w->Query->recordCount(); ++r)
            list << w->Query->textAt(r, w->Query->fieldByName(QStringLiteral("CLIENT_ID"))->index());
        return list;
    }
    // Answers the status dialog with `status`.
    std::function<int(QDialog&)> status(const char* chosen)
    {
        // Keeps the pointer, not a copy of the text, so the argument has to live until the dialog
        // opens. The callers pass string literals.
        return [chosen](QDialog& d) {
            auto& form = dynamic_cast<TSetStatusForm&>(d);
            form.show();
            form.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        };
    }

    // Answers a choice dialog with its item `index` (0 the first).
    static std::function<int(QDialog&)> choose(int index)
    {
        // The index is the button's id in the radio group. The result is read after OK was
        // clicked, so it is the one the dialog itself set.
        return [index](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        };
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    std::vector<QWidget*> windows;
};

TEST_F(ClientList, DefaultRowsGiveTheColumnOrder)
{
    sampleBook();
    TClientForm* w = open();
    // The table was empty before, so opening the list is what wrote the ten default rows.
    ASSERT_EQ(value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE"), QStringLiteral("10"));
    EXPECT_EQ(value("SELECT FIELD_NAME FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_ORDER = '7'"), QStringLiteral("CLIENT_KIND_NAME"));

    const QStringList shown = w->DBGrid1->ColumnFields();
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"STATUS", "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_NAME"}));
    // The money column is not one of the definition rows; its place is checked by its neighbours,
    // right after the employee and right before the address.
    const qsizetype money = shown.indexOf(QStringLiteral("CLIENT_OWE_MONEY"));
    ASSERT_GT(money, 0);
    EXPECT_EQ(shown.at(money - 1), QStringLiteral("CLIENT_EMPLOYEE_NAME"));
    EXPECT_EQ(shown.at(money + 1), QStringLiteral("CLIENT_ADD"));
    EXPECT_FALSE(w->DBGrid1->ColumnShown(QStringLiteral("CLIENT_RECORD_ID")));
    EXPECT_EQ(w->DBGrid1->FooterKind(QStringLiteral("CLIENT_ID")), TQZFooterKind::Count);

    // Sort keys: the kind sorts by its id under the kind's caption.
    const qsizetype kind = w->SortCaptions.indexOf(QStringLiteral("客户类别"));
    // SortCaptions and SortFields run in parallel, so the index found by caption is used to read
    // the field.
    ASSERT_GE(kind, 0);
    EXPECT_EQ(w->SortFields.at(kind), QStringLiteral("CLIENT_KIND_ID"));
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称"));
    // The sort question was cancelled: the list is sorted by number; the root lists every client.
    EXPECT_EQ(ids(w), (QStringList{"C001", "C002", "C003"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户资料录入编辑窗口"));

    // A second seeding leaves the rows alone.
    EXPECT_FALSE(qz::SeedClientDefinitions(db()));
}

TEST_F(ClientList, NavigationStepsThroughTheClients)
{
    sampleBook();
    TClientForm* w = open();
    for (QToolButton* b : {w->button_First, w->button_Prior, w->button_next, w->button_Last})
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(w->button_Last, Qt::LeftButton);
    // Record numbers start at 0: the last of three clients is 2, and one step on from the first is
    // 1.
    EXPECT_EQ(w->Query->recNo(), 2);
    QTest::mouseClick(w->button_First, Qt::LeftButton);
    QTest::mouseClick(w->button_next, Qt::LeftButton);
    EXPECT_EQ(w->Query->recNo(), 1);
}

TEST_F(ClientList, SubtreesAndPinyinOrder)
{
    sampleBook();
    // Sorted by name: 阿 (a), 北 (bei), 张 (zhang) in pinyin order.
    seam.modalHandlers.push_back(choose(1)); // "按客户名称排序"
    TClientForm* w = open();
    EXPECT_EQ(ids(w), (QStringList{"C002", "C003", "C001"}));

    select(w, QStringLiteral("001"));
    EXPECT_EQ(ids(w), (QStringList{"C002", "C001"})); // the region and its sub-region, still by name
    select(w, QStringLiteral("001001"));
    EXPECT_EQ(ids(w), QStringList{"C002"});
    select(w, QStringLiteral("002"));
    EXPECT_EQ(ids(w), QStringList{"C003"});
    EXPECT_EQ(seam.modalTitles.size(), 1u); // the sort question is asked once

    // Adding needs a region below the root.
    select(w, QStringLiteral("G001"));
    // The root lists the clients of all regions, but it is not a region a client can be put in, so
    // F5 answers with a message instead of the editor.
    EXPECT_EQ(w->Query->recordCount(), 3);
    basedatatest::key(w, Qt::Key_F5);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("必须选择一个客户区域节点"));
}

TEST_F(ClientList, WithoutRegionsNothingOpens)
{
    // The client has an empty region and the region table has no rows, so even a list with a
    // client in it cannot open the editor.
    client("R1", "C001", "张三商行", "");
    TClientForm* w = open();
    seam.modalTitles.clear(); // the sort question of the first load
    basedatatest::key(w, Qt::Key_F5);
    basedatatest::key(w, Qt::Key_F6);
    // Calls the grid's double-click handler directly. The three actions have three different
    // messages, checked below in the order they were triggered.
    w->DBGrid1DblClick();
    ASSERT_EQ(seam.texts().size(), 3);
    EXPECT_TRUE(seam.texts()[0].startsWith(QStringLiteral("必须先关闭这个窗口")));
    EXPECT_TRUE(seam.texts()[1].startsWith(QStringLiteral("必须先在“客户区域录入编辑”按钮下")));
    EXPECT_TRUE(seam.texts()[2].startsWith(QStringLiteral("必须先在“基本数据录入编辑”菜单下")));
    // The titles were cleared after the window opened, so zero means that none of the three
    // actions brought up a dialog.
    EXPECT_EQ(seam.modalTitles.size(), 0u);
}

TEST_F(ClientList, ApproveAndWithdrawWriteOnlyTheStatus)
{
    sampleBook();
    TClientForm* w = open();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C001")}));
    // A posting moved the money after the list was read; the approval must not undo it.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 250 WHERE CLIENT_RECORD_ID = 'R1'"));

    seam.modalHandlers.push_back(status("已审核"));
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(value("SELECT STATUS FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("已审核"));
    // The verifier is the current user and the date is the work date, not the computer's:
    // 管理员2024-05-20.
    EXPECT_EQ(value("SELECT VERIFY_NAME || VERIFY_DATE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"),
              QStringLiteral("管理员") + gWorkDate);
    // The list still holds the 100 it read. Had the approval written the whole row, the 250 of the
    // posting would be lost.
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("250"));
    // Approval writes through another update object, so the normal one has to be back afterwards;
    // otherwise the next edit would be saved with the status statement.
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);

    // Esc leaves the dialog as it found the client, though it proposed the other status.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& form = dynamic_cast<TSetStatusForm&>(d);
        form.show();
        // The dialog proposes the opposite of the client's status, so for an approved client it
        // starts on 未审核. Leaving with Esc must not take that proposal as an answer.
        EXPECT_EQ(form.QZComboBox1->currentText(), QStringLiteral("未审核"));
        QTest::keyClick(form.QZComboBox1, Qt::Key_Escape);
        return d.result();
    });
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    // Both the stored row and the list's row are checked, since a cancelled dialog could leave its
    // proposal in either.
    EXPECT_EQ(value("SELECT STATUS FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("已审核"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("STATUS"))->asString(), QStringLiteral("已审核"));

    // The same status writes nothing.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET VERIFY_NAME = 'X' WHERE CLIENT_RECORD_ID = 'R1'"));
    seam.modalHandlers.push_back(status("已审核"));
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    // X was written past the list as a marker. Any status write would have replaced it with the
    // verifier's name.
    EXPECT_EQ(value("SELECT VERIFY_NAME FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("X"));

    // An approved client cannot be edited; withdrawing unlocks it and stamps the verifier anew.
    w->Query->UserName = QStringLiteral("李四");
    // The query's user now differs from the global one, so the stamp 李四 shows that the name is
    // taken from the query.
    seam.modalHandlers.push_back(status("未审核"));
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(value("SELECT STATUS || VERIFY_NAME || VERIFY_DATE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"),
              QStringLiteral("未审核李四") + gWorkDate);
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("250"));
}

TEST_F(ClientList, BirthdayFindByMonthAndDay)
{
    regions({{"001", "G001", "华南", 1}, {"002", "G001", "华北", 2}});
    // Two clients share the month and day in different years, the third is one day off and the
    // fourth has no birthday. Month and day alone should find the first two.
    client("R1", "C001", "张三商行", "001", "未审核", "1980-05-20");
    client("R2", "C002", "阿里贸易", "002", "未审核", "1991-05-20");
    client("R3", "C003", "北京百货", "002", "未审核", "1980-05-21");
    client("R4", "C004", "东方公司", "001");
    gBirthdayField = QStringLiteral("CLIENT_DATE_FIELD1");

    // The reminder's condition: born on the work date's month and day, any year.
    seam.modalHandlers.push_back([](QDialog& d) {
        dynamic_cast<TDateForm&>(d).SetCalendarDate(QDate(2024, 5, 20));
        return int(qz::ui::Ok);
    });
    QString dateText, condition;
    // Runs the date dialog answered above and fills both texts: the date for the caption and the
    // SQL condition for the field.
    ASSERT_TRUE(PickMonthDayCondition(dateText, condition, gBirthdayField, gSqlType));
    // Built by hand and not with open(), because the condition and the caption have to be set
    // before show() loads the list.
    auto* w = TQZForm::Create<TClientForm>();
    windows.push_back(w);
    w->FindCondition = condition;
    // Appended and not assigned, since FindCaption already holds the words that the label is
    // expected to start with.
    w->FindCaption += QStringLiteral("生日 等于 ") + dateText;
    w->show();
    EXPECT_EQ(ids(w), (QStringList{"C001", "C002"}));
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：生日 等于 ")));
    // Another region keeps the condition.
    select(w, QStringLiteral("002"));
    // C001 has the same birthday but stands in region 001, so the region filter and the condition
    // apply together.
    EXPECT_EQ(ids(w), QStringList{"C002"});
}

TEST_F(ClientList, BirthdaySettingSwitchesTheFindKind)
{
    // With rows already in the table the list does not seed its defaults. CLIENT_DATE_FIELD2 is
    // therefore the one date column that can be chosen.
    db().exec(QStringLiteral("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_ORDER) VALUES ('CLIENT_ID', '客户编号', 'String', 'T', '1'), "
                             "('CLIENT_DATE_FIELD2', '生日', 'Date', 'D', '3')"));
    TClientForm* w = open();
    auto pick = [](const char* text) {
        return [text](QDialog& d) {
            auto& form = dynamic_cast<TSetClientForm&>(d);
            form.QZDBComboBox1->setCurrentText(QString::fromUtf8(text));
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        };
    };
    // F8 opens two dialogs in turn: the choice, answered with its second item, and then the form
    // with the date fields.
    seam.modalHandlers.push_back(choose(1));
    seam.modalHandlers.push_back(pick("生日"));
    basedatatest::key(w, Qt::Key_F8);
    EXPECT_EQ(gBirthdayField, QStringLiteral("CLIENT_DATE_FIELD2"));
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("客户生日提醒")));
    // Searches the window's columns anew at each call, so it sees the set that was rebuilt after
    // the setting changed.
    auto findType = [w] {
        for (const TFieldsData& f : w->Columns)
            if (f.FieldName == QLatin1String("CLIENT_DATE_FIELD2"))
                return f.FindType;
        return QString();
    };
    // As birthday field the column is found by the kind BS; the definition row itself still says
    // D, which returns once the reminder is off.
    EXPECT_EQ(findType(), QStringLiteral("BS"));

    // The empty entry switches the reminder off; the column is found by date again.
    seam.modalHandlers.push_back(choose(1));
    seam.modalHandlers.push_back(pick(""));
    basedatatest::key(w, Qt::Key_F8);
    EXPECT_TRUE(gBirthdayField.isEmpty());
    EXPECT_FALSE(AutoIdEnabled(QStringLiteral("客户生日提醒")));
    EXPECT_EQ(findType(), QStringLiteral("D"));

    // Without a date column the reminder cannot be set.
    db().exec(QStringLiteral("DELETE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_TYPE = 'Date'"));
    // A new window reads the changed definitions. The CLIENT_ID row is still in the table, so the
    // defaults, with their own columns, are not seeded again.
    auto* again = open();
    seam.clear();
    seam.modalHandlers.push_back(choose(1));
    basedatatest::key(again, Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{"客户资料没有日期字段,不能设置客户生日提醒"});
}

TEST_F(ClientList, SavedModuleTitleRetitlesTheButton)
{
    TClientForm* w = open();
    // Nothing has been saved yet, so the buttons show the default titles.
    EXPECT_EQ(w->SpeedButton5->text(), QStringLiteral("客户联系人员"));
    EXPECT_EQ(w->SpeedButton7->text(), QStringLiteral("客户相关事物"));

    // The dialog is created directly and not through the list, so its result is read from the
    // object and no handler is needed.
    TSetClientTitleNameForm dialog;
    dialog.ContactsTitle = gContactsTitle;
    dialog.show();
    EXPECT_EQ(dialog.QZEdit1->text(), QStringLiteral("客户联系人员"));
    // Blanks alone count as no title: the message appears and the global keeps its value.
    basedatatest::type(dialog.QZEdit1, QStringLiteral("   "));
    QTest::mouseClick(dialog.Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("必须输入标题"));
    EXPECT_EQ(gContactsTitle, QStringLiteral("客户联系人员"));
    basedatatest::type(dialog.QZEdit1, QStringLiteral("联系人"));
    QTest::mouseClick(dialog.Button_ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), TSetClientTitleNameForm::mrOk);
    EXPECT_EQ(gContactsTitle, QStringLiteral("联系人"));

    // A window opened after the save takes the new title. The other module's button keeps its own,
    // so the two titles are stored independently.
    TClientForm* next = open();
    EXPECT_EQ(next->SpeedButton5->text(), QStringLiteral("联系人"));
    EXPECT_EQ(next->SpeedButton7->text(), QStringLiteral("客户相关事物"));
    db().exec(QStringLiteral("DELETE FROM SYS_ID_TABLE"));
    // Without saved rows the default title returns. This also puts the global back for the tests
    // that follow.
    qz::clients::ReadModuleTitles();
    EXPECT_EQ(gContactsTitle, QStringLiteral("客户联系人员"));
}

// The editor from the list: a handler that shows it and runs `steps`.
std::function<int(QDialog&)> inEditor(std::function<void(TEditClientForm&)> steps)
{
    // Copies the steps into the handler, because it runs later, when the list opens the editor. It
    // returns Rejected whatever the steps did, so a save has to be checked in the database and not
    // by the dialog's result.
    return [steps](QDialog& d) {
        auto& editor = dynamic_cast<TEditClientForm&>(d);
        editor.show();
        steps(editor);
        editor.hide();
        return int(QDialog::Rejected);
    };
}

// Looks the editor up by object name. QZDBEdit41 holds the client number and QZDBEdit5 the name.
QLineEdit* edit(TEditClientForm& e, const char* name) { return e.findChild<QLineEdit*>(QString::fromLatin1(name)); }

TEST_F(ClientList, EditorAddsAndEditsWithoutTouchingTheMoney)
{
    sampleBook();
    TClientForm* w = open();
    select(w, QStringLiteral("001"));
    QString region, status;
    QPoint fieldsAt, fieldsAtNext;
    // Captures by reference, which holds because the handler runs inside the key press below,
    // while these locals are alive. They carry out what can be read only while the editor is open.
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        region = e.Label24->text();
        status = e.Panel3->text();
        // The position is taken relative to the editor, so it moves if anything above the field
        // panel appears or goes.
        fieldsAt = e.FieldPanel->mapTo(&e, QPoint());
        QTest::mouseClick(e.button_save, Qt::LeftButton); // no number yet
        basedatatest::type(edit(e, "QZDBEdit41"), QStringLiteral("C010"));
        QTest::mouseClick(e.button_save, Qt::LeftButton); // no name yet
        basedatatest::type(edit(e, "QZDBEdit5"), QStringLiteral("新客户"));
        basedatatest::type(edit(e, "QZDBEdit_CLIENT_PHONE"), QStringLiteral("0755-1234567, 13800138000"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        // The next new record: the status line goes, the rows stay where they were.
        QTest::mouseClick(e.Button_add, Qt::LeftButton);
        // Lets the pending layout work run first; without it the position could still be the old
        // one and the comparison would prove nothing.
        QApplication::processEvents();
        fieldsAtNext = e.FieldPanel->mapTo(&e, QPoint());
        // Gives up the second, empty record, so only C010 is written.
        QTest::mouseClick(e.button_cancel, Qt::LeftButton);
    }));
    basedatatest::key(w, Qt::Key_F5);
    EXPECT_EQ(region, QStringLiteral("华南"));
    EXPECT_EQ(status, QStringLiteral("未审核"));
    EXPECT_EQ(fieldsAtNext, fieldsAt);
    ASSERT_GE(seam.texts().size(), 2);
    EXPECT_EQ(seam.texts()[0], QStringLiteral("必须输入客户编号"));
    EXPECT_EQ(seam.texts()[1], QStringLiteral("必须输入客户名称"));
    // Exactly two messages: the third save, with number and name typed, went through silently.
    EXPECT_EQ(seam.texts().size(), 2) << seam.texts().join('|').toStdString();
    // CLIENT_PHONE_NEW is the form used for finding: each run of digits with a blank before it.
    // The typed 0755-1234567, 13800138000 becomes 0755 1234567 13800138000 with a blank in front,
    // so the dash and the comma are gone.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID || '|' || STATUS || '|' || CREATE_NAME || '|' || CLIENT_PHONE_NEW FROM "
                    "QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C010'"),
              QStringLiteral("001|未审核|管理员| 0755 1234567 13800138000"));
    // The insert leaves the money out altogether, so it is NULL and not 0.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C010'")).isNull());
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);
    // The list shows the new client's region at once.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C010")}));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(), QStringLiteral("华南"));

    // An edit saves the name; the money a posting moved meanwhile stays.
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C001")}));
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 300 WHERE CLIENT_RECORD_ID = 'R1'"));
    // The list read 100 before the posting set 300. The edit may write the name and the editor's
    // stamp, but not the money it still holds.
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        basedatatest::type(edit(e, "QZDBEdit5"), QStringLiteral("张三商行总店"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
    }));
    basedatatest::key(w, Qt::Key_F6);
    EXPECT_EQ(value("SELECT CLIENT_NAME || '|' || CLIENT_OWE_MONEY || '|' || EDIT_NAME FROM QZ_CLIENT_TABLE WHERE "
                    "CLIENT_RECORD_ID = 'R1'"),
              QStringLiteral("张三商行总店|300|管理员"));

    // A duplicate number is refused.
    seam.clear();
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        basedatatest::type(edit(e, "QZDBEdit41"), QStringLiteral("C002"));
        basedatatest::type(edit(e, "QZDBEdit5"), QStringLiteral("重复"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        // A refused save leaves the record in editing, so the typed values can be corrected. Here
        // it has to be cancelled before the editor is left.
        EXPECT_TRUE(e.EditDataSet->editing());
        QTest::mouseClick(e.button_cancel, Qt::LeftButton);
    }));
    basedatatest::key(w, Qt::Key_F5);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("客户编号重复")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C002'"), QStringLiteral("1"));
    // The number is what is typed without the blanks around it: refused, or stored so.
    for (const auto& [typed, refused] : {std::pair{" C002 ", true}, std::pair{"  C077 ", false}}) {
        seam.clear();
        // The pointer is taken by an init capture, since capturing a structured binding by plain
        // reference is not accepted by every compiler.
        seam.modalHandlers.push_back(inEditor([&, typed = typed](TEditClientForm& e) {
            basedatatest::type(edit(e, "QZDBEdit41"), QString::fromLatin1(typed));
            basedatatest::type(edit(e, "QZDBEdit5"), QStringLiteral("空格"));
            QTest::mouseClick(e.button_save, Qt::LeftButton);
            // Still editing means that the save was refused. After a successful one there is
            // nothing to cancel.
            if (e.EditDataSet->editing())
                QTest::mouseClick(e.button_cancel, Qt::LeftButton);
        }));
        basedatatest::key(w, Qt::Key_F5);
        EXPECT_EQ(seam.texts().contains(QStringLiteral("客户编号重复")), refused) << typed;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C002'"), QStringLiteral("1"));
    // Found under the bare number, so the blanks were removed from the stored value and not just
    // for the duplicate check.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_ID = 'C077'"), QStringLiteral("1"));
}

TEST_F(ClientList, EditorWithoutARegionOpensTheRegionPick)
{
    sampleBook();
    client("R9", "C009", "无区域", "");
    TClientForm* w = open();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C009")}));
    seam.modalTitles.clear();
    QString header;
    // Runs first and shows the editor, which opens the region pick by itself. The second handler
    // therefore runs inside show(), and the header is read after the region was picked.
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        header = e.Label24->text();
        // Picked while browsing: the header names the region, the client is unchanged.
    }));
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<TSelectClientRegionForm&>(d);
        picker.show();
        picker.QZTreeView->RootNode()->setExpanded(true);
        picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("002")));
        // Accepts the node made current above; 1 is returned as the dialog's result.
        return 1;
    });
    basedatatest::key(w, Qt::Key_F6);
    // Two dialogs, the editor first and the pick second, as no title from opening the list is left
    // in the count.
    ASSERT_EQ(seam.modalTitles.size(), 2u);
    EXPECT_EQ(seam.modalTitles[0], QStringLiteral("客户资料录入编辑窗口"));
    EXPECT_EQ(header, QStringLiteral("华北"));
    // The comparison with QString() holds for an empty text as for NULL: no region was stored for
    // the client.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R9'"), QString());
}

TEST_F(ClientList, EditorLaysOutTheDefaultRows)
{
    sampleBook();
    TClientForm* w = open();
    QRect name, address, note;
    bool kindBlue = false;
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        // Copies the geometry while the editor is shown, because the editor cannot be reached once
        // the handler has returned.
        name = e.editor(QStringLiteral("QZDBEdit5"))->geometry();
        address = e.editor(QStringLiteral("QZDBEdit_CLIENT_ADD"))->geometry();
        note = e.editor(QStringLiteral("QZDBEdit_TEXT_NOTE"))->geometry();
        auto* label = e.FieldPanel->findChild<QLabel*>(QStringLiteral("Label7"));
        // Stays false when the label is missing or has another caption, so the check below covers
        // the caption as well as the colour.
        kindBlue = label && label->text() == QStringLiteral("客户类别")
                && label->palette().color(QPalette::WindowText) == QColor(Qt::blue);
    }));
    basedatatest::key(w, Qt::Key_F6);
    EXPECT_EQ(name, QRect(264, 10, 336, 20)); // widened over slot 3: the region name has no editor
    EXPECT_EQ(address.top(), 50);             // row 3: the lowest empty row under a used one
    EXPECT_EQ(address.width(), 738);
    EXPECT_EQ(note.top(), 70);
    EXPECT_TRUE(kindBlue);
}

TEST_F(ClientList, CardShowsOneClientReadOnly)
{
    // Three levels, so the card's header can show the whole path. It joins the names from the top
    // down without a separator: 华南, 广东 and 深圳 become 华南广东深圳.
    regions({{"001", "G001", "华南", 1}, {"001001", "001", "广东", 1}, {"001001001", "001001", "深圳", 1}});
    client("R1", "C001", "张三商行", "001001001", "已审核");
    client("R2", "C002", "阿里贸易", "001");
    // No list is opened here, so the default rows have to be seeded by hand. True means that rows
    // were written.
    ASSERT_TRUE(qz::SeedClientDefinitions(db()));
    const auto definitions = qz::fielddefs::loadDefinitions(db(), QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    auto show = [&](const char* recordId, const qz::fielddefs::FieldDefinitions& rows) {
        auto* card = TQZForm::Create<TShowClientForm>();
        windows.push_back(card);
        // The record and the rows are set before show(), which loads the client and lays out the
        // fields.
        card->ClientRecordId = QString::fromLatin1(recordId);
        card->FieldDefinitions = rows;
        card->show();
        return card;
    };

    TShowClientForm* approved = show("R1", definitions);
    EXPECT_EQ(approved->Label24->text(), QStringLiteral("华南广东深圳"));
    EXPECT_EQ(approved->Panel3->text(), QStringLiteral("已审核"));
    // An approved client has no style of its own; the red belongs to the unapproved one checked
    // further down.
    EXPECT_TRUE(approved->Panel3->styleSheet().isEmpty());
    auto* name = qobject_cast<QLineEdit*>(approved->editor(QStringLiteral("QZDBEdit5")));
    EXPECT_EQ(name->text(), QStringLiteral("张三商行"));
    // Typing and the edit and save keys change nothing.
    basedatatest::type(name, QStringLiteral("改名"));
    basedatatest::key(approved, Qt::Key_F6);
    basedatatest::key(approved, Qt::Key_F8);
    // F6 and F8 must not bring the card's query out of browsing, and the stored name is compared
    // to show that the typing went nowhere.
    EXPECT_EQ(approved->QyMaster->state(), qz::DataSetState::Browse);
    EXPECT_EQ(value("SELECT CLIENT_NAME FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("张三商行"));

    TShowClientForm* open = show("R2", definitions);
    EXPECT_EQ(open->Panel3->text(), QStringLiteral("未审核"));
    EXPECT_TRUE(open->Panel3->styleSheet().contains(QStringLiteral("red")));

    // Without a name row and with slot 3 empty the name still shows, 336 wide.
    qz::fielddefs::FieldDefinitions noName;
    // Takes out the region's row as well, which leaves slot 3 empty beside the name.
    for (const auto& row : definitions)
        if (row.fieldName != QLatin1String("CLIENT_NAME") && row.fieldName != QLatin1String("CLIENT_REGION_NAME"))
            noName.push_back(row);
    TShowClientForm* plain = show("R2", noName);
    EXPECT_EQ(qobject_cast<QLineEdit*>(plain->editor(QStringLiteral("QZDBEdit5")))->text(), QStringLiteral("阿里贸易"));
    EXPECT_EQ(plain->editor(QStringLiteral("QZDBEdit5"))->width(), 336);

    TShowClientForm* missing = show("NOPE", definitions);
    // An unknown record leaves the header and the status empty, not filled with a default such as
    // 未审核.
    EXPECT_TRUE(missing->Label24->text().isEmpty());
    EXPECT_TRUE(missing->Panel3->text().isEmpty());
}

TEST_F(ClientList, FindByPhoneThroughTheFindDialog)
{
    sampleBook();
    // Both numbers are stored in the form for finding. R2 has 1234567 as a whole run of digits,
    // while in R3 the same digits are just the start of 12345678.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 0755 1234567' WHERE CLIENT_RECORD_ID = 'R2'"));
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 12345678' WHERE CLIENT_RECORD_ID = 'R3'"));
    TClientForm* w = open();
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        f.show();
        const int field = f.FieldComboBox->findText(QStringLiteral("联系电话"));
        EXPECT_GE(field, 0);
        EXPECT_EQ(f.FieldComboBox->findText(QStringLiteral("客户区域")), -1); // the region is the tree's
        f.FieldComboBox->setCurrentIndex(field);
        // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice. It is
        // emitted by hand so that the dialog switches to the field's input.
        emit f.FieldComboBox->activated(field);
        // The phone dialog opens while this handler is still running, so its answer goes to the
        // front of the queue.
        seam.modalHandlers.push_front([](QDialog& phone) {
            auto& p = dynamic_cast<TSelectPhoneForm&>(phone);
            p.PhoneEdit->setText(QStringLiteral("1234567"));
            return int(TSelectPhoneForm::mrOk);
        });
        QTest::mouseClick(f.ButtonEditButton, Qt::LeftButton);
        // The phone goes into the conditions first; F3 then closes the dialog with what was added.
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    basedatatest::key(w, Qt::Key_F10);
    EXPECT_EQ(ids(w), QStringList{"C002"}); // a whole number, not the start of another
    EXPECT_TRUE(w->QZ3DLabel1->text().startsWith(QStringLiteral("查找条件：")));
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("1234567")));
    // The condition stays while another region is chosen.
    select(w, QStringLiteral("002"));
    // Region 002 holds just R3, whose number does not match. An empty list shows that the phone
    // condition still applies there.
    EXPECT_TRUE(ids(w).isEmpty());
}

// Hostile find texts through the find dialog: a phone with a control
// character in the phone dialog, and 17,000 Chinese characters typed as a
// name. Each is refused with the find rule's message; the dialog keeps no
// condition, no statement runs on them and the list stays as it was.
TEST_F(ClientList, HostileFindTextsAreRefusedBeforeAnyStatement)
{
    sampleBook();
    TClientForm* w = open();
    ASSERT_EQ(ids(w).size(), 3);
    // A row is the field's caption, the text, whether it is entered through the phone dialog, and
    // the start of the expected message.
    const struct {
        const char* field;
        QString text;
        bool phone;
        const char* refusal;
    } cases[] = {
        {"联系电话", QStringLiteral("0755") + QChar(0x1F) + QStringLiteral("123"), true, "查找的值不能含有控制字符(如空字符、制表符或换行)"},
        {"联系电话", QStringLiteral("12\t3"), true, "查找的值不能含有控制字符(如空字符、制表符或换行)"},
        {"客户名称", QString(17000, QChar(0x7535)), false, "查找的值太长,最多"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(8).toStdString());
        seam.clear();
        // Starts with a dummy entry, so the empty list expected below can come only from the
        // dialog's own conditions, not from a handler that did not run.
        QStringList fragments{QStringLiteral("unset")};
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.show();
            const int field = f.FieldComboBox->findText(QString::fromUtf8(c.field));
            EXPECT_GE(field, 0);
            f.FieldComboBox->setCurrentIndex(field);
            emit f.FieldComboBox->activated(field);
            if (c.phone) {
                // Refers to the row of the surrounding loop, which outlives both dialogs because
                // they finish inside the key press.
                seam.modalHandlers.push_front([&c](QDialog& phone) {
                    dynamic_cast<TSelectPhoneForm&>(phone).PhoneEdit->setText(c.text);
                    return int(TSelectPhoneForm::mrOk);
                });
                QTest::mouseClick(f.ButtonEditButton, Qt::LeftButton);
            } else {
                f.TextEdit->setText(c.text);
            }
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            // Copied right after the add, before the dialog is closed and out of reach.
            fragments = f.Fragments;
            QTest::keyClick(&f, Qt::Key_F3); // nothing to find with: the dialog stays
            // Closes the dialog by its own handler, since F3 leaves it open while there is no
            // condition.
            f.Button_CloseClick();
            return f.result();
        });
        basedatatest::key(w, Qt::Key_F10);
        EXPECT_TRUE(fragments.isEmpty()) << fragments.join('|').toStdString();
        ASSERT_FALSE(seam.texts().isEmpty());
        // Compares the beginning only, because the message about the length goes on after the
        // words given here.
        EXPECT_TRUE(seam.texts().front().startsWith(QString::fromUtf8(c.refusal))) << seam.texts().join('|').toStdString();
        // An error text would mean that the value had got as far as a statement, so such words may
        // not appear in any message.
        for (const QString& t : seam.texts())
            EXPECT_FALSE(t.contains(QStringLiteral("错误")) || t.contains(QStringLiteral("error"))) << t.toStdString();
        EXPECT_EQ(ids(w).size(), 3);
    }
}

TEST_F(ClientList, EditorPicksTheKindAndApproves)
{
    sampleBook();
    // The order column puts 批发 first and 零售 second; the pick below depends on it.
    db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) VALUES "
                             "('K1', '批发', 1), ('K2', '零售', 2)"));
    TClientForm* w = open();
    ASSERT_TRUE(w->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C003")}));
    QString before, after;
    // Starts as true, so the check at the end fails if the handler stops before it reaches the
    // last step.
    bool editableWhenApproved = true;
    seam.modalHandlers.push_back(inEditor([&](TEditClientForm& e) {
        auto* kind = qobject_cast<TQZDBComboEdit*>(e.editor(QStringLiteral("QZDBComboEdit_CLIENT_KIND_NAME")));
        ASSERT_TRUE(kind);
        // No answer is queued for a pick list at this point: the button has to do nothing until
        // the record is in editing.
        kind->OnButtonClick(); // browsing: nothing opens
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        seam.modalHandlers.push_front([](QDialog& d) {
            auto& list = dynamic_cast<TSelectForm&>(d);
            // Record numbers start at 0, so 1 is the second kind, with the id K2.
            list.Query_Select->setRecNo(1); // "零售"
            return int(TSelectForm::mrOk);
        });
        kind->OnButtonClick();
        // Saved before the approval, so that the kind is already stored when the status is
        // written.
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        before = e.Panel3->text();
        seam.modalHandlers.push_front(status("已审核"));
        basedatatest::key(&e, Qt::Key_F3);
        // Reads the text only if the strip is visible; a hidden strip gives the empty text that is
        // expected below.
        after = e.Panel3->isVisible() ? e.Panel3->text() : QString();
        // Pressing edit on the now approved client must not start editing.
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        editableWhenApproved = e.EditDataSet->editing();
    }));
    basedatatest::key(w, Qt::Key_F6);
    // One value checks both writes: the id of the picked kind, not its name, and the status. The
    // approval has not undone the kind saved before it.
    EXPECT_EQ(value("SELECT CLIENT_KIND_ID || STATUS FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R3'"),
              QStringLiteral("K2已审核"));
    EXPECT_EQ(before, QStringLiteral("未审核"));
    EXPECT_TRUE(after.isEmpty()); // the strip shows only unapproved clients
    EXPECT_FALSE(editableWhenApproved);
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);
}

TEST_F(ClientList, PrintGoesThroughTheChooserToPdfAndExcel)
{
    sampleBook();
    choosertest::WindowPrint print(db());
    // Done before the list opens, so the window finds what the print check has prepared.
    print.enrol();
    TClientForm* w = open();
    select(w, QStringLiteral("G001")); // the list loads, its sort question cancelled
    ASSERT_EQ(ids(w), (QStringList{"C001", "C002", "C003"}));
    // Stands on the second client, so a report that began at the current record would lack 张三商行.
    w->Query->setRecNo(1);
    // The expected texts include every client's name and the total: three clients at 100 each make
    // 300.00.
    print.check(seam, w->button_print,
                {QStringLiteral("ClientFormMaster"), QStringLiteral("设置客户资料报表(单表报表模版)"),
                 QStringLiteral("M,ClientForm.Query"), QString(), QStringLiteral("客户资料.xlsx"), true,
                 {"客户资料", "张三商行", "阿里贸易", "北京百货", "合计", "300.00"}, 1});
}

} // namespace

// "设置" → "设置客户资料字段": the client field designer over the list's
// definitions; a change renames the list's column and drops the stored
// layouts, a designer closed unchanged keeps them.
TEST_F(ClientList, FieldDesignerChangeReloadsTheList)
{
    TClientForm* w = open();
    // A stored layout of another user for this grid. The form and grid names are read from the
    // grid itself, so the row belongs to the very list that is open.
    db().exec(QStringLiteral("INSERT INTO SYS_CLIENT_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
                             "FIELD_ORDER) VALUES ('U9', :F, :G, 'CLIENT_NAME', 80, 1)"),
              {{QStringLiteral("F"), w->DBGrid1->LayoutFormName}, {QStringLiteral("G"), w->DBGrid1->objectName()}});
    auto layouts = [this] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_CLIENT_DBGRID_TABLE")).toInt(); };
    // Looks the caption up in the window's columns at each call, so it shows whether the list has
    // rebuilt them.
    auto caption = [w](const char* field) {
        for (const TFieldsData& f : w->Columns)
            if (f.FieldName == QLatin1String(field))
                return f.Caption;
        return QString();
    };
    // The designer renames slot `slot` (none: closes at once).
    auto designer = [this](int slot, const char* name) {
        // Copies the slot and the name, because the handler runs after designer() has returned.
        // Slot 0 means no change, and the name is then not used.
        return [this, slot, name](QDialog& d) {
            auto& form = dynamic_cast<TSetClientFieldForm&>(d);
            form.show();
            // Holds on both visits: the first one closes without a change, and on the second the
            // rename comes after this check.
            EXPECT_EQ(form.SpeedButton(5)->text(), QStringLiteral("联系电话"));
            if (slot > 0) {
                // Clicking the slot opens the field dialog inside this handler, so its answer is
                // put at the front before the click.
                seam.modalHandlers.push_front([name](QDialog& dialog) {
                    auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
                    f.show();
                    f.QZEdit1->setText(QString::fromUtf8(name));
                    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
                    return f.result();
                });
                form.SpeedButton(slot)->click();
            }
            QTest::mouseClick(form.Button_Close, Qt::LeftButton);
            return form.result();
        };
    };
    seam.modalHandlers.push_back(choose(0));
    seam.modalHandlers.push_back(designer(0, nullptr));
    basedatatest::key(w, Qt::Key_F8);
    // The layout row has survived, so opening and closing the designer does not count as a change.
    EXPECT_EQ(layouts(), 1);
    EXPECT_EQ(caption("CLIENT_PHONE"), QStringLiteral("联系电话"));

    seam.modalHandlers.push_back(choose(0));
    seam.modalHandlers.push_back(designer(5, "手机"));
    basedatatest::key(w, Qt::Key_F8);
    // The other user's layout is gone too: after a change the stored layouts are dropped for
    // everyone, not just for the current user.
    EXPECT_EQ(layouts(), 0);
    EXPECT_EQ(caption("CLIENT_PHONE"), QStringLiteral("手机"));
    EXPECT_TRUE(w->Query->active()); // the list reopened
}
