// The contact and affair editors' slot layout as a table of definition sets:
// where each editor stands, how wide, which labels show, where the note row
// goes and which control is the first slot's.
#include "ClientSubRecordLayout.h"
#include "ClientSubRecords.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qz::slotlayout;
using qz::clients::SubRecordModule;

namespace {

const SubRecordModule& moduleOf(bool affairs) { return affairs ? qz::clients::AffairModule() : qz::clients::ContactModule(); }

// One expected editor position. A Place with left -1 carries zeros for top and width that check()
// doesn't compare.
struct Place {
    QString editor; // "TEXT_FIELD1" for QZDBEdit_<prefix>_TEXT_FIELD1; "~DATE_FIELD1" for the date edit; "*" for a combo
    int left, top, width; // left -1: not placed
};
// One scenario, written without module names so that the same rows and places serve contacts and
// affairs alike; check() adds the module's column names.
struct LayoutCase {
    const char* what;
    std::vector<DefinitionRow> rows; // FIELD_NAME without the prefix
    std::vector<Place> places;
    QString visibleLabels;           // slots whose labels show, "1,2,21"
    // With nullopt, check() leaves out the note editor's position and still compares the note
    // label.
    std::optional<int> noteEditorTop;
    // 114 is the label's top in the cases where no row binds the note column to slot 21. Elsewhere
    // it is the note editor's top plus 4, as in 50 and 54.
    int noteLabelTop = 114;
    QString first;                   // the first slot's editor, "" for none
};

// Turns the table's short spelling into a control name, using the first character as a marker that
// is cut off before the column name is built.
QString editorName(const SubRecordModule& m, const QString& spec)
{
    // The date edit's name has no underscore after QZDBComboEdit, while the combos below have one;
    // this is why the two need separate markers.
    if (spec.startsWith(QLatin1Char('~')))
        return QStringLiteral("QZDBComboEdit") + m.column(spec.mid(1));
    if (spec.startsWith(QLatin1Char('*')))
        return QStringLiteral("QZDBComboEdit_") + m.column(spec.mid(1));
    return QStringLiteral("QZDBEdit_") + m.column(spec);
}

// Takes the rows by value: the prefix goes into a copy, and the case keeps its bare names.
std::vector<DefinitionRow> withPrefix(const SubRecordModule& m, std::vector<DefinitionRow> rows)
{
    for (DefinitionRow& r : rows)
        r.fieldName = m.column(r.fieldName);
    return rows;
}

// The three builders differ in the find type, "T", "DT" or "D", which decides whether a column is
// looked up as a text edit, a combo or a date edit. A mismatch such as typed("DATE_FIELD1") gives
// no placed editor.
DefinitionRow typed(const char* f, const char* slot, const char* caption = "文字") { return {f, caption, "T", slot}; }
DefinitionRow picked(const char* f, const char* slot) { return {f, "选择", "DT", slot}; }
DefinitionRow dated(const char* f, const char* slot) { return {f, "日期", "D", slot}; }

class SubRecordLayout : public ::testing::TestWithParam<bool> {
protected:
    const SubRecordModule& m() const { return moduleOf(GetParam()); }
    // Runs one case through layoutSlots() and then subRecordSlots() with the same config and rows,
    // so the positions and the first slot's control are compared for one input.
    void check(const LayoutCase& c)
    {
        SCOPED_TRACE(c.what);
        const std::vector<DefinitionRow> rows = withPrefix(m(), c.rows);
        const SlotLayoutConfig& config = qz::clients::SubRecordEditorLayout(m());
        const SlotLayoutResult r = layoutSlots(config, rows);
        for (const Place& p : c.places) {
            const QString name = editorName(m(), p.editor);
            SCOPED_TRACE(name.toStdString());
            const EditorPlace* e = r.editor(name);
            // An editor missing from the result and one present but unplaced both count as not
            // placed.
            if (p.left < 0) {
                EXPECT_TRUE(!e || !e->placed);
                continue;
            }
            // Stops this check() before the pointer is used. In a helper, ASSERT returns from the
            // helper alone, so a caller's loop goes on with its next case.
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->placed);
            EXPECT_EQ(e->left, p.left);
            EXPECT_EQ(e->top, p.top);
            EXPECT_EQ(e->width, p.width);
        }
        QStringList visible;
        // Slots are joined in the order the result yields them, so visibleLabels has to list them
        // ascending.
        for (const auto& [slot, label] : r.labels)
            if (label.visible)
                visible << QString::number(slot);
        EXPECT_EQ(visible.join(QLatin1Char(',')), c.visibleLabels);
        if (c.noteEditorTop) {
            EXPECT_EQ(r.editor(config.noteEditor)->top, *c.noteEditorTop);
            // In slot 21 the note spans the full row: 63 + 738 = 801, the same right edge as a
            // fourth-column editor at 666 + 135.
            EXPECT_EQ(r.editor(config.noteEditor)->left, 63);
            EXPECT_EQ(r.editor(config.noteEditor)->width, 738);
        }
        EXPECT_EQ(r.label(21).top, c.noteLabelTop);
        const qz::clients::SubRecordSlots placed = qz::clients::subRecordSlots(config, rows);
        // bySlot counts from 0, so entry 0 is slot 1. An empty `first` expects an empty string
        // there, not a bare name prefix.
        EXPECT_EQ(placed.bySlot[0], c.first.isEmpty() ? QString() : editorName(m(), c.first));
    }
};

