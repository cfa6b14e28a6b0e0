/*
 * Sends a press on a find dialog's value button to the picker that fits the column, passing the
 * caller's value and id by reference for the picker to work on. Column names are compared exactly,
 * and a name that matches no branch leaves value, id and employees untouched. The header text
 * columns share one table of functions and take their captions from gOrderCaptions, which
 * publishCaptions fills.
 */
#include "OrderFindPickers.h"

#include "QZLogonState.h"
#include "QZPickers.h"
#include "TSelectEmployeeForm.h"

namespace qz::orders {

void PickOrderFindValue(QString& value, QString& id, const QString& fieldName,
                        std::unique_ptr<TSelectEmployeeForm>& employees)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("BILL_ORDER_EMPLOYEE_NAME")) {
        if (!employees)
            employees = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeFilter(employees.get(), value, id);
    } else {
        using Pick = void (*)(QString&, QString&, const QString&);
        static const std::pair<const char*, Pick> texts[] = {{"BILL_ORDER_TEXT_FIELD1", PickBillOrderText1},
                                                             {"BILL_ORDER_TEXT_FIELD2", PickBillOrderText2},
                                                             {"BILL_ORDER_TEXT_FIELD3", PickBillOrderText3},
                                                             {"BILL_ORDER_TEXT_FIELD4", PickBillOrderText4}};
        // The four names differ, so at most one picker runs although the loop goes on after a
        // match.
        for (const auto& [column, pick] : texts)
            if (fieldName == QLatin1String(column))
                pick(value, id, gOrderCaptions.value(fieldName));
    }
}

} // namespace qz::orders
