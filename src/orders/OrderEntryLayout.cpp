// The order header and line panels: 4 × 5 slots and a note row, the order
// number and date (header) or line number and product (lines) at the first
// two places, captions right-aligned beside their editors.
#include "OrderEntryLayout.h"

namespace qz::orders {

using namespace slotlayout;

namespace {

constexpr TColor kBlue = 0xFF0000; // $BBGGRR
constexpr TColor kRed = 0x0000FF;

const QStringList kDate{QStringLiteral("D"), QStringLiteral("BS")};
const QStringList kPick{QStringLiteral("DT"), QStringLiteral("ES")};
const QStringList kTyped{QStringLiteral("T")};

Member in(Placer placer, const QString& column, const QStringList& kinds, const QString& editor, EditorClass kind,
          int first, int last, bool widens = false, std::optional<TColor> colour = {})
{
    Member m = member(placer, column, kinds, editor, kind);
    m.firstSlot = first;
    m.lastSlot = last;
    m.widens = widens;
    m.labelColour = colour;
    return m;
}

// A user text column typed ("T") or picked from its list ("DT", "ES"); the
// editor not used is parked out of sight.
void addTextTwins(std::vector<Member>& members, const QString& column, const QString& pickListTable)
{
    auto [pick, typed] = textTwins(column, pickListTable);
    pick.kinds = kPick;
    pick.firstSlot = typed.firstSlot = 2;
    pick.lastSlot = typed.lastSlot = 21;
    members.push_back(pick);
    members.push_back(typed);
}

// Both panels: editors 135 × 20 at lefts 63, 264, 465, 666 and tops 7, 27, ...
// 107 (the note row); label right edges one pixel further left from row 4 on.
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

SlotLayoutConfig commonPanel(int labelOffset, int heightMargin)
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

} // namespace

const SlotLayoutConfig& OrderHeaderLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = commonPanel(2, 25);
        c.initialCaptions = {{1, QStringLiteral("单据编号")}};
        c.narrowNoteWhenEmpty = 3;
        c.noteEditor = QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_NOTE");
        c.fixed = {
            {QStringLiteral("ORDER_ID"), 1, QStringLiteral("QZDBEdit_ORDER_ID"), 0, true, 0, {}, EditorClass::Plain, 0},
            {QStringLiteral("ORDER_DATE"), 2, QStringLiteral("QZDBComboEdit_ORDER_DATE"), 1, true, 0, {}, EditorClass::Date, 0},
            {QStringLiteral("BILL_ORDER_TEXT_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738},
        };
        std::vector<Member>& m = c.members;
        Member number = in(Placer::Text, QStringLiteral("ORDER_ID"), kTyped, QStringLiteral("QZDBEdit_ORDER_ID"),
                           EditorClass::Plain, 1, 21);
        number.fixedSlot = 1;
        number.fixedTab = 0;
        m.push_back(number);
        m.push_back(in(Placer::Date, QStringLiteral("ORDER_DATE"), kDate, QStringLiteral("QZDBComboEdit_ORDER_DATE"),
                       EditorClass::Date, 1, 21));
        m.push_back(in(Placer::Date, QStringLiteral("ORDER_OUT_DATE"), kDate, QStringLiteral("QZDBComboEdit_ORDER_OUT_DATE"),
                       EditorClass::Date, 1, 21));
        // The delivery time has no editor of its own: its row shows the delivery date.
        Member time = in(Placer::Date, QStringLiteral("ORDER_OUT_TIME"), kDate, QStringLiteral("QZDBComboEdit_ORDER_OUT_DATE"),
                         EditorClass::Date, 1, 21);
        time.bindColumn = QStringLiteral("ORDER_OUT_DATE");
        m.push_back(time);
        for (int n = 1; n <= 2; ++n) {
            const QString column = QStringLiteral("BILL_ORDER_DATE_FIELD%1").arg(n);
            m.push_back(in(Placer::Date, column, kDate, QStringLiteral("QZDBComboEdit_") + column, EditorClass::Date, 1, 21));
        }
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("BILL_ORDER_TEXT_FIELD%1").arg(n);
            addTextTwins(m, column, QStringLiteral("QZ_%1_TABLE").arg(column));
        }
        m.push_back(in(Placer::PickList, QStringLiteral("CLIENT_NAME"), kPick, QStringLiteral("QZDBComboEdit_CLIENT_NAME"),
                       EditorClass::PickList, 2, 21, true, kBlue));
        m.push_back(in(Placer::PickList, QStringLiteral("BILL_ORDER_EMPLOYEE_NAME"), kPick,
                       QStringLiteral("QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAME"), EditorClass::PickList, 2, 21));
        m.push_back(in(Placer::PickList, QStringLiteral("CLIENT_REGION_NAME"), kPick,
                       QStringLiteral("QZDBComboEdit_CLIENT_REGION_NAME"), EditorClass::PickList, 2, 21, false, kBlue));
        for (const char* column : {"CLIENT_REGION_NAME", "CLIENT_PHONE", "CLIENT_RELATION_NAME", "CLIENT_ADD"})
            m.push_back(in(Placer::Text, QString::fromLatin1(column), kTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Plain, 1, 20, true, kBlue));
        Member client = in(Placer::Text, QStringLiteral("CLIENT_ID"), kTyped, QStringLiteral("QZDBEdit_CLIENT_ID"),
                           EditorClass::Plain, 1, 21, true, kBlue);
        client.noWidenSlot = 21;
        m.push_back(client);
        Member note = in(Placer::Text, QStringLiteral("BILL_ORDER_TEXT_NOTE"), kTyped, c.noteEditor, EditorClass::Plain, 2, 21, true);
        note.width = 738;
        m.push_back(note);
        for (const char* column : {"BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_NUMBER_FIELD1", "BILL_ORDER_NUMBER_FIELD2"})
            m.push_back(in(Placer::Number, QString::fromLatin1(column), kTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21));
        for (const char* column : {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY", "BILL_ORDER_TAX_MONEY",
                                   "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_OUT_MONEY", "BILL_ORDER_PAY_MONEY", "BILL_ORDER_OWE_MONEY"})
            m.push_back(in(Placer::Number, QString::fromLatin1(column), kTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21, false, kBlue));
        return c;
    }();
    return config;
}

