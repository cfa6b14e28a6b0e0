// The contact and affair field dialogs and designers as member data, built
// once per prefix: every grid slot free, the note in slot 21.
#include "ClientSubRecordFieldForms.h"

#include "QZFieldCatalogues.h"

#include <utility>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace {

// Two builder functions turn a record kind and a column prefix into the data that drives a field
// dialog and a field designer. The MemberData functions call them with either the contact or the
// affair set, and each keeps its result in a function static. The constructors pass that shared
// object to their base class, so the classes hold almost no logic of their own. Each designer also
// carries a factory for the dialog of the same record kind.
const QString kContacts = QStringLiteral("TRUCK");
const QString kAffairs = QStringLiteral("DEMAND");

FieldDialogMember dialogMember(const RecordKind& kind, const QString& prefix)
{
    // Only the address of the kind is kept, and the finished member lives in a static, so the kind
    // passed in must exist until the program ends.
    FieldDialogMember m;
    m.kind = &kind;
    const QString number = prefix + QStringLiteral("_ID"), note = prefix + QStringLiteral("_TEXT_NOTE");
    // With the prefix TRUCK the first round fills TRUCK_DATE_FIELD1 and TRUCK_NUMBER_FIELD1. The
    // text columns get no opening entry here.
    for (int n = 1; n <= 4; ++n) {
        m.openings[prefix + QStringLiteral("_DATE_FIELD%1").arg(n)] = {false, OpeningMode::ByFindType, true, {}};
        m.openings[prefix + QStringLiteral("_NUMBER_FIELD%1").arg(n)] = {false, OpeningMode::Typed, true, {}};
    }
    // Number and name may be moved, replaced or removed; the note keeps its row.
    m.openings[number] = {false, OpeningMode::Typed, true, {}};
    m.openings[prefix + QStringLiteral("_NAME")] = {false, OpeningMode::Typed, true, {}};
    m.openings[note] = {true, OpeningMode::Typed, true, {}};
    m.changeRules = {
        {true, {QStringLiteral("日期字段")}, ModeEffect::Selected, {}},
        {true, {QStringLiteral("数据字段")}, ModeEffect::Typed, {}},
        {false, {QStringLiteral("编号字段"), QStringLiteral("名称字段"), QStringLiteral("备注字段")}, ModeEffect::Typed, {}},
    };
    // A rule ties a column to a slot, written as text: TRUCK_ID to "1", TRUCK_TEXT_NOTE to "21".
    // The name has no rule, while the employee dialog ties its name to slot 2.
    m.slotRules = {
        {number, QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"编号字段\"")},
        {note, QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"备注字段\"")},
    };
    return m;
}

