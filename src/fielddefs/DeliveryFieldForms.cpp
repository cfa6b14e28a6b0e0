// The delivery header and line field dialogs and designers as member data,
// and the entry point of the delivery lists.
#include "DeliveryFieldForms.h"

#include "QZFieldCatalogues.h"

#include <QFrame>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace {

QString latin(const char* text) { return QString::fromLatin1(text); }

const BillHeaderKeys kHeaderKeys{"BILL_ID", "BILL_DATE", "BILL_TEXT_NOTE"};

} // namespace

// ---- delivery header

TSelectSellMasterFieldForm::TSelectSellMasterFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectSellMasterFieldForm"));
}

const FieldDialogMember& TSelectSellMasterFieldForm::MemberData()
{
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &DeliveryHeaderKind();
        // The bill and client numbers are typed, the order number picked.
        // The region is typed, as the preview shows it. The salesperson opens
        // picked, locked; its label leaves the mode free ("DT" whatever the mode).
        m.changeRules = {
            changeRule(true, {"日期"}, ModeEffect::Selected),
            changeRule(true, {"数据"}, ModeEffect::Typed),
            changeRule(true, {"单据编号", "客户编号"}, ModeEffect::Typed),
            changeRule(true, {"订单编号"}, ModeEffect::Selected),
            changeRule(true, {"名称"}, ModeEffect::Selected),
            changeRule(true, {"金额"}, ModeEffect::Typed),
            changeRule(false, {"客户电话字段", "客户地址字段", "客户区域字段"}, ModeEffect::Typed),
        };
        keepHeaderKeys(m, kHeaderKeys);
        m.openWithMode({"BILL_EMPLOYEE_NAME"}, OpeningMode::Selected, true);
        return m;
    }();
    return member;
}

TSetSellMasterFieldForm::TSetSellMasterFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner)
{
    // The first typed text shows disabled.
    if (QWidget* first = Panel3->findChild<QWidget*>(QStringLiteral("QZDBEdit_BILL_TEXT_FIELD1")))
        first->setEnabled(false);
}

const DesignerMember& TSetSellMasterFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetSellMasterFieldForm");
        m.caption = QStringLiteral("产品销售发货单据表头字段设置窗口");
        billHeaderDesigner(m, DeliveryHeaderKind(), 231, kHeaderKeys, {"单据编号", "单据日期", "备注"},
                           {"单据编号", "单据日期", "单据备注"});
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectSellMasterFieldForm; };

        SlotLayoutConfig& c = m.preview;
        addPreviewColumns(c, Placer::Date, "D", "QZDBComboEdit_", EditorClass::Date, 1,
                          {"BILL_DATE", "BILL_DATE_FIELD1", "BILL_DATE_FIELD2"});
        for (int n = 1; n <= 4; ++n) {
            const QString column = QStringLiteral("BILL_TEXT_FIELD%1").arg(n);
            addPreviewTwins(c, column, column);
        }
        // The note may be typed or picked, either only in its own row.
        addPreviewTwins(c, latin("BILL_TEXT_NOTE"), latin("BILL_TEXT_NOTE"), 21, 21).second->width = 738;
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBComboEdit_", EditorClass::PickList, 1,
                          {"ORDER_ID", "CLIENT_NAME", "BILL_EMPLOYEE_NAME"});
        addPreviewColumns(c, Placer::Text, "T", "QZDBEdit_", EditorClass::Plain, 1,
                          {"BILL_ID", "CLIENT_ID", "CLIENT_PHONE", "CLIENT_ADD", "CLIENT_REGION_NAME"});
        // Amounts and numbers never stand in the slots of the number and the
        // date; an amount's editor is named after the stored column.
        addPreviewColumns(c, Placer::Number, "T", "QZDBEdit_", EditorClass::Number, 3, {"BILL_NUMBER_FIELD1", "BILL_NUMBER_FIELD2"});
        for (const char* amount : {"NBILL_SELL_MONEY", "NBILL_SELL_KICKBACK_MONEY", "NBILL_SELL_SHOULD_MONEY", "NBILL_SELL_TAX_MONEY",
                                   "NBILL_SELL_TAX_SHOULD_MONEY"})
            c.members.push_back(PreviewMember(Placer::Number, latin(amount), QStringLiteral("T"),
                                              QStringLiteral("QZDBEdit_") + latin(amount).mid(1), EditorClass::Number, 3, 20));
        clearTabStops(c, {"QZDBEdit_BILL_NUMBER_FIELD2", "QZDBEdit_BILL_SELL_TAX_MONEY"});
        return m;
    }();
    return member;
}

