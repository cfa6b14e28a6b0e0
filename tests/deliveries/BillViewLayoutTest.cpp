// The header and line panels of the two delivery bill views, laid out by the
// slot-layout engine from their definition rows: each placer, the client
// details in both views, widening, the note row, duplicates, slots that
// place nothing, an "未定义" caption and the panel heights.
#include "DeliveryEntryLayout.h"
#include "DeliveryFieldDefaults.h"

#include <gtest/gtest.h>

namespace {

using namespace qz::slotlayout;
using qz::deliveries::BillViewHeaderLayout;
using qz::deliveries::BillViewLineLayout;
using qz::deliveries::DeliveryPanels;

constexpr qz::TColor kBlue = 0xFF0000;

struct Row {
    const char* field;
    const char* caption;
    const char* kind;
    const char* slot;
};

std::vector<DefinitionRow> rows(std::initializer_list<Row> rs)
{
    std::vector<DefinitionRow> out;
    for (const Row& r : rs)
        out.push_back({QString::fromLatin1(r.field), QString::fromUtf8(r.caption), QString::fromLatin1(r.kind), QString::fromLatin1(r.slot)});
    return out;
}

SlotLayoutResult header(std::initializer_list<Row> rs, DeliveryPanels who = DeliveryPanels::BillView)
{
    return layoutSlots(BillViewHeaderLayout(who), rows(rs));
}
SlotLayoutResult lines(std::initializer_list<Row> rs) { return layoutSlots(BillViewLineLayout(), rows(rs)); }

const EditorPlace& at(const SlotLayoutResult& r, const char* editor)
{
    static const EditorPlace none;
    const EditorPlace* e = r.editor(QString::fromLatin1(editor));
    return e ? *e : none;
}

std::vector<int> hidden(const SlotLayoutResult& r)
{
    std::vector<int> out;
    for (const auto& [slot, l] : r.labels)
        if (!l.visible)
            out.push_back(slot);
    return out;
}

const std::initializer_list<Row> kNumberDateNote = {{"BILL_ID", "单据编号", "T", "1"}, {"BILL_DATE", "单据日期", "D", "2"},
                                                     {"BILL_TEXT_NOTE", "备注", "T", "21"}};

TEST(BillViewHeaderLayout, TheNoteRowAndThePanelHeight)
{
    // The default header rows: the client name widened over slot 4, the note
    // pulled into row 3.
    SlotLayoutResult r = header({{"BILL_ID", "单据编号", "T", "1"}, {"BILL_DATE", "单据日期", "D", "2"},
                                 {"CLIENT_NAME", "客户名称", "DT", "3"}, {"BILL_EMPLOYEE_NAME", "经办人员", "DT", "5"},
                                 {"BILL_TEXT_NOTE", "备注", "T", "21"}});
    std::vector<int> expected{4};
    for (int s = 6; s <= 20; ++s)
        expected.push_back(s);
    EXPECT_EQ(hidden(r), expected);
    EXPECT_EQ(at(r, "QZDBComboEdit_CLIENT_NAME").width, 336);
    EXPECT_EQ(at(r, "QZDBComboEdit_BILL_EMPLOYEE_NAME").width, 135);
    EXPECT_EQ(r.label(21).top, 49);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_NOTE").top, 47);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_NOTE").width, 738);
    EXPECT_EQ(r.panelHeight, 74);

    // Slot 3 empty: a narrow note, in row 2.
    r = header(kNumberDateNote);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_NOTE").width, 336);
    EXPECT_EQ(r.label(21).top, 29);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_NOTE").top, 27);
    EXPECT_EQ(r.panelHeight, 54);

    // Row 5 in use under three empty rows: the note still goes into row 2.
    r = header({{"BILL_ID", "单据编号", "T", "1"}, {"BILL_DATE", "单据日期", "D", "2"}, {"BILL_TEXT_FIELD1", "摘要", "T", "17"},
                {"BILL_TEXT_NOTE", "备注", "T", "21"}});
    EXPECT_EQ(r.label(21).top, 29);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_NOTE").width, 336);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_FIELD1").width, 738);
    EXPECT_EQ(r.panelHeight, 114);

    // No rows, or only the first two: nothing below row 1; "未定义" stays on Label2.
    for (const SlotLayoutResult& bare : {header({}), header({{"BILL_ID", "单据编号", "T", "1"}, {"BILL_DATE", "单据日期", "D", "2"}})}) {
        EXPECT_EQ(bare.panelHeight, 25);
        EXPECT_EQ(hidden(bare).front(), 3);
        EXPECT_EQ(hidden(bare).size(), 19u);
    }
    r = header({{"BILL_ID", "单据编号", "T", "1"}});
    EXPECT_TRUE(r.label(2).visible);
    EXPECT_EQ(r.label(2).caption, kUndefined);

    // The note typed as a pick list: placed by its fixed step alone.
    r = header({{"BILL_ID", "单据编号", "T", "1"}, {"BILL_TEXT_NOTE", "备注", "DT", "21"}});
    EXPECT_TRUE(at(r, "QZDBEdit_BILL_TEXT_NOTE").placed);
    EXPECT_EQ(r.label(21).caption, QStringLiteral("备注"));
}

