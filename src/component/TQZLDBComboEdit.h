/*
 * Joins the combo edit to the qz::TQZDataEdit template and reports LDBComboEdit as its control
 * class.
 */
#pragma once
// The data-aware edit with a caption.
#include "QZDataEdit.h"
#include "TQZCustomComboEdit.h"

class TQZLDBComboEdit : public qz::TQZDataEdit<TQZCustomComboEdit> {
    Q_OBJECT
public:
    explicit TQZLDBComboEdit(QWidget* parent = nullptr) : TQZDataEdit<TQZCustomComboEdit>(parent, true) {}
    TQZControlClass controlClass() const override { return TQZControlClass::LDBComboEdit; }
};
