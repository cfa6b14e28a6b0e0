// The employee editor's slot layout: a table of definition sets and the
// places, widths, labels and note row they give; then the panel itself.
#include "EmployeeFieldLayout.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "TDateForm.h"
#include "TQZDBComboEdit.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qz::slotlayout;

namespace {

const QString kId = QStringLiteral("EMPLOYEE_ID");
const QString kName = QStringLiteral("EMPLOYEE_NAME");
const QString kNote = QStringLiteral("EMPLOYEE_TEXT_NOTE");
// An editor is named after its kind and its column: QZDBEdit_ for a plain edit, QZDBComboEdit_ for
// one with a button. The tests look editors up by these names, both in the layout result and as
// object names on the panel.
const QString kNoteEditor = QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_NOTE");

// These three build the column names of the text, date and number families, so text(2) is
// EMPLOYEE_TEXT_FIELD2. The family matters because it decides which kinds of editor a column can
// have.
QString text(int n) { return QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n); }
QString date(int n) { return QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n); }
QString number(int n) { return QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(n); }

// Number, name and note, plus the rows given.
std::vector<DefinitionRow> with(std::vector<DefinitionRow> extra)
{
    // A row holds column, caption, kind and slot. The number and the name carry "0" and "1" here
    // but land in the first two places of row 1, with the number's caption on label 1. An ordinary
    // column given "0" or "1" is not placed at all, as RowsThatPlaceNothing checks.
    std::vector<DefinitionRow> rows{{kId, QStringLiteral("员工编号"), QStringLiteral("T"), QStringLiteral("0")},
                                    {kName, QStringLiteral("员工姓名"), QStringLiteral("T"), QStringLiteral("1")}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    // The note has to stay the last row: MissingNoteDefinitionStaysHidden drops it with pop_back.
    rows.push_back({kNote, QStringLiteral("备注"), QStringLiteral("T"), QStringLiteral("21")});
    return rows;
}

// The kind picks the editor: "T" on a text column gives the plain edit and "DT" the pick list, so
// the same column can be shown by either of two editors. The captions differ by kind and number,
// which lets a test tell which row supplied a label.
DefinitionRow typed(int n, const QString& slot) { return {text(n), QStringLiteral("文字%1").arg(n), QStringLiteral("T"), slot}; }
DefinitionRow picked(int n, const QString& slot) { return {text(n), QStringLiteral("选择%1").arg(n), QStringLiteral("DT"), slot}; }
// A date column takes kind "D" and is shown by a QZDBComboEdit, while a number column takes "T"
// and a QZDBEdit.
DefinitionRow dated(int n, const QString& slot) { return {date(n), QStringLiteral("日期%1").arg(n), QStringLiteral("D"), slot}; }
DefinitionRow numbered(int n, const QString& slot) { return {number(n), QStringLiteral("数量%1").arg(n), QStringLiteral("T"), slot}; }

// Lays the rows out from the configuration alone: no panel, data source or record goes in, so
// these tests compare plain numbers and names.
SlotLayoutResult run(const std::vector<DefinitionRow>& rows) { return layoutSlots(qz::EmployeeEditorLayout(), rows); }

struct WidthCase {
    const char* what;
    std::vector<DefinitionRow> rows;
    QString editor;
    // Slots in a row start 201 pixels apart and a single editor is 135 wide, so an editor that
    // also covers k free slots to its right is 135 + 201 * k wide: 336 for one, 537 for two, 738
    // for three.
    int width;
};

// Text editors and pick lists stretch over the undefined slots to their right, up to the next used
// slot or the end of the row. With slots 5 and 7 used, the editor in 5 covers 6 and stops at 336.
// Dates, numbers and the employee name keep 135 even where the next slot is free.
TEST(EmployeeLayout, EditorWidthsOverUndefinedSlots)
{
    const WidthCase cases[] = {
        {"text in 5, 6-8 free", with({typed(1, "5")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD1", 738},
        {"text in 5, 7 used", with({typed(1, "5"), dated(1, "7")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD1", 336},
        {"text in 5, 6 used", with({typed(1, "5"), numbered(1, "6")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD1", 135},
        {"pick list in 6, 7-8 free", with({picked(2, "6")}), "QZDBComboEdit_EMPLOYEE_TEXT_FIELD2", 537},
        {"text in 3, 4 free", with({typed(1, "3")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD1", 336},
        {"text in 4 never widens", with({typed(1, "4")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD1", 135},
        {"date in 3 never widens", with({dated(1, "3")}), "QZDBComboEdit_EMPLOYEE_DATE_FIELD1", 135},
        {"number in 9 never widens", with({numbered(2, "9")}), "QZDBEdit_EMPLOYEE_NUMBER_FIELD2", 135},
        {"text in 17 (row 5) widens", with({typed(3, "17")}), "QZDBEdit_EMPLOYEE_TEXT_FIELD3", 738},
        {"name never widens", with({}), "QZDBEdit_EMPLOYEE_NAME", 135},
    };
    for (const WidthCase& c : cases) {
        const SlotLayoutResult r = run(c.rows);
        // The lines below dereference the editor, so a missing one has to end the test here.
        ASSERT_TRUE(r.editor(c.editor)) << c.what;
        EXPECT_EQ(r.editor(c.editor)->width, c.width) << c.what;
        EXPECT_TRUE(r.editor(c.editor)->placed) << c.what;
    }
}

struct NoteCase {
    const char* what;
    std::vector<DefinitionRow> rows;
    // Expected tops in pixels. Row 1 is at 10 and rows follow every 20, so row 2 is at 30, row 5
    // at 90 and the note's own row at 110. The label sits 4 lower than its editor.
    int editorTop, labelTop;
};

// The note moves up when the rows above it are free, but not into every gap. One empty row between
// used ones is passed over: with rows 2 and 4 used the note goes to row 5, not row 3. Two empty
// rows together are taken at the first of them, even with used rows below: with rows 2 and 5 used
// it goes to row 3.
TEST(EmployeeLayout, NoteRowMovesUnderTheLastUsedRow)
{
    const NoteCase cases[] = {
        {"only number, name and note", with({}), 30, 34},
        {"row 2 last used", with({typed(1, "5")}), 50, 54},
        {"row 3 last used", with({typed(1, "5"), typed(2, "12")}), 70, 74},
        {"row 4 last used", with({typed(1, "5"), typed(2, "9"), dated(1, "16")}), 90, 94},
        {"every row used", with({typed(1, "5"), typed(2, "9"), dated(1, "16"), numbered(1, "20")}), 110, 114},
        {"rows 2 and 4 used: into row 5", with({typed(1, "8"), typed(2, "13")}), 90, 94},
        {"rows 2 and 5 used: into row 3", with({typed(1, "8"), typed(2, "18")}), 50, 54},
        {"row 2 empty, rows 3-5 used: stays", with({typed(1, "9"), typed(2, "13"), typed(3, "17")}), 110, 114},
        {"rows 2, 3 empty, 4, 5 used: row 2", with({typed(2, "13"), typed(3, "17")}), 30, 34},
    };
    for (const NoteCase& c : cases) {
        const SlotLayoutResult r = run(c.rows);
        EXPECT_EQ(r.editor(kNoteEditor)->top, c.editorTop) << c.what;
        EXPECT_EQ(r.label(21).top, c.labelTop) << c.what;
        // Moving changes just the top. The note always spans the four columns, from 63 to 63 + 738
        // = 801, which is also where the last column ends (666 + 135).
        EXPECT_EQ(r.editor(kNoteEditor)->left, 63) << c.what;
        EXPECT_EQ(r.editor(kNoteEditor)->width, 738) << c.what;
    }
}

TEST(EmployeeLayout, SlotGeometryLabelsAndTabOrder)
{
    // Slots count from left to right, four to a row. Slot 14 is therefore the second place of row
    // 4, at 264 and 70, and slot 20 the last place of row 5, at 666 and 90.
    const SlotLayoutResult r = run(with({dated(1, "3"), typed(1, "8"), picked(2, "14"), numbered(1, "20")}));
    const std::pair<QString, std::pair<int, int>> places[] = {
        {"QZDBEdit_EMPLOYEE_ID", {63, 10}},         {"QZDBEdit_EMPLOYEE_NAME", {264, 10}},
        {"QZDBComboEdit_EMPLOYEE_DATE_FIELD1", {465, 10}}, {"QZDBEdit_EMPLOYEE_TEXT_FIELD1", {666, 30}},
        {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD2", {264, 70}}, {"QZDBEdit_EMPLOYEE_NUMBER_FIELD1", {666, 90}},
    };
    for (const auto& [name, at] : places) {
        ASSERT_TRUE(r.editor(name)) << name.toStdString();
        EXPECT_EQ(r.editor(name)->left, at.first) << name.toStdString();
        EXPECT_EQ(r.editor(name)->top, at.second) << name.toStdString();
        EXPECT_EQ(r.editor(name)->height, 20);
    }
    // Labels: right edge 2 pixels left of the editor, top 4 below its top.
    EXPECT_EQ(r.label(14).caption, QStringLiteral("选择2"));
    // Slot 14 starts at 264, so its label ends at 262. Its row is at 70, so the label is at 74.
    EXPECT_EQ(r.label(14).right, 262);
    EXPECT_EQ(r.label(14).top, 74);
    EXPECT_EQ(r.label(1).caption, QStringLiteral("员工编号"));
    EXPECT_TRUE(r.label(1).visible);
    // Slots without a definition show no label. That includes slot 15, which the widened pick list
    // in 14 covers.
    for (int s : {4, 5, 6, 7, 9, 13, 15, 19})
        EXPECT_FALSE(r.label(s).visible) << s;
    EXPECT_TRUE(r.label(3).visible);
    // The unused twin of each text column is out of view.
    EXPECT_TRUE(r.editor("QZDBComboEdit_EMPLOYEE_TEXT_FIELD1")->parked);
    // Both editors of a defined text column appear in the result. The one its kind does not call
    // for is parked at kParkedTop instead of being left out.
    EXPECT_TRUE(r.editor("QZDBEdit_EMPLOYEE_TEXT_FIELD2")->parked);
    EXPECT_EQ(r.editor("QZDBEdit_EMPLOYEE_TEXT_FIELD2")->top, kParkedTop);
    // The keyboard visits number, name, the slots in their order, the note.
    EXPECT_EQ(r.tabOrder, (QStringList{"QZDBEdit_EMPLOYEE_ID", "QZDBEdit_EMPLOYEE_NAME",
                                       "QZDBComboEdit_EMPLOYEE_DATE_FIELD1", "QZDBEdit_EMPLOYEE_TEXT_FIELD1",
                                       "QZDBComboEdit_EMPLOYEE_TEXT_FIELD2", "QZDBEdit_EMPLOYEE_NUMBER_FIELD1",
                                       kNoteEditor}));
}

// Two different outcomes are kept apart here. A valid kind with a bad slot still yields an editor
// bound to its column, but not placed. A kind the family does not support yields no editor for a
// number column, and its slot stays undefined.
TEST(EmployeeLayout, RowsThatPlaceNothing)
{
    // Bad slots: text, zero, a fraction, beyond the grid, the fixed slots.
    for (const char* slot : {"abc", "", "0", "2.5", "21", "1", "-3"}) {
        // The helper puts the bad row between valid ones, so the fixed rows are present in each
        // run.
        const SlotLayoutResult r = run(with({typed(1, slot)}));
        const EditorPlace* e = r.editor("QZDBEdit_EMPLOYEE_TEXT_FIELD1");
        ASSERT_TRUE(e) << slot;
        EXPECT_FALSE(e->placed) << slot;
        EXPECT_EQ(e->column, text(1)) << slot; // bound, but out of view
        // Slots 3 to 20 are the ones definitions can fill. Checking them all shows that the bad
        // value was not moved to some neighbouring slot.
        for (int s = 3; s <= 20; ++s)
            EXPECT_EQ(r.label(s).caption, kUndefined) << slot;
    }
    // Kinds a family has no editor for, and unknown columns.
    const SlotLayoutResult r = run(with({{number(1), "数", "DT", "5"}, {date(1), "日", "T", "6"},
                                         {text(1), "文", "D", "7"}, {"NO_SUCH_COLUMN", "无", "T", "8"}}));
    for (int s : {5, 6, 7, 8}) {
        EXPECT_EQ(r.label(s).caption, kUndefined) << s;
        EXPECT_FALSE(r.label(s).visible) << s;
    }
    // Unlike the bad slots above, this column has no entry in the result at all, so a caller must
    // test the pointer before using it.
    EXPECT_FALSE(r.editor("QZDBEdit_EMPLOYEE_NUMBER_FIELD1"));
    // "1,0" reads as money text: 10.
    EXPECT_TRUE(run(with({typed(1, " 1,0 ")})).editor("QZDBEdit_EMPLOYEE_TEXT_FIELD1")->placed);
}

TEST(EmployeeLayout, DuplicateSlotKeepsTheLaterRow)
{
    // Two columns claim slot 6. The label and the slot table follow the later row, while both
    // editors are given the same coordinates, so the position alone does not tell which one owns
    // the slot.
    const SlotLayoutResult r = run(with({typed(1, "6"), picked(2, "6")}));
    EXPECT_EQ(r.label(6).caption, QStringLiteral("选择2"));
    EXPECT_EQ(r.slotTable.at(6), QStringLiteral("QZDBComboEdit_EMPLOYEE_TEXT_FIELD2"));
    const EditorPlace* a = r.editor("QZDBEdit_EMPLOYEE_TEXT_FIELD1");
    const EditorPlace* b = r.editor("QZDBComboEdit_EMPLOYEE_TEXT_FIELD2");
    EXPECT_EQ(std::pair(a->left, a->top), std::pair(b->left, b->top));
}

// A caption too long for its room keeps to the room left of its editor,
// elided, the whole caption its tooltip: clicks reach the editors beside it.
TEST(EmployeeLayout, ALongCaptionKeepsToTheRoomLeftOfItsEditor)
{
    QWidget panel;
    panel.resize(807, 140);
    const SlotLayoutConfig& config = qz::EmployeeEditorLayout();
    buildSlotPanel(config, &panel);
    // 200 wide characters cannot fit: the room runs from the end of the editor in slot 5, at 63 +
    // 135 = 198, to 262, which is 64 pixels.
    const QString caption(200, QChar(0x957F)); // 长
    // Slots 5, 6 and 7 are all used so that no editor widens and the long label has a neighbour on
    // its left. Geometry needs no record, hence the null data source.
    applySlotLayout(config, layoutSlots(config, with({typed(1, "5"), {text(2), caption, "T", "6"}, typed(3, "7")})), &panel,
                    nullptr);
    // childAt finds visible widgets only, so the panel must be shown before the checks below.
    panel.show();
    auto* label = panel.findChild<QLabel*>(QStringLiteral("Label6"));
    auto* before = panel.findChild<QWidget*>(QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_FIELD1"));
    auto* own = panel.findChild<QWidget*>(QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_FIELD2"));
    EXPECT_EQ(before->geometry(), QRect(63, 30, 135, 20));
    // QRect::right() is left + width - 1, so the 1 is added to get the first pixel after the
    // widget.
    EXPECT_GE(label->x(), before->geometry().right() + 1);
    EXPECT_EQ(label->geometry().right() + 1, own->x() - 2);
    EXPECT_EQ(label->toolTip(), caption);
    // U+2026 is the single ellipsis character that ends an elided text.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    for (QWidget* editor : {before, own})
        EXPECT_EQ(panel.childAt(editor->geometry().center()), editor) << editor->objectName().toStdString();
    // A caption that fits is whole, without a tooltip.
    auto* fits = panel.findChild<QLabel*>(QStringLiteral("Label7"));
    EXPECT_EQ(fits->text(), QStringLiteral("文字3"));
    EXPECT_TRUE(fits->toolTip().isEmpty());
    // Slot 7 starts at 465, so its label ends at 463.
    EXPECT_EQ(fits->geometry().right() + 1, 463);
}

TEST(EmployeeLayout, MissingNoteDefinitionStaysHidden)
{
    std::vector<DefinitionRow> rows = with({typed(1, "5")});
    // Removes the note, which the helper adds last. Without a definition the note has neither an
    // editor entry nor a visible label.
    rows.pop_back();
    const SlotLayoutResult r = run(rows);
    EXPECT_FALSE(r.label(21).visible);
    EXPECT_FALSE(r.editor(kNoteEditor));
}

} // namespace

namespace {

// The panel itself: widgets built from the layout, bound to a real record,
// laid out from definition rows; QZ_SCREENSHOT names a PNG to write.
TEST(EmployeeLayout, PanelFromFixtureDefinitions)
{
    qz::test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_EMPLOYEE (EMPLOYEE_ID VARCHAR(13), EMPLOYEE_NAME VARCHAR(20), "
                                 "EMPLOYEE_TEXT_FIELD1 VARCHAR(50), EMPLOYEE_TEXT_FIELD2 VARCHAR(50), "
                                 "EMPLOYEE_TEXT_FIELD3 VARCHAR(50), EMPLOYEE_DATE_FIELD1 DATE, "
                                 "EMPLOYEE_NUMBER_FIELD1 FLOAT, EMPLOYEE_TEXT_NOTE VARCHAR(160))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_EMPLOYEE VALUES ('E0001', '张三', '男', '110101199001011234', "
                                 "'大学', '1990-01-01', 3, '试用期三个月')"));
    TQZQuery query;
    query.setDatabaseName(DbName());
    query.setSql(QStringLiteral("SELECT * FROM T_EMPLOYEE"));
    // The query has to be editable, as the steps below put the record into edit state and write to
    // its fields.
    query.setRequestLive(true);
    query.OpenData();
    TQZDataSource ds;
    ds.setDataSet(&query);

    QWidget panel;
    panel.resize(807, 140);
    const SlotLayoutConfig& config = qz::EmployeeEditorLayout();
    // The order matters: the widgets must exist before a layout can be applied to them, and they
    // are bound to the data source before their buttons are connected.
    buildSlotPanel(config, &panel);
    const SlotLayoutResult r =
        layoutSlots(config, with({picked(1, "3"), dated(1, "4"), typed(2, "5"), picked(3, "9"), numbered(1, "12")}));
    applySlotLayout(config, r, &panel, &ds);
    connectSlotEditors(config, &panel, &ds);
    panel.show();

    auto* id = panel.findChild<QWidget*>(QStringLiteral("QZDBEdit_EMPLOYEE_ID"));
    auto* idNumber = panel.findChild<QLineEdit*>(QStringLiteral("QZDBEdit_EMPLOYEE_ID"));
    auto* wide = panel.findChild<QWidget*>(QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_FIELD2"));
    auto* note = panel.findChild<QLineEdit*>(QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_NOTE"));
    auto* hidden = panel.findChild<QWidget*>(QStringLiteral("Label6"));
    auto* slot9 = panel.findChild<QLabel*>(QStringLiteral("Label9"));
    EXPECT_EQ(id->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(idNumber->text(), QStringLiteral("E0001"));
    EXPECT_EQ(wide->geometry(), QRect(63, 30, 738, 20));
    EXPECT_EQ(note->geometry(), QRect(63, 70, 738, 20)); // under row 3
    EXPECT_EQ(note->text(), QStringLiteral("试用期三个月"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(slot9->text(), QStringLiteral("选择3"));
    EXPECT_EQ(slot9->geometry().right() + 1, 61);
    // Column 1 is a pick list in this layout, so its plain edit exists on the panel but is not
    // visible.
    EXPECT_FALSE(panel.findChild<QWidget*>(QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_FIELD1"))->isVisible());

    // The editors at work: Enter in an empty date editor while adding opens
    // the date picker at the work date; a pick-list button opens the value
    // list of its column; in browse state neither opens anything.
    qz::test::ScriptedSeam seam;
    auto* dateEdit = panel.findChild<TQZDBComboEdit*>(QStringLiteral("QZDBComboEdit_EMPLOYEE_DATE_FIELD1"));
    auto* pickEdit = panel.findChild<TQZDBComboEdit*>(QStringLiteral("QZDBComboEdit_EMPLOYEE_TEXT_FIELD1"));
    // Passed by reference to OnSelect. It is still false after the picker has supplied a date.
    bool keep = false;
    // The record is still being browsed, so both calls must return without opening a window.
    dateEdit->OnSelect(keep);
    pickEdit->OnButtonClick();
    EXPECT_TRUE(seam.modalTitles.empty());
    // From here the record is being edited, which is what allows the same two calls to open their
    // windows.
    query.EditRecord();
    // The stored date is 1990-01-01. Emptying the field makes the picker fall back to the work
    // date, and a leap day is unlikely to match today's date by chance.
    query.fieldByName(QStringLiteral("EMPLOYEE_DATE_FIELD1"))->setValue(QVariant());
    gWorkDate = QStringLiteral("2024-02-29");
    QDate shown;
    // The handler stands in for the user: it notes the date the picker shows and accepts it
    // unchanged. It must be queued before OnSelect, which returns after the dialog has closed.
    seam.modalHandlers.push_back([&](QDialog& d) {
        shown = dynamic_cast<TDateForm&>(d).CalendarDate();
        return int(qz::ui::Ok);
    });
    dateEdit->OnSelect(keep);
    EXPECT_EQ(shown, QDate(2024, 2, 29));
    EXPECT_FALSE(keep);
    EXPECT_EQ(query.fieldByName(QStringLiteral("EMPLOYEE_DATE_FIELD1"))->asString(), QStringLiteral("2024-02-29"));
    pickEdit->OnButtonClick(); // the list is cancelled: nothing changes
    // Two windows in total, the date picker first and the value list second. The next line reads
    // the second title, so the count is asserted.
    ASSERT_EQ(seam.modalTitles.size(), 2u);
    EXPECT_TRUE(seam.modalTitles[1].endsWith(QStringLiteral("数据选择编辑窗口")));
    EXPECT_EQ(query.fieldByName(QStringLiteral("EMPLOYEE_TEXT_FIELD1"))->asString(), QStringLiteral("男"));
    // Drops the edited date, so the picture below shows the record as it was stored.
    query.CancelRecord();

    const QImage shot = panel.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (const QString file = qEnvironmentVariable("QZ_SCREENSHOT"); !file.isEmpty())
        shot.save(file);
}

} // namespace
