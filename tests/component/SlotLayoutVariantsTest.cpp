// The slot-layout engine configured for other panels: the order header with
// its fixed places and panel height, the client editor's address row, the
// product editor's widened number, the delivery lines' input pairs.
#include "QZSlotLayout.h"

#include <gtest/gtest.h>

using namespace qz::slotlayout;

namespace {

// Feeds layout settings and definition rows to layoutSlots() and checks the positions it returns;
// no widget takes part. A row names a column, caption, kind and slot, and the result is read by
// slot number for labels and by name for editors. Slots run four to a row, and rows lie 20 pixels
// apart, so slot 13 is the first of row 4. Each panel has its own builder or inline settings,
// which must be complete before layoutSlots() is called.
Member member(Placer p, const QString& column, const QStringList& kinds, const QString& editor, int first, int last,
              bool widens)
{
    // The name has to be qualified: the function defined here lies in the nearer namespace and
    // hides the library's function of the same name.
    Member m = qz::slotlayout::member(p, column, kinds, editor, EditorClass::Plain);
    m.firstSlot = first;
    m.lastSlot = last;
    m.widens = widens;
    return m;
}

// The order header panel (a part of its member table).
SlotLayoutConfig orderHeader()
{
    SlotLayoutConfig c;
    c.geometry.top0 = 7;
    c.geometry.labelOffset = 2;
    // Right edges of the labels, by row and then by column. The fourth set differs by one pixel in
    // columns 1, 3 and 4.
    c.geometry.labelRights = {{61, 262, 463, 664}, {61, 262, 463, 664}, {61, 262, 463, 664}, {60, 262, 462, 663}};
    c.geometry.noteLabelRight = 60;
    c.initialCaptions = {{1, QStringLiteral("单据编号")}};
    c.hideFrom = 1;
    c.showDefined = true;
    c.narrowNoteWhenEmpty = 3;
    // Added below the top of the note label to give the panel height: 89 + 25 = 114 with the
    // default rows, 29 + 25 = 54 with the minimal ones, and 25 alone when there are no rows.
    c.heightMargin = 25;
    // Set before the fixed places and the members, because both copy this name.
    c.noteEditor = QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_NOTE");
    c.fixed = {{"ORDER_ID", 1, "QZDBEdit_ORDER_ID", 0, true, 0, {}, EditorClass::Plain, 0},
               {"ORDER_DATE", 2, "QZDBComboEdit_ORDER_DATE", 1, true, 0, {}, EditorClass::Date, 0},
               {"BILL_ORDER_TEXT_NOTE", 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738}};
    const QStringList date{"D", "BS"}, pick{"DT", "ES"}, typed{"T"};
    Member id = member(Placer::Text, "ORDER_ID", typed, "QZDBEdit_ORDER_ID", 1, 21, false);
    id.fixedSlot = 1;
    c.members.push_back(id);
    c.members.push_back(member(Placer::Date, "ORDER_DATE", date, "QZDBComboEdit_ORDER_DATE", 1, 21, false));
    Member out = member(Placer::Date, "ORDER_OUT_TIME", date, "QZDBComboEdit_ORDER_OUT_DATE", 1, 21, false);
    // The row for the time uses the same editor as the row for the date below, so it must bind the
    // date column and not its own.
    out.bindColumn = "ORDER_OUT_DATE";
    c.members.push_back(out);
    c.members.push_back(member(Placer::Date, "ORDER_OUT_DATE", date, "QZDBComboEdit_ORDER_OUT_DATE", 1, 21, false));
    Member client = member(Placer::PickList, "CLIENT_NAME", pick, "QZDBComboEdit_CLIENT_NAME", 2, 21, true);
    client.labelColour = 0xFF0000; // blue
    c.members.push_back(client);
    for (const char* col : {"CLIENT_PHONE", "CLIENT_ADD"}) {
        Member m = member(Placer::Text, col, typed, QStringLiteral("QZDBEdit_") + col, 1, 20, true);
        m.labelColour = 0xFF0000;
        c.members.push_back(m);
    }
    c.members.push_back(member(Placer::Text, "BILL_ORDER_TEXT_NOTE", typed, c.noteEditor, 2, 21, true));
    for (const char* col : {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY",
                            "BILL_ORDER_TAX_MONEY", "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_OUT_MONEY"})
        c.members.push_back(member(Placer::Number, col, typed, QStringLiteral("QZDBEdit_") + col, 1, 21, false));
    c.members.push_back(member(Placer::PickList, "BILL_ORDER_EMPLOYEE_NAME", pick,
                               "QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAME", 2, 21, false));
    return c;
}

TEST(SlotLayoutVariants, OrderHeaderWithTheDefaultRows)
{
    std::vector<DefinitionRow> rows{{"ORDER_ID", "订单编号", "T", "1"},      {"ORDER_DATE", "订单日期", "D", "2"},
                                    {"CLIENT_NAME", "客户名称", "DT", "3"},  {"CLIENT_PHONE", "客户电话", "T", "4"},
                                    {"CLIENT_ADD", "客户地址", "T", "5"},    {"ORDER_OUT_DATE", "交货日期", "D", "9"}};
    const char* money[] = {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY",
                           "BILL_ORDER_TAX_MONEY", "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_OUT_MONEY"};
    // The six amounts take slots 10 to 15. With the delivery date in 9 and the employee in 16,
    // rows 3 and 4 are full, and 16 is the last slot used before the note.
    for (int i = 0; i < 6; ++i)
        rows.push_back({money[i], QStringLiteral("金额%1").arg(i), "T", QString::number(10 + i)});
    rows.push_back({"BILL_ORDER_EMPLOYEE_NAME", "业务员", "DT", "16"});
    rows.push_back({"BILL_ORDER_TEXT_NOTE", "备注", "T", "21"});
    const SlotLayoutResult r = layoutSlots(orderHeader(), rows);

    // The address stands in slot 5 with 6 to 8 free, so it stretches over the whole row.
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->width, 738);
    // The note moves up to the first free row, the fifth: 7 + 4 * 20 = 87 for the editor, and 2
    // more for the label.
    EXPECT_EQ(r.label(21).top, 89);
    EXPECT_EQ(r.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->top, 87);
    EXPECT_EQ(r.panelHeight, 114);
    // Slots 6 to 8 are covered by the wide address, and 17 to 20 belong to the row that the note
    // has taken.
    for (int s : {6, 7, 8, 17, 18, 19, 20})
        EXPECT_FALSE(r.label(s).visible) << s;
    EXPECT_EQ(r.label(3).colour, 0xFF0000u);
    EXPECT_EQ(r.editor("QZDBEdit_ORDER_ID")->left, 63);
    EXPECT_EQ(r.editor("QZDBEdit_ORDER_ID")->top, 7);
    EXPECT_EQ(r.label(13).right, 60); // rows 4 on sit one pixel further left
}

