// The employee editor's panel: number, name and note fixed; 18 slots for
// dates, texts (typed or from their pick lists) and numbers.
#include "EmployeeFieldLayout.h"

#include "QZFieldCatalogues.h"

namespace qz {

using namespace slotlayout;

// The lambda runs once, on the first call; later calls return the same object.
const SlotLayoutConfig& EmployeeEditorLayout()
{
    static const SlotLayoutConfig config = [] {
        SlotLayoutConfig c;
        // Slots 1 and 2 belong to number and name, so 3 to 20 are the 18 free ones, and the note
        // sits outside the count at 21.
        c.slotCount = 20;
        c.noteSlot = 21;
        c.hideFrom = 3;
        c.widenFirstRow = 1;
        c.widenLastRow = 5;
        c.noteEditor = QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_NOTE");
        // noteEditor must already be set, because the note's entry copies it.
        c.fixed = {
            {QStringLiteral("EMPLOYEE_ID"), 1, QStringLiteral("QZDBEdit_EMPLOYEE_ID"), 0, true, 0, {}, EditorClass::Plain, 0},
            {QStringLiteral("EMPLOYEE_NAME"), 2, QStringLiteral("QZDBEdit_EMPLOYEE_NAME"), 1, true, 0, {}, EditorClass::Plain, 0},
            {QStringLiteral("EMPLOYEE_TEXT_NOTE"), 21, c.noteEditor, 22, true, 0, {}, EditorClass::Plain, 738},
        };
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n);
            // "D" is the find type that the default definitions give to date fields.
            c.members.push_back(member(Placer::Date, column, {QStringLiteral("D")}, QStringLiteral("QZDBComboEdit_") + column,
                                       EditorClass::Date));
        }
        for (int n = 1; n <= 12; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n);
            // Each text column yields two members, a pick list and a plain editor, so 12 columns
            // add 24. The catalogue entry is dereferenced unchecked, so it must exist for all
            // twelve.
            auto [pick, text] = textTwins(column, fielddefs::EmployeeKind().column(column)->pickListTable);
            c.members.push_back(pick);
            c.members.push_back(text);
        }
        for (int n = 1; n <= 6; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(n);
            Member m = member(Placer::Number, column, {QStringLiteral("T")}, QStringLiteral("QZDBEdit_") + column,
                              EditorClass::Number);
            m.maxLength = 12;
            c.members.push_back(m);
        }
        return c;
    }();
    return config;
}

} // namespace qz
