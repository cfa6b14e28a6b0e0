#pragma once
// The bills of a row of the delivery summary per client: that client's bills
// of the row's bill type under the summary's region and find, so that they add
// up to the row; the stored signed amounts with their footers, rows tinted by
// status and bill type, the bill view and the order view of the current bill;
// steps over the summary's rows and prints.
#include "QZFieldDefinitions.h"
#include "StatDeliveryFind.h"
#include "StatLinesForm.h"
#include "StatSort.h"
#include "TPrintFields.h"

class TQZQuery;

namespace qz::stats {

// The list's column set, its own print fields, the bill view's header print
// fields (the amounts shown positive) and the sort choices.
struct ClientBillColumns {
    TFieldsDataArray columns;
    TPrintFieldsArray prints, viewPrints;
    SortChoices sort;
};
ClientBillColumns clientBillColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                    const fielddefs::FieldDefinitions& clients, bool financial);

// The list's fields in their default order: the amounts behind the order
// number when the header defines the bill date.
QStringList clientBillFields(const fielddefs::FieldDefinitions& header);

// The bills joined to their client, up to the join.
QString clientBillSelect(const QStringList& fields);

} // namespace qz::stats

class TShowClientSellForm : public TStatLinesForm {
    Q_OBJECT
public:
    explicit TShowClientSellForm(QWidget* owner = nullptr);
    ~TShowClientSellForm() override;

    // ---- set by the opener before the show (with Drill.Source and Rights)
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    int BillDecimals = 2, PriceDecimals = 2;
    QString BillRoundMode, PriceRoundMode;

    QPushButton* Button_Order; // "相关产品销售订单"; button_Ok is "发货单产品明细资料" (F3)

    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields, ViewPrintFields;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void button_OkClick() override;
    void Button_OrderClick();
    void Button_PrintClick();

private:
    void showTitle();
    // The definition queries the bill view reads, opened at its first use.
    qz::stats::DeliveryViewQueries views_;
};
