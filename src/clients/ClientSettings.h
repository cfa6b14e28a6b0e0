#pragma once
// The client modules' titles and the birthday column: the program-wide
// values, their settings in SYS_ID_TABLE, and the two small dialogs.
#include "QZFieldDefinitions.h"
#include "TQZInputDialog.h"

#include <QString>

class TQZComboBox;
class TQZEdit;

extern QString gContactsTitle; // "客户联系人员"
extern QString gAffairsTitle;  // "客户相关事物"

namespace qz::clients {

inline const QString kContactsKey = QStringLiteral("客户联系人员");
inline const QString kAffairsKey = QStringLiteral("客户相关事物");
inline const QString kBirthdayKey = QStringLiteral("客户生日提醒");
inline const QString kBirthdayFieldKey = QStringLiteral("客户生日提醒字段");

// Both titles from their settings; a missing or empty one is its key.
void ReadModuleTitles();
// The title dialog over the module of `key` (kContactsKey or kAffairsKey),
// opened on its current title; the dialog stores a saved title itself.
void RenameModuleTitle(const QString& key, const QString& current);

// The display names of the date rows, in slot order.
QStringList birthdayChoices(const fielddefs::FieldDefinitions& rows);
// The column of a chosen display name (of several, the last in slot order);
// empty for none.
QString birthdayColumnOf(const fielddefs::FieldDefinitions& rows, const QString& displayName);

} // namespace qz::clients

// Renames one client module: the caller sets the title of that module.
class TSetClientTitleNameForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSetClientTitleNameForm(QWidget* parent = nullptr);

    TQZEdit* QZEdit1;
    QString AffairsTitle, ContactsTitle;

    void FormShow();
    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// Chooses the client date column that holds the birthday; the caller reads
// the list's text however the dialog was closed.
class TSetClientForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSetClientForm(QWidget* parent = nullptr);

    TQZComboBox* QZDBComboBox1;

    void Button_CloseClick() override { Button_okClick(); }
};
