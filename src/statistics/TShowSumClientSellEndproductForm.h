#pragma once
// The delivery lines behind a summary row ("产品销售发货明细显示窗口"): the
// lines of the row's product type or of its product, under
// every condition the summary ran with. Its steps move the summary's row.
#include "StatDeliveryLines.h"
#include "QZFieldDefinitions.h"
#include "StatDrillDown.h"
#include "TQZAppPopForm.h"

class QLabel;

class TShowSumClientSellEndproductForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowSumClientSellEndproductForm(QWidget* owner = nullptr);

    // Set by the opener before the show: the summary's rows, conditions and
    // keys; with ByType the row's own ENDPRODUCT_TYPE_ID narrows in place of
    // the keys. The definitions are the opener's; its print right is
    // copied into Rights.
    qz::stats::TStatDrillDown Drill;
    bool ByType = false;
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;

    QLabel* QZ3DLabel1;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;
    TPrintFieldsArray PrintFields;

    void FormShow() override;
    void Button_PrintClick();
    void Step(TQZForm::NavStep step);

private:
    void beforeBuild();
    qz::stats::Condition summaryCondition_;
    qz::stats::LineDecimals decimals_;
};
