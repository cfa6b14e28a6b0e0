#pragma once
// The order lines behind a row of the order summaries per product type and
// per product ("产品销售订单明细显示窗口"): the lines of the row's type, or of
// its product, under every condition the summary ran with; cost and profit
// with the currency right. Its steps move the summary's row.
#include "QZFieldDefinitions.h"
#include "StatLinesForm.h"
#include "TPrintFields.h"

class TShowSumClientSellOrderEndproductForm : public TStatLinesForm {
    Q_OBJECT
public:
    explicit TShowSumClientSellOrderEndproductForm(QWidget* owner = nullptr);

    // Set by the opener before the show: the summary's rows, conditions and
    // keys (a per-type row's type id, or a product's id, name, unit and
    // standard), ByType for the title, the opener's definitions, and its
    // print and currency rights in Rights.
    bool ByType = false;
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;

    TPrintFieldsArray PrintFields;

    void FormShow() override;
    void RefreshList() { Drill.Rebuild(); }
    void Button_PrintClick();

private:
    void showTitle();
    int decimals_ = 2;
    QString mode_;
};
