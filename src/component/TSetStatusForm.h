#pragma once
// The status dialog: proposes the other status of the record's current one.
#include "TQZInputDialog.h"

class TQZComboBox;

class TSetStatusForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSetStatusForm(QWidget* parent = nullptr);

    TQZComboBox* QZComboBox1;
    QString CurrentStatus;

    void FormShow();
    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
