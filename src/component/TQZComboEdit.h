#pragma once
// The edit with a button: the button or Alt+Down raises OnButtonClick, on
// which the window opens its picker.
#include "TQZCustomComboEdit.h"

class TQZComboEdit : public TQZCustomComboEdit {
    Q_OBJECT
public:
    explicit TQZComboEdit(QWidget* parent = nullptr) : TQZCustomComboEdit(parent, false) {}
};