// ---- delivery lines

TSelectSellDetailFieldForm::TSelectSellDetailFieldForm(QWidget* owner) : TQZSelectFieldForm(MemberData(), owner)
{
    setObjectName(QStringLiteral("SelectSellDetailFieldForm"));
}

const FieldDialogMember& TSelectSellDetailFieldForm::MemberData()
{
    static const FieldDialogMember member = [] {
        FieldDialogMember m;
        m.kind = &DeliveryLineKind();
        // The product number is picked, as the delivery entry places it only
        // picked; its name, standard and unit are typed, as the entry places
        // them and the default rows store them. The note opens as it is
        // stored, free. The five amounts and the tax rate open typed, locked;
        // their labels leave the mode free (a number stores "T" whatever the mode).
        m.changeRules = {
            changeRule(true, {"日期"}, ModeEffect::Selected),
            changeRule(true, {"数据"}, ModeEffect::Typed),
            changeRule(true, {"序号"}, ModeEffect::Typed),
            changeRule(true, {"产品编号"}, ModeEffect::Selected),
            changeRule(false, {"产品名称字段", "产品规格字段", "产品单位字段"}, ModeEffect::Typed),
            changeRule(false, {"产品价格字段", "优惠折扣字段", "实售价格字段"}, ModeEffect::Typed),
            changeRule(true, {"数量字段"}, ModeEffect::Typed),
            changeRule(true, {"单位字段"}, ModeEffect::Selected), // only typed texts get here
            changeRule(false, {"产品备注字段"}, ModeEffect::Typed),
        };
        keepLineKeys(m, "DETAIL_RECORD_ID", "ENDPRODUCT_ID", "SELL_NOTE");
        m.openWithMode({"NDETAIL_SELL_MONEY", "NDETAIL_SELL_KICKBACK_MONEY", "NDETAIL_SELL_SHOULD_MONEY", "DETAIL_SELL_TAX_RATE",
                        "NDETAIL_SELL_TAX_MONEY", "NDETAIL_SELL_TAX_SHOULD_MONEY"},
                       OpeningMode::Typed, true);
        return m;
    }();
    return member;
}

TSetSellDetailFieldForm::TSetSellDetailFieldForm(QWidget* owner) : TQZSetFieldForm(MemberData(), owner) {}

