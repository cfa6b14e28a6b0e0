// The field dialog of employees, products, orders and deliveries driven through its controls:
// each check in its order, what a save or a removal leaves in the table and
// hands back, and failures that change nothing.
#include "DeliveryFieldDefaults.h"
#include "DeliveryFieldForms.h"
#include "EmployeeFieldDefaults.h"
#include "EmployeeFieldForms.h"
#include "OrderFieldForms.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldForms.h"
#include "ReceiptFieldForms.h"
#include "QZErrorHandler.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZShellState.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace qz::fielddefs;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// The table as text, one line per row in column order, for comparisons.
QStringList tableRows(qz::Database& db, const QString& table)
{
    QStringList rows;
    // Eight stored columns go into each line, so a save that touches just a width or the sort flag
    // still shows up when two snapshots are compared.
    for (const FieldDefinition& d : loadDefinitions(db, table))
        rows << QStringList{d.fieldName, d.displayName, d.fieldType, d.findType, d.width, d.displayWidth, d.order, d.orderType}
                    .join(QLatin1Char('|'));
    // Sorting makes two snapshots equal whenever their rows are, whatever order loadDefinitions()
    // returned them in.
    rows.sort();
    return rows;
}

// Scans the table afresh on each call and returns a copy of the first row with exactly this column
// name. An empty result means the column has no row, which is how the tests recognise a removal;
// callers must test it before they use ->.
std::optional<FieldDefinition> rowOf(qz::Database& db, const QString& table, const QString& column)
{
    for (const FieldDefinition& d : loadDefinitions(db, table))
        if (d.fieldName == column)
            return d;
    return std::nullopt;
}

// What a slot button hands over, and what the administrator then does.
struct Slot {
    // An empty string here stands for a slot without a column. The display name is read as UTF-8,
    // while the column, the kind and the slot number are read as Latin-1 and so must stay ASCII.
    const char* fieldName;
    const char* displayName;
    const char* findType;
    const char* order;
    // Stands for the state of the sort box as it is handed over. openOn() puts it into CheckBox1
    // even in dialogs that hide that box, which is how a stored flag travels through a save.
    bool sortKey = false;
};
struct Entry {
    const char* name = nullptr;   // typed over the display name (null: kept)
    const char* choice = nullptr; // chosen or typed column text (null: kept)
    int mode = -1;                // input mode index chosen (-1: kept)
    // Can tick the box but not clear it: false leaves whatever the slot put there.
    bool sortKey = false;
};
// The stored row a case expects afterwards: column, display name, kind, slot, sort flag.
struct Stored {
    const char* column;
    const char* displayName; // null: the row is gone
    // Unlike typeAndWidths, these three are compared even when left out. A case that omits the
    // sort flag therefore expects an empty one, not "否".
    const char* findType = "";
    const char* order = "";
    const char* orderType = "";
    const char* typeAndWidths = nullptr; // "String|20|13" (null: not compared)
};
// One row of a test table, filled by position. The message decides which half of check() applies:
// with a text the case is a refusal and the members after it are not looked at; with null the
// dialog must close with OK, and the handed values and the rows are compared.
struct DialogCase {
    const char* what;
    Slot slot;
    Entry entry;
    const char* message;  // null: closes with OK
    // What the dialog's own DisplayName, FieldName and FindType must hold after OK. A cleared slot
    // hands back "未定义" with an empty column and kind, so the two defaults below suit removals as
    // they are.
    const char* handedName = "";
    const char* handedColumn = "";
    const char* handedKind = "";
    // Rows to look up after the save; columns not named here are not checked. A move from one
    // column to another therefore lists two entries, the new row and the old one with a null name.
    std::vector<Stored> after = {};
};

// Shared ground for the dialog tests: a temporary database, a seam that collects the messages
// shown, and the helpers that open, fill and confirm a dialog. Fixtures built on it replace the
// starting rows by setting seed in their own SetUp and leave the rest as it is.
class FieldDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppExceptionHandler(); // database errors reach the user as in the program
        // A save without this global is refused with "只有系统管理员才能设置", so the other checks could not
        // be reached.
        gIsAdministrator = true;
    }
    void TearDown() override
    {
        // The flag and the exception handler outlive the fixture. Resetting them keeps one test's
        // rights and error handling from leaking into the next test of the same process.
        gIsAdministrator = false;
        qz::setExceptionHandler({});
    }
    qz::Database& db() { return tmp.db(); }
    void seedBoth()
    {
        // Emptied first so that the default rows are the whole content, whatever an earlier case
        // saved or removed.
        db().exec(QStringLiteral("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE"));
        db().exec(QStringLiteral("DELETE FROM SYS_ENDPRODUCT_FIELD_TABLE"));
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // the same test may just follow from missing rows.
        ASSERT_TRUE(qz::SeedEmployeeDefinitions(db()));
        ASSERT_TRUE(qz::SeedProductDefinitions(db()));
    }

    // Opens the dialog on a slot as the designer does.
    static void openOn(TQZSelectFieldForm& d, const Slot& s)
    {
        // The handed values must be in place before show(), because the tests read the boxes right
        // after it and expect them to reflect the slot. EnsureCreated() comes before them, as
        // CheckBox1 is used ahead of show().
        d.EnsureCreated();
        d.FieldName = QString::fromLatin1(s.fieldName);
        d.DisplayName = QString::fromUtf8(s.displayName);
        d.FindType = QString::fromLatin1(s.findType);
        d.FieldOrder = QString::fromLatin1(s.order);
        d.CheckBox1->setChecked(s.sortKey);
        d.show();
    }
    // ... then enters and presses "确定".
    template <class Dialog>
    std::unique_ptr<Dialog> run(const Slot& s, const Entry& e)
    {
        // Handed back by pointer so that the caller can still inspect the result, the fields and
        // the boxes after the click. The click is delivered synchronously, so the save or refusal
        // is over when run() returns.
        auto d = std::make_unique<Dialog>();
        openOn(*d, s);
        // Null and "" differ: null keeps the name the slot brought, while "" empties the box,
        // which asks for the slot to be cleared.
        if (e.name)
            d->QZEdit1->setText(QString::fromUtf8(e.name));
        // Set as edit text rather than by index, so that labels missing from the list, such as
        // "电话字段", can be entered too. It comes before the mode because choosing a column can set
        // and lock the mode box.
        if (e.choice)
            d->QZComboBox1->setEditText(QString::fromUtf8(e.choice));
        if (e.mode >= 0) {
            // setCurrentIndex() works on a disabled box as well, so without this check a case
            // could pick a mode that a user has no way to reach.
            EXPECT_TRUE(d->QZComboBox2->isEnabled()) << "the mode box is locked";
            d->QZComboBox2->setCurrentIndex(e.mode);
        }
        if (e.sortKey)
            d->CheckBox1->setChecked(true);
        QTest::mouseClick(d->Button_ok, Qt::LeftButton);
        return d;
    }

    // Runs one case from fresh rows to the comparison. Since the rows are seeded and the messages
    // cleared at the start, cases can be added, dropped or reordered without affecting one
    // another.
    template <class Dialog>
    void check(const DialogCase& c, const QString& table)
    {
        SCOPED_TRACE(c.what);
        // Derived fixtures fill seed with their own tables; without one, the employee and product
        // defaults are used.
        if (seed)
            seed();
        else
            seedBoth();
        // The seam keeps collecting, so messages of the previous case would otherwise count in the
        // comparison with exactly one text.
        seam.clear();
        // Taken after seeding and before the dialog opens, so a refusal is measured against the
        // rows this case really started from.
        const QStringList before = tableRows(db(), table);
        auto d = run<Dialog>(c.slot, c.entry);
        if (c.message) {
            // The list must hold this one text, so a second message after the first refusal fails
            // the case. This is what proves the order of the checks when an entry breaks two rules
            // at once.
            EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_NE(d->ModalResultValue(), TQZForm::mrOk);
            EXPECT_TRUE(d->isVisible()); // stays open for another try
            EXPECT_EQ(tableRows(db(), table), before);
            // The typed text lives in the edit box alone until a save succeeds; the value the
            // designer reads back is still the one it handed in.
            EXPECT_EQ(d->DisplayName, QString::fromUtf8(c.slot.displayName));
            return;
        }
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
        EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
        EXPECT_EQ(d->DisplayName, QString::fromUtf8(c.handedName));
        EXPECT_EQ(d->FieldName, QString::fromLatin1(c.handedColumn));
        EXPECT_EQ(d->FindType, QString::fromLatin1(c.handedKind));
        for (const Stored& s : c.after) {
            const auto row = rowOf(db(), table, QString::fromLatin1(s.column));
            // A null name means the row must be gone, and the other members of that entry are
            // ignored.
            if (!s.displayName) {
                EXPECT_FALSE(row) << s.column;
                continue;
            }
            // Stops this case here, since the comparisons below read through the optional.
            ASSERT_TRUE(row) << s.column;
            EXPECT_EQ(row->displayName, QString::fromUtf8(s.displayName)) << s.column;
            EXPECT_EQ(row->findType, QString::fromLatin1(s.findType)) << s.column;
            EXPECT_EQ(row->order, QString::fromLatin1(s.order)) << s.column;
            EXPECT_EQ(row->orderType, QString::fromUtf8(s.orderType)) << s.column;
            if (s.typeAndWidths) {
                // Joined into one text such as "String|20|13": field type, stored width, display
                // width. Cases give it where the values should come from the newly chosen column.
                EXPECT_EQ(QStringList({row->fieldType, row->width, row->displayWidth}).join('|'), s.typeAndWidths) << s.column;
            }
        }
    }

    std::function<void()> seed; // the rows each case starts from (empty: employees and products)
    TempDatabase tmp;
    ScriptedSeam seam;
};

