// The order-header rules of the order statistics windows.
#include "OrderStatColumns.h"

#include "QZLogonState.h"
#include "QZPickers.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"

namespace qz::stats {

// Stores order and client captions program-wide, builds the entries of the order header and leads
// a find dialog's field to its picker. orderHeaderEntries stores each caption it handles through
// captureOrderCaption, and PickOrderFindValue later reads gOrderCaptions to label the text field
// pickers; until a caption is stored there, those pickers receive an empty one.
// PickOrderLineFindValue deals with the two tree fields itself and hands the rest to
// PickOrderFindValue. A field that no branch names is ignored when captions are captured and
// answered with false by the pickers.
void captureOrderCaption(const QString& field, const QString& caption)
{
    static const QStringList order{QStringLiteral("ORDER_ID"), QStringLiteral("ORDER_DATE"),
                                   QStringLiteral("BILL_ORDER_TEXT_FIELD1"), QStringLiteral("BILL_ORDER_TEXT_FIELD2"),
                                   QStringLiteral("BILL_ORDER_TEXT_FIELD3"), QStringLiteral("BILL_ORDER_TEXT_FIELD4"),
                                   QStringLiteral("CLIENT_NAME")};
    if (order.contains(field))
        gOrderCaptions.insert(field, caption);
    else if (field == QLatin1String("CLIENT_ID"))
        gClientCaptions.insert(field, caption);
}

void captureOrderLineCaption(const QString& field, const QString& caption)
{
    // Fields are matched by their exact names. A later call for the same field replaces its
    // caption, and a field outside both groups changes nothing, so callers need not filter first.
    if (field == QLatin1String("ENDPRODUCT_ID") || field == QLatin1String("ENDPRODUCT_NAME")
        || field == QLatin1String("ENDPRODUCT_STANDARD"))
        gProductCaptions.insert(field, caption);
    else if (field == QLatin1String("ORDER_TEXT_FIELD1") || field == QLatin1String("ORDER_TEXT_FIELD2"))
        gOrderLineCaptions.insert(field, caption);
}

QString clientCaption(const fielddefs::FieldDefinitions& clientRows, const QString& field)
{
    // The fixed captions stand in only for a wholly empty list. As soon as one row exists, a field
    // without a row of its own gets an empty caption, even if it has a fixed one here.
    if (clientRows.empty()) {
        static const QHash<QString, QString> fixed{
            {QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},
            {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")},
            {QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域")},
            {QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话")},
            {QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("联系人员")},
            {QStringLiteral("CLIENT_ADD"), QStringLiteral("客户地址")},
        };
        return fixed.value(field);
    }
    const fielddefs::FieldDefinition* row = fielddefs::findDefinition(clientRows, field);
    return row ? row->displayName : QString();
}

QString headerCaption(const fielddefs::FieldDefinitions& headerRows, const QString& field)
{
    const fielddefs::FieldDefinition* row = fielddefs::findDefinition(headerRows, field);
    return row ? row->displayName : QString();
}

QString programCaption(QHash<QString, QString>& captions, const QString& field, const QString& lookedUp, const QString& fixed)
{
    QString caption = captions.value(field);
    // An empty stored caption counts as not set. With nothing stored, an empty lookedUp and "客户编号"
    // as fixed, the result is "客户编号"; a later call with lookedUp "编号" still returns "客户编号",
    // because the first result was stored.
    if (caption.isEmpty())
        caption = lookedUp.isEmpty() ? fixed : lookedUp;
    captions.insert(field, caption);
    return caption;
}

TFieldsDataArray orderHeaderEntries(const ColumnBuilder& builder, const fielddefs::FieldDefinitions& rows)
{
    static const QStringList clientColumns{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                                           QStringLiteral("CLIENT_PHONE"), QStringLiteral("CLIENT_RELATION_NAME"),
                                           QStringLiteral("CLIENT_ADD")};
    // Every entry starts on alias A; the loop then moves the columns of the client table to B. A
    // client column missing from the list above would stay on A and be looked for in the order
    // table.
    TFieldsDataArray entries = builder.fromDefinitions(rows, QStringLiteral("A"));
    for (TFieldsData& e : entries) {
        if (clientColumns.contains(e.FieldName))
            e.TableAlias = QStringLiteral("B");
        // The phone is also in clientColumns, so it has alias B by now, the same alias that
        // PickOrderFindValue passes to PhoneCondition.
        if (e.FieldName == QLatin1String("CLIENT_PHONE"))
            e.FindType = QStringLiteral("BS");
        // Called for every entry, since captureOrderCaption itself passes over the fields it does
        // not keep.
        captureOrderCaption(e.FieldName, e.Caption);
    }
    return entries;
}

bool PickOrderFindValue(QString& value, QString& id, const QString& field, std::unique_ptr<TSelectEmployeeForm>& employees)
{
    if (field == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (field == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (field == QLatin1String("BILL_ORDER_TEXT_FIELD1")) {
        PickBillOrderText1(value, id, gOrderCaptions.value(field));
    } else if (field == QLatin1String("BILL_ORDER_TEXT_FIELD2")) {
        PickBillOrderText2(value, id, gOrderCaptions.value(field));
    } else if (field == QLatin1String("BILL_ORDER_TEXT_FIELD3")) {
        PickBillOrderText3(value, id, gOrderCaptions.value(field));
    } else if (field == QLatin1String("BILL_ORDER_TEXT_FIELD4")) {
        PickBillOrderText4(value, id, gOrderCaptions.value(field));
    } else if (field == QLatin1String("BILL_ORDER_EMPLOYEE_NAME")) {
        // The caller owns the employee picker. It is made on the first request and reused
        // afterwards, so the caller must keep the pointer alive between calls.
        if (!employees)
            employees = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeNameForFind(*employees, value, id);
    } else {
        return false;
    }
    // True means only that the field has a picker, not that a value was chosen; value and id hold
    // whatever the picker left in them.
    return true;
}

// Constructor and destructor are defined here because the header only forward-declares the picker
// forms, and unique_ptr needs the complete types to delete them.
OrderLinePickers::OrderLinePickers() = default;
OrderLinePickers::~OrderLinePickers() = default;

bool PickOrderLineFindValue(QString& value, QString& id, const QString& field, OrderLinePickers& pickers)
{
    // The aliases must match those of the statement being searched: the type condition goes on the
    // order line (A), the region condition on B.
    if (field == QLatin1String("ENDPRODUCT_TYPE_NAME")) {
        if (!pickers.types)
            pickers.types = std::make_unique<TSelectEndproductTypeForm>();
        PickTypeCondition(*pickers.types, value, id, QStringLiteral("A"));
        return true;
    }
    if (field == QLatin1String("CLIENT_REGION_NAME")) {
        if (!pickers.regions)
            pickers.regions = std::make_unique<TSelectClientRegionForm>();
        PickRegionCondition(*pickers.regions, value, id, QStringLiteral("B"));
        return true;
    }
    return PickOrderFindValue(value, id, field, pickers.employees);
}

} // namespace qz::stats
