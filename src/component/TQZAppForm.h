#pragma once
// A list window's tool bar with its function keys F5 to F12.
#include "TQZBaseForm.h"

class QFrame;
class QToolButton;

class TQZAppForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TQZAppForm(QWidget* owner = nullptr);

    QFrame* CoolBar1;
    QFrame* ToolBar1;
    QToolButton *button_add, *button_edit, *button_delete, *button_save, *button_cancel, *button_find;
    QToolButton *button_First, *button_Prior, *button_next, *button_Last, *Button_Other;
    QToolButton *button_check, *button_print, *button_close;

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    virtual void button_saveClick();
    virtual void button_closeClick();
    virtual void button_checkClick();

protected:
    // The client area under the tool bar.
    QWidget* clientArea() const { return client_; }

private:
    QWidget* client_;
};
