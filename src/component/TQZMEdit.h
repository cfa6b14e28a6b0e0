#pragma once
// The framework's mask edit: focus colour and the Enter hook, no key filter;
// the user's input method always.
#include "TQZEdit.h"

class TQZMEdit : public TQZEdit {
    Q_OBJECT
public:
    explicit TQZMEdit(QWidget* parent = nullptr) : TQZEdit(parent) {}
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }
    // The mask edit has no switch: it always takes the focus colour.
    void SetFocusColorChange(bool) { state_.FocusColorChange = true; }
    bool HasEditType() const override { return false; }
};
