// The receipt field dialog and designer as member data, and the entry point
// of the receipt windows.
#include "ReceiptFieldForms.h"

#include "QZFieldCatalogues.h"

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace {

// Describes the receipt field dialog and designer as data, and opens the designer for the receipt
// windows. Both tables are built at the first call and handed to the shared base forms by
// constructors that do little else. OpenReceiptFieldDesigner passes the shared opener a way to
// make the designer, whose table in turn says how to make the dialog. The note's slot 21 is
// written in both tables and has to stay the same in them.
QString latin(const char* text) { return QString::fromLatin1(text); }

// Shared by the opening, the slot rule, the key slot, the caption step and the preview member,
// which must all mean the same column.
const char* const kNote = "SELL_PAY_TEXT_NOTE";

} // namespace

TSelectSellPayMoneyFieldForm::TSelectSellPayMoneyFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectSellPayMoneyFieldForm"));
}

const FieldDialogMember& TSelectSellPayMoneyFieldForm::MemberData()
{
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &ReceiptKind();
        // Opening on a column and choosing its label leave the input mode
        // alike, except the number fields: chosen they are typed, locked,
        // opened the mode is free ("T" whatever the mode).
        m.changeRules = {
            changeRule(true, {"日期字段"}, ModeEffect::Selected),
            changeRule(true, {"数据字段"}, ModeEffect::Typed),
            changeRule(false, {"付款编号字段"}, ModeEffect::Typed),
            changeRule(false, {"备注字段"}, ModeEffect::Typed),
            changeRule(false, {"人员字段"}, ModeEffect::Selected),
        };
        // Only the note is a key column; the number and the date may move.
        m.openAsChosen({latin(kNote)});
        m.openWithMode({"SELL_PAY_NUMBER_FIELD1", "SELL_PAY_NUMBER_FIELD2", "SELL_PAY_NUMBER_FIELD3"}, OpeningMode::ByFindType, false);
        m.slotRules = {{latin(kNote), QStringLiteral("21"), 0, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
        return m;
    }();
    return member;
}

TSetSellPayMoneyFieldForm::TSetSellPayMoneyFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetSellPayMoneyFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetSellPayMoneyFieldForm");
        m.caption = QStringLiteral("产品销售收款资料字段设置窗口");
        m.clientSize = {809, 233};
        m.upperHeight = 163;
        m.kind = &ReceiptKind();
        // Must precede the proposals: at() throws for a button that has no entry.
        m.buttons.resize(21);
        proposeKeySlot(m, 21, kNote, "备注");
        // Sets exactly one of the two conditions, as the conditional picks which flag receives
        // true. Button 2 is entry 1 and gets the when-defined flag; 6 and 9 get the when-empty
        // one.
        const auto propose = [&m](int button, const char* displayName, bool whileEmpty) {
            SlotButtonSpec& b = m.buttons.at(size_t(button - 1));
            b.proposal.displayName = QString::fromUtf8(displayName);
            (whileEmpty ? b.proposeOnlyWhenEmpty : b.proposeOnlyWhenDefined) = true;
        };
        propose(2, "帐款日期", false);
        propose(6, "结束时间", true);
        propose(9, "处理结果", true);
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectSellPayMoneyFieldForm; };

        SlotLayoutConfig& c = m.preview = DesignerPreview(20, 21, 740);
        // The note's row captions its button and puts its editor in the note row.
        FixedStep caption;
        caption.column = latin(kNote);
        caption.labelSlot = 21;
        c.fixed.push_back(caption);
        addPreviewColumns(c, Placer::Date, "D", "QZDBComboEdit_", EditorClass::Date, 1,
                          {"SELL_PAY_DATE_FIELD1", "SELL_PAY_DATE_FIELD2", "SELL_PAY_DATE"});
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("SELL_PAY_TEXT_FIELD%1").arg(n);
            addPreviewTwins(c, column, column);
        }
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBComboEdit_", EditorClass::PickList, 1, {"SELL_PAY_EMPLOYEE_NAME"});
        addPreviewColumns(c, Placer::Text, "T", "QZDBEdit_", EditorClass::Plain, 1, {"SELL_PAY_ID"});
        // Built by hand because its slot range is 21 to 21 and it has its own width and tab place.
        // push_back copies it, so every member must be set before that line.
        qz::slotlayout::Member note = PreviewMember(Placer::Text, latin(kNote), QStringLiteral("T"), QStringLiteral("QZDBEdit_SELL_PAY_TEXT_NOTE"),
                                    EditorClass::Plain, 21, 21);
        note.fixedSlot = 21;
        note.fixedTab = 21;
        note.width = 740;
        c.members.push_back(note);
        addPreviewColumns(c, Placer::Number, "T", "QZDBEdit_", EditorClass::Number, 1,
                          {"SELL_PAY_NUMBER_FIELD1", "SELL_PAY_NUMBER_FIELD2", "SELL_PAY_NUMBER_FIELD3", "SELL_PAY_MONEY"});
        // Names an editor of the number columns, so it has to run after they have been added to
        // `c`.
        clearTabStops(c, {"QZDBEdit_SELL_PAY_NUMBER_FIELD1"});
        return m;
    }();
    return member;
}

namespace qz::fielddefs {

bool OpenReceiptFieldDesigner(TQZQuery* definitions)
{
    // The designer goes in as a factory, so making it is left to the opener. Both layout names go
    // with it because both receipt grids follow these definitions.
    return OpenDesignerDroppingLayouts([]() -> TQZSetFieldForm* { return new TSetSellPayMoneyFieldForm; }, definitions,
                                       {kReceiptListLayouts, kOwnerReceiptsLayouts});
}

} // namespace qz::fielddefs