// Carries nothing but slot number 5. In the employee rows that slot belongs to
// EMPLOYEE_TEXT_FIELD2, so this stands for a button that brings no column, not for a free slot.
const Slot kEmpty{"", "", "", "5"};

// Covers the employee dialog's refusals first and its saves after them. Where an entry breaks two
// rules, the expected text tells which is tested first: "性别" with "编号字段" in slot 15 is both a
// taken name and a misplaced column, and only the slot message may appear.
TEST_F(FieldDialog, EmployeeChecksInOrderAndWhatASaveLeaves)
{
    // The sort flag is ticked here because the stored row is expected to keep "是" after a mere
    // rename; the dialog writes the box's state, not the old flag.
    const Slot idSlot{"EMPLOYEE_ID", "员工编号", "T", "1", true};
    const Slot textSlot{"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"};
    const Slot numberSlot{"EMPLOYEE_NUMBER_FIELD1", "养老保险", "T", "11", true};
    const Slot empty15{"", "", "", "15"};
    // Names are trimmed: "  " counts as empty and is refused for a key column, and " 工号 " is
    // stored as "工号". Replacing "2字符字段" by "7字符字段" under the same name moves the slot:
    // EMPLOYEE_TEXT_FIELD7 appears in slot 5 and EMPLOYEE_TEXT_FIELD2 goes. Mode 1 turns a text
    // column into "DT", but a number column stays "T".
    const DialogCase cases[] = {
        // Refusals, each before anything is written.
        {"a key column cannot be cleared", idSlot, {"  "}, "该字段是关键字段,必须输入字段名称"},
        {"no column chosen", empty15, {"新字段"}, "必须选择一个字段"},
        {"the number column elsewhere", empty15, {"编号", "编号字段"}, "第一个字段才能是\"编号字段\""},
        {"the number column in slot 5", kEmpty, {"编号", "编号字段"}, "第一个字段才能是\"编号字段\""},
        {"the name column elsewhere", empty15, {"姓名", "名称字段"}, "第二个字段才能是\"名称字段\""},
        {"the note elsewhere", empty15, {"说明", "备注字段"}, "最后一个字段才能是\"备注字段\""},
        {"a slot rule before the name check", empty15, {"性别", "编号字段"}, "第一个字段才能是\"编号字段\""},
        {"another column's name", textSlot, {"性别"}, "字段名称重复"},
        {"another column's name under a new column", textSlot, {"性别", "7字符字段"}, "字段名称重复"},
        {"a typed unknown label", empty15, {"电话", "电话字段"}, "字段类别错误"},
        {"a column of another slot", empty15, {"第二性别", "1字符字段"}, "该字段已被定义为：性别\r\n不能重复定义"},
        // Saves and removals.
        {"a column change keeping its name", textSlot, {nullptr, "7字符字段"}, nullptr, "身份证号", "EMPLOYEE_TEXT_FIELD7", "T",
         {{"EMPLOYEE_TEXT_FIELD7", "身份证号", "T", "5", "否"}, {"EMPLOYEE_TEXT_FIELD2", nullptr}}},
        {"a new name only", idSlot, {" 工号 "}, nullptr, "工号", "EMPLOYEE_ID", "T", {{"EMPLOYEE_ID", "工号", "T", "1", "是"}}},
        {"selection input on a number column stays typed", numberSlot, {nullptr, nullptr, 1}, nullptr, "养老保险",
         "EMPLOYEE_NUMBER_FIELD1", "T", {{"EMPLOYEE_NUMBER_FIELD1", "养老保险", "T", "11", "是"}}},
        {"selection input on a text column", {"EMPLOYEE_TEXT_FIELD6", "联系电话", "T", "10"}, {nullptr, nullptr, 1}, nullptr,
         "联系电话", "EMPLOYEE_TEXT_FIELD6", "DT", {{"EMPLOYEE_TEXT_FIELD6", "联系电话", "DT", "10", "否"}}},
        {"a date column into an empty slot", empty15, {"入职日期", "3日期字段", -1, true}, nullptr, "入职日期",
         "EMPLOYEE_DATE_FIELD3", "D", {{"EMPLOYEE_DATE_FIELD3", "入职日期", "D", "15", "是"}}},
        {"an apostrophe is a name like any other", empty15, {"O'Neil", "8字符字段"}, nullptr, "O'Neil", "EMPLOYEE_TEXT_FIELD8", "T",
         {{"EMPLOYEE_TEXT_FIELD8", "O'Neil", "T", "15", "否"}}},
        {"clearing a free slot", {"EMPLOYEE_NUMBER_FIELD2", "医疗保险", "T", "12"}, {""}, nullptr, "未定义", "", "",
         {{"EMPLOYEE_NUMBER_FIELD2", nullptr}}},
        {"clearing an empty slot", empty15, {""}, nullptr, "未定义", "", ""},
    };
    for (const DialogCase& c : cases)
        check<TSelectEmployeeFieldForm>(c, QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
}

// The product rules differ from the employee ones: the note belongs in slot 25 and cannot be
// cleared, while the name in slot 2 may be removed. The refusal for a misplaced note quotes "备注字段"
// although the label chosen is "产品备注字段"; texts are compared whole, so both wordings matter.
TEST_F(FieldDialog, ProductChecksAndColumns)
{
    // No case on this slot sets a mode, because the mode box is locked for the unit. "DT" has to
    // survive a rename without one.
    const Slot unitSlot{"ENDPRODUCT_UNIT", "单位", "DT", "6"};
    const Slot noteSlot{"ENDPRODUCT_TEXT_NOTE", "备注", "T", "25"};
    const Slot empty9{"", "", "", "9"};
    const DialogCase cases[] = {
        {"the number column elsewhere", empty9, {"编号", "产品编号字段"}, "第一个字段才能是\"产品编号字段\""},
        {"the note elsewhere", empty9, {"说明", "产品备注字段"}, "最后一个字段才能是\"备注字段\""},
        {"the note cannot be cleared", noteSlot, {""}, "该字段是关键字段,必须输入字段名称"},
        {"the unit stays a selection", unitSlot, {"计量单位"}, nullptr, "计量单位", "ENDPRODUCT_UNIT", "DT",
         {{"ENDPRODUCT_UNIT", "计量单位", "DT", "6", "否"}}},
        {"the note keeps its column and slot", noteSlot, {"说明"}, nullptr, "说明", "ENDPRODUCT_TEXT_NOTE", "T",
         {{"ENDPRODUCT_TEXT_NOTE", "说明", "T", "25", "否"}}},
        {"the name may leave slot 2", {"ENDPRODUCT_NAME", "产品名称", "T", "2"}, {""}, nullptr, "未定义", "", "",
         {{"ENDPRODUCT_NAME", nullptr}}},
        {"a text column with selection input", empty9, {"产地", "3字符字段", 1}, nullptr, "产地", "ENDPRODUCT_TEXT_FIELD3", "DT",
         {{"ENDPRODUCT_TEXT_FIELD3", "产地", "DT", "9", "否"}}},
    };
    for (const DialogCase& c : cases)
        check<TSelectEndProductFieldForm>(c, QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
}

// How the two boxes stand on opening and after a column is chosen.
TEST_F(FieldDialog, OpeningAndChangeRules)
{
    // One opening, optionally followed by one choice, and the state expected of both boxes.
    // columnFree and modeFree say whether the user can change the column and the mode.
    struct Case {
        bool product;
        Slot slot;
        const char* choice; // null: as opened
        const char* columnText;
        bool columnFree;
        const char* mode;
        bool modeFree;
    };
    // Opening and choosing can differ: EMPLOYEE_NUMBER_FIELD1 opens with the mode free, yet
    // choosing "5数据字段" locks it. The column can also outweigh the kind handed in: ENDPRODUCT_UNIT
    // arrives as "T" and still shows "选择输入", locked. Changing a date to "4字符字段" frees the mode but
    // leaves "选择输入" standing.
    const Case cases[] = {
        {false, {"EMPLOYEE_NAME", "员工姓名", "T", "2"}, nullptr, "名称字段", false, "直接输入", false},
        {false, {"EMPLOYEE_TEXT_FIELD3", "文化水平", "DT", "6"}, nullptr, "3字符字段", true, "选择输入", true},
        {false, {"EMPLOYEE_DATE_FIELD1", "出生日期", "D", "4"}, nullptr, "1日期字段", true, "选择输入", false},
        {false, {"EMPLOYEE_NUMBER_FIELD1", "养老保险", "T", "11"}, nullptr, "1数据字段", true, "直接输入", true},
        {false, {"COMPANY_DEPT_NAME", "任职部门", "", "2"}, nullptr, "", true, "直接输入", true},
        {false, kEmpty, "2日期字段", "2日期字段", true, "选择输入", false},
        {false, kEmpty, "5数据字段", "5数据字段", true, "直接输入", false},
        {false, {"EMPLOYEE_DATE_FIELD1", "出生日期", "D", "4"}, "4字符字段", "4字符字段", true, "选择输入", true},
        {true, {"ENDPRODUCT_NAME", "产品名称", "T", "2"}, nullptr, "产品名称字段", true, "直接输入", false},
        {true, {"ENDPRODUCT_UNIT", "单位", "T", "6"}, nullptr, "产品单位字段", true, "选择输入", false},
        {true, {"ENDPRODUCT_NUMBER_FIELD2", "重量", "T", "7"}, nullptr, "2数据字段", true, "直接输入", false},
        {true, {"ENDPRODUCT_ID", "产品编号", "T", "1"}, nullptr, "产品编号字段", false, "直接输入", false},
        {true, kEmpty, "2库存数量字段", "2库存数量字段", true, "直接输入", false},
        {true, kEmpty, "库存下限字段", "库存下限字段", true, "直接输入", false},
        {true, kEmpty, "产品单位字段", "产品单位字段", true, "选择输入", false},
        {true, kEmpty, "1字符字段", "1字符字段", true, "直接输入", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot.fieldName + std::string(" / ") + (c.choice ? c.choice : "-"));
        // Held by the common base so that one set of checks serves both dialogs.
        std::unique_ptr<TQZSelectFieldForm> d;
        if (c.product)
            d = std::make_unique<TSelectEndProductFieldForm>();
        else
            d = std::make_unique<TSelectEmployeeFieldForm>();
        openOn(*d, c.slot);
        EXPECT_EQ(d->QZEdit1->text(), QString::fromUtf8(c.slot.displayName));
        // focusWidget() names the child that has or would get the focus, so the check does not
        // depend on the window being active.
        EXPECT_EQ(d->focusWidget(), d->QZEdit1);
        // Applied after show(), so the change rules act on top of the opened state, as they do for
        // a user.
        if (c.choice)
            d->QZComboBox1->setEditText(QString::fromUtf8(c.choice));
        EXPECT_EQ(d->QZComboBox1->currentText(), QString::fromUtf8(c.columnText));
        EXPECT_EQ(d->QZComboBox1->isEnabled(), c.columnFree);
        EXPECT_EQ(d->QZComboBox2->currentText(), QString::fromUtf8(c.mode));
        EXPECT_EQ(d->QZComboBox2->isEnabled(), c.modeFree);
    }
}

// The limit counts bytes, with a Chinese character as two: six of them make 12 and the seventh is
// refused. Plain letters count one each, so "ABCDEFGHIJKL" fits and M and N are dropped.
TEST_F(FieldDialog, TheNameTakesTwelveBytes)
{
    TSelectEmployeeFieldForm d;
    d.EnsureCreated();
    d.SlotNo = QStringLiteral("15");
    d.show();
    d.QZEdit1->setFocus();
    // The characters have no key code, so each press is built by hand with the character as its
    // text. sendEvent() delivers it at once, so the box is up to date after the loop.
    for (QChar ch : QStringLiteral("一二三四五六七")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(d.QZEdit1, &press);
    }
    EXPECT_EQ(d.QZEdit1->text(), QStringLiteral("一二三四五六"));
    // The box is full at this point; without clearing it no letter would be accepted.
    d.QZEdit1->clear();
    QTest::keyClicks(d.QZEdit1, QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(d.QZEdit1->text(), QStringLiteral("ABCDEFGHIJKL"));
}

// Removals and the write are one transaction: a refused write keeps the old rows.
TEST_F(FieldDialog, ARefusedWriteKeepsTheOldRow)
{
    seedBoth();
    const QString table = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
    const QStringList before = tableRows(db(), table);
    // Refuses inserts alone, so the removal of EMPLOYEE_TEXT_FIELD2 can go through before the
    // write of EMPLOYEE_TEXT_FIELD7 fails. The old row can then be there afterwards only if the
    // removal was undone.
    qz::test::refuseWrites(db(), QStringLiteral("NO_NEW_DEFINITION"), QStringLiteral("INSERT"), table);
    auto d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"}, {nullptr, "7字符字段"});
    // Checked for presence and not for its wording, which comes from the database.
    EXPECT_FALSE(seam.messages.empty()); // the database's message, after the rollback
    EXPECT_NE(d->ModalResultValue(), TQZForm::mrOk);
    EXPECT_EQ(tableRows(db(), table), before);
    // A transaction left open would take in whatever the same connection does next.
    EXPECT_EQ(db().transactionDepth(), 0);
    // Lifted by the same name before the next refusal is set up, so that each part fails for one
    // reason.
    qz::test::allowWrites(db(), QStringLiteral("NO_NEW_DEFINITION"), table);

    // A removal that fails: "设置保存错误", nothing written.
    qz::test::refuseWrites(db(), QStringLiteral("NO_REMOVAL"), QStringLiteral("DELETE"), table);
    seam.clear();
    d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"}, {nullptr, "7字符字段"});
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("设置保存错误")});
    EXPECT_EQ(tableRows(db(), table), before);
    seam.clear();
    // The same failure with nothing to write afterwards: clearing the slot needs the removal alone
    // and reports the same text.
    d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"}, {""});
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("设置保存错误")});
    EXPECT_EQ(tableRows(db(), table), before);
    qz::test::allowWrites(db(), QStringLiteral("NO_REMOVAL"), table);

    // The rows cannot be read: "数据库打开错误", nothing written.
    qz::Database::setStatementHook([](const QString& sql) {
        // Matches on the wording of the statement, so only a read of this table with an ORDER BY
        // straight after its name fails. If that statement is reworded, this condition has to
        // follow it.
        if (sql.contains(QLatin1String("FROM SYS_EMPLOYEE_FIELD_TABLE ORDER BY")))
            throw qz::EDatabaseError(QStringLiteral("unreadable"));
    });
    seam.clear();
    d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"}, {nullptr, "7字符字段"});
    // The hook belongs to the Database class and not to one connection. It must go before
    // tableRows() reads the table below, and before another test runs.
    qz::Database::setStatementHook({});
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据库打开错误")});
    EXPECT_EQ(tableRows(db(), table), before);
}

