// The edit family on real widgets: key filter per input kind, focus colour,
// data-aware edits entering edit on typing and writing back on exit, and the
// edits with a button or a caption.
#include "TQZComboBox.h"
#include "TQZComboEdit.h"
#include "TQZDBComboEdit.h"
#include "TQZDBLookupComboBox.h"
#include "TQZDBLookupListBox.h"
#include "TQZDBEdit.h"
#include "TQZDBMemo.h"
#include "TQZEdit.h"
#include "TQZLComboEdit.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Sends real key, mouse, clipboard and focus events to the edit controls and checks the text, the
// colours and the bound field that result. EditControlsTest supplies an active window and a second
// edit, other, that takes the focus away when a test needs an exit. BoundEditTest adds a one-row
// table, T_ITEM, with a query and a data source. There a value passes from field to edit, waits in
// the edit while the user types, goes to the field on exit or on post(), and reaches the table
// with post().
struct KeyCase {
    TEditTypes type;
    const char* typed;
    const char* expected;
};

// Types into a focused edit one key at a time, as a user would.
void typeInto(QWidget* w, const QString& keys)
{
    // toLatin1() gives a zero character for anything outside Latin-1, so this helper suits ASCII
    // input. Chinese text has to be sent as a key event carrying the text itself.
    for (const QChar ch : keys)
        QTest::keyClick(w, ch.toLatin1());
}

// The controls under test are made on the stack as children of window. They are destroyed before
// it and detach themselves, so window does not delete them a second time; other is made with new
// and is left to window.
class EditControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        other = new QLineEdit(&window);
        other->move(0, 100);
        other->show();
        window.activateWindow();
        // Qt gives keyboard focus to a control in the active window. Without this wait, setFocus()
        // might bring no focus event, and everything that happens on entry or exit would be
        // missed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit* other = nullptr;
};

TEST_F(EditControlsTest, KeyFilterByEditType)
{
    // A refused key is dropped and the following ones still count. For "1.5.2," the edit takes 1,
    // the point and 5, drops the second point, takes 2 and drops the comma after the decimals,
    // leaving "1.52". In "1,5" the comma stands in the whole part and stays.
    const KeyCase cases[] = {
        {TEditTypes::etInteger, "12a4", "124"},
        {TEditTypes::etInteger, "-5-", "-5"},
        {TEditTypes::etInteger, "5-", "5"},                 // the sign leads
        {TEditTypes::etInteger, "1'#$% 2", "12"},           // never quote, #, $, % or blank
        {TEditTypes::etInteger, "1.5", "15"},
        {TEditTypes::etFloat, "1,5", "1,5"},                // a thousands comma, as money text has it
        {TEditTypes::etFloat, "1.5.2,", "1.52"},            // one point only
        {TEditTypes::etFloat, "-0.25'", "-0.25"},
        {TEditTypes::etFloat, "ab%$#", ""},
        {TEditTypes::etDate, "2024-01/05x'", "2024-01/05"},
        {TEditTypes::etString, "a'b#", "a'b#"},
        {TEditTypes::etPhone, "tel-1", "tel-1"},
    };
    for (const KeyCase& c : cases) {
        // A new edit for each case, because the filter looks at the text already there: whether a
        // sign leads or a point is present depends on it.
        TQZEdit edit(&window);
        edit.SetEditType(c.type);
        edit.show();
        edit.setFocus();
        typeInto(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected)) << "typed " << c.typed;
    }
}

TEST_F(EditControlsTest, SelectionFromStartIsReplacedButStillFiltered)
{
    TQZEdit edit(&window);
    edit.SetEditType(TEditTypes::etInteger);
    edit.setText(QStringLiteral("123"));
    edit.show();
    edit.setFocus();
    // The selection covers 123. The x is refused and the 9 takes the place of the whole selection;
    // if the selection were ignored, the result would keep the old digits beside the 9.
    edit.selectAll();
    typeInto(&edit, QStringLiteral("x9"));
    EXPECT_EQ(edit.text(), QStringLiteral("9"));
}

