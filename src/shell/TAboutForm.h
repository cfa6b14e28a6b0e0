#pragma once
// The about box: the product, its version, the company and the database.
#include "TQZForm.h"

class QLabel;
class QPushButton;

class TAboutForm : public TQZForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner = nullptr);
    QLabel* InfoLabel;
    QPushButton* Button_Ok;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
};
