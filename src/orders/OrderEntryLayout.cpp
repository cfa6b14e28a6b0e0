// The order header and line panels: 4 × 5 slots and a note row, the order
// number and date (header) or line number and product (lines) at the first
// two places, captions right-aligned beside their editors.
#include "OrderEntryLayout.h"

namespace qz::orders {

using namespace slotlayout;

// Lets the slot layout's member() make the basic member, then adds what the entry panels vary: the
// slots it may take, whether it widens and its label colour. Slots 1 to 20 are the grid and 21 is
// the note row, so a `last` of 20 keeps a member out of the note row. A nullopt colour is stored
// as it is.
Member entryMember(Placer placer, const QString& column, const QStringList& kinds, const QString& editor, EditorClass kind,
                   int first, int last, bool widens, std::optional<TColor> colour)
{
    Member m = member(placer, column, kinds, editor, kind);
    m.firstSlot = first;
    m.lastSlot = last;
    m.widens = widens;
    m.labelColour = colour;
    return m;
}

// One column gets two members, a pick list and a typed editor. The pick list's kinds are replaced
// by kEntryPick, while the typed twin keeps the kinds textTwins gave it. Both start at slot 2, so
// neither can take the first place.
void addEntryTextTwins(std::vector<Member>& members, const QString& column, const QString& pickListTable)
{
    auto [pick, typed] = textTwins(column, pickListTable);
    pick.kinds = kEntryPick;
    pick.firstSlot = typed.firstSlot = 2;
    pick.lastSlot = typed.lastSlot = 21;
    members.push_back(pick);
    members.push_back(typed);
}

// The client columns are the same for each caller, while the salesperson and note columns are
// passed in. The salesperson's editor name is derived from its column: BILL_ORDER_EMPLOYEE_NAME
// gives QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAME. The caller names the note editor itself, so that
// it can be the one in its `noteEditor`.
void addEntryClientMembers(std::vector<Member>& m, const QString& employeeColumn, const QString& noteColumn,
                           const QString& noteEditor)
{
    m.push_back(entryMember(Placer::PickList, QStringLiteral("CLIENT_NAME"), kEntryPick, QStringLiteral("QZDBComboEdit_CLIENT_NAME"),
                            EditorClass::PickList, 2, 21, true, kEntryBlue));
    m.push_back(entryMember(Placer::PickList, employeeColumn, kEntryPick, QStringLiteral("QZDBComboEdit_") + employeeColumn,
                            EditorClass::PickList, 2, 21));
    // The region has two members, this pick list and a typed one from the loop below. They differ
    // in kinds and in editor, so the kind in the definition row tells them apart.
    m.push_back(entryMember(Placer::PickList, QStringLiteral("CLIENT_REGION_NAME"), kEntryPick,
                            QStringLiteral("QZDBComboEdit_CLIENT_REGION_NAME"), EditorClass::PickList, 2, 21, false, kEntryBlue));
    // These stop at slot 20 and so never take the note row, unlike CLIENT_ID below.
    for (const char* column : {"CLIENT_REGION_NAME", "CLIENT_PHONE", "CLIENT_RELATION_NAME", "CLIENT_ADD"})
        m.push_back(entryMember(Placer::Text, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                                EditorClass::Plain, 1, 20, true, kEntryBlue));
    Member client = entryMember(Placer::Text, QStringLiteral("CLIENT_ID"), kEntryTyped, QStringLiteral("QZDBEdit_CLIENT_ID"),
                                EditorClass::Plain, 1, 21, true, kEntryBlue);
    // The client number may stand in the note row, but is not widened there.
    client.noWidenSlot = 21;
    m.push_back(client);
    Member note = entryMember(Placer::Text, noteColumn, kEntryTyped, noteEditor, EditorClass::Plain, 2, 21, true);
    // The same width as the note's fixed entries in the order layouts; change them together, or
    // the note's width will depend on which of them placed it.
    note.width = 738;
    m.push_back(note);
}

namespace {

// Each inner list holds the right edges of the labels in the four columns of slots. The fourth
// list lies one pixel further left in columns one, three and four (60, 462, 663 against 61, 463,
// 664) and agrees at 262. The note's label takes the same 60 as that list's first column.
Geometry panelGeometry(int labelOffset)
{
    Geometry g;
    g.top0 = 7;
    g.labelOffset = labelOffset;
    const std::vector<int> upper{61, 262, 463, 664};
    g.labelRights = {upper, upper, upper, {60, 262, 462, 663}};
    g.noteLabelRight = 60;
    return g;
}

} // namespace

// The settings common to the header and line panels. Members, fixed entries and the note editor
// are left empty for the caller to fill; only the label offset and height margin differ by
// argument, 2 and 25 for the header, 5 and 22 for the lines.
SlotLayoutConfig entryPanel(int labelOffset, int heightMargin)
{
    SlotLayoutConfig c;
    c.geometry = panelGeometry(labelOffset);
    c.hideFrom = 1; // every label shows exactly while it has a caption
    c.showDefined = true;
    c.heightMargin = heightMargin;
    c.designTabOrder = true;
    c.pickListEnterOnlyWhenEmpty = true;
    c.dateEnterCheck = QStringLiteral("错误的日期格式");
    return c;
}

// Built on the first call and then shared by reference, so a window that needs a variation has to
// change a copy, as OrderViewHeaderLayout does.
const SlotLayoutConfig& OrderHeaderLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = entryPanel(2, 25);
        c.initialCaptions = {{1, QStringLiteral("单据编号")}};
        c.narrowNoteWhenEmpty = 3;
        // Must be set before the fixed entries and the client members below, which both copy it.
        c.noteEditor = QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_NOTE");
        // The entries are filled by position, so their order of values must follow the struct's.
        // The number stands at place 1, the date at 2 and the note at 21; number and date also
        // have members below, which name the same editors.
        c.fixed = {
            {QStringLiteral("ORDER_ID"), 1, QStringLiteral("QZDBEdit_ORDER_ID"), 0, true, 0, {}, EditorClass::Plain, 0},
            {QStringLiteral("ORDER_DATE"), 2, QStringLiteral("QZDBComboEdit_ORDER_DATE"), 1, true, 0, {}, EditorClass::Date, 0},
            {QStringLiteral("BILL_ORDER_TEXT_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738},
        };
        std::vector<Member>& m = c.members;
        Member number = entryMember(Placer::Text, QStringLiteral("ORDER_ID"), kEntryTyped, QStringLiteral("QZDBEdit_ORDER_ID"),
                           EditorClass::Plain, 1, 21);
        // Agrees with the number's fixed entry: slot 1 and tab position 0. The range up to 21
        // above stays as wide as that of the other typed members.
        number.fixedSlot = 1;
        number.fixedTab = 0;
        m.push_back(number);
        m.push_back(entryMember(Placer::Date, QStringLiteral("ORDER_DATE"), kEntryDate, QStringLiteral("QZDBComboEdit_ORDER_DATE"),
                       EditorClass::Date, 1, 21));
        m.push_back(entryMember(Placer::Date, QStringLiteral("ORDER_OUT_DATE"), kEntryDate, QStringLiteral("QZDBComboEdit_ORDER_OUT_DATE"),
                       EditorClass::Date, 1, 21));
        // The delivery time has no editor of its own: its row shows the delivery date.
        Member time = entryMember(Placer::Date, QStringLiteral("ORDER_OUT_TIME"), kEntryDate, QStringLiteral("QZDBComboEdit_ORDER_OUT_DATE"),
                         EditorClass::Date, 1, 21);
        time.bindColumn = QStringLiteral("ORDER_OUT_DATE");
        m.push_back(time);
        for (int n = 1; n <= 2; ++n) {
            const QString column = QStringLiteral("BILL_ORDER_DATE_FIELD%1").arg(n);
            m.push_back(entryMember(Placer::Date, column, kEntryDate, QStringLiteral("QZDBComboEdit_") + column, EditorClass::Date, 1, 21));
        }
        // Each text field picks from a table named after its column: for n = 3,
        // BILL_ORDER_TEXT_FIELD3 gives QZ_BILL_ORDER_TEXT_FIELD3_TABLE. A renamed column therefore
        // needs its pick table renamed too.
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("BILL_ORDER_TEXT_FIELD%1").arg(n);
            addEntryTextTwins(m, column, QStringLiteral("QZ_%1_TABLE").arg(column));
        }
        addEntryClientMembers(m, QStringLiteral("BILL_ORDER_EMPLOYEE_NAME"), QStringLiteral("BILL_ORDER_TEXT_NOTE"), c.noteEditor);
        Member advance = entryMember(Placer::Number, QStringLiteral("BILL_ORDER_ADVANCE_MONEY"), kEntryTyped,
                                     QStringLiteral("QZDBEdit_BILL_ORDER_ADVANCE_MONEY"), EditorClass::Number, 1, 21);
        // Of the header's number members, only the advance is given a number kind here; the totals
        // and the free number fields keep the one member() set.
        advance.number = NumberKind::BillAmount;
        m.push_back(advance);
        for (const char* column : {"BILL_ORDER_NUMBER_FIELD1", "BILL_ORDER_NUMBER_FIELD2"})
            m.push_back(entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21));
        for (const char* column : {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY", "BILL_ORDER_TAX_MONEY",
                                   "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_OUT_MONEY", "BILL_ORDER_PAY_MONEY", "BILL_ORDER_OWE_MONEY"})
            m.push_back(entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21, false, kEntryBlue));
        return c;
    }();
    return config;
}