// A slot never holds two of the dialog's columns; other rows are left alone.
TEST_F(FieldDialog, ASaveRemovesAnotherRowOfItsSlot)
{
    seedBoth();
    // Puts a second column into slot 5 beside EMPLOYEE_TEXT_FIELD2, a state the dialog itself does
    // not leave behind.
    db().exec(QStringLiteral("INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('EMPLOYEE_TEXT_FIELD8', '籍贯', 'String', "
                             "'T', 50, 20, 5)"));
    // The dialog is told about EMPLOYEE_TEXT_FIELD2 alone, yet the save of EMPLOYEE_TEXT_FIELD9
    // must clear out EMPLOYEE_TEXT_FIELD8 as well.
    auto d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_TEXT_FIELD2", "身份证号", "T", "5"}, {"证件号码", "9字符字段"});
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
    const auto rows = loadDefinitions(db(), QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    QStringList inFive;
    for (const FieldDefinition& r : rows)
        if (r.order == QLatin1String("5"))
            inFive << r.fieldName;
    // Comparing the whole list checks the number of rows in the slot along with the column: one
    // left-over row makes it longer and fails.
    EXPECT_EQ(inFive, QStringList{"EMPLOYEE_TEXT_FIELD9"});
    // The name keeps the department beside it in slot 2.
    d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_NAME", "员工姓名", "T", "2"}, {"姓名"});
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
    // COMPANY_DEPT_NAME shares slot 2 but is not one of the columns the dialog offers, so clearing
    // the slot for the name has to pass it by.
    EXPECT_TRUE(rowOf(db(), QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"), QStringLiteral("COMPANY_DEPT_NAME")));
    // The same values again change no row.
    d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_NAME", "姓名", "T", "2"}, {});
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
    // The slot hands in "姓名", the name saved just before, so there is no difference to write.
    // RowsChanged tells the caller apart an OK that altered the table from one that did not.
    EXPECT_FALSE(d->RowsChanged);
}

TEST_F(FieldDialog, EscAndCloseWriteNothingAndOnlyTheAdministratorSaves)
{
    seedBoth();
    const QString table = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
    const QStringList before = tableRows(db(), table);
    {
        // Built by hand and not through run(), which would press the OK button. The inner block
        // destroys the dialog before the table is compared.
        TSelectEmployeeFieldForm d;
        d.EnsureCreated();
        d.FieldName = QStringLiteral("EMPLOYEE_NUMBER_FIELD2");
        d.DisplayName = QStringLiteral("医疗保险");
        d.SlotNo = QStringLiteral("12");
        d.show();
        d.QZEdit1->clear(); // Esc with an emptied name would have removed the row
        // Sent to the edit box, where the focus would be, so the key has to find its way from
        // there to the dialog's cancel.
        QTest::keyClick(d.QZEdit1, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.ModalResultValue(), TQZForm::mrCancel);
    }
    EXPECT_EQ(tableRows(db(), table), before);

    // Everything else about the save is valid, so the missing right is the one reason left for a
    // refusal.
    gIsAdministrator = false;
    auto d = run<TSelectEmployeeFieldForm>({"EMPLOYEE_NUMBER_FIELD2", "医疗保险", "T", "12"}, {"保险"});
    // The seam was not cleared since the Esc part, so a single text here also shows that
    // cancelling reported nothing.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    // Unlike the refusals in check(), which merely must not give mrOk, this one has to end in
    // mrCancel.
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrCancel);
    EXPECT_EQ(tableRows(db(), table), before);
}

} // namespace

namespace {

// The member options later kinds use, on a member over the client table: a
// display name an opening and a choice put in, a typed-only choice, a slot
// rule read as a number, the empty last item and the hidden sort box.
const RecordKind& clientLikeKind()
{
    // Works on a copy of the client kind, so the catalogue that other code shares keeps its column
    // listed. It is static because the member description below stores its address, which must
    // stay valid as long as a dialog may use it.
    static const RecordKind kind = [] {
        RecordKind k = ClientKind();
        // An unlisted column is left out of the box's list, but its label is still understood when
        // typed. The last part of the test relies on both halves.
        for (CatalogueColumn& c : k.catalogue)
            if (c.fieldName == QLatin1String("CLIENT_TEXT_FIELD6"))
                c.listed = false;
        return k;
    }();
    return kind;
}

// Adds no behaviour of its own: it passes a description to the common dialog, so what the test
// sees comes from the options alone.
class ClientLikeDialog : public TQZSelectFieldForm {
public:
    ClientLikeDialog() : TQZSelectFieldForm(member()) {}
    // Static because it is called while the base class is being constructed, before this object
    // exists.
    static const FieldDialogMember& member()
    {
        // Built on first use and kept until the program ends, so a dialog may refer to it for its
        // whole life.
        static const FieldDialogMember m = [] {
            FieldDialogMember d;
            d.kind = &clientLikeKind();
            d.emptyChoice = true;
            // Hides the box without dropping the flag: its state is still written on a save.
            d.sortKeyShown = false;
            // Applies when the dialog opens on this column: the name "客户类别" takes the place of the
            // one handed in, and the mode shows selection input.
            d.openings[QStringLiteral("CLIENT_KIND_NAME")] = {false, OpeningMode::Selected, true, QStringLiteral("客户类别")};
            // The counterpart for a column chosen later: picking "客户类别字段" sets selection input and
            // writes the same name into the edit box.
            d.changeRules = {{false, {QStringLiteral("客户类别字段")}, ModeEffect::Selected, QStringLiteral("客户类别")}};
            // Ties the note to slot 26. The slot arrives as text and is compared as a number; 21
            // is refused with this message and 26 is accepted.
            d.slotRules = {{QStringLiteral("CLIENT_TEXT_NOTE"), {}, 26, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
            return d;
        }();
        return m;
    }
};

TEST_F(FieldDialog, MemberOptionsOfLaterKinds)
{
    // Sets no kind, so the mode seen after opening comes from the member's opening rule and not
    // from a value passed in.
    auto open = [](const char* field, const char* name, const char* order, bool sortKey) {
        auto d = std::make_unique<ClientLikeDialog>();
        d->EnsureCreated();
        d->FieldName = QString::fromLatin1(field);
        d->DisplayName = QString::fromUtf8(name);
        d->FieldOrder = QString::fromLatin1(order);
        d->CheckBox1->setChecked(sortKey);
        d->show();
        return d;
    };
    // "类别" is handed in and "客户类别" is expected, so the opening rule has to win over the slot's own
    // name.
    auto d = open("CLIENT_KIND_NAME", "类别", "8", true);
    EXPECT_EQ(d->QZEdit1->text(), "客户类别");
    EXPECT_EQ(d->QZComboBox2->currentText(), "选择输入");
    EXPECT_FALSE(d->QZComboBox2->isEnabled());
    // isVisibleTo() asks whether the box would show inside this dialog, so the answer depends on
    // the box's own state and not on the window's.
    EXPECT_FALSE(d->CheckBox1->isVisibleTo(d.get()));
    EXPECT_TRUE(d->QZComboBox1->itemText(d->QZComboBox1->count() - 1).isEmpty());
    // The unlisted column must not be offered, although typing the same label is accepted further
    // down.
    EXPECT_EQ(d->QZComboBox1->findText("6字符字段"), -1);
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    auto kind = rowOf(db(), "SYS_CLIENT_FIELD_TABLE", "CLIENT_KIND_NAME");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->displayName, "客户类别");
    EXPECT_EQ(kind->orderType, "是"); // the hidden box keeps the designer's flag

    d = open("", "", "9", false);
    d->QZComboBox1->setCurrentIndex(d->QZComboBox1->count() - 1); // the empty item
    d->QZEdit1->setText("往来");
    // Refused because no column is chosen. The dialog stays open, and the same one is used for the
    // next choice.
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    d->QZComboBox1->setEditText("客户类别字段"); // still open: the kind puts its name in
    EXPECT_EQ(d->QZEdit1->text(), "客户类别");
    // One text for both saves so far, which also shows that the first one went through without a
    // message.
    EXPECT_EQ(seam.texts(), QStringList{"必须选择一个字段"});

    seam.clear();
    // A name and a known label are given, so the slot is the one thing wrong: 21 is not 26.
    d = open("", "", "21", false);
    d->QZEdit1->setText("说明");
    d->QZComboBox1->setEditText("备注字段");
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"最后一个字段才能是\"备注字段\""});
    d = open("", "", "26", false);
    d->QZEdit1->setText("说明");
    d->QZComboBox1->setEditText("备注字段");
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);

    // A typed-only choice is taken when typed, and opens with nothing chosen.
    d = open("", "", "10", false);
    // Slot 10 takes the column hidden from the list. The label is resolved on the save, and
    // FieldName hands back the real column.
    d->QZEdit1->setText("网址");
    d->QZComboBox1->setEditText("6字符字段");
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    EXPECT_EQ(d->FieldName, "CLIENT_TEXT_FIELD6");
    d = open("CLIENT_TEXT_FIELD6", "网址", "10", false);
    // Opening looks for a listed label and finds none, so the box stays blank. It is still free,
    // so another column can be chosen.
    EXPECT_TRUE(d->QZComboBox1->currentText().isEmpty());
    EXPECT_TRUE(d->QZComboBox1->isEnabled());
}

} // namespace

