// The two quotation panels laid out by the slot engine: the default rows, no
// rows, every row in use, the text-field twins, the date placers in slot 1,
// widening and the note row, in the editor's geometry and the one client's.
#include "QuotationFieldLayout.h"
#include "QuotationRecord.h"

#include <gtest/gtest.h>

using namespace qz::slotlayout;
using qz::quotations::ClientQuotationPanel;
using qz::quotations::LayOutQuotationPanel;
using qz::quotations::QuotationEditorPanel;

namespace {

std::vector<DefinitionRow> defaults()
{
    std::vector<DefinitionRow> rows;
    for (const auto& d : qz::quotations::QuotationDefaultDefinitions())
        rows.push_back({d.fieldName, d.displayName, d.findType, d.order});
    return rows;
}

struct Geometry {
    const char* window;
    const qz::quotations::QuotationPanel& panel;
    int top0, labelOffset;
    QString name; // the product-name editor
};

const Geometry& editorWindow()
{
    static const Geometry g{"editor", QuotationEditorPanel(), 10, 4, QStringLiteral("QZDBEdit_ENDPRODUCT_NAME")};
    return g;
}
const Geometry& oneClient()
{
    static const Geometry g{"one client", ClientQuotationPanel(), 7, 2, QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME")};
    return g;
}

int top(const Geometry& g, int row) { return g.top0 + 20 * (row - 1); }

class QuotationLayout : public ::testing::TestWithParam<const Geometry*> {};

INSTANTIATE_TEST_SUITE_P(Windows, QuotationLayout, ::testing::Values(&editorWindow(), &oneClient()),
                         [](const auto& i) { return i.param == &editorWindow() ? "Editor" : "OneClient"; });

TEST_P(QuotationLayout, DefaultRowsGiveTwoRowsAndTheNoteInRowThree)
{
    const Geometry& g = *GetParam();
    const SlotLayoutResult r = LayOutQuotationPanel(g.panel, defaults());
    const struct {
        QString editor;
        int left, row;
    } placed[] = {{"QZDBComboEdit_ENDPRODUCT_QUOTE_DATE", 63, 1}, {"QZDBComboEdit_ENDPRODUCT_TYPE_NAME", 264, 1},
                  {g.name, 465, 1},                               {"QZDBEdit_ENDPRODUCT_STANDARD", 666, 1},
                  {"QZDBComboEdit_ENDPRODUCT_UNIT", 63, 2},       {"QZDBEdit_ENDPRODUCT_QUOTE_PRICE", 264, 2},
                  {"QZDBEdit_ENDPRODUCT_QUOTE_NUMBER", 465, 2}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.editor.toStdString());
        const EditorPlace* e = r.editor(p.editor);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->placed);
        EXPECT_EQ((std::pair{e->left, e->top}), (std::pair{p.left, top(g, p.row)}));
        EXPECT_EQ(e->width, 135); // nothing widens: the name's neighbour is used, the quantity is not recorded
    }
    EXPECT_EQ(r.label(1).caption, QStringLiteral("报价日期"));
    EXPECT_EQ(r.label(2).colour, std::optional<qz::TColor>(0xFF0000)); // blue type
    EXPECT_EQ(r.label(5).colour, std::optional<qz::TColor>(0x0000FF)); // red unit
    EXPECT_EQ(r.label(3).right, 463);
    EXPECT_FALSE(r.label(8).visible);
    // Rows 3 to 5 are empty: the note moves up into row 3.
    EXPECT_EQ(r.label(21).top, top(g, 3) + g.labelOffset);
    EXPECT_EQ(r.label(21).right, 60);
    const EditorPlace* note = r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE");
    EXPECT_EQ((std::tuple{note->left, note->top, note->width}), (std::tuple{63, top(g, 3), 738}));
    EXPECT_EQ(r.panelHeight, g.panel.config.heightMargin ? std::optional<int>(74) : std::nullopt);
    // Tab order follows the slots, the quote date first.
    EXPECT_EQ(r.tabOrder.value(0), QStringLiteral("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"));
    EXPECT_EQ(r.tabOrder.value(2), g.name);
}

TEST_P(QuotationLayout, NoRowsHideEveryLabelButTheFirstTwo)
{
    const Geometry& g = *GetParam();
    const SlotLayoutResult r = LayOutQuotationPanel(g.panel, {});
    EXPECT_EQ(r.label(1).caption, QStringLiteral("产品名称"));
    EXPECT_EQ(r.label(2).caption, kUndefined);
    EXPECT_TRUE(r.label(1).visible && r.label(2).visible);
    for (int s = 3; s <= 21; ++s)
        EXPECT_FALSE(r.label(s).visible) << s;
    // The product name takes two columns while its tested slot is free, placed or not.
    ASSERT_NE(r.editor(g.name), nullptr);
    EXPECT_EQ(r.editor(g.name)->width, 336);
    EXPECT_FALSE(r.editor(g.name)->placed);
    EXPECT_EQ(r.panelHeight, g.panel.config.heightMargin ? std::optional<int>(25) : std::nullopt);
}

