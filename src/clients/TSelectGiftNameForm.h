#pragma once
// The gift catalogue: kept (add, edit, delete) and picked from in one window;
// the chosen row's name and price go into a gift record.
#include "TQZAppPopForm.h"

class TQZDBEdit;

class TSelectGiftNameForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectGiftNameForm(QWidget* owner = nullptr);

    QFrame* EditPanel;
    TQZDBEdit *QZDBEdit2, *QZDBEdit4, *QZDBEdit18; // name, price, note

    // The name fragment the list is filtered by; empty lists every gift.
    QString NameFilter;

    void FormCreate() override;
    void FormShow() override;
    void LoadGiftNames();
    void DBGridDblClick() override;
};
