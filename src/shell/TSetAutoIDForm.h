#pragma once
// The numbering and system switches dialog: one check box per key of the
// named parameters, read on show and all written on OK; administrators only.
#include "TQZKeyDialog.h"

#include <vector>

class QCheckBox;
class QPushButton;

class TSetAutoIDForm : public TQZKeyDialog {
    Q_OBJECT
public:
    explicit TSetAutoIDForm(QWidget* owner = nullptr);

    struct Switch {
        QCheckBox* box;
        QString key;
        bool inverted; // checked stores "否"
    };
    // In the order they are written.
    std::vector<Switch> Switches;
    QPushButton* Button_ok;
    QPushButton* Button_cancel;

    void FormShow() override;
    void Button_okClick();
    // The box of a key; null when none.
    QCheckBox* BoxOf(const QString& key) const;
};
