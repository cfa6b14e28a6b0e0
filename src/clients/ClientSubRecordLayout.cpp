// The contact and affair editors' panel: every column, number and name
// included, stands where its definition row puts it.
#include "ClientSubRecordLayout.h"

#include "ClientSubRecords.h"

#include <map>

namespace qz::clients {

using namespace slotlayout;

namespace {

// Describes the editor panel as data for the slot engine and works out which editor ends up in
// which slot. A configuration is built once per module from its column names and handed out by
// reference. subRecordSlots then replays the definition rows against that configuration, in order,
// and keeps names rather than widgets; the editor window turns those names into controls and asks
// first() for the one to require and focus.
SlotLayoutConfig buildConfig(const SubRecordModule& m)
{
    SlotLayoutConfig c;
    c.slotCount = 20;
    c.noteSlot = 21;
    c.hideFrom = 1;
    c.initialCaptions = {{1, QStringLiteral("档案编号")}, {2, QStringLiteral("档案名称")}};
    c.widenFirstRow = 1;
    c.widenLastRow = 4;
    c.widenSlotOne = true;
    c.noteEditor = QStringLiteral("QZDBEdit_") + m.noteColumn();
    // Five rows of four label edges, matching the 20 ordinary slots; the note's label has its own
    // edge below.
    c.geometry.labelRights = {{61, 262, 463, 664}, {61, 262, 463, 664}, {61, 262, 463, 664},
                              {60, 262, 462, 663}, {60, 262, 462, 663}};
    c.geometry.noteLabelRight = 61;

    // Takes the member by value and overwrites its slot range, so a range set before the call is
    // lost.
    auto add = [&](Member member) {
        member.firstSlot = 1; // no slot is kept for anyone
        member.lastSlot = 20;
        c.members.push_back(member);
    };
    for (int n = 1; n <= 4; ++n)
        add(member(Placer::Date, m.dateColumn(n), {QStringLiteral("D")}, QStringLiteral("QZDBComboEdit") + m.dateColumn(n),
                   EditorClass::Date));
    for (int n = 1; n <= 12; ++n) {
        // One column gets two editors, a pick list and a typed one. The find type of the
        // definition row decides which of them is used.
        auto [pick, text] = textTwins(m.textColumn(n), m.pickListTable(n));
        add(pick);
        add(text);
    }
    for (const QString& column : {m.numberColumn(), m.nameColumn()}) {
        Member typed = member(Placer::Text, column, {QStringLiteral("T")}, QStringLiteral("QZDBEdit_") + column, EditorClass::Plain);
        // The flag has a second use: subRecordSlots enters an editor in textBySlot only when it is
        // set.
        typed.widens = true;
        add(typed);
    }
    Member note = member(Placer::Text, m.noteColumn(), {QStringLiteral("T")}, c.noteEditor, EditorClass::Plain);
    note.widens = true;
    note.width = c.geometry.noteWidth;
    add(note);
    // Has to follow the add directly: add stored a copy with the last slot at 20, and back() is
    // the note only until the next member is added.
    c.members.back().lastSlot = c.noteSlot; // the note alone may take its own row
    for (int n = 1; n <= 4; ++n) {
        Member number = member(Placer::Number, m.numberFieldColumn(n), {QStringLiteral("T")},
                               QStringLiteral("QZDBEdit_") + m.numberFieldColumn(n), EditorClass::Number);
        number.maxLength = 12;
        add(number);
    }
    return c;
}

} // namespace

const SlotLayoutConfig& SubRecordEditorLayout(const SubRecordModule& m)
{
    // Built at the first call and kept, so callers may hold the reference. The prefix is the key,
    // and at() throws for a prefix other than these two.
    static const std::map<QString, SlotLayoutConfig> configs{{ContactModule().prefix, buildConfig(ContactModule())},
                                                             {AffairModule().prefix, buildConfig(AffairModule())}};
    return configs.at(m.prefix);
}

QString SubRecordSlots::first(int* slot) const
{
    // Going upwards makes slot 1 win when it is filled; with slots 4, 9 and 21 filled the answer
    // is 4, and the note's slot 21 counts only when 1 to 20 are empty.
    for (int s = 1; s <= 21; ++s)
        if (!bySlot[size_t(s - 1)].isEmpty()) {
            if (slot)
                *slot = s;
            return bySlot[size_t(s - 1)];
        }
    if (slot)
        *slot = 0;
    return {};
}

SubRecordSlots subRecordSlots(const SlotLayoutConfig& config, const std::vector<DefinitionRow>& rows)
{
    SubRecordSlots out;
    auto vacate = [&](const QString& editor) {
        for (QString& e : out.bySlot)
            if (e == editor)
                e.clear();
    };
    for (const DefinitionRow& row : rows) {
        // The placers' order, as the engine tries them.
        const Member* found = nullptr;
        // The first match stands, by placer first and by the configuration's order second. A row
        // must agree in both column and find type; otherwise it places nothing.
        for (Placer p : {Placer::Date, Placer::PickList, Placer::Text, Placer::Number})
            for (const Member& m : config.members)
                if (!found && m.placer == p && m.column == row.fieldName && m.kinds.contains(row.findType))
                    found = &m;
        if (!found)
            continue;
        // Done before the range check, so a row whose slot is out of range still takes its twin
        // off the panel.
        if (!found->twin.isEmpty())
            vacate(found->twin); // parked out of view
        const int slot = slotOf(row.order);
        // Slot 21 passes for the note, whose last slot is 21, but not for the other members, which
        // end at 20. An editor placed by an earlier row keeps its place.
        if (slot < found->firstSlot || slot > found->lastSlot)
            continue; // bound, but not moved
        // An editor stands in one slot at a time: if a second row moves it from slot 2 to slot 5,
        // slot 2 is emptied first.
        vacate(found->editor);
        out.bySlot[size_t(slot - 1)] = found->editor;
        // textBySlot has 20 entries, so the note in slot 21 must not be written there.
        if (found->widens && slot <= 20)
            out.textBySlot[size_t(slot - 1)] = found->editor;
    }
    return out;
}

} // namespace qz::clients
