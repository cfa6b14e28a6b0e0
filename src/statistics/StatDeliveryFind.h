#pragma once
// What the delivery statistics windows share beside their columns: the value
// pickers of their find dialogs, made at first use and kept with the window,
// the rights of the program a drill-down opens, and the queries the bill
// views read.
#include "QZRights.h"

#include <QString>

#include <memory>

class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductTypeForm;
class QAbstractButton;
class QObject;
class QWidget;
class TQZQuery;

namespace qz::stats {

class DeliveryFindPickers {
public:
    DeliveryFindPickers();
    ~DeliveryFindPickers();
    // The value button of the find dialog for `fieldName`: client kind,
    // region or type condition, line text fields, bill employee.
    void Pick(QString& value, QString& id, const QString& fieldName);

private:
    std::unique_ptr<TSelectClientRegionForm> regionPicker_;
    std::unique_ptr<TSelectEndproductTypeForm> typePicker_;
    std::unique_ptr<TSelectEmployeeForm> employeePicker_;
};

// The current user's rights in `program` of `group`.
TRightFlags ProgramRights(const QString& db, const QString& group, const QString& program);

// Whether the current user may browse `program` of `group`; told otherwise.
// `rights` (when given) receives the user's rights there.
bool MayBrowse(const QString& db, const QString& group, const QString& program, TRightFlags* rights = nullptr);

// The documents of the order of the current row, to browse and export only,
// after the order program's browse right (an empty list is told by the
// documents' own message).
void ShowOrderDocumentsToBrowse(TQZQuery* rows, const TRightFlags& rights, QAbstractButton* button, QWidget* parent);

// The definition and region queries a delivery bill view reads, owned by its
// opener and opened at their first use (the product definitions seeded then).
class DeliveryViewQueries {
public:
    explicit DeliveryViewQueries(QObject* owner);
    void Open(const QString& db);

    TQZQuery *HeaderFields, *LineFields, *ClientFields, *ProductFields, *Regions;

private:
    bool productsAsked_ = false;
};

// Before a product drill-down: the browse right of the product program, the
// product definitions seeded once per window (`asked`) and opened into
// `definitions`; false when refused.
bool OpenProductDefinitions(TQZQuery& definitions, const QString& db, bool& asked);

} // namespace qz::stats
