// The order header and line field dialogs and designers as member data, and
// the entry point of the order lists.
#include "OrderFieldForms.h"

#include "BillFieldForms.h"
#include "QZFieldCatalogues.h"

#include <QFrame>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace {

// Supplies the data for the order header and order line field dialogs and designers, and opens the
// designers from the order lists. Each MemberData builds its object once, mostly through the
// helpers shared with the other bills, and the constructors hand it to the base class. A dialog's
// data says how a column opens and which mode a label brings; a designer's data lists the preview
// editors and makes the matching dialog. OpenOrderFieldDesigners bundles both designers with the
// stored layouts that depend on them and leaves the rest to the shared bill routine.
QString latin(const char* text) { return QString::fromLatin1(text); }

// Used by both the header dialog and the header designer, so the two cannot disagree about the key
// columns.
const BillHeaderKeys kOrderHeaderKeys{"ORDER_ID", "ORDER_DATE", "BILL_ORDER_TEXT_NOTE"};

// Uses one name for the column and for the editor: "BILL_ORDER_TEXT_FIELD" with 4 covers
// BILL_ORDER_TEXT_FIELD1 to BILL_ORDER_TEXT_FIELD4. It does not suit columns whose editors are
// named differently, as on the delivery lines. A count of 0 adds nothing.
void addTextTwins(SlotLayoutConfig& c, const QString& prefix, int count)
{
    for (int n = 1; n <= count; ++n)
        addPreviewTwins(c, prefix + QString::number(n), prefix + QString::number(n));
}

} // namespace

// ---- order header

TSelectOrderMasterFieldForm::TSelectOrderMasterFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectOrderMasterFieldForm"));
}

const FieldDialogMember& TSelectOrderMasterFieldForm::MemberData()
{
    // Filled by a lambda called once, on the first use; every dialog opened later shares the same
    // constant object.
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &OrderHeaderKind();
        // The region is typed, as the preview shows it. The out time and the
        // salesperson open picked, locked; their labels leave the mode free
        // (each stores its one kind whatever the mode).
        m.changeRules = {
            changeRule(true, {"日期"}, ModeEffect::Selected),
            changeRule(true, {"数据"}, ModeEffect::Typed),
            changeRule(true, {"编号"}, ModeEffect::Typed),
            changeRule(true, {"名称"}, ModeEffect::Selected),
            changeRule(true, {"金额"}, ModeEffect::Typed),
            changeRule(false, {"客户电话字段", "客户地址字段", "客户区域字段"}, ModeEffect::Typed),
        };
        keepHeaderKeys(m, kOrderHeaderKeys);
        m.openWithMode({"ORDER_OUT_TIME", "BILL_ORDER_EMPLOYEE_NAME"}, OpeningMode::Selected, true);
        return m;
    }();
    return member;
}