namespace {

// Two desks: the save reads the table as it is then, and a slot still ends
// with one row when another desk gave it a column meanwhile.
TEST_F(FieldDialog, AnotherDesksChangeIsSeenAtTheSave)
{
    seedBoth();
    // A second connection to the same database plays the other desk.
    qz::Database& other = tmp.second();
    const QString table = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
    // Opens the dialog without pressing anything, which leaves a gap between opening and OK for
    // the other connection to write in.
    auto open = [] {
        auto d = std::make_unique<TSelectEmployeeFieldForm>();
        d->EnsureCreated();
        d->FieldName = QStringLiteral("EMPLOYEE_TEXT_FIELD2");
        d->DisplayName = QStringLiteral("身份证号");
        d->SlotNo = QStringLiteral("5");
        d->show();
        return d;
    };
    auto d = open();
    // At opening, "籍贯" was not yet the name of EMPLOYEE_TEXT_FIELD6. The refusal below can come
    // only from a check that reads the names again at the save.
    other.exec(QStringLiteral("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = '籍贯' WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD6'"));
    d->QZEdit1->setText(QStringLiteral("籍贯"));
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("字段名称重复")});

    // The other desk puts another column into slot 5 while this one is open.
    seam.clear();
    d = open();
    // After these two statements the column this dialog was opened on has no row, and slot 5
    // belongs to EMPLOYEE_TEXT_FIELD7, which the dialog was never told about.
    other.exec(QStringLiteral("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD2'"));
    other.exec(QStringLiteral("INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                              "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES ('EMPLOYEE_TEXT_FIELD7', "
                              "'邮箱', 'String', 'T', 50, 20, 5, '否')"));
    d->QZEdit1->setText(QStringLiteral("证件号码"));
    d->QZComboBox1->setEditText(QStringLiteral("8字符字段"));
    QTest::mouseClick(d->Button_ok, Qt::LeftButton);
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
    QStringList inFive;
    // Read through the other connection, so the result must really have been committed and not
    // just be visible to the one that saved.
    for (const FieldDefinition& r : loadDefinitions(other, table))
        if (r.order == QLatin1String("5"))
            inFive << r.fieldName + QLatin1Char(' ') + r.displayName;
    EXPECT_EQ(inFive, QStringList{QStringLiteral("EMPLOYEE_TEXT_FIELD8 证件号码")});
}

} // namespace

