#pragma once
// The client-region code tree.
#include "TCodeTreeForm.h"

class TClientRegionForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TClientRegionForm(QWidget* owner = nullptr);

protected:
    QString UsageRefusal(const QString& id) override;
};
