#pragma once
// The edit with a caption inside its right edge ("%" of the rate fields).
#include "TQZCustomComboEdit.h"

class TQZLComboEdit : public TQZCustomComboEdit {
    Q_OBJECT
public:
    explicit TQZLComboEdit(QWidget* parent = nullptr) : TQZCustomComboEdit(parent, true) {}
};