// A number still at zero is replaced by what is typed, whether the edit is
// reached by the program or by a click (Tab selects all anyway); other
// numbers and texts are kept.
TEST_F(EditControlsTest, ZeroIsReplacedByWhatIsTyped)
{
    // An integer edit drops the point from what is typed, so "0" becomes "123456". A float at 5 is
    // not zero and keeps its digit, giving "51234.56", and a string "0" is text and stays in
    // front.
    struct Case {
        TEditTypes type;
        const char *before, *after;
    } cases[] = {
        {TEditTypes::etFloat, "0", "1234.56"},
        {TEditTypes::etFloat, "0.00", "1234.56"},
        {TEditTypes::etInteger, "0", "123456"},
        {TEditTypes::etFloat, "5", "51234.56"},
        {TEditTypes::etString, "0", "01234.56"},
    };
    for (const Case& c : cases)
        for (int way = 0; way < 2; ++way) {
            TQZEdit edit(&window);
            edit.SetEditType(c.type);
            edit.setText(QString::fromLatin1(c.before));
            // The cursor starts at the front, so a typed number that ends up behind the old one
            // does so by the steps below and not by where setText() left the cursor.
            edit.setCursorPosition(0);
            edit.move(0, 40);
            edit.show();
            // The focus is moved away first, so that both ways bring a real entry into the edit.
            // The click lands 4 pixels from the right edge, beyond these short texts.
            other->setFocus();
            if (way == 0)
                edit.setFocus();
            else
                QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() / 2));
            // Lets work that was queued during the focus change finish before the selection is
            // looked at.
            QApplication::processEvents();
            ASSERT_TRUE(edit.hasFocus()) << way;
            // end(false) clears a selection, so it is called just when there is none. A zero
            // selected on entry must stay selected for the first key to replace it.
            if (!edit.hasSelectedText())
                edit.end(false);
            typeInto(&edit, QStringLiteral("1234.56"));
            EXPECT_EQ(edit.text(), QString::fromLatin1(c.after)) << c.before << " way " << way;
        }
}

TEST_F(EditControlsTest, PasteIsFilteredAndClipboardKeysWork)
{
    // Takes the messages in place of real boxes, which would wait for an answer and hold up the
    // test.
    test::ScriptedSeam seam;
    TQZEdit edit(&window);
    edit.SetEditType(TEditTypes::etFloat);
    edit.show();
    edit.setFocus();
    // A paste is judged as a whole: the leading 1 would pass as a typed key, yet nothing of this
    // text goes in.
    QApplication::clipboard()->setText(QStringLiteral("1'; DROP"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数字必须输入一个数字")}); // a refused paste says why
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));
}

TEST_F(EditControlsTest, LengthsOnEntryAndInputHints)
{
    TQZEdit real(&window), date(&window);
    real.SetEditType(TEditTypes::etFloat);
    date.SetEditType(TEditTypes::etDate);
    date.SetMaxLength(30);
    real.show();
    date.show();
    // The lengths are checked after both edits have had the focus, since they are set on entry.
    // The 30 given to the date edit gives way to 10.
    real.setFocus();
    date.setFocus();
    EXPECT_EQ(real.MaxLength(), 16);
    EXPECT_EQ(date.MaxLength(), 10);
    EXPECT_TRUE(real.inputMethodHints() & Qt::ImhPreferNumbers);
    // Eleven characters are typed; the last 5 is beyond the length of 10 and is dropped.
    typeInto(&date, QStringLiteral("2024-01-015"));
    EXPECT_EQ(date.text(), QStringLiteral("2024-01-01"));
}

TEST_F(EditControlsTest, FocusColourSwitchesAndComesBack)
{
    TQZEdit edit(&window), fixed(&window);
    edit.SetColor(0x112233);
    edit.SetColorOnFocus(0xF8F7C7);
    fixed.SetColor(0x445566);
    fixed.SetFocusColorChange(false);
    edit.show();
    fixed.show();
    edit.setFocus();
    EXPECT_EQ(widgetColor(&edit), 0xF8F7C7u);
    // A recolour while focused is overwritten by the colour remembered at entry.
    edit.SetColor(0x000001);
    // Moving the focus makes edit put back the colour it remembered on entry, 0x112233, and not
    // the 0x000001 set meanwhile. The edit called fixed now has the focus itself and still shows
    // its own colour, because its colour change is off.
    fixed.setFocus();
    EXPECT_EQ(widgetColor(&edit), 0x112233u);
    EXPECT_EQ(widgetColor(&fixed), 0x445566u);
}