TEST(BillViewHeaderLayout, TheClientDetailsInBothViews)
{
    struct Case {
        DeliveryPanels who;
        int left;
        bool tabStop;
        std::optional<qz::TColor> colour;
    } cases[] = {{DeliveryPanels::BillView, 668, false, {}}, {DeliveryPanels::CallerBillView, 666, true, kBlue}};
    for (const Case& c : cases) {
        for (const char* column : {"CLIENT_PHONE", "CLIENT_ADD", "CLIENT_REGION_NAME"}) {
            const std::string what = std::string(column) + (c.who == DeliveryPanels::BillView ? " first" : " second");
            const Row detail{column, "明细", "T", "4"};
            SlotLayoutResult r = header({kNumberDateNote.begin()[0], detail}, c.who);
            const EditorPlace placed = at(r, (std::string("QZDBEdit_") + column).c_str());
            EXPECT_EQ(placed.left, c.left) << what;
            EXPECT_EQ(placed.top, 7) << what;
            EXPECT_EQ(placed.tabStop, c.tabStop) << what;
            EXPECT_TRUE(placed.raise) << what;
            EXPECT_EQ(r.label(4).caption, QStringLiteral("明细")) << what;
            EXPECT_EQ(r.label(4).colour, c.colour) << what;
            // Column 3 is one pixel right of the grid's.
            r = header({{column, "明细", "T", "7"}}, c.who);
            EXPECT_EQ(at(r, (std::string("QZDBEdit_") + column).c_str()).left, 466) << what;
            // Recorded: widened over an empty neighbour.
            EXPECT_EQ(at(r, (std::string("QZDBEdit_") + column).c_str()).width, 336) << what;
            // Slot 21 is not theirs: bound, unseen, the note's label untouched.
            r = header({{column, "明细", "T", "21"}}, c.who);
            EXPECT_FALSE(at(r, (std::string("QZDBEdit_") + column).c_str()).placed) << what;
            EXPECT_EQ(at(r, (std::string("QZDBEdit_") + column).c_str()).column, QString::fromLatin1(column)) << what;
            EXPECT_EQ(r.label(21).caption, kUndefined) << what;
        }
        // The region picked from a list is no client detail.
        SlotLayoutResult r = header({{"CLIENT_REGION_NAME", "区域", "DT", "8"}}, c.who);
        EXPECT_EQ(at(r, "QZDBComboEdit_CLIENT_REGION_NAME").left, 666);
        EXPECT_FALSE(r.label(8).colour);
        // A detail of the wrong kind places nothing.
        r = header({{"CLIENT_PHONE", "电话", "DT", "8"}}, c.who);
        EXPECT_FALSE(r.editor(QStringLiteral("QZDBEdit_CLIENT_PHONE")));
        EXPECT_FALSE(r.label(8).visible);
    }
}