const DesignerMember& TSetSellDetailFieldForm::MemberData()
{
    static const DesignerMember member = [] {
        DesignerMember m;
        m.objectName = QStringLiteral("SetSellDetailFieldForm");
        m.caption = QStringLiteral("产品销售明细资料字段设置窗口");
        billLineDesigner(m, DeliveryLineKind(), "SELL_NOTE");
        m.makeDialog = []() -> TQZSelectFieldForm* { return new TSelectSellDetailFieldForm; };

        SlotLayoutConfig& c = m.preview;
        c.members.push_back(PreviewMember(Placer::Date, latin("SELL_DATE_FIELD1"), QStringLiteral("D"),
                                          QStringLiteral("QZDBComboEdit_SELL_ENDPRODUCT_DATE_FIELD1"), EditorClass::Date, 1, 20));
        addPreviewColumns(c, Placer::PickList, "DT", "QZDBComboEdit_", EditorClass::PickList, 1, {"ENDPRODUCT_ID"});
        for (int n = 1; n <= 2; ++n)
            addPreviewTwins(c, QStringLiteral("SELL_TEXT_FIELD%1").arg(n), QStringLiteral("SELL_ENDPRODUCT_TEXT_FIELD%1").arg(n));
        addLineNotePair(c, "SELL_NOTE", QStringLiteral("QZDBComboEdit_SELL_ENDPRODUCT_NOTE"),
                        QStringLiteral("QZDBEdit_SELL_ENDPRODUCT_NOTE"));
        // The product's name and standard show with a button, typed.
        addPreviewColumns(c, Placer::Text, "T", "QZDBComboEdit_", EditorClass::PickList, 1,
                          {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"});
        addPreviewColumns(c, Placer::Text, "T", "QZDBEdit_", EditorClass::Plain, 1, {"ENDPRODUCT_UNIT"});
        // Numbers anywhere in the grid; a shown value's editor is named
        // after the stored column, the price offers the cost price.
        struct Number {
            const char* column;
            const char* editor;
            EditorClass cls = EditorClass::Number;
        };
        for (const Number& n : std::initializer_list<Number>{
                 {"DETAIL_REAL_SELL_PRICE", "QZDBEdit_DETAIL_REAL_SELL_PRICE"},
                 {"DETAIL_SELL_KICKBACK_RATE", "QZDBEdit_DETAIL_SELL_KICKBACK_RATE"},
                 {"DETAIL_RECORD_ID", "QZDBEdit_DETAIL_RECORD_ID"},
                 {"SELL_NUMBER_FIELD1", "QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD1"},
                 {"SELL_NUMBER_FIELD2", "QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD2"},
                 {"NDETAIL_SELL_NUMBER", "QZDBEdit_DETAIL_SELL_NUMBER"},
                 {"NDETAIL_SELL_NUMBER_NEW", "QZDBEdit_DETAIL_SELL_NUMBER_NEW"},
                 {"DETAIL_SELL_PRICE", "QZDBComboEdit_DETAIL_SELL_PRICE", EditorClass::NumberButton},
                 {"NDETAIL_SELL_MONEY", "QZDBEdit_DETAIL_SELL_MONEY"},
                 {"NDETAIL_SELL_KICKBACK_MONEY", "QZDBEdit_DETAIL_SELL_KICKBACK_MONEY"},
                 {"NDETAIL_SELL_SHOULD_MONEY", "QZDBEdit_DETAIL_SELL_SHOULD_MONEY"},
                 {"DETAIL_SELL_TAX_RATE", "QZDBEdit_DETAIL_SELL_TAX_RATE"},
                 {"NDETAIL_SELL_TAX_MONEY", "QZDBEdit_DETAIL_SELL_TAX_MONEY"},
                 {"NDETAIL_SELL_TAX_SHOULD_MONEY", "QZDBEdit_DETAIL_SELL_TAX_SHOULD_MONEY"}})
            c.members.push_back(PreviewMember(Placer::Number, latin(n.column), QStringLiteral("T"), latin(n.editor), n.cls, 1, 20));
        clearTabStops(c, {"QZDBEdit_DETAIL_SELL_MONEY"});
        return m;
    }();
    return member;
}

// ---- the delivery lists' entry point

namespace qz::fielddefs {

DeliveryFieldsChanged OpenDeliveryFieldDesigners(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions)
{
    static const BillFieldDesigners deliveries{
        QStringLiteral("设置销售单表头字段"),
        QStringLiteral("设置销售单产品字段"),
        []() -> TQZSetFieldForm* { return new TSetSellMasterFieldForm; },
        []() -> TQZSetFieldForm* { return new TSetSellDetailFieldForm; },
        {kDeliveryListLayouts, kClientDeliveriesLayouts},
        {kDeliveryLineLayouts},
        &DeliveryLineKind(),
        QStringLiteral("NDETAIL_SELL_NUMBER"),
    };
    return OpenBillFieldDesigners(deliveries, headerDefinitions, lineDefinitions);
}

} // namespace qz::fielddefs
