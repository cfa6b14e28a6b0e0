// The delivery entry window's two panels laid out by the slot-layout engine:
// the default rows, the product columns by kind, no rows at all, the order
// number by kind and slot, and the input editors beside their display editors.
#include "DeliveryEntryLayout.h"
#include "DeliveryFieldDefaults.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::slotlayout;
using qz::deliveries::DeliveryHeaderLayout;
using qz::deliveries::DeliveryLineLayout;

constexpr qz::TColor kBlue = 0xFF0000;

std::vector<DefinitionRow> rowsOf(const qz::fielddefs::FieldDefinitions& defs)
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : defs)
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

bool placed(const SlotLayoutResult& r, const char* editor)
{
    const EditorPlace* e = r.editor(QString::fromLatin1(editor));
    return e && e->placed;
}

TEST(DeliveryEntryLayout, TheDefaultRows)
{
    const SlotLayoutResult header = layoutSlots(DeliveryHeaderLayout(), rowsOf(qz::BillHeaderDefaultDefinitions()));
    EXPECT_EQ(header.panelHeight, 74);
    EXPECT_EQ(header.editor("QZDBEdit_BILL_ID")->left, 63);
    EXPECT_EQ(header.editor("QZDBEdit_BILL_ID")->top, 7);
    EXPECT_EQ(header.editor("QZDBComboEdit_BILL_DATE")->left, 264);
    EXPECT_EQ(header.editor("QZDBComboEdit_CLIENT_NAME")->left, 465);
    EXPECT_EQ(header.editor("QZDBComboEdit_CLIENT_NAME")->width, 336); // over the empty slot 4
    EXPECT_EQ(header.editor("QZDBComboEdit_BILL_EMPLOYEE_NAME")->width, 135);
    EXPECT_EQ(header.label(3).colour, std::optional<qz::TColor>(kBlue));
    EXPECT_FALSE(header.label(4).visible);
    EXPECT_TRUE(header.label(5).visible);
    EXPECT_EQ(header.label(21).top, 49); // the note lifted into row 3
    EXPECT_EQ(header.editor("QZDBEdit_BILL_TEXT_NOTE")->top, 47);
    EXPECT_EQ(header.editor("QZDBEdit_BILL_TEXT_NOTE")->width, 738);
    EXPECT_EQ(header.slotTable.at(21), QStringLiteral("QZDBEdit_BILL_TEXT_NOTE"));

    // The line set types the product's name, standard and unit: placed, in blue.
    const SlotLayoutResult lines = layoutSlots(DeliveryLineLayout(), rowsOf(qz::BillLineDefaultDefinitions()));
    EXPECT_EQ(lines.panelHeight, 71); // labels 2 below their editors, clear of the note row
    for (const char* e : {"QZDBEdit_ENDPRODUCT_NAME", "QZDBEdit_ENDPRODUCT_STANDARD", "QZDBEdit_ENDPRODUCT_UNIT"})
        EXPECT_TRUE(placed(lines, e)) << e;
    for (int s : {1, 2, 3, 4, 5})
        EXPECT_EQ(lines.label(s).colour, std::optional<qz::TColor>(kBlue)) << s;
    EXPECT_EQ(lines.editor("QZDBComboEdit_ENDPRODUCT_ID")->left, 264);
    EXPECT_EQ(lines.editor("QZDBEdit_DETAIL_SELL_NUMBER")->top, 27);
    EXPECT_EQ(lines.editor("QZDBEdit_DETAIL_SELL_NUMBER")->left, 264);
    EXPECT_EQ(lines.label(21).top, 49);
    EXPECT_EQ(lines.editor("QZDBEdit_SELL_ENDPRODUCT_NOTE")->top, 47);
    EXPECT_EQ(lines.editor("QZDBEdit_SELL_ENDPRODUCT_NOTE")->column, QStringLiteral("SELL_NOTE"));
    // The quantity's input editor in its display editor's place, next in the keyboard order.
    const EditorPlace* input = lines.editor("QZEdit_DETAIL_SELL_NUMBER");
    ASSERT_TRUE(input && input->placed);
    EXPECT_EQ(input->top, 27);
    EXPECT_EQ(input->left, 264);
    EXPECT_TRUE(input->column.isEmpty());
    const qsizetype at = lines.tabOrder.indexOf(QStringLiteral("QZDBEdit_DETAIL_SELL_NUMBER"));
    EXPECT_EQ(lines.tabOrder.value(at + 1), QStringLiteral("QZEdit_DETAIL_SELL_NUMBER"));
}

