/*
 * Passes the published properties to one owned find form and runs it modally. Fields and relations
 * reach the form as soon as they are set, while events, colours, input method and title are copied
 * by each Execute, so a property changed between two calls takes effect at the next one.
 */
#include "TQZCustomFindDialog.h"

#include "QZUi.h"
#include "TQZChild.h"
#include "TQZSetForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TQZCustomFindDialog::TQZCustomFindDialog(bool simple, QObject* parent)
    : QObject(parent), form_(std::make_unique<TQZFindForm>(simple))
{
    // The program's window font, so that fields size by the font users see.
    form_->setFont(QZWindowFont());
}

TQZCustomFindDialog::~TQZCustomFindDialog() = default;

void TQZCustomFindDialog::SetFieldsData(const TFieldsDataArray& fields)
{
    form_->ClearAll();
    form_->Fields = fields;
}

void TQZCustomFindDialog::SetRelations(const TFindConnectTypeNameArray& relations)
{
    form_->Relations = relations;
    form_->FieldsChanged = true;
}

bool TQZCustomFindDialog::Execute()
{
    TQZFindForm& f = *form_;
    f.PopupWindow = PopupWindow;
    f.SelectSQL = SelectSQL;
    f.ApplyColors(ColorNotOnFocus, ColorOnFocus, Color);
    f.DateColor = Color;
    SetControlsImeName(&f, ImeName);
    prepareFont();
    f.PrepareShow();
    if (applyIndexes()) {
        // An index of -1, or one past the end such as 5 in a list of 3, leaves the choice the form
        // made itself.
        if (FieldIndex != -1 && FieldIndex < f.FieldComboBox->count()) {
            f.FieldComboBox->setCurrentIndex(FieldIndex);
            f.TextEdit->clear();
            f.ButtonEdit->clear();
            f.YearEdit->clear();
            f.MonthEdit->clear();
        }
        if (ConnectionIndex != -1 && ConnectionIndex < f.ConnectionComboBox->count())
            f.ConnectionComboBox->setCurrentIndex(ConnectionIndex);
    }
    f.setWindowTitle(Caption + QStringLiteral("查找窗口"));
    f.Button_AllData->setVisible(!AllDataSql.isEmpty());
    f.raise();
    // A modal result other than 1 counts as cancelled and gives false.
    return qz::ui::execModal(f) == 1;
}
