// The employee field dialog and designer as member data: number, name and
// note in their fixed slots 1, 2 and 21, the free slots 3 to 20.
#include "EmployeeFieldForms.h"

#include "QZFieldCatalogues.h"

using namespace qz::fielddefs;
using namespace qz::slotlayout;

// Describes the employee field dialog and designer as two constant data objects, each built on the
// first MemberData call and passed to the base class constructor. The dialog data holds opening
// states, mode changes and slot rules; the designer data holds the window, its key buttons and the
// preview of the record's editors. The two meet in makeDialog, through which the designer gets its
// dialog. Both name the same three key columns and slots, so a change to a key has to be made in
// both.
TSelectEmployeeFieldForm::TSelectEmployeeFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectEmployeeFieldForm"));
}

const FieldDialogMember& TSelectEmployeeFieldForm::MemberData()
{
    // The lambda is called on the spot, so the object can be filled step by step and still be
    // const afterwards.
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &EmployeeKind();
        // All three keys carry the leading true here; in the contact and affair dialogs only the
        // note does.
        for (const char* key : {"EMPLOYEE_ID", "EMPLOYEE_NAME", "EMPLOYEE_TEXT_NOTE"})
            m.openings[QString::fromLatin1(key)] = {true, OpeningMode::Typed, true, {}};
        // Only the dates are listed besides the keys; the number and text columns get no opening
        // entry.
        for (int n = 1; n <= 4; ++n)
            m.openings[QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n)] = {false, OpeningMode::ByFindType, true, {}};
        m.changeRules = {
            {true, {QStringLiteral("日期字段")}, ModeEffect::Selected, {}},
            {true, {QStringLiteral("数据字段")}, ModeEffect::Typed, {}},
            {false, {QStringLiteral("编号字段"), QStringLiteral("名称字段"), QStringLiteral("备注字段")}, ModeEffect::Typed, {}},
        };
        // The slots are text here and numbers in the keySlot calls of the designer: "1", "2" and
        // "21" must match 1, 2 and 21 there.
        m.slotRules = {
            {QStringLiteral("EMPLOYEE_ID"), QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"编号字段\"")},
            {QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("2"), 0, QStringLiteral("第二个字段才能是\"名称字段\"")},
            {QStringLiteral("EMPLOYEE_TEXT_NOTE"), QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"备注字段\"")},
        };
        return m;
    }();
    return member;
}

TSetEmployeeFieldForm::TSetEmployeeFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetEmployeeFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetEmployeeFieldForm");
        m.caption = QStringLiteral("员工资料字段设置窗口");
        m.clientSize = {809, 230};
        m.upperHeight = 160;
        m.hint = {QStringLiteral("备注字段和字符字段12可以输入160英文字符,其他字符字段可以输入50个英文字符"), {188, 138, 432, 14}};
        m.kind = &EmployeeKind();
        // The list is sized before the key slots are filled, and the highest of them is the last
        // button, 21.
        m.buttons.resize(21);
        m.keySlot(1, QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号"));
        m.keySlot(2, QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("员工姓名"));
        m.keySlot(21, QStringLiteral("EMPLOYEE_TEXT_NOTE"), QStringLiteral("备注"));
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectEmployeeFieldForm; };

        SlotLayoutConfig& c = m.preview = DesignerPreview(20, 21, 740);
        // The fixed step and the note's member below both use this name, so they refer to one and
        // the same editor.
        const QString note = QStringLiteral("QZDBEdit_EMPLOYEE_TEXT_NOTE");
        // Number and name stand in their slots from the start and only take
        // their captions; the note stands a pixel above its button.
        c.fixed = {
            {QStringLiteral("EMPLOYEE_ID"), 1, QStringLiteral("QZDBEdit_EMPLOYEE_ID"), 1, false, 0, {}, EditorClass::Plain, 0, true},
            {QStringLiteral("EMPLOYEE_NAME"), 2, QStringLiteral("QZDBEdit_EMPLOYEE_NAME"), 2, false, 0, {}, EditorClass::Plain, 0, true},
            {QStringLiteral("EMPLOYEE_TEXT_NOTE"), 21, note, 22, false, 0, {}, EditorClass::Plain, 740, true, -1},
        };
        // The range starts at 3 because slots 1 and 2 belong to number and name; the texts and
        // numbers below do the same.
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(n);
            c.members.push_back(PreviewMember(Placer::Date, column, QStringLiteral("D"), QStringLiteral("QZDBComboEdit_") + column,
                                              EditorClass::Date, 3, 20));
        }
        for (int n = 1; n <= 12; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n);
            // One pair per text column. For n = 12 the pick entry uses
            // QZDBComboEdit_EMPLOYEE_TEXT_FIELD12 and the text entry
            // QZDBEdit_EMPLOYEE_TEXT_FIELD12.
            qz::slotlayout::Member pick = PreviewMember(Placer::PickList, column, QStringLiteral("DT"), QStringLiteral("QZDBComboEdit_") + column,
                                        EditorClass::PickList, 3, 20);
            // Must be set before the text entry is built, which takes its own editor name from
            // pick.twin.
            pick.twin = QStringLiteral("QZDBEdit_") + column;
            qz::slotlayout::Member text = PreviewMember(Placer::Text, column, QStringLiteral("T"), pick.twin, EditorClass::Plain, 3, 20);
            text.twin = pick.editor;
            // Added only now because push_back copies: a twin set later would not reach the list.
            c.members.push_back(pick);
            c.members.push_back(text);
        }
        qz::slotlayout::Member noteMember = PreviewMember(Placer::Text, QStringLiteral("EMPLOYEE_TEXT_NOTE"), QStringLiteral("T"), note,
                                          EditorClass::Plain, 21, 21);
        // Slot 21, tab 22, width 740 and offset -1 repeat the values of the note's fixed step
        // above; keep the two alike.
        noteMember.fixedSlot = 21;
        noteMember.fixedTab = 22;
        noteMember.width = 740;
        noteMember.topOffset = -1;
        c.members.push_back(noteMember);
        // The numbers have a single entry each, without a twin, since there is only a typed editor
        // for them.
        for (int n = 1; n <= 6; ++n) {
            const QString column = QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(n);
            c.members.push_back(PreviewMember(Placer::Number, column, QStringLiteral("T"), QStringLiteral("QZDBEdit_") + column,
                                              EditorClass::Number, 3, 20));
        }
        return m;
    }();
    return member;
}
