// The client field dialog and designer as member data: number and name in
// the first grid row, the free slots 3 to 20, the address and note rows below.
#include "ClientFieldForms.h"

#include "QZFieldCatalogues.h"

#include <utility>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace {

// Used for the opening of the client kind column and for its change rule, so both carry the same
// caption. It is built during static initialisation, so MemberData must not be called from another
// unit's static objects.
const QString kKindCaption = QStringLiteral("客户类别");

} // namespace

TSelectClientFieldForm::TSelectClientFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectClientFieldForm"));
}

const FieldDialogMember& TSelectClientFieldForm::MemberData()
{
    // Built by the lambda on the first call and then shared by each dialog, so it is const and
    // must hold nothing that belongs to a single window. Being static, it outlives the forms that
    // are given a reference to it.
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &ClientKind();
        m.emptyChoice = true;
        for (int n = 1; n <= 3; ++n)
            m.openings[QStringLiteral("CLIENT_DATE_FIELD%1").arg(n)] = {false, OpeningMode::ByFindType, true, {}};
        for (const char* column : {"CLIENT_NUMBER_FIELD1", "CLIENT_NUMBER_FIELD2", "CLIENT_NUMBER_FIELD3", "CLIENT_PHONE",
                                   "CLIENT_RELATION_NAME", "CLIENT_EMPLOYEE_NAME"})
            m.openings[QString::fromLatin1(column)] = {false, OpeningMode::Typed, true, {}};
        // The leading true is given to these three and to the address below, the same four columns
        // that have a slot rule further down. A column moved in or out of that group needs both
        // places changed.
        for (const char* key : {"CLIENT_ID", "CLIENT_NAME", "CLIENT_TEXT_NOTE"})
            m.openings[QString::fromLatin1(key)] = {true, OpeningMode::Typed, true, {}};
        // The address shows the kind it is stored with, and keeps it.
        m.openings[QStringLiteral("CLIENT_ADD")] = {true, OpeningMode::ByFindType, true, {}};
        m.openings[QStringLiteral("CLIENT_KIND_NAME")] = {false, OpeningMode::Selected, true, kKindCaption};
        // These rules follow the openings above: date and client kind texts lead to Selected,
        // number, name and note texts to Typed. The client kind again brings its caption along.
        m.changeRules = {
            {true, {QStringLiteral("日期字段")}, ModeEffect::Selected, {}},
            {true, {QStringLiteral("数据字段")}, ModeEffect::Typed, {}},
            {false, {QStringLiteral("编号字段"), QStringLiteral("名称字段"), QStringLiteral("备注字段")}, ModeEffect::Typed, {}},
            {false, {QStringLiteral("客户类别字段")}, ModeEffect::Selected, kKindCaption},
        };
        // The address is a key column too: it keeps to its row.
        m.slotRules = {
            {QStringLiteral("CLIENT_ID"), QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"编号字段\"")},
            {QStringLiteral("CLIENT_NAME"), QStringLiteral("2"), 0, QStringLiteral("第二个字段才能是\"名称字段\"")},
            {QStringLiteral("CLIENT_ADD"), QStringLiteral("21"), 0, QStringLiteral("倒数第二个字段才能是\"地址字段\"")},
            {QStringLiteral("CLIENT_TEXT_NOTE"), {}, 26, QStringLiteral("最后一个字段才能是\"备注字段\"")},
        };
        return m;
    }();
    return member;
}