namespace {

// The two halves of an order keep their definitions in separate tables; the seed below refills
// both, whichever one a test uses.
const QString kHeaderTable = QStringLiteral("SYS_ORDER_MASTER_FIELD_TABLE");
const QString kLineTable = QStringLiteral("SYS_ORDER_DETAIL_FIELD_TABLE");

class OrderFieldDialog : public FieldDialog {
protected:
    // Header: number 1, date 2, phone "电话" 4, address "地址" 5, note 21;
    // lines: number 1, product 2, quantity 6, note 21.
    void SetUp() override
    {
        // The base part comes first, for the administrator flag and the exception handler. The
        // rows are not written here: check() calls seed before each case.
        FieldDialog::SetUp();
        seed = [this] {
            for (const QString& table : {kHeaderTable, kLineTable})
                db().exec(QStringLiteral("DELETE FROM ") + table);
            // Values stand in the order column, display name, field type, kind, width, display
            // width, slot, sort flag. Slot 6 is left free for the cases that add a column.
            seedDefinitions(db(), kHeaderTable,
                            {{"ORDER_ID", "订单编号", "String", "T", "20", "13", "1", "否"},
                             {"ORDER_DATE", "订单日期", "Date", "D", "0", "10", "2", "是"},
                             {"CLIENT_PHONE", "电话", "String", "T", "60", "20", "4", "否"},
                             {"CLIENT_ADD", "地址", "String", "T", "160", "80", "5", "否"},
                             {"BILL_ORDER_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", "否"}});
            // Slot 7 is free here. The quantity carries "是", so the cases can tell a kept sort
            // flag from the usual "否".
            seedDefinitions(db(), kLineTable,
                            {{"DETAIL_RECORD_ID", "序号", "Float", "T", "0", "5", "1", "否"},
                             {"ENDPRODUCT_ID", "产品编号", "String", "DT", "50", "20", "2", "否"},
                             {"DETAIL_ORDER_NUMBER", "订购数量", "Float", "T", "0", "10", "6", "是"},
                             {"ORDER_NOTE", "备注", "String", "T", "160", "80", "21", "否"}});
        };
    }
};

TEST_F(OrderFieldDialog, HeaderChecksAndSaves)
{
    const Slot addressSlot{"CLIENT_ADD", "地址", "T", "5"};
    const Slot empty6{"", "", "", "6"};
    // "  地址 " under "客户编号字段" trims to the slot's own name, so it is no duplicate: the row moves
    // from CLIENT_ADD to CLIENT_ID and takes that column's widths, "String|20|13" in place of 160
    // and 80. A taken name is reported before an unknown label, as "电话" with "电话字段" shows.
    const DialogCase cases[] = {
        {"the slot's own name under another column", addressSlot, {"  地址 ", "客户编号字段"}, nullptr, "地址", "CLIENT_ID", "T",
         {{"CLIENT_ID", "地址", "T", "5", "否", "String|20|13"}, {"CLIENT_ADD", nullptr}}},
        {"a column of another slot", empty6, {"手机", "客户电话字段"}, "该字段已被定义为：电话\r\n不能重复定义"},
        {"a taken name before a typed unknown label", empty6, {"电话", "电话字段"}, "字段名称重复"},
        {"the number outside slot 1", empty6, {"编号", "单据编号字段"}, "第一个字段才能是\"单据编号字段\""},
        {"the date outside slot 2", empty6, {"日期", "单据日期字段"}, "第二个字段才能是\"单据日期字段\""},
        {"the note outside slot 21", empty6, {"说明", "单据备注字段"}, "最后一个字段才能是\"单据备注字段\""},
        {"the number cannot be cleared", {"ORDER_ID", "订单编号", "T", "1"}, {""}, "该字段是关键字段,必须输入字段名称"},
        {"the date keeps its slot and sort flag", {"ORDER_DATE", "订单日期", "D", "2", true}, {"订购日期"}, nullptr, "订购日期",
         "ORDER_DATE", "D", {{"ORDER_DATE", "订购日期", "D", "2", "是", "Date|0|10"}}},
        {"an amount as a sort key", empty6, {"金额", "应收金额字段", -1, true}, nullptr, "金额", "BILL_OTAX_SHOULD_MONEY", "T",
         {{"BILL_OTAX_SHOULD_MONEY", "金额", "T", "6", "是", "Float|0|10"}}},
        {"the fourth text picked from its list", empty6, {"备用", "4附加字符字段", 1}, nullptr, "备用", "BILL_ORDER_TEXT_FIELD4", "DT",
         {{"BILL_ORDER_TEXT_FIELD4", "备用", "DT", "6", "否", "String|160|60"}}},
        {"clearing the phone", {"CLIENT_PHONE", "电话", "T", "4"}, {" "}, nullptr, "未定义", "", "", {{"CLIENT_PHONE", nullptr}}},
    };
    for (const DialogCase& c : cases)
        check<TSelectOrderMasterFieldForm>(c, kHeaderTable);
}

TEST_F(OrderFieldDialog, LineChecksAndTheHiddenSortFlag)
{
    const Slot empty7{"", "", "", "7"};
    // The sort box is hidden for order lines, but its state still decides the flag: the quantity
    // is handed over ticked and stores "是", while the tax amount arrives unticked and stores "否".
    // The unit becomes "DT" without a mode being set, since choosing its label decides that.
    const DialogCase cases[] = {
        {"the note outside slot 21", empty7, {"说明", "产品备注字段"}, "最后一个字段才能是\"产品备注字段\""},
        {"the product number cannot be cleared", {"ENDPRODUCT_ID", "产品编号", "DT", "2"}, {""},
         "该字段是关键字段,必须输入字段名称"},
        {"the line number cannot be cleared", {"DETAIL_RECORD_ID", "序号", "T", "1"}, {""}, "该字段是关键字段,必须输入字段名称"},
        {"the note from slot 21", {"ORDER_NOTE", "备注", "T", "21"}, {"说明"}, nullptr, "说明", "ORDER_NOTE", "T",
         {{"ORDER_NOTE", "说明", "T", "21", "否", "String|160|80"}}},
        {"the stored sort flag is written back", {"DETAIL_ORDER_NUMBER", "订购数量", "T", "6", true}, {"数量"}, nullptr, "数量",
         "DETAIL_ORDER_NUMBER", "T", {{"DETAIL_ORDER_NUMBER", "数量", "T", "6", "是"}}},
        {"a new column without it", empty7, {"税额", "纳税金额字段"}, nullptr, "税额", "DETAIL_ORDER_TAX_MONEY", "T",
         {{"DETAIL_ORDER_TAX_MONEY", "税额", "T", "7", "否", "Float|0|10"}}},
        {"the unit is picked", empty7, {"单位", "产品单位字段"}, nullptr, "单位", "ENDPRODUCT_UNIT", "DT",
         {{"ENDPRODUCT_UNIT", "单位", "DT", "7", "否", "String|10|10"}}},
        {"the quantity may go", {"DETAIL_ORDER_NUMBER", "订购数量", "T", "6"}, {""}, nullptr, "未定义", "", "",
         {{"DETAIL_ORDER_NUMBER", nullptr}}},
    };
    for (const DialogCase& c : cases)
        check<TSelectOrderDetailFieldForm>(c, kLineTable);
    // Nothing is typed for an empty slot; the dialog is opened this way just to look at its
    // controls.
    auto d = run<TSelectOrderDetailFieldForm>(empty7, {});
    EXPECT_FALSE(d->CheckBox1->isVisibleTo(d.get()));
    EXPECT_EQ(d->QZComboBox1->count(), 24);
}

// For every column: the dialog opens on its stored row as choosing its label
// leaves the boxes, or as its window opens it where the two differ, so "确定"
// without a change keeps what is stored; where the two rules of the window
// disagreed on the kind stored, the kind its entry window shows holds.
TEST_F(OrderFieldDialog, OkWithoutAChangeKeepsTheStoredKind)
{
    // How a column opens where it opens otherwise than its label leaves it:
    // the mode shown (null: the one chosen) and whether it is free.
    struct Opened {
        const char* mode;
        bool free;
    };
    // The three ways a column may open apart from what its choice left: typed and locked, picked
    // and locked, or free in the mode it was stored with.
    const Opened typedLocked{"直接输入", false}, pickedLocked{"选择输入", false}, asStored{nullptr, true};
    // One dialog and its expectations. keys are the columns whose column box is locked on opening,
    // decided gives the stored kind where it is laid down, and opened lists the exceptions to
    // opening just as the choice left it.
    struct Member {
        const RecordKind& kind;
        std::function<std::unique_ptr<TQZSelectFieldForm>()> make;
        QStringList keys;
        std::map<QString, QString> decided;
        std::map<QString, Opened> opened;
    };
    // Choosing one of these amounts leaves the mode free, yet reopening it shows typed input,
    // locked. The note goes the other way and follows the stored kind.
    const std::map<QString, Opened> orderLineAmounts{
        {"DETAIL_ORDER_MONEY", typedLocked},     {"DETAIL_OKICKBACK_MONEY", typedLocked}, {"DETAIL_ORDER_SHOULD_MONEY", typedLocked},
        {"DETAIL_ORDER_TAX_RATE", typedLocked},  {"DETAIL_ORDER_TAX_MONEY", typedLocked}, {"DETAIL_OTAX_SHOULD_MONEY", typedLocked},
        {"ORDER_NOTE", asStored}};
    const std::map<QString, Opened> deliveryLineAmounts{
        {"NDETAIL_SELL_MONEY", typedLocked},    {"NDETAIL_SELL_KICKBACK_MONEY", typedLocked}, {"NDETAIL_SELL_SHOULD_MONEY", typedLocked},
        {"DETAIL_SELL_TAX_RATE", typedLocked},  {"NDETAIL_SELL_TAX_MONEY", typedLocked},      {"NDETAIL_SELL_TAX_SHOULD_MONEY", typedLocked},
        {"SELL_NOTE", asStored}};
    const Member members[] = {
        {OrderHeaderKind(), [] { return std::make_unique<TSelectOrderMasterFieldForm>(); },
         {"ORDER_ID", "ORDER_DATE", "BILL_ORDER_TEXT_NOTE"},
         {{"BILL_ORDER_EMPLOYEE_NAME", "DT"}, {"CLIENT_REGION_NAME", "T"}, {"CLIENT_NAME", "DT"}},
         {{"ORDER_OUT_TIME", pickedLocked}, {"BILL_ORDER_EMPLOYEE_NAME", pickedLocked}}},
        {OrderLineKind(), [] { return std::make_unique<TSelectOrderDetailFieldForm>(); },
         {"DETAIL_RECORD_ID", "ENDPRODUCT_ID", "ORDER_NOTE"},
         {{"ENDPRODUCT_ID", "DT"}, {"ENDPRODUCT_NAME", "DT"}, {"ENDPRODUCT_STANDARD", "DT"}, {"ENDPRODUCT_UNIT", "DT"},
          {"ORDER_NOTE", "T"}},
         orderLineAmounts},
        {DeliveryHeaderKind(), [] { return std::make_unique<TSelectSellMasterFieldForm>(); },
         {"BILL_ID", "BILL_DATE", "BILL_TEXT_NOTE"},
         {{"CLIENT_REGION_NAME", "T"}, {"BILL_EMPLOYEE_NAME", "DT"}, {"ORDER_ID", "DT"}, {"CLIENT_ID", "T"}},
         {{"BILL_EMPLOYEE_NAME", pickedLocked}}},
        {DeliveryLineKind(), [] { return std::make_unique<TSelectSellDetailFieldForm>(); },
         {"DETAIL_RECORD_ID", "ENDPRODUCT_ID", "SELL_NOTE"},
         {{"ENDPRODUCT_ID", "DT"}, {"ENDPRODUCT_NAME", "T"}, {"ENDPRODUCT_STANDARD", "T"}, {"ENDPRODUCT_UNIT", "T"},
          {"SELL_NOTE", "T"}},
         deliveryLineAmounts},
    };
    // Counts completed passes. A column with a free mode adds two and one with a locked mode adds
    // one, so the final check is a lower bound of 97, the sum of the four lists, and not an exact
    // number.
    int columns = 0;
    for (const Member& m : members)
        for (const CatalogueColumn& c : m.kind.catalogue)
            for (int mode : {0, 1}) {
                SCOPED_TRACE(m.kind.table.toStdString() + " " + c.fieldName.toStdString() + " mode " + std::to_string(mode));
                // Each pass starts with no rows at all, so neither the fixed name "名" nor the slot
                // can collide with an earlier column.
                db().exec(QStringLiteral("DELETE FROM ") + m.kind.table);
                // A column tied to one slot would be refused elsewhere, so it gets that slot; zero
                // means it has none, and 7 is used.
                const QString slot = QString::number(c.onlySlot ? c.onlySlot : 7);
                auto open = [&](const QString& fieldName, const QString& findType) {
                    auto d = m.make();
                    d->EnsureCreated();
                    d->FieldName = fieldName;
                    d->DisplayName = fieldName.isEmpty() ? QString() : QStringLiteral("名");
                    d->FindType = findType;
                    d->FieldOrder = slot;
                    d->show();
                    return d;
                };
                auto d = open({}, {});
                d->QZEdit1->setText(QStringLiteral("名"));
                d->QZComboBox1->setCurrentIndex(d->QZComboBox1->findText(c.choice));
                // Read after the label is chosen, because the choice is what frees or locks the
                // mode. It is kept for comparison with the reopened dialog.
                const bool modeFree = d->QZComboBox2->isEnabled();
                if (modeFree)
                    d->QZComboBox2->setCurrentIndex(mode);
                else if (mode == 1)
                    continue; // the only mode was taken with 0
                // Has to be noted before the click, since the next opening replaces this dialog.
                const QString chosenMode = d->QZComboBox2->currentText();
                QTest::mouseClick(d->Button_ok, Qt::LeftButton);
                ASSERT_EQ(d->ModalResultValue(), TQZForm::mrOk) << seam.texts().join(' ').toStdString();
                const auto stored = rowOf(db(), m.kind.table, c.fieldName);
                ASSERT_TRUE(stored);
                if (auto it = m.decided.find(c.fieldName); it != m.decided.end()) {
                    EXPECT_EQ(stored->findType, it->second);
                }

                // Reopened with the kind just stored, as the designer would hand it over, so a
                // difference now comes from the opening rules.
                d = open(c.fieldName, stored->findType);
                EXPECT_EQ(d->QZComboBox1->currentText(), c.choice);
                EXPECT_EQ(d->QZComboBox1->isEnabled(), !m.keys.contains(c.fieldName));
                const auto opened = m.opened.find(c.fieldName);
                if (opened == m.opened.end()) {
                    EXPECT_EQ(d->QZComboBox2->currentText(), chosenMode);
                    EXPECT_EQ(d->QZComboBox2->isEnabled(), modeFree);
                } else {
                    // A number shows "直接输入" however it was chosen: it is stored "T" either way.
                    const QString byKind = stored->findType == QLatin1String("DT") ? kSelectedInput : kTypedInput;
                    // The stored kind counts only where no fixed mode is given. A note saved as
                    // "DT" must reopen with selection input and one saved as "T" with typed input.
                    const QString shown = opened->second.mode ? QString::fromUtf8(opened->second.mode) : byKind;
                    EXPECT_EQ(d->QZComboBox2->currentText(), shown);
                    EXPECT_EQ(d->QZComboBox2->isEnabled(), opened->second.free);
                }
                QTest::mouseClick(d->Button_ok, Qt::LeftButton);
                EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
                // The core of the test: an OK straight after opening must find nothing to write,
                // even where the mode box now shows something other than what was chosen.
                EXPECT_FALSE(d->RowsChanged);
                EXPECT_EQ(rowOf(db(), m.kind.table, c.fieldName)->findType, stored->findType);
                ++columns;
            }
    EXPECT_GE(columns, 28 + 24 + 23 + 22);
    // The seam is not cleared in the loops, so this covers each save made above.
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
}

} // namespace

