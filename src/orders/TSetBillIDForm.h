#pragma once
// The new bill number dialog ("新单据编号输入窗口"): the number a copied order
// gets when numbering is off; an empty number or one an order has already
// is refused, and only a free number closes it with OK.
#include "TQZInputDialog.h"

class TQZEdit;

class TSetBillIDForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSetBillIDForm(QWidget* parent = nullptr);

    TQZEdit* QZEdit1;

    // The number typed, without surrounding blanks.
    QString Number() const;

    void FormShow();
    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