TSetClientFieldForm::TSetClientFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetClientFieldForm::MemberData()
{
    // The order of the steps counts: the buttons are sized before keySlot and the proposals use
    // them, and the preview is assigned before anything is added to it.
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetClientFieldForm");
        m.caption = QStringLiteral("客户资料字段设置窗口");
        m.clientSize = {809, 252};
        m.upperHeight = 182;
        m.hint = {QStringLiteral("字符字段6、地址字段和备注字段 可以输入160英文字符,其他字符字段可以输入50个英文字符"),
                  {159, 156, 490, 14}};
        m.kind = &ClientKind();
        // Buttons count from 1 and the vector from 0, so number and name are entries 0 and 1, the
        // address button 21 is entry 20 and the note button 22 is entry 21.
        m.buttons.resize(22);
        m.buttons[0].enabled = false; // number and name stay where they are
        m.buttons[1].enabled = false;
        const QString address = QStringLiteral("CLIENT_ADD"), note = QStringLiteral("CLIENT_TEXT_NOTE");
        m.keySlot(21, address, QStringLiteral("厂商地址"));
        m.keySlot(22, note, QStringLiteral("备注"));
        // The last button stands for order 26, not 22. The dialog's slot rule for the note carries
        // the same 26, so the two must be changed together.
        m.buttons[21].order = QStringLiteral("26");
        for (auto [button, width] : {std::pair{21, "120"}, std::pair{22, "160"}}) {
            // Button 21 turns into entry 20, so the address proposes a width of 120, and entry 21,
            // the note, one of 160; both are displayed 80 wide. The values are given here by hand,
            // not taken from the catalogue as proposeKeySlot does.
            FieldDefinition& p = m.buttons[size_t(button - 1)].proposal;
            p.fieldType = QStringLiteral("String");
            p.width = QString::fromLatin1(width);
            p.displayWidth = QStringLiteral("80");
        }
        // Pairs this designer with the client dialog, whose slot rules for number, name, address
        // and note fit the buttons laid out here.
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectClientFieldForm; };

        // c refers to the preview inside m, so what follows changes the returned member directly.
        // DesignerPreview fills the whole configuration, so it has to come first or it would wipe
        // those changes.
        SlotLayoutConfig& c = m.preview = DesignerPreview(20, 22, 738);
        c.addressSlot = 21;
        const QString noteEditor = QStringLiteral("QZDBEdit_TEXT_NOTE");
        // The editors stand where the client editor puts them, a pixel or two
        // further left in the last two columns than in the other designers;
        // the buttons there are as much narrower.
        c.geometry.lefts = {63, 264, 465, 666};
        // One width for each left edge above, in the same order: the column starting at 264 has
        // labels 70 wide. The two lists must keep the same length.
        c.geometry.labelWidths = {65, 70, 69, 68};
        // The four fixed editors stand from the start; their rows only caption
        // their buttons.
        c.fixed = {
            {QStringLiteral("CLIENT_ID"), 1, QStringLiteral("QZDBEdit_CLIENT_ID"), 1, false, 0, {}, EditorClass::Plain, 0, true},
            {QStringLiteral("CLIENT_NAME"), 2, QStringLiteral("QZDBEdit_CLIENT_NAME"), 2, false, 0, {}, EditorClass::Plain, 0, true},
            {address, 21, QStringLiteral("QZDBEdit_CLIENT_ADD"), 21, false, 0, {}, EditorClass::Plain, 738, true},
            {note, 22, noteEditor, 22, false, 0, {}, EditorClass::Plain, 738, true},
        };
        // A sample layout while the table is empty; nothing of it is stored.
        c.emptyCaptions = {{1, QStringLiteral("厂商编号")}, {2, QStringLiteral("厂商名称")}, {5, QStringLiteral("往来日期")},
                           {6, QStringLiteral("联系人员")}, {7, QStringLiteral("联系电话")}, {8, QStringLiteral("邮编")},
                           {21, QStringLiteral("厂商地址")}, {22, QStringLiteral("备注")}};
        // Slots 3 to 20 are the free ones, as 1, 2, 21 and 22 belong to the fixed editors. The
        // reference returned points into c.members and may dangle after the next add, so a member
        // is finished before another is added.
        auto add = [&c](Placer placer, const QString& column, const char* kind, const QString& editor,
                        EditorClass cls) -> qz::slotlayout::Member& {
            c.members.push_back(PreviewMember(placer, column, QString::fromLatin1(kind), editor, cls, 3, 20));
            return c.members.back();
        };
        // Editor names drop the CLIENT_ of the column: CLIENT_DATE_FIELD2 is shown by
        // QZDBComboEdit_DATE_FIELD2. The text and number fields below follow the same pattern.
        for (int n = 1; n <= 4; ++n)
            add(Placer::Date, QStringLiteral("CLIENT_DATE_FIELD%1").arg(n), "D", QStringLiteral("QZDBComboEdit_DATE_FIELD%1").arg(n),
                EditorClass::Date);
        // The client kind picks in the editor: its button shows, it stays
        // behind the editors placed before it.
        qz::slotlayout::Member& kind = add(Placer::PickList, QStringLiteral("CLIENT_KIND_NAME"), "DT",
                                           QStringLiteral("QZDBComboEdit_CLIENT_KIND_NAME"), EditorClass::PickList);
        kind.raise = false;
        kind.previewEnabled = true;
        // The picking half of each text column; the typed half is added further down. Each names
        // the other's editor, so QZDBComboEdit_TEXT_FIELD3 and QZDBEdit_TEXT_FIELD3 must stay
        // spelled alike in both loops, or the pair comes apart.
        for (int n = 1; n <= 6; ++n)
            add(Placer::PickList, QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), "DT", QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n),
                EditorClass::PickList)
                .twin = QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n);
        // Has no twin: the employee column comes only with a button, while each of the six text
        // columns can be shown either way.
        add(Placer::PickList, QStringLiteral("CLIENT_EMPLOYEE_NAME"), "DT", QStringLiteral("QZDBComboEdit_CLIENT_EMPLOYEE_NAME"),
            EditorClass::PickList);
        qz::slotlayout::Member& noteMember = add(Placer::Text, note, "T", noteEditor, EditorClass::Plain);
        // The helper gave this member slots 3 to 20, but the note's order is 26, so it is pinned
        // to slot 22 and tab 22. It uses the same editor as the fixed entry for that slot, with
        // the same width of 738.
        noteMember.fixedSlot = 22;
        noteMember.fixedTab = 22;
        noteMember.width = 738;
        // The upper bound must match that of the picking loop above; a text column added to one
        // loop only would name a twin that does not exist.
        for (int n = 1; n <= 6; ++n)
            add(Placer::Text, QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), "T", QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n),
                EditorClass::Plain)
                .twin = QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n);
        add(Placer::Text, QStringLiteral("CLIENT_RELATION_NAME"), "T", QStringLiteral("QZDBEdit_CLIENT_RELATION_NAME"),
            EditorClass::Plain)
            .noTabStop = true;
        add(Placer::Text, QStringLiteral("CLIENT_PHONE"), "T", QStringLiteral("QZDBEdit_CLIENT_PHONE"), EditorClass::Plain)
            .previewEnabled = false;
        // Number 4 is not in the list, so CLIENT_NUMBER_FIELD4 has no editor in this preview. The
        // comparison sets noTabStop for the first number alone; the other four stay in the tab
        // order.
        for (int n : {1, 2, 3, 5, 6})
            add(Placer::Number, QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), "T", QStringLiteral("QZDBEdit_NUMBER_FIELD%1").arg(n),
                EditorClass::Number)
                .noTabStop = n == 1;
        return m;
    }();
    return member;
}
