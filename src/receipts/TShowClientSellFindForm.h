#pragma once
// The pick of a sales order that still has an outstanding amount: the orders
// of all clients or of one, narrowed by the find dialog and sorted once; OK
// hands the current row to the opener, which reads it from Query.
#include "OrderHeaderColumns.h"
#include "TQZAppPopForm.h"

#include <QPointer>

class TFindFormDialog;

namespace qz::receipts {

// The pick's statement: orders whose BILL_ORDER_OWE_MONEY is not 0 with their
// client's number and name and the region's name; of one client (bound as
// :CLIENT) when `oneClient`.
QString unpaidOrderSelect(bool oneClient);
// The column options of the pick.
orders::OrderHeaderColumnOptions unpaidOrderColumnOptions();
// The order of a receipt being added or edited: the pick over the unpaid
// orders (of the client `clientRecordId`; of all clients when empty); on OK,
// while `receipt` is still being edited, the order, its client and region and
// its whole outstanding amount go into the receipt (the clerk may change the
// amount). True when an order was taken.
bool PickReceiptOrder(DataSet& receipt, const QString& clientRecordId, TQZQuery* clientFields, TQZQuery* regions);

} // namespace qz::receipts

class TShowClientSellFindForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientSellFindForm(QWidget* owner = nullptr);

    TFindFormDialog* FindFormDialog;

    // Set by the opener: SelectSql (without its sort clause) and the values
    // it binds, the client definitions and the region rows.
    qz::Params SelectParams;
    QPointer<TQZQuery> ClientFieldQuery;
    QPointer<TQZQuery> RegionQuery;

    QString FindCondition;
    QStringList SortCaptions, SortFields;
    qz::orders::OrderHeaderColumns Built;

    void FormCreate() override;
    void FormShow() override;
    void SetupFixedColumns();
    void OpenOrderPickQuery();
    void button_findClick();
    void DBGridDblClick() override { button_OkClick(); }
};
