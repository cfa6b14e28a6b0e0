#pragma once
// The single-condition find dialog: one field, one relation, one value.
#include "TQZCustomFindDialog.h"

class TFindSimpleFormDialog : public TQZCustomFindDialog {
    Q_OBJECT
public:
    explicit TFindSimpleFormDialog(QObject* parent = nullptr);

    // The fragment of the last confirmation.
    QString Condition() const { return form_->Condition; }

protected:
    bool applyIndexes() const override;
    void prepareFont() override;
};
