// The client panel's slot layout: widths over undefined slots, the address
// and note rows moving up, columns under an input kind they do not take.
#include "ClientFieldLayout.h"

#include <gtest/gtest.h>

using namespace qz::slotlayout;

namespace {

const DefinitionRow kId{"CLIENT_ID", "客户编号", "T", "1"};
const DefinitionRow kName{"CLIENT_NAME", "客户名称", "T", "2"};
const DefinitionRow kAddress{"CLIENT_ADD", "客户地址", "T", "21"};
const DefinitionRow kNote{"CLIENT_TEXT_NOTE", "客户备注", "T", "22"};

SlotLayoutResult run(std::vector<DefinitionRow> rows) { return layoutSlots(qz::ClientEditorLayout(), rows); }

TEST(ClientLayout, WidthsOverUndefinedSlots)
{
    struct Case {
        const char* what;
        std::vector<DefinitionRow> rows;
        const char* editor;
        int width;
    } cases[] = {
        {"name alone", {kId, kName}, "QZDBEdit5", 537},
        {"text in 3, 4 free", {kId, kName, {"CLIENT_TEXT_FIELD1", "文字", "T", "3"}}, "QZDBEdit_CLIENT_TEXT_FIELD1", 336},
        {"text in 4 ends the row", {kId, kName, {"CLIENT_TEXT_FIELD1", "文字", "T", "4"}}, "QZDBEdit_CLIENT_TEXT_FIELD1", 135},
        {"phone in 5, row free", {kId, kName, {"CLIENT_PHONE", "电话", "T", "5"}}, "QZDBEdit_CLIENT_PHONE", 738},
        {"pick list in 6", {kId, kName, {"CLIENT_TEXT_FIELD2", "选择", "DT", "6"}}, "QZDBComboEdit_CLIENT_TEXT_FIELD2", 537},
        {"row 5 keeps its width", {kId, kName, {"CLIENT_RELATION_NAME", "联系", "T", "17"}}, "QZDBEdit_CLIENT_RELATION_NAME", 135},
        {"a date never widens", {kId, kName, {"CLIENT_DATE_FIELD1", "生日", "D", "9"}}, "QZDBComboEdit_DATE_FIELD1", 135},
    };
    for (const Case& c : cases) {
        const SlotLayoutResult r = run(c.rows);
        ASSERT_TRUE(r.editor(c.editor)) << c.what;
        EXPECT_EQ(r.editor(c.editor)->width, c.width) << c.what;
    }
    const SlotLayoutResult alone = run({kId, kName});
    for (int slot = 3; slot <= 22; ++slot)
        EXPECT_FALSE(alone.label(slot).visible) << slot;
    EXPECT_EQ(alone.label(1).caption, QStringLiteral("客户编号"));
}

TEST(ClientLayout, AddressAndNoteMoveUp)
{
    // Nothing in rows 2 to 5: the address into row 2, the note into row 3.
    SlotLayoutResult r = run({kId, kName, kAddress, kNote});
    EXPECT_EQ(r.label(5).caption, QStringLiteral("客户地址"));
    EXPECT_TRUE(r.label(5).visible);
    EXPECT_FALSE(r.label(21).visible);
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->top, 30);
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->width, 738);
    EXPECT_EQ(r.editor("QZDBEdit_TEXT_NOTE")->top, 50);

    // Slots 5 and 13 used: the address fills row 5, the note row 6; row 3 stays empty.
    r = run({kId, kName, {"CLIENT_PHONE", "电话", "T", "5"}, {"CLIENT_RELATION_NAME", "联系", "T", "13"}, kAddress, kNote});
    EXPECT_EQ(r.label(17).caption, QStringLiteral("客户地址"));
    EXPECT_EQ(r.editor("QZDBEdit_CLIENT_ADD")->top, 90);
    EXPECT_EQ(r.editor("QZDBEdit_TEXT_NOTE")->top, 110);
    EXPECT_EQ(r.label(22).top, 114);
    EXPECT_EQ(r.label(13).right, 60); // rows 4 and 5 sit one pixel further left
}

TEST(ClientLayout, ColumnsUnderAForeignInputKindStayOut)
{
    const SlotLayoutResult r = run({kId, kName, {"CLIENT_TEXT_FIELD1", "文字", "D", "3"}, {"CLIENT_DATE_FIELD1", "日期", "T", "4"},
                                    {"CLIENT_KIND_NAME", "类别", "T", "5"}, {"CLIENT_KIND_NAME", "类别", "DT", "6"}});
    for (int slot : {3, 4, 5})
        EXPECT_FALSE(r.label(slot).visible) << slot;
    ASSERT_TRUE(r.editor("QZDBComboEdit_CLIENT_KIND_NAME"));
    EXPECT_TRUE(r.editor("QZDBComboEdit_CLIENT_KIND_NAME")->placed);
    EXPECT_EQ(r.label(6).colour, 0xFF0000u); // the kind's label is blue in the editor
    EXPECT_FALSE(layoutSlots(qz::ClientCardLayout(), {kId, kName, {"CLIENT_KIND_NAME", "类别", "DT", "6"}}).label(6).colour);
    // A column outside slots 3 to 20 is bound but unseen.
    const SlotLayoutResult outside = run({kId, kName, {"CLIENT_PHONE", "电话", "T", "0"}});
    ASSERT_TRUE(outside.editor("QZDBEdit_CLIENT_PHONE"));
    EXPECT_FALSE(outside.editor("QZDBEdit_CLIENT_PHONE")->placed);
}

} // namespace