namespace {

const QString kBillHeaders = QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE");
const QString kBillLines = QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE");

// Over the default delivery rows: header number 1, date 2, client name 3,
// salesperson 5, note 21; lines number 1, product 2, name 3, standard 4,
// unit 5, quantity 6, note 21.
class DeliveryFieldDialog : public FieldDialog {
protected:
    // Same pattern as the order fixture: base setup first, then a seed that check() runs before
    // each case. The lambda captures the fixture to reach its database.
    void SetUp() override
    {
        FieldDialog::SetUp();
        seed = [this] {
            for (const QString& table : {kBillHeaders, kBillLines})
                db().exec(QStringLiteral("DELETE FROM ") + table);
            qz::SeedBillDefinitions(db());
        };
    }
};

TEST_F(DeliveryFieldDialog, HeaderChecksAndSaves)
{
    const Slot empty7{"", "", "", "7"};
    const Slot numberSlot{"BILL_ID", "单据编号", "T", "1"};
    // No mode is set for the first four cases, so the kind comes from the label: the order number
    // gives "DT", while the client number and the region give "T". The note accepts mode 1 in slot
    // 21 and becomes "DT". "客户名称字段" is refused in slot 7 because slot 3 already holds it.
    const DialogCase cases[] = {
        {"the order number is picked", empty7, {"订单号", "订单编号字段"}, nullptr, "订单号", "ORDER_ID", "DT",
         {{"ORDER_ID", "订单号", "DT", "7", "否", "String|20|13"}}},
        {"the client number is typed", empty7, {"客户号", "客户编号字段"}, nullptr, "客户号", "CLIENT_ID", "T",
         {{"CLIENT_ID", "客户号", "T", "7", "否", "String|20|13"}}},
        {"the region is typed", empty7, {"区域", "客户区域字段"}, nullptr, "区域", "CLIENT_REGION_NAME", "T",
         {{"CLIENT_REGION_NAME", "区域", "T", "7", "否", "String|20|20"}}},
        {"an amount as a sort key", empty7, {"税额", "纳税金额字段", -1, true}, nullptr, "税额", "NBILL_SELL_TAX_MONEY", "T",
         {{"NBILL_SELL_TAX_MONEY", "税额", "T", "7", "是", "Float|0|10"}}},
        {"the fourth text picked from its list", empty7, {"备用", "4附加字符字段", 1}, nullptr, "备用", "BILL_TEXT_FIELD4", "DT",
         {{"BILL_TEXT_FIELD4", "备用", "DT", "7", "否", "String|160|60"}}},
        {"the note picked in its slot", {"BILL_TEXT_NOTE", "备注", "T", "21"}, {"说明", nullptr, 1}, nullptr, "说明",
         "BILL_TEXT_NOTE", "DT", {{"BILL_TEXT_NOTE", "说明", "DT", "21", "否", "String|160|80"}}},
        {"the bill number outside slot 1", empty7, {"编号", "单据编号字段"}, "第一个字段才能是\"单据编号字段\""},
        {"the bill date outside slot 2", empty7, {"日期", "单据日期字段"}, "第二个字段才能是\"单据日期字段\""},
        {"the note outside slot 21", empty7, {"说明", "单据备注字段"}, "最后一个字段才能是\"单据备注字段\""},
        {"the bill number cannot be cleared", numberSlot, {""}, "该字段是关键字段,必须输入字段名称"},
        {"a column of another slot", empty7, {"客户", "客户名称字段"}, "该字段已被定义为：客户名称\r\n不能重复定义"},
        {"the bill number renamed in slot 1", numberSlot, {"发货单号"}, nullptr, "发货单号", "BILL_ID", "T",
         {{"BILL_ID", "发货单号", "T", "1", "否", "String|20|13"}}},
    };
    for (const DialogCase& c : cases)
        check<TSelectSellMasterFieldForm>(c, kBillHeaders);

    // In slot 1 the bill number stays locked, typed; the date picked whatever kind is handed in.
    for (const Slot& s : {numberSlot, Slot{"BILL_DATE", "单据日期", "T", "2"}}) {
        SCOPED_TRACE(s.fieldName);
        // The rows are still those of the last case, in which BILL_ID was renamed; this OK writes
        // "单据编号" back and must leave the slot alone.
        auto d = run<TSelectSellMasterFieldForm>(s, {});
        EXPECT_FALSE(d->QZComboBox1->isEnabled());
        EXPECT_FALSE(d->QZComboBox2->isEnabled());
        // The date is handed in as "T" and still has to show selection input, so the column
        // settles the mode and not the kind passed in.
        EXPECT_EQ(d->QZComboBox2->currentText(), QString::fromLatin1(s.order) == "1" ? kTypedInput : kSelectedInput);
        EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
        EXPECT_EQ(rowOf(db(), kBillHeaders, QString::fromLatin1(s.fieldName))->order, QString::fromLatin1(s.order));
    }
    auto d = run<TSelectSellMasterFieldForm>(empty7, {});
    EXPECT_TRUE(d->CheckBox1->isVisibleTo(d.get()));
    EXPECT_EQ(d->QZComboBox1->count(), 23);
}

TEST_F(DeliveryFieldDialog, LineChecksAndTheHiddenSortFlag)
{
    const Slot empty7{"", "", "", "7"};
    const Slot productSlot{"ENDPRODUCT_ID", "产品编号", "DT", "2"};
    const Slot quantitySlot{"NDETAIL_SELL_NUMBER", "产品数量", "T", "6", true};
    // The first case expects an empty sort flag: the seeded row has none, and an unchanged OK must
    // not turn it into "否". The renamed product name shows the contrast, as a real write stores
    // "否" for an unticked box.
    const DialogCase cases[] = {
        {"an unchanged product number keeps its row as seeded", productSlot, {}, nullptr, "产品编号", "ENDPRODUCT_ID", "DT",
         {{"ENDPRODUCT_ID", "产品编号", "DT", "2", "", "String|50|20"}}},
        {"the product number cannot be cleared", productSlot, {""}, "该字段是关键字段,必须输入字段名称"},
        {"the note outside slot 21", empty7, {"说明", "产品备注字段"}, "最后一个字段才能是\"产品备注字段\""},
        {"a typed unit-like text is no column", empty7, {"X单位", "X单位字段"}, "字段类别错误"},
        {"the name is typed", {"ENDPRODUCT_NAME", "产品名称", "T", "3"}, {"品名"}, nullptr, "品名", "ENDPRODUCT_NAME", "T",
         {{"ENDPRODUCT_NAME", "品名", "T", "3", "否", "String|50|20"}}},
        {"the stored sort flag is written back", quantitySlot, {"数量"}, nullptr, "数量", "NDETAIL_SELL_NUMBER", "T",
         {{"NDETAIL_SELL_NUMBER", "数量", "T", "6", "是", "Float|0|10"}}},
        {"the second text picked", empty7, {"产地", "2附加字符字段", 1}, nullptr, "产地", "SELL_TEXT_FIELD2", "DT",
         {{"SELL_TEXT_FIELD2", "产地", "DT", "7", "否", "String|50|20"}}},
        {"the date is picked", empty7, {"到货", "1附加日期字段"}, nullptr, "到货", "SELL_DATE_FIELD1", "D",
         {{"SELL_DATE_FIELD1", "到货", "D", "7", "否", "Date|0|10"}}},
        {"the quantity may go", quantitySlot, {""}, nullptr, "未定义", "", "", {{"NDETAIL_SELL_NUMBER", nullptr}}},
    };
    for (const DialogCase& c : cases)
        check<TSelectSellDetailFieldForm>(c, kBillLines);

    // A typed "X单位字段" meets the unit rule: selection, locked.
    seed();
    auto d = run<TSelectSellDetailFieldForm>(empty7, {"X单位", "X单位字段"});
    // The mode follows the text in the box even though the save refuses that text as no known
    // column.
    EXPECT_EQ(d->QZComboBox2->currentText(), kSelectedInput);
    EXPECT_FALSE(d->QZComboBox2->isEnabled());
    EXPECT_FALSE(d->CheckBox1->isVisibleTo(d.get()));
    EXPECT_EQ(d->QZComboBox1->count(), 22);

    // An amount stores "T" whichever mode stood before its label was chosen.
    for (int mode : {0, 1}) {
        // Seeded for each mode, so the second pass does not meet the amount row that the first one
        // stored.
        seed();
        auto a = std::make_unique<TSelectSellDetailFieldForm>();
        a->EnsureCreated();
        a->FieldOrder = QStringLiteral("7");
        a->show();
        a->QZEdit1->setText(QStringLiteral("金额"));
        // Set before the label on purpose. With mode 1 the box stands on selection input when the
        // amount is chosen, and "T" must be stored all the same.
        a->QZComboBox2->setCurrentIndex(mode);
        a->QZComboBox1->setEditText(QStringLiteral("产品金额字段"));
        QTest::mouseClick(a->Button_ok, Qt::LeftButton);
        ASSERT_EQ(a->ModalResultValue(), TQZForm::mrOk);
        EXPECT_EQ(rowOf(db(), kBillLines, QStringLiteral("NDETAIL_SELL_MONEY"))->findType, "T") << mode;
    }
}

} // namespace

