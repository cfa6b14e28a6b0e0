// The receipt editor panel from its definition rows: the default rows, the
// widening of user-defined texts, the input kinds each column takes, and the
// note moving up; and the seeding of the definition table.
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptFieldLayout.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::slotlayout;
using qz::receipts::LayOutReceiptPanel;

// What one editor should look like after the layout. The position is compared only for a placed
// editor, so one that must stay out of sight needs just its name and false.
struct Expect {
    const char* editor;
    bool placed;
    int left = 0, top = 0, width = 0;
};

// Turns stored definitions into the layout's own rows, keeping their order, so that the real
// default rows can run through the same table as the rows written by hand.
std::vector<DefinitionRow> rowsOf(const qz::fielddefs::FieldDefinitions& defs)
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : defs)
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

// The layout is worked out from the rows alone, so the cases need neither a database nor a window.
TEST(ReceiptLayout, EditorsTakeTheirSlotsWidthsAndTheNoteItsRow)
{
    // The numbers follow a grid of four slots to a row. Lefts are 63, 264 and 465 for the first
    // three columns, tops go from 10 in steps of 20, so slot 17 opens the fifth row at 90. A plain
    // editor is 135 wide. A widened one ends at 801 when the rest of its row is empty: 465 + 336,
    // 264 + 537 and 63 + 738 all come to that.
    const struct {
        const char* name;
        std::vector<DefinitionRow> rows;
        // The note's place follows the rows left empty above it. With the default rows, slots 9 to
        // 20 are free and it moves up to the third row, top 50. With slots 5 to 12 free it takes
        // the second, top 30, even though editors stand below.
        std::vector<Expect> editors;
        // Only the labels that matter to a case are listed; the others go unchecked.
        std::vector<int> hiddenLabels, shownLabels;
    } cases[] = {
        {"the default rows",
         rowsOf(qz::ReceiptDefaultDefinitions()),
         {{"QZDBEdit_SELL_PAY_ID", true, 63, 10, 135},
          {"QZDBComboEdit_SELL_PAY_DATE", true, 264, 10, 135},
          {"QZDBComboEdit_SELL_PAY_TEXT_FIELD1", true, 465, 10, 336}, // slot 4 is empty
          {"QZDBEdit_SELL_PAY_TEXT_FIELD1", false},
          {"QZDBEdit_SELL_PAY_MONEY", true, 63, 30, 135},
          {"QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME", true, 264, 30, 135},
          {"QZDBEdit_SELL_PAY_TEXT_NOTE", true, 63, 50, 738}}, // up into row 3
         {4, 7, 8, 9, 17},
         {1, 2, 3, 5, 6, 21}},
        {"a text in slot 17 with 18-20 empty",
         {{"SELL_PAY_TEXT_FIELD2", "开户行", "T", "17"}},
         {{"QZDBEdit_SELL_PAY_TEXT_FIELD2", true, 63, 90, 738}, {"QZDBComboEdit_SELL_PAY_TEXT_FIELD2", false}},
         {3, 18},
         {1, 2, 17}},
        {"a text in slot 2 spans its row",
         {{"SELL_PAY_TEXT_FIELD3", "用途", "DT", "2"}},
         {{"QZDBComboEdit_SELL_PAY_TEXT_FIELD3", true, 264, 10, 537}},
         {},
         {1, 2}},
        {"a date in slot 17 stays narrow",
         {{"SELL_PAY_DATE_FIELD1", "到账日期", "D", "17"}},
         {{"QZDBComboEdit_SELL_PAY_DATE_FIELD1", true, 63, 90, 135}},
         {},
         {17}},
        {"a number before an empty slot stays narrow",
         {{"SELL_PAY_NUMBER_FIELD1", "手续费", "T", "9"}},
         {{"QZDBEdit_SELL_PAY_NUMBER_FIELD1", true, 63, 50, 135}},
         {10},
         {9}},
        {"input kinds the columns are never stored with are read as their own",
         {{"SELL_PAY_MONEY", "收款金额", "D", "5"}, {"SELL_PAY_EMPLOYEE_NAME", "经办人员", "T", "6"},
          {"SELL_PAY_DATE", "收款日期", "T", "7"}},
         {{"QZDBEdit_SELL_PAY_MONEY", true, 63, 30, 135}, {"QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME", true, 264, 30, 135},
          {"QZDBComboEdit_SELL_PAY_DATE", true, 465, 30, 135}},
         {},
         {5, 6, 7}},
        {"slots 5-12 empty: the note in row 2 though rows 4 and 5 hold editors",
         {{"SELL_PAY_MONEY", "收款金额", "T", "13"}, {"SELL_PAY_ID", "收款编号", "T", "17"}, {"SELL_PAY_TEXT_NOTE", "备注", "T", "21"}},
         {{"QZDBEdit_SELL_PAY_TEXT_NOTE", true, 63, 30, 738}},
         {},
         {13, 17, 21}},
        {"row 5 empty under a used row 4: the note in row 5",
         {{"SELL_PAY_MONEY", "收款金额", "T", "5"}, {"SELL_PAY_ID", "收款编号", "T", "9"}, {"SELL_PAY_DATE_FIELD2", "起息日", "D", "13"},
          {"SELL_PAY_TEXT_NOTE", "备注", "T", "21"}},
         {{"QZDBEdit_SELL_PAY_TEXT_NOTE", true, 63, 90, 738}},
         {},
         {21}},
        {"without a note row the note stays out of sight",
         {{"SELL_PAY_MONEY", "收款金额", "T", "5"}},
         {{"QZDBEdit_SELL_PAY_TEXT_NOTE", false}},
         {21},
         {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlotLayoutResult r = LayOutReceiptPanel(c.rows);
        for (const Expect& e : c.editors) {
            SCOPED_TRACE(e.editor);
            const EditorPlace* p = r.editor(QString::fromLatin1(e.editor));
            // An editor missing from the result counts as not placed, so both ways of staying out
            // of sight meet an expected false. The next line leaves before a null pointer is used.
            EXPECT_EQ(p && p->placed, e.placed);
            if (!p || !e.placed)
                continue;
            EXPECT_EQ(p->left, e.left);
            EXPECT_EQ(p->top, e.top);
            EXPECT_EQ(p->width, e.width);
        }
        for (int slot : c.hiddenLabels)
            EXPECT_FALSE(r.label(slot).visible) << "label " << slot;
        for (int slot : c.shownLabels)
            EXPECT_TRUE(r.label(slot).visible) << "label " << slot;
    }
}

TEST(ReceiptLayout, TheFirstTwoLabelsKeepTheirCaptionsWithoutRows)
{
    const SlotLayoutResult r = LayOutReceiptPanel({});
    EXPECT_EQ(r.label(1).caption, QStringLiteral("记录编号"));
    EXPECT_EQ(r.label(2).caption, QStringLiteral("付款日期"));
    EXPECT_TRUE(r.label(1).visible && r.label(2).visible);
    EXPECT_FALSE(r.label(3).visible);
    // With no note row to move up, the label of slot 21 keeps its own top.
    EXPECT_EQ(r.label(21).top, 114);
}

TEST(ReceiptDefinitions, AnEmptyTableGetsTheSixRowsOnceAndAFilledOneIsLeft)
{
    qz::test::TempDatabase tmp;
    qz::Database& db = tmp.db();
    // The result tells whether rows were written: true on the empty table here, false in both
    // later calls.
    EXPECT_TRUE(qz::SeedReceiptDefinitions(db));
    const auto rows = qz::fielddefs::loadDefinitions(db, qz::kReceiptFieldTable);
    QStringList seen;
    // Each row is flattened into name/caption/input kind/slot, so one comparison covers the
    // contents and the order.
    for (const auto& d : rows)
        seen << d.fieldName + QLatin1Char('/') + d.displayName + QLatin1Char('/') + d.findType + QLatin1Char('/') + d.order;
    EXPECT_EQ(seen, (QStringList{"SELL_PAY_ID/收款编号/T/1", "SELL_PAY_DATE/收款日期/D/2", "SELL_PAY_TEXT_FIELD1/摘要/DT/3",
                                 "SELL_PAY_MONEY/收款金额/T/5", "SELL_PAY_EMPLOYEE_NAME/经办人员/DT/6", "SELL_PAY_TEXT_NOTE/备注/T/21"}));
    EXPECT_FALSE(qz::SeedReceiptDefinitions(db));
    // Leaves one row of six. The next call must see a table in use and add nothing, so definitions
    // that were removed on purpose do not come back.
    db.exec("DELETE FROM SYS_SELL_PAY_MONEY_FIELD_TABLE WHERE FIELD_NAME <> 'SELL_PAY_MONEY'");
    EXPECT_FALSE(qz::SeedReceiptDefinitions(db));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE").toInt(), 1);
}

} // namespace
