#pragma once
// The input-method choice. The name is kept as the user's preference only;
// fields switch their input method on and off themselves.
#include "TQZInputDialog.h"

class TQZComboBox;

class TSelectImesForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSelectImesForm(QWidget* parent = nullptr);
    TQZComboBox* QZComboBox1;

    // The input-method frameworks this session names, in a stable order.
    static QStringList InstalledInputMethods();
};
