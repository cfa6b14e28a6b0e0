#pragma once
// The sale prices of one product per client kind, walked product by product
// through the product list's query.
#include "TQZAppPopForm.h"

#include <QPointer>

class QLabel;
class TQZDBComboEdit;
class TQZDBEdit;

class TSelectClientEndproductPriceForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientEndproductPriceForm(QWidget* owner = nullptr);

    QLabel* QZ3DLabel1; // number, name and standard of the product shown
    TQZDBComboEdit* QZDBComboEdit1; // the client kind
    TQZDBEdit *QZDBEdit3, *QZDBEdit15; // the price and the note
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    // The product list's query; its current row is the product shown.
    QPointer<qz::DataSet> ProductQuery;

    void FormCreate() override;
    void FormShow() override;
    void LoadProductPrices();
    void PickPriceClientKind();
    void MoveProduct(NavStep step);

private:
    QString product(const char* column) const;
};