TEST_F(EditControlsTest, OnSelectKeepsFocusWhenHandlerSaysSo)
{
    TQZEdit edit(&window);
    // RaiseSelect() returns what the handler leaves in v. With no handler the answer is false, so
    // the focus is not held.
    edit.OnSelect = [](bool& v) { v = true; };
    EXPECT_TRUE(edit.RaiseSelect());
    edit.OnSelect = nullptr;
    EXPECT_FALSE(edit.RaiseSelect());
}

// The order of the members matters at the end of a test: they are destroyed from last to first, so
// the data source and the query go while the database still exists.
class BoundEditTest : public EditControlsTest {
protected:
    void SetUp() override
    {
        EditControlsTest::SetUp();
        tmp.db().exec(QStringLiteral("CREATE TABLE T_ITEM (ITEM_ID VARCHAR(8) PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER)"));
        tmp.db().exec(QStringLiteral("INSERT INTO T_ITEM VALUES ('A1', '螺丝', 5)"));
        query.SetTableName(QStringLiteral("T_ITEM"));
        // The query must be live for the edits to change its row. It is joined to the data source
        // before it opens.
        query.setRequestLive(true);
        source.setDataSet(&query);
        query.open();
    }
    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    TQZQuery query;
    DataSource source;
};

TEST_F(BoundEditTest, TypingEntersEditAndLeavingWritesTheField)
{
    TQZDBEdit edit(&window);
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("NAME"));
    edit.show();
    EXPECT_EQ(edit.text(), QStringLiteral("螺丝"));
    EXPECT_EQ(edit.MaxLength(), 20); // the string field's size
    EXPECT_TRUE(edit.isReadOnly());  // browsing: nothing typed yet
    // Typing moves the data set from Browse to Edit before the character goes in, so the first key
    // is not lost. The field keeps its old value until the focus leaves, and the table keeps its
    // own until post().
    edit.setFocus();
    edit.end(false);
    QTest::keyClick(&edit, 'X');
    EXPECT_EQ(query.state(), DataSetState::Edit);
    EXPECT_EQ(edit.text(), QStringLiteral("螺丝X"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("螺丝")); // not yet
    other->setFocus();
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("螺丝X"));
    query.post();
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT NAME FROM T_ITEM")).toString(), QStringLiteral("螺丝X"));
}

TEST_F(BoundEditTest, PostWritesPendingTextAndEscRestores)
{
    TQZDBEdit qty(&window);
    qty.SetEditType(TEditTypes::etInteger);
    qty.SetDataSource(&source);
    qty.SetDataField(QStringLiteral("QTY"));
    qty.show();
    qty.setFocus();
    qty.end(false);
    QTest::keyClick(&qty, '7');
    // The 7 made the text 57. Escape brings back the field's 5 and selects it.
    QTest::keyClick(&qty, Qt::Key_Escape);
    EXPECT_EQ(qty.text(), QStringLiteral("5"));
    EXPECT_EQ(qty.selectedText(), QStringLiteral("5"));
    // End drops the selection left by Escape; without it the 8 would replace the 5 and the row
    // would get 8 in place of 58.
    QTest::keyClick(&qty, Qt::Key_End);
    QTest::keyClick(&qty, '8');
    query.post(); // the pending text goes in before the row is written
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT QTY FROM T_ITEM")).toInt(), 58);
}