TEST(BillViewHeaderLayout, PlacersSlotsAndWidening)
{
    // The order number: blue only over the caller's bill; recorded.
    for (DeliveryPanels who : {DeliveryPanels::BillView, DeliveryPanels::CallerBillView}) {
        const SlotLayoutResult r = header({{"ORDER_ID", "订单编号", "DT", "19"}}, who);
        const EditorPlace& e = at(r, "QZDBComboEdit_ORDER_ID");
        EXPECT_EQ(e.left, 465);
        EXPECT_EQ(e.top, 87);
        EXPECT_EQ(e.tabOrder, 19);
        EXPECT_EQ(e.width, 336);
        EXPECT_EQ(r.label(19).caption, QStringLiteral("订单编号"));
        EXPECT_EQ(r.label(19).colour.has_value(), who == DeliveryPanels::CallerBillView);
    }
    // A text field picked from its list: the typed twin parked.
    SlotLayoutResult r = header({{"BILL_TEXT_FIELD2", "摘要", "DT", "6"}});
    EXPECT_EQ(at(r, "QZDBComboEdit_BILL_TEXT_FIELD2").left, 264);
    EXPECT_EQ(at(r, "QZDBComboEdit_BILL_TEXT_FIELD2").top, 27);
    EXPECT_TRUE(at(r, "QZDBEdit_BILL_TEXT_FIELD2").parked);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_FIELD2").top, qz::slotlayout::kParkedTop);

    // Slot 5 with 6 to 8 empty: a recorded editor spans the row, a date does not.
    EXPECT_EQ(at(header({{"BILL_TEXT_FIELD1", "摘要", "T", "5"}}), "QZDBEdit_BILL_TEXT_FIELD1").width, 738);
    EXPECT_EQ(at(header({{"BILL_DATE_FIELD1", "交货", "D", "5"}}), "QZDBComboEdit_BILL_DATE_FIELD1").width, 135);
    // Nor does the client number, nor a signed amount.
    EXPECT_EQ(at(header({{"CLIENT_ID", "客户编号", "T", "5"}}), "QZDBEdit_CLIENT_ID").width, 135);
    EXPECT_EQ(at(header({{"NBILL_SELL_MONEY", "金额", "T", "5"}}), "QZDBEdit_BILL_SELL_MONEY").width, 135);
    EXPECT_EQ(at(header({{"NBILL_SELL_MONEY", "金额", "T", "5"}}), "QZDBEdit_BILL_SELL_MONEY").column,
              QStringLiteral("NBILL_SELL_MONEY"));

    // "未定义" as a caption: the slot counts as empty, its neighbour widens over it.
    r = header({{"BILL_TEXT_FIELD1", "摘要", "T", "5"}, {"BILL_TEXT_FIELD3", "未定义", "T", "6"}, {"BILL_NUMBER_FIELD1", "数量", "T", "7"}});
    EXPECT_FALSE(r.label(6).visible);
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_FIELD1").width, 336);

    // Two rows in one slot: the later caption, the later editor recorded.
    r = header({{"BILL_TEXT_FIELD1", "摘要一", "T", "9"}, {"BILL_TEXT_FIELD2", "摘要二", "T", "9"}});
    EXPECT_EQ(r.label(9).caption, QStringLiteral("摘要二"));
    EXPECT_EQ(r.slotTable.at(9), QStringLiteral("QZDBEdit_BILL_TEXT_FIELD2"));
    EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_FIELD1").left, at(r, "QZDBEdit_BILL_TEXT_FIELD2").left);

    // Slots no column takes: bound, unseen, no caption. The bill number goes to slot 1 anyway.
    for (const char* slot : {"", "0", "2.5", "-3", "22", "x"}) {
        r = header({{"BILL_TEXT_FIELD1", "摘要", "T", slot}, {"BILL_ID", "编号", "T", slot}});
        EXPECT_FALSE(at(r, "QZDBEdit_BILL_TEXT_FIELD1").placed) << slot;
        EXPECT_EQ(at(r, "QZDBEdit_BILL_TEXT_FIELD1").column, QStringLiteral("BILL_TEXT_FIELD1")) << slot;
        EXPECT_EQ(at(r, "QZDBEdit_BILL_ID").left, 63) << slot;
        EXPECT_EQ(at(r, "QZDBEdit_BILL_ID").top, 7) << slot;
        EXPECT_EQ(r.label(1).caption, QStringLiteral("编号")) << slot;
        for (const auto& [s, l] : r.labels) {
            if (s > 1) {
                EXPECT_EQ(l.caption, kUndefined) << slot << " " << s;
            }
        }
    }
    // Slot 1 is not a pick-list column's.
    EXPECT_FALSE(at(header({{"CLIENT_NAME", "客户", "DT", "1"}}), "QZDBComboEdit_CLIENT_NAME").placed);
}

