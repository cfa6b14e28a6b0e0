// The quotation panels: four columns by five rows and the note row; dates,
// the product type and the numbers take slot 1 too, texts and lists from 2.
#include "QuotationFieldLayout.h"

#include "QZFieldReader.h"

#include <QPalette>
#include <QWidget>

namespace qz::quotations {

using namespace slotlayout;

namespace {

// A TColor keeps red in its lowest byte and blue in the third, the reverse of the usual hex
// notation; toQColor turns it round for Qt.
constexpr TColor kBlue = 0xFF0000; // RGB (0, 0, 255)
constexpr TColor kRed = 0x0000FF;  // RGB (255, 0, 0)
const QString kTypeEditor = QStringLiteral("QZDBComboEdit_ENDPRODUCT_TYPE_NAME");
const QString kUnitEditor = QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT");

// Builds everything the two panels share. They differ in the first top, the label offset and the
// product name's editor, which come in as arguments; the client panel adds its height settings
// afterwards.
SlotLayoutConfig panelConfig(int top0, int labelOffset, const QString& nameEditor, EditorClass nameClass)
{
    SlotLayoutConfig c;
    // Slots 1 to 20 fill five rows of four, so slots 1 to 4 are the first row, and the note has
    // slot 21 beneath them. The row range and the label table below must change together with this
    // count.
    c.slotCount = 20;
    c.noteSlot = 21;
    c.hideFrom = 3; // slots 1 and 2 keep their labels, "未定义" or not
    c.widenFirstRow = 1;
    c.widenLastRow = 5;
    c.initialCaptions = {{1, QStringLiteral("产品名称")}};
    c.pickListEnterOnlyWhenEmpty = true; // Enter on a filled text field moves on
    c.noteEditor = QStringLiteral("QZDBEdit_ENDPRODUCT_TEXT_NOTE");
    c.geometry.top0 = top0;
    c.geometry.labelOffset = labelOffset;
    // Right edges of the labels, one list per row and one number per column. Rows 4 and 5 sit one
    // pixel further left than rows 1 to 3, except in the second column.
    const std::vector<int> upper{61, 262, 463, 664}, lower{60, 262, 462, 663};
    c.geometry.labelRights = {upper, upper, upper, lower, lower};
    c.geometry.noteLabelRight = 60;
    c.fixed = {
        {QStringLiteral("ENDPRODUCT_QUOTE_DATE"), 1, QStringLiteral("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"), 0, false, 0, {},
         EditorClass::Date, 0},
        {QStringLiteral("ENDPRODUCT_TEXT_NOTE"), 21, c.noteEditor, 21, true, 21, {}, EditorClass::Plain, 738},
    };
    // Every editor keeps its own width in the note row; only the note spans it.
    auto add = [&c](Member m, int firstSlot, int width = 135) {
        m.firstSlot = firstSlot;
        // The note's slot is open to every member, so a definition may put any field there.
        m.lastSlot = 21;
        m.width = width;
        c.members.push_back(m);
        // Points into the vector and holds only until the next add, which may move the elements.
        // Use it at once, as the labelColour assignments do.
        return &c.members.back();
    };
    const QStringList dateKinds{QStringLiteral("D"), QStringLiteral("BS")};
    add(member(Placer::Date, QStringLiteral("ENDPRODUCT_DATE_FIELD1"), dateKinds, QStringLiteral("QZDBComboEditENDPRODUCT_DATE_FIELD1"),
               EditorClass::Date),
        1);
    add(member(Placer::Date, QStringLiteral("ENDPRODUCT_QUOTE_DATE"), dateKinds, QStringLiteral("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"),
               EditorClass::Date),
        1);
    // The type name goes with the dates because its definition carries the find type BS, one of
    // dateKinds; its editor is a pick list all the same.
    add(member(Placer::Date, QStringLiteral("ENDPRODUCT_TYPE_NAME"), dateKinds, kTypeEditor, EditorClass::PickList), 1)->labelColour =
        kBlue;
    std::vector<Member> typed;
    for (int n = 1; n <= 3; ++n) {
        const QString column = QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n);
        // Each text column has two members, one with a value list and one for plain typing. The
        // list version is added here and the plain one is kept back until the unit is in, so the
        // pick lists stay together.
        auto [pick, text] = textTwins(column, QStringLiteral("QZ_PENDPRODUCT_TEXT_FIELD%1_TABLE").arg(n));
        add(pick, 2);
        typed.push_back(text);
    }
    add(member(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("DT")}, kUnitEditor, EditorClass::PickList), 2)
        ->labelColour = kRed;
    for (const Member& t : typed)
        add(t, 2);
    auto text = [&](const QString& column, const QString& editor, EditorClass cls, int width = 135) {
        // Texts are the members marked as widening here; the numbers below are not, though they
        // carry the same find type T.
        Member m = member(Placer::Text, column, {QStringLiteral("T")}, editor, cls);
        m.widens = true;
        add(m, 2, width);
    };
    text(QStringLiteral("ENDPRODUCT_TEXT_NOTE"), c.noteEditor, EditorClass::Plain, 738);
    text(QStringLiteral("ENDPRODUCT_NAME"), nameEditor, nameClass);
    text(QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("QZDBEdit_ENDPRODUCT_STANDARD"), EditorClass::Plain);
    for (const char* column : {"ENDPRODUCT_NUMBER_FIELD1", "ENDPRODUCT_NUMBER_FIELD2", "ENDPRODUCT_QUOTE_NUMBER",
                               "ENDPRODUCT_NUMBER_NEW", "ENDPRODUCT_QUOTE_PRICE"}) {
        const QString name = QString::fromLatin1(column);
        Member m = member(Placer::Number, name, {QStringLiteral("T")}, QStringLiteral("QZDBEdit_") + name, EditorClass::Number);
        // The price takes up to 20 characters, the other four numbers 12.
        m.maxLength = name == QLatin1String("ENDPRODUCT_QUOTE_PRICE") ? 20 : 12;
        add(m, 1);
    }
    return c;
}

} // namespace