// Builds on the same panel settings as the header, but names its amount editors through
// amountEditorName and gives number kinds in one pass at the end.
const SlotLayoutConfig& OrderLineLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = entryPanel(5, 22);
        c.labelBase = 100; // Label101 ... Label121
        c.initialCaptions = {{1, QStringLiteral("产品名称")}};
        c.noteEditor = QStringLiteral("QZDBEdit_ORDER_NOTE");
        // The line number and the product number take the first two places
        // through their placers; their fixed steps caption the labels and bind.
        c.fixed = {
            {QStringLiteral("DETAIL_RECORD_ID"), 1, QStringLiteral("QZDBEdit_DETAIL_RECORD_ID"), 1, false, 0, {}, EditorClass::Integer, 0},
            {QStringLiteral("ENDPRODUCT_ID"), 2, QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"), 2, false, 0, {}, EditorClass::PickList, 0},
        };
        std::vector<Member>& m = c.members;
        // The product editors first: so in keyboard order the product number,
        // given the line number's position, goes before it (the panel's
        // first editor keeps the position before both).
        for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
            m.push_back(entryMember(Placer::PickList, QString::fromLatin1(column), kEntryPick, QStringLiteral("QZDBComboEdit_") + QLatin1String(column),
                           EditorClass::PickList, 2, 21, true, kEntryRed));
        Member line = entryMember(Placer::Number, QStringLiteral("DETAIL_RECORD_ID"), kEntryTyped, QStringLiteral("QZDBEdit_DETAIL_RECORD_ID"),
                         EditorClass::Integer, 1, 21);
        line.fixedSlot = 1;
        line.fixedTab = 1;
        m.push_back(line);
        // Slot 2 agrees with the product's fixed entry, but the tab position 1 differs from the 2
        // there: it is the line number's own, which is what the order of the members relies on.
        Member product = entryMember(Placer::PickList, QStringLiteral("ENDPRODUCT_ID"), kEntryPick, QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"),
                            EditorClass::PickList, 1, 21, false, kEntryRed);
        product.fixedSlot = 2;
        product.fixedTab = 1;
        m.push_back(product);
        // A pick-list placer with a plain editor: the unit accepts its own three kinds instead of
        // kEntryPick and is shown in a QZDBEdit_ control.
        m.push_back(entryMember(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("DT"), QStringLiteral("ES"), QStringLiteral("T")},
                       QStringLiteral("QZDBEdit_ENDPRODUCT_UNIT"), EditorClass::Plain, 2, 21, false, kEntryBlue));
        for (int n = 1; n <= 2; ++n) {
            // Named as in the header: ORDER_TEXT_FIELD2 picks from QZ_ORDER_TEXT_FIELD2_TABLE.
            const QString column = QStringLiteral("ORDER_TEXT_FIELD%1").arg(n);
            addEntryTextTwins(m, column, QStringLiteral("QZ_%1_TABLE").arg(column));
        }
        // In this layout the note has no fixed entry, only this member; OrderViewLineLayout adds
        // the fixed one.
        Member note = entryMember(Placer::Text, QStringLiteral("ORDER_NOTE"), kEntryTyped, c.noteEditor, EditorClass::Plain, 2, 21, true);
        note.width = 738;
        m.push_back(note);
        m.push_back(entryMember(Placer::Date, QStringLiteral("ORDER_DATE_FIELD1"), kEntryDate, QStringLiteral("QZDBComboEdit_ORDER_DATE_FIELD1"),
                       EditorClass::Date, 1, 21));
        for (const char* column : {"DETAIL_ORDER_NUMBER", "DETAIL_ORDER_NUMBER_NEW", "DETAIL_ORDER_MONEY", "DETAIL_ORDER_SHOULD_MONEY",
                                   "ORDER_NUMBER_FIELD1", "ORDER_NUMBER_FIELD2"})
            m.push_back(entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21));
        // The editor's name has to come from amountEditorName, since the price has the combo
        // prefix and placedAmountEditors looks it up by that name. For the other amounts,
        // "QZDBEdit_" plus the column gives the same result.
        m.push_back(entryMember(Placer::Number, QStringLiteral("DETAIL_ORDER_PRICE"), kEntryTyped, amountEditorName(Amount::Price),
                       EditorClass::NumberButton, 1, 21));
        Member discount = entryMember(Placer::Number, QStringLiteral("DETAIL_OKICKBACK_MONEY"), kEntryTyped,
                             amountEditorName(Amount::DiscountMoney), EditorClass::Number, 1, 21);
        discount.makeVisible = true;
        m.push_back(discount);
        for (Amount a : {Amount::DiscountRate, Amount::TaxRate}) {
            Member rate = entryMember(Placer::Number, amountColumn(a), kEntryTyped, amountEditorName(a), EditorClass::Percent, 1, 21);
            rate.makeVisible = true;
            m.push_back(rate);
        }
        // The real price is left out of the Tab order, while its editor is still made visible.
        Member real = entryMember(Placer::Number, QStringLiteral("DETAIL_REAL_ORDER_PRICE"), kEntryTyped, amountEditorName(Amount::RealPrice),
                         EditorClass::Number, 1, 21);
        real.makeVisible = true;
        real.noTabStop = true;
        m.push_back(real);
        for (const char* column : {"DETAIL_ORDER_TAX_MONEY", "DETAIL_OTAX_SHOULD_MONEY", "DETAIL_OUT_NUMBER", "DETAIL_OUT_NUMBER_NEW"})
            m.push_back(entryMember(Placer::Number, QString::fromLatin1(column), kEntryTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21, false, kEntryBlue));
        // The amounts store their kind's decimals; the second quantity is a
        // quantity; a discount rate is the share of the price paid, never
        // below 0 (above 100 it is a price above the unit price).
        for (Member& member : m) {
            // Works on the finished list, so a member pushed after this loop would get neither
            // kind nor lower limit. A column that is no amount, such as ORDER_NUMBER_FIELD1 if
            // amountOfColumn does not know it, keeps what it had.
            if (const std::optional<Amount> a = amountOfColumn(member.column)) {
                member.number = amountKind(*a);
                if (*a == Amount::DiscountRate)
                    member.lowest = 0;
            } else if (member.column == QLatin1String("DETAIL_ORDER_NUMBER_NEW")) {
                member.number = NumberKind::Quantity;
            }
        }
        return c;
    }();
    return config;
}

