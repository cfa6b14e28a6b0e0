// The module titles, the birthday column and their dialogs.
#include "ClientSettings.h"

#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZUi.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"

#include <QPushButton>

// Keeps the two module titles in program-wide strings, loads and renames them through ReadAutoId
// and SaveAutoId, and maps birthday display names to columns. Both strings start as their own
// keys, so a title exists before ReadModuleTitles runs. RenameModuleTitle fills one of the
// dialog's two title fields, and the filled field later decides which setting and which string
// Button_okClick writes. The birthday functions use only the rows handed to them.
QString gContactsTitle = qz::clients::kContactsKey;
QString gAffairsTitle = qz::clients::kAffairsKey;

namespace qz::clients {

void ReadModuleTitles()
{
    for (auto [key, title] : {std::pair{&kContactsKey, &gContactsTitle}, std::pair{&kAffairsKey, &gAffairsTitle}}) {
        QString value;
        // Trimming serves the test alone: a value of blanks falls back to the key, any other is
        // kept with its outer blanks.
        ReadAutoId(*key, value);
        *title = value.trimmed().isEmpty() ? *key : value;
    }
}

void RenameModuleTitle(const QString& key, const QString& current)
{
    TSetClientTitleNameForm dialog;
    (key == kAffairsKey ? dialog.AffairsTitle : dialog.ContactsTitle) = current;
    ForceFocus(&dialog);
    ui::execModal(dialog);
}

namespace {

bool isDateRow(const fielddefs::FieldDefinition& row)
{
    return row.fieldType.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0;
}

fielddefs::FieldDefinitions inSlotOrder(const fielddefs::FieldDefinitions& rows)
{
    // The reader's order: slot order, the fixed column first on a shared slot.
    fielddefs::FieldDefinitions ordered;
    // Rows whose name the reader does not return are dropped. Rows B, A read in the order A, B
    // come back as A, B.
    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(rows);
    for (const TFieldsData& f : read.fields)
        for (const fielddefs::FieldDefinition& row : rows)
            if (row.fieldName == f.FieldName) {
                ordered.push_back(row);
                break;
            }
    return ordered;
}

} // namespace

QStringList birthdayChoices(const fielddefs::FieldDefinitions& rows)
{
    QStringList names;
    for (const fielddefs::FieldDefinition& row : inSlotOrder(rows))
        if (isDateRow(row))
            names.append(row.displayName);
    return names;
}

QString birthdayColumnOf(const fielddefs::FieldDefinitions& rows, const QString& displayName)
{
    QString column;
    // Without this, an empty choice would match a date row that has no display name.
    if (displayName.isEmpty())
        return column;
    // There is no early exit, so a later match overwrites an earlier one: D1 and D2 under one
    // display name give D2.
    for (const fielddefs::FieldDefinition& row : inSlotOrder(rows))
        if (isDateRow(row) && row.displayName == displayName)
            column = row.fieldName;
    return column;
}

} // namespace qz::clients

TSetClientTitleNameForm::TSetClientTitleNameForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("标题编辑修改窗口"), QStringLiteral("标题"), new TQZEdit, true)
{
    setObjectName(QStringLiteral("SetClientTitleNameForm"));
    // The cast holds only because the constructor passed the base a new TQZEdit as its input.
    QZEdit1 = static_cast<TQZEdit*>(input_);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->SetMaxLength(18);
    Button_ok->setText(QStringLiteral("保存"));
    resize(301, 153);
}

void TSetClientTitleNameForm::showEvent(QShowEvent* event)
{
    TQZInputDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSetClientTitleNameForm::FormShow()
{
    QZEdit1->setText(!AffairsTitle.isEmpty() ? AffairsTitle : ContactsTitle);
    QZEdit1->setFocus();
}

void TSetClientTitleNameForm::Button_okClick()
{
    const QString title = QZEdit1->text().trimmed();
    if (title.isEmpty()) {
        refuse(QStringLiteral("必须输入标题"));
        return;
    }
    // A failed save keeps the old title; the dialog closes all the same.
    if (!AffairsTitle.isEmpty() && SaveAutoId(qz::clients::kAffairsKey, title))
        gAffairsTitle = title;
    // Both tests look at the title the dialog was opened with, not at the new text. With neither
    // field set, OK closes without saving.
    if (!ContactsTitle.isEmpty() && SaveAutoId(qz::clients::kContactsKey, title))
        gContactsTitle = title;
    done(mrOk);
}

TSetClientForm::TSetClientForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("生日字段选择设置窗口"), QStringLiteral("生日字段选择"), new TQZComboBox, true)
{
    setObjectName(QStringLiteral("SetClientForm"));
    QZDBComboBox1 = static_cast<TQZComboBox*>(input_);
    QZDBComboBox1->setObjectName(QStringLiteral("QZDBComboBox1"));
    QZDBComboBox1->setEditable(false);
    QZDBComboBox1->SetFocusColor(gFocusColor);
    Button_Close->setVisible(false);
    resize(383, 193);
}
