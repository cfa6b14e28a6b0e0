// The builders of the bill kinds' member data and the entry point of their lists.
#include "BillFieldForms.h"

#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "TQZQuery.h"

using namespace qz::slotlayout;

namespace qz::fielddefs {

// The texts are Chinese labels, so they are decoded as UTF-8; the Latin-1 conversion used for
// column names in this unit would garble them.
ChangeRule changeRule(bool contains, std::initializer_list<const char*> texts, ModeEffect effect)
{
    ChangeRule r;
    r.contains = contains;
    for (const char* t : texts)
        r.texts << QString::fromUtf8(t);
    r.effect = effect;
    return r;
}

// Needs m.kind set, m.buttons already sized and a column that the catalogue knows, since its entry
// is used directly. Buttons count from 1: button 21 is buttons[20], and at() throws for a number
// out of range. keySlot comes first, then the catalogue's type and widths are written into the
// proposal.
void proposeKeySlot(DesignerMember& m, int button, const char* column, const char* displayName, const char* findType)
{
    m.keySlot(button, QString::fromLatin1(column), QString::fromUtf8(displayName), QString::fromLatin1(findType));
    const CatalogueColumn* c = m.kind->column(QString::fromLatin1(column));
    FieldDefinition& p = m.buttons.at(size_t(button - 1)).proposal;
    p.fieldType = c->fieldType;
    p.width = QString::number(c->width);
    p.displayWidth = QString::number(c->displayWidth);
}

// The editor name is put together from prefix and column: "QZDBEdit_" with "CLIENT_PHONE" gives
// "QZDBEdit_CLIENT_PHONE", so column and editor must share their name. Where they differ, the
// member has to be built by hand.
void addPreviewColumns(SlotLayoutConfig& c, Placer placer, const char* kind, const char* editorPrefix, EditorClass cls,
                       int firstSlot, std::initializer_list<const char*> columns)
{
    for (const char* column : columns)
        c.members.push_back(PreviewMember(placer, QString::fromLatin1(column), QString::fromLatin1(kind),
                                          QString::fromLatin1(editorPrefix) + QString::fromLatin1(column), cls, firstSlot, 20));
}

std::pair<Member*, Member*> addPreviewTwins(SlotLayoutConfig& c, const QString& column, const QString& editorStem,
                                            int firstSlot, int lastSlot)
{
    Member pick = PreviewMember(Placer::PickList, column, QStringLiteral("DT"), QStringLiteral("QZDBComboEdit_") + editorStem,
                                EditorClass::PickList, firstSlot, lastSlot);
    Member text = PreviewMember(Placer::Text, column, QStringLiteral("T"), QStringLiteral("QZDBEdit_") + editorStem,
                                EditorClass::Plain, firstSlot, lastSlot);
    // Twins refer to each other by editor name, not by pointer, so the link survives when the
    // member list grows and its elements move.
    pick.twin = text.editor;
    text.twin = pick.editor;
    c.members.push_back(pick);
    c.members.push_back(text);
    // The addresses are taken after both insertions, because the second may move the first. For
    // the same reason the caller should finish with the returned pointers before adding more
    // members.
    const size_t n = c.members.size();
    return {&c.members[n - 2], &c.members[n - 1]};
}

// Works only on members already in the configuration, so it is called after they are added. Names
// are compared whole, and a name that matches no member is passed over silently.
void clearTabStops(SlotLayoutConfig& c, std::initializer_list<const char*> editors)
{
    for (Member& m : c.members)
        for (const char* e : editors)
            if (m.editor == QLatin1String(e))
                m.noTabStop = true;
}

void keepHeaderKeys(FieldDialogMember& m, const BillHeaderKeys& keys)
{
    const QString number = QString::fromLatin1(keys.number), date = QString::fromLatin1(keys.date),
                  note = QString::fromLatin1(keys.note);
    m.openAsChosen({number, date, note});
    // The assignment replaces the whole rule list, so rules added to the member before this call
    // are lost; further ones belong after it.
    m.slotRules = {
        {number, QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"单据编号字段\"")},
        {date, QStringLiteral("2"), 0, QStringLiteral("第二个字段才能是\"单据日期字段\"")},
        {note, QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"单据备注字段\"")},
    };
}

void keepLineKeys(FieldDialogMember& m, const char* number, const char* product, const char* note)
{
    m.sortKeyShown = false;
    m.openAsChosen({QString::fromLatin1(number), QString::fromLatin1(product), QString::fromLatin1(note)});
    // Must follow openAsChosen, which has just set the note up like the other two keys; this call
    // then gives the note its own opening. Number and product get no slot rule, so only the note
    // is tied to a place.
    m.openWithMode({note}, OpeningMode::ByFindType, false); // a picked note stays picked
    m.slotRules = {
        {QString::fromLatin1(note), QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"产品备注字段\"")},
    };
}

