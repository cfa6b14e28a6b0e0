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

ChangeRule changeRule(bool contains, std::initializer_list<const char*> texts, ModeEffect effect)
{
    ChangeRule r;
    r.contains = contains;
    for (const char* t : texts)
        r.texts << QString::fromUtf8(t);
    r.effect = effect;
    return r;
}

void proposeKeySlot(DesignerMember& m, int button, const char* column, const char* displayName, const char* findType)
{
    m.keySlot(button, QString::fromLatin1(column), QString::fromUtf8(displayName), QString::fromLatin1(findType));
    const CatalogueColumn* c = m.kind->column(QString::fromLatin1(column));
    FieldDefinition& p = m.buttons.at(size_t(button - 1)).proposal;
    p.fieldType = c->fieldType;
    p.width = QString::number(c->width);
    p.displayWidth = QString::number(c->displayWidth);
}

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
    pick.twin = text.editor;
    text.twin = pick.editor;
    c.members.push_back(pick);
    c.members.push_back(text);
    const size_t n = c.members.size();
    return {&c.members[n - 2], &c.members[n - 1]};
}

void clearTabStops(SlotLayoutConfig& c, std::initializer_list<const char*> editors)
{
    for (Member& m : c.members)
        for (const char* e : editors)
            if (m.editor == QLatin1String(e))
                m.noTabStop = true;
}

namespace {

// Every user's layouts of these grids go, all or none.
void clearLayouts(const std::vector<QString>& tables)
{
    Database& db = Database::get(DbName());
    Transaction t(db);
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

BillFieldsChanged OpenBillFieldDesigners(const BillFieldDesigners& designers, TQZQuery* headerDefinitions,
                                         TQZQuery* lineDefinitions)
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return BillFieldsChanged::None;
    }
    switch (ChooseOf2(designers.headerChoice, designers.lineChoice, QStringLiteral("操作选择"))) {
    case 1:
        if (!OpenFieldDesigner(designers.makeHeader, headerDefinitions))
            return BillFieldsChanged::None;
        clearLayouts(designers.headerLayouts);
        reopen(headerDefinitions);
        return BillFieldsChanged::Header;
    case 2:
        if (!OpenFieldDesigner(designers.makeLines, lineDefinitions))
            return BillFieldsChanged::None;
        clearLayouts(designers.lineLayouts);
        reopen(lineDefinitions);
        if (!findDefinition(loadDefinitions(Database::get(DbName()), designers.lineKind->table), designers.quantityColumn))
            ShowPrompt(QStringLiteral("产品数量字段必须选择: 1产品数量字段"));
        return BillFieldsChanged::Lines;
    default:
        return BillFieldsChanged::None;
    }
}

} // namespace qz::fielddefs
