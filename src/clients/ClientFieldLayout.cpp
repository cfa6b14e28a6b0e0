// The client panel: number and name in row 1, 18 free slots, the address and
// the note in full rows below the grid that move up under the last used row.
#include "ClientFieldLayout.h"

#include "QZFieldCatalogues.h"

namespace qz {

using namespace slotlayout;

namespace {

SlotLayoutConfig clientLayout(bool card)
{
    SlotLayoutConfig c;
    c.slotCount = 20;
    c.addressSlot = 21;
    c.noteSlot = 22;
    c.hideFrom = 3;
    c.widenFirstRow = 1;
    c.widenLastRow = 4;
    // Rows 4 and 5 sit one pixel further left in columns 1, 3 and 4.
    c.geometry.labelRights = {{61, 262, 463, 664}, {61, 262, 463, 664}, {61, 262, 463, 664},
                              {60, 262, 462, 663}, {60, 262, 462, 663}};
    c.geometry.noteLabelRight = 61;
    c.noteEditor = QStringLiteral("QZDBEdit_TEXT_NOTE");
    c.addressEditor = QStringLiteral("QZDBEdit_CLIENT_ADD");
    c.fixed = {
        {QStringLiteral("CLIENT_ID"), 1, QStringLiteral("QZDBEdit41"), 1, true, 0, {}, EditorClass::Plain, 0},
        {QStringLiteral("CLIENT_NAME"), 2, QStringLiteral("QZDBEdit5"), 2, true, 2, {}, EditorClass::Plain, 0},
        {QStringLiteral("CLIENT_ADD"), 21, c.addressEditor, 21, true, 0, {}, EditorClass::Plain, 738},
        {QStringLiteral("CLIENT_TEXT_NOTE"), 22, c.noteEditor, card ? 26 : 22, true, 0, {}, EditorClass::Plain, 738},
    };
    const EditorClass dateClass = card ? EditorClass::Plain : EditorClass::Date;
    const EditorClass pickClass = card ? EditorClass::Plain : EditorClass::PickList;
    for (int n = 1; n <= 3; ++n)
        c.members.push_back(member(Placer::Date, QStringLiteral("CLIENT_DATE_FIELD%1").arg(n), {QStringLiteral("D")},
                                   QStringLiteral("QZDBComboEdit_DATE_FIELD%1").arg(n), dateClass));
    for (int n = 1; n <= 6; ++n) {
        const QString column = QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n);
        Member pick = member(Placer::PickList, column, {QStringLiteral("DT")}, QStringLiteral("QZDBComboEdit_") + column,
                             pickClass);
        pick.widens = true;
        pick.twin = QStringLiteral("QZDBEdit_") + column;
        if (!card)
            pick.pickListTable = fielddefs::ClientKind().column(column)->pickListTable;
        Member text = pick;
        text.placer = Placer::Text;
        text.kinds = {QStringLiteral("T")};
        std::swap(text.editor, text.twin);
        text.editorClass = EditorClass::Plain;
        text.pickListTable.clear();
        c.members.push_back(pick);
        c.members.push_back(text);
    }
    Member kind = member(Placer::PickList, QStringLiteral("CLIENT_KIND_NAME"), {QStringLiteral("DT")},
                         QStringLiteral("QZDBComboEdit_CLIENT_KIND_NAME"), EditorClass::PickList);
    if (!card)
        kind.labelColour = 0xFF0000; // clBlue
    c.members.push_back(kind);
    c.members.push_back(member(Placer::PickList, QStringLiteral("CLIENT_EMPLOYEE_NAME"), {QStringLiteral("DT")},
                               QStringLiteral("QZDBComboEdit_CLIENT_EMPLOYEE_NAME"), pickClass));
    for (const char* column : {"CLIENT_RELATION_NAME", "CLIENT_PHONE"}) {
        Member m = member(Placer::Text, QString::fromLatin1(column), {QStringLiteral("T")},
                          QStringLiteral("QZDBEdit_") + QString::fromLatin1(column), EditorClass::Plain);
        m.widens = true;
        c.members.push_back(m);
    }
    for (int n = 1; n <= 3; ++n) {
        Member m = member(Placer::Number, QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), {QStringLiteral("T")},
                          QStringLiteral("QZDBEdit_NUMBER_FIELD%1").arg(n), card ? EditorClass::Plain : EditorClass::Number);
        m.maxLength = 12;
        c.members.push_back(m);
    }
    return c;
}

} // namespace

const SlotLayoutConfig& ClientEditorLayout()
{
    static const SlotLayoutConfig config = clientLayout(false);
    return config;
}

const SlotLayoutConfig& ClientCardLayout()
{
    static const SlotLayoutConfig config = clientLayout(true);
    return config;
}

} // namespace qz
