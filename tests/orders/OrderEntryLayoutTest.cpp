// The order entry window's two panels laid out by the slot-layout engine:
// empty and default definitions, the note row, widening, kinds a placer does
// not take, slots that are no slots, the twins of the user texts, the
// editors made visible, and the keyboard order of the lines.
#include "OrderEntryLayout.h"
#include "OrderFieldDefaults.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::slotlayout;
using qz::orders::OrderHeaderLayout;
using qz::orders::OrderLineLayout;

std::vector<DefinitionRow> rowsOf(const qz::fielddefs::FieldDefinitions& defs)
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : defs)
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

const DefinitionRow kNumber{"ORDER_ID", "订单编号", "T", "1"}, kDate{"ORDER_DATE", "订单日期", "D", "2"},
    kNote{"BILL_ORDER_TEXT_NOTE", "备注", "T", "21"};

TEST(OrderEntryLayout, EmptyDefinitionsShowOnlyTheFirstLabels)
{
    const SlotLayoutResult header = layoutSlots(OrderHeaderLayout(), {});
    const SlotLayoutResult lines = layoutSlots(OrderLineLayout(), {});
    EXPECT_EQ(header.panelHeight, 25);
    EXPECT_EQ(lines.panelHeight, 22);
    for (const SlotLayoutResult* r : {&header, &lines})
        for (const auto& [slot, label] : r->labels)
            EXPECT_EQ(label.visible, slot == 1) << slot;
    EXPECT_EQ(header.label(1).caption, QStringLiteral("单据编号"));
    EXPECT_EQ(lines.label(1).caption, QStringLiteral("产品名称"));
    EXPECT_TRUE(header.editors.empty());
}

TEST(OrderEntryLayout, TheDefaultRows)
{
    const SlotLayoutResult header = layoutSlots(OrderHeaderLayout(), rowsOf(qz::OrderHeaderDefaultDefinitions()));
    EXPECT_EQ(header.panelHeight, 114);
    EXPECT_EQ(header.editor("QZDBEdit_CLIENT_ADD")->width, 738); // over the whole of row 2
    EXPECT_EQ(header.label(21).top, 89);                          // the note lifted into row 5
    EXPECT_EQ(header.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->top, 87);
    EXPECT_EQ(header.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->width, 738);
    for (int s : {6, 7, 8, 17, 18, 19, 20})
        EXPECT_FALSE(header.label(s).visible) << s;
    EXPECT_EQ(header.label(3).colour, std::optional<qz::TColor>(0xFF0000)); // the client in blue
    EXPECT_EQ(header.label(3).right, 463);
    EXPECT_EQ(header.label(13).right, 60);
    EXPECT_EQ(header.label(3).top, 9);
    EXPECT_EQ(header.editor("QZDBComboEdit_ORDER_DATE")->left, 264);
    // The number first, then the date, then the slots in order.
    const QStringList placed = [&] {
        QStringList l;
        for (const QString& name : header.tabOrder)
            if (const EditorPlace* e = header.editor(name); e && e->placed && e->tabStop)
                l << name;
        return l;
    }();
    EXPECT_EQ(placed.mid(0, 4), (QStringList{"QZDBEdit_ORDER_ID", "QZDBComboEdit_ORDER_DATE", "QZDBComboEdit_CLIENT_NAME",
                                             "QZDBEdit_CLIENT_PHONE"}));

    const SlotLayoutResult lines = layoutSlots(OrderLineLayout(), rowsOf(qz::OrderLineDefaultDefinitions()));
    EXPECT_EQ(lines.panelHeight, 94);
    EXPECT_EQ(lines.label(21).top, 72); // the note in row 4; line labels 5 below their editors' tops
    EXPECT_EQ(lines.editor("QZDBEdit_ORDER_NOTE")->top, 67);
    for (int s = 13; s <= 20; ++s)
        EXPECT_FALSE(lines.label(s).visible) << s;
    // Nothing widens: name and standard sit side by side, the unit does not widen.
    for (const char* name : {"QZDBComboEdit_ENDPRODUCT_NAME", "QZDBComboEdit_ENDPRODUCT_STANDARD", "QZDBEdit_ENDPRODUCT_UNIT"})
        EXPECT_EQ(lines.editor(name)->width, 135) << name;
    EXPECT_EQ(lines.label(2).caption, QStringLiteral("产品编号"));
    EXPECT_EQ(lines.label(2).colour, std::optional<qz::TColor>(0x0000FF)); // red
    EXPECT_EQ(lines.label(3).top, 12);
    EXPECT_EQ(lines.editor("QZDBComboEdit_ENDPRODUCT_ID")->left, 264);
    QStringList order;
    for (const QString& name : lines.tabOrder)
        if (const EditorPlace* e = lines.editor(name); e && e->placed && e->tabStop)
            order << name;
    // The product number, given the line number's position, goes before it.
    EXPECT_EQ(order.mid(0, 4), (QStringList{"QZDBComboEdit_ENDPRODUCT_ID", "QZDBEdit_DETAIL_RECORD_ID", "QZDBComboEdit_ENDPRODUCT_NAME",
                                            "QZDBComboEdit_ENDPRODUCT_STANDARD"}));
}

