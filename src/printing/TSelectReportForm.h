#pragma once
// A small choice dialog: up to three radio choices set by the opener and "确定".
#include "TQZForm.h"

class QFrame;
class QPushButton;
class QRadioButton;

class TSelectReportForm : public TQZForm {
    Q_OBJECT
public:
    explicit TSelectReportForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QRadioButton* RadioButton1; // checked at the start
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3; // hidden until the opener shows it
    QPushButton* Button_ok;

    void Button_okClick();
    // Esc presses "确定", which carries the cancel role.
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
};
