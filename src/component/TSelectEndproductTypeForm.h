#pragma once
// Picks one product type from the type tree; the tree is built at creation.
#include "TSelectCodeTreeForm.h"

class TSelectEndproductTypeForm : public TSelectCodeTreeForm {
    Q_OBJECT
public:
    explicit TSelectEndproductTypeForm(QWidget* parent = nullptr);
    QString& TypeId;
    QString& TypeName;
};
