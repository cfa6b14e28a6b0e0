// The delivery header and line panels: the order entry panels' geometry, the
// bill number, date and note (header) or line number, product and note
// (lines) as fixed steps; labels 1 and 2 (header) and 101 (lines) stay as
// the form has them, the others show exactly while they have a caption.
#include "DeliveryEntryLayout.h"

#include "DeliveryLineModel.h"
#include "OrderEntryLayout.h"

namespace qz::deliveries {

using namespace slotlayout;
using orders::entryMember;
using orders::kEntryBlue;
using orders::kEntryDate;
using orders::kEntryPick;
using orders::kEntryTyped;

namespace {

// A whole bill's panel: labels before `hideFrom` are never touched, the
// others are hidden while "未定义" (they all start visible).
SlotLayoutConfig deliveryPanel(int labelOffset, int heightMargin, int hideFrom)
{
    // The order entry's panel is the base, and only the label rules below differ. `hideFrom`
    // counts slots, not label names: 2 on the line panel, whose labels start after 100, means
    // Label102 and up.
    SlotLayoutConfig c = orders::entryPanel(labelOffset, heightMargin);
    c.hideFrom = hideFrom;
    c.showDefined = false;
    return c;
}

// Column and editor are given separately because their names do not always match: NBILL_SELL_MONEY
// is placed in QZDBEdit_BILL_SELL_MONEY, and SELL_NUMBER_FIELD1 in
// QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD1. Each member may take any slot from 1 to 21, and without
// a colour none is set.
void addNumbers(std::vector<Member>& m, std::initializer_list<std::pair<const char*, const char*>> columns,
                std::optional<TColor> colour = {})
{
    for (const auto& [column, editor] : columns)
        m.push_back(entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QString::fromLatin1(editor),
                                EditorClass::Number, 1, 21, false, colour));
}

} // namespace

// Each pair holds the display editor first and the input editor second: DETAIL_SELL_NUMBER gives
// QZDBEdit_DETAIL_SELL_NUMBER and QZEdit_DETAIL_SELL_NUMBER. The line layout and the views'
// SwitchLineEditors both read this list, so a column added here needs both editors on every form
// that gives it a slot.
const std::vector<std::pair<QString, QString>>& lineEditorPairs()
{
    static const std::vector<std::pair<QString, QString>> pairs = [] {
        std::vector<std::pair<QString, QString>> out;
        // The endings of these names matter too: SwitchLineEditors recognises the rates by _RATE
        // and the real price by REAL_SELL_PRICE, and never swaps those.
        for (const char* column : {"DETAIL_SELL_NUMBER", "DETAIL_SELL_TAX_SHOULD_MONEY", "DETAIL_SELL_MONEY", "DETAIL_SELL_KICKBACK_MONEY",
                                   "DETAIL_SELL_SHOULD_MONEY", "DETAIL_SELL_TAX_MONEY", "DETAIL_SELL_NUMBER_NEW",
                                   "DETAIL_SELL_KICKBACK_RATE", "DETAIL_REAL_SELL_PRICE"})
            out.emplace_back(QStringLiteral("QZDBEdit_") + QLatin1String(column), QStringLiteral("QZEdit_") + QLatin1String(column));
        return out;
    }();
    return pairs;
}