// Both lists must hold three entries in the order number, date, note, since they are read by index
// without a length check. The upper part is 70 less than the window: a height of 252 gives 182.
void billHeaderDesigner(DesignerMember& m, const RecordKind& kind, int height, const BillHeaderKeys& keys,
                        std::initializer_list<const char*> proposals, std::initializer_list<const char*> leading)
{
    m.clientSize = {809, height};
    m.upperHeight = height - 70;
    m.hint = {QStringLiteral("字符字段4、备注字段 可以输入160英文字符,其他字符字段可以输入50个英文字符"), {188, 136, 440, 14}};
    m.kind = &kind;
    m.buttons.resize(21);
    const char* columns[] = {keys.number, keys.date, keys.note};
    const int fixedSlots[] = {1, 2, 21};
    const char* kinds[] = {"T", "D", "T"};
    // The preview is assigned as a whole, so it has to come before the loop that appends its
    // leading rows. Kind and buttons are likewise set earlier because proposeKeySlot reads both.
    m.preview = DesignerPreview(20, 21, 738);
    // The fixed slots take their own captions first; their rows override them.
    for (size_t i = 0; i < 3; ++i) {
        // The three arrays run in parallel: for i = 2 the note column goes to slot 21 with kind
        // "T", for i = 1 the date to slot 2 with kind "D".
        proposeKeySlot(m, fixedSlots[i], columns[i], proposals.begin()[i], kinds[i]);
        m.preview.leadingRows.push_back({QString::fromLatin1(columns[i]), QString::fromUtf8(leading.begin()[i]),
                                         QString::fromLatin1(kinds[i]), QString::number(fixedSlots[i])});
    }
}

void billLineDesigner(DesignerMember& m, const RecordKind& kind, const char* note)
{
    m.clientSize = {809, 214};
    m.upperHeight = 144;
    m.kind = &kind;
    m.buttons.resize(21);
    // Kind and the 21 buttons must be in place by now. No find type is passed, so the note takes
    // the default "T".
    proposeKeySlot(m, 21, note, "备注");
    m.preview = DesignerPreview(20, 21, 740);
}

void addLineNotePair(SlotLayoutConfig& c, const char* column, const QString& pickedEditor, const QString& typedEditor)
{
    for (bool picked : {true, false}) {
        // The first pass adds the picked member, the second the typed one. No twin name is set on
        // either, so neither parks the other, though both are pinned to slot 21.
        Member note = PreviewMember(picked ? Placer::PickList : Placer::Text, QString::fromLatin1(column),
                                    picked ? QStringLiteral("DT") : QStringLiteral("T"), picked ? pickedEditor : typedEditor,
                                    picked ? EditorClass::PickList : EditorClass::Plain, 21, 21);
        note.fixedSlot = 21;
        note.fixedTab = 21;
        note.width = picked ? 135 : 740;
        c.members.push_back(note);
    }
}

namespace {

// Every user's layouts of these grids go, all or none.
void clearLayouts(const std::vector<QString>& tables)
{
    Database& db = Database::get(DbName());
    Transaction t(db);
    // Table names cannot be bound as SQL parameters, hence the joined text. The commit follows the
    // loop, so a delete that throws leaves it unreached.
    for (const QString& table : tables)
        db.exec(QStringLiteral("DELETE FROM ") + table);
    t.commit();
}

void reopen(TQZQuery* definitions)
{
    if (!definitions)
        return;
    definitions->CloseData();
    definitions->OpenData();
}

} // namespace

bool OpenDesignerDroppingLayouts(TQZSetFieldForm* (*make)(), TQZQuery* definitions, const std::vector<QString>& layouts)
{
    if (!OpenFieldDesigner(make, definitions))
        return false;
    // Reached only after a change; a cancelled designer leaves layouts and query as they were. The
    // stored layouts go before the definitions are read again, so a list that rebuilds on true
    // finds no layout made for the old columns.
    clearLayouts(layouts);
    reopen(definitions);
    return true;
}

BillFieldsChanged OpenBillFieldDesigners(const BillFieldDesigners& designers, TQZQuery* headerDefinitions,
                                         TQZQuery* lineDefinitions)
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return BillFieldsChanged::None;
    }
    // Any answer but 1 or 2 ends in the default branch and changes nothing.
    switch (ChooseOf2(designers.headerChoice, designers.lineChoice, QStringLiteral("操作选择"))) {
    case 1:
        return OpenDesignerDroppingLayouts(designers.makeHeader, headerDefinitions, designers.headerLayouts)
                   ? BillFieldsChanged::Header
                   : BillFieldsChanged::None;
    case 2:
        if (!OpenDesignerDroppingLayouts(designers.makeLines, lineDefinitions, designers.lineLayouts))
            return BillFieldsChanged::None;
        // The rows are read afresh from the database, so the check does not depend on
        // lineDefinitions, which may be null. It only warns: the change stays stored, and Lines is
        // still returned so that the list rebuilds. lineKind must be set for this branch.
        if (!findDefinition(loadDefinitions(Database::get(DbName()), designers.lineKind->table), designers.quantityColumn))
            ShowPrompt(QStringLiteral("产品数量字段必须选择: 1产品数量字段"));
        return BillFieldsChanged::Lines;
    default:
        return BillFieldsChanged::None;
    }
}

} // namespace qz::fielddefs