TEST(DeliveryEntryLayout, ProductColumnsPickedFromAListPlaceNothing)
{
    qz::fielddefs::FieldDefinitions defs = qz::BillLineDefaultDefinitions();
    for (auto& d : defs)
        if (d.fieldName.startsWith(QLatin1String("ENDPRODUCT_")) && d.fieldName != QLatin1String("ENDPRODUCT_ID"))
            d.findType = QStringLiteral("DT");
    const SlotLayoutResult lines = layoutSlots(DeliveryLineLayout(), rowsOf(defs));
    for (const char* e : {"QZDBEdit_ENDPRODUCT_NAME", "QZDBEdit_ENDPRODUCT_STANDARD", "QZDBEdit_ENDPRODUCT_UNIT"})
        EXPECT_FALSE(placed(lines, e)) << e;
    for (int s : {3, 4, 5}) {
        EXPECT_EQ(lines.label(s).caption, kUndefined) << s;
        EXPECT_FALSE(lines.label(s).visible) << s;
    }
    EXPECT_EQ(lines.panelHeight, 71);
    EXPECT_EQ(lines.label(21).top, 49);
}

TEST(DeliveryEntryLayout, NoRowsLeaveTheFormsFirstLabels)
{
    const SlotLayoutResult header = layoutSlots(DeliveryHeaderLayout(), {});
    const SlotLayoutResult lines = layoutSlots(DeliveryLineLayout(), {});
    EXPECT_EQ(header.panelHeight, 25);
    EXPECT_EQ(lines.panelHeight, 22);
    for (const auto& [slot, label] : header.labels)
        EXPECT_EQ(label.visible, slot <= 2) << slot;
    for (const auto& [slot, label] : lines.labels)
        EXPECT_EQ(label.visible, slot == 1) << slot;
    EXPECT_EQ(header.label(1).caption, QStringLiteral("单据编号"));
    EXPECT_EQ(header.label(2).caption, kUndefined); // the date label keeps showing it
    EXPECT_EQ(lines.label(1).caption, QStringLiteral("产品名称"));

    // Without a date row the date label stays too, while undefined slots from 3 on hide.
    const SlotLayoutResult noDate = layoutSlots(DeliveryHeaderLayout(), {{"BILL_ID", "单据编号", "T", "1"}, {"CLIENT_NAME", "客户", "DT", "3"}});
    EXPECT_TRUE(noDate.label(2).visible);
    EXPECT_EQ(noDate.label(2).caption, kUndefined);
    EXPECT_FALSE(noDate.label(4).visible);
}

TEST(DeliveryEntryLayout, TheOrderNumberOnlyAsAPickList)
{
    struct Case {
        const char* kind;
        const char* slot;
        bool shown;
    } cases[] = {{"T", "4", false}, {"DT", "4", true}, {"ES", "7", true}, {"DT", "1", false}};
    for (const Case& c : cases) {
        const SlotLayoutResult header = layoutSlots(DeliveryHeaderLayout(), {{"BILL_ID", "单据编号", "T", "1"},
                                                                             {"ORDER_ID", "订单编号", c.kind, c.slot}});
        const std::string what = std::string(c.kind) + " in " + c.slot;
        EXPECT_EQ(placed(header, "QZDBComboEdit_ORDER_ID"), c.shown) << what;
        const int slot = QString::fromLatin1(c.slot).toInt();
        if (c.shown) {
            EXPECT_EQ(header.label(slot).caption, QStringLiteral("订单编号")) << what;
            EXPECT_EQ(header.label(slot).colour, std::optional<qz::TColor>(kBlue)) << what;
        } else {
            EXPECT_NE(header.label(slot).caption, QStringLiteral("订单编号")) << what;
        }
    }
    // In slot 1 it is bound all the same, out of sight.
    const SlotLayoutResult first = layoutSlots(DeliveryHeaderLayout(), {{"ORDER_ID", "订单编号", "DT", "1"}});
    ASSERT_TRUE(first.editor("QZDBComboEdit_ORDER_ID"));
    EXPECT_EQ(first.editor("QZDBComboEdit_ORDER_ID")->column, QStringLiteral("ORDER_ID"));
}

TEST(DeliveryEntryLayout, AnInputEditorFollowsItsDisplayEditorOrStaysAway)
{
    // The money row stands in slot 22, which no member accepts: bound, not placed.
    const SlotLayoutResult lines = layoutSlots(DeliveryLineLayout(), {{"DETAIL_RECORD_ID", "序号", "T", "1"},
                                                                      {"NDETAIL_SELL_MONEY", "金额", "T", "22"},
                                                                      {"DETAIL_SELL_KICKBACK_RATE", "折扣", "T", "7"}});
    EXPECT_FALSE(placed(lines, "QZDBEdit_DETAIL_SELL_MONEY"));
    EXPECT_FALSE(placed(lines, "QZEdit_DETAIL_SELL_MONEY"));
    EXPECT_FALSE(placed(lines, "QZEdit_DETAIL_SELL_NUMBER")); // no row at all
    const EditorPlace* rate = lines.editor("QZEdit_DETAIL_SELL_KICKBACK_RATE");
    ASSERT_TRUE(rate && rate->placed);
    EXPECT_EQ(rate->left, 465);
    EXPECT_EQ(rate->top, 27);
    EXPECT_TRUE(rate->tabStop);
}

} // namespace