namespace {

// Where the bill and receipt dialogs leave a choice free: the line notes open
// as they are stored and an OK keeps a picked one picked; the money items and
// the salespeople leave the mode free when chosen; the receipt's numbers open
// free. What each stores does not change.
TEST_F(FieldDialog, ChoicesTheBillDialogsLeaveFree)
{
    using Make = std::function<std::unique_ptr<TQZSelectFieldForm>()>;
    // Each maker returns the common base type, so one table can mix the five dialogs.
    const Make orderHeader = [] { return std::make_unique<TSelectOrderMasterFieldForm>(); };
    const Make orderLine = [] { return std::make_unique<TSelectOrderDetailFieldForm>(); };
    const Make billHeader = [] { return std::make_unique<TSelectSellMasterFieldForm>(); };
    const Make billLine = [] { return std::make_unique<TSelectSellDetailFieldForm>(); };
    const Make receipt = [] { return std::make_unique<TSelectSellPayMoneyFieldForm>(); };
    // choice tells the two situations apart: empty checks the state after opening, a label checks
    // the state after choosing it. An empty mode leaves the shown text open, for cases where only
    // its being free matters.
    struct Case {
        std::string what;
        Make make;
        Slot slot;
        QString choice; // empty: as opened
        bool columnFree, modeFree;
        QString mode = {}; // the mode shown (empty: not compared)
    };
    const Slot empty7{"", "", "", "7"};
    // The pairs show the same column in both situations. "交货时间字段" leaves the mode free when
    // chosen, but ORDER_OUT_TIME opens with selection input locked; the salespeople behave alike.
    std::vector<Case> cases = {
        {"a picked order line note", orderLine, {"ORDER_NOTE", "说明", "DT", "21"}, {}, false, true, kSelectedInput},
        {"a picked delivery line note", billLine, {"SELL_NOTE", "说明", "DT", "21"}, {}, false, true, kSelectedInput},
        {"the out time chosen", orderHeader, empty7, "交货时间字段", true, true},
        {"the out time opened", orderHeader, {"ORDER_OUT_TIME", "交货时间", "D", "7"}, {}, true, false, kSelectedInput},
        {"the order salesperson chosen", orderHeader, empty7, "经办人员字段", true, true},
        {"the order salesperson opened", orderHeader, {"BILL_ORDER_EMPLOYEE_NAME", "业务员", "DT", "7"}, {}, true, false, kSelectedInput},
        {"the bill salesperson chosen", billHeader, empty7, "经办人员字段", true, true},
        {"the bill salesperson opened", billHeader, {"BILL_EMPLOYEE_NAME", "业务员", "DT", "7"}, {}, true, false, kSelectedInput},
    };
    // Six labels for two dialogs give twelve cases. The labels match on both sides although the
    // columns behind them differ.
    for (const char* label : {"产品金额字段", "优惠金额字段", "实售金额字段", "纳税比率字段", "纳税金额字段", "应付金额字段"}) {
        cases.push_back({std::string("order line ") + label + " chosen", orderLine, empty7, QString::fromUtf8(label), true, true});
        cases.push_back({std::string("delivery line ") + label + " chosen", billLine, empty7, QString::fromUtf8(label), true, true});
    }
    // The counterpart to the chosen amounts above: opened from its row, the same kind of column
    // shows typed input and is locked.
    cases.push_back({"an order line amount opened", orderLine, {"DETAIL_ORDER_MONEY", "金额", "T", "7"}, {}, true, false, kTypedInput});
    for (const char* number : {"SELL_PAY_NUMBER_FIELD1", "SELL_PAY_NUMBER_FIELD2", "SELL_PAY_NUMBER_FIELD3"})
        cases.push_back({std::string("receipt ") + number + " opened", receipt, {number, "数", "T", "7"}, {}, true, true, kTypedInput});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = c.make();
        openOn(*d, c.slot);
        if (!c.choice.isEmpty())
            d->QZComboBox1->setEditText(c.choice);
        EXPECT_EQ(d->QZComboBox1->isEnabled(), c.columnFree);
        EXPECT_EQ(d->QZComboBox2->isEnabled(), c.modeFree);
        if (!c.mode.isEmpty()) {
            EXPECT_EQ(d->QZComboBox2->currentText(), c.mode);
        }
    }

