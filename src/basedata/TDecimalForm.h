#pragma once
// Decimal places, rounding mode and tax rate of each kind of amount.
#include "TBaseDataListForm.h"

class TQZDBComboBox;
class TQZDBEdit;
class TQZLDBComboEdit;

class TDecimalForm : public TBaseDataListForm {
    Q_OBJECT
public:
    explicit TDecimalForm(QWidget* owner = nullptr);

    TQZDBEdit *QZDBEdit_FORM_NAME, *QZDBEdit_DECIMAL_NUMBER;
    TQZDBComboBox* QZDBComboBox_SET_ABANDON;
    TQZLDBComboEdit* QZDBEdit_SELL_TAX;

    void FormShow() override;
    void DSStateChange();

protected:
    void QueryBeforePost() override;
};
