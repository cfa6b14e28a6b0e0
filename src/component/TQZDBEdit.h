#pragma once
// The framework's data-aware edit: a TQZEdit bound to one field.
#include "QZDataEdit.h"
#include "TQZEdit.h"

class TQZDBEdit : public qz::TQZDataEdit<TQZEdit> {
    Q_OBJECT
public:
    explicit TQZDBEdit(QWidget* parent = nullptr) : TQZDataEdit<TQZEdit>(parent) {}
    TQZControlClass controlClass() const override { return TQZControlClass::DBEdit; }
};