TEST(SlotLayoutVariants, OrderHeaderEmptyAndMinimal)
{
    const SlotLayoutResult none = layoutSlots(orderHeader(), {});
    // Without any rows, label 1 still shows its starting caption, so the panel is not blank.
    EXPECT_TRUE(none.label(1).visible);
    EXPECT_EQ(none.label(1).caption, QStringLiteral("单据编号"));
    EXPECT_FALSE(none.label(2).visible);
    EXPECT_EQ(none.panelHeight, 25);

    const SlotLayoutResult minimal = layoutSlots(
        orderHeader(), {{"ORDER_ID", "订单编号", "T", "1"}, {"ORDER_DATE", "订单日期", "D", "2"},
                        {"BILL_ORDER_TEXT_NOTE", "备注", "T", "21"}});
    // Slot 3 is empty here, and the note is narrowed to 336, two columns of the row. Widths grow
    // by 201 for each further column: 336, 537, 738.
    EXPECT_EQ(minimal.editor("QZDBEdit_BILL_ORDER_TEXT_NOTE")->width, 336);
    // Only row 1 is used, so the note goes to row 2: 7 + 20 + 2 = 29.
    EXPECT_EQ(minimal.label(21).top, 29);
    EXPECT_EQ(minimal.panelHeight, 54);

    // The delivery time row shows the delivery-date editor, bound to the date.
    const SlotLayoutResult out = layoutSlots(orderHeader(), {{"ORDER_OUT_TIME", "交货", "D", "7"}});
    EXPECT_EQ(out.editor("QZDBComboEdit_ORDER_OUT_DATE")->column, QStringLiteral("ORDER_OUT_DATE"));
    EXPECT_TRUE(out.editor("QZDBComboEdit_ORDER_OUT_DATE")->placed);
}

