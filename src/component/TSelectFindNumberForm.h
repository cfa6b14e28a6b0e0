#pragma once
// A number asked by the stock-number find.
#include "TQZInputDialog.h"

class TQZEdit;

class TSelectFindNumberForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSelectFindNumberForm(QWidget* parent = nullptr);
    TQZEdit* YearEdit;
    void Button_okClick() override;
};
