// The product field dialog and designer as member data: number and note in
// their fixed slots 1 and 25, the free slots 2 to 24.
#include "ProductFieldForms.h"

#include "QZFieldCatalogues.h"

using namespace qz::fielddefs;
using namespace qz::slotlayout;

// Supplies the product settings from which the shared field dialog and field designer are built;
// the constructors do little more than hand them to the base class. Each settings object is filled
// once by a lambda, on the first call, and then shared by later forms. Both point at the
// ProductKind() catalogue, and the designer's makeDialog creates the dialog. Column names, slots 1
// and 25 and the find types repeat the catalogue's, so a change in one place needs the same change
// in the other.
TSelectEndProductFieldForm::TSelectEndProductFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectEndProductFieldForm"));
}

// The returned reference stays valid until the program ends. The six ENDPRODUCT_TEXT_FIELDn
// columns get no entry in openings; they are the product columns whose catalogue mode is Free.
const FieldDialogMember& TSelectEndProductFieldForm::MemberData()
{
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &ProductKind();
        const DialogOpening lockedMode{false, OpeningMode::ByFindType, true, {}};
        for (const char* column : {"ENDPRODUCT_DATE_FIELD1", "ENDPRODUCT_DATE_FIELD2", "ENDPRODUCT_NUMBER_FIELD1",
                                   "ENDPRODUCT_NUMBER_FIELD2"})
            m.openings[QString::fromLatin1(column)] = lockedMode;
        for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "ENDPRODUCT_SELL_PRICE", "ENDPRODUCT_NUMBER",
                                   "ENDPRODUCT_NUMBER_NEW", "ENDPRODUCT_MIN_NUMBER", "ENDPRODUCT_MAX_NUMBER"})
            m.openings[QString::fromLatin1(column)] = {false, OpeningMode::Typed, true, {}};
        m.openings[QStringLiteral("ENDPRODUCT_UNIT")] = {false, OpeningMode::Selected, true, {}};
        for (const char* key : {"ENDPRODUCT_ID", "ENDPRODUCT_TEXT_NOTE"})
            m.openings[QString::fromLatin1(key)] = {true, OpeningMode::Typed, true, {}};
        // Rules with a leading true hold a fragment of the catalogue's choice texts, those with
        // false a complete one. "1库存数量字段" contains both "数量字段" and "库存"; both rules say Typed, so
        // they agree on it.
        m.changeRules = {
            {true, {QStringLiteral("日期字段")}, ModeEffect::Selected, {}},
            {true, {QStringLiteral("数据字段")}, ModeEffect::Typed, {}},
            {false,
             {QStringLiteral("产品编号字段"), QStringLiteral("产品名称字段"), QStringLiteral("产品规格字段"),
              QStringLiteral("产品价格字段")},
             ModeEffect::Typed,
             {}},
            {true, {QStringLiteral("数量字段")}, ModeEffect::Typed, {}},
            {true, {QStringLiteral("库存")}, ModeEffect::Typed, {}},
            {true, {QStringLiteral("单位字段")}, ModeEffect::Selected, {}},
            {false, {QStringLiteral("产品备注字段")}, ModeEffect::Typed, {}},
        };
        // These slots have to equal the onlySlot values in ProductKind(), or the dialog and
        // RecordKind::accepts() would disagree about where a column may stand.
        m.slotRules = {
            {QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"产品编号字段\"")},
            {QStringLiteral("ENDPRODUCT_TEXT_NOTE"), QStringLiteral("25"), 0, QStringLiteral("最后一个字段才能是\"备注字段\"")},
        };
        return m;
    }();
    return member;
}