// The word goes only into the object name, so "Truck" gives SetClientTruckFieldForm, and the title
// becomes the default title. makeDialog is a plain function pointer, so a lambda passed here must
// not capture anything.
DesignerMember designerMember(const RecordKind& kind, const QString& prefix, const QString& word, const QString& title,
                              TQZSelectFieldForm* (*makeDialog)())
{
    DesignerMember m;
    m.objectName = QStringLiteral("SetClient") + word + QStringLiteral("FieldForm");
    m.caption = QStringLiteral("资料字段设置窗口");
    m.defaultTitle = title;
    m.clientSize = {809, 227};
    m.upperHeight = 157;
    m.closeLeft = 404;
    m.hint = {QStringLiteral("字符字段11 和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符"), {176, 138, 456, 14}};
    m.kind = &kind;
    m.makeDialog = makeDialog;

    // Proposals of an empty table: the end time has no column until one is chosen.
    m.buttons.resize(21);
    const QString note = prefix + QStringLiteral("_TEXT_NOTE");
    // Buttons count from 1 and the list from 0: propose(6, ...) writes m.buttons[5]. The list must
    // already be resized, since the index is not checked. The name is read as UTF-8 because it is
    // Chinese; the widths are digits, for which Latin-1 is enough.
    auto propose = [&](int button, const QString& column, const char* name, const char* width, const char* displayWidth) {
        SlotButtonSpec& b = m.buttons[size_t(button - 1)];
        b.proposal = {column, QString::fromUtf8(name), QStringLiteral("String"), QStringLiteral("T"), QString::fromLatin1(width),
                      QString::fromLatin1(displayWidth), {}, {}};
        // True for 6, 7 and 9, false for 21: the note's proposal is not tied to the empty case.
        b.proposeOnlyWhenEmpty = button != 21;
    };
    propose(6, {}, "结束时间", "20", "13");
    propose(7, prefix + QStringLiteral("_TEXT_FIELD1"), "客户反馈", "50", "40");
    propose(9, prefix + QStringLiteral("_TEXT_FIELD2"), "处理结果", "50", "40");
    propose(21, note, "备注", "160", "80");

    SlotLayoutConfig& c = m.preview = DesignerPreview(20, 21, 740);
    FixedStep noteCaption; // whatever its input kind
    noteCaption.column = note;
    noteCaption.labelSlot = 21;
    c.fixed.push_back(noteCaption);
    // The returned reference points into c.members and may dangle after the next push_back, so a
    // caller must finish with it before calling add again.
    auto add = [&c](Placer placer, const QString& column, const char* kind, const QString& editor,
                    EditorClass cls) -> qz::slotlayout::Member& {
        c.members.push_back(PreviewMember(placer, column, QString::fromLatin1(kind), editor, cls, 1, 20));
        return c.members.back();
    };
    // The editor names drop the prefix, so TRUCK_DATE_FIELD1 and DEMAND_DATE_FIELD1 both use
    // QZDBComboEdit_DATE_FIELD1.
    for (int n = 1; n <= 4; ++n)
        add(Placer::Date, prefix + QStringLiteral("_DATE_FIELD%1").arg(n), "D", QStringLiteral("QZDBComboEdit_DATE_FIELD%1").arg(n),
            EditorClass::Date);
    for (int n = 1; n <= 12; ++n) {
        const QString column = prefix + QStringLiteral("_TEXT_FIELD%1").arg(n);
        // Each text column gets two entries, a pick list under "DT" and a plain box under "T", and
        // each names the other's editor as its twin. Renaming an editor must reach both.
        const QString pick = QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n), typed = QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n);
        add(Placer::PickList, column, "DT", pick, EditorClass::PickList).twin = typed;
        add(Placer::Text, column, "T", typed, EditorClass::Plain).twin = pick;
    }
    // These two editors keep the prefix, as in QZDBEdit_TRUCK_ID, unlike the date, text, note and
    // number editors.
    for (const QString& column : {prefix + QStringLiteral("_ID"), prefix + QStringLiteral("_NAME")})
        add(Placer::Text, column, "T", QStringLiteral("QZDBEdit_") + column, EditorClass::Plain);
    // add passes 1 and 20 for every entry, so the note's place in 21 has to be set afterwards
    // through fixedSlot.
    qz::slotlayout::Member& noteMember = add(Placer::Text, note, "T", QStringLiteral("QZDBEdit_TEXT_NOTE"), EditorClass::Plain);
    noteMember.fixedSlot = 21;
    noteMember.fixedTab = 21;
    noteMember.width = 740;
    noteMember.topOffset = -1; // a pixel above its button
    // The comparison is evaluated before the assignment, so only the first number field loses its
    // tab stop.
    for (int n = 1; n <= 4; ++n)
        add(Placer::Number, prefix + QStringLiteral("_NUMBER_FIELD%1").arg(n), "T", QStringLiteral("QZDBEdit_NUMBER_FIELD%1").arg(n),
            EditorClass::Number)
            .noTabStop = n == 1;
    return m;
}

} // namespace

TSelectClientTruckFieldForm::TSelectClientTruckFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    // The dialogs set their object name here, while the designers carry theirs in the member data.
    setObjectName(QStringLiteral("SelectClientTruckFieldForm"));
}

const FieldDialogMember& TSelectClientTruckFieldForm::MemberData()
{
    // Built on the first call and shared by every later one, so the reference returned stays
    // valid. The kind and the prefix must belong to the same record.
    static const FieldDialogMember member = dialogMember(ContactKind(), kContacts);
    return member;
}

TSelectClientDemandFieldForm::TSelectClientDemandFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectClientDemandFieldForm"));
}

const FieldDialogMember& TSelectClientDemandFieldForm::MemberData()
{
    static const FieldDialogMember member = dialogMember(AffairKind(), kAffairs);
    return member;
}

TSetClientTruckFieldForm::TSetClientTruckFieldForm(ModuleTitle title, QWidget* owner)
    : TQZSetFieldForm(MemberData(), owner, std::move(title))
{
}

const DesignerMember& TSetClientTruckFieldForm::MemberData()
{
    // The lambda spells out its return type because a function returning the derived pointer would
    // not convert to the makeDialog type. The dialog is created without an owner, so no parent
    // widget deletes it.
    static const DesignerMember member = designerMember(ContactKind(), kContacts, QStringLiteral("Truck"), QStringLiteral("客户联系人员"),
                                                        []() -> TQZSelectFieldForm* { return new TSelectClientTruckFieldForm; });
    return member;
}

TSetClientDemandFieldForm::TSetClientDemandFieldForm(ModuleTitle title, QWidget* owner)
    : TQZSetFieldForm(MemberData(), owner, std::move(title))
{
}

const DesignerMember& TSetClientDemandFieldForm::MemberData()
{
    static const DesignerMember member = designerMember(AffairKind(), kAffairs, QStringLiteral("Demand"), QStringLiteral("客户相关事物"),
                                                        []() -> TQZSelectFieldForm* { return new TSelectClientDemandFieldForm; });
    return member;
}