INSTANTIATE_TEST_SUITE_P(Editors, SubRecordLayout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Affairs" : "Contacts"; });

TEST_P(SubRecordLayout, TheModulesOwnDefaultRows)
{
    std::vector<DefinitionRow> rows;
    // Cuts the module prefix and the separator after it, because check() puts them back through
    // withPrefix().
    for (const qz::fielddefs::FieldDefinition& d : m().defaults)
        rows.push_back({d.fieldName.mid(m().prefix.size() + 1), d.displayName, d.findType, d.order});
    if (!GetParam())
        check({"contacts: name first, only the office address widens, the note under row 2",
               rows,
               {{"NAME", 63, 10, 135},
                {"*TEXT_FIELD1", 264, 10, 135},
                {"~DATE_FIELD1", 465, 10, 135},
                {"*TEXT_FIELD2", 666, 10, 135},
                {"*TEXT_FIELD3", 63, 30, 135},
                {"TEXT_FIELD4", 264, 30, 135},
                {"TEXT_FIELD11", 465, 30, 336},
                {"TEXT_FIELD1", -1, 0, 0},
                {"ID", -1, 0, 0}},
               "1,2,3,4,5,6,7,21",
               50,
               54,
               "NAME"});
    else
        check({"affairs: the date first, name and result widened, the note under row 2",
               rows,
               {{"~DATE_FIELD1", 63, 10, 135}, {"NAME", 264, 10, 537}, {"TEXT_FIELD11", 63, 30, 738}, {"ID", -1, 0, 0}},
               "1,2,5,21",
               50,
               54,
               "~DATE_FIELD1"});
}

// The expected numbers follow a grid of four slots a row: lefts 63, 264, 465 and 666, tops from 10
// in steps of 20. An editor over n slots is 201 * n - 66 wide, so 135, 336, 537 or 738. Slot 13
// opens row 4 and stands at 63, 70.
TEST_P(SubRecordLayout, SlotsRowsAndTheNoteRow)
{
    // Text edits widen up to the next slot in use or with a visible label; combos and dates stay
    // at 135. With NAME alone in slot 1, slot 2 still shows its label, so NAME keeps 135; once 未定义
    // hides that label, NAME reaches 738. The note in slot 21 moves to the first empty row: rows
    // 1, 4 and 5 used gives top 30.
    const LayoutCase cases[] = {
        {"no rows: the first two labels alone, nothing placed, the number edit out of sight",
         {},
         {{"ID", -1, 0, 0}, {"NAME", -1, 0, 0}},
         "1,2",
         std::nullopt,
         114,
         ""},
        {"the number in slot 1 and a text column: the number takes slot 1",
         {typed("ID", "1", "编号"), typed("TEXT_FIELD1", "2"), typed("TEXT_NOTE", "21", "备注")},
         {{"ID", 63, 10, 135}, {"TEXT_FIELD1", 264, 10, 537}},
         "1,2,21",
         30,
         34,
         "ID"},
        {"two rows on one slot: both placed there, the later one is the first slot's, the label its",
         {typed("NAME", "1", "名称"), dated("DATE_FIELD1", "1")},
         {{"NAME", 63, 10, 135}, {"~DATE_FIELD1", 63, 10, 135}},
         "1,2",
         std::nullopt,
         114,
         "~DATE_FIELD1"},
        {"slots 0, 22 and 2.5 bind their editors out of view; 3.0 is slot 3",
         {typed("TEXT_FIELD1", "0"), typed("TEXT_FIELD2", "22"), typed("TEXT_FIELD3", "2.5"), typed("TEXT_FIELD4", "3.0")},
         {{"TEXT_FIELD1", -1, 0, 0}, {"TEXT_FIELD2", -1, 0, 0}, {"TEXT_FIELD3", -1, 0, 0}, {"TEXT_FIELD4", 465, 10, 336}},
         "1,2,3",
         std::nullopt,
         114,
         ""},
        {"rows 1, 4 and 5 used: the note takes row 2's place",
         {typed("NAME", "1"), typed("TEXT_FIELD1", "13"), picked("TEXT_FIELD2", "17"), typed("TEXT_NOTE", "21")},
         {{"TEXT_FIELD1", 63, 70, 738}, {"*TEXT_FIELD2", 63, 90, 135}, {"TEXT_NOTE", 63, 30, 738}},
         "1,2,13,17,21",
         30,
         34,
         "NAME"},
        {"row 5 in use below an empty row 4: the note into row 4",
         {typed("NAME", "1"), typed("TEXT_FIELD1", "5"), typed("TEXT_FIELD2", "9"), typed("TEXT_FIELD3", "18"),
          typed("TEXT_NOTE", "21")},
         {{"TEXT_FIELD3", 264, 90, 135}, {"TEXT_NOTE", 63, 70, 738}},
         "1,2,5,9,18,21",
         70,
         74,
         "NAME"},
        {"a row captioned 未定义 claims its slot, hides its label and lets slot 1 widen over it",
         {typed("NAME", "1"), typed("TEXT_FIELD2", "2", "未定义")},
         {{"NAME", 63, 10, 738}, {"TEXT_FIELD2", 264, 10, 537}},
         "1",
         std::nullopt,
         114,
         "NAME"},
        {"only the note takes slot 21; the note in a grid slot widens like a text",
         {typed("TEXT_FIELD3", "21"), typed("NAME", "5"), typed("TEXT_NOTE", "6")},
         {{"TEXT_FIELD3", -1, 0, 0}, {"NAME", 63, 30, 135}, {"TEXT_NOTE", 264, 30, 537}},
         "1,2,5,6",
         std::nullopt,
         114,
         ""},
        {"unknown columns and kinds are skipped: date typed, name picked, a number picked",
         {typed("DATE_FIELD1", "1"), picked("NAME", "2"), picked("NUMBER_FIELD1", "3"), typed("TEXT_FIELD13", "4"),
          typed("NUMBER_FIELD2", "5")},
         {{"~DATE_FIELD1", -1, 0, 0}, {"NAME", -1, 0, 0}, {"NUMBER_FIELD1", -1, 0, 0}, {"NUMBER_FIELD2", 63, 30, 135}},
         "1,2,5",
         std::nullopt,
         114,
         ""},
        {"rows 4 and 5 keep their own label edges; row 5 never widens",
         {typed("TEXT_FIELD1", "13"), typed("TEXT_FIELD2", "17")},
         {{"TEXT_FIELD1", 63, 70, 738}, {"TEXT_FIELD2", 63, 90, 135}},
         "1,2,13,17",
         std::nullopt,
         114,
         ""},
    };
    for (const LayoutCase& c : cases)
        check(c);
}

TEST_P(SubRecordLayout, LabelsStandRightAlignedAtTheirEdgesFourBelowTheirEditors)
{
    const SlotLayoutConfig& config = qz::clients::SubRecordEditorLayout(m());
    // Slots 1 and 2 get no row here, so their labels show the built-in captions 档案编号 and 档案名称.
    const SlotLayoutResult r = layoutSlots(config, withPrefix(m(), {typed("TEXT_FIELD1", "4", "甲"), typed("TEXT_FIELD2", "13", "乙"),
                                                                     typed("TEXT_FIELD3", "20", "丙"), typed("TEXT_NOTE", "21", "注")}));
    // Rows 2 and 3 are empty: the note's label goes up into row 2.
    const std::tuple<int, int, int, QString> labels[] = {
        {1, 14, 61, "档案编号"}, {2, 14, 262, "档案名称"}, {4, 14, 664, "甲"}, {13, 74, 60, "乙"}, {20, 94, 663, "丙"}, {21, 34, 61, "注"}};
    // Tops are the row's editor top plus 4. The right edge is 2 left of the editor in row 1 (664
    // for 666) and 3 left of it in rows 4 and 5 (663 for 666), which is why both kinds of row are
    // sampled.
    for (const auto& [slot, top, right, caption] : labels) {
        EXPECT_EQ(r.label(slot).top, top) << slot;
        EXPECT_EQ(r.label(slot).right, right) << slot;
        EXPECT_EQ(r.label(slot).caption, caption) << slot;
    }
    // Keyboard order follows the slots, the note last.
    EXPECT_EQ(r.tabOrder, (QStringList{"QZDBEdit_" + m().textColumn(1), "QZDBEdit_" + m().textColumn(2),
                                       "QZDBEdit_" + m().textColumn(3), "QZDBEdit_" + m().noteColumn()}));
}

} // namespace
