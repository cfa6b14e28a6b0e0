#include "TFindSimpleFormDialog.h"

#include <QComboBox>
#include <QFont>

TFindSimpleFormDialog::TFindSimpleFormDialog(QObject* parent) : TQZCustomFindDialog(true, parent)
{
    form_->setObjectName(QStringLiteral("QZFindSimpleForm"));
}

// Only on the first show: a later Execute keeps the user's field choice.
bool TFindSimpleFormDialog::applyIndexes() const { return form_->FieldComboBox->currentIndex() < 0; }

void TFindSimpleFormDialog::prepareFont()
{
    QFont font = Language == TLanguage::BIG5 ? QFont(QStringLiteral("PMingLiU"), 11) : QFont(QStringLiteral("宋体"), 9);
    font.setBold(true);
    form_->setFont(font);
    QFont dateFont = font;
    dateFont.setBold(false);
    form_->DateFont = dateFont;
    form_->HasDateFont = true;
}
