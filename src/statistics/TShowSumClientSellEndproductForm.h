#pragma once
// The delivery lines behind a summary row ("产品销售发货明细显示窗口"): the
// lines of the row's product type or of its product, under
// every condition the summary ran with. Its steps move the summary's row.
#include "StatDeliveryLines.h"
#include "QZFieldDefinitions.h"
#include "StatLinesForm.h"

class TShowSumClientSellEndproductForm : public TStatLinesForm {
    Q_OBJECT
public:
    explicit TShowSumClientSellEndproductForm(QWidget* owner = nullptr);

    // Set by the opener before the show: with ByType the row's own
    // ENDPRODUCT_TYPE_ID narrows in place of the summary's keys. The
    // definitions are the opener's; its print right is copied into Rights.
    bool ByType = false;
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;

    TPrintFieldsArray PrintFields;

    void FormShow() override;
    void Button_PrintClick();
    void Step(TQZForm::NavStep step);

private:
    void beforeBuild();
    qz::stats::Condition summaryCondition_;
    qz::stats::LineDecimals decimals_;
};
