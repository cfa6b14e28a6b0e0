/*
 * Declares a single-table list window that adds an id rule when shown and keeps client kinds still
 * in use from being deleted.
 */
#pragma once
// Client kinds and each kind's own discount percentage.
#include "TBaseDataListForm.h"

class TQZDBEdit;
class TQZLDBComboEdit;

class TClientKindForm : public TBaseDataListForm {
    Q_OBJECT
public:
    explicit TClientKindForm(QWidget* owner = nullptr);

    TQZDBEdit *QZDBEdit_CLIENT_KIND_NAME, *QZDBEdit_CLIENT_KIND_ORDER, *QZDBEdit_NOTE;
    TQZLDBComboEdit* QZDBEdit_CLIENT_KICKBACK_RATE;

    void FormShow() override;
    void button_deleteClick() override;
};
