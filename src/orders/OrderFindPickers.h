#pragma once
// The value pickers the find dialog of every window over order headers
// offers: the client kind, the phone condition over the client (alias "B"),
// the salesperson and the four header text pick lists.
#include <QString>

#include <memory>

class TSelectEmployeeForm;

namespace qz::orders {

// For the column `fieldName` whose value button was pressed; `employees` is
// the window's salesperson picker, made on first use and kept.
void PickOrderFindValue(QString& value, QString& id, const QString& fieldName,
                        std::unique_ptr<TSelectEmployeeForm>& employees);

} // namespace qz::orders