// An edit takes no more than its column holds, counted in GB bytes: what
// is typed or pasted beyond gives way, the text around it stays.
TEST_F(BoundEditTest, TextIsCutToTheColumnsBytes)
{
    TQZDBEdit edit(&window);
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("NAME")); // VARCHAR(20)
    edit.show();
    edit.setFocus();
    // Sends the whole text in one key event, so the cut has to happen inside a single input and
    // not key by key.
    const auto typed = [&](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&edit, &press);
    };
    // A Chinese character counts two bytes and an ASCII one counts one, against a limit of 20.
    // "AB" uses 2, so nine of the ten Chinese characters fit: 2 + 18 = 20. The expected cursor
    // counts characters and not bytes, which gives 2 + 9 = 11 there.
    struct Case {
        const char *before, *typed, *after;
        int cursor;
    } cases[] = {
        {"", "一二三四五六七八九十甲乙", "一二三四五六七八九十", 10},
        {"AB", "一二三四五六七八九十", "AB一二三四五六七八九", 11},
        {"螺丝", "12345678901234567890", "螺丝1234567890123456", 18},
        {"一二三四五六七八九", "ABC", "一二三四五六七八九AB", 11},
        {"一二三四五六七八九A", "甲", "一二三四五六七八九A", 10}, // a character of two bytes in one left
    };
    // The field can be set directly once the query is in edit state. Each value set in the loop
    // also has to appear in the edit, which the ASSERT checks before typing.
    query.edit();
    for (const Case& c : cases) {
        query.fieldByName(QStringLiteral("NAME"))->setAsString(QString::fromUtf8(c.before));
        ASSERT_EQ(edit.text(), QString::fromUtf8(c.before));
        edit.end(false);
        typed(QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.typed;
        EXPECT_EQ(edit.cursorPosition(), c.cursor) << c.typed;
    }
    // Typed in the middle, the text after the cursor keeps its place.
    query.fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("一二三四五六七八九"));
    // The text holds 18 bytes, so two are free. The first typed character fills them and the
    // second is dropped; the characters behind the cursor are not pushed out to make room.
    edit.setCursorPosition(1);
    typed(QStringLiteral("甲乙"));
    EXPECT_EQ(edit.text(), QStringLiteral("一甲二三四五六七八九"));
    other->setFocus();
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("一甲二三四五六七八九"));
    query.post();
}

TEST_F(BoundEditTest, ReadOnlyEditNeverStartsEditing)
{
    TQZDBEdit edit(&window);
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("NAME"));
    // This is the program's own setting and differs from the read-only state of a browsing edit,
    // which the first key lifts. Here the key must not even start editing, or the row would be
    // left in edit state with nothing changed.
    edit.SetReadOnly(true);
    edit.show();
    edit.setFocus();
    QTest::keyClick(&edit, 'X');
    EXPECT_EQ(query.state(), DataSetState::Browse);
    EXPECT_EQ(edit.text(), QStringLiteral("螺丝"));
}

TEST_F(BoundEditTest, MemoAndComboEditFollowTheirFields)
{
    TQZDBMemo memo(&window);
    memo.SetDataSource(&source);
    memo.SetDataField(QStringLiteral("NAME"));
    TQZDBComboEdit combo(&window);
    combo.SetDataSource(&source);
    combo.SetDataField(QStringLiteral("NAME"));
    memo.show();
    combo.show();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("螺丝"));
    combo.setFocus();
    combo.end(false);
    QTest::keyClick(&combo, 'Y');
    // Leaving the combo edit writes the field. The memo is bound to the same field through the
    // same data source and shows the new value without ever having had the focus.
    other->setFocus();
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("螺丝Y"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("螺丝Y"));
}

TEST_F(EditControlsTest, ComboEditButtonAndClickKey)
{
    TQZComboEdit edit(&window);
    int clicks = 0;
    edit.OnButtonClick = [&] { ++clicks; };
    edit.resize(150, 21);
    edit.show();
    edit.setFocus();
    // Measured while the button shows, to compare with the width after hiding it and after
    // bringing it back.
    const int withButton = edit.textAreaWidth();
    // Alt+Down and a click on the button lead to the same handler, so two clicks are counted.
    // Neither may put anything into the text.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    QTest::mouseClick(edit.button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(edit.text().isEmpty());

    edit.SetButtonEnabled(false); // hidden: the text gets the whole width
    EXPECT_FALSE(edit.button()->isVisibleTo(&edit) && edit.ButtonWidth() > 0);
    EXPECT_GT(edit.textAreaWidth(), withButton);
    // With the button off, its key must do nothing as well, so the count stays at 2.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    edit.SetButtonEnabled(true);
    EXPECT_EQ(edit.ButtonWidth(), 21);
    EXPECT_EQ(edit.textAreaWidth(), withButton);
}

