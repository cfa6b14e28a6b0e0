#pragma once
// The credits of one salesperson behind a row of the commission summary
// ("销售导购提成明细显示窗口"): exactly the credits the row counts, its steps
// moving the summary's row; printed and exported with footers.
#include "StatColumns.h"
#include "StatDrillDown.h"
#include "TQZAppPopForm.h"

class QPushButton;
class TQZ3DLabel;

namespace qz::stats {
// The column set and print list of the credits, by the captions known now.
StatColumns commissionRowColumns();
} // namespace qz::stats

class TShowEmployeeSellOrderForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowEmployeeSellOrderForm(QWidget* owner = nullptr);

    // Set by the opener before the window is shown: the summary's rows and conditions.
    qz::stats::TStatDrillDown Drill;
    TQZ3DLabel* QZ3DLabel1;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;
    TPrintFieldsArray PrintFields;

    void FormCreate() override;
    void FormShow() override;
    void BuildCommissionRows() { Drill.Rebuild(); }
    void Button_PrintClick();

private:
    void showHeading();
};
