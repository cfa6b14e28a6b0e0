/*
 * Declares a record window that works on a query it does not own. The caller fills EditDataSet,
 * and Rights too when the program names are empty, before showing it.
 */
#pragma once
// The record editor and record card: edits and pages the caller's query.
#include "QZPopButtons.h"
#include "QZRules.h"
#include "TQZBaseForm.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"

#include <QPointer>

class QFrame;
class QPushButton;

class TQZBasePopEditShowForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TQZBasePopEditShowForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QFrame* Panel2;
    TQZDataSource* DS;
    QPushButton *Button_add, *button_edit, *button_delete, *button_save, *button_cancel, *Button_Print;
    QPushButton *button_Ok, *button_close, *button1_first, *button1_prior, *button1_next, *button1_last;

    // Becomes null by itself when the caller's query is destroyed, which is why the activation and
    // close checks test it first.
    QPointer<TQZQuery> EditDataSet;
    // Passed to PopAddRecord together with the dataset when a record is added.
    bool Adding = false;
    TCheckDataArray CheckData;
    TInsertDataArray InsertData;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    // Called from event() on each window activation, not by a button.
    virtual void FormActivate();
    void FormCloseQuery(bool& canClose) override;
    void FormClose(CloseAction& action) override;
    virtual void Button_addClick();
    virtual void button_editClick();
    virtual void button_deleteClick();
    virtual void button_saveClick();
    virtual void button_cancelClick();
    virtual void button_OkClick();
    virtual void button_closeClick();
    virtual void button1_firstClick();
    virtual void button1_priorClick();
    virtual void button1_nextClick();
    virtual void button1_lastClick();

protected:
    // Catches window activation and passes every event on to the base class.
    bool event(QEvent* e) override;

    qz::PopButtonRow PopRow;
};