const SlotLayoutConfig& OrderLineLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c = commonPanel(5, 22);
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
            m.push_back(in(Placer::PickList, QString::fromLatin1(column), kPick, QStringLiteral("QZDBComboEdit_") + QLatin1String(column),
                           EditorClass::PickList, 2, 21, true, kRed));
        Member line = in(Placer::Number, QStringLiteral("DETAIL_RECORD_ID"), kTyped, QStringLiteral("QZDBEdit_DETAIL_RECORD_ID"),
                         EditorClass::Integer, 1, 21);
        line.fixedSlot = 1;
        line.fixedTab = 1;
        m.push_back(line);
        Member product = in(Placer::PickList, QStringLiteral("ENDPRODUCT_ID"), kPick, QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"),
                            EditorClass::PickList, 1, 21, false, kRed);
        product.fixedSlot = 2;
        product.fixedTab = 1;
        m.push_back(product);
        m.push_back(in(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("DT"), QStringLiteral("ES"), QStringLiteral("T")},
                       QStringLiteral("QZDBEdit_ENDPRODUCT_UNIT"), EditorClass::Plain, 2, 21, false, kBlue));
        for (int n = 1; n <= 2; ++n) {
            const QString column = QStringLiteral("ORDER_TEXT_FIELD%1").arg(n);
            addTextTwins(m, column, QStringLiteral("QZ_%1_TABLE").arg(column));
        }
        Member note = in(Placer::Text, QStringLiteral("ORDER_NOTE"), kTyped, c.noteEditor, EditorClass::Plain, 2, 21, true);
        note.width = 738;
        m.push_back(note);
        m.push_back(in(Placer::Date, QStringLiteral("ORDER_DATE_FIELD1"), kDate, QStringLiteral("QZDBComboEdit_ORDER_DATE_FIELD1"),
                       EditorClass::Date, 1, 21));
        for (const char* column : {"DETAIL_ORDER_NUMBER", "DETAIL_ORDER_NUMBER_NEW", "DETAIL_ORDER_MONEY", "DETAIL_ORDER_SHOULD_MONEY",
                                   "ORDER_NUMBER_FIELD1", "ORDER_NUMBER_FIELD2"})
            m.push_back(in(Placer::Number, QString::fromLatin1(column), kTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21));
        m.push_back(in(Placer::Number, QStringLiteral("DETAIL_ORDER_PRICE"), kTyped, amountEditorName(Amount::Price),
                       EditorClass::NumberButton, 1, 21));
        Member discount = in(Placer::Number, QStringLiteral("DETAIL_OKICKBACK_MONEY"), kTyped,
                             amountEditorName(Amount::DiscountMoney), EditorClass::Number, 1, 21);
        discount.makeVisible = true;
        m.push_back(discount);
        for (Amount a : {Amount::DiscountRate, Amount::TaxRate}) {
            Member rate = in(Placer::Number, amountColumn(a), kTyped, amountEditorName(a), EditorClass::Percent, 1, 21);
            rate.makeVisible = true;
            m.push_back(rate);
        }
        Member real = in(Placer::Number, QStringLiteral("DETAIL_REAL_ORDER_PRICE"), kTyped, amountEditorName(Amount::RealPrice),
                         EditorClass::Number, 1, 21);
        real.makeVisible = true;
        real.noTabStop = true;
        m.push_back(real);
        for (const char* column : {"DETAIL_ORDER_TAX_MONEY", "DETAIL_OTAX_SHOULD_MONEY", "DETAIL_OUT_NUMBER", "DETAIL_OUT_NUMBER_NEW"})
            m.push_back(in(Placer::Number, QString::fromLatin1(column), kTyped, QStringLiteral("QZDBEdit_") + QLatin1String(column),
                           EditorClass::Number, 1, 21, false, kBlue));
        return c;
    }();
    return config;
}

QString amountEditorName(Amount a)
{
    return (a == Amount::Price ? QStringLiteral("QZDBComboEdit_") : QStringLiteral("QZDBEdit_")) + amountColumn(a);
}

PlacedEditors placedAmountEditors(const SlotLayoutResult& lines)
{
    PlacedEditors bound;
    for (int i = 0; i < kAmountCount; ++i) {
        const Amount a = Amount(i);
        if (const EditorPlace* e = lines.editor(amountEditorName(a)); e && !e->column.isEmpty())
            bound.place(a);
    }
    return bound;
}

} // namespace qz::orders