// Starts from a copy of the entry header, so a change there reaches the read-only view as well,
// while the changes made here stay out of the entry window.
const SlotLayoutConfig& OrderViewHeaderLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = OrderHeaderLayout();
        for (Member& m : c.members) {
            // Picks the typed region, phone, contact and address members. CLIENT_NAME and the
            // region's other member fall out because their placer is PickList, and CLIENT_ID is
            // excluded by name.
            const bool clientDetail = m.placer == Placer::Text && m.column != QLatin1String("CLIENT_ID")
                                      && (m.column.startsWith(QLatin1String("CLIENT_")));
            if (clientDetail)
                m.lefts = {63, 264, 466, 666};
            // Gives the advance the blue label that the other bill amounts already have from the
            // entry layout.
            if (m.column == QLatin1String("BILL_ORDER_ADVANCE_MONEY"))
                m.labelColour = kEntryBlue;
        }
        return c;
    }();
    return config;
}

// A copy of the entry line layout with another note placement and Tab order; the shared original
// is not touched.
const SlotLayoutConfig& OrderViewLineLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = OrderLineLayout();
        c.noteTakesHighestRow = true;
        // Tab goes from the line number to the product number here.
        for (Member& m : c.members)
            if (m.column == QLatin1String("ENDPRODUCT_ID") && m.fixedSlot)
                m.fixedTab = 2;
        // Puts the line note at place 21 with width 738, the values the header's note has. The
        // entry is appended, so the line number and product entries keep their positions.
        c.fixed.push_back({QStringLiteral("ORDER_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738});
        return c;
    }();
    return config;
}

// The one rule for amount editor names, used both to build the line layout and to find the editors
// again. Only the price, whose editor is a NumberButton, has the "QZDBComboEdit_" prefix.
QString amountEditorName(Amount a)
{
    return (a == Amount::Price ? QStringLiteral("QZDBComboEdit_") : QStringLiteral("QZDBEdit_")) + amountColumn(a);
}

// Reports which amounts the finished layout really shows. An amount counts only if its editor was
// found and is bound to a column; one found with an empty column is left out like a missing one.
PlacedEditors placedAmountEditors(const SlotLayoutResult& lines)
{
    PlacedEditors bound;
    // Turns each index into an Amount, so the enum's values must run from 0 to kAmountCount - 1
    // without gaps.
    for (int i = 0; i < kAmountCount; ++i) {
        const Amount a = Amount(i);
        if (const EditorPlace* e = lines.editor(amountEditorName(a)); e && !e->column.isEmpty())
            bound.place(a);
    }
    return bound;
}

} // namespace qz::orders