TSetOrderMasterFieldForm::TSetOrderMasterFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner)
{
    // The base constructor has finished by now, so its widgets can be searched. The match is by
    // object name at run time: if the editor is renamed or not there, findChild returns null and
    // nothing is disabled.
    if (QWidget* first = Panel3->findChild<QWidget*>(QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_FIELD1")))
        first->setEnabled(false);
}

const DesignerMember& TSetOrderMasterFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetOrderMasterFieldForm");
        m.caption = QStringLiteral("产品销售订单表头字段设置窗口");
        // Runs before the preview entries are added. Unlike the contact and employee designers,
        // this one does not assign m.preview itself but only appends to it.
        billHeaderDesigner(m, OrderHeaderKind(), 245, kOrderHeaderKeys, {"单据编号", "订购日期", "备注"},
                           {"订单编号", "订单日期", "单据备注"});
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectOrderMasterFieldForm; };

        SlotLayoutConfig& c = m.preview;
        // The editor name is the prefix plus the column, as in QZDBComboEdit_ORDER_OUT_DATE.
        // ORDER_OUT_TIME borrows that editor, so it cannot go in this list and is added by hand
        // below.
        addPreviewColumns(c, Placer::Date, "D", "QZDBComboEdit_", EditorClass::Date, 1,
                   {"ORDER_DATE", "ORDER_OUT_DATE", "BILL_ORDER_DATE_FIELD1", "BILL_ORDER_DATE_FIELD2"});
        // One editor stands for the out date and the out time.
        c.members.push_back(PreviewMember(Placer::Date, latin("ORDER_OUT_TIME"), QStringLiteral("D"),
                                          QStringLiteral("QZDBComboEdit_ORDER_OUT_DATE"), EditorClass::Date, 1, 20));
        addTextTwins(c, QStringLiteral("BILL_ORDER_TEXT_FIELD"), 4);
        // These two have a pick entry and no typed twin, in line with the dialog, where the names
        // and the salesperson are set to Selected.
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBComboEdit_", EditorClass::PickList, 1,
                   {"CLIENT_NAME", "BILL_ORDER_EMPLOYEE_NAME"});
        addPreviewColumns(c, Placer::Text, "T", "QZDBEdit_", EditorClass::Plain, 1,
                   {"ORDER_ID", "CLIENT_ID", "CLIENT_PHONE", "CLIENT_ADD", "CLIENT_REGION_NAME"});
        // Both ends of the range are 21, which keeps the note to its own row. It is typed only,
        // whereas the delivery note has a pick list as well.
        qz::slotlayout::Member note = PreviewMember(Placer::Text, latin("BILL_ORDER_TEXT_NOTE"), QStringLiteral("T"),
                                    QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_NOTE"), EditorClass::Plain, 21, 21);
        // Set before push_back, which stores a copy.
        note.width = 738;
        c.members.push_back(note);
        // Amounts and numbers never stand in the slots of the number and the date.
        addPreviewColumns(c, Placer::Number, "T", "QZDBEdit_", EditorClass::Number, 3,
                   {"BILL_ORDER_MONEY", "BILL_ORDER_KICKBACK_MONEY", "BILL_ORDER_SHOULD_MONEY", "BILL_ORDER_TAX_MONEY",
                    "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_OUT_MONEY", "BILL_ORDER_PAY_MONEY",
                    "BILL_ORDER_OWE_MONEY", "BILL_ORDER_NUMBER_FIELD1", "BILL_ORDER_NUMBER_FIELD2"});
        // Called last, when the entries it names are already in the list. It takes editor names
        // with their prefix, not column names.
        clearTabStops(c, {"QZDBEdit_BILL_ORDER_NUMBER_FIELD2", "QZDBEdit_BILL_ORDER_TAX_MONEY"});
        return m;
    }();
    return member;
}

// ---- order lines

TSelectOrderDetailFieldForm::TSelectOrderDetailFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectOrderDetailFieldForm"));
}

const FieldDialogMember& TSelectOrderDetailFieldForm::MemberData()
{
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &OrderLineKind();
        // The product's number, name, standard and unit are picked, as the
        // order entry shows them. The note opens as it is stored, free. The
        // five amounts and the tax rate open typed, locked; their labels leave
        // the mode free (a number stores "T" whatever the mode).
        m.changeRules = {
            changeRule(true, {"日期"}, ModeEffect::Selected),
            changeRule(true, {"数据"}, ModeEffect::Typed),
            changeRule(true, {"序号"}, ModeEffect::Typed),
            changeRule(true, {"产品编号"}, ModeEffect::Selected),
            changeRule(false, {"产品名称字段", "产品规格字段"}, ModeEffect::Selected),
            changeRule(false, {"产品价格字段", "优惠折扣字段", "实售价格字段"}, ModeEffect::Typed),
            changeRule(true, {"数量字段"}, ModeEffect::Typed),
            changeRule(true, {"单位字段"}, ModeEffect::Selected),
            changeRule(false, {"产品备注字段"}, ModeEffect::Typed),
        };
        keepLineKeys(m, "DETAIL_RECORD_ID", "ENDPRODUCT_ID", "ORDER_NOTE");
        // These open locked, so the mode shown is the one given here.
        m.openWithMode({"DETAIL_ORDER_MONEY", "DETAIL_OKICKBACK_MONEY", "DETAIL_ORDER_SHOULD_MONEY", "DETAIL_ORDER_TAX_RATE",
                        "DETAIL_ORDER_TAX_MONEY", "DETAIL_OTAX_SHOULD_MONEY"},
                       OpeningMode::Typed, true);
        return m;
    }();
    return member;
}

