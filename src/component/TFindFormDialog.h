#pragma once
// The multi-condition find dialog: the user adds conditions joined by "并且"
// or "或者"; the caller gets the fragments for its WHERE clause.
#include "TQZCustomFindDialog.h"

class TFindFormDialog : public TQZCustomFindDialog {
    Q_OBJECT
public:
    explicit TFindFormDialog(QObject* parent = nullptr);

    // The fragments in order; callers concatenate them inside parentheses.
    QStringList Conditions() const { return form_->Fragments; }
    // The condition lines as the user saw them, joined without separator.
    QString ConditionText() const;
    void ClearDialog();
};
