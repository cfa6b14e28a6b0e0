/*
 * Declares an editor that, unlike one working on a caller's dataset, brings its own query, update
 * statements and data source, all set up in the constructor.
 */
#pragma once
// A pop-up editor on its own query (the product note editor and the like).
#include "QZPopButtons.h"
#include "QZRules.h"
#include "TQZBaseForm.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"

class QFrame;
class QPushButton;

class TQZBasePopForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TQZBasePopForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QFrame* Panel2;
    TQZQuery* Query;
    // Held by value and handed to CreateEditQuery by address, so it must stay a member at a fixed
    // place.
    qz::UpdateSql UpdateSQL1;
    TQZDataSource* DS;
    QPushButton *Button_add, *button_edit, *button_delete, *button_save, *button_cancel, *button_find, *Button_Print;
    QPushButton *button_Ok, *button_close;

    bool Adding = false;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormClose(CloseAction& action) override;
    // Virtual, as the other click handlers are, so a derived window can replace a single action
    // without rebuilding the button row.
    virtual void Button_addClick();
    virtual void button_editClick();
    virtual void button_deleteClick();
    virtual void button_saveClick();
    virtual void button_cancelClick();
    virtual void button_OkClick();
    virtual void button_closeClick();

protected:
    qz::PopButtonRow PopRow;
};