const QuotationPanel& QuotationEditorPanel()
{
    // Made on the first call and kept for the whole run, so callers may hold the reference. The 2
    // is the slot whose undefined label widens the product name.
    static const QuotationPanel panel{
        panelConfig(10, 4, QStringLiteral("QZDBEdit_ENDPRODUCT_NAME"), EditorClass::Plain), 2,
        QStringLiteral("QZDBEdit_ENDPRODUCT_NAME")};
    return panel;
}

const QuotationPanel& ClientQuotationPanel()
{
    static const QuotationPanel panel = [] {
        QuotationPanel p{panelConfig(7, 2, QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME"), EditorClass::PickList), 3,
                         QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME")};
        // Only this panel sets the height values, which is why they are not in panelConfig. Its
        // name rule looks at slot 3 instead of 2.
        p.config.heightMargin = 25;
        p.config.heightFrom = 3;
        return p;
    }();
    return panel;
}

SlotLayoutResult LayOutQuotationPanel(const QuotationPanel& panel, const std::vector<DefinitionRow>& rows)
{
    // Works on data alone and touches no widget, so the outcome can be examined without a window.
    SlotLayoutResult r = layoutSlots(panel.config, fielddefs::slotRows(fielddefs::QuotationKind(), rows));
    // The product name takes two columns while the tested slot is free, placed
    // or not; a wider width its neighbours gave it stays.
    if (r.label(panel.nameRuleSlot).caption == kUndefined) {
        // If the engine gave the name editor no entry, one is made here; it then needs a height of
        // its own, while an existing entry keeps the one it has.
        auto [it, added] = r.editors.try_emplace(panel.nameEditor);
        if (added)
            it->second.height = panel.config.geometry.editorHeight;
        const int twoColumns = panel.config.geometry.editorWidth + panel.config.geometry.columnPitch;
        // With an editor width of 135 and a column pitch of 201 the two columns make 336: a width
        // of 135 grows to that, a width of 500 stays.
        it->second.width = std::max(it->second.width, twoColumns);
    }
    return r;
}

void BuildQuotationPanel(const QuotationPanel& panel, QWidget* widget)
{
    // The editors must exist before they can be coloured. Only the text colour of each palette
    // changes, and an editor the panel lacks is passed over.
    buildSlotPanel(panel.config, widget);
    for (const auto& [name, colour] : {std::pair{kTypeEditor, kBlue}, std::pair{kUnitEditor, kRed}})
        if (auto* editor = widget->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            QPalette p = editor->palette();
            p.setColor(QPalette::Text, toQColor(colour));
            editor->setPalette(p);
        }
}

void ApplyQuotationPanel(const QuotationPanel& panel, QWidget* widget, TQZDataSource* source,
                         const std::vector<DefinitionRow>& rows)
{
    // The layout is worked out afresh from the rows each time, so this can be called again after
    // the definitions change; the widgets come from BuildQuotationPanel, which has to run first.
    applySlotLayout(panel.config, LayOutQuotationPanel(panel, rows), widget, source);
}

} // namespace qz::quotations