TEST(OrderEntryLayout, NumberDateAndNoteOnly)
{
    const SlotLayoutResult r = layoutSlots(OrderHeaderLayout(), {kNumber, kDate, kNote});
    EXPECT_EQ(r.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->width, 336); // slot 3 is empty
    EXPECT_EQ(r.label(21).top, 29);
    EXPECT_EQ(r.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->top, 27);
    EXPECT_EQ(r.panelHeight, 54);
}

// Where the header note goes for the rows in use (a phone number in each
// listed slot), and how high the panel becomes.
struct NoteCase {
    std::vector<int> used;
    int labelTop;
    int height;
};

class OrderEntryNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(OrderEntryNote, TheFirstEmptyRowUnderAUsedOneTakesIt)
{
    std::vector<DefinitionRow> rows{kNumber, kDate, {"CLIENT_NAME", "客户", "DT", "3"}, kNote};
    for (int s : GetParam().used)
        rows.push_back({"CLIENT_PHONE", "电话", "T", QString::number(s)});
    const SlotLayoutResult r = layoutSlots(OrderHeaderLayout(), rows);
    EXPECT_EQ(r.label(21).top, GetParam().labelTop);
    EXPECT_EQ(r.panelHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrderEntryNote,
                         ::testing::Values(NoteCase{{13, 17}, 29, 89 + 25},     // rows 2, 3 empty: into row 2 over rows 4, 5
                                           NoteCase{{13}, 89, 89 + 25},         // rows 2, 3 empty, 5 empty: into row 5
                                           NoteCase{{5, 9, 17}, 69, 89 + 25},   // row 4 empty: between rows 3 and 5
                                           NoteCase{{5, 9, 13, 17}, 109, 109 + 25})); // all used: it stays

TEST(OrderEntryLayout, WideningTextAndTheTwinsOfAUserText)
{
    const DefinitionRow money{"BILL_ORDER_MONEY", "金额", "T", "8"};
    SlotLayoutResult r = layoutSlots(OrderHeaderLayout(), {kNumber, kDate, {"BILL_ORDER_TEXT_FIELD1", "文本", "T", "5"}, money});
    EXPECT_EQ(r.editor("QZDBEdit_BILL_ORDER_TEXT_FIELD1")->width, 537);
    EXPECT_EQ(r.editor("QZDBComboEdit_BILL_ORDER_TEXT_FIELD1")->top, kParkedTop);
    EXPECT_FALSE(r.editor("QZDBComboEdit_BILL_ORDER_TEXT_FIELD1")->placed);
    r = layoutSlots(OrderHeaderLayout(),
                    {kNumber, kDate, {"BILL_ORDER_TEXT_FIELD1", "文本", "DT", "5"}, {"CLIENT_PHONE", "电话", "T", "6"}, money});
    EXPECT_EQ(r.editor("QZDBComboEdit_BILL_ORDER_TEXT_FIELD1")->width, 135);
    EXPECT_TRUE(r.editor("QZDBComboEdit_BILL_ORDER_TEXT_FIELD1")->placed);
    EXPECT_EQ(r.editor("QZDBEdit_BILL_ORDER_TEXT_FIELD1")->top, kParkedTop);
    // A date never widens, nor does slot 1.
    r = layoutSlots(OrderHeaderLayout(), {{"BILL_ORDER_DATE_FIELD1", "日期", "D", "5"}, {"CLIENT_ID", "客户编号", "T", "1"}});
    EXPECT_EQ(r.editor("QZDBComboEdit_BILL_ORDER_DATE_FIELD1")->width, 135);
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ID")->width, 135);
}

TEST(OrderEntryLayout, AKindItsPlacerDoesNotTakePlacesNothing)
{
    // The client name typed ("T") has no editor: its slot stays empty, so the
    // phone widens over it; the delivery date as text places nothing.
    const SlotLayoutResult r = layoutSlots(OrderHeaderLayout(), {kNumber, kDate, {"CLIENT_PHONE", "电话", "T", "5"},
                                                                 {"CLIENT_NAME", "客户", "T", "6"}, {"ORDER_OUT_DATE", "交货", "T", "7"}});
    EXPECT_FALSE(r.editor("QZDBComboEdit_CLIENT_NAME"));
    EXPECT_FALSE(r.editor("QZDBComboEdit_ORDER_OUT_DATE"));
    EXPECT_FALSE(r.label(6).visible);
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_PHONE")->width, 738);
    // A fixed step runs all the same: the product number typed gets its
    // caption and column, but stays out of sight.
    const SlotLayoutResult lines = layoutSlots(OrderLineLayout(), {{"ENDPRODUCT_ID", "货号", "T", "2"}});
    EXPECT_EQ(lines.label(2).caption, QStringLiteral("货号"));
    const EditorPlace* product = lines.editor("QZDBComboEdit_ENDPRODUCT_ID");
    ASSERT_TRUE(product);
    EXPECT_EQ(product->column, QStringLiteral("ENDPRODUCT_ID"));
    EXPECT_FALSE(product->placed);
}

TEST(OrderEntryLayout, OrdersThatAreNoSlotBindButShowNothing)
{
    for (const char* order : {"0", "22", "2.5", ""}) {
        const SlotLayoutResult r = layoutSlots(OrderLineLayout(), {{"DETAIL_ORDER_NUMBER", "数量", "T", order},
                                                                   {"DETAIL_ORDER_TAX_RATE", "税率", "T", order}});
        const EditorPlace* quantity = r.editor("QZDBEdit_DETAIL_ORDER_NUMBER");
        ASSERT_TRUE(quantity) << order;
        EXPECT_EQ(quantity->column, QStringLiteral("DETAIL_ORDER_NUMBER"));
        EXPECT_FALSE(quantity->placed) << order;
        // The rate editors hidden on the form become visible when defined.
        EXPECT_TRUE(r.editor("QZDBEdit_DETAIL_ORDER_TAX_RATE")->visible) << order;
        for (const auto& [slot, label] : r.labels)
            EXPECT_EQ(label.visible, slot == 1) << order << " " << slot;
    }
    const SlotLayoutResult none = layoutSlots(OrderLineLayout(), {{"DETAIL_ORDER_NUMBER", "数量", "T", "6"}});
    EXPECT_FALSE(none.editor("QZDBEdit_DETAIL_ORDER_TAX_RATE"));
}

TEST(OrderEntryLayout, TheDeliveryTimeShowsTheDeliveryDate)
{
    const SlotLayoutResult r = layoutSlots(OrderHeaderLayout(), {{"ORDER_OUT_TIME", "交货时间", "D", "9"}});
    const EditorPlace* date = r.editor("QZDBComboEdit_ORDER_OUT_DATE");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->column, QStringLiteral("ORDER_OUT_DATE"));
    EXPECT_EQ(r.label(9).caption, QStringLiteral("交货时间"));
    EXPECT_EQ(date->top, 47);
}

} // namespace