// The client editor: number and name fixed, an address row and a note row.
SlotLayoutConfig clientEditor()
{
    SlotLayoutConfig c;
    // Slots 1 to 20 are the ordinary ones; address and note have slots of their own after them and
    // are moved up behind the last row in use.
    c.noteSlot = 22;
    c.addressSlot = 21;
    c.widenLastRow = 4;
    c.noteEditor = "QZDBEdit_TEXT_NOTE";
    c.addressEditor = "QZDBEdit_CLIENT_ADD";
    c.fixed = {{"CLIENT_ID", 1, "QZDBEdit41", 1, true, 0, {}, EditorClass::Plain, 0},
               {"CLIENT_NAME", 2, "QZDBEdit5", 2, true, 2, {}, EditorClass::Plain, 0},
               {"CLIENT_ADD", 21, c.addressEditor, 21, true, 0, {}, EditorClass::Plain, 738},
               {"CLIENT_TEXT_NOTE", 22, c.noteEditor, 22, true, 0, {}, EditorClass::Plain, 738}};
    // The range starts at 3 and ends at 20, which keeps this member out of the fixed places for
    // number, name, address and note.
    c.members.push_back(member(Placer::Text, "CLIENT_PHONE", {"T"}, "QZDBEdit_CLIENT_PHONE", 3, 20, true));
    return c;
}

TEST(SlotLayoutVariants, ClientAddressAndNoteRows)
{
    const DefinitionRow id{"CLIENT_ID", "客户编号", "T", "1"}, name{"CLIENT_NAME", "客户名称", "T", "2"},
        add{"CLIENT_ADD", "客户地址", "T", "21"}, note{"CLIENT_TEXT_NOTE", "客户备注", "T", "22"};
    // Only number and name: the name widens over slots 3 and 4.
    EXPECT_EQ(layoutSlots(clientEditor(), {id, name}).editor("QZDBEdit5")->width, 537);

    // Address and note with rows 2 to 5 empty: address into row 2, note row 3.
    SlotLayoutResult r = layoutSlots(clientEditor(), {id, name, add, note});
    // The caption is written to the label of the slot where the address lands, the first of row 2,
    // while its own label 21 is hidden. Rows start at 10, so row 2 is at 30 and row 3 at 50.
    EXPECT_EQ(r.label(5).caption, QStringLiteral("客户地址"));
    EXPECT_TRUE(r.label(5).visible);
    EXPECT_FALSE(r.label(21).visible);
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->top, 30);
    EXPECT_EQ(r.editor("QZDBEdit_TEXT_NOTE")->top, 50);

    // Slots 5 and 13 used: the address goes to row 5, the note to row 6.
    r = layoutSlots(clientEditor(), {id, name, {"CLIENT_PHONE", "电话", "T", "5"},
                                     {"CLIENT_PHONE", "电话", "T", "13"}, add, note});
    EXPECT_EQ(r.label(17).caption, QStringLiteral("客户地址"));
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->top, 90);
    EXPECT_EQ(r.editor("QZDBEdit_TEXT_NOTE")->top, 110);
    EXPECT_EQ(r.label(22).top, 114);
}