TEST(BillViewLineLayout, TheWorkedExampleAndTheDefaultRows)
{
    const SlotLayoutResult r = lines({{"DETAIL_RECORD_ID", "序号", "T", "1"},           {"ENDPRODUCT_ID", "产品编号", "DT", "2"},
                                      {"ENDPRODUCT_NAME", "产品名称", "T", "3"},        {"ENDPRODUCT_STANDARD", "产品规格", "T", "4"},
                                      {"ENDPRODUCT_UNIT", "单位", "T", "5"},            {"NDETAIL_SELL_NUMBER", "产品数量", "T", "6"},
                                      {"DETAIL_SELL_PRICE", "产品单价", "T", "7"},      {"NDETAIL_SELL_MONEY", "产品金额", "T", "8"},
                                      {"NDETAIL_SELL_KICKBACK_MONEY", "优惠金额", "T", "9"}, {"NDETAIL_SELL_SHOULD_MONEY", "实售金额", "T", "10"},
                                      {"DETAIL_SELL_TAX_RATE", "税率", "T", "11"},      {"NDETAIL_SELL_TAX_MONEY", "纳税金额", "T", "12"},
                                      {"NDETAIL_SELL_TAX_SHOULD_MONEY", "应付金额", "T", "13"}, {"SELL_NOTE", "备注", "T", "21"}});
    EXPECT_EQ(at(r, "QZDBEdit_DETAIL_RECORD_ID").left, 63);
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_ID").left, 264);
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_NAME").left, 465);
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_NAME").width, 135);
    EXPECT_EQ(at(r, "QZDBEdit_DETAIL_SELL_TAX_SHOULD_MONEY").left, 63);
    EXPECT_EQ(at(r, "QZDBEdit_DETAIL_SELL_TAX_SHOULD_MONEY").top, 67);
    EXPECT_EQ(at(r, "QZDBEdit_DETAIL_SELL_TAX_SHOULD_MONEY").width, 135);
    EXPECT_TRUE(at(r, "QZDBEdit_DETAIL_SELL_TAX_RATE").visible);
    EXPECT_EQ(hidden(r), (std::vector<int>{14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(r.label(6).top, 32); // labels 5 below their editors
    EXPECT_EQ(r.label(21).top, 92);
    EXPECT_EQ(at(r, "QZDBEdit_SELL_ENDPRODUCT_NOTE").top, 87);
    EXPECT_EQ(r.panelHeight, 114);
    EXPECT_TRUE(r.labels.at(6).colour == std::nullopt);
    // Each input twin on its display editor.
    for (const char* name : {"DETAIL_SELL_NUMBER", "DETAIL_SELL_MONEY", "DETAIL_SELL_TAX_SHOULD_MONEY"}) {
        const EditorPlace& display = at(r, (std::string("QZDBEdit_") + name).c_str());
        const EditorPlace& twin = at(r, (std::string("QZEdit_") + name).c_str());
        EXPECT_EQ(twin.left, display.left) << name;
        EXPECT_EQ(twin.top, display.top) << name;
    }

    // The delivery defaults: row 2 holds the unit and quantity, the note moves into row 3.
    std::vector<DefinitionRow> defaults;
    for (const auto& d : qz::BillLineDefaultDefinitions())
        defaults.push_back({d.fieldName, d.displayName, d.findType, d.order});
    const SlotLayoutResult d = layoutSlots(BillViewLineLayout(), defaults);
    EXPECT_EQ(at(d, "QZDBComboEdit_ENDPRODUCT_STANDARD").left, 666);
    EXPECT_EQ(at(d, "QZDBEdit_DETAIL_SELL_NUMBER").left, 264);
    EXPECT_EQ(d.label(21).top, 52);
    EXPECT_EQ(d.panelHeight, 74);
}

TEST(BillViewLineLayout, PlacesKindsAndTheNoteRow)
{
    // No rows: only Label101, as the form has it.
    SlotLayoutResult r = lines({});
    EXPECT_EQ(r.label(1).caption, QStringLiteral("产品名称"));
    EXPECT_TRUE(r.label(1).visible);
    EXPECT_EQ(hidden(r).size(), 20u);
    EXPECT_EQ(r.panelHeight, 22);
    // Only the line and product numbers: row 1 does not count.
    r = lines({{"DETAIL_RECORD_ID", "序号", "T", "1"}, {"ENDPRODUCT_ID", "产品编号", "DT", "2"}});
    EXPECT_EQ(r.panelHeight, 22);

    // The product number picked lands on slot 2's place whatever its slot;
    // typed, it is captioned and bound but not seen.
    r = lines({{"ENDPRODUCT_ID", "产品编号", "DT", "9"}, {"NDETAIL_SELL_NUMBER", "数量", "T", "2"}});
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_ID").left, 264);
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_ID").top, 7);
    EXPECT_EQ(at(r, "QZDBEdit_DETAIL_SELL_NUMBER").left, 264);
    EXPECT_EQ(r.label(2).caption, QStringLiteral("数量"));
    EXPECT_EQ(r.label(9).caption, kUndefined);
    r = lines({{"ENDPRODUCT_ID", "产品编号", "T", "2"}, {"DETAIL_RECORD_ID", "序号", "DT", "1"}});
    EXPECT_FALSE(at(r, "QZDBComboEdit_ENDPRODUCT_ID").placed);
    EXPECT_EQ(at(r, "QZDBComboEdit_ENDPRODUCT_ID").column, QStringLiteral("ENDPRODUCT_ID"));
    EXPECT_EQ(r.label(2).caption, QStringLiteral("产品编号"));
    EXPECT_FALSE(at(r, "QZDBEdit_DETAIL_RECORD_ID").placed);
    EXPECT_EQ(r.label(1).caption, QStringLiteral("序号"));

    // Product columns picked from a list: placed nowhere.
    r = lines({{"ENDPRODUCT_NAME", "产品名称", "DT", "3"}});
    EXPECT_FALSE(r.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME")));
    EXPECT_FALSE(r.label(3).visible);

    // A line text by its kind: one twin shown and recorded, the other parked.
    for (const char* kind : {"DT", "T"}) {
        r = lines({{"SELL_TEXT_FIELD1", "颜色", kind, "5"}});
        const bool picked = QByteArray(kind) == "DT";
        const EditorPlace& shown = at(r, picked ? "QZDBComboEdit_SELL_TEXT_FIELD1" : "QZDBEdit_SELL_TEXT_FIELD1");
        EXPECT_TRUE(shown.placed) << kind;
        EXPECT_EQ(shown.width, 738) << kind;
        EXPECT_TRUE(at(r, picked ? "QZDBEdit_SELL_TEXT_FIELD1" : "QZDBComboEdit_SELL_TEXT_FIELD1").parked) << kind;
    }
    // Widening: a number stays narrow; slot 13 with 14 empty and 15 in use: one step.
    EXPECT_EQ(at(lines({{"NDETAIL_SELL_NUMBER", "数量", "T", "5"}}), "QZDBEdit_DETAIL_SELL_NUMBER").width, 135);
    r = lines({{"SELL_TEXT_FIELD2", "产地", "T", "13"}, {"SELL_NUMBER_FIELD1", "件数", "T", "15"}});
    EXPECT_EQ(at(r, "QZDBEdit_SELL_TEXT_FIELD2").width, 336);
    EXPECT_EQ(at(lines({{"SELL_TEXT_FIELD2", "产地", "T", "8"}}), "QZDBEdit_SELL_TEXT_FIELD2").width, 135);

    // The note row: between rows in use; into row 2; or left in row 6.
    r = lines({{"SELL_TEXT_FIELD1", "颜色", "T", "9"}, {"SELL_TEXT_FIELD2", "产地", "T", "17"}, {"SELL_NOTE", "备注", "DT", "21"}});
    EXPECT_EQ(r.label(21).top, 72);
    EXPECT_EQ(at(r, "QZDBEdit_SELL_ENDPRODUCT_NOTE").top, 67);
    r = lines({{"SELL_NOTE", "备注", "T", "21"}});
    EXPECT_EQ(r.label(21).top, 32);
    EXPECT_EQ(at(r, "QZDBEdit_SELL_ENDPRODUCT_NOTE").top, 27);
    r = lines({{"SELL_DATE_FIELD1", "日期", "D", "5"},
               {"SELL_NUMBER_FIELD1", "件数", "T", "9"},
               {"SELL_NUMBER_FIELD2", "箱数", "T", "13"},
               {"NDETAIL_SELL_NUMBER_NEW", "辅数", "T", "17"},
               {"SELL_NOTE", "备注", "T", "21"}});
    EXPECT_EQ(r.label(21).top, 112);
    EXPECT_EQ(r.panelHeight, 134);

    // Slots that place nothing; a date in slot 1 lands on the line number's place.
    for (const char* slot : {"", "0", "-1", "22", "3.5"}) {
        r = lines({{"SELL_TEXT_FIELD1", "颜色", "T", slot}, {"DETAIL_RECORD_ID", "序号", "T", slot}});
        EXPECT_FALSE(at(r, "QZDBEdit_SELL_TEXT_FIELD1").placed) << slot;
        EXPECT_EQ(at(r, "QZDBEdit_DETAIL_RECORD_ID").left, 63) << slot;
        EXPECT_TRUE(at(r, "QZDBEdit_DETAIL_RECORD_ID").placed) << slot;
    }
    r = lines({{"SELL_DATE_FIELD1", "日期", "D", "1"}});
    EXPECT_EQ(at(r, "QZDBComboEdit_SELL_ENDPRODUCT_DATE_FIELD1").left, 63);
    EXPECT_EQ(at(r, "QZDBComboEdit_SELL_ENDPRODUCT_DATE_FIELD1").top, 7);
    EXPECT_EQ(r.label(1).caption, QStringLiteral("日期"));
}

} // namespace
