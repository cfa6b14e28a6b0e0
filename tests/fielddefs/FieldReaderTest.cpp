// The definition reader: a table of rows and the descriptors they give, slot
// order and its faults, and the employee defaults fed to the slot layout.
#include "EmployeeFieldDefaults.h"
#include "EmployeeFieldLayout.h"
#include "ProductFieldDefaults.h"
#include "QZFieldReader.h"

#include <gtest/gtest.h>

using namespace qz::fielddefs;

namespace qz::fielddefs {
// GoogleTest and std::vector find an element's == by argument-dependent lookup, so this one stands
// in the namespace of the reader's types and not in the unnamed one below. Without it EXPECT_EQ on
// two lists of skipped rows does not compile.
bool operator==(const SkippedRow& a, const SkippedRow& b) { return a.fieldName == b.fieldName && a.reason == b.reason; }
} // namespace qz::fielddefs

namespace {

// The caption is built from the last two characters of the column: EMPLOYEE_TEXT_FIELD1 gives
// 标题D1. Captions are therefore not unique; EMPLOYEE_NAME and COMPANY_DEPT_NAME both end in ME, and
// the reader keeps both rows.
FieldDefinition row(const QString& name, const QString& type, const QString& displayWidth, const QString& order,
                    const QString& sort = {}, const QString& find = QStringLiteral("T"))
{
    // The values follow the member order of FieldDefinition, with the find type before the two
    // widths. The stored width is 50 throughout, so a width seen in a descriptor can only come
    // from the display width.
    return {name, QStringLiteral("标题") + name.right(2), type, find, QStringLiteral("50"), displayWidth, order, sort};
}

// One definition row and what its descriptor must show. The last three members are the row's
// answers to three separate questions: is there a sum, how wide is the column, may the user sort
// by it.
struct DescriptorCase {
    const char* what;
    FieldDefinition row;
    QString letter;
    QString footer;
    // The width after parsing; 0 stands for an empty or negative text.
    int width;
    bool sortChoice;
};

TEST(FieldReader, RowsGiveTheirDescriptors)
{
    // Widths arrive as text and are cleaned before they are rounded: " 1,2 " loses its blanks and
    // its comma and gives 12, while "12.6" gives 13. The sum depends on the column as well as the
    // type, since Float rows appear both with and without one.
    const DescriptorCase cases[] = {
        {"text", row("EMPLOYEE_TEXT_FIELD1", "String", "20", "3"), "C", "", 20, false},
        {"float sums", row("EMPLOYEE_NUMBER_FIELD1", "Float", "10", "3"), "N", "@Sum", 10, false},
        {"an amount sums", row("DETAIL_ORDER_MONEY", "Float", "10", "3"), "N", "@Sum", 10, false},
        // A sum of prices, rates or line numbers means nothing: only quantities and amounts add up.
        {"a price does not", row("DETAIL_ORDER_PRICE", "Float", "10", "3"), "N", "", 10, false},
        {"a rate does not", row("DETAIL_OKICKBACK_RATE", "Float", "10", "3"), "N", "", 10, false},
        {"a line number does not", row("DETAIL_RECORD_ID", "Integer", "5", "3"), "N", "", 5, false},
        {"date", row("EMPLOYEE_DATE_FIELD1", "Date", "10", "3"), "D", "", 10, false},
        {"unknown type reads as text", row("EMPLOYEE_TEXT_FIELD2", "Memo", "10", "3"), "C", "", 10, false},
        {"width 12.6 rounds to 13", row("EMPLOYEE_TEXT_FIELD3", "String", "12.6", "3"), "C", "", 13, false},
        {"width as money text", row("EMPLOYEE_TEXT_FIELD3", "String", " 1,2 ", "3"), "C", "", 12, false},
        {"empty width: the data layer's", row("EMPLOYEE_TEXT_FIELD4", "String", "", "3"), "C", "", 0, false},
        {"negative width never hides", row("EMPLOYEE_TEXT_FIELD4", "String", "-2", "3"), "C", "", 0, false},
        {"是 gives a sort choice", row("EMPLOYEE_TEXT_FIELD5", "String", "20", "3", "是"), "C", "", 20, true},
        {"否 gives none", row("EMPLOYEE_TEXT_FIELD5", "String", "20", "3", "否"), "C", "", 20, false},
    };
    for (const DescriptorCase& c : cases) {
        // Each row is read alone and with default options, so nothing in the result can come from
        // a neighbour, a kind or an alias.
        const FieldDescriptors d = readFieldDefinitions({c.row});
        // A fatal check, because front() on an empty vector is undefined behaviour.
        ASSERT_EQ(d.fields.size(), 1u) << c.what;
        const TFieldsData& f = d.fields.front();
        EXPECT_EQ(f.FieldName, c.row.fieldName) << c.what;
        EXPECT_EQ(f.Caption, c.row.displayName) << c.what;
        EXPECT_EQ(f.TypeLetter, c.letter) << c.what;
        EXPECT_EQ(f.Footer, c.footer) << c.what;
        EXPECT_EQ(f.DisplayWidth, c.width) << c.what;
        EXPECT_EQ(f.FindType, c.row.findType) << c.what;
        EXPECT_TRUE(f.Visible) << c.what;
        EXPECT_FALSE(f.Required) << c.what;
        // The two sort lists run in parallel: the caption at an index belongs to the field at the
        // same index. Without a sort mark both stay empty.
        EXPECT_EQ(d.sortCaptions, c.sortChoice ? QStringList{c.row.displayName} : QStringList{}) << c.what;
        EXPECT_EQ(d.sortFields, c.sortChoice ? QStringList{c.row.fieldName} : QStringList{}) << c.what;
        ASSERT_EQ(d.prints.size(), 1u) << c.what;
        EXPECT_EQ(d.prints.front().FieldName, c.row.fieldName) << c.what;
        EXPECT_EQ(d.prints.front().DisplayName, c.row.displayName) << c.what;
        EXPECT_EQ(d.captionOf(c.row.fieldName), c.row.displayName) << c.what;
    }
}

TEST(FieldReader, SlotOrderForEveryDescriptor)
{
    // Given out of order; the department shares slot 2 with the name and goes after it.
    const FieldDefinitions rows{
        row("EMPLOYEE_TEXT_NOTE", "String", "80", "21"),
        row("COMPANY_DEPT_NAME", "String", "20", "2", "是", ""),
        row("EMPLOYEE_DATE_FIELD1", "Date", "10", "4", "是"),
        row("EMPLOYEE_NAME", "String", "10", "2", "是"),
        row("EMPLOYEE_ID", "String", "10", "1", "是"),
    };
    // The options are given by position: the kind, the alias of the print fields' data set, then
    // the master and detail flags checked below.
    const FieldDescriptors d = readFieldDefinitions(rows, {&EmployeeKind(), QStringLiteral("D"), true, false});
    // Slots compare as numbers: as text, 21 would come before 4. In slot 2 neither the order given
    // nor the alphabet decides, since both would put the department before the name.
    const QStringList order{"EMPLOYEE_ID", "EMPLOYEE_NAME", "COMPANY_DEPT_NAME", "EMPLOYEE_DATE_FIELD1", "EMPLOYEE_TEXT_NOTE"};
    QStringList fields, prints;
    for (const TFieldsData& f : d.fields)
        fields << f.FieldName;
    // Each print field repeats the alias and flags from the options, whatever its row says.
    for (const TPrintFields& p : d.prints) {
        prints << p.FieldName;
        EXPECT_EQ(p.DataSetAlias, "D");
        EXPECT_TRUE(p.Master);
        EXPECT_FALSE(p.Detail);
    }
    EXPECT_EQ(fields, order);
    EXPECT_EQ(prints, order);
    // The note is missing because its row has no sort mark; the other four follow the slot order
    // of the grid, not the order of the rows.
    EXPECT_EQ(d.sortFields, (QStringList{"EMPLOYEE_ID", "EMPLOYEE_NAME", "COMPANY_DEPT_NAME", "EMPLOYEE_DATE_FIELD1"}));
    // The department is no catalogue column: a grid column, but no editor.
    QStringList editors;
    for (const qz::slotlayout::DefinitionRow& e : d.editorRows)
        editors << e.fieldName + "@" + e.order;
    EXPECT_EQ(editors, (QStringList{"EMPLOYEE_ID@1", "EMPLOYEE_NAME@2", "EMPLOYEE_DATE_FIELD1@4", "EMPLOYEE_TEXT_NOTE@21"}));
    // A column outside the catalogue is no fault: the department loses its editor without being
    // reported as skipped.
    EXPECT_TRUE(d.skipped.empty());
}

// Rows read together, with the editors they must yield and the rows that must be reported.
struct SlotCase {
    const char* what;
    FieldDefinitions rows;
    QStringList editors;          // column@slot
    std::vector<SkippedRow> skipped;
    // Holds for the grid fields and the print fields alike, which the loop checks against the same
    // number.
    size_t gridColumns;
};

TEST(FieldReader, SlotFaultsCostTheEditorOnly)
{
    // The two names differ in the last character only, so t1 sorts first and must win a doubled
    // slot in both orders.
    const QString t1 = "EMPLOYEE_TEXT_FIELD1", t2 = "EMPLOYEE_TEXT_FIELD2";
    // For an ordinary column the slots 0, 1, 21 and 22 are refused, and so is text that is no
    // whole number. Fixed columns ignore the stored slot: EMPLOYEE_NAME stored in 7 is edited in
    // 2, which leaves 7 to EMPLOYEE_TEXT_FIELD4 without a clash.
    const SlotCase cases[] = {
        {"free slot", {row(t1, "String", "20", "5")}, {t1 + "@5"}, {}, 1},
        {"slot 0", {row(t1, "String", "20", "0")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"past the last slot", {row(t1, "String", "20", "22")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"the note's slot", {row(t1, "String", "20", "21")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"the number's slot", {row(t1, "String", "20", "1")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"no whole number", {row(t1, "String", "20", "3.5")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"no number", {row(t1, "String", "20", "x")}, {}, {{t1, SkipReason::SlotOutOfRange}}, 1},
        {"doubled slot: the lowest column name keeps it",
         {row(t1, "String", "20", "5"), row(t2, "String", "20", "5")},
         {t1 + "@5"},
         {{t2, SkipReason::SlotTaken}},
         2},
        {"doubled slot given the other way round: still the lowest name",
         {row(t2, "String", "20", "5"), row(t1, "String", "20", "5")},
         {t1 + "@5"},
         {{t2, SkipReason::SlotTaken}},
         2},
        {"a fixed column stored in a free slot takes no free slot's editor",
         {row("EMPLOYEE_NAME", "String", "10", "7"), row("EMPLOYEE_TEXT_FIELD4", "String", "20", "7")},
         {"EMPLOYEE_NAME@2", "EMPLOYEE_TEXT_FIELD4@7"},
         {},
         2},
        {"fixed columns by name, whatever their slot",
         {row("EMPLOYEE_ID", "String", "10", "0"), row("EMPLOYEE_TEXT_NOTE", "String", "80", "22")},
         {"EMPLOYEE_ID@1", "EMPLOYEE_TEXT_NOTE@21"},
         {},
         2},
        {"no plain name: left out", {row("X; DROP TABLE Y", "String", "20", "5")}, {}, {{"X; DROP TABLE Y", SkipReason::BadName}}, 0},
        {"a column twice: the second left out",
         {row(t1, "String", "20", "5"), row(t1, "Float", "20", "6")},
         {t1 + "@5"},
         {{t1, SkipReason::DoubledName}},
         1},
    };
    for (const SlotCase& c : cases) {
        // A kind is needed here, since the reader gives no editor rows without one.
        const FieldDescriptors d = readFieldDefinitions(c.rows, {&EmployeeKind()});
        QStringList editors;
        for (const qz::slotlayout::DefinitionRow& e : d.editorRows)
            editors << e.fieldName + "@" + e.order;
        EXPECT_EQ(editors, c.editors) << c.what;
        EXPECT_EQ(d.skipped, c.skipped) << c.what;
        // A slot fault keeps the column in the grid, so one row still counts 1. A bad name or a
        // repeated column drops the row altogether: two rows for the same column count 1, the bad
        // name counts 0.
        EXPECT_EQ(d.fields.size(), c.gridColumns) << c.what;
        EXPECT_EQ(d.prints.size(), c.gridColumns) << c.what;
    }
}

TEST(FieldReader, HiddenColumnsAreTheUndefinedOnes)
{
    const FieldDescriptors d = readFieldDefinitions(qz::ProductDefaultDefinitions(), {&ProductKind()});
    // All seven default rows name catalogue columns, so exactly seven are taken off the catalogue.
    // The size is read from the kind, so a longer catalogue does not break the test.
    EXPECT_EQ(d.hiddenColumns.size(), ProductKind().catalogue.size() - 7);
    EXPECT_TRUE(d.hiddenColumns.contains("ENDPRODUCT_TEXT_FIELD1"));
    EXPECT_TRUE(d.hiddenColumns.contains("ENDPRODUCT_MIN_NUMBER"));
    EXPECT_FALSE(d.hiddenColumns.contains("ENDPRODUCT_UNIT"));
    EXPECT_TRUE(d.defines("ENDPRODUCT_NUMBER"));
    // The second argument is the caption for a column that the rows do not define.
    EXPECT_EQ(d.captionOf("ENDPRODUCT_NUMBER_NEW", "库存数量"), "库存数量");
    // The defaults: a sum under the stock quantity, none under the price, no sort keys, the unit picked.
    QStringList sums;
    // Collecting the names, rather than counting the footers, shows which column is summed when
    // the check fails.
    for (const TFieldsData& f : d.fields)
        if (f.Footer == kSumFooter)
            sums << f.FieldName;
    EXPECT_EQ(sums, (QStringList{"ENDPRODUCT_NUMBER"}));
    EXPECT_TRUE(d.sortFields.isEmpty());
    EXPECT_EQ(d.field("ENDPRODUCT_UNIT")->FindType, "DT");
    EXPECT_EQ(d.field("ENDPRODUCT_UNIT")->DisplayWidth, 4);
    EXPECT_EQ(d.editorRows.size(), 7u);
    EXPECT_TRUE(readFieldDefinitions(qz::ProductDefaultDefinitions()).hiddenColumns.isEmpty()); // no kind, no catalogue
}

TEST(FieldReader, TheStatementsAliasQualifiesFindsAndSorts)
{
    // Only the alias is set. The kind stays unset, which is why the rows give descriptors but no
    // editors.
    ReadOptions options;
    options.tableAlias = QStringLiteral("A");
    const FieldDescriptors d = readFieldDefinitions({row("CLIENT_ID", "String", "13", "1", "是"), row("CLIENT_NAME", "String", "30", "2")}, options);
    // The sort key carries the alias in its text, whereas the descriptor keeps the alias and the
    // bare column name apart. A caller that joined the alias to a sort field again would qualify
    // it twice.
    EXPECT_EQ(d.sortFields, QStringList{"A.CLIENT_ID"});
    EXPECT_EQ(d.fields[0].TableAlias, "A");
    EXPECT_EQ(d.fields[1].TableAlias, "A");
    EXPECT_EQ(d.fields[0].FieldName, "CLIENT_ID");
    EXPECT_TRUE(d.editorRows.empty()); // no kind: no editors
}

TEST(FieldReader, EmployeeDefaultsFeedTheSlotLayout)
{
    const FieldDescriptors d = readFieldDefinitions(qz::EmployeeDefaultDefinitions(), {&EmployeeKind()});
    EXPECT_EQ(d.fields.size(), 14u);
    // The name must precede the department, the same tie rule as in the slot order test, here on
    // the shipped defaults.
    EXPECT_EQ(d.fields[1].FieldName, "EMPLOYEE_NAME");
    EXPECT_EQ(d.fields[2].FieldName, "COMPANY_DEPT_NAME");
    EXPECT_EQ(d.sortCaptions, (QStringList{"员工编号", "员工姓名", "出生日期", "任职日期", "养老保险", "医疗保险"}));
    EXPECT_EQ(d.editorRows.size(), 13u); // all but the department
    EXPECT_TRUE(d.skipped.empty());

    using namespace qz::slotlayout;
    // The reader's editor rows go straight into the layout, so this also checks that both sides
    // agree on column names and on slots written as text.
    const SlotLayoutResult r = layoutSlots(qz::EmployeeEditorLayout(), d.editorRows);
    // The editor name tells the control: a combo edit for a date or a picked text, a plain edit
    // for typed text or a number. The second value is the slot it must land in.
    const std::pair<const char*, int> placed[] = {
        {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD1", 3}, {"QZDBComboEdit_EMPLOYEE_DATE_FIELD1", 4},
        {"QZDBEdit_EMPLOYEE_TEXT_FIELD2", 5},      {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD5", 8},
        {"QZDBEdit_EMPLOYEE_NUMBER_FIELD2", 12},
    };
    for (const auto& [editor, slot] : placed) {
        // Fatal, because the lines after it dereference the editor that was looked up.
        ASSERT_TRUE(r.editor(editor)) << editor;
        EXPECT_TRUE(r.editor(editor)->placed) << editor;
        // Rows are 20 apart and start at 10, so an editor in row 1 has top 10 and one in row 2 has
        // top 30.
        EXPECT_EQ(r.editor(editor)->top, 10 + 20 * (rowOf(slot) - 1)) << editor;
        // The expected caption is looked up through the column the editor is bound to, so an
        // editor placed in the wrong slot fails here too.
        EXPECT_EQ(r.label(slot).caption, d.captionOf(r.editor(editor)->column)) << editor;
    }
    EXPECT_EQ(r.label(21).caption, "备注");
    EXPECT_FALSE(r.editor("QZDBEdit_EMPLOYEE_TEXT_FIELD1")->placed); // the typed twin of the pick list
}

} // namespace