namespace {

// The views' client members: the name, salesperson and region picked; the
// phone, address and region typed (the client details: slots 1 to 20, in
// front of their neighbours, at lefts of their own); the number typed.
void addViewClientMembers(std::vector<Member>& m, DeliveryPanels who)
{
    m.push_back(entryMember(Placer::PickList, QStringLiteral("CLIENT_NAME"), kEntryPick, QStringLiteral("QZDBComboEdit_CLIENT_NAME"),
                            EditorClass::PickList, 2, 21, true));
    // The region is added here as a pick list and again below as a typed editor. The two members
    // share a column but name different editors, so neither replaces the other.
    for (const char* column : {"BILL_EMPLOYEE_NAME", "CLIENT_REGION_NAME"})
        m.push_back(entryMember(Placer::PickList, QString::fromLatin1(column), kEntryPick, QStringLiteral("QZDBComboEdit_") + QLatin1String(column),
                                EditorClass::PickList, 2, 21));
    const bool caller = who == DeliveryPanels::CallerBillView;
    for (const char* column : {"CLIENT_PHONE", "CLIENT_ADD", "CLIENT_REGION_NAME"}) {
        Member detail = entryMember(Placer::Text, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                                    EditorClass::Plain, 1, 20, true, caller ? std::optional<TColor>(kEntryBlue) : std::nullopt);
        // These lefts apply to the three client details alone. Only the fourth depends on the
        // view: 666 over the caller's bill, 668 in the other.
        detail.lefts = {63, 264, 466, caller ? 666 : 668};
        detail.raise = true;
        // In the plain bill view the Tab key passes these editors by; over the caller's bill it
        // stops at them.
        detail.noTabStop = !caller;
        m.push_back(detail);
    }
    m.push_back(entryMember(Placer::Text, QStringLiteral("CLIENT_ID"), kEntryTyped, QStringLiteral("QZDBEdit_CLIENT_ID"), EditorClass::Plain,
                            2, 21));
    Member note = entryMember(Placer::Text, QStringLiteral("BILL_TEXT_NOTE"), kEntryTyped, QStringLiteral("QZDBEdit_BILL_TEXT_NOTE"),
                              EditorClass::Plain, 2, 21, true);
    // The same width as the note's row in the fixed steps of headerPanel; the two should change
    // together, since both describe one editor.
    note.width = 738;
    m.push_back(note);
}

// Builds the whole header for one window. The three kinds share the number, dates, order number,
// free texts and sums; they differ in the blue marks and in who supplies the client members.
SlotLayoutConfig headerPanel(DeliveryPanels who)
{
    // The entry window marks the order's and the client's columns blue; of
    // the views only the one over the caller's bill, and only some.
    const bool entry = who == DeliveryPanels::Entry;
    const std::optional<TColor> entryBlue = entry ? std::optional<TColor>(kEntryBlue) : std::nullopt;
    // Blue in the entry window and over the caller's bill, but not in the plain view; `entryBlue`
    // is set in the entry window alone.
    const std::optional<TColor> orderBlue = who != DeliveryPanels::BillView ? std::optional<TColor>(kEntryBlue) : std::nullopt;
    {
        SlotLayoutConfig c = deliveryPanel(2, 25, 3);
        c.initialCaptions = {{1, QStringLiteral("单据编号")}};
        c.narrowNoteWhenEmpty = 3;
        // Set before the fixed steps, because the note's row copies it, and before the entry's
        // client members are given it. Assigned later, both would receive an empty editor name.
        c.noteEditor = QStringLiteral("QZDBEdit_BILL_TEXT_NOTE");
        // The number and the date get their places from their placers.
        c.fixed = {
            {QStringLiteral("BILL_ID"), 1, QStringLiteral("QZDBEdit_BILL_ID"), 0, false, 0, {}, EditorClass::Plain, 0},
            {QStringLiteral("BILL_DATE"), 2, QStringLiteral("QZDBComboEdit_BILL_DATE"), 1, false, 0, {}, EditorClass::Date, 0},
            {QStringLiteral("BILL_TEXT_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738},
        };
        // A reference into `c`, so everything pushed below lands in the layout that is returned.
        std::vector<Member>& m = c.members;
        Member number = entryMember(Placer::Text, QStringLiteral("BILL_ID"), kEntryTyped, QStringLiteral("QZDBEdit_BILL_ID"),
                                    EditorClass::Plain, 1, 21);
        // The slot and tab repeat the BILL_ID row of the fixed steps, slot 1 and tab 0. The range
        // of 1 to 21 given above therefore does not let a definition move the bill number.
        number.fixedSlot = 1;
        number.fixedTab = 0;
        m.push_back(number);
        for (const char* column : {"BILL_DATE", "BILL_DATE_FIELD1", "BILL_DATE_FIELD2"})
            m.push_back(entryMember(Placer::Date, QString::fromLatin1(column), kEntryDate, QStringLiteral("QZDBComboEdit_") + QLatin1String(column),
                                    EditorClass::Date, 1, 21));
        // The order number's button picks the source order.
        m.push_back(entryMember(Placer::PickList, QStringLiteral("ORDER_ID"), kEntryPick, QStringLiteral("QZDBComboEdit_ORDER_ID"),
                                EditorClass::PickList, 2, 21, true, orderBlue));
        // For n = 1 the column is BILL_TEXT_FIELD1 and its table QZ_SELL_BILL_TEXT_FIELD1_TABLE.
        // The line panel's free texts build their table name without the extra SELL_.
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("BILL_TEXT_FIELD%1").arg(n);
            orders::addEntryTextTwins(m, column, QStringLiteral("QZ_SELL_%1_TABLE").arg(column));
        }
        // The entry window reuses the order entry's client members and hands over the note's
        // column and editor; the views' own function adds the note itself. That is why no note
        // member is pushed in this function.
        if (entry)
            orders::addEntryClientMembers(m, QStringLiteral("BILL_EMPLOYEE_NAME"), QStringLiteral("BILL_TEXT_NOTE"), c.noteEditor);
        else
            addViewClientMembers(m, who);
        // The free numbers stay uncoloured in every window, so they cannot share the call below,
        // where the entry window marks the money sums blue.
        addNumbers(m, {{"BILL_NUMBER_FIELD1", "QZDBEdit_BILL_NUMBER_FIELD1"}, {"BILL_NUMBER_FIELD2", "QZDBEdit_BILL_NUMBER_FIELD2"}});
        addNumbers(m,
                   {{"NBILL_SELL_MONEY", "QZDBEdit_BILL_SELL_MONEY"},
                    {"NBILL_SELL_KICKBACK_MONEY", "QZDBEdit_BILL_SELL_KICKBACK_MONEY"},
                    {"NBILL_SELL_SHOULD_MONEY", "QZDBEdit_BILL_SELL_SHOULD_MONEY"},
                    {"NBILL_SELL_TAX_MONEY", "QZDBEdit_BILL_SELL_TAX_MONEY"},
                    {"NBILL_SELL_TAX_SHOULD_MONEY", "QZDBEdit_BILL_SELL_TAX_SHOULD_MONEY"}},
                   entryBlue);
        return c;
    }
}

// Asks only whether the window is the entry window, so both views would get identical line panels.
// BillViewLineLayout relies on this and builds just one.
SlotLayoutConfig linePanel(DeliveryPanels who)
{
    const bool entry = who == DeliveryPanels::Entry;
    const std::optional<TColor> entryBlue = entry ? std::optional<TColor>(kEntryBlue) : std::nullopt;
    // The name and standard of the product sit in differently named editors:
    // QZDBEdit_ENDPRODUCT_NAME in the entry window, QZDBComboEdit_ENDPRODUCT_NAME in the views.
    const QString productEditor = entry ? QStringLiteral("QZDBEdit_") : QStringLiteral("QZDBComboEdit_");
    {
        // The views keep their labels 5 below the editors, as their forms have them.
        SlotLayoutConfig c = deliveryPanel(entry ? 2 : 5, 22, 2);
        c.labelBase = 100; // Label101 ... Label121
        c.initialCaptions = {{1, QStringLiteral("产品名称")}};
        // Must be set before both the fixed note row and the note member below, since each copies
        // it.
        c.noteEditor = QStringLiteral("QZDBEdit_SELL_ENDPRODUCT_NOTE");
        c.fixed = {
            {QStringLiteral("DETAIL_RECORD_ID"), 1, QStringLiteral("QZDBEdit_DETAIL_RECORD_ID"), 1, false, 0, {}, EditorClass::Integer, 0},
            {QStringLiteral("ENDPRODUCT_ID"), 2, QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"), 2, false, 0, {}, EditorClass::PickList, 0},
            {QStringLiteral("SELL_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738},
        };
        std::vector<Member>& m = c.members;
        // The range starts at slot 2 because slot 1 belongs to the line number.
        for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
            m.push_back(entryMember(Placer::Text, QString::fromLatin1(column), kEntryTyped, productEditor + QLatin1String(column),
                                    EditorClass::Plain, 2, 21, true, entryBlue));
        Member line = entryMember(Placer::Number, QStringLiteral("DETAIL_RECORD_ID"), kEntryTyped, QStringLiteral("QZDBEdit_DETAIL_RECORD_ID"),
                                  EditorClass::Integer, 1, 21, false, entryBlue);
        // Slot 1 and tab 1 match the DETAIL_RECORD_ID row of the fixed steps above.
        line.fixedSlot = 1;
        line.fixedTab = 1;
        m.push_back(line);
        // The product number's button picks a line of the bill's order.
        Member product = entryMember(Placer::PickList, QStringLiteral("ENDPRODUCT_ID"), kEntryPick, QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"),
                                     EditorClass::PickList, 1, 21, false, entryBlue);
        // Slot 2 follows the line number's slot 1 and agrees with the ENDPRODUCT_ID row of the
        // fixed steps.
        product.fixedSlot = 2;
        product.fixedTab = 1;
        m.push_back(product);
        m.push_back(entryMember(Placer::Text, QStringLiteral("ENDPRODUCT_UNIT"), kEntryTyped, QStringLiteral("QZDBEdit_ENDPRODUCT_UNIT"),
                                EditorClass::Plain, 2, 21, false, entryBlue));
        // For n = 1 this gives the column SELL_TEXT_FIELD1 and the table
        // QZ_SELL_TEXT_FIELD1_TABLE.
        for (int n = 1; n <= 2; ++n) {
            const QString column = QStringLiteral("SELL_TEXT_FIELD%1").arg(n);
            orders::addEntryTextTwins(m, column, QStringLiteral("QZ_%1_TABLE").arg(column));
        }
        Member note = entryMember(Placer::Text, QStringLiteral("SELL_NOTE"), kEntryTyped, c.noteEditor, EditorClass::Plain, 2, 21, true);
        note.width = 738;
        m.push_back(note);
        m.push_back(entryMember(Placer::Date, QStringLiteral("SELL_DATE_FIELD1"), kEntryDate,
                                QStringLiteral("QZDBComboEdit_SELL_ENDPRODUCT_DATE_FIELD1"), EditorClass::Date, 1, 21));
        addNumbers(m, {{"NDETAIL_SELL_NUMBER", "QZDBEdit_DETAIL_SELL_NUMBER"},
                       {"NDETAIL_SELL_MONEY", "QZDBEdit_DETAIL_SELL_MONEY"},
                       {"NDETAIL_SELL_KICKBACK_MONEY", "QZDBEdit_DETAIL_SELL_KICKBACK_MONEY"},
                       {"NDETAIL_SELL_SHOULD_MONEY", "QZDBEdit_DETAIL_SELL_SHOULD_MONEY"},
                       {"NDETAIL_SELL_NUMBER_NEW", "QZDBEdit_DETAIL_SELL_NUMBER_NEW"},
                       {"SELL_NUMBER_FIELD1", "QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD1"},
                       {"SELL_NUMBER_FIELD2", "QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD2"}});
        // The editor has the same name in every window, but only the entry window gives it a
        // button; the views treat it as a plain number.
        m.push_back(entryMember(Placer::Number, QStringLiteral("DETAIL_SELL_PRICE"), kEntryTyped, QStringLiteral("QZDBComboEdit_DETAIL_SELL_PRICE"),
                                entry ? EditorClass::NumberButton : EditorClass::Number, 1, 21));
        for (const char* column : {"DETAIL_SELL_KICKBACK_RATE", "DETAIL_SELL_TAX_RATE"}) {
            Member rate = entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                                      EditorClass::Percent, 1, 21);
            // The rates and the real price show their display editors whether or not a line is
            // being entered, so placing them has to make them visible.
            rate.makeVisible = true;
            m.push_back(rate);
        }
        Member real = entryMember(Placer::Number, QStringLiteral("DETAIL_REAL_SELL_PRICE"), kEntryTyped,
                                  QStringLiteral("QZDBEdit_DETAIL_REAL_SELL_PRICE"), EditorClass::Number, 1, 21);
        real.makeVisible = true;
        // The real price is shown like the other values, but the Tab key does not stop at it.
        real.noTabStop = true;
        m.push_back(real);
        // Apart from the other numbers only because of the colour: the tax and the taxed sum are
        // blue in the entry window.
        addNumbers(m,
                   {{"NDETAIL_SELL_TAX_MONEY", "QZDBEdit_DETAIL_SELL_TAX_MONEY"},
                    {"NDETAIL_SELL_TAX_SHOULD_MONEY", "QZDBEdit_DETAIL_SELL_TAX_SHOULD_MONEY"}},
                   entryBlue);
        // After the note moved up, each input editor takes its display editor's place.
        c.pairs = lineEditorPairs();
        // The values store their kind's decimals (their input editors too); a
        // discount rate is never below 0, as on the order.
        for (Member& member : m)
            for (int v = 0; v < kLineValueCount; ++v)
                if (member.column == shownField(LineValue(v))) {
                    // Members are matched by the column each line value is shown in, so this has
                    // to run after the last push_back: a member added later would miss its number
                    // kind. A member whose column shows no line value is left as it was.
                    member.number = numberKindOf(LineValue(v));
                    if (LineValue(v) == LineValue::DiscountRate)
                        member.lowest = 0;
                }
        return c;
    }
}

} // namespace

const SlotLayoutConfig& DeliveryHeaderLayout()
{
    // Built on the first call and then shared by reference, so callers may keep the reference and
    // a window opened again does not build the panel anew.
    static const SlotLayoutConfig config = headerPanel(DeliveryPanels::Entry);
    return config;
}

const SlotLayoutConfig& DeliveryLineLayout()
{
    static const SlotLayoutConfig config = linePanel(DeliveryPanels::Entry);
    return config;
}

// Any value other than CallerBillView, Entry included, gets the plain view's header. The first
// call builds both layouts, whichever one is asked for.
const SlotLayoutConfig& BillViewHeaderLayout(DeliveryPanels who)
{
    static const SlotLayoutConfig view = headerPanel(DeliveryPanels::BillView);
    static const SlotLayoutConfig caller = headerPanel(DeliveryPanels::CallerBillView);
    return who == DeliveryPanels::CallerBillView ? caller : view;
}

// Takes no window kind, because the line panel is the same for both views; a difference between
// them would need a second layout, as the header has.
const SlotLayoutConfig& BillViewLineLayout()
{
    static const SlotLayoutConfig config = linePanel(DeliveryPanels::BillView);
    return config;
}

} // namespace qz::deliveries
