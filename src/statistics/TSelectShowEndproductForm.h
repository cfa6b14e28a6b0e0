#pragma once
// The product records behind a summary row ("产品详细资料显示窗口"): every
// record with the row's product number and name, one per standard, in the
// columns of the product definitions; the note under the product program's
// rights, pictures and documents to browse. Its steps move the opener's row.
#include "StatDrillDown.h"
#include "TQZAppPopForm.h"

class QAbstractButton;
class QLabel;

class TSelectShowEndproductForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectShowEndproductForm(QWidget* owner = nullptr);

    // Set by the opener: its open product definitions, and its data set
    // positioned on the row (ENDPRODUCT_ID, ENDPRODUCT_NAME).
    TQZQuery* FieldQuery = nullptr;
    qz::DataSet* ProductDataSet = nullptr;

    QLabel* QZ3DLabel1;
    QPushButton *SpeedButton2, *SpeedButton1, *SpeedButton4; // note, pictures, documents
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    void FormShow() override;
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Step(TQZForm::NavStep step);

    // The records' condition for the opener's current row.
    qz::stats::Condition RowCondition() const;

private:
    void BuildProductColumns();
    void LoadProductRows();
    qz::stats::TStatDrillDown drill_;
    int decimals_ = 2;
    QString roundingMode_;
};

namespace qz::stats {

// "产品详细资料" of a per-product summary row with the standard switch off:
// the browse right of the product program, the product definitions seeded
// once per window (`asked`), then the records of the row's product, `button`
// disabled while they are shown.
void ShowRowProductRecords(QWidget* owner, QAbstractButton* button, TQZQuery& rows, const QString& db, bool& asked);

} // namespace qz::stats
