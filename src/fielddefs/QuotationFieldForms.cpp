// The quotation field dialog and designer as member data: the quote date in
// slot 1, the product type in slot 2, the free slots 3 to 20, the note in 21.
#include "QuotationFieldForms.h"

#include "QZFieldCatalogues.h"

#include <utility>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

// Describes the quotation field dialog and designer as data: opening modes, reserved slots,
// designer buttons and preview editors. Each constructor hands its MemberData() to the shared base
// form, so a change of behaviour here is a change in these tables. The designer's table reaches
// the dialog through makeDialog, and both name the same record kind. The reserved slots appear in
// both tables and must agree: the quote date in 1, the note in 21.
TSelectClientEndproductFieldForm::TSelectClientEndproductFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectClientEndproductFieldForm"));
}

const FieldDialogMember& TSelectClientEndproductFieldForm::MemberData()
{
    // Built once, at the first call, and then shared by every form. The function has to be static
    // because the constructor calls it before the object exists.
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &QuotationKind();
        m.openings[QStringLiteral("ENDPRODUCT_DATE_FIELD1")] = {false, OpeningMode::ByFindType, true, {}};
        for (const char* column : {"ENDPRODUCT_NUMBER_FIELD1", "ENDPRODUCT_NUMBER_FIELD2", "ENDPRODUCT_STANDARD",
                                   "ENDPRODUCT_QUOTE_PRICE", "ENDPRODUCT_QUOTE_NUMBER", "ENDPRODUCT_NUMBER_NEW"})
            m.openings[QString::fromLatin1(column)] = {false, OpeningMode::Typed, true, {}};
        m.openings[QStringLiteral("ENDPRODUCT_UNIT")] = {false, OpeningMode::Selected, true, {}};
        // The quote date stands only in slot 1, which may take another
        // column instead. Key columns: the name, shown only as typed text.
        m.openings[QStringLiteral("ENDPRODUCT_QUOTE_DATE")] = {false, OpeningMode::Selected, true, {}};
        m.openings[QStringLiteral("ENDPRODUCT_NAME")] = {true, OpeningMode::Typed, true, {}};
        m.openings[QStringLiteral("ENDPRODUCT_TEXT_NOTE")] = {true, OpeningMode::Typed, true, {}};
        m.changeRules = {
            {true, {QStringLiteral("日期字段")}, ModeEffect::Selected, {}},
            {true, {QStringLiteral("数据字段")}, ModeEffect::Typed, {}},
            {false, {QStringLiteral("产品名称字段"), QStringLiteral("产品规格字段"), QStringLiteral("产品价格字段")}, ModeEffect::Typed, {}},
            {true, {QStringLiteral("数量字段")}, ModeEffect::Typed, {}},
            {true, {QStringLiteral("单位字段")}, ModeEffect::Selected, {}},
            {false, {QStringLiteral("报价备注字段")}, ModeEffect::Typed, {}},
        };
        m.slotRules = {
            {QStringLiteral("ENDPRODUCT_QUOTE_DATE"), QStringLiteral("1"), 0, QStringLiteral("第一个字段才能是\"报价日期字段\"")},
            {QStringLiteral("ENDPRODUCT_TEXT_NOTE"), QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"报价备注字段\"")},
        };
        return m;
    }();
    return member;
}

