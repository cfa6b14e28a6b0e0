#include "TFindSimpleFormDialog.h"

#include "TQZChild.h"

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
    // The Windows fonts map to the installed CJK fonts.
    QFont font = QZWindowFont();
    if (Language == TLanguage::BIG5) {
        font.setFamilies({QStringLiteral("PMingLiU"), QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Sans CJK TC")});
        font.setPointSize(11);
    }
    font.setBold(true);
    form_->setFont(font);
    QFont dateFont = font;
    dateFont.setBold(false);
    form_->DateFont = dateFont;
    form_->HasDateFont = true;
}
