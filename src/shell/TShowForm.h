#pragma once
// The splash window shown while the program starts: the product title on a
// picture, the version line, and the timer whose one tick ends it.
#include "TQZForm.h"

class QTimer;
class TQZ3DLabel;

class TShowForm : public TQZForm {
    Q_OBJECT
public:
    explicit TShowForm(QWidget* owner = nullptr);
    TQZ3DLabel* TitleLabel;
    QTimer* tmMainTimer; // 3000 ms, disabled until shown

    void FormCreate() override;
    void FormShow() override;
    void tmMainTimerTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
};
