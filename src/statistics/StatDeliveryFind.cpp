// The find pickers and drill-down rights of the delivery statistics.
#include "StatDeliveryFind.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "TQZChild.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"

namespace qz::stats {

DeliveryFindPickers::DeliveryFindPickers() = default;
DeliveryFindPickers::~DeliveryFindPickers() = default;

void DeliveryFindPickers::Pick(QString& value, QString& id, const QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_REGION_NAME")) {
        if (!regionPicker_)
            regionPicker_ = std::make_unique<TSelectClientRegionForm>();
        PickRegionCondition(*regionPicker_, value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("ENDPRODUCT_TYPE_NAME")) {
        if (!typePicker_)
            typePicker_ = std::make_unique<TSelectEndproductTypeForm>();
        PickTypeCondition(*typePicker_, value, id, QStringLiteral("A"));
    } else if (fieldName == QLatin1String("SELL_TEXT_FIELD1")) {
        PickSellText1(value, id, gBillCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("SELL_TEXT_FIELD2")) {
        PickSellText2(value, id, gBillCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("BILL_EMPLOYEE_NAME")) {
        if (!employeePicker_)
            employeePicker_ = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeFindValue(*employeePicker_, value, id);
    }
}

bool MayBrowse(const QString& db, const QString& group, const QString& program)
{
    if (TQZChild::ReadRightsOn(db, group, program, gCurrentUserId).Browse)
        return true;
    ShowPromptFor(TQZChild::MainWindow(), QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
    return false;
}

} // namespace qz::stats