    // An OK on a picked line note keeps it picked.
    const std::pair<const RecordKind*, Make> notes[] = {{&OrderLineKind(), orderLine}, {&DeliveryLineKind(), billLine}};
    for (const auto& [kind, make] : notes) {
        // The kinds are told apart by address, which works because each function returns a
        // reference to the same object every time.
        const QString note = kind == &OrderLineKind() ? QStringLiteral("ORDER_NOTE") : QStringLiteral("SELL_NOTE");
        SCOPED_TRACE(note.toStdString());
        db().exec(QStringLiteral("DELETE FROM ") + kind->table);
        // The note is the sole row of the table, stored as picked. With "T" here the test could
        // not tell a kept kind from one reset to typed input.
        seedDefinitions(db(), kind->table, {{note, "说明", "String", "DT", "160", "80", "21", "否"}});
        auto d = make();
        openOn(*d, {kind == &OrderLineKind() ? "ORDER_NOTE" : "SELL_NOTE", "说明", "DT", "21"});
        QTest::mouseClick(d->Button_ok, Qt::LeftButton);
        EXPECT_EQ(d->ModalResultValue(), TQZForm::mrOk);
        // Together with the kind below, this shows that the note stays "DT" because nothing was
        // written, not because it was written again.
        EXPECT_FALSE(d->RowsChanged);
        EXPECT_EQ(rowOf(db(), kind->table, note)->findType, "DT");
    }
}

} // namespace