TSetEndProductFieldForm::TSetEndProductFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetEndProductFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetEndProductFieldForm");
        m.caption = QStringLiteral("产品字段设置窗口");
        m.clientSize = {809, 257};
        m.upperHeight = 187;
        m.hint = {QStringLiteral("字符字段5 、字符字段6和备注字段可以输入160英文字符,其他字符字段可以输入50个英文字符"),
                  {155, 164, 498, 14}};
        m.kind = &ProductKind();
        m.buttons.resize(25);
        m.keySlot(1, QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"));
        m.keySlot(25, QStringLiteral("ENDPRODUCT_TEXT_NOTE"), QStringLiteral("备注"));
        // The dialog is created at the call and without an owner, so no parent widget is there to
        // delete it.
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectEndProductFieldForm; };

        // c refers to m.preview itself, not to a copy, so what is filled in through it below
        // becomes part of the returned member.
        SlotLayoutConfig& c = m.preview = DesignerPreview(24, 25, 740);
        const QString note = QStringLiteral("QZDBEdit_TEXT_NOTE");
        // The number stands in slot 1 and comes to the front with its row; the
        // note stands a pixel above its row until its row places it.
        c.fixed = {
            {QStringLiteral("ENDPRODUCT_ID"), 1, QStringLiteral("QZDBEdit_ENDPRODUCT_ID"), 1, true, 0, {}, EditorClass::Plain, 0, true, 0, true},
            {QStringLiteral("ENDPRODUCT_TEXT_NOTE"), 25, note, 25, false, 0, {}, EditorClass::Plain, 740, true, -1},
        };
        // The returned reference points into c.members, and a later push_back can move the
        // elements; set twin, height or width before adding the next member.
        auto add = [&c](Placer placer, const QString& column, const char* kind, const QString& editor, EditorClass cls) -> qz::slotlayout::Member& {
            c.members.push_back(PreviewMember(placer, column, QString::fromLatin1(kind), editor, cls, 2, 25));
            return c.members.back();
        };
        for (int n = 1; n <= 2; ++n)
            add(Placer::Date, QStringLiteral("ENDPRODUCT_DATE_FIELD%1").arg(n), "D", QStringLiteral("QZDBComboEdit_DATE_FIELD%1").arg(n),
                EditorClass::Date);
        // Each free text column gets two members, a pick list with find type DT here and a plain
        // box with T further down, each naming the other as its twin.
        for (int n = 1; n <= 6; ++n)
            add(Placer::PickList, QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), "DT", QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n),
                EditorClass::PickList)
                .twin = QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n);
        // The unit picks from its table in the editor; here a plain box.
        add(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), "DT", QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"), EditorClass::Plain)
            .height = 21;
        for (int n = 1; n <= 6; ++n)
            add(Placer::Text, QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), "T", QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n),
                EditorClass::Plain)
                .twin = QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n);
        for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
            add(Placer::Text, QString::fromLatin1(column), "T", QStringLiteral("QZDBEdit_") + QString::fromLatin1(column),
                EditorClass::Plain);
        // The note also stands in c.fixed under the same editor name, so slot 25 and width 740
        // have to agree in both places. ENDPRODUCT_ID stands in c.fixed alone.
        qz::slotlayout::Member& noteMember = add(Placer::Text, QStringLiteral("ENDPRODUCT_TEXT_NOTE"), "T", note, EditorClass::Plain);
        noteMember.fixedSlot = 25;
        noteMember.fixedTab = 25;
        noteMember.width = 740;
        for (int n = 1; n <= 2; ++n)
            add(Placer::Number, QStringLiteral("ENDPRODUCT_NUMBER_FIELD%1").arg(n), "T", QStringLiteral("QZDBEdit_NUMBER_FIELD%1").arg(n),
                EditorClass::Number);
        for (const char* column : {"ENDPRODUCT_NUMBER", "ENDPRODUCT_NUMBER_NEW", "ENDPRODUCT_MIN_NUMBER", "ENDPRODUCT_MAX_NUMBER",
                                   "ENDPRODUCT_SELL_PRICE"})
            add(Placer::Number, QString::fromLatin1(column), "T", QStringLiteral("QZDBEdit_") + QString::fromLatin1(column),
                EditorClass::Number);
        return m;
    }();
    return member;
}
