// The receipt panel: every column may take any slot its input kind allows;
// only the note has a row of its own.
#include "ReceiptFieldLayout.h"

namespace qz::receipts {

using namespace slotlayout;

namespace {

SlotLayoutConfig receiptLayout()
{
    SlotLayoutConfig c;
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

SlotLayoutResult LayOutReceiptPanel(const std::vector<DefinitionRow>& rows) { return layoutSlots(ReceiptEditorLayout(), rows); }

} // namespace qz::receipts
