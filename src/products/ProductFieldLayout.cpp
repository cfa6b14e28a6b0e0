// The product editor's panel: 6 rows of 4 slots and the note row; slot 1 the
// number (widened over empty slots 2 to 4), slot 25 the note.
#include "ProductFieldLayout.h"

#include "QZFieldCatalogues.h"

namespace qz {

using namespace slotlayout;

// Describes, as data, where each product column may sit on a product panel and which named editor
// shows it; LayOutProductPanel takes such a description and applies it. The editor's configuration
// is built in full, and the picker's is a copy of it with its own geometry and a few changed
// members, so a column added to the first appears in both. Each is built once, on the first call,
// and then shared by constant reference.
const SlotLayoutConfig& ProductEditorLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c;
        c.slotCount = 24;
        c.noteSlot = 25;
        c.hideFrom = 3;
        c.widenSlotOne = true;
        c.widenFirstRow = 1;
        c.widenLastRow = 6;
        c.pickListEnterOnlyWhenEmpty = true;
        c.noteEditor = QStringLiteral("QZDBEdit_ENDPRODUCT_TEXT_NOTE");
        // noteEditor must be set before this list, which copies it into the note's step.
        c.fixed = {
            {QStringLiteral("ENDPRODUCT_ID"), 1, QStringLiteral("QZDBEdit_ENDPRODUCT_ID"), 0, true, 1, {}, EditorClass::Plain, 0},
            {QStringLiteral("ENDPRODUCT_TEXT_NOTE"), 25, c.noteEditor, 25, true, 0, {}, EditorClass::Plain, 738},
        };
        auto add = [&c](Placer placer, const QString& column, const char* kind, const QString& editor, EditorClass cls,
                        int firstSlot) -> Member& {
            Member m = member(placer, column, {QString::fromLatin1(kind)}, editor, cls);
            m.firstSlot = firstSlot;
            m.lastSlot = 25;
            c.members.push_back(m);
            // The reference points into the vector and is valid only until the next add, which may
            // move the members. Finish setting one member before adding another.
            return c.members.back();
        };
        for (int n = 1; n <= 2; ++n) {
            const QString column = QStringLiteral("ENDPRODUCT_DATE_FIELD%1").arg(n);
            add(Placer::Date, column, "D", QStringLiteral("QZDBComboEditENDPRODUCT_DATE_FIELD%1").arg(n), EditorClass::Date, 2);
        }
        // Each text field is entered twice, here as a pick list ("DT") and further down as plain
        // text ("T"), and each names the other's editor as its twin. For n = 3 these are
        // QZDBComboEdit_ENDPRODUCT_TEXT_FIELD3 and QZDBEdit_ENDPRODUCT_TEXT_FIELD3. The list table
        // comes from the catalogue, or is QZ_ENDPRODUCT_TEXT_FIELD3_TABLE if the column is not in
        // it.
        for (int n = 1; n <= 6; ++n) {
            const QString column = QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n);
            Member& pick = add(Placer::PickList, column, "DT", QStringLiteral("QZDBComboEdit_") + column, EditorClass::PickList, 2);
            pick.widens = true;
            pick.twin = QStringLiteral("QZDBEdit_") + column;
            pick.pickListTable = fielddefs::ProductKind().column(column)
                                     ? fielddefs::ProductKind().column(column)->pickListTable
                                     : QStringLiteral("QZ_%1_TABLE").arg(column);
        }
        Member& unit = add(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), "DT", QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"),
                           EditorClass::PickList, 2);
        unit.labelColour = TColor(255);
        for (int n = 1; n <= 6; ++n) {
            const QString column = QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n);
            Member& text = add(Placer::Text, column, "T", QStringLiteral("QZDBEdit_") + column, EditorClass::Plain, 2);
            text.widens = true;
            text.twin = QStringLiteral("QZDBComboEdit_") + column;
        }
        // The note has no placer: its fixed step puts it in its own row by its column alone.
        for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
            add(Placer::Text, QString::fromLatin1(column), "T", QStringLiteral("QZDBEdit_") + QString::fromLatin1(column),
                EditorClass::Plain, 2)
                .widens = true;
        for (const char* column : {"ENDPRODUCT_NUMBER_FIELD1", "ENDPRODUCT_NUMBER_FIELD2", "ENDPRODUCT_NUMBER",
                                   "ENDPRODUCT_NUMBER_NEW", "ENDPRODUCT_MIN_NUMBER", "ENDPRODUCT_MAX_NUMBER"}) {
            const QString name = QString::fromLatin1(column);
            // True for the stock and its two limits, which take 15 characters. The new stock ends
            // in _NUMBER_NEW and so, like the two free number fields, takes 12.
            const bool stock = name == QLatin1String("ENDPRODUCT_NUMBER") || name.endsWith(QLatin1String("_MIN_NUMBER"))
                || name.endsWith(QLatin1String("_MAX_NUMBER"));
            add(Placer::Number, name, "T", QStringLiteral("QZDBEdit_") + name, EditorClass::Number, 1).maxLength = stock ? 15 : 12;
        }
        add(Placer::Number, QStringLiteral("ENDPRODUCT_SELL_PRICE"), "T", QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE"),
            EditorClass::NumberButton, 1)
            .maxLength = 20;
        return c;
    }();
    return config;
}

const SlotLayoutConfig& ProductPickerLayout()
{
    static const SlotLayoutConfig config = [] {
        // A copy, so the changes below do not reach the editor's own configuration.
        SlotLayoutConfig c = ProductEditorLayout();
        c.widenSlotOne = false;
        c.heightMargin = 25;
        // The four values must stay in step: the lefts lie 185 apart, and the note's 685 runs from
        // 59 to 744, the right edge of the last editor (614 + 130).
        c.geometry.lefts = {59, 244, 429, 614};
        c.geometry.top0 = 4;
        c.geometry.editorWidth = 130;
        c.geometry.columnPitch = 185;
        c.geometry.noteWidth = 685;
        c.geometry.noteLabelRight = 57;
        // Only steps with a width of their own are changed: the note goes from 738 to 685, while
        // the number keeps its 0.
        for (FixedStep& f : c.fixed)
            if (f.width)
                f.width = c.geometry.noteWidth;
        for (Member& m : c.members) {
            if (m.column == QLatin1String("ENDPRODUCT_SELL_PRICE")) {
                // The picker shows the price in a plain number editor, without the button the
                // product editor has there.
                m.editor = QStringLiteral("QZDBEdit_ENDPRODUCT_SELL_PRICE");
                m.editorClass = EditorClass::Number;
                m.maxLength = 10;
                m.makeVisible = true;
                m.raise = true;
            } else if (m.column == QLatin1String("ENDPRODUCT_NUMBER") || m.column == QLatin1String("ENDPRODUCT_NUMBER_NEW")) {
                m.labelColour = TColor(0);
            }
        }
        return c;
    }();
    return config;
}

} // namespace qz