TSetClientEndproductFieldForm::TSetClientEndproductFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetClientEndproductFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetClientEndproductFieldForm");
        m.caption = QStringLiteral("销售产品报价字段设置窗口");
        m.clientSize = {809, 244};
        m.upperHeight = 174;
        m.hint = {QStringLiteral("字符字段3 和备注字段 可以输入160英文字符,其他字符字段可以输入50个英文字符"), {176, 138, 438, 14}};
        m.kind = &QuotationKind();
        // Sized before any button is touched: slot n sits at index n - 1, so slot 21 needs 21
        // entries, and index 1 below is slot 2.
        m.buttons.resize(21);
        const QString quoteDate = QStringLiteral("ENDPRODUCT_QUOTE_DATE"), note = QStringLiteral("ENDPRODUCT_TEXT_NOTE");
        m.keySlot(1, quoteDate, QStringLiteral("报价日期"), QStringLiteral("D"));
        m.buttons[1].enabled = false; // the product type is written by the quotation windows
        m.keySlot(21, note, QStringLiteral("备注"));
        // Made without an owner, so no parent widget will delete the dialog. The stated return
        // type turns the new form into the base pointer.
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectClientEndproductFieldForm; };

        // `c` refers to m.preview itself, so each step and member added below lands in the table
        // being built.
        SlotLayoutConfig& c = m.preview = DesignerPreview(20, 21, 740);
        // The quote date and the note caption their own buttons wherever they stand.
        for (auto [column, button] : {std::pair{quoteDate, 1}, std::pair{note, 21}}) {
            FixedStep caption;
            caption.column = column;
            caption.labelSlot = button;
            c.fixed.push_back(caption);
        }
        // Returns a reference into the vector, which the next push_back may invalidate. Callers
        // therefore have to set the extra members at once, before adding another editor.
        auto add = [&c](Placer placer, const QString& column, const QStringList& kinds, const QString& editor,
                        EditorClass cls) -> qz::slotlayout::Member& {
            c.members.push_back(PreviewMember(placer, column, kinds.front(), editor, cls, 1, 20));
            // PreviewMember takes one kind, so the full list is put in afterwards; text columns
            // then carry both T and BS.
            c.members.back().kinds = kinds;
            return c.members.back();
        };
        const QStringList date{QStringLiteral("D")}, pick{QStringLiteral("DT")}, text{QStringLiteral("T"), QStringLiteral("BS")},
            number{QStringLiteral("T")};
        add(Placer::Date, quoteDate, date, QStringLiteral("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE"), EditorClass::Date);
        add(Placer::Date, QStringLiteral("ENDPRODUCT_DATE_FIELD1"), date, QStringLiteral("QZDBComboEdit_DATE_FIELD1"), EditorClass::Date);
        // Each text column gets two editors, a pick list here and a plain box in the later loop,
        // each naming the other as its twin. Their kind lists, DT against T and BS, do not
        // overlap, so a stored kind matches one of the two at most.
        for (int n = 1; n <= 3; ++n)
            add(Placer::PickList, QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), pick, QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n),
                EditorClass::PickList)
                .twin = QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n);
        // The unit picks from its table in the editor; here a plain box.
        add(Placer::PickList, QStringLiteral("ENDPRODUCT_UNIT"), pick, QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"), EditorClass::Plain)
            .height = 21;
        for (int n = 1; n <= 3; ++n)
            add(Placer::Text, QStringLiteral("ENDPRODUCT_TEXT_FIELD%1").arg(n), text, QStringLiteral("QZDBEdit_TEXT_FIELD%1").arg(n),
                EditorClass::Plain)
                .twin = QStringLiteral("QZDBComboEdit_TEXT_FIELD%1").arg(n);
        add(Placer::Text, QStringLiteral("ENDPRODUCT_NAME"), text, QStringLiteral("QZDBEdit_ENDPRODUCT_NAME"), EditorClass::Plain);
        add(Placer::Text, QStringLiteral("ENDPRODUCT_TYPE_NAME"), text, QStringLiteral("QZDBComboEdit_ENDPRODUCT_TYPE_NAME"),
            EditorClass::PickList);
        add(Placer::Text, QStringLiteral("ENDPRODUCT_STANDARD"), text, QStringLiteral("QZDBEdit_ENDPRODUCT_STANDARD"), EditorClass::Plain)
            .noTabStop = true;
        // The helper gives every member the slots 1 to 20, so the note is pinned to 21 by hand.
        // The reference is last used before the number loop adds more members.
        qz::slotlayout::Member& noteMember = add(Placer::Text, note, text, QStringLiteral("QZDBEdit_TEXT_NOTE"), EditorClass::Plain);
        noteMember.fixedSlot = 21;
        noteMember.fixedTab = 21;
        noteMember.width = 740;
        noteMember.topOffset = -1;
        for (const char* column : {"ENDPRODUCT_NUMBER_FIELD1", "ENDPRODUCT_NUMBER_FIELD2", "ENDPRODUCT_QUOTE_PRICE",
                                   "ENDPRODUCT_QUOTE_NUMBER", "ENDPRODUCT_NUMBER_NEW"}) {
            const QString name = QString::fromLatin1(column);
            // The prefix is stripped for the numbered fields only: ENDPRODUCT_NUMBER_FIELD1
            // becomes QZDBEdit_NUMBER_FIELD1, while ENDPRODUCT_QUOTE_PRICE gives
            // QZDBEdit_ENDPRODUCT_QUOTE_PRICE. ENDPRODUCT_NUMBER_NEW keeps it too, as it does not
            // start with the longer text.
            const QString editor = name.startsWith(QLatin1String("ENDPRODUCT_NUMBER_FIELD"))
                                       ? QStringLiteral("QZDBEdit_") + name.mid(QStringLiteral("ENDPRODUCT_").size())
                                       : QStringLiteral("QZDBEdit_") + name;
            // The comparison supplies the flag: true for ENDPRODUCT_NUMBER_FIELD1, false for the
            // other four.
            add(Placer::Number, name, number, editor, EditorClass::Number).noTabStop = name == QLatin1String("ENDPRODUCT_NUMBER_FIELD1");
        }
        return m;
    }();
    return member;
}
