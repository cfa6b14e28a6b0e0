// The receipt panel: every column may take any slot its input kind allows;
// only the note has a row of its own.
#include "ReceiptFieldLayout.h"

#include "QZFieldReader.h"
#include "ReceiptRules.h"

#include <algorithm>

namespace qz::receipts {

using namespace slotlayout;

namespace {

SlotLayoutConfig receiptLayout(int top0 = 10, int labelOffset = 4)
{
    SlotLayoutConfig c;
    c.geometry.top0 = top0;
    c.geometry.labelOffset = labelOffset;
    c.slotCount = 20;
    c.noteSlot = 21;
    c.hideFrom = 3; // labels 1 and 2 stay, "未定义" or not
    c.widenFirstRow = 1;
    c.widenLastRow = 5;
    c.initialCaptions = {{1, QStringLiteral("记录编号")}, {2, QStringLiteral("付款日期")}};
    c.noteEditor = kNoteEditor;
    c.fixed = {{QStringLiteral("SELL_PAY_TEXT_NOTE"), 21, kNoteEditor, 21, true, 0, {}, EditorClass::Plain, 738}};
    auto add = [&c](Member m) {
        m.firstSlot = 1;
        m.lastSlot = 20;
        c.members.push_back(m);
    };
    for (const char* column : {"SELL_PAY_DATE_FIELD1", "SELL_PAY_DATE_FIELD2", "SELL_PAY_DATE"})
        add(member(Placer::Date, QString::fromLatin1(column), {QStringLiteral("D")}, QStringLiteral("QZDBComboEdit_") + QString::fromLatin1(column),
                   EditorClass::Date));
    for (int n = 1; n <= 4; ++n) {
        auto [pick, text] = textTwins(QStringLiteral("SELL_PAY_TEXT_FIELD%1").arg(n), QStringLiteral("QZ_SELL_PAY_TEXT_FIELD%1_TABLE").arg(n));
        add(pick);
        add(text);
    }
    add(member(Placer::PickList, QStringLiteral("SELL_PAY_EMPLOYEE_NAME"), {QStringLiteral("DT")},
               QStringLiteral("QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME"), EditorClass::PickList));
    add(member(Placer::Text, QStringLiteral("SELL_PAY_ID"), {QStringLiteral("T")}, QStringLiteral("QZDBEdit_SELL_PAY_ID"), EditorClass::Plain));
    add(member(Placer::Text, QStringLiteral("SELL_PAY_TEXT_NOTE"), {QStringLiteral("T")}, kNoteEditor, EditorClass::Plain));
    for (const char* column : {"SELL_PAY_NUMBER_FIELD1", "SELL_PAY_NUMBER_FIELD2", "SELL_PAY_NUMBER_FIELD3", "SELL_PAY_MONEY"}) {
        Member m = member(Placer::Number, QString::fromLatin1(column), {QStringLiteral("T")}, QStringLiteral("QZDBEdit_") + QString::fromLatin1(column),
                          EditorClass::Number);
        m.maxLength = 12;
        if (m.column == QLatin1String("SELL_PAY_MONEY"))
            m.number = NumberKind::BillAmount;
        add(m);
    }
    return c;
}

} // namespace

const SlotLayoutConfig& ReceiptEditorLayout()
{
    static const SlotLayoutConfig config = receiptLayout();
    return config;
}

SlotLayoutResult LayOutReceiptPanel(const std::vector<DefinitionRow>& rows)
{
    return layoutSlots(ReceiptEditorLayout(), fielddefs::slotRows(fielddefs::ReceiptKind(), rows));
}

namespace {

constexpr int kOwnerTop0 = 7;
constexpr int kOwnerLabelOffset = 3;
constexpr int kNoteSlot = 21;

int ownerEditorTop(int row) { return kOwnerTop0 + 20 * (row - 1); }

bool empty(const SlotLayoutResult& r, int slot) { return r.labels.at(slot).caption == kUndefined; }
bool allEmpty(const SlotLayoutResult& r, int from, int to)
{
    for (int s = from; s <= to; ++s)
        if (!empty(r, s))
            return false;
    return true;
}

// A first-column caption and its editors (those standing in its slot) into the slot `to` of an empty row.
void moveFirstColumn(SlotLayoutResult& r, int from, int to)
{
    const int left = ReceiptEditorLayout().geometry.lefts[0];
    for (auto& [name, e] : r.editors)
        if (e.placed && e.left == left && e.top == ownerEditorTop(rowOf(from)))
            e.top = ownerEditorTop(rowOf(to));
    LabelPlace& target = r.labels[to];
    target.caption = r.labels[from].caption;
    target.visible = true;
    r.labels[from].caption = kUndefined;
    r.labels[from].visible = false;
}

void finishOrderPanel(SlotLayoutResult& r)
{
    // Captions of rows 4 and 5 up, each rule on what the rules before it left.
    if (allEmpty(r, 5, 12)) {
        if (!empty(r, 13))
            moveFirstColumn(r, 13, 5);
        else if (!empty(r, 17))
            moveFirstColumn(r, 17, 5);
    }
    if (allEmpty(r, 9, 12)) {
        if (!empty(r, 13))
            moveFirstColumn(r, 13, 9);
        else if (!empty(r, 17))
            moveFirstColumn(r, 17, 9);
    }
    if (allEmpty(r, 13, 16) && !empty(r, 17))
        moveFirstColumn(r, 17, 13);

    LabelPlace& note = r.labels[kNoteSlot];
    EditorPlace* noteEditor = r.editors.count(kNoteEditor) ? &r.editors[kNoteEditor] : nullptr;
    if (!empty(r, kNoteSlot)) {
        const std::pair<std::pair<int, int>, int> rules[] = {{{5, 12}, 2}, {{9, 12}, 3}, {{13, 16}, 4}, {{17, 20}, 5}};
        for (const auto& [range, row] : rules)
            if (allEmpty(r, range.first, range.second) && note.top > ownerEditorTop(row) + kOwnerLabelOffset) {
                note.top = ownerEditorTop(row) + kOwnerLabelOffset;
                if (noteEditor)
                    noteEditor->top = ownerEditorTop(row);
                r.noteRow = row;
                break;
            }
    }
    // No note placed: its editor stays below its label.
    const bool notePlaced = noteEditor && noteEditor->placed;
    r.panelHeight = notePlaced ? noteEditor->top + 28 : note.top;
}

void finishClientPanel(SlotLayoutResult& r)
{
    LabelPlace& note = r.labels[kNoteSlot];
    if (r.noteRow >= 1 && r.noteRow <= 5)
        note.top = ownerEditorTop(r.noteRow) + 2;
    int lowest = 0;
    for (const auto& [slot, l] : r.labels)
        if (slot >= 3 && l.visible)
            lowest = std::max(lowest, l.top);
    r.panelHeight = 25 + lowest;
}

} // namespace

void applyReceiptPanel(const SlotLayoutConfig& config, const SlotLayoutResult& result, QWidget* panel, TQZDataSource* source)
{
    applySlotLayout(config, result, panel, source);
    NumberRoundings roundings;
    roundings.billAmount = receiptAmountRounding();
    applyNumberRules(config, panel, roundings);
    std::map<QString, QString> captions;
    for (int n = 1; n <= 4; ++n) {
        const QString column = QStringLiteral("SELL_PAY_TEXT_FIELD%1").arg(n);
        captions[column] = gReceiptCaptions.value(column);
    }
    connectSlotEditors(config, panel, source, captions);
}

const SlotLayoutConfig& OwnerReceiptLayout(ReceiptOwner owner)
{
    static const SlotLayoutConfig order = [] {
        SlotLayoutConfig c = receiptLayout(kOwnerTop0, kOwnerLabelOffset);
        c.pullUpNote = false; // the window's own rules
        return c;
    }();
    static const SlotLayoutConfig client = receiptLayout(kOwnerTop0, kOwnerLabelOffset);
    return owner == ReceiptOwner::Order ? order : client;
}

SlotLayoutResult LayOutOwnerReceiptPanel(ReceiptOwner owner, const std::vector<DefinitionRow>& rows)
{
    SlotLayoutResult r = layoutSlots(OwnerReceiptLayout(owner), fielddefs::slotRows(fielddefs::ReceiptKind(), rows));
    if (owner == ReceiptOwner::Order)
        finishOrderPanel(r);
    else
        finishClientPanel(r);
    return r;
}

} // namespace qz::receipts
