#include "TFindFormDialog.h"

#include <QListWidget>

TFindFormDialog::TFindFormDialog(QObject* parent) : TQZCustomFindDialog(false, parent) {}

QString TFindFormDialog::ConditionText() const
{
    QString text;
    for (int i = 0; i < form_->ConditionList->count(); ++i)
        text += form_->ConditionList->item(i)->text();
    return text;
}

void TFindFormDialog::ClearDialog() { form_->ClearAll(); }
