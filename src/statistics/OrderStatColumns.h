#pragma once
// What the order statistics windows share of the order-header definitions:
// their entries over the order (alias A) and its client (alias B), the
// program-wide captions they set, the client captions and the value pickers
// of their find dialogs.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "StatColumns.h"

#include <QHash>
#include <QString>

#include <memory>

class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductTypeForm;

namespace qz::stats {

// Stores an order-header caption program-wide: ORDER_ID, ORDER_DATE,
// BILL_ORDER_TEXT_FIELD1 to 4 and CLIENT_NAME in gOrderCaptions, CLIENT_ID in gClientCaptions.
void captureOrderCaption(const QString& field, const QString& caption);

// Stores an order-line caption program-wide: ENDPRODUCT_ID, ENDPRODUCT_NAME
// and ENDPRODUCT_STANDARD in gProductCaptions, ORDER_TEXT_FIELD1 and 2 in gOrderLineCaptions.
void captureOrderLineCaption(const QString& field, const QString& caption);

// The caption of a client column in the client definitions, empty when no row
// names it; without any row at all the fixed captions ("客户编号", "客户名称", ...).
QString clientCaption(const fielddefs::FieldDefinitions& clientRows, const QString& field);

// The caption of an order-header column in the header definitions, empty when no row names it.
QString headerCaption(const fielddefs::FieldDefinitions& headerRows, const QString& field);

// A program-wide caption: kept once set, else `lookedUp`, else `fixed`; stored
// program-wide as it is returned.
QString programCaption(QHash<QString, QString>& captions, const QString& field, const QString& lookedUp, const QString& fixed);

// One entry per order-header row (the builder's rules) over alias A, the
// client's columns over B, the phone found by its condition ("BS"); each
// caption stored program-wide.
TFieldsDataArray orderHeaderEntries(const ColumnBuilder& builder, const fielddefs::FieldDefinitions& rows);

// The value buttons of an order-header find dialog: the client kind, the
// phone, the order text fields' pick lists and the employee (the window's
// picker, made on first use). False for any other field.
bool PickOrderFindValue(QString& value, QString& id, const QString& field, std::unique_ptr<TSelectEmployeeForm>& employees);

// The pickers an order-line find dialog keeps, each made on first use.
struct OrderLinePickers {
    OrderLinePickers();
    ~OrderLinePickers();
    std::unique_ptr<TSelectEmployeeForm> employees;
    std::unique_ptr<TSelectEndproductTypeForm> types;
    std::unique_ptr<TSelectClientRegionForm> regions;
};

// The value buttons of an order-line find dialog: the line's type subtree
// (alias A) and the order's region subtree (alias B), then those of
// PickOrderFindValue. False for any other field.
bool PickOrderLineFindValue(QString& value, QString& id, const QString& field, OrderLinePickers& pickers);

} // namespace qz::stats