TEST_P(QuotationLayout, EveryRowInUseKeepsTheNoteInItsOwnRow)
{
    const Geometry& g = *GetParam();
    const std::vector<DefinitionRow> rows{{"ENDPRODUCT_QUOTE_DATE", "报价日期", "D", "1"},
                                          {"ENDPRODUCT_TYPE_NAME", "产品类别", "BS", "2"},
                                          {"ENDPRODUCT_NAME", "产品名称", "T", "5"},
                                          {"ENDPRODUCT_STANDARD", "产品规格", "T", "9"},
                                          {"ENDPRODUCT_DATE_FIELD1", "有效日期", "D", "13"},
                                          {"ENDPRODUCT_NUMBER_FIELD1", "数量一", "T", "17"},
                                          {"ENDPRODUCT_TEXT_NOTE", "备注", "T", "21"}};
    const SlotLayoutResult r = LayOutQuotationPanel(g.panel, rows);
    EXPECT_EQ(r.label(21).top, top(g, 6) + g.labelOffset);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->top, top(g, 6));
    // Texts widen over their empty row; a date and a number never do.
    EXPECT_EQ(r.editor(g.name)->width, 738);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_STANDARD")->width, 738);
    EXPECT_EQ((std::pair{r.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1")->left, r.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1")->top}),
              (std::pair{63, top(g, 4)}));
    EXPECT_EQ(r.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1")->width, 135);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_NUMBER_FIELD1")->width, 135);
    EXPECT_EQ(r.label(13).right, 60);
    EXPECT_EQ(r.panelHeight, g.panel.config.heightMargin ? std::optional<int>(134) : std::nullopt);

    // Row 5 in use, row 4 empty, row 3 in use: the note goes between them.
    std::vector<DefinitionRow> gap = rows;
    gap.erase(gap.begin() + 4);
    const SlotLayoutResult between = LayOutQuotationPanel(g.panel, gap);
    EXPECT_EQ(between.label(21).top, top(g, 4) + g.labelOffset);
    EXPECT_EQ(between.editor("QZDBEdit_ENDPRODUCT_TEXT_NOTE")->top, top(g, 4));
}

TEST_P(QuotationLayout, TextFieldTwinsShowTheEditorOfTheirInputKind)
{
    const Geometry& g = *GetParam();
    const struct {
        const char* kind;
        QString shown, parked;
    } cases[] = {{"DT", "QZDBComboEdit_ENDPRODUCT_TEXT_FIELD1", "QZDBEdit_ENDPRODUCT_TEXT_FIELD1"},
                 {"T", "QZDBEdit_ENDPRODUCT_TEXT_FIELD1", "QZDBComboEdit_ENDPRODUCT_TEXT_FIELD1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const SlotLayoutResult r =
            LayOutQuotationPanel(g.panel, {{"ENDPRODUCT_QUOTE_DATE", "报价日期", "D", "1"},
                                           {"ENDPRODUCT_TEXT_FIELD1", "品牌", c.kind, "5"},
                                           {"ENDPRODUCT_QUOTE_NUMBER", "数量", "T", "9"}});
        const EditorPlace* shown = r.editor(c.shown);
        EXPECT_EQ((std::tuple{shown->placed, shown->left, shown->top}), (std::tuple{true, 63, top(g, 2)}));
        EXPECT_EQ(shown->width, 738); // slots 6 to 8 are empty
        EXPECT_TRUE(r.editor(c.parked)->parked);
        EXPECT_FALSE(r.editor(c.parked)->visible);
        EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_QUOTE_NUMBER")->width, 135); // a number in a first column stays
    }
    // The unit is only picked, the standard only typed: rows stored with the
    // other kind are read so and placed all the same.
    const SlotLayoutResult r = LayOutQuotationPanel(
        g.panel, {{"ENDPRODUCT_UNIT", "单位", "T", "5"}, {"ENDPRODUCT_STANDARD", "规格", "DT", "6"}});
    EXPECT_TRUE(r.editor("QZDBComboEdit_ENDPRODUCT_UNIT") && r.editor("QZDBComboEdit_ENDPRODUCT_UNIT")->placed);
    EXPECT_TRUE(r.editor("QZDBEdit_ENDPRODUCT_STANDARD") && r.editor("QZDBEdit_ENDPRODUCT_STANDARD")->placed);
    EXPECT_TRUE(r.label(5).visible);
}

TEST_P(QuotationLayout, DatesAndNumbersTakeSlotOneTextsAreBoundOutOfView)
{
    const Geometry& g = *GetParam();
    const SlotLayoutResult r = LayOutQuotationPanel(
        g.panel, {{"ENDPRODUCT_DATE_FIELD1", "有效日期", "D", "1"}, {"ENDPRODUCT_STANDARD", "规格", "T", "1"},
                  {"ENDPRODUCT_NUMBER_NEW", "数量二", "T", "2"}});
    const EditorPlace* date = r.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1");
    EXPECT_EQ((std::tuple{date->placed, date->left, date->top}), (std::tuple{true, 63, top(g, 1)}));
    EXPECT_EQ(r.label(1).caption, QStringLiteral("有效日期"));
    const EditorPlace* standard = r.editor("QZDBEdit_ENDPRODUCT_STANDARD");
    EXPECT_EQ(standard->column, QStringLiteral("ENDPRODUCT_STANDARD"));
    EXPECT_FALSE(standard->placed);
    EXPECT_EQ(r.editor("QZDBEdit_ENDPRODUCT_NUMBER_NEW")->left, 264);
    // The note's slot takes no date: it stands nowhere, bound out of view.
    const SlotLayoutResult note = LayOutQuotationPanel(g.panel, {{"ENDPRODUCT_DATE_FIELD1", "有效日期", "D", "21"}});
    const EditorPlace* noteDate = note.editor("QZDBComboEditENDPRODUCT_DATE_FIELD1");
    EXPECT_EQ((std::tuple{noteDate->placed, noteDate->column}), (std::tuple{false, QStringLiteral("ENDPRODUCT_DATE_FIELD1")}));
    EXPECT_EQ(note.label(21).caption, kUndefined);
}

} // namespace
