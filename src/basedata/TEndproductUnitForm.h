#pragma once
// Product units and the decimal places a quantity in each unit allows.
#include "TBaseDataListForm.h"

class TQZDBEdit;

class TEndproductUnitForm : public TBaseDataListForm {
    Q_OBJECT
public:
    explicit TEndproductUnitForm(QWidget* owner = nullptr);

    TQZDBEdit *QZDBEdit_ENDPRODUCT_UNIT, *QZDBEdit_DECIMAL_NUMBER, *QZDBEdit_NOTE;

    void button_deleteClick() override;

protected:
    void QueryBeforePost() override;
};