TEST(SlotLayoutVariants, ProductNumberWidensAndDeliveryInputsPair)
{
    SlotLayoutConfig product;
    product.slotCount = 24;
    product.noteSlot = 25;
    // Lets the number in slot 1 grow over free slots to its right. The standard stands in slot 4,
    // so it covers 1 to 3 and becomes 537 wide.
    product.widenSlotOne = true;
    product.widenLastRow = 6;
    product.fixed = {{"ENDPRODUCT_ID", 1, "QZDBEdit_ENDPRODUCT_ID", 0, true, 1, {}, EditorClass::Plain, 0}};
    product.members.push_back(member(Placer::Text, "ENDPRODUCT_STANDARD", {"T"}, "QZDBEdit_ENDPRODUCT_STANDARD", 2,
                                     25, true));
    const SlotLayoutResult r =
        layoutSlots(product, {{"ENDPRODUCT_ID", "产品编号", "T", "1"}, {"ENDPRODUCT_STANDARD", "规格", "T", "4"}});
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_ID")->width, 537);
    // Slot 25 opens row 7: 10 + 6 * 20 = 130, and the label lies 4 lower.
    EXPECT_EQ(r.label(25).top, 134); // no note row defined: it stays

    SlotLayoutConfig lines;
    lines.members.push_back(member(Placer::Number, "NDETAIL_SELL_NUMBER", {"T"}, "QZDBEdit_N", 1, 21, false));
    // Each pair names a display editor and the input that goes with it. Slot 6 is column 2 of row
    // 2, so QZEdit_N gets left 264 and top 30 and follows its display editor in the tab order.
    lines.pairs = {{"QZDBEdit_N", "QZEdit_N"}, {"QZDBEdit_M", "QZEdit_M"}};
    const SlotLayoutResult l = layoutSlots(lines, {{"NDETAIL_SELL_NUMBER", "数量", "T", "6"}});
    EXPECT_EQ(l.editor("QZEdit_N")->left, 264);
    EXPECT_EQ(l.editor("QZEdit_N")->top, 30);
    EXPECT_EQ(l.tabOrder, (QStringList{"QZDBEdit_N", "QZEdit_N"}));
    // A name without a place yields an empty result. The checks that use -> directly therefore
    // depend on their editor having been placed.
    EXPECT_FALSE(l.editor("QZEdit_M")); // its display editor got no slot
}

} // namespace

namespace {

// A designer's preview: slot buttons in place of labels, its own editor lefts.
TEST(SlotLayoutVariants, DesignerPreviewSlotButtons)
{
    SlotLayoutConfig preview;
    preview.geometry.lefts = {63, 264, 466, 668};
    // Labels are placed here by left edge and width, one value for each column. Slot 7 is column
    // 3, hence 398 and 70, with its editor at 466; slot 5 is column 1 and gets 65.
    preview.geometry.labelLefts = {0, 196, 398, 600};
    preview.geometry.labelWidths = {65, 70, 70, 70};
    preview.hideFrom = 99; // buttons stay visible
    preview.members.push_back(qz::slotlayout::member(Placer::Date, "ORDER_DATE", {"D"}, "QZDBComboEdit_ORDER_DATE",
                                                     EditorClass::Date));
    preview.members.back().firstSlot = 1;
    const SlotLayoutResult r = layoutSlots(preview, {{"ORDER_DATE", "订单日期", "D", "7"}});
    EXPECT_EQ(r.label(7).left, 398);
    EXPECT_EQ(r.label(7).width, 70);
    EXPECT_EQ(r.label(5).width, 65);
    EXPECT_EQ(r.label(7).caption, QStringLiteral("订单日期"));
    // Slot 8 has no definition row and is still visible, because hideFrom lies beyond the last
    // slot.
    EXPECT_TRUE(r.label(8).visible);
    EXPECT_EQ(r.editor("QZDBComboEdit_ORDER_DATE")->left, 466);
    EXPECT_EQ(r.editor("QZDBComboEdit_ORDER_DATE")->top, 30);

    // A member with lefts of its own (the client details of a bill view).
    Member phone = qz::slotlayout::member(Placer::Text, "CLIENT_PHONE", {"T"}, "QZDBEdit_CLIENT_PHONE", EditorClass::Plain);
    // Set before the member is copied into the settings below. Slot 20 is column 4 of row 5, so
    // the fourth value, 668, applies instead of the panel's own left edge.
    phone.lefts = {63, 264, 466, 668};
    phone.raise = true;
    SlotLayoutConfig view;
    view.members.push_back(phone);
    const SlotLayoutResult v = layoutSlots(view, {{"CLIENT_PHONE", "电话", "T", "20"}});
    EXPECT_EQ(v.editor("QZDBEdit_CLIENT_PHONE")->left, 668);
    EXPECT_TRUE(v.editor("QZDBEdit_CLIENT_PHONE")->raise);
}

} // namespace
