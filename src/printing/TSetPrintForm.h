#pragma once
// The margin dialog of a fixed report: top and left are typed, bottom and
// right follow so that the sums stay the report's totals.
#include "TQZForm.h"

class QLabel;
class QPushButton;
class TQZEdit;

class TSetPrintForm : public TQZForm {
    Q_OBJECT
public:
    explicit TSetPrintForm(QWidget* owner = nullptr);

    // In on showing, out on OK (modal result 1).
    int VerticalTotal = 0;
    int HorizontalTotal = 0;
    double MarginTop = 0;
    double MarginBottom = 0;
    double MarginLeft = 0;
    double MarginRight = 0;

    TQZEdit* QZEdit1; // top
    TQZEdit* QZEdit2; // bottom, follows the top
    TQZEdit* QZEdit3; // left
    TQZEdit* QZEdit4; // right, follows the left
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void QZEdit1Change();
    void QZEdit3Change();
    void Button_okClick();

private:
    // The follower shows total - typed, to a whole number.
    void follow(TQZEdit* typed, TQZEdit* follower, int total);
};