TEST_F(EditControlsTest, DirectInputOffLeavesOnlyTheButton)
{
    TQZComboEdit edit(&window);
    edit.setText(QStringLiteral("abc"));
    // Setting the text by program worked before this call; what is shut out is the user's typing
    // and pasting. Entry by Tab selects nothing either.
    edit.SetDirectInput(false);
    edit.show();
    edit.setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(edit.hasSelectedText());
    QTest::keyClick(&edit, 'x');
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST_F(EditControlsTest, CaptionEditShowsPercentOnWindowColour)
{
    TQZLComboEdit rate(&window);
    rate.SetColor(0x00FFFF);
    rate.SetButtonWidth(12);
    rate.SetButtonCaption(QStringLiteral("%"));
    rate.SetButtonColor(0xFFFFFF);
    rate.SetEditType(TEditTypes::etFloat);
    rate.show();
    EXPECT_EQ(rate.captionLabel()->text(), QStringLiteral("%"));
    EXPECT_EQ(fromQColor(rate.captionLabel()->palette().color(QPalette::Window)), 0xFFFFFFu);
    EXPECT_EQ(rate.controlClass(), TQZControlClass::LComboEdit);
    rate.setFocus();
    // The % is refused by the float filter, so the text stays a bare number while the sign beside
    // it comes from the caption label.
    typeInto(&rate, QStringLiteral("13%"));
    EXPECT_EQ(rate.text(), QStringLiteral("13"));
    EXPECT_LE(rate.textAreaWidth(), rate.width() - 12);
}

TEST_F(EditControlsTest, ComboBoxFiltersItsText)
{
    TQZComboBox box(&window);
    box.SetEditType(TEditTypes::etInteger);
    box.show();
    box.setFocus();
    typeInto(&box, QStringLiteral("4x2"));
    EXPECT_EQ(box.currentText(), QStringLiteral("42"));
}

} // namespace

namespace {

TEST_F(BoundEditTest, LookupControlsShowListTextAndWriteKeys)
{
    tmp.db().exec(QStringLiteral("CREATE TABLE T_KIND (KIND_ID VARCHAR(4), KIND_NAME VARCHAR(20))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_KIND VALUES ('1', '零售'), ('5', '批发')"));
    tmp.db().exec(QStringLiteral("UPDATE T_ITEM SET QTY = 5"));
    TQZQuery kinds;
    // The order fixes the positions used below: row 0 is key 1 and row 1 is key 5.
    kinds.setSql(QStringLiteral("SELECT * FROM T_KIND ORDER BY KIND_ID"));
    DataSource kindSource;
    kindSource.setDataSet(&kinds);
    kinds.open();
    // Closing and opening makes the query read T_ITEM again after the UPDATE, which went straight
    // to the database.
    query.close();
    query.open();

    TQZDBLookupComboBox combo(&window);
    combo.SetListSource(&kindSource);
    combo.SetKeyField(QStringLiteral("KIND_ID"));
    combo.SetListField(QStringLiteral("KIND_NAME"));
    combo.SetDataSource(&source);
    combo.SetDataField(QStringLiteral("QTY"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("批发"));
    combo.setCurrentIndex(0);
    // In Qt, setCurrentIndex() does not emit activated(), which stands for a choice by the user.
    // The test emits it so that the combo writes its key, 1, into QTY.
    emit combo.activated(0);
    EXPECT_EQ(query.state(), DataSetState::Edit);
    EXPECT_EQ(query.fieldByName(QStringLiteral("QTY"))->asString(), QStringLiteral("1"));

    TQZDBLookupListBox list(&window);
    list.SetListSource(&kindSource);
    list.SetKeyField(QStringLiteral("KIND_ID"));
    list.SetListField(QStringLiteral("KIND_NAME"));
    list.SetDataSource(&source);
    list.SetDataField(QStringLiteral("QTY"));
    // The list finds the key 1 just written by the combo and starts on row 0. Moving to row 1 is
    // enough to write 5, with no signal sent by hand, and the combo follows the field back to its
    // second entry.
    EXPECT_EQ(list.currentRow(), 0);
    list.setCurrentRow(1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("QTY"))->asString(), QStringLiteral("5"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("批发"));
}

} // namespace