// Unlike the header designer, this one disables no editor after the base is built.
TSetOrderDetailFieldForm::TSetOrderDetailFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetOrderDetailFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetOrderDetailFieldForm");
        m.caption = QStringLiteral("产品销售订单明细资料字段设置窗口");
        billLineDesigner(m, OrderLineKind(), "ORDER_NOTE");
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectOrderDetailFieldForm; };

        SlotLayoutConfig& c = m.preview;
        // On the lines even the numbers may start at slot 1, while the header keeps its numbers
        // out of 1 and 2.
        addPreviewColumns(c, Placer::Date, "D", "QZDBComboEdit_", EditorClass::Date, 1, {"ORDER_DATE_FIELD1"});
        // Picked only, to agree with the change rules of the line dialog, which set number, name
        // and standard to Selected. The delivery lines preview name and standard as typed, so the
        // two lists are not interchangeable.
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBComboEdit_", EditorClass::PickList, 1,
                   {"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"});
        // The unit picks from its table in the entry; here a plain box.
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBEdit_", EditorClass::Plain, 1, {"ENDPRODUCT_UNIT"});
        addTextTwins(c, QStringLiteral("ORDER_TEXT_FIELD"), 2);
        // Both editor names are passed in full because they need not follow the column: the
        // delivery lines use SELL_ENDPRODUCT_NOTE for SELL_NOTE.
        addLineNotePair(c, "ORDER_NOTE", QStringLiteral("QZDBComboEdit_ORDER_NOTE"), QStringLiteral("QZDBEdit_ORDER_NOTE"));
        // The price offers the cost price through its button.
        addPreviewColumns(c, Placer::Number, "T", "QZDBComboEdit_", EditorClass::NumberButton, 1, {"DETAIL_ORDER_PRICE"});
        // The price is kept out of this list because it has a different editor prefix and the
        // button class.
        addPreviewColumns(c, Placer::Number, "T", "QZDBEdit_", EditorClass::Number, 1,
                   {"DETAIL_RECORD_ID", "DETAIL_ORDER_NUMBER", "DETAIL_ORDER_NUMBER_NEW", "DETAIL_ORDER_MONEY",
                    "DETAIL_OKICKBACK_RATE", "DETAIL_OKICKBACK_MONEY", "DETAIL_REAL_ORDER_PRICE", "DETAIL_ORDER_SHOULD_MONEY",
                    "DETAIL_ORDER_TAX_RATE", "DETAIL_ORDER_TAX_MONEY", "DETAIL_OTAX_SHOULD_MONEY", "DETAIL_OUT_NUMBER",
                    "DETAIL_OUT_NUMBER_NEW", "ORDER_NUMBER_FIELD1", "ORDER_NUMBER_FIELD2"});
        clearTabStops(c, {"QZDBEdit_DETAIL_ORDER_MONEY", "QZDBEdit_DETAIL_OKICKBACK_MONEY", "QZDBEdit_DETAIL_OTAX_SHOULD_MONEY",
                       "QZDBEdit_DETAIL_OUT_NUMBER", "QZDBEdit_DETAIL_OUT_NUMBER_NEW"});
        return m;
    }();
    return member;
}

// ---- the order lists' entry point

namespace qz::fielddefs {

// Passes both queries on untouched and returns the shared routine's answer as it is, so the caller
// learns from it what to rebuild.
OrderFieldsChanged OpenOrderFieldDesigners(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions)
{
    // The values are matched by position, header before lines. The two factories have the same
    // type, so swapping them would still compile but open the wrong designer for each choice. The
    // last two entries name the line kind and its quantity column, DETAIL_ORDER_NUMBER, where the
    // deliveries give NDETAIL_SELL_NUMBER.
    static const BillFieldDesigners orders{
        QStringLiteral("设置销售订单表头字段"),
        QStringLiteral("设置销售订单产品字段"),
        []() -> TQZSetFieldForm* { return new TSetOrderMasterFieldForm; },
        []() -> TQZSetFieldForm* { return new TSetOrderDetailFieldForm; },
        {kOrderListLayouts, kClientOrdersLayouts},
        {kOrderLineLayouts},
        &OrderLineKind(),
        QStringLiteral("DETAIL_ORDER_NUMBER"),
    };
    return OpenBillFieldDesigners(orders, headerDefinitions, lineDefinitions);
}

} // namespace qz::fielddefs
