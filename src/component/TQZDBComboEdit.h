/*
 * Gets its field binding from the TQZDataEdit template laid over TQZCustomComboEdit, and adds its
 * own class tag.
 */
#pragma once
// The data-aware edit with a button.
#include "QZDataEdit.h"
#include "TQZCustomComboEdit.h"

class TQZDBComboEdit : public qz::TQZDataEdit<TQZCustomComboEdit> {
    Q_OBJECT
public:
    explicit TQZDBComboEdit(QWidget* parent = nullptr) : TQZDataEdit<TQZCustomComboEdit>(parent, false) {}
    TQZControlClass controlClass() const override { return TQZControlClass::DBComboEdit; }
};
